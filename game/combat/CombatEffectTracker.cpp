/*
 * Builds the record of one use of a combat effect and turns its resolved spaces into target units.
 * Amount and delay are copied out of the definition, so changing them on a record leaves the
 * definition alone. targetGridSpaces has to be filled before InitializeTargetUnits runs, and the
 * units go stale if the spaces change afterwards. A chained record reads its predecessor's lists
 * in place, so it sees their current content.
 */
#include "game/combat/CombatEffectTracker.h"

#include "game/combat/GridSpace.h"
#include "game/combat/UnitController.h"

#include "engine/platform/Log.h"

#include <algorithm>

CombatEffectTracker::CombatEffectTracker(const CombatEffect* newCombatEffect, UnitController* newOwner,
	UnitController* newCaster)
	: combatEffect(newCombatEffect), owner(newOwner), caster(newCaster)
{
	if(combatEffect)
	{
		effectValue = combatEffect->value;
		effectDelay = combatEffect->effectDelay;
	}
	engine::Log::Debug("New CombatEffect Tracker! owner = {}, caster = {}, CombatEffect = {}",
		owner ? std::string_view(owner->Name()) : "none", caster ? std::string_view(caster->Name()) : "none",
		combatEffect ? std::string_view(combatEffect->name) : "none");
	engine::Log::Debug("EffectValue = {}", effectValue);
}

CombatEffectTracker::CombatEffectTracker(const CombatEffect* newCombatEffect, UnitController* newOwner,
	UnitController* newCaster, float overrideEffectValue,
	std::shared_ptr<std::vector<EffectOverride>> newApplyEffectOverrides,
	const std::vector<ModifierOverride>* newModifierOverrides)
	: CombatEffectTracker(newCombatEffect, newOwner, newCaster)
{
	// Replaces the definition's value even when the override is 0. The delay stays the
	// definition's, and the log line of the delegated constructor has already shown the value from
	// before the override.
	effectValue = overrideEffectValue;
	applyEffectOverrides = std::move(newApplyEffectOverrides);
	if(newModifierOverrides && !newModifierOverrides->empty())
		modifierOverrides = *newModifierOverrides;
}

const std::vector<UnitController*>* CombatEffectTracker::PreviousUnitControllers() const
{
	return previousCombatEffectTracker ? &previousCombatEffectTracker->targetUnitControllers : nullptr;
}

const std::vector<GridSpace*>* CombatEffectTracker::PreviousGridSpaces() const
{
	return previousCombatEffectTracker ? &previousCombatEffectTracker->targetGridSpaces : nullptr;
}

const std::vector<EffectOverride>* CombatEffectTracker::ApplyEffectOverrides() const
{
	return applyEffectOverrides.get();
}

bool CombatEffectTracker::EffectBoosted() const
{
	return caster && caster->HasCrit();
}

// Counts spaces, not distinct units: a space listed twice with a unit on it counts as 2, even
// where InitializeTargetUnits would keep that unit once.
int CombatEffectTracker::ValidTargetUnits() const
{
	return static_cast<int>(std::count_if(targetGridSpaces.begin(), targetGridSpaces.end(),
		[](const GridSpace* space) { return space && space->unitController; }));
}

void CombatEffectTracker::InitializeTargetUnits()
{
	targetUnitControllers.clear();
	targetUnitControllers.reserve(targetGridSpaces.size());
	bool unique = combatEffect && combatEffect->removeDuplicateTargets;
	for(const GridSpace* space : targetGridSpaces)
	{
		if(!space || !space->unitController)
			continue;
		UnitController* unit = space->unitController;
		// For spaces holding units A, B, A the result is A, B with removal on and A, B, A without
		// it; the first appearance sets the place.
		if(unique && std::find(targetUnitControllers.begin(), targetUnitControllers.end(), unit)
				!= targetUnitControllers.end())
			continue;
		targetUnitControllers.push_back(unit);
	}
}

bool CombatEffectTracker::HasTargetType(UnitType unitType) const
{
	return combatEffect && combatEffect->HasTargetType(unitType);
}
