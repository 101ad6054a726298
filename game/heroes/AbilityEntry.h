// A row of a hero's abilities: the ability's icon and name, the mana dice a
// special ability costs as badges, and over a critical ability the lock and
// the level that opens it while the hero is below it. Bound to the unit it
// belongs to, a tap opens the ability tooltip with that unit's numbers:
// through the unit-in-battle or the stage-hero selection, or the plain one
// (an owned hero, on the hero screen).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

#include <array>

namespace engine {
class Image;
class Object;
}
class Ability;
class LocaleObject;
class ManaIcon;
class StageUnitTracker;
class UnitController;
class UnitInstance;

class AbilityEntry : public engine::Behaviour {
public:
	static constexpr int manaSlots = 5;

	// Fill the row for an owned hero, a unit in battle or a hero of the
	// running stage; the last two are filled for their hero when they have one.
	void Initialize(const Ability* newAbility, const UnitInstance* unitInstance);
	void Initialize(const Ability* newAbility, UnitController* newUnitController);
	void Initialize(const Ability* newAbility, StageUnitTracker* newStageUnitTracker);
	// Bound to the row's button.
	void SelectAbility();

	// The badge slots a special ability of a cost lights: one die in the
	// middle, two side by side, three in a row; none for other costs.
	static std::array<bool, manaSlots> ManaSlotsFor(int cost);

	// A row of the given width under a parent, hidden.
	static engine::Object* Build(engine::Object* parent, float width);

public:
	const Ability* ability = nullptr;
	UnitController* unitController = nullptr;
	StageUnitTracker* stageUnitTracker = nullptr;
	engine::Handle<engine::Image> abilityIcon;
	engine::Handle<LocaleObject> abilityName;
	engine::Handle<engine::Object> manaIconsTransform;
	std::array<engine::Handle<ManaIcon>, manaSlots> manaIcons;
	engine::Handle<engine::Object> lockedView;
	engine::Handle<LocaleObject> unlocksAtText;

private:
	void Show(const Ability* newAbility, const UnitInstance* unitInstance);
};
