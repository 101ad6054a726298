/*
 * Pins the exact float results of the combat formulas: effect values, damage after armour, unit
 * stats, item effect steps and the estimates. A test builds a small battle from hand-made units
 * and lasting effects, then calls the static calculator methods on it. Most tests loop over a
 * table whose rows hold inputs and the expected result, and each row gets a fresh battle so that
 * effects and the enemy multiplier can't leak into the next. Comparisons are exact, because
 * rounding up follows in places and a last-bit error could move a result by a whole point.
 */
#include "game/combat/CombatCalculator.h"

#include "game/combat/CombatEffectTracker.h"
#include "tests/game/combat/CombatTestUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Unit and multiplier come after the amount, so most cases can leave them at caster and 0. The
// condition fields keep their defaults; a test that needs a condition sets it on the returned
// copy.
CombatEffectModifier Modifier(ModifierType type, float amount, ModifyingUnit unit = ModifyingUnit::Caster,
	float multiplier = 0.f)
{
	CombatEffectModifier modifier;
	modifier.modifierType = type;
	modifier.modifierAmount = amount;
	modifier.modifierMultiplier = multiplier;
	modifier.modifyingUnit = unit;
	return modifier;
}


// The worked examples of effect values. Expected values are the float
// results: where exact arithmetic gives a whole number, float may land a
// hair above it, which a later ceil would turn into the next integer.
TEST(CombatCalculatorTest, FindTotalValueWorkedExamples)
{
	// The units are built inside run, since each case needs its own setup before the call;
	// expected is compared bit for bit.
	struct Case {
		std::string name;
		std::function<float(test::CombatUnits&)> run;
		float expected;
	};
	const std::vector<Case> cases = {
		{"attack then boost: (10 + 15) x 1.2, a hair above 30 in float", [](test::CombatUnits& u) {
			// The three numbers are health, attack and speed, so the attack modifier gives 30 x
			// 0.5 = 15. The order of the list matters: the boost scales the running value, here
			// 25, not the starting 10.
			UnitController& caster = u.Hero(0, u.Definition(100.f, 30.f, 5.f));
			return CombatCalculator::FindTotalValue(&caster, &caster, 10.f,
				{Modifier(ModifierType::Attack, 0.5f), Modifier(ModifierType::EffectBoost, 0.2f)});
		}, 30.0000019f},
		{"boost then attack: 10 x 1.2 + 15", [](test::CombatUnits& u) {
			UnitController& caster = u.Hero(0, u.Definition(100.f, 30.f, 5.f));
			return CombatCalculator::FindTotalValue(&caster, &caster, 10.f,
				{Modifier(ModifierType::EffectBoost, 0.2f), Modifier(ModifierType::Attack, 0.5f)});
		}, 27.f},
		{"three statuses at 0.1 each on 20", [](test::CombatUnits& u) {
			UnitController& target = u.Hero(0, u.Definition(100.f, 10.f, 5.f));
			for(int i = 0; i < 3; ++i)
			{
				auto& effect = u.Lasting(EffectType::BuffAttack, 0.f);
				// Borrows the effect's own address as a non-null status that differs for each of
				// the three effects. It points at no real StatusEffect, so nothing may read
				// through it. The count of 3 gives 20 x (1 + 0.1 x 3) = 26.
				effect.statusEffect = reinterpret_cast<const StatusEffect*>(&effect);
				target.AddEffect(&effect, &target, 0.f);
			}
			return CombatCalculator::FindTotalValue(&target, &target, 20.f,
				{Modifier(ModifierType::StatusEffectCount, 0.f, ModifyingUnit::Target, 0.1f)});
		}, 26.f},
		{"level: 10 + 10 x 0.2 x 4 at evolution 2, level 5", [](test::CombatUnits& u) {
			// Evolution 2 takes the second entry, 0.2, so evolutions count from 1. Level 5 counts
			// as four steps, because level 1 adds nothing.
			u.globals.evoLevels = {0.1f, 0.2f};
			UnitController& caster = u.Hero(0, u.Definition(100.f, 10.f, 5.f));
			caster.unitInstance->evoLevel = 2;
			caster.unitInstance->level = 5;
			return CombatCalculator::FindTotalValue(&caster, &caster, 10.f, {Modifier(ModifierType::Level, 0.f)});
		}, 18.f},
		{"level: an evolution past the table adds nothing", [](test::CombatUnits& u) {
			UnitController& caster = u.Hero(0, u.Definition(100.f, 10.f, 5.f));
			// One more than the number of evolution levels, the first value that must not be
			// looked up in the table.
			caster.unitInstance->evoLevel = Globals::EvolutionLevels + 1;
			caster.unitInstance->level = 5;
			return CombatCalculator::FindTotalValue(&caster, &caster, 10.f, {Modifier(ModifierType::Level, 0.f)});
		}, 10.f},
		{"a target-space modifier reads the target", [](test::CombatUnits& u) {
			UnitController& caster = u.Hero(0, u.Definition(100.f, 10.f, 5.f));
			// The two attacks differ so that the result tells whose was read: 40 x 0.5 = 20 from
			// the target, where the caster would give 5.
			UnitController& target = u.Enemy(0, u.Definition(100.f, 40.f, 5.f, true));
			return CombatCalculator::FindTotalValue(&caster, &target, 0.f,
				{Modifier(ModifierType::Attack, 0.5f, ModifyingUnit::TargetSpace)});
		}, 20.f},
		{"missing health of a wounded target", [](test::CombatUnits& u) {
			UnitController& target = u.Hero(0, u.Definition(100.f, 10.f, 5.f));
			// Lowered after the unit is seated at full health: 60 of 100 is missing, so 5 + 60 x
			// 0.1 = 11.
			target.currentHealth = 40.f;
			return CombatCalculator::FindTotalValue(&target, &target, 5.f,
				{Modifier(ModifierType::MissingHealth, 0.1f, ModifyingUnit::Target)});
		}, 11.f},
		{"the enemy multiplier scales only what came before it", [](test::CombatUnits& u) {
			u.battle.enemyController->enemyStatModifier = 2.f;
			EnemyUnitController& caster = u.Enemy(0, u.Definition(100.f, 10.f, 5.f, true));
			return CombatCalculator::FindTotalValue(&caster, &caster, 3.f,
				{Modifier(ModifierType::EnemyStatModifier, 0.f), Modifier(ModifierType::EffectBoost, 1.f)});
		}, 12.f},
		{"no modifiers: the value unchanged", [](test::CombatUnits& u) {
			UnitController& caster = u.Hero(0, u.Definition(100.f, 10.f, 5.f));
			// The vector type is spelled out because a bare pair of braces would fit the overload
			// taking modifier overrides as well.
			return CombatCalculator::FindTotalValue(&caster, &caster, 7.25f, std::vector<CombatEffectModifier>{});
		}, 7.25f},
	};
	for(const Case& c : cases)
	{
		test::CombatUnits units;
		// EXPECT_FLOAT_EQ would not do here: it allows four float steps, and 30.0000019 is a
		// single step above 30.
		EXPECT_EQ(c.run(units), c.expected) << c.name;
	}
}

