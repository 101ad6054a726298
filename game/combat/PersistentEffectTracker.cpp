/*
 * Keeps one lasting effect on a unit running from set-up to removal: it computes the effect's
 * value, counts down its instances, uses and rounds, and turns battle events into queued combat
 * effect records. The constructors fill the fields and call Initialize; ActivateTriggers has to
 * come later, once a shared pointer owns the tracker, because its handlers reach it through
 * weak_from_this. A matching trigger goes from a CheckTrigger overload through QueueCombatEffect
 * and MayQueue to Send, and the record's completion returns to CheckCombatEffectTracker, which may
 * spend a use. The removal rules end in FinishRemoval, which drops the subscriptions. All trackers
 * share causeDepth, the depth of the record in progress, from which Send numbers the next record.
 */
#include "game/combat/PersistentEffectTracker.h"

#include "game/combat/BattleState.h"
#include "game/combat/CombatCalculator.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEffectTracker.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/GridController.h"
#include "game/combat/UnitController.h"
#include "game/model/Item.h"

#include "engine/core/Numbers.h"
#include "engine/core/Pool.h"
#include "engine/platform/Log.h"

#include <algorithm>

PersistentEffectTracker::PersistentEffectTracker(const PersistentEffect* newPersistentEffect,
	UnitController* newOwner, UnitController* newCaster)
	: persistentEffect(newPersistentEffect), owner(newOwner), caster(newCaster)
{
	engine::Log::Debug("New Persistent Effect Tracker! Effect = {}, Owner = {}, Caster = {}",
		persistentEffect ? std::string_view(persistentEffect->name) : "none", owner ? std::string_view(owner->Name()) : "none",
		caster ? std::string_view(caster->Name()) : "none");
	if(persistentEffect)
		modifiers = persistentEffect->modifiers;
	// Comes last because the first value is computed in here and reads the modifiers copied above.
	Initialize();
}

PersistentEffectTracker::PersistentEffectTracker(const PersistentEffect* newPersistentEffect,
	UnitController* newOwner, UnitController* newCaster, float newOverrideEffectValue,
	const std::vector<ModifierOverride>* newModifiers, const BattleItem* newBattleItem)
	: persistentEffect(newPersistentEffect), owner(newOwner), caster(newCaster),
	overrideEffectValue(newOverrideEffectValue), battleItem(newBattleItem)
{
	// Overrides replace the definition's modifiers instead of joining them: when some are given,
	// modifiers stays empty and UpdateEffectValue takes the override list.
	if(newModifiers && !newModifiers->empty())
		modifierOverrides = *newModifiers;
	else if(persistentEffect)
		modifiers = persistentEffect->modifiers;
	// The item's replacements of what this effect puts on units.
	if(battleItem && persistentEffect && !persistentEffect->persistentEffects.empty())
		for(const EffectOverride& entry : battleItem->applyEffectOverrides)
		{
			const std::vector<const PersistentEffect*>& applies = persistentEffect->persistentEffects;
			// The item may replace effects that other definitions apply; an entry counts here when
			// its base effect is one that this definition puts on units.
			if(std::find(applies.begin(), applies.end(), entry.basePersistentEffect) == applies.end())
				continue;
			engine::Log::Debug("PersistentEffectTracker: Adding new ApplyEffectOverride that is {}, override value = {}",
				entry.basePersistentEffect ? std::string_view(entry.basePersistentEffect->name) : "none", entry.overrideEffectValue);
			// Created at the first match, so a null pointer means that no entry of the item
			// concerns this effect. The records queued later receive this same shared list.
			if(!applyEffectOverrides)
				applyEffectOverrides = std::make_shared<std::vector<EffectOverride>>();
			applyEffectOverrides->push_back(entry);
		}
	Initialize();
}

float PersistentEffectTracker::ActualValue() const
{
	return effectValue;
}

float PersistentEffectTracker::EffectValue()
{
	// A shield's value is its remaining strength: recomputing it would refill it.
	if(persistentEffect && persistentEffect->updateValue && persistentEffect->effectType != EffectType::Shield)
		UpdateEffectValue();
	// Instances multiply the value of one: an effectValue of 4 with 3 instances gives 12, and a
	// permanent effect that has decayed to 0 instances gives 0.
	return effectValue * static_cast<float>(instances);
}

// The full strength from the last computation. DamageShield lowers effectValue and leaves this
// alone, so the two together tell how much of the shield is gone.
float PersistentEffectTracker::LastShieldValue() const
{
	return lastShieldValue;
}

int PersistentEffectTracker::UsesLeft() const
{
	return usesLeft;
}

int PersistentEffectTracker::RoundsLeft() const
{
	return roundsLeft;
}

