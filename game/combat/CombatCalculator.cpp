/*
 * Holds the arithmetic and the yes-or-no checks behind combat effects. Values are first built from
 * a base and a list of modifiers, then the damage methods take the target's armour off the
 * tracker's finished value. Conditions come in two families: those about a unit or space, which
 * persistent effects use as well, and those about an effect record, such as its targets or the
 * effect before it. Unit stats are read live from the units, so a result holds only for the moment
 * it is asked. Apart from the checking flag and the random draws, nothing here changes battle
 * state.
 */
#include "game/combat/CombatCalculator.h"

#include "game/combat/BattleState.h"
#include "game/combat/CombatEffectTracker.h"
#include "game/combat/EnemyController.h"
#include "game/combat/EnemyUnitController.h"
#include "game/combat/GridController.h"
#include "game/combat/GridSpace.h"
#include "game/combat/PersistentEffectTracker.h"
#include "game/combat/UnitController.h"
#include "game/model/Adventurer.h"
#include "game/model/EffectValues.h"
#include "game/model/Globals.h"
#include "game/model/StageAttempt.h"
#include "game/model/UnitInstance.h"

#include "engine/core/Numbers.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <algorithm>

namespace {
	float Ceil(float value)
	{
		return static_cast<float>(engine::CeilToInt(value));
	}

	// The enemy multiplier of the unit's team; 1 for any other team or none.
	float TeamMultiplier(const UnitController* unit)
	{
		const auto* enemies = unit ? dynamic_cast<const EnemyController*>(unit->teamController) : nullptr;
		return enemies ? enemies->EnemyStatMultiplier() : 1.f;
	}

	bool OnEnemyTeam(const UnitController* unit)
	{
		// Looks at the unit's team, not its class, so a plain UnitController placed on the enemy
		// team counts too.
		return unit && dynamic_cast<const EnemyController*>(unit->teamController);
	}

	const Globals* GlobalsOf(const UnitController* unit)
	{
		return unit && unit->battle ? unit->battle->globals : nullptr;
	}

	float HealthFraction(const UnitController& unit)
	{
		// The guard avoids a division by zero: a unit without maximum health reads as 0. With 30
		// of 120 health the result is 0.25.
		float maxHealth = unit.MaxHealth();
		return maxHealth > 0.f ? unit.currentHealth / maxHealth : 0.f;
	}