// With the amount overridden to 1 the value is 10 + 30 x 1 = 40; the base amount of 0.5 would give
// 25.
TEST(CombatCalculatorTest, ModifierOverridesReplaceAmountsOnly)
{
	test::CombatUnits units;
	UnitController& caster = units.Hero(0, units.Definition(100.f, 30.f, 5.f));
	CombatEffectModifier base = Modifier(ModifierType::Attack, 0.5f);
	// Full health is a share of 1, above the required 0.5, so the first call applies the modifier.
	base.requiredCondition = RequiredCondition::HealthPercentIsAbove;
	base.requiredAmount = 0.5f;
	ModifierOverride item(&base);
	item.overrideModifierAmount = 1.f;
	EXPECT_EQ(CombatCalculator::FindTotalValue(&caster, &caster, 10.f, std::vector<ModifierOverride>{item}), 40.f);
	// The condition stays the base modifier's.
	caster.currentHealth = 10.f;
	// Health is now 10 of 100, a share of 0.1 and not above 0.5, so the modifier is skipped and
	// the starting value comes back.
	EXPECT_EQ(CombatCalculator::FindTotalValue(&caster, &caster, 10.f, std::vector<ModifierOverride>{item}), 10.f);
}

// This overload works from a unit instance and the globals alone, without a controller on a grid,
// and its result is already rounded up.
TEST(CombatCalculatorTest, OwnedHeroTextValue)
{
	test::CombatUnits units;
	const Adventurer* hero = units.Definition(100.f, 30.f, 5.f);
	UnitInstance instance(hero, 1, 1);
	// ceil((10 + 30) x 1.2) = 48: the float product lands exactly on 48.
	EXPECT_EQ(CombatCalculator::FindTotalValue(instance, 10.f,
		{Modifier(ModifierType::Attack, 0.5f, ModifyingUnit::Caster, 0.2f)}, units.globals), 48.f);
}


