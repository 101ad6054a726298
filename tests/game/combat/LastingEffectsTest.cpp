/*
 * Checks how an effect placed on a unit lives and ends: it stacks, refreshes, loses rounds, uses
 * or strength, and leaves its holder. The tests add effects through AddEffect and then drive them
 * by raising events on the shared combat bus, such as a round end, a move or a death check.
 * Triggered effects put records in the battle's queue, and their uses are spent when a test
 * completes those records by hand. Many checks read a tracker after it has left the unit, which
 * needs a shared pointer taken while the unit still had it.
 */
#include "game/combat/PersistentEffectTracker.h"

#include "game/combat/CombatEventManager.h"
#include "game/combat/UnitController.h"
#include "tests/game/combat/LastingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::LastingBattle;

TEST(LastingEffects, EachBuffTypeStacksToItsCapRefreshesAndDecaysByRound)
{
	// Types whose value is the strength of one instance times the number of instances, so one set
	// of expectations fits them all.
	const std::vector<EffectType> buffs = {EffectType::BuffAttack, EffectType::BuffMaxHealth, EffectType::BuffSpeed,
		EffectType::BuffArmor, EffectType::BuffAbilityPower, EffectType::BuffCriticalChance,
		EffectType::BuffCriticalPotency, EffectType::BuffHealGiven, EffectType::BuffHealingReceived,
		EffectType::BuffShield, EffectType::BuffEffectDuration, EffectType::AttackArmor, EffectType::AbilityArmor,
		EffectType::CritArmor, EffectType::NonCritArmor, EffectType::IgnoreArmor, EffectType::IncreaseValue,
		EffectType::ReduceManaCost, EffectType::BonusDiceTokens, EffectType::DamageShield};
	for(EffectType type : buffs)
	{
		LastingBattle b;
		UnitController& unit = b.Hero(0, test::TF);
		UnitController& other = b.Hero(1, test::TB);
		PersistentEffect& buff = b.Lasting(type, 0.1f);
		buff.maxInstances = 3;
		buff.turns = 2;
		buff.refreshesLifespan = true;
		const std::string name = "type " + std::to_string(static_cast<int>(type));

		// One instance loses one of its two rounds here. The three applications below bring it to
		// the cap of 3, the last of them adding no instance, and set the rounds back to 2.
		unit.AddEffect(&buff, &unit, 0.f);
		CombatEventManager::EndRound();
		// A second caster stacks onto the first tracker, which keeps its caster.
		for(int i = 0; i < 3; ++i)
			unit.AddEffect(&buff, &other, 0.f);
		ASSERT_EQ(unit.persistentEffectTrackers.size(), 1u) << name;
		// Holding a share keeps the tracker valid for the Removed check after the unit has dropped
		// it.
		const std::shared_ptr<PersistentEffectTracker> held = unit.persistentEffectTrackers.front();
		PersistentEffectTracker& tracker = *held;
		EXPECT_EQ(tracker.instances, 3) << name;
		EXPECT_EQ(tracker.caster, &unit) << name;
		// The application past the cap still refreshed the rounds.
		EXPECT_EQ(tracker.RoundsLeft(), 2) << name;
		EXPECT_FLOAT_EQ(unit.FindEffectTypeValue(type), 0.3f) << name;

		// The refreshed effect has two rounds again. The first round end leaves the value at full
		// 0.3, because rounds run down without weakening the effect, and the second removes it.
		CombatEventManager::EndRound();
		EXPECT_FLOAT_EQ(unit.FindEffectTypeValue(type), 0.3f) << name;
		CombatEventManager::EndRound();
		EXPECT_TRUE(unit.persistentEffectTrackers.empty()) << name;
		EXPECT_TRUE(tracker.Removed()) << name;
		EXPECT_EQ(unit.FindEffectTypeValue(type), 0.f) << name;
	}
}