// Null when no override matched; otherwise the list stays owned by the tracker and the records
// that share it.
const std::vector<EffectOverride>* PersistentEffectTracker::ApplyEffectOverrides() const
{
	return applyEffectOverrides.get();
}

bool PersistentEffectTracker::EffectBoosted() const
{
	return caster && caster->HasCrit();
}

void PersistentEffectTracker::Initialize()
{
	if(!persistentEffect)
		return;
	UpdateEffectValue();
	usesLeft = persistentEffect->uses;
	// A definition with 0 uses has no use limit: Decay by use then returns at once, and MayQueue
	// skips its check of the uses.
	decayByUse = persistentEffect->uses > 0;
	roundsLeft = persistentEffect->turns;
	decayByTime = persistentEffect->turns > 0;
	// The bonus is added even when the definition has 0 turns, but decayByTime stays false then
	// and Decay never counts those rounds down.
	if(caster)
		roundsLeft += engine::RoundToInt(caster->FindEffectTypeValue(EffectType::BuffEffectDuration));
	// The count starts at 0, so on the first call this sets the definition's own number of
	// instances.
	instances += persistentEffect->instances;
	// A maxInstances of 0 means no cap. With 5 instances defined and a cap of 3, the effect starts
	// at 3.
	if(persistentEffect->maxInstances != 0)
		instances = std::clamp(instances, 0, persistentEffect->maxInstances);
	const EffectType type = persistentEffect->effectType;
	// The three control effects tell the holder's trackers that it was hit. While a constructor
	// runs, this tracker has no subscriptions yet, so it does not answer its own arrival.
	if(owner && (type == EffectType::Stun || type == EffectType::Slow || type == EffectType::Root))
		CombatEventManager::CheckTriggerTarget(TriggerType::OnHardCCed, owner);
}

void PersistentEffectTracker::UpdateEffectValue()
{
	// A recomputation that reaches this tracker again through the stats it
	// reads keeps the value it had.
	if(!owner || !persistentEffect || updating)
		return;
	// Reading stats below can lead back to EffectValue and so to this method; the flag makes that
	// inner call return early with effectValue unchanged.
	updating = true;
	// An override of 0 counts as not given, so an item cannot set a value to exactly 0 this way.
	float base = overrideEffectValue != 0.f ? overrideEffectValue : persistentEffect->value;
	float value = modifierOverrides.empty()
		? CombatCalculator::FindTotalValue(caster, owner, base, modifiers)
		: CombatCalculator::FindTotalValue(caster, owner, base, modifierOverrides);
	if(persistentEffect->effectType == EffectType::Shield)
	{
		// The bonuses multiply one after another. A value of 100 with a shield bonus of 0.2 gives
		// 120, an ability power of 0.5 makes that 180, and a critical potency of 1.5 makes it 270.
		// Without a caster it stays at 120.
		lastShieldValue = value * (1.f + owner->FindEffectTypeValue(EffectType::BuffShield));
		if(caster)
		{
			if(!persistentEffect->ignoreAbilityPower)
				lastShieldValue *= 1.f + caster->AbilityPower();
			if(caster->HasCrit() && !persistentEffect->ignoreCrits)
				lastShieldValue *= caster->CriticalPotency();
		}
		// For a shield the result becomes its remaining strength, so each recomputation makes it
		// whole. That is why EffectValue and CheckUpdateEffectValue leave shields out.
		value = lastShieldValue;
	}
	effectValue = value;
	updating = false;
}

void PersistentEffectTracker::AddInstances()
{
	if(!persistentEffect)
		return;
	instances += persistentEffect->instances;
	// Stacking stops at the cap: 2 instances plus 2 more under a cap of 3 give 3. The value of one
	// instance is not recomputed here.
	if(persistentEffect->maxInstances != 0)
		instances = std::min(instances, persistentEffect->maxInstances);
}

// Restores the counters that decay and leaves the instances as they are; AddInstances is the
// separate step that stacks.
void PersistentEffectTracker::RefreshLifespan()
{
	if(!persistentEffect)
		return;
	if(decayByUse)
		usesLeft = persistentEffect->uses;
	if(decayByTime)
		roundsLeft = persistentEffect->turns;
	if(persistentEffect->effectType == EffectType::Shield)
	{
		// Must run for a shield even when updateValue is off, since this is what gives back the
		// strength that DamageShield took.
		UpdateEffectValue();
		// Whole again, a broken shield no longer waits to leave.
		markedForDeath = false;
	}
}

void PersistentEffectTracker::CheckTargetPersistentEffect(const PersistentEffect* targetEffect,
	CombatEffectTracker* combatEffectTracker)
{
	// The caster has to match as well, so a record finds the units that carry the effect from its
	// own caster. The two queries below filter by the holder's side instead and accept an effect
	// from whichever caster.
	if(combatEffectTracker && owner && persistentEffect == targetEffect && caster == combatEffectTracker->caster)
		combatEffectTracker->targetGridSpaces.push_back(owner->gridSpace);
}

