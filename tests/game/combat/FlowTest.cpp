// The round loop and the effect queue: the order in which records resolve,
// the death checks between them, the order of the phases, initiative, the
// player's confirm, and whole battles run headless to their end.
#include "tests/game/combat/FlowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using test::FlowBattle;

TEST(CombatFlow, ChainsEnterTheQueueWholeAndTriggeredRecordsComeAfterThem)
{
	FlowBattle flow;
	CombatController& combat = flow.Start();
	CombatEffect& x = flow.Effect(EffectType::None, 0.f, "X");
	CombatEffect& a = flow.Effect(EffectType::None, 0.f, "A");
	CombatEffect& b = flow.Effect(EffectType::None, 0.f, "B");
	CombatEffect& c = flow.Effect(EffectType::None, 0.f, "C");
	CombatEffect& d = flow.Effect(EffectType::None, 0.f, "D");
	// Five delays of 0.1 add up to 0.5, so the later advance of 0.95 leaves room for all the
	// records.
	for(CombatEffect* effect : {&x, &a, &b, &c, &d})
		effect->effectDelay = 0.1f;
	// Only A is queued by hand; B and C must come in through these links.
	a.nextCombatEffect = &b;
	b.nextCombatEffect = &c;
	// B's application raises a trigger that queues D through the bus.
	engine::Connection trigger = CombatEventManager::OnCombatEffectTriggered.Subscribe(
		[&](CombatEffectTracker* tracker) {
			if(tracker->combatEffect == &b)
			{
				// This tracker lives until the end of the block, while D resolves later, after C.
				CombatEffectTracker queued(&d, nullptr, nullptr);
				CombatEventManager::QueueCombatEffect(&queued);
			}
		});

	combat.QueueCombatEffect(flow.Record(x, nullptr, {}));
	// Starts the queue by hand, without waiting for a phase of the round to do it.
	combat.TriggerNextCombatEffect();
	// X is being resolved, waiting its delay, when the chain arrives.
	combat.QueueCombatEffect(flow.Record(a, nullptr, {}));
	// X stays in the queue while it waits out its delay, and A brings B and C along at once: 1 + 3
	// = 4. D is not there yet, because B has not been applied.
	ASSERT_EQ(combat.CombatEffectQueue().size(), 4u);
	combat.Clock().Advance(0.95);

	EXPECT_EQ(flow.Lines("effect"),
		(std::vector<std::string>{"effect X", "effect A", "effect B", "effect C", "effect D"}));
	EXPECT_TRUE(combat.CheckCombatEffectQueueEmpty());
}

TEST(CombatFlow, RecordsThatFailCompleteAtOnceInALoopWithoutGrowingTheStack)
{
	FlowBattle flow;
	CombatController& combat = flow.Start();
	CombatEffect& failing = flow.Effect(EffectType::None, 0.f, "failing");
	// A delay this long would show on the clock if a failing record waited for it.
	failing.effectDelay = 5.f;
	CombatEffectRequirement requirement;
	requirement.requiredCondition = RequiredCondition::HasValidTarget;
	// The records are made without targets, so this requirement cannot be met.
	failing.requirements.push_back(requirement);
	for(int i = 0; i < 10000; ++i)
		combat.QueueCombatEffect(flow.Record(failing, nullptr, {}));

	// One call has to drain all 10000 records. If each completion called the next one, the calls
	// would nest 10000 deep.
	combat.TriggerNextCombatEffect();

	EXPECT_TRUE(combat.CheckCombatEffectQueueEmpty());
	EXPECT_EQ(combat.Clock().Now(), 0.);
	// The effect event is raised for a record that fails its requirements too, which is how the
	// log can count them.
	EXPECT_EQ(flow.Lines("effect").size(), 10000u);
}