	// The battle variants share one walk; Access gives the type, unit, amount
	// and multiplier of an entry (a modifier or an override).
	template <class Entry, class Access>
	float TotalValue(const UnitController* caster, const UnitController* target, float effectValue,
		const std::vector<Entry>& entries, Access access)
	{
		// Entries act on the running value in list order, so their order matters. From 10, a boost
		// of 0.5 and then 5 from ability power gives 20; the other way round gives 22.5.
		if(entries.empty())
			return effectValue;
		float value = effectValue;
		float multiplier = 1.f;
		for(const Entry& entry : entries)
		{
			const CombatEffectModifier* modifier = access.Base(entry);
			// An override may come without a base modifier, and then there is no type or condition
			// to apply.
			if(!modifier)
				continue;
			// Anything other than Caster reads the target here, the space and owner choices
			// included.
			const UnitController* unit = modifier->modifyingUnit == ModifyingUnit::Caster ? caster : target;
			if(!unit || !CombatCalculator::CheckConditional(unit, *modifier))
				continue;
			float amount = access.Amount(entry);
			switch(modifier->modifierType)
			{
				case ModifierType::Attack:
					// The attack read here is already buffed, rounded and scaled by the enemy
					// multiplier.
					value += CombatCalculator::GetTotalAttack(unit) * amount;
					break;
				case ModifierType::MaxHealth:
					value += CombatCalculator::GetTotalHealth(unit) * amount;
					break;
				case ModifierType::CurrentHealth:
					value += unit->currentHealth * amount;
					break;
				case ModifierType::CurrentHealthPercent:
					// Works on a fraction, not on points: a quarter of health left with an amount
					// of 40 adds 10.
					value += HealthFraction(*unit) * amount;
					break;
				case ModifierType::MissingHealth:
				{
					float maxHealth = unit->MaxHealth();
					value += (maxHealth - unit->currentHealth) * amount;
					engine::Log::Debug("Modifier = Missing Health! Max Health = {} & Current Health = {}", maxHealth,
						unit->currentHealth);
					engine::Log::Debug("Total Value = {}", value);
					break;
				}
				case ModifierType::MissingHealthPercent:
				{
					float maxHealth = unit->MaxHealth();
					if(maxHealth > 0.f)
						value += ((maxHealth - unit->currentHealth) / maxHealth) * amount;
					break;
				}
				case ModifierType::Speed:
					value += unit->Speed() * amount;
					break;
				case ModifierType::Armor:
					value += unit->Armor() * amount;
					break;
				case ModifierType::Tokens:
					if(unit->battle && unit->battle->stageAttempt)
						value += static_cast<float>(unit->battle->stageAttempt->combatTokens) * amount;
					break;
				case ModifierType::Level:
					// Growth applies to everything gathered so far, so entries after this one are
					// added without it.
					value = EffectValues::LevelGrowth(value, unit->unitInstance.get(), GlobalsOf(unit));
					break;
				case ModifierType::EnemyStatModifier:
					// Asks for the unit's class as well as its team. The battle's own caster is a
					// plain UnitController and is therefore left unscaled.
					if(dynamic_cast<const EnemyUnitController*>(unit))
						value *= TeamMultiplier(unit);
					break;
				case ModifierType::DamageTaken:
					value += static_cast<float>(unit->damageTaken) * amount;
					break;
				case ModifierType::StatusEffectCount:
					// Uses the entry's multiplier, not its amount, and collects apart from the
					// value. With 0.1 and three status effects the factor becomes 1.3 and covers
					// the whole total, wherever the entry stands in the list.
					multiplier += access.Multiplier(entry) * static_cast<float>(unit->StatusEffects().size());
					break;
				case ModifierType::EffectBoost:
					value *= 1.f + amount;
					break;
				case ModifierType::AbilityPower:
					value += unit->AbilityPower() * amount;
					break;
				default:
					break;
			}
		}
		return multiplier * value;
	}

	struct ModifierAccess {
		const CombatEffectModifier* Base(const CombatEffectModifier& modifier) const { return &modifier; }
		float Amount(const CombatEffectModifier& modifier) const { return modifier.modifierAmount; }
		float Multiplier(const CombatEffectModifier& modifier) const { return modifier.modifierMultiplier; }
	};

	// Swaps in the override's two numbers only; type, unit and condition still come from the base
	// modifier.
	struct OverrideAccess {
		const CombatEffectModifier* Base(const ModifierOverride& entry) const { return entry.baseModifier; }
		float Amount(const ModifierOverride& entry) const { return entry.overrideModifierAmount; }
		float Multiplier(const ModifierOverride& entry) const { return entry.overrideModifierMultiplier; }
	};

	// Armour after the caster's armour piercing: positive armour only, and
	// never below zero.
	float PiercedArmor(const UnitController* caster, const UnitController* target, EffectType ignoreKind)
	{
		// Negative armour passes through untouched and so raises damage. The positive check also
		// keeps the clamp's bounds in order. Armour 0.5 with 0.2 ignored leaves 0.3, and with 0.75
		// ignored leaves 0.
		float armor = target->Armor();
		if(armor > 0.f && caster)
		{
			// General piercing and the piercing for this kind of damage add up before the limit is
			// applied.
			float ignored = caster->FindEffectTypeValue(EffectType::IgnoreArmor)
				+ caster->FindEffectTypeValue(ignoreKind);
			armor -= std::clamp(ignored, 0.f, armor);
		}
		return armor;
	}

