// A hero card of the stage armory: the hero's portrait (a UnitEntry), name
// and power in the run, one slot per equipment type with the items worn, the
// glow of the selected hero and, after a purchase, the power the item added.
// A tap selects the hero for the next purchase; a press held for holdTime
// seconds of game time opens the hero's unit info popup instead. Both go out
// through EventManager (SelectStageUnit, DeselectStageUnit), which the
// screen answers.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <vector>

namespace engine {
class Object;
}
class BattleItem;
class EquippedItemEntry;
class LocaleObject;
class ObjectPooler;
class StageUnitTracker;
class UnitEntry;

class ArmoryHeroEntry : public engine::Behaviour {
public:
	static constexpr float holdTime = 0.5f;

	// Engine hooks: the card answers the selection and the purchases while
	// active; the update times a press.
	void OnEnable() override;
	void OnDisable() override;
	void Update() override;

	// Show a hero of the run; none keeps the card as it was.
	void Initialize(StageUnitTracker* newStageUnitTracker);
	// Handlers: a hero was selected; a hero bought an item.
	void UnitSelected(StageUnitTracker* selected);
	void UnitUpdated(StageUnitTracker* hero, const BattleItem* battleItem);
	// The purchase's flourish on a slot.
	void EquipItem(int itemIndex);
	// The pointer on the card, and the two outcomes of a press.
	void OnPress();
	void OnRelease();
	void SelectUnit();
	void DeselectUnit();
	void FadeOut();

	StageUnitTracker* CurrentStageUnitTracker() const;

	// Build a card of the given width under a parent.
	static ArmoryHeroEntry* Build(engine::Object* parent, float width);
	// The run's cards side by side, "HeroCard1" on, in a row centred at a
	// height of the parent, each added to the pool; gives the row's height.
	static float BuildRow(engine::Object* parent, int count, float width, float gap, float top, ObjectPooler& pool);
	static float HeightFor(float width);

public:
	engine::Handle<engine::Object> unitGlow;
	engine::Handle<UnitEntry> heroPortrait;
	std::vector<engine::Handle<EquippedItemEntry>> itemEntries;
	engine::Handle<LocaleObject> nameText;
	engine::Handle<LocaleObject> powerText;
	engine::Handle<LocaleObject> powerGainText;
	engine::Handle<engine::Object> powerGainAnimation;

	StageUnitTracker* stageUnitTracker = nullptr;
	bool unitPressed = false;
	float pressedDuration = 0.f;

private:
	void ShowItems();
	void ShowPower();

	engine::ConnectionList subscriptions;
};
