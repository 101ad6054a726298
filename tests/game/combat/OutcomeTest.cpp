// The end of a battle: one outcome only, the difficulty change, the drops
// in the run before the win is saved, the ways out, and battles of the real
// pack run headless to both ends.
#include "tests/game/combat/FlowFixture.h"

#include "game/combat/BattleSetup.h"
#include "game/combat/CombatBehaviour.h"
#include "game/model/Content.h"
#include "game/model/EnemyGroup.h"
#include "game/model/Item.h"
#include "game/model/ProbabilityList.h"
#include "game/model/SceneParameters.h"
#include "game/model/Stage.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::FlowBattle;

// A run of one stage whose only group has two battles, the second its boss
// battle; a drop table that always gives the same drop.
struct StageRun {
	// Prepares the run and places the units but does not start the battle, so a test can still add
	// units, change the globals or choose its settings.
	StageRun(int stageId, bool bossBattle)
	{
		// The difficulty only moves from this stage on: the cases use stage 5 above it and stage 2
		// below it.
		unlock.id = 3;
		stage.id = stageId;
		drop.name = "drop";
		ProbabilityReward reward;
		reward.item = &drop;
		reward.quantity = 1;
		reward.probability = 1.f;
		table.probabilityRewards.push_back(reward);
		stage.dropRewards = &table;
		group.name = "group";
		group.battles.resize(2);
		flow.globals.challengeModifierUnlock = &unlock;
		StageAttempt& run = *flow.battle.stageAttempt;
		run.stage = &stage;
		auto tracker = std::make_shared<EnemyGroupTracker>();
		tracker->enemyGroup = &group;
		// One completed battle makes the second, the boss battle, the current one.
		tracker->SetBattlesCompleted(bossBattle ? 1 : 0);
		run.enemyGroupTrackers.push_back(tracker);
		run.currentEnemyGroup = tracker;
		// Starts as defeated, so a win has to clear the flag; a test that finds it false knows the
		// win was recorded.
		run.teamDefeated = true;
		hero = &flow.Hero(0, flow.Definition(100.f, 0.f, 5.f), test::TF);
		enemy = &flow.Enemy(0, flow.Definition(100.f, 0.f, 1.f, true), test::TF);
	}

	// The battle keeps plain pointers to these objects. They are declared before it and so are
	// destroyed after it.
	Stage unlock;
	Stage stage;
	DropReward drop;
	ProbabilityList table;
	EnemyGroup group;
	FlowBattle flow;
	UnitController* hero = nullptr;
	UnitController* enemy = nullptr;
};

TEST(CombatOutcome, TheDifficultyRisesAfterAWellWonBossBattleAndFallsAfterALoss)
{
	struct Case {
		const char* name;
		bool won;
		float health;
		bool boss;
		int stageId;
		bool defense;
		float start;
		float expected;
	};
	// A boss won with at least 0.75 of the team's health adds 0.02, with at least 0.6 it adds
	// 0.01, and below that nothing. A loss takes 0.015, after an ordinary battle too, but not in a
	// defense stage. The last case would reach 1.01 - 0.015 = 0.995 and is held at 1.
	const Case cases[] = {
		{"boss won at 0.75", true, 0.75f, true, 5, false, 1.2f, 1.22f},
		{"boss won at 0.74", true, 0.74f, true, 5, false, 1.2f, 1.21f},
		{"boss won at 0.6", true, 0.6f, true, 5, false, 1.2f, 1.21f},
		{"boss won at 0.59", true, 0.59f, true, 5, false, 1.2f, 1.2f},
		{"not the boss battle", true, 0.9f, false, 5, false, 1.2f, 1.2f},
		{"below the unlock stage", true, 0.9f, true, 2, false, 1.2f, 1.2f},
		{"lost", false, 0.f, true, 5, false, 1.2f, 1.185f},
		{"lost in a defense stage", false, 0.f, true, 5, true, 1.2f, 1.2f},
		{"lost below the unlock stage", false, 0.f, true, 2, false, 1.2f, 1.2f},
		{"never below 1", false, 0.f, false, 5, false, 1.01f, 1.f},
	};
	test::GameFixture game;
	GameController& controller = game.Controller();
	controller.currentStage = nullptr;
	for(const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		StageRun run(c.stageId, c.boss);
		if(c.defense)
			run.flow.battle.stageAttempt->defenseStageInstance = std::make_shared<DefenseStageInstance>();
		// The game controller is shared by the cases, so the modifier has to be put back before
		// each.
		controller.SetChallengeModifier(c.start);
		CombatSettings settings;
		settings.game = &controller;
		CombatController& combat = run.flow.Start(settings);
		// The hero is the whole team, so its share of 100 health is the team's share. It has to be
		// set before the death below, which decides the battle at once.
		run.hero->currentHealth = 100.f * c.health;
		if(c.won)
			combat.Die(*run.enemy);
		else
			combat.Die(*run.hero);
		EXPECT_FLOAT_EQ(controller.ChallengeModifier(), c.expected);
		EXPECT_EQ(run.flow.battle.stageAttempt->teamDefeated, !c.won);
	}
}

