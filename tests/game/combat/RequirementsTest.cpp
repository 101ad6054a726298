#include "game/combat/CombatCalculator.h"

#include "game/model/CombatEffect.h"
#include "tests/game/combat/LastingFixture.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One scene for every condition. The caster, a red hero at Top Front, is at
// exactly half health, holds two marks, armour 0.25, a shield of 10 and a
// poison, has readied its ability and has the initiative. The target, a
// blue enemy at Top Back whose front space is empty, is faster, at full
// health and holds nothing. A second enemy stands at Bottom Back behind a
// living one. The record is ability damage aimed at the target.
class RequirementsTest : public ::testing::Test {
protected:
	RequirementsTest()
		: caster(b.Hero(0, test::TF, 100.f, 5.f, ManaType::Red)),
		target(b.Enemy(0, test::TB, 100.f, 8.f, ManaType::Blue)),
		covered(b.Enemy(1, test::BB)),
		front(b.Enemy(2, test::BF)),
		mark(b.Lasting(EffectType::None)),
		record(&effect, &caster, &caster)
	{
		caster.currentHealth = 50.f;
		mark.instances = 2;
		mark.maxInstances = 0;
		caster.AddEffect(&mark, &caster, 0.f);
		caster.AddEffect(&b.Lasting(EffectType::BuffArmor, 0.25f), &caster, 0.f);
		caster.AddEffect(&b.Lasting(EffectType::Shield, 10.f), &caster, 0.f);
		PersistentEffect& poison = b.Lasting(EffectType::None);
		poison.statusEffect = &poisoned;
		caster.AddEffect(&poison, &caster, 0.f);
		caster.abilityReady = true;
		b.battle.firstTeam = b.battle.playerController.get();
		effect.effectType = EffectType::AbilityDamage;
		effect.appliesOnAbility = true;
		record.targetUnitControllers = {&target};
		record.targetGridSpaces = {target.gridSpace};
	}

	bool Check(const std::vector<CombatEffectRequirement>& list, const UnitController* on, bool exclusive = false)
	{
		return CombatCalculator::CheckCombatEffectRequirements(list, record, on, exclusive, random);
	}

	test::LastingBattle b;
	UnitController& caster;
	UnitController& target;
	UnitController& covered;
	UnitController& front;
	UnitController bare;
	PersistentEffect& mark;
	StatusEffect poisoned;
	CombatEffect effect;
	CombatEffectTracker record;
	engine::SeededRandom random{7};
};