	float CritArmor(const UnitController* caster, const UnitController* target)
	{
		// Exactly one of the two armours counts per hit; without a caster the hit is taken as not
		// critical.
		return caster && caster->HasCrit() ? target->FindEffectTypeValue(EffectType::CritArmor)
			: target->FindEffectTypeValue(EffectType::NonCritArmor);
	}
} // namespace



float CombatCalculator::GetTotalAttack(const UnitController* unitController)
{
	if(!unitController || !unitController->unitInstance)
		return 0.f;
	// Rounding up comes before the team multiplier, so the result may be fractional: 50 attack
	// with a 0.25 buff gives 62.5, then 63, and a multiplier of 1.5 makes it 94.5.
	float attack = Ceil(unitController->unitInstance->Attack()
		* (1.f + unitController->FindEffectTypeValue(EffectType::BuffAttack)));
	return attack * TeamMultiplier(unitController);
}

float CombatCalculator::GetTotalHealth(const UnitController* unitController)
{
	if(!unitController || !unitController->unitInstance)
		return 0.f;
	// Same order as for attack: buff, round up, then multiply.
	float health = Ceil(unitController->unitInstance->MaxHealth()
		* (1.f + unitController->FindEffectTypeValue(EffectType::BuffMaxHealth)));
	return health * TeamMultiplier(unitController);
}

float CombatCalculator::GetTotalSpeed(const UnitController* unitController)
{
	if(!unitController || !unitController->unitInstance)
		return 0.f;
	// Buff and slow multiply instead of cancelling out: 100 speed with a 0.25 buff and a 0.5 slow
	// gives 62.5, rounded up to 63. A slow above 1 turns the product negative, hence the floor of
	// 0 below.
	float speed = Ceil(unitController->unitInstance->Speed()
		* (1.f + unitController->FindEffectTypeValue(EffectType::BuffSpeed))
		* (1.f - unitController->FindEffectTypeValue(EffectType::Slow)));
	return std::max(speed, 0.f) * TeamMultiplier(unitController);
}

float CombatCalculator::AttackDamage(const CombatEffectTracker& combatEffectTracker, const UnitController* target)
{
	if(!target)
		return 0.f;
	const UnitController* caster = combatEffectTracker.caster;
	// Piercing lowers only the general armour; the attack and critical armours are added
	// afterwards in full.
	float armor = PiercedArmor(caster, target, EffectType::IgnoreAttackArmor);
	float attackArmor = target->FindEffectTypeValue(EffectType::AttackArmor);
	float total = armor + attackArmor + CritArmor(caster, target);
	engine::Log::Debug("AttackDamage! Target Attack Armor = {}, TargetArmor = {}", attackArmor, total);
	// The total is the share of damage removed. A value of 80 against 0.75 deals 20, a total of 1
	// or more deals 0, and a total of -0.25 deals 100. No enemy multiplier is applied here;
	// GetTotalAttack brings it in for values built on attack.
	return std::max(Ceil((1.f - total) * combatEffectTracker.effectValue), 0.f);
}

float CombatCalculator::AbilityDamage(const CombatEffectTracker& combatEffectTracker, const UnitController* target)
{
	if(!target)
		return 0.f;
	const UnitController* caster = combatEffectTracker.caster;
	float armor = PiercedArmor(caster, target, EffectType::IgnoreAbilityArmor);
	float total = armor + target->FindEffectTypeValue(EffectType::AbilityArmor) + CritArmor(caster, target);
	// Rounded and floored before the enemy multiplier, so the damage returned can be fractional:
	// 21 at 1.5 becomes 31.5.
	float damage = std::max(Ceil(combatEffectTracker.effectValue * (1.f - total)), 0.f);
	const CombatEffect* effect = combatEffectTracker.combatEffect;
	// An effect can opt out through ignoreStatModifier; a tracker without an effect cannot, and is
	// scaled.
	if(OnEnemyTeam(caster) && !(effect && effect->ignoreStatModifier))
		damage *= TeamMultiplier(caster);
	engine::Log::Debug("AbilityDamage! Modified Damage = {}", damage);
	return damage;
}

