// Progress through one enemy group, the tokens of a run, the drop roll and
// the shown power of a group, on small groups and stages built in place.
#include "engine/platform/Random.h"
#include "game/model/EnemyGroup.h"
#include "game/model/Item.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

namespace {

EnemyGroup GroupOf(int battles)
{
	EnemyGroup group;
	group.battles.resize(battles);
	return group;
}

} // namespace



TEST(EnemyGroupTracker, TheCurrentBattleFollowsTheWins)
{
	const EnemyGroup group = GroupOf(3);
	Stage stage;
	stage.enemyGroups = {&group};
	struct Case {
		int won;
		std::optional<int> battle;
		bool defeated;
	};
	// The boss battle stays current once all are won; a negative count (from
	// a damaged save) reads as no win.
	const std::vector<Case> cases = {
		{-1, 0, false}, {0, 0, false}, {1, 1, false}, {2, 2, false}, {3, 2, true}, {4, std::nullopt, true},
	};
	for(const Case& c : cases) {
		EnemyGroupTracker tracker(&group, &stage, 0);
		tracker.SetBattlesCompleted(c.won);
		const Battle* expected = c.battle ? &group.battles[*c.battle] : nullptr;
		EXPECT_EQ(tracker.CurrentBattle(), expected) << c.won << " wins";
		EXPECT_EQ(tracker.Defeated(), c.defeated) << c.won << " wins";
		EXPECT_EQ(tracker.BossBattle(), &group.battles[2]);
	}

	// A group without battles, and a tracker without a group, have nothing to
	// fight and are never beaten.
	const EnemyGroup none = GroupOf(0);
	EnemyGroupTracker empty(&none, &stage, 0);
	EnemyGroupTracker blank;
	for(EnemyGroupTracker* tracker : {&empty, &blank}) {
		for(int won : {0, 1}) {
			tracker->battlesCompleted = won;
			EXPECT_EQ(tracker->CurrentBattle(), nullptr);
			EXPECT_FALSE(tracker->Defeated());
		}
		EXPECT_EQ(tracker->BossBattle(), nullptr);
		EXPECT_EQ(tracker->Power(test::GameFixture::Pack().globals), 0.f);
	}
	EXPECT_EQ(blank.ID(), 0);
	EXPECT_EQ(blank.BossName(), nullptr);
}



TEST(EnemyGroupTracker, PowerScalesTheBossBattleByLevelEvolutionAndMultipliers)
{
	// evoLevels of the pack: 0.06 at evolution 1 up to 0.12 at 7, 0.1 at 5.
	const Globals& globals = test::GameFixture::Pack().globals;
	EnemyUnit enemy;
	enemy.basePower = 10.f;
	struct Case {
		int level;
		int evoLevel;
		int groupIndex;
		float expected;
	};
	const std::vector<Case> cases = {
		// ceil(10 + 0.6) = 11, times 1 and 1.5, rounded up.
		{2, 1, 0, 17.f},
		// 11 times 1.25 times 1.5 is 20.625.
		{2, 1, 1, 21.f},
		{1, 1, 0, 15.f},
		{3, 5, 0, 18.f},
		// Past the table (never in loaded content): the last growth.
		{1, 9, 0, 15.f},
	};
	for(const Case& c : cases) {
		EnemyGroup group = GroupOf(2);
		group.battles[1].enemies = {&enemy};
		group.enemyStatsModifier = EnemyStatsModifier{{1.f, 1.5f}};
		Stage stage;
		stage.enemyLevel = c.level;
		stage.enemyEvoLevel = c.evoLevel;
		stage.enemyStatsModifier = EnemyStatsModifier{{1.f, 1.25f}};
		EnemyGroupTracker tracker(&group, &stage, c.groupIndex);
		EXPECT_EQ(tracker.Power(globals), c.expected) << "level " << c.level << " evolution " << c.evoLevel;
	}
}



TEST(StageAttemptTokens, RemovingNeverGoesBelowZeroAndSaysWhatItTook)
{
	struct Case {
		int held;
		int removed;
		int left;
		int taken;
	};
	const std::vector<Case> cases = {
		{30, 50, 0, 30}, {30, 10, 20, 10}, {30, 30, 0, 30}, {30, 0, 30, 0}, {30, -5, 30, 0}, {0, 10, 0, 0},
		{5, INT_MIN, 5, 0}, {5, INT_MAX, 0, 5},
	};
	for(const Case& c : cases) {
		StageAttempt run;
		run.combatTokens = c.held;
		EXPECT_EQ(run.RemoveTokens(c.removed), c.taken) << c.held << " - " << c.removed;
		EXPECT_EQ(run.combatTokens, c.left) << c.held << " - " << c.removed;
	}
	StageAttempt run;
	run.AddTokens(1000000);
	run.AddTokens(INT_MAX);
	EXPECT_EQ(run.combatTokens, INT_MAX);

	run.SetMaxHeroDeaths(2);
	run.SetMaxHeroDeaths(1);
	EXPECT_EQ(run.MaxHeroDeaths(), 2);
}



TEST(StageAttemptDrops, OnlyAContainerDrawnUnderTheFrequencyDrops)
{
	DropReward box;
	box.name = "box";
	Currency gold;
	gold.name = "gold";
	ProbabilityList boxes;
	boxes.probabilityRewards.resize(1);
	boxes.probabilityRewards[0].item = &box;
	boxes.probabilityRewards[0].probability = 1.f;
	ProbabilityList coins = boxes;
	coins.probabilityRewards[0].item = &gold;
	ProbabilityList noItem = boxes;
	noItem.probabilityRewards[0].item = nullptr;
	ProbabilityList empty;
	ProbabilityList toEmpty;
	toEmpty.probabilityLists = {{&empty, 1.f}};

	struct Case {
		const char* what;
		const ProbabilityList* table;
		float frequency;
		float draw;
		const DropReward* expected;
	};
	const std::vector<Case> cases = {
		{"always drops", &boxes, 1.f, 1.f, &box},
		{"frequency 0, draw 0", &boxes, 0.f, 0.f, &box},
		{"frequency 0, draw above 0", &boxes, 0.f, 0.001f, nullptr},
		{"under the frequency", &boxes, 0.4f, 0.4f, &box},
		{"over the frequency", &boxes, 0.4f, 0.41f, nullptr},
		{"a currency drawn", &coins, 1.f, 0.f, nullptr},
		{"a reward without item", &noItem, 1.f, 0.f, nullptr},
		{"a table without rewards", &toEmpty, 1.f, 0.f, nullptr},
		{"no table", nullptr, 1.f, 0.f, nullptr},
	};
	for(const Case& c : cases) {
		Stage stage;
		stage.dropRewards = c.table;
		stage.dropFrequency = c.frequency;
		StageAttempt run(&stage, {});
		engine::ScriptedRandom random;
		random.PushFloat(c.draw);
		EXPECT_EQ(run.GetDropReward(random), c.expected) << c.what;
	}
}