TEST(LastingEffects, RoundDecayWithDurationBonusInstancesAndPermanence)
{
	struct Case {
		std::string name;
		int turns;
		float durationBonus;
		bool decayInstances;
		int instances;
		bool permanent;
		// Instances after each round end; -1: removed.
		std::vector<int> after;
	};
	// A bonus of one makes 2 + 1 = 3 rounds, so the third round end removes the effect. A bonus of
	// two makes 4, but the first decay cuts that to the effect's own 2, and the third end removes
	// it as well; 2.5 rounds to 2 and behaves the same. With decaying instances the first end only
	// takes a round, then each further end takes one instance: 3, 2, 1, removed. A permanent
	// effect stays on the unit even with 0 instances.
	const std::vector<Case> cases = {
		{"two rounds", 2, 0.f, false, 1, false, {1, -1}},
		{"bonus of one", 2, 1.f, false, 1, false, {1, 1, -1}},
		// Rounds beyond the effect's own are cut at the first decay.
		{"bonus of two", 2, 2.f, false, 1, false, {1, 1, -1}},
		{"bonus rounds half to even", 2, 2.5f, false, 1, false, {1, 1, -1}},
		{"instances decay", 2, 0.f, true, 3, false, {3, 2, 1, -1}},
		{"permanent stays", 1, 0.f, false, 1, true, {1, 1, 1}},
		{"permanent instances reach 0", 1, 0.f, true, 1, true, {0, 0}},
	};
	for(const Case& c : cases)
	{
		LastingBattle b;
		UnitController& unit = b.Hero(0, test::TF);
		UnitController& caster = b.Hero(1, test::TB);
		// The bonus sits on the caster and not on the holder: the length of an effect depends on
		// who casts it.
		if(c.durationBonus != 0.f)
			caster.AddEffect(&b.Lasting(EffectType::BuffEffectDuration, c.durationBonus), &caster, 0.f);
		PersistentEffect& effect = b.Lasting(EffectType::BuffAttack, 0.1f);
		effect.turns = c.turns;
		effect.decayInstances = c.decayInstances;
		effect.instances = c.instances;
		// Zero means no cap; with a cap of one, the case of three instances could not start.
		effect.maxInstances = 0;
		effect.permanent = c.permanent;
		unit.AddEffect(&effect, &caster, 0.f);
		for(size_t round = 0; round < c.after.size(); ++round)
		{
			CombatEventManager::EndRound();
			// The tracker is looked up afresh after each round end, since that round may have
			// removed it.
			PersistentEffectTracker* tracker = LastingBattle::Tracker(unit, effect);
			const int instances = tracker ? tracker->instances : -1;
			EXPECT_EQ(instances, c.after[round]) << c.name << ", round end " << round + 1;
		}
	}
}