void PersistentEffectTracker::CheckTargetStatusEffect(const StatusEffect* statusEffect, PlayerSide side,
	CombatEffectTracker* combatEffectTracker)
{
	if(combatEffectTracker && owner && persistentEffect && persistentEffect->statusEffect == statusEffect
			&& owner->playerSide == side)
		combatEffectTracker->targetGridSpaces.push_back(owner->gridSpace);
}

void PersistentEffectTracker::CheckEffectType(EffectType effectType, PlayerSide side,
	CombatEffectTracker* combatEffectTracker)
{
	if(combatEffectTracker && owner && persistentEffect && persistentEffect->effectType == effectType
			&& owner->playerSide == side)
		combatEffectTracker->targetGridSpaces.push_back(owner->gridSpace);
}

// For a tracker that does not go through ActivateTriggers: that method subscribes to the same
// three queries, and with both in place the owner's space would be appended twice per query. The
// handlers capture the tracker without holding it, which relies on connections being a member that
// ends with it.
void PersistentEffectTracker::SubscribeTargetQueries()
{
	connections += CombatEventManager::OnTargetPersistentEffectChecked.Subscribe(
		[this](const PersistentEffect* effect, CombatEffectTracker* tracker) {
			CheckTargetPersistentEffect(effect, tracker);
		});
	connections += CombatEventManager::OnTargetStatusEffectChecked.Subscribe(
		[this](const StatusEffect* status, PlayerSide side, CombatEffectTracker* tracker) {
			CheckTargetStatusEffect(status, side, tracker);
		});
	connections += CombatEventManager::OnTargetEffectTypeChecked.Subscribe(
		[this](EffectType type, PlayerSide side, CombatEffectTracker* tracker) {
			CheckEffectType(type, side, tracker);
		});
}

void PersistentEffectTracker::Decay(DecayType decayType)
{
	if(!persistentEffect)
		return;
	const PersistentEffect& effect = *persistentEffect;
	if(decayType == DecayType::Use)
	{
		if(!decayByUse)
			return;
		// An effect that decays by instances pays for a use with instances, and usesLeft stays
		// untouched.
		if(effect.decayInstances)
		{
			DecayInstance();
			return;
		}
		// With 3 uses and a decayValue of 2, the count goes from 3 to 1 and then to 0, the -1
		// being clamped. A permanent effect stays on its holder at 0 uses.
		usesLeft = std::clamp(usesLeft - effect.decayValue, 0, effect.uses);
		if(usesLeft == 0 && !effect.permanent)
			RemoveFromOwner();
	}
	else if(decayType == DecayType::Turn)
	{
		if(!decayByTime)
			return;
		// Rounds given beyond the effect's own by a duration bonus are cut here.
		roundsLeft = std::clamp(roundsLeft - effect.decayValue, 0, effect.turns);
		// Instances begin to go once the rounds have run out, and roundsLeft then stays at 0 until
		// a refresh. With 2 turns, a decayValue of 1 and 3 instances, the first round end costs no
		// instance, and the second, third and fourth take one each, the last of them removing the
		// effect.
		if(effect.decayInstances)
		{
			if(roundsLeft == 0)
				DecayInstance();
			return;
		}
		if(roundsLeft == 0 && !effect.permanent)
			RemoveFromOwner();
	}
}

void PersistentEffectTracker::DecayByTurn()
{
	Decay(DecayType::Turn);
}

void PersistentEffectTracker::DecayInstance()
{
	if(!persistentEffect)
		return;
	// The same decayValue that lowers uses and rounds is the number of instances lost per step.
	instances -= persistentEffect->decayValue;
	if(instances <= 0)
	{
		instances = 0;
		// A permanent effect stays listed with 0 instances and can be stacked again through
		// AddInstances.
		if(!persistentEffect->permanent)
			RemoveFromOwner();
	}
	// Keep tracker members out of what follows: RemoveFromOwner may have given up the last
	// reference, and these calls are static and need none of its data.
	CombatEventManager::UpdateUI();
	CombatEventManager::UpdatePersistentEffectQuantity();
}

float PersistentEffectTracker::DamageShield(float damage)
{
	// A shield already broken and waiting for the death check takes nothing
	// more, and does not break, nor tell of its breaking, a second time.
	if(markedForDeath)
		return damage;
	// A shield of 30 hit for 50 leaves a rest of 20, which is returned, and the shield breaks. Hit
	// for 10, the rest is -20, so 20 strength remains and nothing passes through. Hit for exactly
	// 30, it breaks and returns 0.
	const float rest = damage - effectValue;
	if(rest >= 0.f)
	{
		effectValue = 0.f;
		// The broken shield is marked and not removed on the spot; RemoveMarkedForDeath takes it
		// off at the next death check unless RefreshLifespan restores it first.
		markedForDeath = true;
		CombatEventManager::CheckTriggeringEffect(TriggerType::OnShieldDestroyed, persistentEffect);
		return rest;
	}
	effectValue = -rest;
	return 0.f;
}