TEST(CombatFlow, AnEndlessLoopOfRecordsStopsTheBattle)
{
	FlowBattle flow;
	// Zero damage leaves both units without a basic attack, so the echoes are the only effects in
	// play.
	flow.Hero(0, flow.Definition(100.f, 0.f, 5.f), test::TF);
	flow.Enemy(0, flow.Definition(100.f, 0.f, 1.f, true), test::TF);
	CombatEffect& echo = flow.Effect(EffectType::None, 0.f, "echo");
	CombatSettings settings;
	// The cap is set through Start, which passes the settings on when the controller is first
	// made.
	settings.maxRecordsPerPhase = 50;
	CombatController& combat = flow.Start(settings);
	// Every echo queues the next one, as two lasting effects that answer
	// each other would.
	engine::Connection again = CombatEventManager::OnCombatEffectTriggered.Subscribe([&](CombatEffectTracker*) {
		combat.QueueCombatEffect(flow.Record(echo, nullptr, {}));
	});
	combat.QueueCombatEffect(flow.Record(echo, nullptr, {}));

	// A stopped battle must also leave the clock idle, or this run would go on until its limit.
	EXPECT_TRUE(combat.Clock().RunUntilIdle(100000));
	EXPECT_EQ(combat.Outcome(), BattleOutcome::Aborted);
	// Exactly 50 echoes resolve. The one queued by the last of them is dropped with the rest of
	// the queue, as the next check shows.
	EXPECT_EQ(flow.Lines("effect echo").size(), 50u);
	EXPECT_TRUE(combat.CheckCombatEffectQueueEmpty());
}

TEST(CombatFlow, ARoundWalksItsPhasesInOrderWithADeathCheckBeforeEachStep)
{
	FlowBattle flow;
	// The hero is faster and so acts first. One damage against 100 health keeps both sides alive,
	// so no death adds lines to the log.
	flow.Hero(0, flow.Definition(100.f, 1.f, 5.f), test::TF);
	flow.Enemy(0, flow.Definition(100.f, 1.f, 3.f, true), test::TF);
	CombatController& combat = flow.Start();

	// Runs one clock event at a time and stops at the end of the round, before round 2 can add its
	// own lines.
	while(flow.Lines("phase end").empty() && combat.Clock().RunNext())
		;

	std::vector<std::string> order;
	for(const std::string& line : flow.log)
		if(line.rfind("phase", 0) == 0 || line == "deaths" || line.rfind("effect", 0) == 0)
			order.push_back(line);
	// The input confirms at once, so no death check stands between planning and hiding the dice.
	// The number in a name counts the definitions of both sides, which makes the first enemy
	// enemy1.
	EXPECT_EQ(order, (std::vector<std::string>{"phase roll", "deaths", "phase planning", "phase hide", "deaths",
		"phase start", "deaths", "effect hero0.basic", "deaths", "effect enemy1.basic", "deaths", "phase end"}));
	EXPECT_EQ(combat.RoundCounter(), 1);
	EXPECT_EQ(combat.CurrentPhase(), CombatPhase::EndOfRound);
}

TEST(CombatFlow, RecordsQueuedByTheSetUpWaitForTheFirstRoundAndComeFirst)
{
	FlowBattle flow;
	UnitController& hero = flow.Hero(0, flow.Definition(100.f, 0.f, 5.f), test::TF);
	flow.Enemy(0, flow.Definition(100.f, 0.f, 1.f, true), test::TF);
	// Makes the controller without starting it, so it can take in records during the set-up while
	// no round is running.
	CombatController& combat = flow.Controller();
	PersistentEffect& passive = flow.Lasting(EffectType::None, 0.f);
	passive.triggerType = TriggerType::OnAdd;
	hero.AddEffect(&passive, &hero, 0.f);
	// Adding the effect raises OnAdd, which queues its record. Nothing resolves yet, so the record
	// is still waiting here.
	ASSERT_EQ(combat.CombatEffectQueue().size(), 1u);
	engine::Connection beginning = CombatEventManager::OnTriggerTypeChecked.Subscribe([&](TriggerType type) {
		if(type == TriggerType::BeginningOfRound)
			combat.QueueCombatEffect(flow.Record(flow.Effect(EffectType::None, 0.f, "round"), &hero, {}));
	});

	combat.Initialize();
	while(flow.Lines("phase planning").empty() && combat.Clock().RunNext())
		;
	// The record from the set-up was queued first and resolves first, ahead of the one that the
	// beginning of the round adds.
	EXPECT_EQ(flow.Lines("effect"), (std::vector<std::string>{"effect " + passive.name, "effect round"}));
}