TEST(CombatOutcome, TheFirstOutcomeStandsWhicheverComesFirst)
{
	// Both orders leave both sides without units; the outcome may depend only on who fell first.
	for(bool heroFirst : {false, true})
	{
		StageRun run(5, true);
		int completed = 0;
		engine::Connection won = EventManager::OnBattleCompleted.Subscribe([&]() { ++completed; });
		CombatController& combat = run.flow.Start();
		combat.Die(heroFirst ? *run.hero : *run.enemy);
		combat.Die(heroFirst ? *run.enemy : *run.hero);
		// Lets the ending play out on the clock, so that a second outcome arriving late would be
		// seen as well.
		combat.Clock().Advance(5.);

		EXPECT_EQ(combat.Outcome(), heroFirst ? BattleOutcome::Lost : BattleOutcome::Won);
		EXPECT_EQ(completed, heroFirst ? 0 : 1);
		EXPECT_EQ(run.flow.battle.stageAttempt->teamDefeated, heroFirst);
		EXPECT_EQ(run.flow.Lines("view won").size() + run.flow.Lines("view lost").size(), 1u);
	}
}

TEST(CombatOutcome, TheDropsAreInTheRunWhenTheWinIsCounted)
{
	StageRun run(5, false);
	// Two enemies with a certain drop make two drops, and the second comes from the very death
	// that wins the battle.
	run.flow.Enemy(1, run.flow.Definition(100.f, 0.f, 1.f, true), test::BF);
	CombatController& combat = run.flow.Start();
	size_t dropsWhenWon = 0;
	engine::Connection won = EventManager::OnBattleCompleted.Subscribe(
		[&]() { dropsWhenWon = run.flow.battle.stageAttempt->dropRewards.size(); });
	combat.Die(*run.enemy);
	combat.Die(*run.flow.battle.enemyObjects[1]);
	EXPECT_EQ(combat.DropRewards().size(), 2u);
	EXPECT_EQ(dropsWhenWon, 2u);
	// The victory sequence hands nothing over a second time.
	combat.Clock().Advance(5.);
	EXPECT_EQ(run.flow.battle.stageAttempt->dropRewards.size(), 2u);
}

