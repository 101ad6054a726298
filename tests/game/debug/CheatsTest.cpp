// The developers' cheat commands over the game model: what each grants or
// changes, what each leaves alone without what it needs, and that the
// save keeps what they did, a deleted save stays deleted and a reload
// replaces the state instead of adding to it.
#include "game/debug/Cheats.h"

#include "engine/platform/Files.h"
#include "game/model/Adventurer.h"
#include "game/model/CollectionItem.h"
#include "game/model/Content.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

// A run of the first stage with the player's first heroes, as the Campaign starts one.
void StartRun(GameController& game)
{
	// Takes the first four unlocked heroes in the order the controller lists them, fewer if fewer
	// are unlocked. The trackers are built on the controller's own unit instances, so a run
	// started here works with the same heroes the test looks at.
	std::vector<std::shared_ptr<StageUnitTracker>> team;
	for(const auto& hero : game.unitInstances)
		if(hero->unlocked && team.size() < 4)
			team.push_back(std::make_shared<StageUnitTracker>(hero));
	// The attempt is put straight into the controller, which is what gives the run-bound figures
	// of the first test something to read.
	game.stageAttempt = std::make_shared<StageAttempt>(game.GetContent().stages.Find(1), team);
}

// Takes the controller as const and returns an int, so the case table below can use this function
// itself as a figure.
int Unlocked(const GameController& game)
{
	return static_cast<int>(std::count_if(game.unitInstances.begin(), game.unitInstances.end(),
		[](const auto& hero) { return hero->unlocked; }));
}

// Lets the scheduled save happen.
void Settle(test::GameFixture& fixture)
{
	// Saves are scheduled rather than written within the call that changes something, so a test
	// must come through here before it looks at the save files or replaces the controller.
	fixture.engine.Step(5);
}

} // namespace



TEST(Cheats, EachCommandChangesItsFigureByWhatItGrantsAndNothingWithoutWhatItNeeds)
{
	const Globals& globals = test::GameFixture::Pack().globals;
	ASSERT_TRUE(globals.softCurrency && globals.hardCurrency && globals.unitXP);
	ASSERT_FALSE(globals.unitShards.empty());
	ASSERT_FALSE(globals.itemShards.empty());
	// The dice row cuts the player down to one die, so with a single die in the pack its expected
	// change would be zero and the row would prove nothing.
	ASSERT_GE(globals.combatDice.size(), 2u);
	const BattleItem* firstItem = globals.battleItems.front();
	const int heroes = static_cast<int>(globals.adventurers.size());

	// One row of the table. The setup runs before the figure is first read, so the change measures
	// the command alone; a command that refuses is expected to have a change of 0.
	struct Case {
		const char* command;
		std::function<void(GameController&)> setUp;
		std::function<int(const GameController&)> figure;
		int change;
		bool done;
	};
	// Builds a figure for one item. The inner lambda holds a copy of the pointer, since the
	// helper's own parameter is gone by the time the row is run.
	auto quantity = [](const Item* item) {
		return [item](const GameController& game) { return game.GetItemQuantity(item); };
	};
	// Without a run this gives -1 rather than 0, so a refused command that started a run anyway
	// would still be caught: the figure would go from -1 to at least 0.
	auto tokens = [](const GameController& game) { return game.stageAttempt ? game.stageAttempt->combatTokens : -1; };
	auto drops = [](const GameController& game) {
		return game.stageAttempt ? static_cast<int>(game.stageAttempt->dropRewards.size()) : -1;
	};
	auto nothing = [](GameController&) {};
	// Most changes are fixed amounts, but three follow from the pack. Dice go from 1 to the full
	// set, so five dice would mean a change of 4. Heroes grow by those a new player does not start
	// with. The level row expects the first hero to begin at level 1, so an enemy level of 6 would
	// mean a change of 5.
	const Case cases[] = {
		{"AddGold", nothing, quantity(globals.softCurrency), Cheats::gold, true},
		{"AddHardCurrency", nothing, quantity(globals.hardCurrency), Cheats::hardCurrency, true},
		{"AddHeroXp", nothing, quantity(globals.unitXP), Cheats::heroXp, true},
		{"AddAllItems", nothing, quantity(firstItem), 1, true},
		{"AddUnitShards", nothing, quantity(globals.unitShards.back()), Cheats::shards, true},
		{"AddItemShards", nothing, quantity(globals.itemShards.back()), Cheats::shards, true},
		{"AddBattleDice", [](GameController& game) { game.combatDice.resize(1); },
			[](const GameController& game) { return static_cast<int>(game.combatDice.size()); },
			static_cast<int>(globals.combatDice.size()) - 1, true},
		{"UnlockAllHeroes", nothing, &Unlocked, heroes - static_cast<int>(globals.startingHeroes.size()), true},
		{"AddTokens", &StartRun, tokens, Cheats::tokens, true},
		{"AddTokens", nothing, tokens, 0, false},
		{"AddLoot", nothing, drops, 0, false},
		{"DropOdds", nothing, drops, 0, false},
		{"OpenRunArmory", nothing, drops, 0, false},
		// The heroes to the enemies' level of the player's stage.
		{"LevelToStage", [](GameController& game) { game.currentStage = game.GetStage(5); },
			[](const GameController& game) { return game.unitInstances.front()->UnitLevel(); },
			test::GameFixture::Pack().stages.Find(5)->enemyLevel - 1, true},
	};
	for(const Case& each : cases) {
		SCOPED_TRACE(each.command);
		// A new fixture for each row keeps one command's grants and setup out of the next row's
		// figures; the two token rows depend on this, as one has a run and the other must not.
		test::GameFixture fixture;
		GameController& game = fixture.Controller();
		each.setUp(game);
		const int before = each.figure(game);
		EXPECT_EQ(Cheats::Run(each.command, game).done, each.done);
		EXPECT_EQ(each.figure(game), before + each.change);
	}
}