TEST_F(RequirementsTest, EveryConditionOnItsSubject)
{
	using C = RequiredCondition;
	using M = ModifyingUnit;
	struct Case {
		C condition;
		M subject;
		float value;
		bool expected;
		// Target unit of the test; the scene's target when none.
		UnitController* on = nullptr;
	};
	const std::vector<Case> cases = {
		{C::None, M::Target, 0.f, false},
		{C::HealthPercentIsBelow, M::Caster, 0.5f, false},
		{C::HealthPercentIsBelow, M::Caster, 0.6f, true},
		{C::HealthPercentIsAbove, M::Target, 0.9f, true},
		{C::HealthPercentIsAbove, M::Caster, 0.5f, false},
		{C::IsUnit, M::Target, 0.f, true},
		{C::IsUnit, M::Caster, 0.f, false},
		{C::HasEffectType, M::Caster, 0.f, true},
		{C::HasEffectType, M::Target, 0.f, false},
		{C::HasPersistentEffect, M::Caster, 0.f, true},
		{C::HasPersistentEffect, M::CasterSpace, 0.f, false},
		{C::DoesNotHavePersistentEffect, M::Target, 0.f, true},
		{C::DoesNotHavePersistentEffect, M::Caster, 0.f, false},
		{C::DoesNotHavePersistentEffect, M::CasterSpace, 0.f, true},
		{C::PreviousRequirementsMet, M::Target, 0.f, false},
		{C::InColumn, M::Target, 0.f, true},
		{C::InColumn, M::TargetSpace, 0.f, true},
		{C::InColumn, M::Caster, 0.f, false},
		{C::IsBasicAttack, M::Target, 0.f, false},
		{C::IsAbility, M::Target, 0.f, true},
		{C::HasInitiative, M::Caster, 0.f, true},
		{C::HasInitiative, M::Target, 0.f, false},
		{C::DoesNotHaveInitiative, M::Target, 0.f, true},
		{C::ArmorIsAbove, M::Caster, 0.25f, true},
		{C::ArmorIsAbove, M::Target, 0.1f, false},
		{C::ArmorIsBelow, M::Target, 0.f, true},
		{C::IsDamage, M::Target, 0.f, true},
		{C::HasPersistentEffectQuantity, M::Caster, 2.f, true},
		{C::HasPersistentEffectQuantity, M::Caster, 3.f, false},
		{C::HasPersistentEffectQuantity, M::Target, 0.f, false},
		{C::AbilityReadied, M::Caster, 0.f, true},
		{C::AbilityReadied, M::Target, 0.f, false},
		{C::IsAlly, M::Target, 0.f, false},
		{C::IsEnemy, M::Target, 0.f, true},
		{C::HasValidTarget, M::Target, 0.f, true},
		// Without a previous link these two are passed over.
		{C::PreviousRequirementsNotMet, M::Target, 0.f, true},
		{C::ShieldIsAbove, M::Caster, 10.f, true},
		{C::ShieldIsBelow, M::Target, 0.f, true},
		{C::PersistentEffectQuantityGreaterThan, M::Caster, 1.f, true},
		{C::PersistentEffectQuantityGreaterThan, M::Caster, 2.f, false},
		{C::PreviousEffectKilled, M::Target, 0.f, true},
		{C::HasStatusEffect, M::Caster, 0.f, true},
		{C::HasStatusEffect, M::Target, 0.f, false},
		{C::PersistentEffectQuantityLessThan, M::Target, 1.f, true},
		{C::SameRow, M::Target, 0.f, true},
		{C::SameRow, M::Target, 0.f, false, &covered},
		{C::InRow, M::Target, 0.f, true},
		{C::InRow, M::TargetSpace, 0.f, false, &covered},
		{C::HasShield, M::Caster, 0.f, true},
		{C::Closest, M::Target, 0.f, true},
		{C::Closest, M::Target, 0.f, false, &covered},
		{C::Closest, M::Target, 0.f, true, &front},
		{C::SameManaType, M::Target, 0.f, false},
		{C::OppositeManaType, M::Target, 0.f, true},
		{C::OppositeManaType, M::Target, 0.f, true, &covered},
		// A unit without a definition has no colour: no comparison holds.
		{C::OppositeManaType, M::Target, 0.f, false, &bare},
		{C::SameManaType, M::Target, 0.f, false, &bare},
		// Nor health to divide by: no fraction is left.
		{C::HealthPercentIsBelow, M::Target, 0.5f, true, &bare},
		{C::PercentChance, M::Target, 0.f, false},
		{C::PercentChance, M::Target, 1.5f, true},
		{C::SpeedLowerThanCaster, M::Target, 0.f, false},
	};
	for(const Case& c : cases)
	{
		CombatEffectRequirement requirement;
		requirement.requiredCondition = c.condition;
		requirement.modifyingUnit = c.subject;
		requirement.requiredValue = c.value;
		requirement.requiredUnit = target.GetAdventurer();
		requirement.requiredEffectType = EffectType::BuffArmor;
		requirement.requiredPersistentEffect = &mark;
		requirement.statusEffect = &poisoned;
		requirement.requiredColumn = Column::Back;
		requirement.requiredRow = Row::Top;
		UnitController* on = c.on ? c.on : &target;
		EXPECT_EQ(Check({requirement}, on), c.expected)
			<< "condition " << static_cast<int>(c.condition) << " on subject " << static_cast<int>(c.subject);
		// Nothing the test reads is changed by it.
		EXPECT_EQ(caster.persistentEffectTrackers.size(), 4u);
		EXPECT_EQ(caster.GetPersistentEffectInstances(&mark), 2);
	}
}