float CombatCalculator::FindTotalValue(const UnitController* caster, const UnitController* target,
	float effectValue, const std::vector<CombatEffectModifier>& modifiers)
{
	return TotalValue(caster, target, effectValue, modifiers, ModifierAccess{});
}

float CombatCalculator::FindTotalValue(const UnitController* caster, const UnitController* target,
	float effectValue, const std::vector<ModifierOverride>& modifierOverrides)
{
	engine::Log::Debug("FindTotalValue w/ Modifier Overrides!");
	return TotalValue(caster, target, effectValue, modifierOverrides, OverrideAccess{});
}

float CombatCalculator::FindTotalValue(const StageUnitTracker& stageUnitTracker, float effectValue,
	const std::vector<CombatEffectModifier>& modifiers, const Globals& globals, const StageAttempt* stageAttempt)
{
	// With no units on a grid to read, this form and the next leave the sum to EffectValues
	// instead of the battle walk above.
	return EffectValues::ForRunHero(stageUnitTracker, effectValue, modifiers, globals, stageAttempt);
}

float CombatCalculator::FindTotalValue(const UnitInstance& caster, float effectValue,
	const std::vector<CombatEffectModifier>& modifiers, const Globals& globals)
{
	return EffectValues::ForHero(caster, effectValue, modifiers, globals);
}

float CombatCalculator::GetExpectedDamage(const UnitController* targetUnit, float baseDamage)
{
	// Damage that health alone absorbs needs no look at the shield. Beyond that the result stops
	// at shield plus health: 150 against 100 health and 20 shield gives 120. Without a target the
	// base damage comes back uncapped.
	if(!targetUnit || baseDamage <= targetUnit->currentHealth)
		return baseDamage;
	return std::min(baseDamage, targetUnit->ShieldValue() + targetUnit->currentHealth);
}

float CombatCalculator::GetExpectedHeal(const UnitController* targetUnit, float baseHeal)
{
	// A missing target has no missing health, so a positive heal on it is expected to give 0.
	return std::min(baseHeal, GetMissingHealth(targetUnit));
}

float CombatCalculator::GetMissingHealth(const UnitController* targetUnit)
{
	return targetUnit ? targetUnit->MaxHealth() - targetUnit->currentHealth : 0.f;
}

float CombatCalculator::GetMissingHealthPercent(const UnitController* targetUnit)
{
	return targetUnit ? HealthFraction(*targetUnit) : 0.f;
}

float CombatCalculator::GetTotalBonus(const UnitController* caster, const UnitController* target,
	EffectType requiredEffectType)
{
	// Adds up the multipliers, not the amounts, of the caster's persistent effects of the required
	// type. It stays 0 without a caster, and a modifier whose unit is missing or whose condition
	// fails adds nothing.
	float bonus = 0.f;
	if(!caster)
		return bonus;
	for(const std::shared_ptr<PersistentEffectTracker>& tracker : caster->persistentEffectTrackers)
	{
		if(!tracker->persistentEffect || tracker->persistentEffect->effectType != requiredEffectType)
			continue;
		for(const CombatEffectModifier& modifier : tracker->persistentEffect->modifiers)
		{
			const UnitController* unit = modifier.modifyingUnit == ModifyingUnit::Caster ? caster : target;
			if(unit && CheckConditional(unit, modifier))
				bonus += modifier.modifierMultiplier;
		}
	}
	return bonus;
}

float CombatCalculator::FindModifierValue(float multiplierType, float multiplierAmount)
{
	return multiplierType * multiplierAmount;
}