// Damage against armour, in float. The negative-armour case gives 13 when
// computed in double: (1 + 0.2) x 10 is a hair above 12 there.
TEST(CombatCalculatorTest, DamageAgainstArmour)
{
	// The armour figures become lasting effects and amount becomes the tracker's value. The
	// ability flag picks the damage method, and enemyCaster swaps the sides.
	struct Case {
		std::string name;
		float armor, ignoreArmor, attackArmor, abilityArmor, amount;
		float enemyMultiplier;
		bool ability, enemyCaster, ignoreStatModifier;
		float expected;
	};
	// Piercing stops at 0 before attack armour counts: 0.3 - 0.5 becomes 0, then 20 x (1 - 0.1) =
	// 18. The enemy multiplier comes after rounding up: 7.2 becomes 8, then 8 x 1.25 = 10, while
	// multiplying first would give 9. Ability armour adds to plain armour: 10 x (1 - 0.35) = 6.5,
	// rounded up to 7. In the last row armour sums to 1.3, which unclamped would give -3.
	const std::vector<Case> cases = {
		{"piercing takes armour to 0, attack armour stays", 0.3f, 0.5f, 0.1f, 0.f, 20.f, 1.f, false, false, false, 18.f},
		{"negative armour is not lowered further", -0.2f, 0.5f, 0.f, 0.f, 10.f, 1.f, false, false, false, 12.f},
		{"ability damage rounds up", 0.f, 0.f, 0.f, 0.f, 7.2f, 1.f, true, false, false, 8.f},
		{"ability damage of an enemy is multiplied", 0.f, 0.f, 0.f, 0.f, 7.2f, 1.25f, true, true, false, 10.f},
		{"unless the effect ignores the multiplier", 0.f, 0.f, 0.f, 0.f, 7.2f, 1.25f, true, true, true, 8.f},
		{"attack damage is never multiplied", 0.f, 0.f, 0.f, 0.f, 7.2f, 1.25f, false, true, false, 8.f},
		{"ability armour", 0.1f, 0.f, 0.f, 0.25f, 10.f, 1.f, true, false, false, 7.f},
		{"full armour stops the hit without healing", 0.8f, 0.f, 0.5f, 0.f, 10.f, 1.f, false, false, false, 0.f},
	};
	for(const Case& c : cases)
	{
		test::CombatUnits units;
		units.battle.enemyController->enemyStatModifier = c.enemyMultiplier;
		UnitController& caster = c.enemyCaster ? static_cast<UnitController&>(units.Enemy(0,
			units.Definition(100.f, 10.f, 5.f, true))) : units.Hero(0, units.Definition(100.f, 10.f, 5.f));
		// The target always stands on the side opposite the caster, so an enemy's multiplier is
		// tested against a hero.
		UnitController& target = c.enemyCaster ? units.Hero(1, units.Definition(100.f, 10.f, 5.f))
			: static_cast<UnitController&>(units.Enemy(1, units.Definition(100.f, 10.f, 5.f, true)));
		for(auto [type, value] : {std::pair{EffectType::BuffArmor, c.armor},
				{EffectType::AttackArmor, c.attackArmor}, {EffectType::AbilityArmor, c.abilityArmor}})
			if(value != 0.f)
				target.AddEffect(&units.Lasting(type, value), &target, 0.f);
		// Piercing belongs to the attacker, so it goes on the caster while the armour effects sit
		// on the target.
		if(c.ignoreArmor != 0.f)
			caster.AddEffect(&units.Lasting(EffectType::IgnoreArmor, c.ignoreArmor), &caster, 0.f);

		CombatEffect effect;
		effect.ignoreStatModifier = c.ignoreStatModifier;
		CombatEffectTracker tracker(&effect, &caster, &caster);
		// Set by hand, which keeps effect modifiers out of the test and leaves only armour,
		// rounding and the multiplier to decide the damage.
		tracker.effectValue = c.amount;
		float damage = c.ability ? CombatCalculator::AbilityDamage(tracker, &target)
			: CombatCalculator::AttackDamage(tracker, &target);
		EXPECT_EQ(damage, c.expected) << c.name;
	}
}

// The target carries both kinds of armour at once, so each result shows that just one is used: 20
// x 0.75 = 15 without a critical and 20 x 0.5 = 10 with one. Both together would give 5.
TEST(CombatCalculatorTest, CriticalArmourFollowsThePendingCritical)
{
	test::CombatUnits units;
	UnitController& caster = units.Hero(0, units.Definition(100.f, 10.f, 5.f));
	UnitController& target = units.Enemy(0, units.Definition(100.f, 10.f, 5.f, true));
	target.AddEffect(&units.Lasting(EffectType::CritArmor, 0.5f), &target, 0.f);
	target.AddEffect(&units.Lasting(EffectType::NonCritArmor, 0.25f), &target, 0.f);
	CombatEffect effect;
	CombatEffectTracker tracker(&effect, &caster, &caster);
	tracker.effectValue = 20.f;
	EXPECT_EQ(CombatCalculator::AttackDamage(tracker, &target), 15.f);
	// The effect's value is 0, so it is its presence on the caster that makes the hit critical.
	caster.AddEffect(&units.Lasting(EffectType::Crit, 0.f), &caster, 0.f);
	EXPECT_EQ(CombatCalculator::AttackDamage(tracker, &target), 10.f);
}