TEST_F(RequirementsTest, ListsCombineInAllAndAnyMode)
{
	auto make = [](RequiredCondition condition, float value = 0.f, ModifyingUnit subject = ModifyingUnit::Target) {
		CombatEffectRequirement requirement;
		requirement.requiredCondition = condition;
		requirement.requiredValue = value;
		requirement.modifyingUnit = subject;
		return requirement;
	};
	const auto chance = make(RequiredCondition::PercentChance, 0.3f);
	const auto ally = make(RequiredCondition::IsAlly);
	const auto notMet = make(RequiredCondition::PreviousRequirementsNotMet);
	const auto previousMet = make(RequiredCondition::PreviousRequirementsMet);
	const auto owner = make(RequiredCondition::None, 0.f, ModifyingUnit::Owner);

	// Empty lists: all mode holds, any mode never does.
	EXPECT_TRUE(Check({}, &target, false));
	EXPECT_FALSE(Check({}, &target, true));
	// A passed-over requirement decides nothing in either mode.
	EXPECT_TRUE(Check({notMet}, &target, false));
	EXPECT_FALSE(Check({notMet}, &target, true));
	EXPECT_TRUE(Check({owner}, &target, false));
	EXPECT_FALSE(Check({owner}, &target, true));
	// Without a previous link this one fails the whole list, any mode too.
	EXPECT_FALSE(Check({previousMet, ally}, &caster, true));
	// The ally test decides at once on an ally; on an enemy the chance is drawn.
	int held = 0;
	for(int i = 0; i < 1000; ++i)
	{
		EXPECT_TRUE(Check({chance, ally}, &caster, true));
		held += Check({chance, ally}, &target, true) ? 1 : 0;
	}
	EXPECT_GT(held, 230);
	EXPECT_LT(held, 370);
	// An ally met first in any mode draws nothing.
	engine::SeededRandom a{3};
	engine::SeededRandom untouched{3};
	CombatCalculator::CheckCombatEffectRequirements({ally, chance}, record, &caster, true, a);
	EXPECT_EQ(a.Range(0.f, 1.f), untouched.Range(0.f, 1.f));

	// With a previous link, its outcome and its kill are read.
	auto previous = std::make_shared<CombatEffectTracker>(&effect, &caster, &caster);
	previous->requirementsMet = false;
	previous->killedEnemy = true;
	record.previousCombatEffectTracker = previous;
	EXPECT_TRUE(Check({notMet, make(RequiredCondition::PreviousEffectKilled)}, &target));
	EXPECT_FALSE(Check({previousMet}, &target));
	// The test made once without a target: conditions reading it fail.
	EXPECT_FALSE(Check({make(RequiredCondition::IsEnemy)}, nullptr));
	EXPECT_FALSE(Check({make(RequiredCondition::InColumn, 0.f, ModifyingUnit::TargetSpace)}, nullptr));
	EXPECT_TRUE(Check({make(RequiredCondition::IsDamage)}, nullptr));
}

TEST_F(RequirementsTest, LastingEffectsTestTheirHolderAndModifiersAreInclusive)
{
	// Owner and Target both mean the holder; record conditions never hold.
	PersistentEffect& buff = b.Lasting(EffectType::BuffAttack, 0.5f);
	CombatEffectRequirement requirement;
	requirement.requiredCondition = RequiredCondition::HealthPercentIsBelow;
	requirement.requiredValue = 0.6f;
	requirement.modifyingUnit = ModifyingUnit::Owner;
	buff.requirements = {requirement};
	caster.AddEffect(&buff, &caster, 0.f);
	PersistentEffectTracker& tracker = *test::LastingBattle::Tracker(caster, buff);
	EXPECT_TRUE(CombatCalculator::CheckPersistentEffectRequirements(tracker));
	EXPECT_EQ(caster.FindEffectTypeValue(EffectType::BuffAttack), 0.5f);
	buff.requirements[0].requiredCondition = RequiredCondition::IsAlly;
	EXPECT_FALSE(CombatCalculator::CheckPersistentEffectRequirements(tracker));
	EXPECT_EQ(caster.FindEffectTypeValue(EffectType::BuffAttack), 0.f);
	buff.exclusiveRequirements = true;
	buff.requirements.clear();
	EXPECT_FALSE(CombatCalculator::CheckPersistentEffectRequirements(tracker));

	// At exactly half health the modifier's bound holds where the requirement's does not.
	CombatEffectModifier modifier;
	modifier.requiredCondition = RequiredCondition::HealthPercentIsBelow;
	modifier.requiredAmount = 0.5f;
	EXPECT_TRUE(CombatCalculator::CheckConditional(&caster, modifier));
	modifier.requiredCondition = RequiredCondition::HealthPercentIsAbove;
	EXPECT_TRUE(CombatCalculator::CheckConditional(&caster, modifier));
	modifier.requiredCondition = RequiredCondition::None;
	EXPECT_TRUE(CombatCalculator::CheckConditional(&caster, modifier));
	modifier.requiredCondition = RequiredCondition::IsUnit;
	EXPECT_FALSE(CombatCalculator::CheckConditional(&caster, modifier));
	modifier.requiredUnits = {target.GetAdventurer(), caster.GetAdventurer()};
	EXPECT_TRUE(CombatCalculator::CheckConditional(&caster, modifier));
	modifier.requiredCondition = RequiredCondition::HasPersistentEffect;
	modifier.requiredPersistentEffect = &mark;
	EXPECT_TRUE(CombatCalculator::CheckConditional(&caster, modifier));
	EXPECT_FALSE(CombatCalculator::CheckConditional(&target, modifier));
	modifier.requiredCondition = RequiredCondition::IsEnemy;
	EXPECT_FALSE(CombatCalculator::CheckConditional(&caster, modifier));
}

} // namespace