float CombatCalculator::ItemEffectValue(EffectType effectType, float baseValue, float levelBonus)
{
	// Item values snap to a step that depends on the effect type. A base of 0.1 with a bonus of
	// 1.13 scales to 0.113: in steps of 0.005 that is 22.6, rounded to 23, giving 0.115, while
	// armour's finer step keeps 0.113.
	float step = effectType == EffectType::BuffArmor ? 0.001f
		: effectType == EffectType::BuffCriticalChance ? 0.0025f : 0.005f;
	float scaled = levelBonus * baseValue;
	float steps = scaled / step;
	return static_cast<float>(engine::RoundToInt(steps)) * step;
}

bool CombatCalculator::CheckTargetParameters(const Target& target, TargetClass targetType)
{
	return target.targetParameters == targetType;
}

bool CombatCalculator::CheckConditional(const UnitController* modifyingUnit, const CombatEffectModifier& modifier)
{
	// Health limits are inclusive here, so a unit exactly at requiredAmount passes both Below and
	// Above. Only None passes without a unit, and a condition not listed switches the modifier
	// off.
	switch(modifier.requiredCondition)
	{
		case RequiredCondition::None:
			return true;
		case RequiredCondition::HealthPercentIsBelow:
			return modifyingUnit && HealthFraction(*modifyingUnit) <= modifier.requiredAmount;
		case RequiredCondition::HealthPercentIsAbove:
			return modifyingUnit && HealthFraction(*modifyingUnit) >= modifier.requiredAmount;
		case RequiredCondition::IsUnit:
			// Compares definition pointers, so the required units must come from the same loaded
			// content as the unit's own.
			return modifyingUnit && modifyingUnit->GetAdventurer()
				&& std::find(modifier.requiredUnits.begin(), modifier.requiredUnits.end(),
					modifyingUnit->GetAdventurer()) != modifier.requiredUnits.end();
		case RequiredCondition::HasEffectType:
			return modifyingUnit && modifyingUnit->HasEffectType(modifier.requiredEffectType);
		case RequiredCondition::HasPersistentEffect:
			return modifyingUnit && modifyingUnit->HasPersistentEffect(modifier.requiredPersistentEffect);
		default:
			return false;
	}
}

bool CombatCalculator::CheckPersistentEffectRequirements(PersistentEffectTracker& persistentEffectTracker)
{
	const PersistentEffect* effect = persistentEffectTracker.persistentEffect;
	if(!effect)
		return false;
	// A requirement reading a stat this effect adds to (an armour buff that
	// asks for armour) sees the stat without it, instead of asking itself.
	if(persistentEffectTracker.checkingRequirements)
		return false;
	// The loop leaves by break and never by return, so that the flag is cleared at the end. If it
	// stayed set, each later check of this tracker would answer false.
	persistentEffectTracker.checkingRequirements = true;
	bool exclusive = effect->exclusiveRequirements;
	// This start value is also the answer for an empty list: true when all requirements must hold,
	// false when any single one is enough.
	bool result = !exclusive;
	for(const CombatEffectRequirement& requirement : effect->requirements)
	{
		bool met = false;
		switch(requirement.modifyingUnit)
		{
			case ModifyingUnit::Caster:
				met = CheckCombatEffectRequirement(requirement, persistentEffectTracker.caster);
				break;
			case ModifyingUnit::Target:
			// For a persistent effect, both names mean the unit that carries it.
			case ModifyingUnit::Owner:
				met = CheckCombatEffectRequirement(requirement, persistentEffectTracker.owner);
				break;
			case ModifyingUnit::CasterSpace:
				// Passing a space picks the other overload, which can judge little more than row
				// and column.
				met = CheckCombatEffectRequirement(requirement,
					persistentEffectTracker.caster ? persistentEffectTracker.caster->gridSpace : nullptr);
				break;
			case ModifyingUnit::TargetSpace:
				met = CheckCombatEffectRequirement(requirement,
					persistentEffectTracker.owner ? persistentEffectTracker.owner->gridSpace : nullptr);
				break;
		}
		if(!exclusive && !met)
		{
			result = false;
			break;
		}
		if(exclusive && met)
		{
			result = true;
			break;
		}
	}
	persistentEffectTracker.checkingRequirements = false;
	return result;
}