TEST(Cheats, AllItemsAlsoCountEachItemAsCollected)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	// Looks for the first battle item that has a collection entry still at level 0, so that the
	// single copy granted must show as level 1. Items without an entry are passed over.
	const BattleItem* item = nullptr;
	for(const BattleItem* each : game.globals->battleItems)
		if(!item && game.GetCollectionItem(each) && game.GetCollectionItem(each)->ItemLevel() == 0)
			item = each;
	ASSERT_NE(item, nullptr);
	Cheats::Run("AddAllItems", game);
	EXPECT_EQ(game.GetCollectionItem(item)->ItemLevel(), 1);
}



TEST(Cheats, PlayerLevelUpReachesExactlyTheNextLevelAndNothingAtTheTop)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	// Kept as the fixed starting point for both presses. Two further levels must exist, because
	// the loop climbs twice and expects first plus 1, then first plus 2.
	const PlayerLevel* first = game.playerLevel;
	ASSERT_TRUE(first && first->nextLevel && first->nextLevel->nextLevel);
	for(int press = 1; press <= 2; ++press) {
		EXPECT_TRUE(Cheats::Run("PlayerLevelUp", game).done);
		EXPECT_EQ(game.playerLevel->level, first->level + press);
	}
	// The ordinary level-up: the experience it cost is spent again.
	EXPECT_EQ(game.GetItemQuantity(game.globals->playerXP), 0);

	// The top level is set directly instead of being climbed to. Both level-up commands must then
	// report that nothing was done and leave the level pointer where it is.
	const PlayerLevel* top = game.globals->playerLevels.back();
	game.playerLevel = top;
	EXPECT_FALSE(Cheats::Run("PlayerLevelUp", game).done);
	EXPECT_EQ(game.playerLevel, top);
	EXPECT_FALSE(Cheats::Run("AllLevelUp", game).done);
	EXPECT_EQ(game.playerLevel, top);
}