TEST(CombatFlow, InitiativeGoesToTheFasterSideAndTiesToTheHeroes)
{
	struct Case {
		float heroSpeed;
		float enemySpeed;
		bool heroesFirst;
	};
	// One unit a side makes the comparison plain: 5 against 5 goes to the heroes, 4 against 5 to
	// the enemies.
	for(const Case& c : {Case{5.f, 5.f, true}, Case{6.f, 5.f, true}, Case{4.f, 5.f, false}})
	{
		FlowBattle flow;
		flow.Hero(0, flow.Definition(10.f, 1.f, c.heroSpeed), test::TF);
		flow.Enemy(0, flow.Definition(10.f, 1.f, c.enemySpeed, true), test::TF);
		CombatController& combat = flow.Start();
		// Long enough for the first round to have settled who goes first.
		combat.Clock().Advance(1.5);
		EXPECT_EQ(combat.FirstTeam() == flow.battle.playerController.get(), c.heroesFirst) << c.heroSpeed;
		EXPECT_EQ(combat.SecondTeam() == flow.battle.playerController.get(), !c.heroesFirst);
	}
}

TEST(CombatFlow, ConfirmIsTakenOnlyOnceAndOnlyWhilePlanning)
{
	FlowBattle flow;
	flow.Hero(0, flow.Definition(10.f, 1.f, 1.f), test::TF);
	flow.Enemy(0, flow.Definition(10.f, 1.f, 1.f, true), test::TF);
	// With this off, PlanHeroes returns false and the planning phase waits for Confirm.
	flow.input.confirm = false;
	CombatController& combat = flow.Start();
	// At 3.16 the dice are still rolling, so a confirm must be refused. One second later planning
	// has begun.
	combat.Clock().Advance(3.16);
	EXPECT_EQ(combat.CurrentPhase(), CombatPhase::Roll);
	EXPECT_FALSE(combat.Confirm());

	combat.Clock().Advance(1.0);
	ASSERT_EQ(combat.CurrentPhase(), CombatPhase::Planning);
	// The first confirm moves the phase on to HideDice at once, without the clock advancing, which
	// is why the second one is refused.
	EXPECT_TRUE(combat.Confirm());
	EXPECT_FALSE(combat.Confirm());
	EXPECT_EQ(combat.CurrentPhase(), CombatPhase::HideDice);
}

TEST(CombatFlow, DeathsFoundByACheckResolveTheirEffectsAndAreCheckedAgainBeforeTheRoundGoesOn)
{
	FlowBattle flow;
	flow.Hero(0, flow.Definition(100.f, 0.f, 5.f), test::TF);
	EnemyUnitController& doomed = flow.Enemy(0, flow.Definition(10.f, 0.f, 1.f, true), test::TF);
	EnemyUnitController& survivor = flow.Enemy(1, flow.Definition(10.f, 0.f, 1.f, true), test::BF);
	CombatEffect& onDeath = flow.Effect(EffectType::Kill, 0.f, "onDeath");
	// 20 damage against 10 health is sure to kill the doomed enemy, but the death is not noticed
	// until the next check.
	CombatEffect& endOfRound = flow.Effect(EffectType::AttackDamage, 20.f, "endOfRound");
	CombatController& combat = flow.Start();
	// Stand-ins for lasting effects: one answers the end of the round, one
	// the doomed enemy's death by killing the survivor.
	engine::ConnectionList triggers;
	triggers += CombatEventManager::OnTriggerTypeChecked.Subscribe([&](TriggerType type) {
		// The guard on the log stops the strike from being queued again once a unit has died.
		if(type == TriggerType::EndOfRound && flow.Lines("killed").empty())
			combat.QueueCombatEffect(flow.Record(endOfRound, flow.battle.combatCaster.get(), {&doomed}));
	});
	// Checking the unit as well as the trigger type keeps the survivor's own death from queueing a
	// second kill.
	triggers += CombatEventManager::OnTriggerTargetChecked.Subscribe([&](TriggerType type, UnitController* unit) {
		if(type == TriggerType::OnDeath && unit == &doomed)
			combat.QueueCombatEffect(flow.Record(onDeath, flow.battle.combatCaster.get(), {&survivor}));
	});

	combat.Clock().RunUntilIdle();

	std::vector<std::string> order;
	for(const std::string& line : flow.log)
		if(line == "deaths" || line.rfind("killed", 0) == 0 || line.rfind("effect", 0) == 0
				|| line.rfind("phase", 0) == 0)
			order.push_back(line);
	// If the effect never came, this would be the end of the list, and the comparison below would
	// fail on an empty one.
	const auto from = std::find(order.begin(), order.end(), "effect endOfRound");
	// The first check kills the doomed enemy; its death's effect kills the
	// survivor, and a kill outside a check asks for one more pass. The roll
	// of round 2 never comes: the battle is won.
	EXPECT_EQ(std::vector<std::string>(from, order.end()), (std::vector<std::string>{"effect endOfRound", "phase end",
		"deaths", "killed enemy1", "effect onDeath", "killed enemy2", "deaths", "deaths"}));
	EXPECT_EQ(combat.Outcome(), BattleOutcome::Won);
}