void PersistentEffectTracker::RemoveFromOwner()
{
	if(removed)
		return;
	engine::Log::Debug("RemoveFromOwner {}", persistentEffect ? std::string_view(persistentEffect->name) : "none");
	// The holder's list may hold the last reference; the removal steps below
	// still need the tracker.
	std::shared_ptr<PersistentEffectTracker> keep = weak_from_this().lock();
	// Set before the holder is told, so that a call coming back here during the steps below ends
	// at the check above and the removal is announced once.
	removed = true;
	if(owner)
		owner->RemoveEffect(this);
	FinishRemoval(true);
}

bool PersistentEffectTracker::Removed() const
{
	return removed;
}

// The announce flag is false when the removal event itself led here, because the others have
// already heard it.
void PersistentEffectTracker::FinishRemoval(bool announce)
{
	// Set again for the path from OnEffectRemoved, which skips RemoveFromOwner. From here on the
	// Listen and Peek handlers pass this tracker over, so it does not react to the events raised
	// below.
	removed = true;
	if(owner)
	{
		CombatEventManager::RemovePersistentEffectIcon(this, owner);
		if(announce)
			CombatEventManager::RemovePersistentEffect(persistentEffect, owner);
	}
	CombatEventManager::UpdatePersistentEffectQuantity();
	CombatEventManager::UpdateUI();
	CombatEventManager::CheckTriggeringEffect(TriggerType::OnEffectRemoved, persistentEffect);
	DeactivateTriggers();
}

void PersistentEffectTracker::RemoveOnMove(UnitController* targetUnit)
{
	if(!persistentEffect || !targetUnit)
		return;
	// When the holder is also the caster, either flag is enough to remove the effect on that
	// unit's move.
	if((targetUnit == owner && persistentEffect->removeOnMove)
			|| (targetUnit == caster && persistentEffect->removeOnCasterMove))
		RemoveFromOwner();
}

void PersistentEffectTracker::RemoveOnDeath(UnitController* targetUnit)
{
	if(persistentEffect && targetUnit && targetUnit == caster && persistentEffect->removeOnCasterDeath)
		RemoveFromOwner();
}

void PersistentEffectTracker::OnEffectRemoved(const PersistentEffect* targetPersistentEffect,
	UnitController* targetOwner)
{
	if(!persistentEffect || !owner || targetOwner != owner)
		return;
	// Taken out of the holder's list by the battle itself (a death, a
	// cleanse of its own): the tracker still has to stop listening and say
	// it is gone.
	if(targetPersistentEffect == persistentEffect)
	{
		const auto& list = owner->persistentEffectTrackers;
		// The event names a definition, not a tracker. If the holder carries two trackers of the
		// same effect and one is taken off, the other finds itself still in the list and stays.
		const bool listed = std::any_of(list.begin(), list.end(),
			[this](const std::shared_ptr<PersistentEffectTracker>& tracker) { return tracker.get() == this; });
		if(!listed)
		{
			FinishRemoval(false);
			return;
		}
	}
	// A dead holder is left alone here: the rule that ties this effect to another applies while
	// the holder lives.
	if(persistentEffect->removeOnEffectRemoved && persistentEffect->removeOnEffectRemoved == targetPersistentEffect
			&& owner->alive)
		RemoveFromOwner();
}

// Looks at the effect and its caster but not at the holder, so applying a global effect anew
// clears that caster's earlier trackers of it from whichever units hold them.
void PersistentEffectTracker::CheckGlobalEffect(const PersistentEffect* targetPersistentEffect,
	UnitController* targetCaster)
{
	if(persistentEffect && targetPersistentEffect == persistentEffect && targetCaster == caster)
		RemoveFromOwner();
}

void PersistentEffectTracker::RemoveMarkedForDeath()
{
	// Deaths are checked once the queue has drained: no record is in
	// progress, so what triggers now starts a new chain.
	causeDepth = 0;
	if(markedForDeath)
		RemoveFromOwner();
}