TEST(CombatOutcome, TheBattleRewardsAndTheTokensOfItsStarsAreGrantedWithTheWin)
{
	struct Case {
		int rounds;
		int stars;
		int tokens;
	};
	test::GameFixture game;
	GameController& controller = game.Controller();
	const Item* tokenItem = game.Pack().items.Find(9);
	const Item* rewardItem = game.Pack().items.Find(1);
	ASSERT_TRUE(tokenItem && rewardItem);
	// The limits 4, 6 and 9 are inclusive: round 4 still earns three stars and round 5 two. Round
	// 12 is past the last limit and still earns one. The token rewards are listed from three stars
	// down to one, hence 30, 20 and 10.
	for(const Case& c : {Case{3, 3, 30}, Case{4, 3, 30}, Case{5, 2, 20}, Case{9, 1, 10}, Case{12, 1, 10}})
	{
		StageRun run(5, false);
		run.flow.globals.battleMaxRounds = {4, 6, 9};
		for(int quantity : {30, 20, 10})
		{
			Reward reward;
			reward.item = tokenItem;
			reward.quantity = quantity;
			run.flow.globals.battleTokenRewards.push_back(reward);
		}
		RewardList battleRewards;
		Reward reward;
		reward.item = rewardItem;
		reward.quantity = 2;
		battleRewards.rewards.push_back(reward);
		run.stage.battleRewards = &battleRewards;
		CombatSettings settings;
		settings.game = &controller;
		CombatController& combat = run.flow.Start(settings);
		// The controller keeps what earlier cases were granted, so the checks compare differences
		// and not totals.
		const int tokensBefore = controller.GetItemQuantity(tokenItem);
		const int rewardsBefore = controller.GetItemQuantity(rewardItem);
		int tokensWhenWon = 0;
		// Reads the tokens while the win is being announced: they must already be granted by then.
		engine::Connection won = EventManager::OnBattleCompleted.Subscribe(
			[&]() { tokensWhenWon = controller.GetItemQuantity(tokenItem) - tokensBefore; });
		// Brings the battle to the wanted round before the enemy dies, because the stars depend on
		// the round of the win.
		while(combat.RoundCounter() < c.rounds)
			combat.Roll();
		combat.Die(*run.enemy);
		EXPECT_EQ(combat.Stars(), c.stars) << c.rounds;
		EXPECT_EQ(tokensWhenWon, c.tokens) << c.rounds;
		// Stops the test before the reward is read through a null pointer, which is what a win
		// without tokens returns.
		ASSERT_NE(combat.TokenReward(), nullptr);
		EXPECT_EQ(combat.TokenReward()->quantity, c.tokens) << c.rounds;
		EXPECT_EQ(controller.GetItemQuantity(rewardItem) - rewardsBefore, 2) << c.rounds;
	}
	// Without thresholds every win earns three stars and no tokens.
	StageRun run(5, false);
	run.flow.globals.battleMaxRounds.clear();
	run.flow.globals.battleTokenRewards.clear();
	CombatSettings settings;
	settings.game = &controller;
	CombatController& combat = run.flow.Start(settings);
	const int tokensBefore = controller.GetItemQuantity(tokenItem);
	combat.Die(*run.enemy);
	EXPECT_EQ(combat.Stars(), 3);
	EXPECT_EQ(combat.TokenReward(), nullptr);
	EXPECT_EQ(controller.GetItemQuantity(tokenItem), tokensBefore);
}

TEST(CombatOutcome, AnEnemyThatRunsAsTheLastWinsWithoutDropOrTokens)
{
	StageRun run(5, false);
	CombatController& combat = run.flow.Start();
	// No other enemy is left, so the escape wins the battle. A death would have given the drop for
	// certain, so the empty list shows that running away skips it.
	combat.Escape(*run.enemy);
	EXPECT_EQ(combat.Outcome(), BattleOutcome::Won);
	EXPECT_TRUE(combat.DropRewards().empty());
	EXPECT_EQ(run.flow.battle.stageAttempt->combatTokens, 0);
}

TEST(CombatOutcome, LeavingGoesToTheArmoryOrAfterTheBossGroupToTheCampaignAndClearsTheBus)
{
	struct Case {
		bool bossGroup;
		bool quit;
		int scene;
	};
	for(const Case& c : {Case{false, false, 10}, Case{true, false, 3}, Case{false, true, 3}})
	{
		StageRun run(5, false);
		// The boss group is the run's last; without it the group fought is not.
		if(!c.bossGroup)
			run.flow.battle.stageAttempt->enemyGroupTrackers.push_back(std::make_shared<EnemyGroupTracker>());
		CombatController& combat = run.flow.Start();
		// A static flag that would otherwise still be true from the case before.
		SceneParameters::exitFromCombat = false;
		// Set by hand to see where it goes: quitting records the two deaths in the run, while a
		// regular exit leaves the run at 0.
		run.flow.battle.playerController->heroesDefeated = 2;
		if(c.quit)
			CombatEventManager::QuitCombat();
		else
			CombatEventManager::ExitCombat();
		// The destination is known at once; the flag and the cleared bus are checked after the
		// clock has run out.
		EXPECT_EQ(combat.LeavingTo(), c.scene);
		combat.Clock().RunUntilIdle();
		EXPECT_TRUE(SceneParameters::exitFromCombat);
		EXPECT_FALSE(CombatEventManager::OnUnitDeathsChecked.HasSubscribers());
		EXPECT_EQ(run.flow.battle.stageAttempt->MaxHeroDeaths(), c.quit ? 2 : 0);
	}
}