TEST(Cheats, VipLevelUpHoldsThePointsTheLevelAsksFor)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	ASSERT_TRUE(game.vipLevel && game.vipLevel->nextLevel);
	// Remembered before the command runs, because afterwards the controller's level has moved on
	// and its next level would be a different one.
	const VIPLevel* next = game.vipLevel->nextLevel;
	EXPECT_TRUE(Cheats::Run("VipLevelUp", game).done);
	EXPECT_EQ(game.vipLevel, next);
	// Checked as at least the requirement, not as an exact amount, so points held beyond what the
	// level asks for are accepted.
	EXPECT_GE(game.GetItemQuantity(next->unlockRequirements.currency), next->unlockRequirements.quantity);
	game.vipLevel = game.globals->vipLevels.back();
	EXPECT_FALSE(Cheats::Run("VipLevelUp", game).done);
}



TEST(Cheats, HeroLevelsGoDownByFiveToNoLessThanOneAndUpToThePlayersLevelOnlyForUnlockedHeroes)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	ASSERT_GE(game.unitInstances.size(), 6u);
	UnitInstance& three = *game.unitInstances[0];
	UnitInstance& ten = *game.unitInstances[1];
	UnitInstance& locked = *game.unitInstances.back();
	ASSERT_TRUE(three.unlocked && ten.unlocked && !locked.unlocked);
	// The three levels cover the three outcomes of a drop by five: 3 would fall to -2 and is held
	// at 1, 10 becomes 5, and the locked hero stays at 8.
	three.SetUnitLevel(3);
	ten.SetUnitLevel(10);
	locked.SetUnitLevel(8);
	Cheats::Run("ReduceHeroLevels", game);
	EXPECT_EQ(three.UnitLevel(), 1);
	EXPECT_EQ(ten.UnitLevel(), 5);
	EXPECT_EQ(locked.UnitLevel(), 8);

	Cheats::Run("AllLevelUp", game);
	// The player's level is read after the command, so the comparison holds even if the command
	// has raised the player as well as the heroes.
	EXPECT_EQ(three.UnitLevel(), game.playerLevel->level);
	EXPECT_EQ(ten.UnitLevel(), game.playerLevel->level);
	EXPECT_EQ(locked.UnitLevel(), 8);
}



TEST(Cheats, TheDifficultyRisesByATenthFromTheUnlockStageAndIsOnlyStoredBeforeIt)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	const Stage* unlock = game.globals->challengeModifierUnlock;
	ASSERT_TRUE(unlock && unlock->id > 1);
	game.currentStage = game.GetStage(1);
	// The field is the stored value and the method is the one in effect. Before the unlock stage
	// the method stays at 1, and a second press stores 1.1 again instead of climbing to 1.2, so
	// presses made too early do not pile up.
	for(int press = 0; press < 2; ++press) {
		Cheats::Run("IncreaseChallengeModifier", game);
		EXPECT_FLOAT_EQ(game.challengeModifier, 1.1f);
		EXPECT_FLOAT_EQ(game.ChallengeModifier(), 1.f);
	}
	game.currentStage = unlock;
	// The early presses left 1.1 stored. Starting again from 1 makes the two presses below give
	// 1.1 and then 1.2; without this they would end at 1.3.
	game.challengeModifier = 1.f;
	Cheats::Run("IncreaseChallengeModifier", game);
	Cheats::Run("IncreaseChallengeModifier", game);
	EXPECT_NEAR(game.ChallengeModifier(), 1.2f, 1e-6f);
	Cheats::Run("ResetChallengeModifier", game);
	EXPECT_FLOAT_EQ(game.ChallengeModifier(), 1.f);
}



