// The Campaign's decisions as tables: what the browser shows for a stage,
// the rows a team stands in, the hero list's order, what a return to a run
// calls for, the group popup's button, and what a battle launch changes.
#include "game/campaign/CampaignRules.h"
#include "game/model/Adventurer.h"
#include "game/model/Content.h"
#include "game/model/DefenseStageInstance.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/SceneParameters.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/UnitInstance.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Art = CampaignRules::StageArt;
using Return = CampaignRules::Return;
using Launch = CampaignRules::Launch;

namespace {

// Heroes made for a case: a definition each, with a melee priority, a power and an id.
struct Heroes {
	std::vector<std::unique_ptr<Adventurer>> definitions;
	std::vector<std::unique_ptr<UnitInstance>> heroes;

	UnitInstance* Add(int id, int meleePriority, float power = 100.f, bool unlocked = true)
	{
		auto& definition = definitions.emplace_back(std::make_unique<Adventurer>());
		definition->id = id;
		definition->meleePriority = meleePriority;
		definition->basePower = power;
		return heroes.emplace_back(std::make_unique<UnitInstance>(definition.get(), unlocked)).get();
	}
};

std::vector<int> Ids(const std::vector<UnitInstance*>& heroes)
{
	std::vector<int> ids;
	for(const UnitInstance* hero : heroes)
		ids.push_back(hero->unit->id);
	return ids;
}

// A run of the pack's first stage with the player's first hero.
std::shared_ptr<StageAttempt> NewRun(GameController& game)
{
	const Stage* stage = game.GetContent().globals.stages.front();
	auto run = std::make_shared<StageAttempt>(stage,
		std::vector<std::shared_ptr<StageUnitTracker>>{std::make_shared<StageUnitTracker>(game.unitInstances.front())});
	game.stageAttempt = run;
	return run;
}

} // namespace



TEST(CampaignRules, TheBrowserShowsArrowsTheEnterButtonAndTheArtByTheStagesPlace)
{
	const std::vector<const Stage*>& stages = test::GameFixture::Pack().globals.stages;
	ASSERT_GE(stages.size(), 3u);
	const Stage* first = stages.front();
	const Stage* middle = stages[stages.size() / 2];
	const Stage* last = stages.back();
	const Stage outside;
	struct Case {
		const char* what;
		const Stage* selected;
		const Stage* current;
		bool previous, next, enter;
		Art art;
	};
	const Case cases[] = {
		{"the first stage, current", first, first, false, true, true, Art::Current},
		{"the first stage, completed", first, middle, false, true, false, Art::Completed},
		{"a middle stage, current", middle, middle, true, true, true, Art::Current},
		{"a middle stage, before the current one", middle, last, true, true, false, Art::Completed},
		{"a middle stage, not reached", middle, first, true, true, false, Art::Locked},
		{"the last stage, not reached", last, middle, true, false, false, Art::Locked},
		{"the last stage, current", last, last, true, false, true, Art::Current},
		{"a stage outside the campaign", &outside, first, false, false, false, Art::Locked},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		const CampaignRules::StageInfo info = CampaignRules::Browse(stages, c.selected, c.current);
		EXPECT_EQ(info.previousShown, c.previous);
		EXPECT_EQ(info.nextShown, c.next);
		EXPECT_EQ(info.enterShown, c.enter);
		EXPECT_EQ(info.art, c.art);
		// Only a completed stage's enemies are greyed.
		EXPECT_EQ(info.enemiesGreyed, c.art == Art::Completed);
	}
	// Stepping stops at the ends and outside the list.
	EXPECT_EQ(CampaignRules::Step(stages, first, 1), stages[1]);
	EXPECT_EQ(CampaignRules::Step(stages, first, -1), nullptr);
	EXPECT_EQ(CampaignRules::Step(stages, last, 1), nullptr);
	EXPECT_EQ(CampaignRules::Step(stages, &outside, 1), nullptr);
}



