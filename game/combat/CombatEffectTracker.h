// One use of a combat effect: the definition, the unit that acts (owner) and
// the unit whose stats and side count (caster), the spaces and units it
// resolved to, and the amounts computed for them. Records wait in the
// battle's effect queue; the queue, the chains and the lasting effects that
// queued them all hold them by shared pointer, because a chain link reads
// its previous link after that one has left the queue, and a lasting effect
// keeps the last record it queued.
#pragma once

#include "game/model/CombatEffect.h"

#include <memory>
#include <vector>

class GridSpace;
class UnitController;

class CombatEffectTracker {
public:
	CombatEffectTracker(const CombatEffect* newCombatEffect, UnitController* newOwner, UnitController* newCaster);
	// An item-driven use: its own amount, the item's overrides of the lasting
	// effects it applies (shared with the lasting effect that passed them)
	// and a copy of the modifier overrides.
	CombatEffectTracker(const CombatEffect* newCombatEffect, UnitController* newOwner, UnitController* newCaster,
		float overrideEffectValue, std::shared_ptr<std::vector<EffectOverride>> newApplyEffectOverrides,
		const std::vector<ModifierOverride>* newModifierOverrides);

	// The previous link's targets; none without a previous link.
	const std::vector<UnitController*>* PreviousUnitControllers() const;
	const std::vector<GridSpace*>* PreviousGridSpaces() const;
	const std::vector<EffectOverride>* ApplyEffectOverrides() const;
	// Shown as boosted: the caster holds a pending critical.
	bool EffectBoosted() const;
	// Resolved spaces that hold a unit.
	int ValidTargetUnits() const;

	// Rebuilds the target units from the resolved spaces, in order.
	void InitializeTargetUnits();
	bool HasTargetType(UnitType unitType) const;

public:
	const CombatEffect* combatEffect = nullptr;
	UnitController* owner = nullptr;
	UnitController* caster = nullptr;
	ManaType manaType = ManaType::None;
	std::vector<UnitController*> targetUnitControllers;
	// In resolution order; the same space may come several times.
	std::vector<GridSpace*> targetGridSpaces;
	bool missed = false;
	float effectValue = 0.f;
	std::vector<float> effectValues;
	// When not empty, used in place of the effect's modifiers.
	std::vector<ModifierOverride> modifierOverrides;
	std::shared_ptr<std::vector<EffectOverride>> applyEffectOverrides;
	float effectDelay = 0.f;
	bool requirementsMet = true;
	std::shared_ptr<CombatEffectTracker> previousCombatEffectTracker;
	bool effectBoosted = false;
	bool killedEnemy = false;
	// A forecast of the enemy planner: resolved, never queued.
	bool simulatedEffect = false;

	// The trigger whose raise the lasting effect answered with this record;
	// None for any other record (an ability, a chain link, an activation).
	TriggerType answeredTrigger = TriggerType::None;
	// How many lasting-effect triggers led to this record (0: none); chain
	// links after the first count as their first link.
	int triggerDepth = 0;
};