void PersistentEffectTracker::CheckCombatEffectTracker(CombatEffectTracker* targetCombatEffectTracker)
{
	if(!targetCombatEffectTracker)
		return;
	// Records that were dropped before completing leave the list here, and with them goes their
	// claim on a use.
	std::erase_if(pendingRecords, [](const std::weak_ptr<const CombatEffectTracker>& record) {
		return record.expired();
	});
	auto found = std::find_if(pendingRecords.begin(), pendingRecords.end(),
		[targetCombatEffectTracker](const std::weak_ptr<const CombatEffectTracker>& record) {
			// Compared by identity, since two records of the same effect look alike and each must
			// settle its own claim.
			return record.lock().get() == targetCombatEffectTracker;
		});
	if(found != pendingRecords.end())
	{
		// Erased before the decay, so that MayQueue does not count the finished record as still
		// waiting if the decay sets off another trigger.
		pendingRecords.erase(found);
		// What the use decay sets off was caused by the completed record.
		causeDepth = TriggerDepth(targetCombatEffectTracker);
		// A record whose requirements failed gives back its claim without costing a use.
		if(targetCombatEffectTracker->requirementsMet)
			Decay(DecayType::Use);
	}
	// Once a record has completed, no record is in progress.
	causeDepth = 0;
}

void PersistentEffectTracker::ResetTriggerChain()
{
	causeDepth = 0;
}

void PersistentEffectTracker::CheckUpdateEffectValue(UnitController* unitController)
{
	// A shield's value is its remaining strength: recomputing it would refill it.
	if(unitController && unitController == owner && persistentEffect && persistentEffect->updateValue
			&& persistentEffect->effectType != EffectType::Shield)
	{
		engine::Log::Debug("CheckUpdateEffectValue == TRUE!!");
		UpdateEffectValue();
	}
}

template <class... Args, class Handler>
void PersistentEffectTracker::Listen(engine::Event<Args...>& event, Handler handler)
{
	// The unfiltered form passes a condition that accepts every raise, so the removed check and
	// the holding are written once, in the overload below.
	Listen(event, [](const PersistentEffectTracker&, const Args&...) { return true; }, std::move(handler));
}

template <class... Args, class Wanted, class Handler>
void PersistentEffectTracker::Listen(engine::Event<Args...>& event, Wanted wanted, Handler handler)
{
	// The tracker's own connections end before anything else of it when it
	// is destroyed, so while this subscription stands the tracker exists and
	// may be asked without being held.
	PersistentEffectTracker* tracker = this;
	// Held weakly on purpose: a shared pointer inside the handler would make the tracker own
	// itself through its connection list, and it would never be freed.
	std::weak_ptr<PersistentEffectTracker> weak = weak_from_this();
	triggerConnections += event.Subscribe([tracker, weak, wanted, handler](Args... args) {
		if(tracker->removed || !wanted(*tracker, args...))
			return;
		// Held for the whole handler, which may remove this very tracker.
		if(std::shared_ptr<PersistentEffectTracker> self = weak.lock(); self && !self->removed)
			handler(*self, args...);
	});
}

template <class... Args, class Handler>
void PersistentEffectTracker::Peek(engine::Event<Args...>& event, Handler handler)
{
	// The handler gets a tracker that is not held, so one that may remove it has to lock
	// weak_from_this first, as the two handlers that call back into such methods do.
	PersistentEffectTracker* tracker = this;
	triggerConnections += event.Subscribe([tracker, handler](Args... args) {
		if(!tracker->removed)
			handler(*tracker, args...);
	});
}