TEST(Cheats, SkippingCompletesEveryTutorialUnlocksTheMageAndPaysOnceAndReplaysTakeOnlyTheirOwn)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	const Globals& globals = *game.globals;
	ASSERT_TRUE(globals.debugMage && globals.debugGoldReward.item);
	// One tutorial is already completed and another is in progress, so skipping has to add just
	// the missing ones and also clear the current one.
	game.completedTutorials = {globals.stageTutorial};
	game.currentTutorial = globals.stageInfoTutorial;
	const int gold = game.GetItemQuantity(globals.debugGoldReward.item);

	Cheats::Run("SkipTutorials", game);
	// The two size checks belong together: the list must be as long as the pack's tutorials, and
	// the set shows that no entry repeats. Adding the completed one again would make the list one
	// too long.
	EXPECT_EQ(game.completedTutorials.size(), globals.tutorials.size());
	EXPECT_EQ(std::set<const Tutorial*>(game.completedTutorials.begin(), game.completedTutorials.end()).size(),
		globals.tutorials.size());
	EXPECT_EQ(game.currentTutorial, nullptr);
	EXPECT_EQ(game.GetItemQuantity(globals.debugGoldReward.item), gold + globals.debugGoldReward.quantity);
	// Stays false when no hero instance belongs to the mage, so a missing instance fails the test
	// just as a locked one does.
	bool mageUnlocked = false;
	for(const auto& hero : game.unitInstances)
		if(hero->unit == globals.debugMage)
			mageUnlocked = hero->unlocked;
	EXPECT_TRUE(mageUnlocked);

	struct Replay {
		const char* command;
		std::vector<const Tutorial*> replayed;
	};
	const Replay replays[] = {
		{"TutorialHeroes", {globals.levelUpHeroTutorial, globals.unlockHeroTutorial}},
		{"TutorialChests", {globals.basicChestTutorial, globals.premiumChestTutorial}},
		{"TutorialMarket", {globals.marketTutorial}},
		{"TutorialConditions", {globals.conditionsTutorial}},
		{"TutorialDailyTasks", {globals.dailyTasksTutorial}},
	};
	// The replays run one after another on the same player, each starting from what the last one
	// left. The size check therefore needs every row to name tutorials that no earlier row has
	// taken out.
	for(const Replay& replay : replays) {
		SCOPED_TRACE(replay.command);
		const std::vector<const Tutorial*> before = game.completedTutorials;
		EXPECT_TRUE(Cheats::Run(replay.command, game).done);
		EXPECT_EQ(game.completedTutorials.size(), before.size() - replay.replayed.size());
		for(const Tutorial* tutorial : before) {
			const bool replayed = std::find(replay.replayed.begin(), replay.replayed.end(), tutorial)
				!= replay.replayed.end();
			const bool kept = std::find(game.completedTutorials.begin(), game.completedTutorials.end(), tutorial)
				!= game.completedTutorials.end();
			// Exactly one of the two must be true: a tutorial of this command has to be gone, and
			// any other has to be still completed.
			EXPECT_NE(replayed, kept) << tutorial->name;
		}
	}
	// With nothing completed there is nothing to take back, so a replay command reports that it
	// did nothing.
	game.completedTutorials.clear();
	EXPECT_FALSE(Cheats::Run("TutorialChests", game).done);
}



TEST(Cheats, WithoutTutorialsOrGoldInTheDesignDataTheyChangeNothing)
{
	LoadResult pack = ContentLoader::Load(ContentLoader::DefaultFolder());
	ASSERT_TRUE(pack.Ok());
	// This test's own copy of the pack, loaded here and changed before any use.
	Globals& globals = const_cast<Content&>(*pack.content).globals;
	globals.tutorials.clear();
	// The pointer is kept before the globals lose it, so the amount held can still be asked for
	// after the design data no longer names a gold currency.
	const Currency* gold = globals.softCurrency;
	globals.softCurrency = nullptr;
	// Built after the pack is changed, so the controller starts on the altered data. It is also
	// declared after the pack, so it is destroyed first and the content outlives its user.
	test::GameFixture fixture(1, *pack.content);
	GameController& game = fixture.Controller();
	const int unlocked = Unlocked(game);
	const int held = game.GetItemQuantity(gold);

	EXPECT_FALSE(Cheats::Run("SkipTutorials", game).done);
	EXPECT_FALSE(Cheats::Run("AddGold", game).done);
	EXPECT_EQ(Unlocked(game), unlocked);
	EXPECT_EQ(game.GetItemQuantity(gold), held);
	EXPECT_TRUE(game.completedTutorials.empty());
}



