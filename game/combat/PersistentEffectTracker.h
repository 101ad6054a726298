// A lasting effect on one unit: its value per instance (a shield's remaining
// strength), its instances, the uses and rounds it has left, the item that
// granted it, and the overrides it passes to the records it queues. It
// answers the target queries of the effect resolution (which units carry a
// given effect, status or effect type) through the combat event bus for as
// long as it exists.
//
// A value marked to follow the stats is recomputed on every read. Such a
// value may read a stat that sums this very effect (a buff of attack scaled
// by attack); the recomputation then uses the value it had, instead of
// asking itself again without end.
#pragma once

#include "game/model/CombatEffect.h"

#include "engine/core/Event.h"

#include <memory>
#include <vector>

class BattleItem;
class CombatEffectTracker;
class GridSpace;
class UnitController;

class PersistentEffectTracker {
public:
	// A tracker of the effect on the owner, put there by the caster.
	PersistentEffectTracker(const PersistentEffect* newPersistentEffect, UnitController* newOwner,
		UnitController* newCaster);
	// An item's tracker: the item's value (0: the definition's) and modifier
	// overrides (none: the definition's modifiers).
	PersistentEffectTracker(const PersistentEffect* newPersistentEffect, UnitController* newOwner,
		UnitController* newCaster, float newOverrideEffectValue, const std::vector<ModifierOverride>* newModifiers,
		const BattleItem* newBattleItem);
	PersistentEffectTracker(const PersistentEffectTracker&) = delete;
	PersistentEffectTracker& operator=(const PersistentEffectTracker&) = delete;

	// Values: one instance's, and all instances' (recomputed first when the
	// effect follows the stats).
	float ActualValue() const;
	float EffectValue();
	float LastShieldValue() const;
	int UsesLeft() const;
	int RoundsLeft() const;
	const std::vector<EffectOverride>* ApplyEffectOverrides() const;
	// Shown as boosted: the caster holds a pending critical.
	bool EffectBoosted() const;

	// Set-up, value, stacking and refreshing.
	void Initialize();
	void UpdateEffectValue();
	void AddInstances();
	void RefreshLifespan();

	// Answers to the target queries; each appends the owner's space.
	void CheckTargetPersistentEffect(const PersistentEffect* targetEffect, CombatEffectTracker* combatEffectTracker);
	void CheckTargetStatusEffect(const StatusEffect* statusEffect, PlayerSide side,
		CombatEffectTracker* combatEffectTracker);
	void CheckEffectType(EffectType effectType, PlayerSide side, CombatEffectTracker* combatEffectTracker);

	// Subscribes to the target queries; the subscriptions end with the tracker.
	void SubscribeTargetQueries();

public:
	const PersistentEffect* persistentEffect = nullptr;
	UnitController* owner = nullptr;
	UnitController* caster = nullptr;
	GridSpace* gridSpaceOwner = nullptr;
	int instances = 0;
	float effectValue = 0.f;
	float overrideEffectValue = 0.f;
	std::vector<CombatEffectModifier> modifiers;
	std::vector<ModifierOverride> modifierOverrides;
	float lastShieldValue = 0.f;
	std::vector<UnitController*> targetUnitControllers;
	std::vector<GridSpace*> targetGridSpaces;
	int usesLeft = 0;
	int roundsLeft = 0;
	bool decayByUse = false;
	bool decayByTime = false;
	bool markedForDeath = false;
	const BattleItem* battleItem = nullptr;
	std::shared_ptr<std::vector<EffectOverride>> applyEffectOverrides;
	// The last record it queued.
	std::shared_ptr<CombatEffectTracker> combatEffectTracker;
	// Set while its own requirements are being tested: a requirement that
	// reads the stat this effect adds to sees the stat without it.
	bool checkingRequirements = false;

private:
	bool updating = false;
	engine::ConnectionList connections;
};