TEST(LastingEffects, UsesAreSpentByCompletedRecordsAndNeverOutrun)
{
	LastingBattle b;
	UnitController& unit = b.Hero(0, test::TF);
	// The effect does nothing by itself. Each raise of its trigger just queues a record, which
	// makes the spending of uses visible.
	PersistentEffect& counter = b.Lasting(EffectType::None);
	counter.triggerType = TriggerType::EndOfRound;
	counter.uses = 2;
	unit.AddEffect(&counter, &unit, 0.f);
	const std::shared_ptr<PersistentEffectTracker> held = LastingBattle::Held(unit, counter);
	PersistentEffectTracker& tracker = *held;

	// A record whose requirements failed spends nothing.
	CombatEventManager::CheckTriggerType(TriggerType::EndOfRound);
	b.CompleteAll(false);
	EXPECT_EQ(tracker.UsesLeft(), 2);
	// Three raises before anything completes queue only the two uses left.
	for(int i = 0; i < 3; ++i)
		CombatEventManager::CheckTriggerType(TriggerType::EndOfRound);
	// Records still waiting count against the uses, otherwise the third raise would queue a record
	// for a use that is no longer there.
	EXPECT_EQ(b.Queue().size(), 2u);
	b.CompleteAll();
	// Both uses are gone once their two records complete, and the tracker leaves without waiting
	// for a round end.
	EXPECT_TRUE(tracker.Removed());
	EXPECT_TRUE(unit.persistentEffectTrackers.empty());
	// Records of other sources spend nothing.
	CombatEventManager::CheckTriggerType(TriggerType::EndOfRound);
	EXPECT_TRUE(b.Queue().empty());

	// A permanent effect stays at 0 uses and keeps firing.
	PersistentEffect& lasting = b.Lasting(EffectType::None);
	lasting.triggerType = TriggerType::EndOfRound;
	lasting.uses = 1;
	lasting.permanent = true;
	unit.AddEffect(&lasting, &unit, 0.f);
	// The first pass spends the single use. The second and third start from 0 uses and must still
	// queue one record each.
	for(int i = 0; i < 3; ++i)
	{
		CombatEventManager::CheckTriggerType(TriggerType::EndOfRound);
		EXPECT_EQ(b.Queue().size(), 1u);
		b.CompleteAll();
	}
	EXPECT_EQ(LastingBattle::Tracker(unit, lasting)->UsesLeft(), 0);

	// Uses that take instances: each completed record takes one.
	PersistentEffect& charges = b.Lasting(EffectType::None);
	// A different trigger from the permanent effect above, which is still on the unit and would
	// otherwise queue records of its own in these steps.
	charges.triggerType = TriggerType::BeginningOfRound;
	charges.uses = 1;
	charges.decayInstances = true;
	// Two instances with one use each: the first completed record takes an instance and leaves the
	// other able to fire, and the second takes the last instance and the tracker with it.
	charges.instances = 2;
	charges.maxInstances = 0;
	unit.AddEffect(&charges, &unit, 0.f);
	CombatEventManager::CheckTriggerType(TriggerType::BeginningOfRound);
	b.CompleteAll();
	EXPECT_EQ(LastingBattle::Tracker(unit, charges)->instances, 1);
	CombatEventManager::CheckTriggerType(TriggerType::BeginningOfRound);
	b.CompleteAll();
	EXPECT_EQ(LastingBattle::Tracker(unit, charges), nullptr);
}

TEST(LastingEffects, ShieldsAbsorbBreakOnceAndLeaveAtTheDeathCheck)
{
	LastingBattle b;
	UnitController& unit = b.Hero(0, test::TF);
	PersistentEffect& shield = b.Lasting(EffectType::Shield, 10.f);
	shield.instances = 2;
	shield.maxInstances = 0;
	shield.refreshesLifespan = true;
	unit.AddEffect(&shield, &unit, 0.f);
	const std::shared_ptr<PersistentEffectTracker> held = LastingBattle::Held(unit, shield);
	PersistentEffectTracker& tracker = *held;
	int broken = 0;
	engine::Connection count = CombatEventManager::OnTriggerEffectChecked.Subscribe(
		[&](TriggerType type, const PersistentEffect* effect) {
			// Counts only the destruction of this shield, so that a second break of the same
			// tracker shows up as a second count.
			broken += type == TriggerType::OnShieldDestroyed && effect == &shield ? 1 : 0;
		});

	// Instances show, only one instance's strength absorbs.
	EXPECT_EQ(unit.ShieldValue(), 20.f);
	EXPECT_EQ(tracker.DamageShield(4.f), 0.f);
	EXPECT_EQ(tracker.ActualValue(), 6.f);
	// A refresh restores the full strength.
	unit.AddEffect(&shield, &unit, 0.f);
	EXPECT_EQ(tracker.ActualValue(), 10.f);
	// A hit of 13 against 10 returns the 3 that get through; the return value is the damage still
	// to be dealt.
	EXPECT_EQ(tracker.DamageShield(13.f), 3.f);
	EXPECT_TRUE(tracker.markedForDeath);
	EXPECT_EQ(broken, 1);
	// Broken, it takes nothing more and does not break again.
	EXPECT_EQ(tracker.DamageShield(5.f), 5.f);
	EXPECT_EQ(broken, 1);
	// A broken shield is only marked and still counts as present until the death check, which
	// leaves a refresh time to save it.
	EXPECT_TRUE(unit.HasEffectType(EffectType::Shield));

	// Refreshed while broken, it is whole and stays.
	unit.AddEffect(&shield, &unit, 0.f);
	// The refresh has cleared the mark, so this check must not remove the shield.
	CombatEventManager::CheckUnitDeaths();
	EXPECT_EQ(tracker.DamageShield(4.f), 0.f);
	// After the 4 above this uses up exactly the 10, which breaks the renewed shield and counts a
	// second destruction.
	EXPECT_EQ(tracker.DamageShield(6.f), 0.f);
	EXPECT_EQ(broken, 2);
	CombatEventManager::CheckUnitDeaths();
	EXPECT_FALSE(unit.HasEffectType(EffectType::Shield));
	EXPECT_TRUE(tracker.Removed());

	// A shield that follows the stats keeps what is left of it.
	PersistentEffect& following = b.Lasting(EffectType::Shield, 8.f);
	// The value of such an effect is worked out again when the unit's state is updated. The 3
	// already absorbed must survive that: 8 - 3 = 5, not 8 again. The earlier shield has left by
	// now, so the unit's total is this shield alone.
	following.updateValue = true;
	unit.AddEffect(&following, &unit, 0.f);
	LastingBattle::Tracker(unit, following)->DamageShield(3.f);
	CombatEventManager::UpdateUnitState(&unit);
	EXPECT_EQ(unit.ShieldValue(), 5.f);

	// A shield breaking exactly at its strength leaves nothing over.
	PersistentEffect& thin = b.Lasting(EffectType::Shield, 5.f);
	unit.AddEffect(&thin, &unit, 0.f);
	EXPECT_EQ(LastingBattle::Tracker(unit, thin)->DamageShield(5.f), 0.f);
	// Nothing gets through at equality, but the shield has no strength left and is marked as
	// broken.
	EXPECT_TRUE(LastingBattle::Tracker(unit, thin)->markedForDeath);
}

