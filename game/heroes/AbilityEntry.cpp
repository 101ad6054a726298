#include "game/heroes/AbilityEntry.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/model/Ability.h"
#include "game/model/EventManager.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

namespace {
	constexpr float rowHeight = 110.f;
	constexpr int iconPixels = 128;
}



void AbilityEntry::Initialize(const Ability* newAbility, UnitController* newUnitController)
{
	unitController = newUnitController;
	stageUnitTracker = nullptr;
	Show(newAbility);
}



void AbilityEntry::Initialize(const Ability* newAbility, StageUnitTracker* newStageUnitTracker)
{
	unitController = nullptr;
	stageUnitTracker = newStageUnitTracker;
	Show(newAbility);
}



void AbilityEntry::SelectAbility()
{
	if(!ability)
		return;
	if(unitController)
		EventManager::SelectUnitAbility(unitController, ability);
	else if(stageUnitTracker)
		EventManager::SelectStageUnitAbility(stageUnitTracker, ability);
	else
		EventManager::SelectAbility(ability);
}



void AbilityEntry::Show(const Ability* newAbility)
{
	ability = newAbility;
	if(!ability)
		return;
	if(engine::Image* icon = abilityIcon.Get())
		icon->SetSprite(ability->abilityIcon.sprite, iconPixels, iconPixels);
	if(LocaleObject* name = abilityName.Get())
		name->UpdateText(ability->abilityName);
}



engine::Object* AbilityEntry::Build(engine::Object* parent, float width)
{
	engine::RectTransform* root = UIBuilder::Rect("AbilityEntry", parent, {width, rowHeight});
	auto* entry = root->GetObject()->AddComponent<AbilityEntry>();
	engine::Image* back = UIBuilder::Frame(root, UIBuilder::listRow, 24.f);
	engine::RectTransform* icon = UIBuilder::Rect("Icon", root->GetObject(), {rowHeight - 16.f, rowHeight - 16.f},
		{0.f, 0.5f}, {8.f, 0.f});
	entry->abilityIcon = UIBuilder::Picture(icon, "");
	entry->abilityIcon->raycastTarget = false;
	const float textLeft = rowHeight + 20.f;
	engine::RectTransform* name = UIBuilder::Rect("Name", root->GetObject(), {width - textLeft - 20.f, rowHeight},
		{0.f, 0.5f}, {textLeft, 0.f});
	entry->abilityName = UIBuilder::Label("Text", name->GetObject(), nullptr, 42.f, UIBuilder::darkText,
		engine::Alignment::Left);
	auto* button = root->GetObject()->AddComponent<engine::Button>();
	button->SetTargetGraphic(back);
	button->AddListener([entry]() { entry->SelectAbility(); });
	return root->GetObject();
}