TEST(Cheats, TheDailyRefreshRunsAtOnceWhateverTheDate)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	ASSERT_FALSE(game.dailyTasks.empty());
	// Each figure the refresh resets is first moved off its fresh value; otherwise the checks
	// below would pass even if the command did nothing.
	game.SetAdsWatched(3);
	game.defenseStagesCompleted = 2;
	game.dailyTasks.front()->SetQuantity(1);
	ASSERT_FALSE(game.shopTrackers.empty());
	ASSERT_FALSE(game.shopTrackers.front()->shopItemTrackers.empty());
	game.shopTrackers.front()->shopItemTrackers.front()->purchased = true;

	Cheats::Run("RefreshDailyTimers", game);
	EXPECT_EQ(game.AdsWatched(), 0);
	EXPECT_EQ(game.defenseStagesCompleted, 0);
	EXPECT_EQ(game.dailyTasks.front()->Quantity(), 0);
	for(const auto& item : game.shopTrackers.front()->shopItemTrackers)
		EXPECT_FALSE(item->purchased);
	EXPECT_EQ(game.LastRefreshTime(), engine::DateOnly(game.Now()));
}



TEST(Cheats, WhatTheCommandsChangeIsInTheNextStartsSave)
{
	test::GameFixture fixture;
	{
		GameController& game = fixture.Controller();
		Cheats::Run("UnlockAllHeroes", game);
		Cheats::Run("AddBattleDice", game);
		Settle(fixture);
	}
	// The next start of the game, on the same folder.
	engine::Object::Destroy(GameController::instance->GetObject());
	// The step lets the destruction take effect before the fixture is asked for a controller
	// again, so the one that follows is a new start reading the save.
	fixture.engine.Step();
	GameController& next = fixture.Controller();
	EXPECT_EQ(Unlocked(next), static_cast<int>(next.unitInstances.size()));
	EXPECT_EQ(next.combatDice.size(), next.globals->combatDice.size());
}



TEST(Cheats, ADeletedSaveIsNotBroughtBackByTheNextSave)
{
	// A separate fixture finds out what a new player holds. Its controller is destroyed before the
	// second fixture is made, because the controller is reached through one static instance.
	test::GameFixture fresh;
	const int newPlayersGold = fresh.Controller().GetItemQuantity(fresh.Controller().globals->softCurrency);
	engine::Object::Destroy(GameController::instance->GetObject());
	fresh.engine.Step();

	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	const Currency* gold = game.globals->softCurrency;
	game.SetItemQuantity(gold, 777776);
	game.completedTutorials = {game.globals->stageTutorial};
	Settle(fixture);
	// A second save makes the first the backup.
	game.AddCurrency(gold, 1);
	Settle(fixture);
	ASSERT_TRUE(engine::files::Exists(game.SaveGameName()));
	ASSERT_TRUE(engine::files::Exists(game.BackupSaveName()));

	// Asked twice in the popup; the command itself deletes.
	ASSERT_TRUE(Cheats::Find("DeleteSave")->confirm);
	// Leaves a change pending when the delete runs. The save this schedules must not write the old
	// player back, which the steps after the delete give it the chance to do.
	game.AddCurrency(gold, 1);
	EXPECT_TRUE(Cheats::Run("DeleteSave", game).done);
	EXPECT_FALSE(engine::files::Exists(game.SaveGameName()));
	EXPECT_FALSE(engine::files::Exists(game.BackupSaveName()));
	Settle(fixture);
	// The state in memory has to be a new player's too, not just the files gone, or the next save
	// would store the deleted player again.
	EXPECT_EQ(game.GetItemQuantity(gold), newPlayersGold);
	EXPECT_TRUE(game.completedTutorials.empty());

	// The next change saves the new player, not the deleted one.
	game.AddCurrency(gold, 5);
	Settle(fixture);
	engine::Object::Destroy(GameController::instance->GetObject());
	fixture.engine.Step();
	EXPECT_EQ(fixture.Controller().GetItemQuantity(gold), newPlayersGold + 5);
	EXPECT_TRUE(fixture.Controller().completedTutorials.empty());
}