TEST(CampaignRules, TheTeamStandsInRowsByRangeAndAFullRowOverflows)
{
	struct Case {
		const char* what;
		std::vector<std::pair<int, int>> picked;	// id, melee priority, in the order picked
		int frontCards, backCards;
		std::vector<int> order, front, back;
	};
	const Case cases[] = {
		{"mixed ranges", {{1, 2}, {2, -1}, {3, 3}, {4, 0}}, 2, 2, {3, 1, 2, 4}, {3, 1}, {2, 4}},
		{"the larger range first, whatever its sign", {{1, 2}, {2, -3}}, 2, 2, {2, 1}, {1}, {2}},
		{"four melee heroes and two front cards", {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, 2, 2, {1, 2, 3, 4}, {1, 2}, {3, 4}},
		{"four melee heroes and three front cards", {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, 3, 3, {1, 2, 3, 4}, {1, 2, 3},
			{4}},
		{"back-liners overflow to the front", {{1, -1}, {2, -2}, {3, 0}}, 2, 2, {2, 1, 3}, {3}, {2, 1}},
		{"no room left: the last one is in no row but stays chosen", {{1, 1}, {2, 1}, {3, -1}}, 1, 1, {1, 2, 3}, {1},
			{2}},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		Heroes made;
		std::vector<UnitInstance*> chosen;
		for(const auto& [id, priority] : c.picked)
			chosen.push_back(made.Add(id, priority));
		const CampaignRules::TeamRows rows = CampaignRules::PlaceTeam(chosen, c.frontCards, c.backCards);
		EXPECT_EQ(Ids(chosen), c.order);
		EXPECT_EQ(Ids(rows.front), c.front);
		EXPECT_EQ(Ids(rows.back), c.back);
	}
}



TEST(CampaignRules, TheHeroListPutsUnlockedHeroesFirstByPowerThenId)
{
	Heroes made;
	UnitInstance* weak = made.Add(1, 1, 50.f);
	UnitInstance* strong = made.Add(2, 1, 300.f);
	UnitInstance* tiedLow = made.Add(3, 1, 100.f);
	UnitInstance* tiedHigh = made.Add(4, 1, 100.f);
	UnitInstance* locked = made.Add(9, 1, 900.f, false);
	struct Case {
		const char* what;
		const UnitInstance* a;
		const UnitInstance* b;
		int expected;
	};
	const Case cases[] = {
		{"higher power first", strong, weak, -1},
		{"lower power after", weak, strong, 1},
		{"equal power: higher id first", tiedHigh, tiedLow, -1},
		{"unlocked before locked, whatever the power", weak, locked, -1},
		{"locked after unlocked", locked, weak, 1},
		{"a hero against itself is a tie", strong, strong, 0},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(CampaignRules::SortTeamSelect(c.a, c.b), c.expected);
	}
}



TEST(CampaignRules, AReturnToTheRunCallsForWhatItsStateSays)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	const int maxRevives = 2;
	struct Case {
		const char* what;
		int group;	// the current group's index, -1 for none
		bool cleared;
		bool defeated;
		int revivesUsed;
		Return expected;
	};
	const Case cases[] = {
		{"a run just begun", -1, false, false, 0, Return::MapOnly},
		{"no group, even with the team down", -1, false, true, 0, Return::MapOnly},
		{"the team lost, a revive left", 0, false, true, 1, Return::TeamDefeated},
		{"the team lost, no revive left", 0, false, true, 2, Return::OutOfRevives},
		{"the team lost with a cleared group", 0, true, true, 2, Return::OutOfRevives},
		{"the boss group cleared", 1, true, false, 0, Return::StageCompleted},
		{"another group cleared", 0, true, false, 0, Return::GroupCleared},
		{"battles left in the group", 0, false, false, 0, Return::NextBattle},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		std::shared_ptr<StageAttempt> run = NewRun(game);
		ASSERT_EQ(run->enemyGroupTrackers.size(), 2u);
		if(c.group >= 0) {
			run->currentEnemyGroup = run->enemyGroupTrackers[static_cast<size_t>(c.group)];
			if(c.cleared)
				run->currentEnemyGroup->SetBattlesCompleted(
					static_cast<int>(run->currentEnemyGroup->enemyGroup->battles.size()));
		}
		run->teamDefeated = c.defeated;
		run->revivesUsed = c.revivesUsed;
		EXPECT_EQ(CampaignRules::Dispatch(*run, maxRevives), c.expected);
	}
}



TEST(CampaignRules, AGroupIsFoughtUntilClearedAndTheOthersWait)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	std::shared_ptr<StageAttempt> run = NewRun(game);
	EnemyGroupTracker* first = run->enemyGroupTrackers[0].get();
	EnemyGroupTracker* boss = run->enemyGroupTrackers[1].get();
	const int battles = static_cast<int>(first->enemyGroup->battles.size());
	ASSERT_EQ(battles, 2);

	struct Case {
		const char* what;
		bool firstCurrent;
		int firstWon;
		const EnemyGroupTracker* shown;
		bool locked, interactable;
		float progress;
	};
	const Case cases[] = {
		{"nothing fought yet", false, 0, first, false, true, 0.f},
		{"the group being fought", true, 1, first, false, true, 0.5f},
		{"another group while one is fought", true, 1, boss, true, false, 0.f},
		{"a cleared group, none current", false, battles, first, false, false, 1.f},
		{"a cleared group still current", true, battles, first, false, false, 1.f},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		run->currentEnemyGroup = c.firstCurrent ? run->enemyGroupTrackers[0] : nullptr;
		first->SetBattlesCompleted(c.firstWon);
		const CampaignRules::BattleButton button = CampaignRules::GroupButton(run.get(), c.shown);
		EXPECT_EQ(button.locked, c.locked);
		EXPECT_EQ(button.interactable, c.interactable);
		EXPECT_FLOAT_EQ(CampaignRules::Progress(c.shown), c.progress);
	}
	EXPECT_FALSE(CampaignRules::GroupButton(nullptr, first).interactable);
	EXPECT_FLOAT_EQ(CampaignRules::Progress(nullptr), 0.f);
}



