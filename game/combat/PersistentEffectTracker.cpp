#include "game/combat/PersistentEffectTracker.h"

#include "game/combat/CombatCalculator.h"
#include "game/combat/CombatEffectTracker.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/UnitController.h"
#include "game/model/Item.h"

#include "engine/core/Numbers.h"
#include "engine/platform/Log.h"

#include <algorithm>

PersistentEffectTracker::PersistentEffectTracker(const PersistentEffect* newPersistentEffect,
	UnitController* newOwner, UnitController* newCaster)
	: persistentEffect(newPersistentEffect), owner(newOwner), caster(newCaster)
{
	engine::Log::Debug("New Persistent Effect Tracker! Effect = {}, Owner = {}, Caster = {}",
		persistentEffect ? persistentEffect->name : "none", owner ? owner->Name() : "none",
		caster ? caster->Name() : "none");
	if(persistentEffect)
		modifiers = persistentEffect->modifiers;
	Initialize();
}

PersistentEffectTracker::PersistentEffectTracker(const PersistentEffect* newPersistentEffect,
	UnitController* newOwner, UnitController* newCaster, float newOverrideEffectValue,
	const std::vector<ModifierOverride>* newModifiers, const BattleItem* newBattleItem)
	: persistentEffect(newPersistentEffect), owner(newOwner), caster(newCaster),
	overrideEffectValue(newOverrideEffectValue), battleItem(newBattleItem)
{
	if(newModifiers && !newModifiers->empty())
		modifierOverrides = *newModifiers;
	else if(persistentEffect)
		modifiers = persistentEffect->modifiers;
	Initialize();
}

float PersistentEffectTracker::ActualValue() const
{
	return effectValue;
}

float PersistentEffectTracker::EffectValue()
{
	if(persistentEffect && persistentEffect->updateValue)
		UpdateEffectValue();
	return effectValue * static_cast<float>(instances);
}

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
	decayByUse = persistentEffect->uses > 0;
	roundsLeft = persistentEffect->turns;
	decayByTime = persistentEffect->turns > 0;
	if(caster)
		roundsLeft += engine::RoundToInt(caster->FindEffectTypeValue(EffectType::BuffEffectDuration));
	instances += persistentEffect->instances;
	if(persistentEffect->maxInstances != 0)
		instances = std::clamp(instances, 0, persistentEffect->maxInstances);
}

void PersistentEffectTracker::UpdateEffectValue()
{
	// A recomputation that reaches this tracker again through the stats it
	// reads keeps the value it had.
	if(!owner || !persistentEffect || updating)
		return;
	updating = true;
	float base = overrideEffectValue != 0.f ? overrideEffectValue : persistentEffect->value;
	float value = modifierOverrides.empty()
		? CombatCalculator::FindTotalValue(caster, owner, base, modifiers)
		: CombatCalculator::FindTotalValue(caster, owner, base, modifierOverrides);
	if(persistentEffect->effectType == EffectType::Shield)
	{
		lastShieldValue = value * (1.f + owner->FindEffectTypeValue(EffectType::BuffShield));
		if(caster)
		{
			if(!persistentEffect->ignoreAbilityPower)
				lastShieldValue *= 1.f + caster->AbilityPower();
			if(caster->HasCrit() && !persistentEffect->ignoreCrits)
				lastShieldValue *= caster->CriticalPotency();
		}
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
	if(persistentEffect->maxInstances != 0)
		instances = std::min(instances, persistentEffect->maxInstances);
}

void PersistentEffectTracker::RefreshLifespan()
{
	if(!persistentEffect)
		return;
	if(decayByUse)
		usesLeft = persistentEffect->uses;
	if(decayByTime)
		roundsLeft = persistentEffect->turns;
	if(persistentEffect->effectType == EffectType::Shield)
		UpdateEffectValue();
}

void PersistentEffectTracker::CheckTargetPersistentEffect(const PersistentEffect* targetEffect,
	CombatEffectTracker* combatEffectTracker)
{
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
