/*
 * Holds the functions that build shared popups and tooltips, looked up by SharedObject key or by
 * named member. The constructor fills in the builders known here and leaves the rest empty for
 * other code to assign. The two builders below make full-parent layers, one to dim and one to
 * catch taps.
 */
#include "game/ui/UITemplates.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CloseTooltipButton.h"
#include "game/ui/CreditsTooltip.h"
#include "game/ui/LanguagesTooltip.h"
#include "game/ui/PopupGeneric.h"
#include "game/ui/UIBuilder.h"

UITemplates& UITemplates::Shared()
{
	// Built on the first call, so code that sets a template during start-up finds the table ready
	// whatever its order.
	static UITemplates templates;
	return templates;
}



UITemplates::UITemplates()
	: languagesTooltip(&LanguagesTooltip::Build),
	creditsTooltip(&CreditsTooltip::Build)
{
	(*this)[SharedObject::PopupPanel] = &UITemplates::BuildPopupPanel;
	(*this)[SharedObject::GenericPopup] = &PopupGeneric::Build;
	(*this)[SharedObject::CloseTooltipButton] = &UITemplates::BuildCloseTooltipButton;
}



UITemplates::ObjectTemplate& UITemplates::operator[](SharedObject key)
{
	// Returned by reference, so assigning through it replaces the stored template.
	return shared[Index(key)];
}



const UITemplates::ObjectTemplate& UITemplates::operator[](SharedObject key) const
{
	return shared[Index(key)];
}



engine::Object* UITemplates::BuildPopupPanel(engine::Object* parent)
{
	engine::RectTransform* panel = UIBuilder::Fill("PopupPanel", parent);
	UIBuilder::Plain(panel, {0.04f, 0.02f, 0.06f, 0.72f});
	return panel->GetObject();
}



engine::Object* UITemplates::BuildCloseTooltipButton(engine::Object* parent)
{
	engine::RectTransform* closer = UIBuilder::Fill("CloseTooltipButton", parent);
	// The tinted image fills the parent and is the button's graphic, so a tap outside the tooltip
	// reaches the closer.
	engine::Image* image = UIBuilder::Plain(closer, {0.f, 0.f, 0.f, 0.35f});
	auto* button = closer->GetObject()->AddComponent<engine::Button>();
	button->SetTargetGraphic(image);
	auto* closeTooltip = closer->GetObject()->AddComponent<CloseTooltipButton>();
	button->AddListener([closeTooltip]() { closeTooltip->CloseTooltip(); });
	return closer->GetObject();
}
