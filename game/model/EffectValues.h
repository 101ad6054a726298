// The value of an effect with its modifiers for a hero outside a battle: an
// owned hero (rounded up) and a hero of the running stage attempt (the run's
// tokens when there is one). The description texts show these numbers; the
// battle's own walk, which reads the units' lasting effects, is
// CombatCalculator's.
#pragma once

#include <vector>

class Globals;
class StageAttempt;
class StageUnitTracker;
class UnitInstance;
struct CombatEffectModifier;

class EffectValues {
public:
	EffectValues() = delete;

	static float ForRunHero(const StageUnitTracker& stageUnitTracker, float effectValue,
		const std::vector<CombatEffectModifier>& modifiers, const Globals& globals, const StageAttempt* stageAttempt);
	static float ForHero(const UnitInstance& caster, float effectValue,
		const std::vector<CombatEffectModifier>& modifiers, const Globals& globals);

	// value += value * g * (level - 1), with g the growth of the instance's
	// evolution; nothing outside the table, without an instance or without
	// design data.
	static float LevelGrowth(float value, const UnitInstance* instance, const Globals* globals);
};