TEST(LastingEffects, CleanseAndDestroySurviveRemovalsThatTakeOthersWithThem)
{
	LastingBattle b;
	UnitController& unit = b.Hero(0, test::TF);
	UnitController& other = b.Hero(1, test::TB);
	PersistentEffect& poison = b.Lasting(EffectType::None);
	poison.removeOnCleanse = true;
	// Leaves with the poison, and is itself cleansable: the walk meets it
	// after it has gone.
	PersistentEffect& sickness = b.Lasting(EffectType::None);
	sickness.removeOnCleanse = true;
	sickness.removeOnEffectRemoved = &poison;
	PersistentEffect& blessing = b.Lasting(EffectType::None);
	PersistentEffect& tied = b.Lasting(EffectType::None);
	tied.removeOnEffectRemoved = &poison;
	// The poison stands between effects that leave with it, so its removal takes trackers out of
	// the list both before and after its own position.
	for(PersistentEffect* effect : {&sickness, &poison, &blessing, &tied})
		unit.AddEffect(effect, &unit, 0.f);
	// The second unit has the same pair of effects, to show that a removal reaches only the holder
	// it happened on.
	other.AddEffect(&tied, &other, 0.f);
	other.AddEffect(&poison, &other, 0.f);
	int removals = 0;
	engine::Connection count = CombatEventManager::OnPersistentEffectRemoved.Subscribe(
		[&](const PersistentEffect*, UnitController* owner) { removals += owner == &unit ? 1 : 0; });

	unit.Cleanse();
	ASSERT_EQ(unit.persistentEffectTrackers.size(), 1u);
	EXPECT_EQ(unit.persistentEffectTrackers.front()->persistentEffect, &blessing);
	// Poison, sickness and the tied effect are reported once each. A count of 4 would mean that
	// the sickness was removed twice, once with the poison and once by the cleanse.
	EXPECT_EQ(removals, 3);
	// The poison left another unit: what is tied to it here stays.
	EXPECT_EQ(other.persistentEffectTrackers.size(), 2u);

	other.DestroyTargetEffect(&poison);
	// Destroying the poison directly takes the tied effect along, just as cleansing did.
	EXPECT_TRUE(other.persistentEffectTrackers.empty());
	// On a dead holder nothing follows the removal.
	other.AddEffect(&tied, &other, 0.f);
	other.AddEffect(&poison, &other, 0.f);
	// The flag is set by hand, without a real death, so the effects are still there when the
	// poison is destroyed.
	other.alive = false;
	other.DestroyTargetEffect(&poison);
	EXPECT_EQ(other.persistentEffectTrackers.size(), 1u);
}

