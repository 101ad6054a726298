/*
 * Checks how a unit's stats, statuses and ability cost follow from its definition and the lasting
 * effects placed on it. The tests build units through a helper, hand them effects with AddEffect
 * or AddItemEffects and read the result back through the unit's getters. Table tests make a new
 * set of units for each case, because an effect stays on its unit and would count in the next
 * reading. Expected values are exact numbers, so they also fix how bonuses combine: armour adds
 * up, while attack, speed and maximum health grow by a fraction of their base.
 */
#include "game/combat/UnitController.h"

#include "game/combat/CombatCalculator.h"
#include "game/combat/PersistentEffectTracker.h"
#include "game/model/Item.h"
#include "game/model/Ability.h"
#include "tests/game/combat/CombatTestUnits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two armour effects are added, but only the one whose requirements hold counts: 5 for each of 2
// instances gives 10, and the 3 of the failing effect is left out.
TEST(UnitControllerTest, EffectValuesCountInstancesAndRequirements)
{
	test::CombatUnits units;
	UnitController& unit = units.Hero(0, units.Definition(100.f, 10.f, 8.f));
	PersistentEffect& armor = units.Lasting(EffectType::BuffArmor, 5.f);
	armor.instances = 2;
	// A maximum of 0 does not cap the count, since both instances still add to the armour below.
	armor.maxInstances = 0;
	PersistentEffect& failing = units.Lasting(EffectType::BuffArmor, 3.f);
	test::CombatUnits::NeverMet(failing);
	unit.AddEffect(&armor, &unit, 0.f);
	unit.AddEffect(&failing, &unit, 0.f);
	EXPECT_EQ(unit.Armor(), 10.f);
	EXPECT_TRUE(unit.HasEffectType(EffectType::BuffArmor));

	// A stun whose requirements fail still stuns.
	PersistentEffect& stun = units.Lasting(EffectType::Stun, 0.f);
	test::CombatUnits::NeverMet(stun);
	// Read before the stun is added, so the 0 further down is known to come from the stun and not
	// from the definition.
	EXPECT_EQ(unit.Speed(), 8.f);
	unit.AddEffect(&stun, &unit, 0.f);
	EXPECT_TRUE(unit.Stunned());
	EXPECT_FALSE(unit.CanMove());
	EXPECT_EQ(unit.Speed(), 0.f);
}

// Adding the same effect again raises the count on the tracker already there instead of making a
// second one.
TEST(UnitControllerTest, StackingCapsInstancesOnTheFirstTracker)
{
	test::CombatUnits units;
	UnitController& unit = units.Hero(0, units.Definition(100.f, 10.f, 8.f));
	UnitController& other = units.Hero(1, units.Definition(100.f, 10.f, 8.f));
	PersistentEffect& rage = units.Lasting(EffectType::BuffAttack, 0.5f);
	rage.maxInstances = 3;
	// Four additions against a maximum of 3, the first cast by the unit itself and the rest by
	// another, so both the cap and the kept caster can be told.
	for(int i = 0; i < 4; ++i)
		unit.AddEffect(&rage, i == 0 ? &unit : &other, 0.f);
	// Must hold before front() is used below, hence an assertion that ends the test.
	ASSERT_EQ(unit.persistentEffectTrackers.size(), 1u);
	EXPECT_EQ(unit.GetPersistentEffectInstances(&rage), 3);
	EXPECT_EQ(unit.persistentEffectTrackers.front()->caster, &unit);
	// Three instances of 0.5 on a base of 10 give 10 x (1 + 1.5) = 25; a fourth instance would
	// have given 30.
	EXPECT_EQ(unit.Attack(), 25.f);
}

