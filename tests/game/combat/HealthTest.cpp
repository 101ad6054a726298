// A unit's health: damage through shields, heals and their caps, the death
// test and its fatal triggers, escapes, and the critical roll.
#include "tests/game/combat/FlowFixture.h"

#include "game/combat/PersistentEffectTracker.h"
#include "game/model/EnemyGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::FlowBattle;

// A two-unit battle that is already running when a test gets it. Both units must be placed before
// Start, so a test that wants a further unit adds it to the running battle. The cases read lost
// health against 100, the health both definitions are given.
struct Pair {
	Pair()
	{
		hero = &flow.Hero(0, flow.Definition(100.f, 0.f, 5.f), test::TF);
		enemy = &flow.Enemy(0, flow.Definition(100.f, 0.f, 1.f, true), test::TF);
		flow.Start();
	}

	// A record of damage already computed, from the hero.
	std::shared_ptr<CombatEffectTracker> Hit(float amount)
	{
		// Setting effectValue by hand puts the plain number into the record, so TakeDamage is
		// tested without the damage calculation that would normally fill it.
		auto record = flow.Record(flow.Effect(EffectType::AttackDamage, amount, "hit"), hero, {enemy});
		record->effectValue = amount;
		return record;
	}

	// The enemy shields itself. Ability power is ignored so that the strength in a case is the
	// strength the shield really has, and zero rounds stands for a shield without a round limit.
	// The returned reference belongs to the enemy's tracker and should not be kept past its
	// removal.
	PersistentEffectTracker& Shield(float strength, int rounds)
	{
		PersistentEffect& shield = flow.Lasting(EffectType::Shield, strength);
		shield.turns = rounds;
		shield.ignoreAbilityPower = true;
		enemy->AddEffect(&shield, enemy, 0.f);
		return *enemy->GetPersistentEffect(&shield);
	}

	FlowBattle flow;
	UnitController* hero = nullptr;
	UnitController* enemy = nullptr;
};

TEST(CombatHealth, ShieldsSoonestToExpireTakeTheDamageFirst)
{
	struct Case {
		const char* name;
		float damage;
		float damageShield;
		std::vector<std::pair<float, int>> shields; // strength, rounds (0: none)
		std::vector<float> left;                    // strength left, in the order given; -1: broken
		float healthLost;
	};
	// In the first case 12 damage meets the 8 shield first because it has a round limit; the 4
	// left over bring the 10 shield down to 6. With a damage share of 0.5 the same hit counts as
	// 12 * 1.5 = 18 against shields, exactly 8 + 10, so both break and no health is lost. With a
	// share of 1 a hit of 10 counts as 20, of which 16 would pass the 4 shield, but health loses
	// no more than the original 10.
	const Case cases[] = {
		{"the short shield breaks, the long one absorbs the rest", 12.f, 0.f, {{10.f, 0}, {8.f, 1}}, {6.f, -1.f}, 0.f},
		{"a shield-breaking owner breaks both", 12.f, 0.5f, {{10.f, 0}, {8.f, 1}}, {-1.f, -1.f}, 0.f},
		{"what gets through is capped at the hit", 10.f, 1.f, {{4.f, 0}}, {-1.f}, 10.f},
		{"no shield", 7.f, 0.f, {}, {}, 7.f},
		{"a negative hit is no hit", -5.f, 0.f, {{4.f, 0}}, {4.f}, 0.f},
	};
	for(const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Pair p;
		if(c.damageShield > 0.f)
			p.hero->AddEffect(&p.flow.Lasting(EffectType::DamageShield, c.damageShield), p.hero, 0.f);
		// The shields are remembered by their effects and not by their trackers, because a broken
		// shield's tracker may be gone when it is looked up again.
		std::vector<const PersistentEffect*> shields;
		for(const auto& [strength, rounds] : c.shields)
			shields.push_back(p.Shield(strength, rounds).persistentEffect);
		auto hit = p.Hit(c.damage);
		p.flow.controller->TakeDamage(*p.enemy, *hit);

		EXPECT_FLOAT_EQ(100.f - p.enemy->currentHealth, c.healthLost);
		// The count of damage taken covers the whole hit, including what shields absorbed: the
		// first case loses no health and still counts 12.
		EXPECT_EQ(p.enemy->damageTaken, c.damage > 0.f ? static_cast<int>(c.damage) : 0);
		for(size_t i = 0; i < shields.size(); ++i)
		{
			PersistentEffectTracker* left = p.enemy->GetPersistentEffect(shields[i]);
			// A broken shield waits for the next death check to leave.
			if(c.left[i] < 0.f)
				EXPECT_TRUE(!left || left->markedForDeath) << i;
			else
			{
				ASSERT_NE(left, nullptr);
				EXPECT_FLOAT_EQ(left->effectValue, c.left[i]) << i;
			}
		}
	}
}

