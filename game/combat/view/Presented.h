// What the battle screen started showing or playing, as it starts it: an
// effect visual on a unit or space, a sound, a projectile's launch, a camera
// shake, a body animation, a dash or a die's roll. The screen raises one for
// each, so a test or a tool can follow the presentation of a battle without
// a window.
#pragma once

#include "game/model/CombatEnums.h"

#include <string>

class GridSpace;
class UnitController;

struct Presented {
	enum class Kind {
		Visual,
		Sound,
		Projectile,
		Shake,
		Animation,
		Dash,
		// A die of the tray starting its roll.
		Roll
	};

	Kind kind = Kind::Visual;
	// The visual, sound, projectile or animation by its name.
	std::string name;
	// Where it shows: the unit (the owner of a projectile or dash), or the space.
	const UnitController* unit = nullptr;
	const GridSpace* space = nullptr;
	// A projectile's target.
	const UnitController* target = nullptr;
	// A body animation's trigger.
	AnimationTrigger trigger = AnimationTrigger::None;
};