// An immunity names its types through sample effects, so it also blocks effects that are not the
// sample itself.
TEST(UnitControllerTest, ImmunityBlocksByExampleType)
{
	test::CombatUnits units;
	UnitController& unit = units.Hero(0, units.Definition(100.f, 10.f, 8.f));
	PersistentEffect& stun = units.Lasting(EffectType::Stun, 0.f);
	PersistentEffect& otherStun = units.Lasting(EffectType::Stun, 0.f);
	PersistentEffect& root = units.Lasting(EffectType::Root, 0.f);
	PersistentEffect& immune = units.Lasting(EffectType::EffectTypeImmune, 0.f);
	// This stun is only the sample and is never added. The one that is added is a different object
	// of the same type, which rules out a match by pointer.
	immune.persistentEffects = {&stun};
	unit.AddEffect(&immune, &unit, 0.f);
	unit.AddEffect(&otherStun, &unit, 0.f);
	unit.AddEffect(&root, &unit, 0.f);
	EXPECT_FALSE(unit.Stunned());
	// A root is not of the sample's type and gets through, so the immunity is not a general one.
	EXPECT_TRUE(unit.Rooted());
}

// One effect per case on a fresh unit, read through the getter that belongs to it, followed by a
// unit with no definition at all.
TEST(UnitControllerTest, DerivedValues)
{
	struct Case {
		std::string name;
		EffectType type;
		float value;
		float expected;
		// A plain function pointer is enough, as the lambdas in the table capture nothing.
		float (*read)(const UnitController&);
	};
	// Most rows start from a neutral value: healing received is 1 - 2 = -1, held at 0, and healing
	// given is 1 + 0.5. Critical potency is 1.5 + 0.5 = 2, and maximum health is 100 x 1.25 = 125.
	const std::vector<Case> cases = {
		{"healing received never below 0", EffectType::BuffHealingReceived, -2.f, 0.f,
			[](const UnitController& u) { return u.HealingReceived(); }},
		{"healing given", EffectType::BuffHealGiven, 0.5f, 1.5f,
			[](const UnitController& u) { return u.HealingGiven(); }},
		{"critical chance adds to the definition's", EffectType::BuffCriticalChance, 0.25f, 0.35f,
			[](const UnitController& u) { return u.CriticalChance(); }},
		{"critical potency adds to the game's base bonus", EffectType::BuffCriticalPotency, 0.5f, 2.f,
			[](const UnitController& u) { return u.CriticalPotency(); }},
		{"token value rounds half to even", EffectType::IncreaseValue, 2.5f, 2.f,
			[](const UnitController& u) { return static_cast<float>(u.TokenValue()); }},
		{"token value rounds half to even, upwards", EffectType::IncreaseValue, 3.5f, 4.f,
			[](const UnitController& u) { return static_cast<float>(u.TokenValue()); }},
		{"health buff on full health", EffectType::BuffMaxHealth, 0.25f, 125.f,
			[](const UnitController& u) { return u.MaxHealth(); }},
	};
	for(const Case& c : cases)
	{
		test::CombatUnits units;
		UnitController& unit = units.Hero(0, units.Definition(100.f, 10.f, 8.f));
		unit.AddEffect(&units.Lasting(c.type, c.value), &unit, 0.f);
		EXPECT_FLOAT_EQ(c.read(unit), c.expected) << c.name;
	}

	// Without a definition the values are neutral.
	test::CombatUnits units;
	// Made directly instead of through the helper, so it has no definition. The battle is the only
	// thing it is given.
	UnitController blank;
	blank.battle = &units.battle;
	EXPECT_EQ(blank.AbilityCost(), 1);
	EXPECT_EQ(blank.CriticalChance(), 0.f);
	EXPECT_EQ(blank.CriticalPotency(), 1.5f);
	EXPECT_EQ(blank.HealingReceived(), 1.f);
	// Must come out as 0 and not as NaN, which would fail this comparison.
	EXPECT_EQ(blank.HealthPercent(), 0.f);
	EXPECT_EQ(blank.OpposingSide(), PlayerSide::Enemy);
	// Any has no real opposite, and the answer for it is the player's side.
	blank.playerSide = PlayerSide::Any;
	EXPECT_EQ(blank.OpposingSide(), PlayerSide::Player);
}