// Slow multiplies the buffed speed instead of being subtracted from the buff: 10 x 1.2 x 0.5 = 6,
// not 10 x 0.7 = 7. A slow of 1.5 would give -5, hence the floor at 0.
TEST(CombatCalculatorTest, TotalStats)
{
	struct Case {
		std::string name;
		float buffSpeed, slow, multiplier;
		bool enemy;
		float expectedSpeed, expectedAttack;
	};
	// Base speed 10, attack 10.
	const std::vector<Case> cases = {
		{"speed buff and slow", 0.2f, 0.5f, 1.f, false, 6.f, 10.f},
		{"a slow past 1 stops at 0", 0.f, 1.5f, 1.f, false, 0.f, 10.f},
		{"enemy stats are multiplied after rounding, not rounded again", 0.f, 0.f, 1.25f, true, 12.5f, 12.5f},
		{"the multiplier leaves heroes alone", 0.f, 0.f, 1.25f, false, 10.f, 10.f},
	};
	for(const Case& c : cases)
	{
		test::CombatUnits units;
		units.battle.enemyController->enemyStatModifier = c.multiplier;
		const Adventurer* definition = units.Definition(100.f, 10.f, 10.f, c.enemy);
		UnitController& unit = c.enemy ? static_cast<UnitController&>(units.Enemy(0, definition))
			: units.Hero(0, definition);
		if(c.buffSpeed != 0.f)
			unit.AddEffect(&units.Lasting(EffectType::BuffSpeed, c.buffSpeed), &unit, 0.f);
		if(c.slow != 0.f)
			unit.AddEffect(&units.Lasting(EffectType::Slow, c.slow), &unit, 0.f);
		EXPECT_EQ(CombatCalculator::GetTotalSpeed(&unit), c.expectedSpeed) << c.name;
		// Attack is checked in the same rows to show that speed buffs and slows leave it alone.
		EXPECT_EQ(CombatCalculator::GetTotalAttack(&unit), c.expectedAttack) << c.name;
	}
}

// The step depends on the effect type: 0.001 for armour, 0.0025 for critical chance and 0.005 for
// attack. So 0.1 x 1.1 is 44 steps of one and 22 of another.
TEST(CombatCalculatorTest, ItemEffectsSnapToTheirStep)
{
	struct Case {
		EffectType type;
		float base, levelBonus, expected;
	};
	// Expected values are written as a step count times the step, the same float product the
	// result must equal; a decimal such as 0.11 could differ in its last bit.
	const std::vector<Case> cases = {
		// 0.33 x 1.05 / 0.001 = 346.5 in float, which rounds to the even 346.
		{EffectType::BuffArmor, 0.33f, 1.05f, 346.f * 0.001f},
		{EffectType::BuffCriticalChance, 0.1f, 1.1f, 44.f * 0.0025f},
		{EffectType::BuffAttack, 0.1f, 1.1f, 22.f * 0.005f},
		{EffectType::BuffAttack, 0.1f, 1.f, 20.f * 0.005f},
	};
	for(const Case& c : cases)
		EXPECT_EQ(CombatCalculator::ItemEffectValue(c.type, c.base, c.levelBonus), c.expected)
			<< static_cast<int>(c.type) << " " << c.base;
}

TEST(CombatCalculatorTest, Estimates)
{
	test::CombatUnits units;
	UnitController& unit = units.Hero(0, units.Definition(100.f, 10.f, 5.f));
	// With the shield of 15 the unit can lose at most 45, so a hit of 60 counts as 45 and one of
	// 20 counts whole. A heal of 90 is capped at the 70 points up to full health.
	unit.currentHealth = 30.f;
	unit.AddEffect(&units.Lasting(EffectType::Shield, 15.f), &unit, 0.f);
	EXPECT_EQ(CombatCalculator::GetExpectedDamage(&unit, 20.f), 20.f);
	EXPECT_EQ(CombatCalculator::GetExpectedDamage(&unit, 60.f), 45.f);
	EXPECT_EQ(CombatCalculator::GetExpectedHeal(&unit, 90.f), 70.f);
	EXPECT_EQ(CombatCalculator::GetMissingHealthPercent(&unit), 0.3f);
	// A null unit is accepted and gives 0.
	EXPECT_EQ(CombatCalculator::GetMissingHealthPercent(nullptr), 0.f);
}

} // namespace