void PersistentEffectTracker::ActivateTriggers()
{
	using Self = PersistentEffectTracker;
	// Without an owning shared pointer the handlers could never lock the tracker, so no
	// subscription is made. That is also why this cannot be done from a constructor.
	if(removed || weak_from_this().expired())
		return;
	// Room for all the subscriptions below when every condition holds: 4 for the trigger checks
	// and 14 others. Raise the number along with a new subscription.
	triggerConnections.Reserve(triggerConnections.Size() + 18);
	// Every trigger the battle raises names its type, so only a tracker of
	// that type can answer it. A subscription whose handler could never act
	// for this effect is not made at all: the design data stays as it is for
	// the whole battle, and the others keep their order.
	const PersistentEffect* effect = persistentEffect;
	if(effect && effect->triggerType != TriggerType::None)
	{
		// Tests the type before the tracker is held; the trailing parameter pack lets this one
		// condition serve four events with different arguments. The CheckTrigger overloads test
		// the type again because they are public.
		const auto answers = [](const Self& self, TriggerType type, const auto&...) {
			return self.persistentEffect && type == self.persistentEffect->triggerType;
		};
		Listen(CombatEventManager::OnTriggerTypeChecked, answers,
			[](Self& self, TriggerType type) { self.CheckTrigger(type); });
		Listen(CombatEventManager::OnTriggerTargetChecked, answers,
			[](Self& self, TriggerType type, UnitController* target) { self.CheckTrigger(type, target); });
		Listen(CombatEventManager::OnTriggeringUnitChecked, answers,
			[](Self& self, TriggerType type, UnitController* target, UnitController* triggering) {
				self.CheckTrigger(type, target, triggering);
			});
		Listen(CombatEventManager::OnTriggerEffectChecked, answers,
			[](Self& self, TriggerType type, const PersistentEffect* triggering) { self.CheckTrigger(type, triggering); });
	}
	if(effect && effect->turns > 0)
		Listen(CombatEventManager::OnRoundEnded, [](Self& self) { self.DecayByTurn(); });
	// Compares definitions, so every tracker of the named effect passes, whoever holds it; the
	// handlers narrow it further where they need to.
	const auto isThisEffect = [](const Self& self, const PersistentEffect* named, const auto&...) {
		return self.persistentEffect && named == self.persistentEffect;
	};
	Listen(CombatEventManager::OnPersistentEffectActivated, isThisEffect,
		[](Self& self, const PersistentEffect* named) { self.CheckPersistentEffect(named); });
	Listen(CombatEventManager::OnTargetPersistentEffectChecked,
		[](Self& self, const PersistentEffect* named, CombatEffectTracker* record) {
			self.CheckTargetPersistentEffect(named, record);
		});
	Listen(CombatEventManager::OnTargetStatusEffectChecked,
		[](Self& self, const StatusEffect* status, PlayerSide side, CombatEffectTracker* record) {
			self.CheckTargetStatusEffect(status, side, record);
		});
	Listen(CombatEventManager::OnPersistentEffectTriggeredByUnit, isThisEffect,
		[](Self& self, const PersistentEffect* named, UnitController* unit) {
			self.UnitTriggerPersistentEffect(named, unit);
		});
	if(effect && effect->updateValue && effect->effectType != EffectType::Shield)
		Listen(CombatEventManager::OnUnitStateUpdated,
			[](const Self& self, UnitController* unit) { return unit && unit == self.owner; },
			[](Self& self, UnitController* unit) { self.CheckUpdateEffectValue(unit); });
	Listen(CombatEventManager::OnGlobalEffectApplied, isThisEffect,
		[](Self& self, const PersistentEffect* named, UnitController* unit) { self.CheckGlobalEffect(named, unit); });
	Listen(CombatEventManager::OnTargetEffectTypeChecked,
		[](Self& self, EffectType type, PlayerSide side, CombatEffectTracker* record) {
			self.CheckEffectType(type, side, record);
		});
	if(effect && (effect->removeOnMove || effect->removeOnCasterMove))
		Listen(CombatEventManager::OnUnitMoved,
			[](const Self& self, UnitController* unit) { return unit && (unit == self.owner || unit == self.caster); },
			[](Self& self, UnitController* unit) { self.RemoveOnMove(unit); });
	// A completed record concerns the trackers that queued it; for the
	// others it only ends the chain in progress.
	Peek(CombatEventManager::OnCombatEffectComplete, [](Self& self, CombatEffectTracker* record) {
		if(record && self.pendingRecords.empty())
		{
			causeDepth = 0;
			return;
		}
		if(std::shared_ptr<Self> held = self.weak_from_this().lock())
			held->CheckCombatEffectTracker(record);
	});
	if(effect && effect->removeOnCasterDeath)
		Listen(CombatEventManager::OnUnitKilled,
			[](const Self& self, UnitController* unit) { return unit && unit == self.caster; },
			[](Self& self, UnitController* unit) { self.RemoveOnDeath(unit); });
	Listen(CombatEventManager::OnPersistentEffectRemoved,
		[](const Self& self, const PersistentEffect*, UnitController* unit) {
			return self.persistentEffect && self.owner && unit == self.owner;
		},
		[](Self& self, const PersistentEffect* named, UnitController* unit) { self.OnEffectRemoved(named, unit); });
	Peek(CombatEventManager::OnUnitDeathsChecked, [](Self& self) {
		if(!self.markedForDeath)
		{
			// What RemoveMarkedForDeath does for a tracker with nothing to remove.
			causeDepth = 0;
			return;
		}
		if(std::shared_ptr<Self> held = self.weak_from_this().lock())
			held->RemoveMarkedForDeath();
	});
	// The record being resolved is the cause of whatever it triggers.
	Peek(CombatEventManager::OnCombatEffectTriggered,
		[](Self&, CombatEffectTracker* record) { causeDepth = TriggerDepth(record); });
}

// Drops both lists, so a removed tracker no longer answers target queries even if it subscribed
// through SubscribeTargetQueries.
void PersistentEffectTracker::DeactivateTriggers()
{
	triggerConnections.DisconnectAll();
	connections.DisconnectAll();
}

