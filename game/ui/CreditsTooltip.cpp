/*
 * Builds the credits as a full-screen shade with a framed column of logo, title and text on it.
 * All the work is done once, at build time: the layout is assembled, the credits text is looked up
 * in the current language, and a button on the root is tied to the closing component. Nothing here
 * runs afterwards except that button's listener.
 */
#include "game/ui/CreditsTooltip.h"

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/text/TextHandler.h"
#include "game/ui/CloseSettingsTooltipButton.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

engine::Object* CreditsTooltip::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("CreditsTooltip", parent);
	engine::Object* object = root->GetObject();
	object->AddComponent<CreditsTooltip>();
	UIBuilder::AddPopupTweens(object);

	// A tap anywhere closes the credits.
	engine::Image* shade = UIBuilder::Plain(root, {0.04f, 0.02f, 0.06f, 0.6f});
	// The button sits on the root itself and uses the shade as its graphic. The frame, the logo
	// and the body text have raycastTarget off, so a tap on them is not kept from it.
	auto* closer = object->AddComponent<engine::Button>();
	closer->SetTargetGraphic(shade);
	auto* closeSettings = object->AddComponent<CloseSettingsTooltipButton>();
	closer->AddListener([closeSettings]() { closeSettings->CloseTooltip(); });

	engine::RectTransform* window = UIBuilder::Rect("Window", object, {880.f, 600.f});
	UIBuilder::Frame(window, UIBuilder::tooltipFrame)->raycastTarget = false;
	auto* column = window->GetObject()->AddComponent<engine::VerticalLayoutGroup>();
	column->padding = {70.f, 70.f, 50.f, 70.f};
	column->spacing = 30.f;
	column->controlChildWidth = true;
	column->controlChildHeight = true;
	column->expandChildWidth = true;
	window->GetObject()->AddComponent<engine::ContentSizeFitter>();

	// Square, so the art keeps its shape; the column widens the box, not the picture.
	engine::RectTransform* logo = UIBuilder::Rect("Logo", window->GetObject(), {260.f, 260.f});
	UIBuilder::Picture(logo, UIBuilder::logo)->raycastTarget = false;
	engine::RectTransform* titleRow = UIBuilder::Rect("TitleRow", window->GetObject(), {740.f, 100.f});
	UIBuilder::Label("Title", titleRow->GetObject(), UIBuilder::FindText("credits.title"), 60.f, UIBuilder::goldText);
	engine::RectTransform* body = UIBuilder::Rect("Body", window->GetObject(), {740.f, 80.f});
	auto* text = body->GetObject()->AddComponent<engine::Text>();
	text->fontSize = 42.f;
	text->color = UIBuilder::lightText;
	text->alignment = engine::Alignment::Top;
	text->raycastTarget = false;
	auto* label = body->GetObject()->AddComponent<LocaleObject>();
	label->text = text;
	// The same text component serves as both targets of the label.
	label->otherText = text;
	label->ignoreAutoSize = true;
	const LocaleText* credits = UIBuilder::FindText("credits.body");
	// The text is written here rather than left to the locale entry, because it has to pass
	// through AddLineBreaks first. A missing entry gives an empty string, so the window still
	// builds.
	label->UpdateText(TextHandler::AddLineBreaks(
		TextHandler::GetLocaleString(LocaleObject::CurrentLanguage(), credits).value_or(std::string())));
	return object;
}