bool CombatCalculator::CheckCombatEffectRequirement(const CombatEffectRequirement& requirement,
	const UnitController* unit)
{
	if(!unit)
		return false;
	float value = requirement.requiredValue;
	// Counted only in the quantity cases, and as a float so that it compares directly with the
	// required value.
	auto instances = [&]() {
		return static_cast<float>(unit->GetPersistentEffectInstances(requirement.requiredPersistentEffect));
	};
	switch(requirement.requiredCondition)
	{
		// Strict, unlike CheckConditional: a unit exactly at the limit is neither below nor above
		// it.
		case RequiredCondition::HealthPercentIsBelow:
			return unit->HealthPercent() < value;
		case RequiredCondition::HealthPercentIsAbove:
			return unit->HealthPercent() > value;
		case RequiredCondition::IsUnit:
			// The first test keeps a unit without a definition from matching a requirement that
			// names no unit.
			return unit->GetAdventurer() && unit->GetAdventurer() == requirement.requiredUnit;
		case RequiredCondition::HasEffectType:
			return unit->HasEffectType(requirement.requiredEffectType);
		case RequiredCondition::HasPersistentEffect:
			return unit->HasPersistentEffect(requirement.requiredPersistentEffect);
		case RequiredCondition::DoesNotHavePersistentEffect:
			return !unit->HasPersistentEffect(requirement.requiredPersistentEffect);
		case RequiredCondition::InColumn:
			return unit->gridSpace && unit->gridSpace->column == requirement.requiredColumn;
		case RequiredCondition::InRow:
			return unit->gridSpace && unit->gridSpace->row == requirement.requiredRow;
		case RequiredCondition::HasInitiative:
			return unit->HasInitiative();
		case RequiredCondition::DoesNotHaveInitiative:
			return !unit->HasInitiative();
		case RequiredCondition::ArmorIsAbove:
			// Armour and shield limits include the value itself, so at the exact limit both Above
			// and Below are met.
			return unit->Armor() >= value;
		case RequiredCondition::ArmorIsBelow:
			return unit->Armor() <= value;
		case RequiredCondition::HasPersistentEffectQuantity:
			// A required value of 0 is never met; the absence of an effect is asked for with
			// DoesNotHavePersistentEffect.
			return value != 0.f && instances() == value;
		case RequiredCondition::AbilityReadied:
			return unit->abilityReady;
		case RequiredCondition::ShieldIsAbove:
			return unit->ShieldValue() >= value;
		case RequiredCondition::ShieldIsBelow:
			return unit->ShieldValue() <= value;
		case RequiredCondition::PersistentEffectQuantityGreaterThan:
			return instances() > value;
		case RequiredCondition::PersistentEffectQuantityLessThan:
			return instances() < value;
		case RequiredCondition::HasStatusEffect:
			return unit->HasStatusEffect(requirement.statusEffect);
		case RequiredCondition::HasShield:
			return unit->HasEffectType(EffectType::Shield);
		case RequiredCondition::Closest:
		{
			// A front unit is always closest. One further back is closest only while its own row
			// has no valid target in front, among the spaces GridController returns for it.
			// Without a battle there is no one to compare with, so it counts as closest.
			if(!unit->gridSpace)
				return false;
			if(unit->gridSpace->column == Column::Front)
				return true;
			if(!unit->battle)
				return true;
			return !GridController::CheckValidTarget(unit->gridSpace->row, Column::Front,
				GridController::GetGridSpaces(unit, unit->battle->layout));
		}
		default:
			// Record conditions are decided by the effect resolution, never here.
			return false;
	}
}

