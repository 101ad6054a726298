// A unit in battle as its ability descriptions see it: the number an effect
// of its abilities shows, before rounding. The battle's units answer it, so
// that the description texts read a unit's lasting effects without knowing
// the battle.
#pragma once

class CombatEffect;

class DescribedUnit {
public:
	// The effect's value with its modifiers, raised by the unit's ability
	// power where the effect is powered, and for a unit of the enemy team
	// times the battle's enemy multiplier.
	virtual float DescribedValue(const CombatEffect& effect, float enemyStatMultiplier) const = 0;

protected:
	~DescribedUnit() = default;
};