// The cost stays between 1 and 3, and a reduction tied to a colour applies only to abilities of
// that colour.
TEST(UnitControllerTest, AbilityCostAfterReductions)
{
	struct Case {
		int cost;
		ManaType mana;
		float reduce, reduceBlue, reduceRed;
		int expected;
	};
	// In the first row 1.5 + 2 exceeds the cost of 3, which stops at 1. In the second, a reduction
	// of 0.5 is too small to lower the cost. Red loses only its own 1 and ends at 2, Purple is
	// touched by neither colour, and a cost of 5 without reductions is cut to 3.
	const std::vector<Case> cases = {
		{3, ManaType::Blue, 1.5f, 2.f, 0.f, 1},
		{3, ManaType::Blue, 0.5f, 0.f, 0.f, 3},
		{3, ManaType::Red, 0.f, 1.f, 1.f, 2},
		{3, ManaType::Purple, 0.f, 1.f, 1.f, 3},
		{5, ManaType::Red, 0.f, 0.f, 0.f, 3},
	};
	for(const Case& c : cases)
	{
		test::CombatUnits units;
		Ability ability;
		ability.cost = c.cost;
		ability.manaType = c.mana;
		// Filled in by hand because the cost is read from the definition's ability, which each
		// case sets up differently.
		Adventurer definition;
		definition.Health = 10.f;
		definition.ability = &ability;
		UnitController& unit = units.Hero(0, &definition);
		// The first entry spells out std::pair so that the list's element type can be deduced; the
		// others convert to it. Reductions of 0 are not added, so those cases run without such an
		// effect.
		for(auto [type, value] : {std::pair{EffectType::ReduceManaCost, c.reduce},
				{EffectType::ReduceBlueManaCost, c.reduceBlue}, {EffectType::ReduceRedManaCost, c.reduceRed}})
			if(value != 0.f)
				unit.AddEffect(&units.Lasting(type, value), &unit, 0.f);
		EXPECT_EQ(unit.AbilityCost(), c.expected) << c.cost << " " << static_cast<int>(c.mana);
	}
}

// Covers the three situations of the choice: nothing chosen yet, the last secondary chosen, and a
// chosen ability that is not among the secondaries.
TEST(UnitControllerTest, NextAbilityWrapsThroughTheSecondaries)
{
	test::CombatUnits units;
	Ability a, b, c, outside;
	Adventurer definition;
	definition.Health = 10.f;
	definition.secondaryAbilities = {&a, &b, &c};
	UnitController& unit = units.Hero(0, &definition);
	// With nothing chosen, the first secondary stands in.
	EXPECT_EQ(unit.SpecialAbility(), &a);
	unit.specialAbility = &c;
	unit.NextAbility();
	EXPECT_EQ(unit.SpecialAbility(), &a);
	// An ability outside the list has no successor, so the call must leave it in place and not
	// jump to the first secondary.
	unit.specialAbility = &outside;
	unit.NextAbility();
	EXPECT_EQ(unit.SpecialAbility(), &outside);
}

// Three different effects carry two statuses. The repeated one keeps its first position, so the
// order follows the effects as they were added.
TEST(UnitControllerTest, StatusesListedOnceInOrder)
{
	test::CombatUnits units;
	UnitController& unit = units.Hero(0, units.Definition(100.f, 10.f, 8.f));
	StatusEffect poisoned, marked;
	PersistentEffect& first = units.Lasting(EffectType::BuffAttack, 0.f);
	PersistentEffect& second = units.Lasting(EffectType::BuffSpeed, 0.f);
	PersistentEffect& third = units.Lasting(EffectType::BuffArmor, 0.f);
	first.statusEffect = &poisoned;
	second.statusEffect = &marked;
	third.statusEffect = &poisoned;
	for(PersistentEffect* effect : {&first, &second, &third})
		unit.AddEffect(effect, &unit, 0.f);
	EXPECT_EQ(unit.StatusEffects(), (std::vector<const StatusEffect*>{&poisoned, &marked}));
	EXPECT_TRUE(unit.HasStatusEffect(&marked));
}