bool CombatCalculator::CheckCombatEffectRequirement(const CombatEffectRequirement& requirement,
	const GridSpace* space)
{
	if(!space)
		return false;
	switch(requirement.requiredCondition)
	{
		// Effects are not looked up on spaces here, so any space that exists meets this one.
		case RequiredCondition::DoesNotHavePersistentEffect:
			return true;
		case RequiredCondition::InColumn:
			return space->column == requirement.requiredColumn;
		case RequiredCondition::InRow:
			return space->row == requirement.requiredRow;
		default:
			return false;
	}
}

bool CombatCalculator::IsRecordCondition(RequiredCondition requiredCondition)
{
	// Keep this list in step with RecordCondition. A condition missing here goes to the unit check
	// and fails there; one missing there is never met.
	switch(requiredCondition)
	{
		case RequiredCondition::PreviousRequirementsMet:
		case RequiredCondition::IsBasicAttack:
		case RequiredCondition::IsAbility:
		case RequiredCondition::IsDamage:
		case RequiredCondition::IsAlly:
		case RequiredCondition::IsEnemy:
		case RequiredCondition::HasValidTarget:
		case RequiredCondition::PreviousRequirementsNotMet:
		case RequiredCondition::PreviousEffectKilled:
		case RequiredCondition::SameRow:
		case RequiredCondition::SameManaType:
		case RequiredCondition::OppositeManaType:
		case RequiredCondition::PercentChance:
		case RequiredCondition::SpeedLowerThanCaster:
			return true;
		default:
			return false;
	}
}

namespace {
	enum class Outcome {
		Met,
		NotMet,
		// Decides nothing in either mode; the walk simply moves on to the next requirement.
		PassedOver,
		// The whole list fails, in either mode.
		ListFails
	};

	Outcome Of(bool met)
	{
		return met ? Outcome::Met : Outcome::NotMet;
	}

	ManaType ManaOf(const UnitController* unit)
	{
		const Adventurer* adventurer = unit ? unit->GetAdventurer() : nullptr;
		return adventurer ? adventurer->manaType : ManaType::None;
	}

	// A record condition; one that reads a missing unit is not met.
	Outcome RecordCondition(const CombatEffectRequirement& requirement, const CombatEffectTracker& record,
		const UnitController* target, engine::Random& random)
	{
		const CombatEffectTracker* previous = record.previousCombatEffectTracker.get();
		const CombatEffect* effect = record.combatEffect;
		const UnitController* caster = record.caster;
		switch(requirement.requiredCondition)
		{
			case RequiredCondition::PreviousRequirementsMet:
				// With no earlier effect to read, this fails the whole list, even where one met
				// requirement would do. The two cases below are only passed over.
				return previous ? Of(previous->requirementsMet) : Outcome::ListFails;
			case RequiredCondition::PreviousRequirementsNotMet:
				return previous ? Of(!previous->requirementsMet) : Outcome::PassedOver;
			case RequiredCondition::PreviousEffectKilled:
				return previous ? Of(previous->killedEnemy) : Outcome::PassedOver;
			case RequiredCondition::IsBasicAttack:
				return Of(effect && effect->appliesOnBasicAttack);
			case RequiredCondition::IsAbility:
				return Of(effect && effect->appliesOnAbility);
			case RequiredCondition::IsDamage:
				return Of(effect
					&& (effect->effectType == EffectType::AbilityDamage || effect->effectType == EffectType::AttackDamage));
			case RequiredCondition::PercentChance:
				// Each evaluation takes a draw from the caller's generator, so the order of
				// requirements and the early exits affect later draws. A required value of 0.25
				// passes on draws below 0.25.
				return Of(random.Range(0.f, 1.f) < requirement.requiredValue);
			case RequiredCondition::HasValidTarget:
				// Reads the record's own target lists, not the target passed in; the effect's
				// target type decides which list counts.
				if(effect && effect->targetType == TargetClass::GridSpace)
					return Of(!record.targetGridSpaces.empty());
				return Of(!record.targetUnitControllers.empty());
			case RequiredCondition::IsAlly:
				// Ally and enemy are not plain opposites: with either unit missing, neither is
				// met.
				return Of(caster && target && caster->playerSide == target->playerSide);
			case RequiredCondition::IsEnemy:
				return Of(caster && target && caster->playerSide != target->playerSide);
			case RequiredCondition::SameRow:
				return Of(caster && target && caster->gridSpace && target->gridSpace
					&& caster->gridSpace->row == target->gridSpace->row);
			case RequiredCondition::SameManaType:
			case RequiredCondition::OppositeManaType:
			{
				// A unit without a definition has no colour to compare.
				if(!caster || !target || !caster->GetAdventurer() || !target->GetAdventurer())
					return Outcome::NotMet;
				const ManaType casterMana = ManaOf(caster);
				const ManaType targetMana = ManaOf(target);
				// A unit of all colours is neither the same as nor opposite to anything, itself
				// included.
				if(casterMana == ManaType::All || targetMana == ManaType::All)
					return Outcome::NotMet;
				const bool same = casterMana == targetMana;
				// Opposite means no more than different here.
				return Of(requirement.requiredCondition == RequiredCondition::SameManaType ? same : !same);
			}
			case RequiredCondition::SpeedLowerThanCaster:
				return Of(caster && target && target->Speed() < caster->Speed());
			default:
				return Outcome::NotMet;
		}
	}
}

