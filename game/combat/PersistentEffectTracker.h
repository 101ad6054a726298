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
//
// It also decays (by use, by round, by instance), absorbs damage when it is a
// shield, removes itself when one of its removal rules fires, and answers the
// battle's triggers by queueing itself as a combat effect. Queueing only
// appends to the battle's effect queue: nothing resolves inside a trigger.
// Trackers are held by shared pointer and every bus handler keeps its tracker
// alive while it runs, so a tracker that removes itself in a handler (or is
// removed by another) is freed only once the handler is done. A removed
// tracker is marked and answers nothing more.
//
// A chain of triggers (a heal that fires on heals, two effects that add each
// other) would feed the queue without end; every record a tracker queues
// counts how many triggers deep it stands, and a trigger past
// MaxTriggerDepth is refused with a warning in the log. The bound is low on
// purpose: a loop that fires twice per record doubles at every step.
#pragma once

#include "game/model/CombatEffect.h"
#include "game/model/CombatEnums.h"

#include "engine/core/Event.h"

#include <memory>
#include <vector>

class BattleItem;
class CombatEffectTracker;
class GridSpace;
class UnitController;

class PersistentEffectTracker : public std::enable_shared_from_this<PersistentEffectTracker> {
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

	// Decay: by use (a completed record, a counted bonus), by round (every
	// round end), and the loss of instances.
	void Decay(DecayType decayType);
	void DecayByTurn();
	void DecayInstance();
	// A shield takes the damage; what is left over once it breaks goes on.
	float DamageShield(float damage);
	// Takes the tracker off its holder, once: later calls do nothing.
	void RemoveFromOwner();
	bool Removed() const;
	// Bus handlers: the removal rules, use decay, recomputation.
	void RemoveOnMove(UnitController* targetUnit);
	void RemoveOnDeath(UnitController* targetUnit);
	void OnEffectRemoved(const PersistentEffect* targetPersistentEffect, UnitController* targetOwner);
	void CheckGlobalEffect(const PersistentEffect* targetPersistentEffect, UnitController* targetCaster);
	void RemoveMarkedForDeath();
	void CheckCombatEffectTracker(CombatEffectTracker* targetCombatEffectTracker);
	void CheckUpdateEffectValue(UnitController* unitController);

	// Triggers: the bus subscriptions (made once the tracker is held by a
	// shared pointer), and the four kinds of trigger check.
	void ActivateTriggers();
	void DeactivateTriggers();
	void CheckTrigger(TriggerType triggerType);
	void CheckTrigger(TriggerType triggerType, UnitController* targetUnit);
	void CheckTrigger(TriggerType triggerType, UnitController* targetUnit, UnitController* triggeringUnit);
	void CheckTrigger(TriggerType triggerType, const PersistentEffect* triggeringEffect);
	// Activation by an effect, on every holder or aimed at a unit.
	void CheckPersistentEffect(const PersistentEffect* targetPersistentEffect);
	void UnitTriggerPersistentEffect(const PersistentEffect* targetPersistentEffect, UnitController* triggeringUnit);
	// Queues the lasting effect as a record: with its own targets, or aimed
	// at the given units besides them. The record notes the trigger it
	// answers (None when an effect activated it).
	void QueueCombatEffect(TriggerType answering = TriggerType::None);
	void QueueCombatEffect(const std::vector<UnitController*>& triggeringUnits,
		TriggerType answering = TriggerType::None);

	// How many triggers deep a record stands: that of the first link of its
	// chain. A record no trigger queued stands at 0.
	static int TriggerDepth(const CombatEffectTracker* combatEffectTracker);
	static constexpr int MaxTriggerDepth = 8;
	// Forgets the record in progress; for the start of a battle.
	static void ResetTriggerChain();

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
	// The units a unit trigger aims at, from the effect's triggering-unit
	// selectors.
	std::vector<UnitController*> TriggeringUnits(UnitController* triggeringUnit) const;
	// Whether a trigger may queue another record now: not removed, uses not
	// all spoken for by records still waiting, not past the depth bound.
	bool MayQueue() const;
	void Send(std::shared_ptr<CombatEffectTracker> record);
	// The last removal steps, for a tracker already out of its holder's list.
	void FinishRemoval(bool announce);
	// Bus subscriptions of the triggers: the handler runs with the tracker
	// held. Where given, wanted (asked of the tracker not held) first says
	// whether the handler has anything to do, which spares holding every
	// tracker for every raise. Peek runs a handler that holds the tracker
	// itself when it needs to.
	template <class... Args, class Handler>
	void Listen(engine::Event<Args...>& event, Handler handler);
	template <class... Args, class Wanted, class Handler>
	void Listen(engine::Event<Args...>& event, Wanted wanted, Handler handler);
	template <class... Args, class Handler>
	void Peek(engine::Event<Args...>& event, Handler handler);

private:
	bool updating = false;
	bool removed = false;
	// Records it queued that have not completed yet; each one completing
	// with its requirements met spends a use.
	std::vector<std::weak_ptr<const CombatEffectTracker>> pendingRecords;
	engine::ConnectionList connections;
	engine::ConnectionList triggerConnections;

	// The depth of the record being applied or completed, which is what
	// caused any trigger raised meanwhile; 0 between records.
	static inline int causeDepth = 0;
};