TEST(CombatHealth, HealsScaleByGiverAndReceiverAndStopAtTheMaximum)
{
	struct Case {
		const char* name;
		float start;
		float amount;
		float given;
		float received;
		float health;
	};
	// The two factors multiply: 10 * 1.2 * 1.5 = 18, so 50 becomes 68, where adding the bonuses
	// would give 67. From 95 the same heal would reach 113 and is cut to 100.
	const Case cases[] = {
		{"both factors, rounded up", 50.f, 10.f, 0.2f, 0.5f, 68.f},
		{"cut at the maximum", 95.f, 10.f, 0.2f, 0.5f, 100.f},
		{"at full health", 100.f, 10.f, 0.f, 0.f, 100.f},
		{"a fraction rounds up", 50.f, 0.2f, 0.f, 0.f, 51.f},
	};
	for(const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Heal has two overloads, one taking a plain amount with its giver and one taking a
		// record. Both must give the same health, so each case runs through both. The hero heals
		// itself, which is why the giver's and the receiver's buff both sit on it.
		for(bool drain : {false, true})
		{
			Pair p;
			if(c.given > 0.f)
				p.hero->AddEffect(&p.flow.Lasting(EffectType::BuffHealGiven, c.given), p.hero, 0.f);
			if(c.received > 0.f)
				p.hero->AddEffect(&p.flow.Lasting(EffectType::BuffHealingReceived, c.received), p.hero, 0.f);
			p.hero->currentHealth = c.start;
			if(drain)
				p.flow.controller->Heal(*p.hero, c.amount, p.hero);
			else
			{
				auto record = p.flow.Record(p.flow.Effect(EffectType::Heal, c.amount, "heal"), p.hero, {p.hero});
				record->effectValue = c.amount;
				p.flow.controller->Heal(*p.hero, *record);
			}
			EXPECT_FLOAT_EQ(p.hero->currentHealth, c.health) << drain;
			// Healed counts as healed even when the clamp cut it all.
			EXPECT_EQ(p.flow.Lines("view heal").size(), 1u) << drain;
		}
	}
}

TEST(CombatHealth, TheDeathTestKillsBelowOneUnlessTheUnitIsUnkillable)
{
	struct Case {
		const char* name;
		float start;
		float damage;
		bool unkillable;
		bool dies;
		// Compared only for a unit that survives; for the two deaths it just notes what the
		// subtraction leaves, such as 5 - 8 = -3.
		float healthAfter;
		bool fatalTriggers;
		int shown;
	};
	// The shown number is the smaller of damage and remaining health, with the fraction dropped: 8
	// against 5 shows 5, and 4.6 shows 4. Health of 0.4 is below one and kills, while exactly 1
	// survives.
	const Case cases[] = {
		{"overkill shows only the health there was", 5.f, 8.f, false, true, -3.f, true, 5},
		{"left at 0.4", 5.f, 4.6f, false, true, 0.4f, true, 4},
		{"left at exactly 1", 5.f, 4.f, false, false, 1.f, false, 4},
		{"unkillable goes back to 1", 5.f, 15.f, true, false, 1.f, true, 5},
	};
	for(const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Pair p;
		if(c.unkillable)
			p.enemy->AddEffect(&p.flow.Lasting(EffectType::Unkillable, 0.f), p.enemy, 0.f);
		p.enemy->currentHealth = c.start;
		auto hit = p.Hit(c.damage);
		p.flow.controller->TakeDamage(*p.enemy, *hit);
		// The log writes trigger types as numbers, so the text to look for is built from the enum.
		const std::string fatal = "target " + std::to_string(static_cast<int>(TriggerType::OnFatalDamaged));
		EXPECT_EQ(!p.flow.Lines(fatal).empty(), c.fatalTriggers);
		// This flag follows the fatal blow and not the death: it is set for the unkillable enemy
		// too.
		EXPECT_EQ(hit->killedEnemy, c.fatalTriggers);
		EXPECT_EQ(p.flow.Lines("view damage"),
			std::vector<std::string>{"view damage " + p.enemy->Name() + " " + std::to_string(c.shown)});

		// Deaths are settled by this check, so the alive flag and the final health are read after
		// it, while the triggers and the shown damage are expected straight after the hit.
		CombatEventManager::CheckUnitDeaths();
		EXPECT_EQ(!p.enemy->alive, c.dies);
		if(!c.dies)
		{
			EXPECT_FLOAT_EQ(p.enemy->currentHealth, c.healthAfter);
		}
		EXPECT_EQ(p.flow.Lines("view text").size(), c.unkillable ? 1u : 0u);
	}
}

