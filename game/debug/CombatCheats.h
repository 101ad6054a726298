// The developers' battle cheats, on the battle's ordinary operations: win
// the battle at once, and wound every unit to see the low-health looks and
// rules. Neither touches a unit that is already dead.
#pragma once

#include <vector>

namespace engine {
class Random;
}
class CombatController;
class UnitController;

class CombatCheats {
public:
	// The share of its maximum health each wounded unit is left with.
	static constexpr float woundLow = 0.2f;
	static constexpr float woundHigh = 0.3f;

	// Every enemy still alive dies the way a unit struck down dies, so the
	// battle ends as a victory with its ordinary rewards; nothing once the
	// battle is over. The enemies killed.
	static std::vector<UnitController*> WinBattle(CombatController& combat);
	// Every living unit, enemies first, then heroes, in slot order, to a
	// share of its maximum health drawn from [woundLow, woundHigh] (never
	// below 1, so that it stays alive), and the battle's state and screen
	// told. No damage is dealt: the damage meter and the reactions to
	// damage are left as they were. Nothing once the battle is over, or
	// while the enemies' side is empty. The units wounded.
	static std::vector<UnitController*> WoundAll(CombatController& combat, engine::Random& random);
};