// A recomputed buff that reads the stat it adds to, and an armour buff that
// asks for armour, both settle instead of asking themselves without end.
TEST(UnitControllerTest, SelfReadingEffectsTerminate)
{
	test::CombatUnits units;
	UnitController& unit = units.Hero(0, units.Definition(100.f, 20.f, 8.f));
	PersistentEffect& rage = units.Lasting(EffectType::BuffAttack, 0.f);
	rage.updateValue = true;
	CombatEffectModifier byAttack;
	byAttack.modifierType = ModifierType::Attack;
	// The unit casts the buff on itself, so its target's attack is the very stat the buff raises.
	byAttack.modifyingUnit = ModifyingUnit::Target;
	byAttack.modifierAmount = 0.01f;
	rage.modifiers.push_back(byAttack);
	unit.AddEffect(&rage, &unit, 0.f);
	// Only asks for more than the base of 20, because the point is that the reading comes to an
	// end, not which value it settles on.
	EXPECT_GT(unit.Attack(), 20.f);

	PersistentEffect& guard = units.Lasting(EffectType::BuffArmor, 0.2f);
	CombatEffectRequirement armored;
	armored.modifyingUnit = ModifyingUnit::Owner;
	armored.requiredCondition = RequiredCondition::ArmorIsBelow;
	// With the guard counted, armour is 0.2 and the condition would fail; without it, armour is
	// below 0.1 and it holds. The 0.2 expected below means the guard does not see its own share
	// while its requirement is checked.
	armored.requiredValue = 0.1f;
	guard.requirements.push_back(armored);
	unit.AddEffect(&guard, &unit, 0.f);
	EXPECT_EQ(unit.Armor(), 0.2f);
}

} // namespace