TEST(CombatFlow, AfterAVictoryTheQueuedRecordsStillResolveButNobodyActsAgain)
{
	FlowBattle flow;
	Adventurer* first = flow.Definition(100.f, 0.f, 5.f);
	CombatEffect& strike = flow.Effect(EffectType::Kill, 0.f, "strike");
	// The follow-up enters the queue together with the strike, so it is already waiting when the
	// last enemy dies.
	strike.nextCombatEffect = &flow.Effect(EffectType::None, 0.f, "afterglow");
	// A definition with zero damage has no basic attack, so the killing strike can take that
	// place.
	first->basicAttack = flow.AbilityOf(strike);
	flow.Hero(0, first, test::TF);
	// This hero and the enemy both have an attack to make; neither may appear in the log once the
	// battle is won.
	flow.Hero(1, flow.Definition(100.f, 10.f, 5.f), test::BF);
	flow.Enemy(0, flow.Definition(100.f, 10.f, 1.f, true), test::TF);
	CombatController& combat = flow.Start();
	combat.Clock().RunUntilIdle();
	EXPECT_EQ(flow.Lines("effect"), (std::vector<std::string>{"effect strike", "effect afterglow"}));
	EXPECT_EQ(combat.Outcome(), BattleOutcome::Won);
	EXPECT_EQ(combat.RoundCounter(), 1);
}

TEST(CombatFlow, UnassignedDiceYieldTheirTokensAndTheTeamBonusWhenCombatStarts)
{
	struct Case {
		int assigned;
		float bonus;
		int tokens;
	};
	// Four free dice at 1 token plus 1 bonus give 8, and without the bonus 4. With two dice
	// assigned, the other two give 2 * 2 = 4, and with all four assigned there is nothing to
	// collect.
	for(const Case& c : {Case{0, 1.f, 8}, Case{0, 0.f, 4}, Case{2, 1.f, 4}, Case{4, 1.f, 0}})
	{
		FlowBattle flow;
		UnitController& hero = flow.Hero(0, flow.Definition(100.f, 0.f, 5.f), test::TF);
		flow.Enemy(0, flow.Definition(100.f, 0.f, 1.f, true), test::TF);
		if(c.bonus > 0.f)
			hero.AddEffect(&flow.Lasting(EffectType::BonusDiceTokens, c.bonus), &hero, 0.f);
		for(int i = 0; i < 4; ++i)
			flow.input.heroPlan.dice.push_back({DieResultType::Tokens, 1, i < c.assigned});
		CombatController& combat = flow.Start();
		// Stops as soon as combat begins, so the tokens must already have been added by then.
		while(combat.CurrentPhase() != CombatPhase::Combat && combat.Clock().RunNext())
			;
		EXPECT_EQ(flow.battle.stageAttempt->combatTokens, c.tokens) << c.assigned << " " << c.bonus;
	}
}