TEST(CampaignRules, ALaunchPaysOnceMarksTheTeamLostAndHandsTheBattleOverOrChangesNothing)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	const Currency* energy = game.globals->pveEnergy;
	std::shared_ptr<StageAttempt> run = NewRun(game);
	EnemyGroupTracker& first = *run->enemyGroupTrackers[0];
	EnemyGroupTracker& boss = *run->enemyGroupTrackers[1];
	const int cost = first.enemyGroup->battleEnergyCost.quantity;
	ASSERT_GT(cost, 0);
	run->SetShowArmory(true);

	// Short of energy: nothing changes.
	game.RemoveCurrency(energy, game.GetItemQuantity(energy));
	game.AddCurrency(energy, cost - 1);
	EXPECT_EQ(CampaignRules::LaunchBattle(game, *run, first, false), Launch::NotEnoughEnergy);
	EXPECT_EQ(game.GetItemQuantity(energy), cost - 1);
	EXPECT_FALSE(run->teamDefeated);
	EXPECT_EQ(run->currentEnemyGroup, nullptr);
	EXPECT_TRUE(run->ShowArmory());
	EXPECT_EQ(SceneParameters::currentBattle, nullptr);

	// With it: paid once, the team down until a win, the group current.
	game.AddCurrency(energy, 2 * cost);
	const int before = game.GetItemQuantity(energy);
	EXPECT_EQ(CampaignRules::LaunchBattle(game, *run, first, false), Launch::Launched);
	EXPECT_EQ(game.GetItemQuantity(energy), before - cost);
	EXPECT_TRUE(run->teamDefeated);
	EXPECT_EQ(run->currentEnemyGroup.get(), &first);
	EXPECT_FALSE(run->ShowArmory());
	EXPECT_EQ(SceneParameters::currentBattle, first.CurrentBattle());

	// While it is fought no other group can be, and a cleared one never again.
	EXPECT_EQ(CampaignRules::LaunchBattle(game, *run, boss, false), Launch::Refused);
	first.SetBattlesCompleted(static_cast<int>(first.enemyGroup->battles.size()));
	run->currentEnemyGroup.reset();
	EXPECT_EQ(CampaignRules::LaunchBattle(game, *run, first, false), Launch::Refused);
	EXPECT_EQ(game.GetItemQuantity(energy), before - cost);

	// A tutorial's battle does not count as lost if the game closes.
	run->teamDefeated = false;
	EXPECT_EQ(CampaignRules::LaunchBattle(game, *run, boss, true), Launch::Launched);
	EXPECT_FALSE(run->teamDefeated);
	EXPECT_EQ(game.GetItemQuantity(energy), before - 2 * cost);
}



TEST(CampaignRules, ARunBeginsOnTheCurrentStageOrTheDefenseOfferOnly)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	const std::vector<const Stage*>& stages = game.GetContent().globals.stages;
	std::vector<UnitInstance*> team = {game.unitInstances[0].get(), game.unitInstances[1].get()};

	// Another stage makes no run.
	EXPECT_EQ(CampaignRules::BeginStageAttempt(game, stages[1], team), nullptr);
	EXPECT_EQ(game.stageAttempt, nullptr);

	// The current stage makes a campaign run of the team in its order, even
	// when the day's defense offer rolled the same stage.
	auto offer = std::make_shared<DefenseStageInstance>();
	offer->defenseStage = game.GetContent().defenseStages.All().front();
	offer->stage = game.currentStage;
	game.currentDefenseStageInstance = offer;
	std::shared_ptr<StageAttempt> run = CampaignRules::BeginStageAttempt(game, game.currentStage, team);
	ASSERT_NE(run, nullptr);
	EXPECT_EQ(game.stageAttempt, run);
	EXPECT_EQ(run->stage, game.currentStage);
	EXPECT_EQ(run->defenseStageInstance, nullptr);
	ASSERT_EQ(run->stageUnitTrackers.size(), 2u);
	EXPECT_EQ(run->stageUnitTrackers[0]->unitInstance.get(), team[0]);
	EXPECT_EQ(run->stageUnitTrackers[1]->unitInstance.get(), team[1]);
	EXPECT_EQ(run->enemyGroupTrackers.size(), game.currentStage->enemyGroups.size());
	EXPECT_EQ(run->currentEnemyGroup, nullptr);

	// The offer's own stage makes a defense run.
	game.currentDefenseStageInstance->stage = stages[2];
	run = CampaignRules::BeginStageAttempt(game, stages[2], team);
	ASSERT_NE(run, nullptr);
	EXPECT_EQ(run->defenseStageInstance, game.currentDefenseStageInstance);
}