void PersistentEffectTracker::CheckTrigger(TriggerType triggerType)
{
	if(!persistentEffect)
		return;
	engine::Log::Debug("CheckTrigger {} for {}, persistentEfffect.triggerType = {}", static_cast<int>(triggerType),
		owner ? std::string_view(owner->Name()) : "none", static_cast<int>(persistentEffect->triggerType));
	if(triggerType != persistentEffect->triggerType)
		return;
	engine::Log::Debug("PersistentEffect - CheckTrigger");
	// This kind of trigger names no unit, so every tracker of the type queues, whoever holds it.
	QueueCombatEffect(triggerType);
}

void PersistentEffectTracker::CheckTrigger(TriggerType triggerType, UnitController* targetUnit)
{
	if(!persistentEffect || triggerType != persistentEffect->triggerType)
		return;
	if(triggerType == TriggerType::OnEnemyMove)
	{
		// Any enemy of the holder that moves, aimed at it through the
		// triggering-unit selectors; an effect with no selectors at all has
		// nothing to act on.
		if(!targetUnit || !owner || targetUnit->playerSide != owner->OpposingSide()
				|| persistentEffect->targets.empty())
			return;
		// An effect whose selectors are all of other kinds gives an empty list here and falls back
		// to its own targets.
		std::vector<UnitController*> units = TriggeringUnits(targetUnit);
		if(units.empty())
			QueueCombatEffect(triggerType);
		else
			QueueCombatEffect(units, triggerType);
		return;
	}
	// For the other trigger types the event concerns one unit, and only that unit's own trackers
	// answer.
	if(targetUnit && targetUnit == owner)
		QueueCombatEffect(triggerType);
}

void PersistentEffectTracker::CheckTrigger(TriggerType triggerType, UnitController* targetUnit,
	UnitController* triggeringUnit)
{
	if(!persistentEffect || triggerType != persistentEffect->triggerType)
		return;
	// A raise without a target unit reaches every tracker of the type.
	if(targetUnit && targetUnit != owner)
		return;
	// Also empty when no triggering unit was given; the effect then acts on its own targets.
	std::vector<UnitController*> units = TriggeringUnits(triggeringUnit);
	if(units.empty())
		QueueCombatEffect(triggerType);
	else
		QueueCombatEffect(units, triggerType);
}

// The type alone is not enough here: the definition also names which effect it reacts to, and one
// that names none never answers.
void PersistentEffectTracker::CheckTrigger(TriggerType triggerType, const PersistentEffect* triggeringEffect)
{
	if(persistentEffect && triggeringEffect && triggerType == persistentEffect->triggerType
			&& persistentEffect->triggeringEffect == triggeringEffect)
		QueueCombatEffect(triggerType);
}

void PersistentEffectTracker::CheckPersistentEffect(const PersistentEffect* targetPersistentEffect)
{
	if(!persistentEffect || targetPersistentEffect != persistentEffect)
		return;
	engine::Log::Debug("PersistentEffect - CheckPersistentEffect");
	QueueCombatEffect();
}

void PersistentEffectTracker::UnitTriggerPersistentEffect(const PersistentEffect* targetPersistentEffect,
	UnitController* triggeringUnit)
{
	if(!persistentEffect || targetPersistentEffect != persistentEffect)
		return;
	std::vector<UnitController*> units;
	if(triggeringUnit)
		units.push_back(triggeringUnit);
	// Uses the overload with units even when the list is empty, unlike the trigger checks, which
	// switch to the other one.
	QueueCombatEffect(units);
}

void PersistentEffectTracker::QueueCombatEffect(TriggerType answering)
{
	if(!owner || !persistentEffect)
	{
		engine::Log::Debug("No valid target!");
		return;
	}
	engine::Log::Debug("Owner != Null");
	if(!MayQueue())
		return;
	// One override of any of the three kinds is enough to take the longer constructor, which
	// carries them all; a plain effect uses the short one.
	const bool overridden = overrideEffectValue != 0.f || !modifierOverrides.empty()
		|| (applyEffectOverrides && !applyEffectOverrides->empty());
	std::shared_ptr<CombatEffectTracker> record = overridden
		? engine::MakePooled<CombatEffectTracker>(persistentEffect, owner, caster, overrideEffectValue,
			applyEffectOverrides, &modifierOverrides)
		: engine::MakePooled<CombatEffectTracker>(persistentEffect, owner, caster);
	record->targetUnitControllers = targetUnitControllers;
	record->targetGridSpaces = targetGridSpaces;
	record->answeredTrigger = answering;
	engine::Log::Debug("COMBAT EFFECT GRIDSPACES = {}, TARGET UNITS = {}", record->targetGridSpaces.size(),
		record->targetUnitControllers.size());
	Send(std::move(record));
}