// A battle of the real pack, built from a run as the battle scene builds it;
// the heroes ready their special abilities every round, as if the dice paid.
struct PackBattle {
	// Takes the starting heroes into the first stage and its first group. The group has to be
	// chosen before Build, which works from these settings.
	explicit PackBattle(float challengeModifier)
	{
		const Globals& globals = test::GameFixture::Pack().globals;
		std::vector<std::shared_ptr<StageUnitTracker>> team;
		for(const Adventurer* hero : globals.startingHeroes)
			team.push_back(std::make_shared<StageUnitTracker>(std::make_shared<UnitInstance>(hero, 5, 1)));
		run = std::make_shared<StageAttempt>(globals.stages.front(), team);
		run->currentEnemyGroup = run->enemyGroupTrackers.front();
		battleSettings.globals = &globals;
		battleSettings.stageAttempt = run;
		battleSettings.currentCombatDie = globals.combatDice.front();
		battleSettings.challengeModifier = challengeModifier;
		battle = BattleSetup::Build(battleSettings);
		// A place in the team may be empty, so null entries are skipped.
		for(UnitController* unit : battle->playerController->unitControllers)
			if(unit)
				input.heroPlan.readiedUnits.push_back(unit);
	}

	~PackBattle()
	{
		// Runs before the members go, so no subscription remains on the shared bus for the next
		// battle.
		CombatEventManager::ClearAll();
	}

	std::shared_ptr<StageAttempt> run;
	BattleSettings battleSettings;
	std::unique_ptr<BattleState> battle;
	test::ScriptedInput input;
};

TEST(CombatOutcome, BattlesOfThePackRunToVictoryAndToDefeat)
{
	struct Case {
		float challengeModifier;
		BattleOutcome outcome;
	};
	// The same team and seed meet a modifier of 3 and one of 40, so the modifier alone turns the
	// win into a loss.
	for(const Case& c : {Case{3.f, BattleOutcome::Won}, Case{40.f, BattleOutcome::Lost}})
	{
		PackBattle pack(c.challengeModifier);
		CombatSettings settings;
		settings.seed = 3;
		settings.input = &pack.input;
		CombatController combat(*pack.battle, settings);
		combat.Initialize();
		// The limit turns a battle that does not end into a failed test instead of one that hangs.
		EXPECT_TRUE(combat.Clock().RunUntilIdle(2000000));
		EXPECT_EQ(combat.Outcome(), c.outcome) << c.challengeModifier;
		EXPECT_GT(combat.RoundCounter(), 1);
	}
}

TEST(CombatOutcome, TheBattleSceneMovesTheClockOnWithTheFrames)
{
	test::GameFixture game;
	PackBattle pack(1.f);
	CombatSettings settings;
	settings.seed = 3;
	auto* scene = engine::Object::Create("CombatController")->AddComponent<CombatBehaviour>();
	// The scene is handed the settings and not the battle built in the helper, so it sets up its
	// own from them.
	scene->Begin(pack.battleSettings, settings);
	// Nothing here advances the combat clock directly; the engine's frames have to carry the
	// battle to its outcome.
	EXPECT_TRUE(game.engine.RunUntil([&]() { return scene->Controller()->Outcome() != BattleOutcome::None; }));
	EXPECT_EQ(scene->Controller()->Outcome(), BattleOutcome::Won);
}

} // namespace