TEST(LastingEffects, RemovalRulesGlobalInstancesAndRemovalByTheBattle)
{
	LastingBattle b;
	UnitController& a = b.Hero(0, test::TF);
	UnitController& c = b.Hero(1, test::TB);
	UnitController& enemy = b.Enemy(0, test::TF);
	UnitController& rival = b.Enemy(1, test::TB);

	PersistentEffect& mark = b.Lasting(EffectType::None);
	// Such an effect may be on one unit at a time for each caster, so both the caster and the
	// effect decide which older mark has to go.
	mark.globalInstance = true;
	enemy.AddEffect(&mark, &a, 0.f);
	rival.AddEffect(&mark, &c, 0.f);
	// The same caster marks another unit: only the new mark stays; the
	// other caster's mark is left alone.
	c.AddEffect(&mark, &a, 0.f);
	EXPECT_EQ(LastingBattle::Tracker(enemy, mark), nullptr);
	EXPECT_NE(LastingBattle::Tracker(rival, mark), nullptr);
	EXPECT_NE(LastingBattle::Tracker(c, mark), nullptr);

	PersistentEffect& onMove = b.Lasting(EffectType::None);
	onMove.removeOnMove = true;
	PersistentEffect& onCasterMove = b.Lasting(EffectType::None);
	onCasterMove.removeOnCasterMove = true;
	PersistentEffect& onCasterDeath = b.Lasting(EffectType::None);
	onCasterDeath.removeOnCasterDeath = true;
	for(PersistentEffect* effect : {&onMove, &onCasterMove, &onCasterDeath})
		enemy.AddEffect(effect, &c, 0.f);
	CombatEventManager::MoveUnit(&a);
	// The unit that moved is neither the holder nor the caster, so nothing leaves. The mark went
	// earlier, which makes the three effects added here the whole list.
	EXPECT_EQ(enemy.persistentEffectTrackers.size(), 3u);
	// The caster moves while the holder stands still, so the effect bound to the holder's own move
	// must outlast this.
	CombatEventManager::MoveUnit(&c);
	EXPECT_EQ(LastingBattle::Tracker(enemy, onCasterMove), nullptr);
	CombatEventManager::MoveUnit(&enemy);
	EXPECT_EQ(LastingBattle::Tracker(enemy, onMove), nullptr);
	// Raises the death event for the caster, which ends the last of the three effects on a holder
	// that is still alive.
	CombatEventManager::KillUnit(&c);
	EXPECT_TRUE(enemy.persistentEffectTrackers.empty());

	// Taken out of the list by the battle itself, a tracker stops answering.
	PersistentEffect& ticking = b.Lasting(EffectType::None);
	ticking.triggerType = TriggerType::EndOfRound;
	a.AddEffect(&ticking, &a, 0.f);
	// The share has to be taken before the pop, because the list may hold the last one. The effect
	// was just added, so it is at the back.
	std::shared_ptr<PersistentEffectTracker> held = a.persistentEffectTrackers.back();
	a.persistentEffectTrackers.pop_back();
	// Popping the list tells the tracker nothing. This event does, and afterwards a round end must
	// not queue a record for it.
	CombatEventManager::RemovePersistentEffect(&ticking, &a);
	EXPECT_TRUE(held->Removed());
	CombatEventManager::CheckTriggerType(TriggerType::EndOfRound);
	EXPECT_TRUE(b.Queue().empty());
}

} // namespace