void PersistentEffectTracker::QueueCombatEffect(const std::vector<UnitController*>& triggeringUnits,
	TriggerType answering)
{
	if(!owner || !persistentEffect)
	{
		engine::Log::Debug("No valid target!");
		return;
	}
	if(!MayQueue())
		return;
	// The value is passed explicitly here, so the 0 that stands for no override has to be replaced
	// first: with no override and a definition value of 15, the record gets 15.
	const float value = overrideEffectValue != 0.f ? overrideEffectValue : persistentEffect->value;
	auto record = engine::MakePooled<CombatEffectTracker>(persistentEffect, owner, caster, value, applyEffectOverrides,
		&modifierOverrides);
	record->targetUnitControllers = triggeringUnits;
	record->answeredTrigger = answering;
	Send(std::move(record));
}

int PersistentEffectTracker::TriggerDepth(const CombatEffectTracker* combatEffectTracker)
{
	if(!combatEffectTracker)
		return 0;
	// Send writes the depth on the record it queues, so for a link further down the chain the
	// number is read from the head. If the head stands at 2, each link behind it counts as 2.
	while(combatEffectTracker->previousCombatEffectTracker)
		combatEffectTracker = combatEffectTracker->previousCombatEffectTracker.get();
	return combatEffectTracker->triggerDepth;
}

std::vector<UnitController*> PersistentEffectTracker::TriggeringUnits(UnitController* triggeringUnit) const
{
	std::vector<UnitController*> units;
	if(!persistentEffect || !triggeringUnit)
		return units;
	// The neighbour selectors need the battle's layout. For a unit outside a battle they find
	// nothing, while the selector for the triggering unit itself still works.
	const BattleLayout* layout = triggeringUnit->battle ? &triggeringUnit->battle->layout : nullptr;
	for(const Target& target : persistentEffect->targets)
	{
		UnitController* unit = nullptr;
		if(target.unitType == UnitType::TriggeringUnit)
			unit = triggeringUnit;
		else if(target.unitType == UnitType::HorizontalToTriggeringUnit && layout)
			unit = GridController::GetHorizontalAdjacentUnit(triggeringUnit, *layout);
		else if(target.unitType == UnitType::VerticalToTriggeringUnit && layout)
			unit = GridController::GetVerticalAdjacentUnit(triggeringUnit, *layout);
		// A missing neighbour is skipped, so the result holds no null. Units come in the order of
		// the selectors, and a selector listed twice gives its unit twice.
		if(unit)
			units.push_back(unit);
	}
	return units;
}

bool PersistentEffectTracker::MayQueue() const
{
	if(removed || !persistentEffect)
		return false;
	// Uses are spent when the records complete; records still waiting have
	// already claimed theirs, so the effect never fires more often than its
	// uses allow.
	const PersistentEffect& effect = *persistentEffect;
	const auto waiting = std::count_if(pendingRecords.begin(), pendingRecords.end(),
		[](const std::weak_ptr<const CombatEffectTracker>& record) { return !record.expired(); });
	// With 2 uses and one record waiting, another may be queued; with two waiting it is refused.
	// When one of them completes at a decayValue of 1, usesLeft is 1 and one still waits, so the
	// answer remains no. Effects that pay with instances, and permanent ones, are not held to
	// this.
	if(decayByUse && !effect.decayInstances && !effect.permanent && waiting >= usesLeft)
	{
		engine::Log::Debug("{} has no use left that is not already spoken for", effect.name);
		return false;
	}
	// Tests the depth of the cause: at 7 the new record would stand at 8 and is allowed, at 8 it
	// would stand at 9 and is refused.
	if(causeDepth >= MaxTriggerDepth)
	{
		engine::Log::Warning("Trigger chain stopped: {} on {} would stand {} triggers deep, a loop of lasting effects",
			effect.name, owner ? std::string_view(owner->Name()) : "none", causeDepth + 1);
		return false;
	}
	return true;
}

void PersistentEffectTracker::Send(std::shared_ptr<CombatEffectTracker> record)
{
	// Between records causeDepth is 0, so a record queued then stands at 1; one triggered while
	// that record resolves stands at 2.
	record->triggerDepth = causeDepth + 1;
	// This reference outlives the call, which the bus path below needs because it passes a bare
	// pointer. It also keeps the record's entry in pendingRecords from expiring until a newer
	// record takes its place.
	combatEffectTracker = record;
	// Must come before the hand-over, since the move leaves record empty. The entry is weak, so
	// the list itself keeps no record alive.
	pendingRecords.push_back(record);
	// The battle's queue keeps this very record, so its completion can be
	// told apart from any other; without a battle the bus carries it.
	if(CombatController::instance)
		CombatController::instance->QueueCombatEffect(std::move(record));
	else
		CombatEventManager::QueueCombatEffect(record.get());
}
