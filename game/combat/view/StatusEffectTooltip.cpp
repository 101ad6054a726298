/*
 * Build creates the tooltip's objects and keeps handles to the two texts and the icon; Initialize
 * then fills those from a status and can be called again for another one. The status is kept as a
 * pointer, not copied. Closing goes through EventManager, so the tooltip does not hide itself
 * directly.
 */
#include "game/combat/view/StatusEffectTooltip.h"

#include "game/model/CombatEffect.h"
#include "game/ui/LocaleObject.h"
#include "game/model/EventManager.h"
#include "game/ui/UIBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void StatusEffectTooltip::Initialize(const StatusEffect* newStatusEffect)
{
	// Stored even when null; in that case the texts and the icon keep what they last showed.
	statusEffect = newStatusEffect;
	if(!statusEffect)
		return;
	if(LocaleObject* name = nameText.Get())
		name->UpdateText(statusEffect->statusName);
	if(LocaleObject* desc = descText.Get())
		desc->UpdateText(statusEffect->statusDescription);
	if(engine::Image* image = icon.Get())
	{
		// Switched both ways, so an icon hidden for one status returns for the next that has a
		// sprite.
		image->GetObject()->SetActive(!statusEffect->icon.sprite.empty());
		if(!statusEffect->icon.sprite.empty())
			image->SetSprite(statusEffect->icon.sprite, 120, 120);
	}
}

engine::Object* StatusEffectTooltip::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Rect("StatusEffectTooltip", parent, {720.f, 300.f});
	engine::Object* object = root->GetObject();
	auto* tooltip = object->AddComponent<StatusEffectTooltip>();
	UIBuilder::AddPopupTweens(object);
	UIBuilder::Frame(root, UIBuilder::tooltipFrame, 40.f);
	auto* button = object->AddComponent<engine::Button>();
	// A tap on the tooltip closes it the way the closer behind it does, so
	// the screen base takes its closer down too.
	button->AddListener([]() { EventManager::CloseTooltip(); });

	engine::RectTransform* icon = UIBuilder::Rect("Icon", object, {120.f, 120.f}, {0.f, 0.5f}, {110.f, 0.f});
	tooltip->icon = UIBuilder::Picture(icon, "");
	// The picture takes no taps itself, leaving them to the tooltip's button.
	tooltip->icon->raycastTarget = false;
	// The name on one line, what the status does below it on up to three.
	engine::RectTransform* name = UIBuilder::Rect("Name", object, {500.f, 72.f}, {0.f, 0.5f}, {440.f, -74.f});
	// Both labels are built without a text; Initialize supplies it through UpdateText.
	tooltip->nameText = UIBuilder::Label("Text", name->GetObject(), nullptr, 52.f, UIBuilder::goldText,
		engine::Alignment::Left);
	engine::RectTransform* desc = UIBuilder::Rect("Description", object, {500.f, 150.f}, {0.f, 0.5f}, {440.f, 40.f});
	tooltip->descText = UIBuilder::Label("Text", desc->GetObject(), nullptr, 38.f, UIBuilder::lightText,
		engine::Alignment::TopLeft);
	return object;
}
