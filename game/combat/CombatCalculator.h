// The battle's formulas: total stats with lasting-effect bonuses, damage
// against armour, the value of an effect with its modifiers (for the battle
// and for the description texts in and out of a stage run), a few estimates
// for the enemy planner, and the conditions of requirements and modifiers.
//
// Everything is single precision and in the order written: a float that
// lands a hair above a whole number is rounded up by the next ceil, so the
// same formula in double, or with its terms regrouped, gives different
// damage. Rounding goes through engine/core/Numbers.h only.
#pragma once

#include "game/model/CombatEffect.h"
#include "game/model/CombatEnums.h"

#include <vector>

class CombatEffectTracker;
class GridSpace;
class Globals;
class PersistentEffectTracker;
class StageAttempt;
class StageUnitTracker;
class UnitController;
class UnitInstance;
namespace engine { class Random; }

class CombatCalculator {
public:
	CombatCalculator() = delete;

	// Total stats: the instance's stat raised by the buffs, rounded up, then
	// times the enemy multiplier for a unit of the enemy team.
	static float GetTotalAttack(const UnitController* unitController);
	static float GetTotalHealth(const UnitController* unitController);
	static float GetTotalSpeed(const UnitController* unitController);

	// Damage of the record's current amount against the target's armour.
	// Armour of 1 or more stops a hit; it never turns into healing.
	static float AttackDamage(const CombatEffectTracker& combatEffectTracker, const UnitController* target);
	static float AbilityDamage(const CombatEffectTracker& combatEffectTracker, const UnitController* target);

	// An effect's value with its modifiers, in list order; not rounded.
	static float FindTotalValue(const UnitController* caster, const UnitController* target, float effectValue,
		const std::vector<CombatEffectModifier>& modifiers);
	static float FindTotalValue(const UnitController* caster, const UnitController* target, float effectValue,
		const std::vector<ModifierOverride>& modifierOverrides);
	// For the texts of a hero in a stage run (the run's tokens when there is
	// one), and of an owned hero (rounded up).
	static float FindTotalValue(const StageUnitTracker& stageUnitTracker, float effectValue,
		const std::vector<CombatEffectModifier>& modifiers, const Globals& globals, const StageAttempt* stageAttempt);
	static float FindTotalValue(const UnitInstance& caster, float effectValue,
		const std::vector<CombatEffectModifier>& modifiers, const Globals& globals);

	// Estimates for the enemy planner.
	static float GetExpectedDamage(const UnitController* targetUnit, float baseDamage);
	static float GetExpectedHeal(const UnitController* targetUnit, float baseHeal);
	static float GetMissingHealth(const UnitController* targetUnit);
	// The health fraction, 1 at full health, 0 without a unit or health.
	static float GetMissingHealthPercent(const UnitController* targetUnit);
	static float GetTotalBonus(const UnitController* caster, const UnitController* target, EffectType requiredEffectType);
	static float FindModifierValue(float multiplierType, float multiplierAmount);

	// An item effect raised by the item's level and snapped to the type's step.
	static float ItemEffectValue(EffectType effectType, float baseValue, float levelBonus);

	// Whether a selector is of that class.
	static bool CheckTargetParameters(const Target& target, TargetClass targetType);

	// Conditions: a modifier's (inclusive health bounds), a lasting effect's
	// own requirements, and one requirement on a unit or on a space.
	static bool CheckConditional(const UnitController* modifyingUnit, const CombatEffectModifier& modifier);
	static bool CheckPersistentEffectRequirements(PersistentEffectTracker& persistentEffectTracker);
	static bool CheckCombatEffectRequirement(const CombatEffectRequirement& requirement,
		const UnitController* modifyingUnit);
	static bool CheckCombatEffectRequirement(const CombatEffectRequirement& requirement,
		const GridSpace* modifyingGridSpace);

	// An applied record's requirements on one target (none: the test made
	// once without a target). Record conditions read the record, its
	// previous link and the target; the others test the unit or space that
	// each requirement names, and one naming the owner is passed over. All
	// mode: the first failure decides, an empty list holds. Any mode: the
	// first success decides, an empty list fails. A later PercentChance is
	// not drawn once the list is decided.
	static bool CheckCombatEffectRequirements(const std::vector<CombatEffectRequirement>& requirements,
		const CombatEffectTracker& combatEffectTracker, const UnitController* targetUnit, bool exclusiveRequirements,
		engine::Random& random);
	// Whether the condition is decided by the record rather than by a unit.
	static bool IsRecordCondition(RequiredCondition requiredCondition);
};