TEST(CombatHealth, ADeathRaisesItsTriggersInOrderAndStripsTheUnit)
{
	Pair p;
	p.enemy->AddEffect(&p.flow.Lasting(EffectType::Slow, 0.f), p.hero, 0.f);
	// Die is called without any damage before it, so the killer has to be named by hand for OnKill
	// to have a target.
	p.enemy->lastDamagedBy = p.hero;
	p.flow.log.clear();
	p.flow.controller->Die(*p.enemy);
	std::vector<std::string> order;
	for(const std::string& line : p.flow.log)
		if(line.rfind("target", 0) == 0 || line.rfind("killed", 0) == 0 || line.rfind("defeat", 0) == 0)
			order.push_back(line);
	auto target = [](TriggerType type, const UnitController* unit) {
		return "target " + std::to_string(static_cast<int>(type)) + " " + unit->Name();
	};
	// The defeat is counted first, then the killer's trigger, then the dead unit's own, and the
	// kill is announced last. OnDeath therefore still finds its target before the announcement.
	EXPECT_EQ(order, (std::vector<std::string>{"defeat enemy", target(TriggerType::OnKill, p.hero),
		target(TriggerType::OnDeath, p.enemy), "killed " + p.enemy->Name()}));
	EXPECT_TRUE(p.enemy->persistentEffectTrackers.empty());
	// The place must be free again, although the dead unit still knows which place it stood on.
	EXPECT_EQ(p.enemy->gridSpace->unitController, nullptr);
}

TEST(CombatHealth, ARootedEnemyStaysAndTheBattleGoesOn)
{
	Pair p;
	// A second enemy keeps the battle undecided, so the outcome below depends on the escape alone.
	p.flow.Enemy(1, p.flow.Definition(10.f, 0.f, 1.f, true), test::BF);
	p.enemy->AddEffect(&p.flow.Lasting(EffectType::Root, 0.f), p.enemy, 0.f);
	p.flow.controller->Escape(*p.enemy);
	EXPECT_TRUE(p.enemy->alive);
	EXPECT_EQ(p.flow.Lines("view text").size(), 1u);
	// The attempt is logged as a defeated enemy even though the unit is still alive.
	EXPECT_EQ(p.flow.Lines("defeat enemy").size(), 1u);
	EXPECT_EQ(p.flow.controller->Outcome(), BattleOutcome::None);
}

TEST(CombatHealth, CriticalsFollowTheBattleScriptThenTheChance)
{
	// A scripted round decides by its list alone: in round 1 a chance of 1 gives no critical, and
	// in round 2 a chance of 0 gives one. Round 4 lies past the script, so there the chance
	// counts, and 1.2 is certain.
	struct Case {
		int round;
		float chance;
		bool listed;
		bool crits;
	};
	// The battle scripts three rounds; only round 2 lists the hero.
	const Case cases[] = {
		{2, 0.f, true, true},
		{1, 1.f, false, false},
		{4, 1.2f, false, true},
		{4, 0.f, false, false},
	};
	for(const Case& c : cases)
	{
		Pair p;
		p.flow.globals.critEffect = &p.flow.Lasting(EffectType::Crit, 0.f);
		auto group = std::make_shared<EnemyGroup>();
		group->battles.resize(1);
		group->battles[0].critUnits.resize(3);
		// Rounds count from 1 and the list from 0, so index 1 is round 2.
		group->battles[0].critUnits[1].adventurers.push_back(p.hero->GetAdventurer());
		auto tracker = std::make_shared<EnemyGroupTracker>();
		// The tracker holds a plain pointer, so the group has to stay alive in this scope while
		// the battle uses it.
		tracker->enemyGroup = group.get();
		p.flow.battle.stageAttempt->currentEnemyGroup = tracker;
		ASSERT_EQ(p.flow.battle.stageAttempt->CurrentBattle(), &group->battles[0]);
		// The definition is handed out as const. Every case builds its own, so changing the chance
		// does not reach the next case.
		const_cast<Adventurer*>(p.hero->GetAdventurer())->critChance = c.chance;
		// Each round's roll comes three seconds after the last one began.
		while(p.flow.controller->RoundCounter() < c.round)
			p.flow.controller->Roll();
		p.flow.controller->RollCrit(*p.hero);
		EXPECT_EQ(p.hero->HasCrit(), c.crits) << c.round;
		// The count stands at 2 whether the hero crits or not and whichever round it is.
		EXPECT_EQ(p.hero->roundsSinceAbility, 2);
	}
}

} // namespace