namespace {

// Conditions of lasting effects and modifiers: requirements compare health
// strictly, modifiers inclusively; instance counts, places and the owner.
TEST(UnitControllerTest, RequirementsAndModifierConditions)
{
	// One requirement per case on an attack buff; whether the buff counts tells whether the
	// condition held.
	struct Case {
		const char* name;
		RequiredCondition condition;
		float value;
		bool expected;
	};
	// The owner stands at (Bottom, Back) at half health with 2 instances of
	// the counted effect; the front space of its row is empty.
	const std::vector<Case> cases = {
		{"half health is not below half", RequiredCondition::HealthPercentIsBelow, 0.5f, false},
		{"half health is above 0.4", RequiredCondition::HealthPercentIsAbove, 0.4f, true},
		{"exactly two instances", RequiredCondition::HasPersistentEffectQuantity, 2.f, true},
		{"not three instances", RequiredCondition::HasPersistentEffectQuantity, 3.f, false},
		{"more than one instance", RequiredCondition::PersistentEffectQuantityGreaterThan, 1.f, true},
		{"fewer than two instances", RequiredCondition::PersistentEffectQuantityLessThan, 2.f, false},
		{"closest when its row's front is empty", RequiredCondition::Closest, 0.f, true},
		{"a record condition never holds here", RequiredCondition::IsAlly, 0.f, false},
		{"no condition never holds as a requirement", RequiredCondition::None, 0.f, false},
	};
	for(const Case& c : cases)
	{
		test::Grids grids("...L-", "L...-");
		UnitController& owner = *grids.At(PlayerSide::Player, test::BB);
		// Taken from the unit's own maximum so that the share is exactly one half, the edge on
		// which the strict comparison is tested.
		owner.currentHealth = owner.MaxHealth() / 2.f;
		// A speed effect, so its two instances cannot add to the attack value that is read at the
		// end.
		PersistentEffect& counted = grids.units.Lasting(EffectType::BuffSpeed, 0.f);
		counted.instances = 2;
		counted.maxInstances = 0;
		owner.AddEffect(&counted, &owner, 0.f);
		PersistentEffect& tested = grids.units.Lasting(EffectType::BuffAttack, 1.f);
		CombatEffectRequirement requirement;
		requirement.modifyingUnit = ModifyingUnit::Owner;
		requirement.requiredCondition = c.condition;
		requirement.requiredValue = c.value;
		// Set in every case, though it is the quantity conditions that need an effect to count.
		requirement.requiredPersistentEffect = &counted;
		tested.requirements.push_back(requirement);
		owner.AddEffect(&tested, &owner, 0.f);
		// The tested buff is worth 1, so the value found is 1 when its requirement holds and
		// something else when it does not.
		EXPECT_EQ(owner.FindEffectTypeValue(EffectType::BuffAttack) == 1.f, c.expected) << c.name;
	}

	// The same health condition on a modifier: 50 of 100 is exactly 0.5 and now passes, where the
	// requirement in the first row of the table fails.
	test::CombatUnits units;
	UnitController& unit = units.Hero(0, units.Definition(100.f, 10.f, 8.f));
	unit.currentHealth = 50.f;
	CombatEffectModifier modifier;
	modifier.requiredCondition = RequiredCondition::HealthPercentIsBelow;
	modifier.requiredAmount = 0.5f;
	EXPECT_TRUE(CombatCalculator::CheckConditional(&unit, modifier));
	// A modifier without a condition always applies, the reverse of the None row above.
	modifier.requiredCondition = RequiredCondition::None;
	EXPECT_TRUE(CombatCalculator::CheckConditional(&unit, modifier));
	modifier.requiredCondition = RequiredCondition::IsUnit;
	EXPECT_FALSE(CombatCalculator::CheckConditional(&unit, modifier));
}

// A variant item gives the effects it varies with its own values, and keeps
// the varied effect's modifiers with the variant's amounts.
TEST(UnitControllerTest, ItemVariantsUseTheirOverrides)
{
	test::CombatUnits units;
	units.battle.upgradedEffectTypes = {EffectType::BuffAttack};
	// Every item gets the same bonus, so whether a value is raised depends only on the effect's
	// type being in the upgraded list.
	units.battle.itemLevelBonus = [](const BattleItem*) { return 1.5f; };
	UnitController& unit = units.Hero(0, units.Definition(100.f, 20.f, 8.f));
	PersistentEffect& attack = units.Lasting(EffectType::BuffAttack, 0.1f);
	PersistentEffect& speed = units.Lasting(EffectType::BuffSpeed, 0.5f);
	BattleItem original, variant;
	original.persistentEffects = {&attack, &speed};
	// The link to the original is how the variant comes by effects, since it lists none of its
	// own.
	variant.clonedItem = &original;
	variant.effectOverrides = {EffectOverride{&attack, 0.2f, {}}};
	unit.AddItemEffects(&variant);
	// Only the overridden attack arrives; the original's speed effect has no override and is left
	// out.
	ASSERT_EQ(unit.persistentEffectTrackers.size(), 1u);
	// 0.2 x 1.5 = 0.3, snapped to steps of 0.005.
	EXPECT_EQ(unit.persistentEffectTrackers[0]->battleItem, &variant);
	// The override and the bonus together make 0.3, so 20 x 1.3 = 26. The original's 0.1 would
	// have given less.
	EXPECT_EQ(unit.Attack(), 26.f);
	// Now the original itself is added, which brings the speed effect the variant skipped: 8 x 1.5
	// = 12, without the level bonus.
	unit.AddItemEffects(&original);
	// The base item's speed is not an upgraded type: it keeps its value.
	EXPECT_EQ(unit.Speed(), 12.f);
}

} // namespace