TEST(Cheats, ASaveThatCannotBeDeletedIsSaidSoAndThePlayerIsKept)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	const Currency* gold = game.globals->softCurrency;
	game.SetItemQuantity(gold, 4242);
	Settle(fixture);
	// A backup that is a folder with something in it cannot be removed.
	std::filesystem::remove(game.BackupSaveName());
	// The file has to be removed first, since a folder cannot be created where a file of that name
	// stands. The inner folder keeps the outer one from being empty, and a plain remove fails on a
	// folder that is not empty.
	std::filesystem::create_directories(game.BackupSaveName() / "inside");

	const CheatOutcome outcome = Cheats::Run("DeleteSave", game);
	EXPECT_FALSE(outcome.done);
	EXPECT_NE(outcome.line.find("could not"), std::string::npos);
	EXPECT_EQ(game.GetItemQuantity(gold), 4242);
}



TEST(Cheats, AReloadReplacesTheStateWithTheSavesTwiceOverAndANewPlayerWithoutOne)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	const Currency* gold = game.globals->softCurrency;
	game.SetItemQuantity(gold, 5000);
	game.completedTutorials = {game.globals->stageTutorial};
	Settle(fixture);
	const size_t heroes = game.unitInstances.size();
	const size_t tasks = game.dailyTasks.size();

	// The second pass shows that lists are replaced: a reload that appended would give twice the
	// heroes and tasks. It also shows that the save still holds 5000 after the unsaved 9 of the
	// first pass.
	for(int reload = 0; reload < 2; ++reload) {
		SCOPED_TRACE(reload);
		// Changed in memory, not saved before the reload.
		game.SetItemQuantity(gold, 9);
		game.completedTutorials.push_back(game.globals->stageInfoTutorial);
		EXPECT_TRUE(Cheats::Run("ReloadSave", game).done);
		Settle(fixture);
		EXPECT_EQ(game.GetItemQuantity(gold), 5000);
		EXPECT_EQ(game.completedTutorials, std::vector<const Tutorial*>{game.globals->stageTutorial});
		EXPECT_EQ(game.unitInstances.size(), heroes);
		EXPECT_EQ(game.dailyTasks.size(), tasks);
	}

	// Both files have to go, so that the reload finds neither a save nor a backup to restore the
	// 5000 from.
	std::filesystem::remove(game.SaveGameName());
	std::filesystem::remove(game.BackupSaveName());
	Cheats::Run("ReloadSave", game);
	EXPECT_TRUE(game.completedTutorials.empty());
	EXPECT_NE(game.GetItemQuantity(gold), 5000);
	EXPECT_EQ(game.unitInstances.size(), heroes);
}



TEST(Cheats, EveryCommandHasAUniqueNameAndRunsOnANewPlayer)
{
	std::set<std::string> names;
	for(const CheatCommand& command : Cheats::Commands()) {
		SCOPED_TRACE(command.name);
		// Inserting into the set reports false for a name already there, which is how a duplicate
		// shows up.
		EXPECT_TRUE(names.insert(command.name).second);
		// The popup's buttons are named after them and say what they do.
		EXPECT_FALSE(std::string(command.label).empty());
		test::GameFixture fixture;
		const CheatOutcome outcome = Cheats::Run(command, fixture.Controller());
		// Whether the command was done is not checked, because some refuse without a run; each
		// must still give a line to show.
		EXPECT_FALSE(outcome.line.empty());
		// Runs on while the fixture is alive, so that work the command has scheduled happens
		// inside this command's trace.
		fixture.engine.Step(5);
	}
}