bool CombatCalculator::CheckCombatEffectRequirements(const std::vector<CombatEffectRequirement>& requirements,
	const CombatEffectTracker& combatEffectTracker, const UnitController* targetUnit, bool exclusiveRequirements,
	engine::Random& random)
{
	engine::Log::Debug("CheckCombatEffectRequirements for {}",
		combatEffectTracker.combatEffect ? std::string_view(combatEffectTracker.combatEffect->name) : "none");
	const UnitController* caster = combatEffectTracker.caster;
	for(const CombatEffectRequirement& requirement : requirements)
	{
		Outcome outcome = Outcome::PassedOver;
		// Record conditions ignore modifyingUnit; the switch below serves only unit and space
		// conditions.
		if(IsRecordCondition(requirement.requiredCondition))
			outcome = RecordCondition(requirement, combatEffectTracker, targetUnit, random);
		else
			switch(requirement.modifyingUnit)
			{
				case ModifyingUnit::Caster:
					outcome = Of(CheckCombatEffectRequirement(requirement, caster));
					break;
				case ModifyingUnit::Target:
					engine::Log::Debug("Modifying Unit = Target");
					outcome = Of(CheckCombatEffectRequirement(requirement, targetUnit));
					if(outcome == Outcome::NotMet && !exclusiveRequirements)
						engine::Log::Debug("Returning false");
					break;
				case ModifyingUnit::CasterSpace:
					outcome = Of(CheckCombatEffectRequirement(requirement, caster ? caster->gridSpace : nullptr));
					break;
				case ModifyingUnit::TargetSpace:
					outcome = Of(CheckCombatEffectRequirement(requirement, targetUnit ? targetUnit->gridSpace : nullptr));
					break;
				// An effect record has no owner to ask, so the requirement stays passed over and
				// cannot change the answer.
				case ModifyingUnit::Owner:
					break;
			}
		// Must come before the two mode checks, since neither of them acts on this outcome.
		if(outcome == Outcome::ListFails)
			return false;
		if(exclusiveRequirements && outcome == Outcome::Met)
			return true;
		if(!exclusiveRequirements && outcome == Outcome::NotMet)
			return false;
	}
	// Reached when nothing settled the matter earlier. A list that is empty or wholly passed over
	// is therefore true when all must hold and false when any one would do.
	return !exclusiveRequirements;
}