TEST(CombatFlow, EachSkullQueuesTheDamageEffectAndEveryOtherDieTheFiller)
{
	FlowBattle flow;
	flow.Hero(0, flow.Definition(100.f, 0.f, 5.f), test::TF);
	flow.Enemy(0, flow.Definition(100.f, 0.f, 1.f, true), test::TF);
	CombatEffect& skull = flow.Effect(EffectType::None, 0.f, "skull");
	CombatEffect& filler = flow.Effect(EffectType::None, 0.f, "filler");
	// The assigned blue die still counts as a filler, since the face alone decides between the two
	// effects. The records keep the order of the dice.
	flow.input.heroPlan.dice = {{DieResultType::Skull, 0, false}, {DieResultType::BlueMana, 1, true},
		{DieResultType::Skull, 0, false}, {DieResultType::Move, 0, false}};
	CombatSettings settings;
	settings.goldManaDamage = &skull;
	settings.goldManaFiller = &filler;
	CombatController& combat = flow.Start(settings);
	while(combat.CurrentPhase() != CombatPhase::StartOfRound && combat.Clock().RunNext())
		;
	EXPECT_EQ(flow.Lines("effect"),
		(std::vector<std::string>{"effect skull", "effect filler", "effect skull", "effect filler"}));
}

TEST(CombatFlow, BattlesRunRoundAfterRoundToVictoryAndToDefeat)
{
	struct Case {
		float heroDamage;
		float enemyDamage;
		BattleOutcome outcome;
		int rounds;
	};
	// 100 health at 25 a hit lasts 4 rounds, while the weaker side deals at most 40 in that time.
	// The second case swaps the damage, so the heroes fall in round 4.
	for(const Case& c : {Case{25.f, 10.f, BattleOutcome::Won, 4}, Case{10.f, 25.f, BattleOutcome::Lost, 4}})
	{
		FlowBattle flow;
		flow.Hero(0, flow.Definition(100.f, c.heroDamage, 5.f), test::TF);
		flow.Enemy(0, flow.Definition(100.f, c.enemyDamage, 1.f, true), test::TF);
		int completed = 0;
		engine::Connection won = EventManager::OnBattleCompleted.Subscribe([&]() { ++completed; });
		CombatController& combat = flow.Start();
		ASSERT_TRUE(combat.Clock().RunUntilIdle());
		EXPECT_EQ(combat.Outcome(), c.outcome);
		EXPECT_EQ(combat.RoundCounter(), c.rounds);
		// TeamDefeated is true whichever side falls, while the flag on the stage attempt is set
		// just for a loss by the heroes.
		EXPECT_TRUE(combat.TeamDefeated());
		EXPECT_EQ(completed, c.outcome == BattleOutcome::Won ? 1 : 0);
		EXPECT_EQ(flow.battle.stageAttempt->teamDefeated, c.outcome == BattleOutcome::Lost);
	}
}

TEST(CombatFlow, TheSameSeedAndChoicesGiveTheSameBattleAtAnyFrameLength)
{
	auto run = [](double frame) {
		FlowBattle flow;
		Adventurer* hero = flow.Definition(100.f, 12.f, 5.f);
		// Half of the hits may be critical, so the log depends on the random draws as well as on
		// the timing.
		hero->critChance = 0.5f;
		flow.globals.critEffect = &flow.Lasting(EffectType::Crit, 0.f);
		flow.Hero(0, hero, test::TF);
		flow.Enemy(0, flow.Definition(100.f, 9.f, 1.f, true), test::TF);
		CombatSettings settings;
		settings.seed = 7;
		CombatController& combat = flow.Start(settings);
		// A frame of zero stands for the headless run, which goes from event to event without a
		// frame length.
		if(frame <= 0.)
			combat.Clock().RunUntilIdle();
		else
			while(combat.Clock().HasPending())
				combat.Clock().Advance(frame);
		return flow.log;
	};
	const std::vector<std::string> headless = run(0.);
	// Short frames leave many steps with nothing to do, while 0.37 can pass several events in one
	// step and does not line up with the pauses of 0.5. Neither may change the order of the log.
	EXPECT_EQ(run(1. / 60.), headless);
	EXPECT_EQ(run(0.37), headless);
}

} // namespace
