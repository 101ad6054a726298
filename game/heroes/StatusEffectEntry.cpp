/*
 * Provides two kinds of tappable row, one showing a status's icon and one a trait's name. Both
 * follow the same path: Build wires the button to the row, Initialize stores what the row stands
 * for and displays it, and a tap reports the stored pointer through EventManager. The rows do not
 * open anything themselves, and they do not own the status or trait, which must outlive its use
 * here.
 */
#include "game/heroes/StatusEffectEntry.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/model/CombatEffect.h"
#include "game/model/EventManager.h"
#include "game/model/Trait.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

namespace {
	constexpr int iconPixels = 96;
}



void StatusEffectEntry::Initialize(const StatusEffect* newStatusEffect)
{
	// Stored even when null. The old picture then remains, but taps no longer report the previous
	// status.
	statusEffect = newStatusEffect;
	if(statusEffect)
		if(engine::Image* image = icon.Get())
			image->SetSprite(statusEffect->icon.sprite, iconPixels, iconPixels);
}



void StatusEffectEntry::SelectStatusEffect()
{
	if(statusEffect)
		EventManager::SelectStatusEffect(statusEffect);
}



engine::Object* StatusEffectEntry::Build(engine::Object* parent, float size)
{
	engine::RectTransform* root = UIBuilder::Rect("StatusEffectEntry", parent, {size, size});
	auto* entry = root->GetObject()->AddComponent<StatusEffectEntry>();
	// The picture sits on the root itself, so the icon is also the graphic the button acts on.
	entry->icon = UIBuilder::Picture(root, "");
	auto* button = root->GetObject()->AddComponent<engine::Button>();
	button->SetTargetGraphic(entry->icon.Get());
	// The listener holds a plain pointer to the entry, which sits on the same object as the
	// button.
	button->AddListener([entry]() { entry->SelectStatusEffect(); });
	return root->GetObject();
}



void TraitEntry::Initialize(const Trait* newTrait)
{
	// As with a status, null clears the stored trait and leaves the old name in place.
	trait = newTrait;
	if(trait)
		if(LocaleObject* name = nameText.Get())
			name->UpdateText(trait->traitName);
}



void TraitEntry::SelectTrait()
{
	if(trait)
		EventManager::SelectTrait(trait);
}



engine::Object* TraitEntry::Build(engine::Object* parent, float width)
{
	engine::RectTransform* root = UIBuilder::Rect("TraitEntry", parent, {width, 80.f});
	auto* entry = root->GetObject()->AddComponent<TraitEntry>();
	engine::Image* back = UIBuilder::Frame(root, UIBuilder::listRow, 24.f);
	// Created without a text; Initialize supplies the name, and until then a tap does nothing.
	entry->nameText = UIBuilder::Label("Name", root->GetObject(), nullptr, 40.f, UIBuilder::darkText);
	auto* button = root->GetObject()->AddComponent<engine::Button>();
	button->SetTargetGraphic(back);
	button->AddListener([entry]() { entry->SelectTrait(); });
	return root->GetObject();
}
