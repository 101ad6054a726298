/*
 * Small helpers of the effect definitions: starting values for an override, kind names and a
 * search of the target selectors.
 */
#include "game/model/CombatEffect.h"

#include <algorithm>

ModifierOverride::ModifierOverride(const CombatEffectModifier* modifier)
	: baseModifier(modifier)
{
	if(modifier)
	{
		// Copied, so that changing the override leaves the shared definition as it was.
		overrideModifierAmount = modifier->modifierAmount;
		overrideModifierMultiplier = modifier->modifierMultiplier;
	}
}

const char* CombatEffect::KindName() const
{
	return "CombatEffect";
}

bool CombatEffect::HasTargetType(UnitType type) const
{
	return std::any_of(targets.begin(), targets.end(), [type](const Target& target) {
		return target.unitType == type;
	});
}

const char* PersistentEffect::KindName() const
{
	return "PersistentEffect";
}
