// A row of a hero's abilities: the ability's icon and name. Bound to the unit
// it belongs to, a tap opens the ability tooltip with that unit's numbers:
// through the unit-in-battle or the stage-hero selection, or the plain one.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Object;
}
class Ability;
class LocaleObject;
class StageUnitTracker;
class UnitController;

class AbilityEntry : public engine::Behaviour {
public:
	void Initialize(const Ability* newAbility, UnitController* newUnitController);
	void Initialize(const Ability* newAbility, StageUnitTracker* newStageUnitTracker);
	// Bound to the row's button.
	void SelectAbility();

	// A row of the given width under a parent, hidden.
	static engine::Object* Build(engine::Object* parent, float width);

public:
	const Ability* ability = nullptr;
	UnitController* unitController = nullptr;
	StageUnitTracker* stageUnitTracker = nullptr;
	engine::Handle<engine::Image> abilityIcon;
	engine::Handle<LocaleObject> abilityName;

private:
	void Show(const Ability* newAbility);
};
