// The player's state through the save file: written and read back whole, the
// gates on the build number, ids the design data no longer has, damaged
// files kept aside with the backup tried, interrupted writes, and the
// coalescing of save requests.
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/serial/Lists.h"
#include "engine/serial/Writer.h"
#include "game/model/Adventurer.h"
#include "game/model/CollectionItem.h"
#include "game/model/Content.h"
#include "game/model/DefenseStageInstance.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/ItemQuantity.h"
#include "game/model/PlayerData.h"
#include "game/model/SaveFile.h"
#include "game/model/SaveNotice.h"
#include "game/model/StageAttempt.h"
#include "game/model/UnitInstance.h"
#include "game/model/Version.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace files = engine::files;

// The runs of a test share this pack, so definitions can be compared by pointer even across a
// reload.
const Globals& Pack()
{
	return test::GameFixture::Pack().globals;
}



// A game whose data folder outlives it, so that a second run can start on
// what the first left.
class GameRun {
public:
	// The folder is set before Controller() is first called, because the game looks for its save
	// when it starts.
	explicit GameRun(const std::filesystem::path& folder)
	{
		game.environment.dataFolder = folder;
	}

	GameController& Controller()
	{
		return game.Controller();
	}

	// Open to the tests, which step the engine through it to let delayed saves run.
	test::GameFixture game;
};



// Gives the wallet's own entry, not a copy: writing its quantity changes what the next save holds,
// without going through a grant or a purchase.
std::shared_ptr<ItemQuantity> Gold(GameController& controller)
{
	return controller.GetCurrencyFromWallet(Pack().softCurrency);
}



// What FillState chose from the pack, for the comparison after a reload.
struct Filled {
	// These point into the pack, not into the game, so they stay good after the run that FillState
	// filled has ended.
	const PlayerLevel* playerLevel = nullptr;
	const VIPLevel* vipLevel = nullptr;
	const Stage* currentStage = nullptr;
	std::vector<const CombatDie*> combatDice;
	const DefenseStage* defenseStage = nullptr;
	const Stage* defenseMap = nullptr;
	const Trait* defenseCondition = nullptr;
};



// Every list and record of the state filled, with numbers at their limits,
// and every definition the state names other than a new player's.
Filled FillState(GameController& controller)
{
	const Globals& globals = Pack();
	Filled filled;
	// Second entries where the pack has them, so that a member the save
	// forgets cannot come back as the start-up default.
	auto second = [](const auto& list) { return list.size() > 1 ? list[1] : list.front(); };
	// One assignment sets the state and the expected value together, so the two cannot drift
	// apart.
	filled.playerLevel = controller.playerLevel = second(globals.playerLevels);
	filled.vipLevel = controller.vipLevel = second(globals.vipLevels);
	filled.currentStage = controller.currentStage = second(globals.stages);
	for(const CombatDie* die : globals.combatDice)
		if(die != globals.startingDice)
			filled.combatDice.push_back(die);
	// With nothing but the starting die in the pack, the full list is used, so that back() below
	// has an element to return.
	if(filled.combatDice.empty())
		filled.combatDice = globals.combatDice;
	controller.combatDice = filled.combatDice;
	controller.currentCombatDie = filled.combatDice.back();
	// A defense offer on the first defense stage's last map.
	EXPECT_FALSE(globals.defenseStages.empty());
	auto offer = std::make_shared<DefenseStageInstance>();
	filled.defenseStage = offer->defenseStage = globals.defenseStages.front();
	filled.defenseMap = offer->stage = filled.defenseStage->possibleStages.back();
	filled.defenseCondition = offer->condition = globals.enemyTraits.back();
	controller.currentDefenseStageInstance = offer;

	// The first and last currency get different limits, so entries that changed places would show.
	// This needs two currencies, as with one the second write would replace the first.
	controller.currencies.front()->quantity = INT_MAX;
	controller.currencies.back()->quantity = INT_MAX - 1;
	controller.battleItems.front()->quantity = 7;
	controller.itemShards.front()->quantity = 8;
	controller.unitShards.front()->quantity = 9;
	controller.collectionItems.front()->itemLevel = 3;
	controller.collectionItems.front()->itemsCollected = 11;
	controller.adsWatched = INT_MAX;
	controller.defenseStagesCompleted = INT_MAX;
	controller.defenseRefreshesUsed = 2;
	// 1.75 has an exact binary form, so the test can compare the float for equality after the
	// reload.
	controller.challengeModifier = 1.75f;
	controller.unitInstances.back()->level = 44;
	controller.unitInstances.back()->evoLevel = 7;
	controller.unitInstances.back()->unlocked = true;
	controller.dailyTasks.front()->quantity = 2;
	controller.achievements.back()->rewardClaimed = true;
	// Period stamps in the past: one from the future starts again at the load.
	controller.gachaItemTrackers.front()->lastFreePull = 638400000000000006;
	controller.shopTrackers.front()->lastRefresh = 638400000000000003;
	controller.shopTrackers.front()->shopItemTrackers.front()->purchased = true;
	controller.rewardCardTrackers.front()->rewardsLeft = 3;
	controller.rewardCardTrackers.front()->lastRewardTime = 638400000000000001;
	controller.dailyRewardsTracker->currentDay = 4;
	controller.dailyRewardCollected = true;
	controller.completedTutorials = {globals.tutorials.front(), globals.tutorials.back()};
	// A refresh stamp past today holds the refresh back on the next start,
	// so that start-up changes nothing the test compares.
	controller.lastRefreshTime = UINT64_MAX - engine::TicksPerDay;
	// The past stamps in this function end in different digits, 0 to 6. A save that mixed up two
	// of them would bring back the wrong digit.
	controller.pveEnergyLastGenerated = 638400000000000000;
	controller.dailyTasksGenerated = 638400000000000002;
	controller.defenseAttemptsRefreshed = 638400000000000004;
	controller.starterPackTimer = 638400000000000005;
	controller.ratingRequestTimer = 5;
	controller.starterPackShowed = true;
	controller.starterPackPurchased = true;
	controller.ratedApp = true;

	// A run through the first stage: every group, the second one current,
	// two heroes with equipment, a drop collected.
	const Stage* stage = globals.stages.front();
	// Built by hand rather than by playing, so each member can hold a value that a fresh run would
	// not have.
	auto attempt = std::make_shared<StageAttempt>();
	attempt->stage = stage;
	for(size_t i = 0; i < stage->enemyGroups.size(); ++i) {
		auto tracker = std::make_shared<EnemyGroupTracker>();
		tracker->enemyGroup = stage->enemyGroups[i];
		tracker->stage = stage;
		tracker->enemyLevel = stage->enemyLevel;
		tracker->enemyEvoLevel = stage->enemyEvoLevel;
		// The first group counts as fought to its end and the others as one battle in: three
		// groups, the first with four battles, would give 4, 1, 1.
		tracker->battlesCompleted = static_cast<int>(i == 0 ? tracker->enemyGroup->battles.size() : 1);
		tracker->enemyStatInt = static_cast<int>(i);
		// Groups without a named boss keep a null name. ExpectFilled works out the same condition
		// again, so a change here has to be made there too.
		if(tracker->enemyGroup->boss && !tracker->enemyGroup->boss->enemyNames.empty())
			tracker->bossName = tracker->enemyGroup->boss->enemyNames.back();
		attempt->enemyGroupTrackers.push_back(tracker);
	}
	// This function returns a value, so a fatal ASSERT cannot be used in it; with fewer than two
	// groups, at(1) below throws instead of reading past the end.
	EXPECT_GE(attempt->enemyGroupTrackers.size(), 2u);
	// The same object as in the list, not an equal one. The save has to keep that link, and
	// ExpectFilled checks it.
	attempt->currentEnemyGroup = attempt->enemyGroupTrackers.at(1);
	for(int i = 0; i < 2; ++i) {
		auto member = std::make_shared<StageUnitTracker>(controller.unitInstances[static_cast<size_t>(i)]);
		// Hero 0 carries item 0 in slot 1, and hero 1 carries item 1 in slot 2. Slot 0 stays empty
		// for both, so a save that closed up the gaps would be noticed.
		member->battleItems[static_cast<size_t>(i + 1)] = globals.battleItems[static_cast<size_t>(i)];
		attempt->stageUnitTrackers.push_back(member);
	}
	// Again an entry shared with the list, this time the second hero.
	attempt->currentArmoryUnit = attempt->stageUnitTrackers.back();
	attempt->combatTokens = INT_MAX;
	attempt->revivesUsed = 1;
	attempt->teamDefeated = true;
	attempt->showArmory = true;
	EXPECT_FALSE(globals.dropRewards.empty());
	attempt->dropRewards = {globals.dropRewards.front(), globals.dropRewards.back()};
	controller.stageAttempt = attempt;
	return filled;
}



// The state FillState set, member by member, as a game started on its save
// has it.
void ExpectFilled(const GameController& controller, const Filled& filled)
{
	// The values below repeat those in FillState by hand; a new member needs a line in both
	// functions.
	const Globals& globals = Pack();
	EXPECT_EQ(controller.playerLevel, filled.playerLevel);
	EXPECT_EQ(controller.vipLevel, filled.vipLevel);
	EXPECT_EQ(controller.currentStage, filled.currentStage);
	EXPECT_EQ(controller.combatDice, filled.combatDice);
	EXPECT_EQ(controller.currentCombatDie, filled.combatDice.back());
	// Stops this function when the offer is missing, before the lines that follow the pointer.
	ASSERT_TRUE(controller.currentDefenseStageInstance);
	EXPECT_EQ(controller.currentDefenseStageInstance->defenseStage, filled.defenseStage);
	EXPECT_EQ(controller.currentDefenseStageInstance->stage, filled.defenseMap);
	EXPECT_EQ(controller.currentDefenseStageInstance->condition, filled.defenseCondition);

	EXPECT_EQ(controller.currencies.front()->quantity, INT_MAX);
	EXPECT_EQ(controller.currencies.back()->quantity, INT_MAX - 1);
	EXPECT_EQ(controller.battleItems.front()->quantity, 7);
	EXPECT_EQ(controller.itemShards.front()->quantity, 8);
	EXPECT_EQ(controller.unitShards.front()->quantity, 9);
	EXPECT_EQ(controller.collectionItems.front()->itemLevel, 3);
	EXPECT_EQ(controller.collectionItems.front()->itemsCollected, 11);
	EXPECT_EQ(controller.adsWatched, INT_MAX);
	EXPECT_EQ(controller.defenseStagesCompleted, INT_MAX);
	EXPECT_EQ(controller.defenseRefreshesUsed, 2);
	EXPECT_EQ(controller.challengeModifier, 1.75f);
	EXPECT_EQ(controller.unitInstances.back()->level, 44);
	EXPECT_EQ(controller.unitInstances.back()->evoLevel, 7);
	EXPECT_TRUE(controller.unitInstances.back()->unlocked);
	EXPECT_EQ(controller.dailyTasks.front()->Quantity(), 2);
	EXPECT_TRUE(controller.achievements.back()->RewardClaimed());
	EXPECT_EQ(controller.gachaItemTrackers.front()->lastFreePull, 638400000000000006u);
	EXPECT_EQ(controller.shopTrackers.front()->lastRefresh, 638400000000000003u);
	EXPECT_TRUE(controller.shopTrackers.front()->shopItemTrackers.front()->purchased);
	EXPECT_EQ(controller.rewardCardTrackers.front()->rewardsLeft, 3);
	EXPECT_EQ(controller.rewardCardTrackers.front()->lastRewardTime, 638400000000000001u);
	ASSERT_TRUE(controller.dailyRewardsTracker);
	EXPECT_EQ(controller.dailyRewardsTracker->currentDay, 4);
	EXPECT_TRUE(controller.dailyRewardCollected);
	EXPECT_EQ(controller.completedTutorials,
		(std::vector<const Tutorial*>{globals.tutorials.front(), globals.tutorials.back()}));
	// This stamp lies far ahead and must still come back unchanged, unlike the period stamps.
	// Taking one day off the maximum leaves room to add a day without wrapping round to a small
	// number.
	EXPECT_EQ(controller.lastRefreshTime, UINT64_MAX - engine::TicksPerDay);
	EXPECT_EQ(controller.pveEnergyLastGenerated, 638400000000000000u);
	EXPECT_EQ(controller.dailyTasksGenerated, 638400000000000002u);
	EXPECT_EQ(controller.defenseAttemptsRefreshed, 638400000000000004u);
	EXPECT_EQ(controller.starterPackTimer, 638400000000000005u);
	EXPECT_EQ(controller.ratingRequestTimer, 5u);
	EXPECT_TRUE(controller.starterPackShowed);
	EXPECT_TRUE(controller.starterPackPurchased);
	EXPECT_TRUE(controller.ratedApp);

	const auto& attempt = controller.stageAttempt;
	ASSERT_TRUE(attempt);
	const Stage* stage = globals.stages.front();
	EXPECT_EQ(attempt->stage, stage);
	// The loop indexes both lists together, so their sizes must agree first.
	ASSERT_EQ(attempt->enemyGroupTrackers.size(), stage->enemyGroups.size());
	for(size_t i = 0; i < stage->enemyGroups.size(); ++i) {
		SCOPED_TRACE(i);
		const auto& tracker = attempt->enemyGroupTrackers[i];
		EXPECT_EQ(tracker->enemyGroup, stage->enemyGroups[i]);
		EXPECT_EQ(tracker->stage, stage);
		EXPECT_EQ(tracker->enemyLevel, stage->enemyLevel);
		EXPECT_EQ(tracker->enemyEvoLevel, stage->enemyEvoLevel);
		EXPECT_EQ(tracker->battlesCompleted, static_cast<int>(i == 0 ? tracker->enemyGroup->battles.size() : 1));
		EXPECT_EQ(tracker->enemyStatInt, static_cast<int>(i));
		const EnemyUnit* boss = tracker->enemyGroup->boss;
		// A group whose boss is missing or has no names must come back with a null name, not with
		// some other group's.
		EXPECT_EQ(tracker->bossName, boss && !boss->enemyNames.empty() ? boss->enemyNames.back() : nullptr);
	}
	// The current group is the list's own entry again, not a copy.
	EXPECT_EQ(attempt->currentEnemyGroup, attempt->enemyGroupTrackers[1]);
	ASSERT_EQ(attempt->stageUnitTrackers.size(), 2u);
	for(size_t i = 0; i < 2; ++i) {
		SCOPED_TRACE(i);
		const auto& member = attempt->stageUnitTrackers[i];
		// Compared with this run's own hero. The first run's objects are gone, so the load must
		// have tied the member to the new instance.
		EXPECT_EQ(member->unitInstance, controller.unitInstances[i]);
		// Goes through the empty slots too, so an item that turned up in a second slot would fail.
		for(size_t slot = 0; slot < member->battleItems.size(); ++slot)
			EXPECT_EQ(member->battleItems[slot], slot == i + 1 ? globals.battleItems[i] : nullptr);
	}
	EXPECT_EQ(attempt->currentArmoryUnit, attempt->stageUnitTrackers.back());
	EXPECT_EQ(attempt->combatTokens, INT_MAX);
	EXPECT_EQ(attempt->revivesUsed, 1);
	EXPECT_TRUE(attempt->teamDefeated);
	EXPECT_TRUE(attempt->showArmory);
	EXPECT_EQ(attempt->dropRewards, (std::vector<const DropReward*>{globals.dropRewards.front(), globals.dropRewards.back()}));
}



// Encodes the state as it is now without touching the disk, so two games can be compared byte for
// byte whatever their files hold.
std::vector<std::uint8_t> Saved(const GameController& controller)
{
	return SaveFile::Encode(controller.MakePlayerData());
}



// The records of a file, or a failure when it is missing or does not decode.
engine::nrbf::Result<PlayerData> Stored(const std::filesystem::path& path)
{
	// A missing file becomes a failed result like a damaged one, so a test needs a single check
	// before reading the records.
	const auto bytes = files::ReadAll(path);
	if(!bytes)
		return engine::nrbf::Result<PlayerData>::Failure("no file");
	return SaveFile::Decode(*bytes);
}



// The gold a file's records hold.
int StoredGold(const PlayerData& stored)
{
	// Null entries are skipped, and a wallet without gold gives 0. The tests compare with amounts
	// above 0, so a missing entry cannot pass for the right one.
	for(const auto& entry : stored.currencies)
		if(entry && entry->id == Pack().softCurrency->id)
			return entry->quantity;
	return 0;
}



// Writes the bytes as given, replacing what was there, without the engine's atomic write. Damaged
// content, even an empty file, reaches the disk just as the case wants it.
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
	std::ofstream out(path, std::ios::binary);
	out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}



// The files moved aside in the folder.
std::vector<std::string> KeptAside(const std::filesystem::path& folder)
{
	// Names without the folder, in whatever order the directory gives them; tests with more than
	// one look at the number alone.
	std::vector<std::string> names;
	for(const auto& entry : std::filesystem::directory_iterator(folder))
		if(entry.path().filename().string().find(".damaged-") != std::string::npos)
			names.push_back(entry.path().filename().string());
	return names;
}

} // namespace



// Saves a new player and then a filled one, starts a second game on the same folder, and compares
// both the encoded state and, for the filled player, the single members.
TEST(SaveGameTest, AStateComesBackEqualFieldByField)
{
	for(const bool full : {false, true}) {
		SCOPED_TRACE(full ? "a full player" : "a new player");
		test::TempDir folder;
		std::vector<std::uint8_t> written;
		Filled filled;
		{
			// The block ends the first game before the second starts, as a real restart does; the
			// folder, the bytes and the expected values are declared outside to outlive it.
			GameRun first(folder.Path());
			GameController& controller = first.Controller();
			if(full)
				filled = FillState(controller);
			controller.Save();
			written = Saved(controller);
		}
		GameRun second(folder.Path());
		GameController& controller = second.Controller();
		EXPECT_TRUE(controller.saveLoadProblem.empty()) << controller.saveLoadProblem;
		EXPECT_EQ(controller.loadDroppedIds, 0);
		// Saved again, the state gives the same records.
		EXPECT_EQ(Saved(controller), written);
		// And each member is the value that was set, not one the start-up made.
		if(full)
			ExpectFilled(controller, filled);
	}
}



// Ties the game's own version to the gates of the next test, and fixes how versions are compared
// and which texts are refused.
TEST(SaveGameTest, TheGameVersionPassesEveryGate)
{
	const auto version = Version::Parse(GAME_VERSION);
	ASSERT_TRUE(version);
	// 1.1.0 is the last gate in the table below, so a lower game version would fail to restore
	// daily rewards that it had written itself.
	EXPECT_GE(*version, *Version::Parse("1.1.0"));
	// A version with fewer parts comes before the same one followed by a zero. That is why a save
	// of build "1.1" gets no daily rewards below while "1.1.0" does.
	EXPECT_LT(*Version::Parse("1.1"), *Version::Parse("1.1.0"));
	// One part is too few and five are too many; an empty part, a sign and a letter are refused as
	// well.
	EXPECT_FALSE(Version::Parse("1"));
	EXPECT_FALSE(Version::Parse("1.2.3.4.5"));
	EXPECT_FALSE(Version::Parse("1..2"));
	EXPECT_FALSE(Version::Parse("1.-2"));
	EXPECT_FALSE(Version::Parse("v1.2"));
}



// Applies one and the same filled record under different build numbers. A field from before its
// gate must come back as its default even though the record holds a value for it.
TEST(SaveGameTest, OlderBuildsRestoreOnlyWhatTheyWrote)
{
	struct Case {
		const char* build;
		// One flag for each group of members that share a gate, in the order in which the gates
		// open.
		bool starterPack, challenge, achievements, defenseCounters, rating, refresh, rated, dailyRewards;
	};
	// Each gate has a row just below it and one at it, such as 0.9.1 and 0.9.2 for the defense
	// counters. The rows 1.0.7 and 1.0.12 also need the parts compared as numbers: as text,
	// "1.0.7" would come after "1.0.12" and pass its gate.
	const std::vector<Case> cases{
		{"0.2.0", false, false, false, false, false, false, false, false},
		{"0.2.1", true, false, false, false, false, false, false, false},
		{"0.3.0", true, true, false, false, false, false, false, false},
		{"0.9.1", true, true, true, false, false, false, false, false},
		{"0.9.2", true, true, true, true, false, false, false, false},
		{"1.0.7", true, true, true, true, true, false, false, false},
		{"1.0.11", true, true, true, true, true, false, false, false},
		{"1.0.12", true, true, true, true, true, true, false, false},
		{"1.0.13", true, true, true, true, true, true, true, false},
		{"1.1", true, true, true, true, true, true, true, false},
		{"1.1.0", true, true, true, true, true, true, true, true},
		{GAME_VERSION, true, true, true, true, true, true, true, true},
	};
	test::GameFixture game;
	GameController& controller = game.Controller();
	FillState(controller);
	controller.starterPackTimer = 99;
	// Taken once, with the members all filled; the loop changes nothing but the build number.
	PlayerData stored = controller.MakePlayerData();
	for(const Case& test : cases) {
		SCOPED_TRACE(test.build);
		stored.buildNumber = test.build;
		// Applied on the state the row before left behind, with no fresh game in between. The
		// first row follows the filled state, so values that are gated off have to be reset, not
		// merely left alone.
		controller.ApplyPlayerData(stored);
		EXPECT_EQ(controller.starterPackTimer, test.starterPack ? 99u : 0u);
		EXPECT_EQ(controller.starterPackPurchased, test.starterPack);
		// Without a stored value the modifier is 1, not 0.
		EXPECT_EQ(controller.challengeModifier, test.challenge ? 1.75f : 1.f);
		// Behind the gate the list is empty after this call, rather than made up from the pack.
		EXPECT_EQ(controller.achievements.size(), test.achievements ? Pack().achievements.size() : 0u);
		EXPECT_EQ(controller.defenseRefreshesUsed, test.defenseCounters ? 2 : 0);
		EXPECT_EQ(controller.ratingRequestTimer, test.rating ? 5u : 0u);
		EXPECT_EQ(controller.lastRefreshTime, test.refresh ? stored.lastRefreshTime : 0u);
		EXPECT_EQ(controller.ratedApp, test.rated);
		// The missing tracker is a null pointer, so code running after an old save was applied
		// cannot take it for granted.
		EXPECT_EQ(controller.dailyRewardsTracker != nullptr, test.dailyRewards);
		EXPECT_EQ(controller.dailyRewardCollected, test.dailyRewards);
		// Ungated fields load whatever the build.
		EXPECT_EQ(controller.adsWatched, INT_MAX);
		// The heroes match the pack's number after each load, so applying a record repeatedly does
		// not make the list grow.
		EXPECT_EQ(controller.unitInstances.size(), Pack().adventurers.size());
		// A load replaces what it fills; it never adds the stored entries twice.
		EXPECT_EQ(controller.activeQuests.size(), controller.dailyTasks.size() + controller.achievements.size());
		EXPECT_EQ(controller.dailyTasks.size(), Pack().dailyTasks.size());
	}
}



// A listener that hears of the quests during a load must already find the stored progress and the
// complete lists, not a half-filled state.
TEST(SaveGameTest, QuestProgressRestoredIsAnnouncedWithItsListsWhole)
{
	test::GameFixture game;
	GameController& controller = game.Controller();
	FillState(controller);
	const PlayerData stored = controller.MakePlayerData();
	// Moved away from the record after it was taken, so that a listener hearing the old state
	// would see 0 and false instead of 2 and true.
	controller.dailyTasks.front()->quantity = 0;
	controller.achievements.back()->rewardClaimed = false;

	// What a listener finds when it hears of the quests.
	int announced = 0;
	// Stays at -1 when nothing is announced or when the task list is still empty at that moment,
	// both of which fail the check below.
	int task = -1;
	bool claimed = false;
	engine::Connection listening = EventManager::OnQuestUpdated.Subscribe([&] {
		// Each announcement overwrites what the one before saw, so the checks look at the state
		// the last one found.
		++announced;
		task = controller.dailyTasks.empty() ? -1 : controller.dailyTasks.front()->quantity;
		// The size is compared first, so back() is never asked of a list that is still empty, and
		// a list cut short counts as not claimed.
		claimed = controller.achievements.size() == Pack().achievements.size()
			&& controller.achievements.back()->rewardClaimed;
	});
	controller.ApplyPlayerData(stored);
	EXPECT_GT(announced, 0);
	EXPECT_EQ(task, 2);
	EXPECT_TRUE(claimed);
}



// Puts an unknown id in five places of an otherwise good save and starts a game on it: the load
// goes on, counts the five, and keeps what lies around them.
TEST(SaveGameTest, IdsTheDesignDataNoLongerHasAreDropped)
{
	test::TempDir folder;
	PlayerData stored;
	{
		GameRun first(folder.Path());
		GameController& controller = first.Controller();
		FillState(controller);
		stored = controller.MakePlayerData();
	}
	const size_t items = stored.battleItems.size();
	const size_t heroes = stored.units.size();
	// Second in the list, so that the first entry, with its quantity of 7, shows whether its
	// neighbours survived the removal.
	stored.battleItems.insert(stored.battleItems.begin() + 1, std::make_shared<ItemData>(ItemData{987654, 3}));
	stored.units.push_back(std::make_shared<UnitData>(UnitData{987654, 3, 2, true}));
	stored.stageAttempt->stageUnitTrackers[0]->unitID = 987654;
	// The unknown item is in the fifth slot and the zeros before it mean no item. Only the unknown
	// id may be counted as dropped, not the zeros.
	stored.stageAttempt->stageUnitTrackers[1]->battleItemIds = {0, 0, 0, 0, 987654};
	stored.currentStageID = 987654;
	// Written after the first run has ended, so nothing that run saves on quitting can replace it.
	WriteFile(folder / "playerInfo.dat", SaveFile::Encode(stored));

	// Opened before the second game starts, because the message looked for below is logged during
	// the load.
	engine::LogCapture log;
	GameRun second(folder.Path());
	GameController& controller = second.Controller();
	EXPECT_TRUE(controller.saveLoadProblem.empty());
	// The battle item, the hero, the member's hero, the item in the slot and the current stage
	// make five.
	EXPECT_EQ(controller.loadDroppedIds, 5);
	EXPECT_EQ(controller.battleItems.size(), items);
	EXPECT_EQ(controller.battleItems.front()->quantity, 7);
	EXPECT_EQ(controller.unitInstances.size(), heroes);
	// The start-up default stands in for the unknown stage.
	EXPECT_EQ(controller.currentStage, Pack().stages.front());
	ASSERT_TRUE(controller.stageAttempt);
	const auto& members = controller.stageAttempt->stageUnitTrackers;
	// The member whose hero is unknown keeps its place with a null hero, so code that walks the
	// team after a load has to expect one.
	ASSERT_EQ(members.size(), 2u);
	EXPECT_EQ(members[0]->unitInstance, nullptr);
	EXPECT_TRUE(log.Contains("Unit Instance not found!"));
	for(const BattleItem* slot : members[1]->battleItems)
		EXPECT_EQ(slot, nullptr);
}



// A defense run involves two stages: the map it is fought on and the defense stage that sets its
// strength. The load has to put each in its own place.
TEST(SaveGameTest, ADefenseRunComesBackOnItsMapWithItsGroupsOnTheDefenseStage)
{
	test::GameFixture game;
	GameController& controller = game.Controller();
	ASSERT_FALSE(Pack().defenseStages.empty());
	const DefenseStage* defense = Pack().defenseStages.front();
	ASSERT_FALSE(defense->possibleStages.empty());
	const Stage* map = defense->possibleStages.front();
	PlayerData stored = controller.MakePlayerData();
	auto attempt = std::make_shared<StageAttemptData>();
	// The id is the defense stage's and not the map's. The flag on the next line says which of the
	// two lists it belongs to, and the instance names the map.
	attempt->stageID = defense->id;
	attempt->defenseStage = true;
	// The last 0 stands for none, so it must not count as an id that was dropped; the result of 0
	// below depends on that.
	attempt->defenseStageInstance = std::make_shared<DefenseStageInstanceData>(DefenseStageInstanceData{defense->id, map->id, 0});
	ASSERT_FALSE(map->enemyGroups.empty());
	auto group = std::make_shared<EnemyGroupTrackerData>();
	group->enemyGroupID = map->enemyGroups.front()->id;
	// No real run gives a count below zero; it stands in for a file whose number is wrong.
	group->battlesCompleted = -5;
	attempt->enemyGroupTrackers = {group};
	// The same object as the list's entry, as in a real run, so the load can be checked for
	// keeping the two linked.
	attempt->currentEnemyGroup = group;
	stored.stageAttempt = attempt;

	EXPECT_EQ(controller.ApplyPlayerData(stored), 0);
	ASSERT_TRUE(controller.stageAttempt);
	// The run itself is on the map, while the group's tracker below points at the defense stage
	// and takes its enemy level from there.
	EXPECT_EQ(controller.stageAttempt->stage, map);
	ASSERT_EQ(controller.stageAttempt->enemyGroupTrackers.size(), 1u);
	const auto& tracker = controller.stageAttempt->enemyGroupTrackers.front();
	EXPECT_EQ(tracker, controller.stageAttempt->currentEnemyGroup);
	EXPECT_EQ(tracker->stage, defense);
	EXPECT_EQ(tracker->enemyLevel, defense->enemyLevel);
	// A count that would index before the first battle is kept inside the group.
	EXPECT_EQ(tracker->battlesCompleted, 0);
}



// Starts a game on eleven kinds of broken file, each with and without a backup. The broken file
// must be moved aside unchanged and the game must go on from the backup or as a new player.
TEST(SaveGameTest, DamagedFilesAreKeptAsideAndTheBackupIsTried)
{
	std::vector<std::uint8_t> good;
	std::vector<std::uint8_t> backup;
	{
		test::GameFixture maker;
		GameController& controller = maker.Controller();
		good = Saved(controller);
		// The backup's gold differs from the new player's 0, which is how the test later tells
		// what the game started on.
		Gold(controller)->quantity = 4242;
		backup = Saved(controller);
	}
	// Makes damage that lies in the content: the records are well formed and decode as such, but
	// one member does not fit the player's data.
	auto graph = [](const std::function<void(engine::nrbf::ClassObject&)>& change) {
		PlayerData base;
		// With a valid build number in the base, the change a case makes is what gets the file
		// refused.
		base.buildNumber = GAME_VERSION;
		auto player = SaveFile::ToValue(base);
		change(*player);
		return engine::nrbf::Write(*player, SaveFile::libraryName);
	};
	// Makes damage in the raw bytes, working on a copy so that the good save serves the next case
	// as well.
	auto with = [&good](const std::function<void(std::vector<std::uint8_t>&)> change) {
		std::vector<std::uint8_t> bytes = good;
		change(bytes);
		return bytes;
	};
	struct Case {
		const char* name;
		std::vector<std::uint8_t> bytes;
	};
	const std::vector<Case> cases{
		{"an empty file", {}},
		{"cut after the header", with([](auto& b) { b.resize(17); })},
		{"cut halfway", with([](auto& b) { b.resize(b.size() / 2); })},
		{"cut before the end record", with([](auto& b) { b.pop_back(); })},
		{"a wrong header", with([](auto& b) { b[0] = 5; })},
		{"a length far past the end", {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 12, 2, 0, 0, 0,
			0xFF, 0xFF, 0xFF, 0x7F, 'x'}},
		{"an unknown record type", with([](auto& b) { b[17] = 0x63; })},
		{"trailing bytes", with([](auto& b) { b.push_back(0); })},
		{"a member of the wrong type", graph([](auto& player) {
			// Replaced by position under the same name, with a float as its type: a reader that
			// went by the name alone would take it.
			player.members[2] = engine::nrbf::Member{"vipLevel", engine::nrbf::MemberType::Primitive(
				engine::nrbf::PrimitiveType::Single), 1.f};
		})},
		{"a list whose size exceeds its array", graph([](auto& player) {
			auto list = std::get<std::shared_ptr<engine::nrbf::ClassObject>>(player.Find("units")->value);
			// The list claims three heroes while the base player's array holds none, so trusting
			// the size would read past the array.
			for(auto& member : list->members)
				if(member.name == "_size")
					member.value = std::int32_t{3};
		})},
		{"a build number that is no version", graph([](auto& player) { player.members[0].value = std::string("1.x"); })},
	};

	for(const Case& test : cases) {
		for(const bool withBackup : {true, false}) {
			SCOPED_TRACE(std::string(test.name) + (withBackup ? ", with a backup" : ", without a backup"));
			// A folder for each pass, so a file kept aside by one case is not counted in the next.
			test::TempDir folder;
			WriteFile(folder / "playerInfo.dat", test.bytes);
			if(withBackup)
				WriteFile(folder / "playerInfo.dat.bak", backup);
			GameRun run(folder.Path());
			GameController& controller = run.Controller();
			// Set even when the backup could be used, so the player can be told in both cases.
			EXPECT_FALSE(controller.saveLoadProblem.empty());
			const auto aside = KeptAside(folder.Path());
			ASSERT_EQ(aside.size(), 1u);
			// Searching backwards from position 0 can match at the start alone, which makes this a
			// test for the prefix; the rest of the name is left open.
			EXPECT_EQ(aside[0].rfind("playerInfo.dat.damaged-", 0), 0u) << aside[0];
			// The moved file still has its bytes, down to the empty file, so nothing of it is
			// lost.
			EXPECT_EQ(files::ReadAll(folder / aside[0]), test.bytes);
			// The backup's state, or a new player.
			EXPECT_EQ(Gold(controller)->quantity, withBackup ? 4242 : 0);

			// The next save writes a fresh file; the damaged one stays aside.
			controller.Save();
			EXPECT_TRUE(Stored(folder / "playerInfo.dat"));
			EXPECT_EQ(KeptAside(folder.Path()), aside);
		}
	}
}



// A backup that is damaged too must not be deleted or overwritten, and the game still has to start
// with a full set of heroes.
TEST(SaveGameTest, WhenNeitherFileLoadsBothAreKeptAside)
{
	test::TempDir folder;
	WriteFile(folder / "playerInfo.dat", {1, 2, 3});
	WriteFile(folder / "playerInfo.dat.bak", {4, 5, 6});
	GameRun run(folder.Path());
	GameController& controller = run.Controller();
	// The message has to name the backup as well as the save, since both were lost to the load.
	EXPECT_NE(controller.saveLoadProblem.find("playerInfo.dat.bak"), std::string::npos) << controller.saveLoadProblem;
	EXPECT_EQ(KeptAside(folder.Path()).size(), 2u);
	EXPECT_EQ(controller.unitInstances.size(), Pack().adventurers.size());
}



// Cuts off a third save at two points and checks that the second one is still the save and the
// first one still its backup.
TEST(SaveGameTest, AnInterruptedSaveLeavesTheLastSavedState)
{
	for(const auto fault : {files::WriteFault::DuringWrite, files::WriteFault::BeforeRename}) {
		SCOPED_TRACE(fault == files::WriteFault::DuringWrite ? "during the write" : "before the rename");
		test::TempDir folder;
		{
			GameRun first(folder.Path());
			GameController& controller = first.Controller();
			// Two whole saves come first, 100 and then 200, so the file holds 200 and the backup
			// 100 when the fault strikes at 300.
			Gold(controller)->quantity = 100;
			controller.Save();
			Gold(controller)->quantity = 200;
			controller.Save();
			Gold(controller)->quantity = 300;
			files::SetWriteFaultForTesting(fault);
			controller.Save();
			// Killed there: nothing after it reaches the disk, not even the
			// save that quitting makes.
			files::SetWriteFaultForTesting(files::WriteFault::ReadOnly, -1);
		}
		// Lifted after the block, since the save made on quitting must still meet the fault, and
		// before the second game, which has to be able to write.
		files::SetWriteFaultForTesting(files::WriteFault::None);
		GameRun second(folder.Path());
		GameController& controller = second.Controller();
		EXPECT_TRUE(controller.saveLoadProblem.empty()) << controller.saveLoadProblem;
		// Neither the 300 that was cut off nor the 100 of the backup: the file itself was left
		// whole.
		EXPECT_EQ(Gold(controller)->quantity, 200);
		// The backup is the save before, untouched: it is made only once the
		// new file is whole, just before that replaces the old one.
		const auto backup = Stored(folder / "playerInfo.dat.bak");
		ASSERT_TRUE(backup);
		EXPECT_EQ(StoredGold(*backup), 100);
	}
}



// Asks for three saves without stepping the engine between them and counts the lines that saving
// logs.
TEST(SaveGameTest, SaveRequestsInOneFrameWriteOnceWithTheLastState)
{
	test::GameFixture game;
	GameController& controller = game.Controller();
	// Lets the saves that starting up asked for finish first, so they are not counted with the
	// three requests.
	game.engine.RunUntilIdle(600);
	engine::LogCapture log;
	for(int gold : {1, 2, 3}) {
		Gold(controller)->quantity = gold;
		controller.InvokeSave();
	}
	game.engine.RunUntilIdle(600);
	int saves = 0;
	// The comparison adds 1 for a matching line and 0 for another.
	for(const auto& line : log.Lines())
		saves += line.message == "SAVING";
	EXPECT_EQ(saves, 1);
	const auto stored = Stored(controller.SaveGameName());
	ASSERT_TRUE(stored);
	// The state is gathered when the delayed save runs, not when it is asked for, so the last
	// amount is the one stored.
	EXPECT_EQ(StoredGold(*stored), 3);
}



// Deletes with no file there, then with both files there, and then checks that the running game
// can write its save anew.
TEST(SaveGameTest, DeleteSaveRemovesTheFileAndItsBackup)
{
	test::GameFixture game;
	GameController& controller = game.Controller();
	engine::LogCapture log;
	// A game that has just started has no file yet; deleting then must be logged and do nothing
	// more.
	controller.DeleteSave();
	EXPECT_TRUE(log.Contains("No file to delete!"));
	// The first save has nothing to replace. The second one turns the first into the backup, so
	// both files exist for the deletion.
	controller.Save();
	controller.Save();
	ASSERT_TRUE(files::Exists(controller.BackupSaveName()));
	controller.DeleteSave();
	EXPECT_TRUE(log.Contains("Found file! And deleting it!"));
	EXPECT_FALSE(files::Exists(controller.SaveGameName()));
	EXPECT_FALSE(files::Exists(controller.BackupSaveName()));
	// The state in memory is untouched, and the next change writes it again.
	controller.InvokeSave();
	game.engine.RunUntilIdle(600);
	EXPECT_TRUE(files::Exists(controller.SaveGameName()));
}



// A requested save waits for a delay, and a player may quit inside it. The change must still be on
// disk for the next start.
TEST(SaveGameTest, QuittingWritesASaveStillWaitingForItsDelay)
{
	test::TempDir folder;
	// Twice: each run quits with its change still waiting, and the next one
	// starts on it.
	for(const int gold : {512, 1024}) {
		SCOPED_TRACE(gold);
		{
			GameRun run(folder.Path());
			GameController& controller = run.Controller();
			// Runs out the saves of the start-up, so that the one found waiting below comes from
			// this change.
			run.game.engine.RunUntilIdle(600);
			Gold(controller)->quantity = gold;
			controller.InvokeSave();
			// Without a save still waiting when the block ends, the test would pass without
			// showing anything about quitting.
			ASSERT_TRUE(controller.IsInvoking("Save"));
		}
		GameRun next(folder.Path());
		EXPECT_EQ(Gold(next.Controller())->quantity, gold);
	}
}



// Lets two saves fail in a row and then quits, with the device either working again or still
// refusing. What the next start finds depends on that last try.
TEST(SaveGameTest, ASaveTheDeviceRefusesKeepsBothFilesIsToldOnceAndIsTriedAgain)
{
	struct Case {
		const char* name;
		files::WriteFault fault;
		// A full disk and a folder that cannot be written are different notices, as the player has
		// to do something different about each.
		SaveNotice told;
		// Whether the device takes writes again before the game quits.
		bool recovers;
	};
	const Case cases[] = {
		{"a full disk that is freed", files::WriteFault::NoSpace, SaveNotice::NoSpace, true},
		{"a full disk that stays full", files::WriteFault::NoSpace, SaveNotice::NoSpace, false},
		{"a read-only folder made writable", files::WriteFault::ReadOnly, SaveNotice::NotWritable, true},
		{"a read-only folder that stays so", files::WriteFault::ReadOnly, SaveNotice::NotWritable, false},
	};
	for(const Case& test : cases) {
		SCOPED_TRACE(test.name);
		test::TempDir folder;
		const std::filesystem::path file = folder / "playerInfo.dat";
		std::vector<std::uint8_t> saved;
		std::vector<std::uint8_t> backup;
		{
			GameRun run(folder.Path());
			GameController& controller = run.Controller();
			run.game.engine.RunUntilIdle(600);
			// After these two saves the file holds 200 and the backup 100, the pair that the
			// failing saves must leave alone.
			Gold(controller)->quantity = 100;
			ASSERT_TRUE(controller.Save());
			Gold(controller)->quantity = 200;
			ASSERT_TRUE(controller.Save());
			saved = *files::ReadAll(file);
			backup = *files::ReadAll(folder / "playerInfo.dat.bak");
			// Clears what starting up may have queued, so the entries seen below come from the
			// failed saves.
			controller.popupQueue.Clear();

			engine::LogCapture log;
			// Passed with -1 so that the fault outlasts a single save: both tries below and,
			// unless it is lifted, the one on quitting meet it.
			files::SetWriteFaultForTesting(test.fault, -1);
			for(const int gold : {300, 400}) {
				Gold(controller)->quantity = gold;
				EXPECT_FALSE(controller.Save());
				// Neither file is touched, and nothing is left beside them.
				EXPECT_EQ(files::ReadAll(file), saved);
				EXPECT_EQ(files::ReadAll(folder / "playerInfo.dat.bak"), backup);
				// A leftover temporary file would take up room on a disk that is already full, so
				// a failed save has to remove its own.
				EXPECT_FALSE(files::Exists(folder / "playerInfo.dat.tmp"));
				EXPECT_FALSE(files::Exists(folder / "playerInfo.dat.bak.tmp"));
				// Told once, at the first failure.
				const bool first = gold == 300;
				// The first failure sets the notice; the second, with 400 gold, must leave it at
				// None.
				EXPECT_EQ(controller.saveNotice, first ? test.told : SaveNotice::None);
				EXPECT_EQ(controller.popupQueue.Entries(),
					first ? std::vector<PopupType>{PopupType::SaveNotice} : std::vector<PopupType>{});
				// Reset by hand after each try, so that a second telling would be seen as new
				// rather than mistaken for the first.
				controller.saveNotice = SaveNotice::None;
				controller.popupQueue.Clear();
			}
			// The log names the file.
			bool named = false;
			// Looks for an error line holding the file's full path, so the log tells which file
			// could not be written.
			for(const auto& line : log.Lines())
				named |= line.level == engine::LogLevel::Error && line.message.find(file.string()) != std::string::npos;
			EXPECT_TRUE(named);
			if(test.recovers)
				files::SetWriteFaultForTesting(files::WriteFault::None);
			// Quitting tries once more.
		}
		// After a case that never recovered, the fault is still set here and would reach the next
		// game and the next case.
		files::SetWriteFaultForTesting(files::WriteFault::None);

		// The next start loads the newest state that reached the disk, and
		// the file before it is the backup.
		GameRun next(folder.Path());
		GameController& controller = next.Controller();
		EXPECT_TRUE(controller.saveLoadProblem.empty()) << controller.saveLoadProblem;
		// If the device recovered, quitting wrote 400 and the 200 moved to the backup. If not, the
		// pair is still 200 and 100.
		EXPECT_EQ(Gold(controller)->quantity, test.recovers ? 400 : 200);
		const auto kept = Stored(folder / "playerInfo.dat.bak");
		ASSERT_TRUE(kept);
		EXPECT_EQ(StoredGold(*kept), test.recovers ? 200 : 100);
	}
}



// A file that exists but cannot be read is not damaged and may be good again later. The game is
// played without it, holds back its saves and leaves both files as they are.
TEST(SaveGameTest, AFileThatMayNotBeReadIsLeftWhereItIsAndNeverSavedOver)
{
	for(const bool withBackup : {true, false}) {
		SCOPED_TRACE(withBackup ? "with a backup" : "without a backup");
		test::TempDir folder;
		const std::filesystem::path file = folder / "playerInfo.dat";
		const std::filesystem::path backupFile = folder / "playerInfo.dat.bak";
		{
			GameRun run(folder.Path());
			GameController& controller = run.Controller();
			run.game.engine.RunUntilIdle(600);
			// Leaves 500 in the file and 400 in the backup, so the amount seen tells which of them
			// was loaded.
			Gold(controller)->quantity = 400;
			controller.Save();
			Gold(controller)->quantity = 500;
			controller.Save();
		}
		if(!withBackup)
			files::Remove(backupFile);
		// Both are optional values. Without a backup the second is empty, and comparing it later
		// also shows that no backup was created meanwhile.
		const auto saved = files::ReadAll(file);
		const auto backup = files::ReadAll(backupFile);
		files::SetReadFaultForTesting(file);
		{
			GameRun run(folder.Path());
			GameController& controller = run.Controller();
			// Played on the backup, or as a new player; nothing is taken for damage.
			EXPECT_EQ(Gold(controller)->quantity, withBackup ? 400 : 0);
			EXPECT_TRUE(KeptAside(folder.Path()).empty());
			// This notice differs from the one for damage, and the reason for holding the saves
			// can be asked for as text.
			EXPECT_EQ(controller.saveNotice, SaveNotice::Unreadable);
			EXPECT_FALSE(controller.SavesHeldBecause().empty());
			Gold(controller)->quantity = 900;
			EXPECT_FALSE(controller.Save());
			// The first request gets time to run and the second is still waiting when the game
			// quits, so both ways to a delayed save are tried beside the direct one.
			controller.InvokeSave();
			run.game.engine.Step(3);
			controller.InvokeSave();
		}
		// Lifted once the game has quit, so that the save on quitting still found the file
		// unreadable, and before the comparison, which has to read it.
		files::SetReadFaultForTesting(file, false);
		EXPECT_EQ(files::ReadAll(file), saved);
		EXPECT_EQ(files::ReadAll(backupFile), backup);
		// Readable again, it is the save.
		GameRun next(folder.Path());
		EXPECT_EQ(Gold(next.Controller())->quantity, 500);
		EXPECT_EQ(next.Controller().saveNotice, SaveNotice::None);
	}
}



// A save is taken as newer for its build number or for a member this build has no place for. It
// can be played, but writing it back would lose what is not known here, so saves are held.
TEST(SaveGameTest, ASaveFromANewerBuildIsPlayedForWhatThisBuildKnowsAndNeverWrittenOver)
{
	struct Case {
		const char* name;
		const char* build;
		bool unknownMember;
	};
	const Case cases[] = {
		{"a higher build number", "99.0.0", false},
		{"a member this build does not know", GAME_VERSION, true},
		{"both", "1.1.1", true},
	};
	for(const Case& test : cases) {
		SCOPED_TRACE(test.name);
		test::TempDir folder;
		PlayerData stored;
		{
			GameRun run(folder.Path());
			Gold(run.Controller())->quantity = 700;
			stored = run.Controller().MakePlayerData();
			// Drops the saves still waiting, so that quitting does not write one for them.
			run.Controller().CancelInvoke();
		}
		stored.buildNumber = test.build;
		auto root = SaveFile::ToValue(stored);
		// Added to the value tree, because PlayerData has no member for it; encoding the struct
		// could not produce such a file.
		if(test.unknownMember)
			root->Add("seasonPassLevel", std::int32_t{12});
		const std::vector<std::uint8_t> bytes = engine::nrbf::Write(*root, SaveFile::libraryName);
		WriteFile(folder / "playerInfo.dat", bytes);
		// The backup gets the same bytes, so it too must be found unchanged at the end.
		WriteFile(folder / "playerInfo.dat.bak", bytes);

		// Twice, because the first run must leave the files so that the second meets the very same
		// situation.
		for(int run = 0; run < 2; ++run) {
			SCOPED_TRACE(run);
			GameRun game(folder.Path());
			GameController& controller = game.Controller();
			EXPECT_EQ(Gold(controller)->quantity, 700);
			EXPECT_EQ(controller.saveNotice, SaveNotice::Newer);
			EXPECT_TRUE(controller.saveLoadProblem.empty());
			if(test.unknownMember) {
				// The reason names the member, so whoever reads it can see what made the save
				// count as newer.
				EXPECT_NE(controller.SavesHeldBecause().find("seasonPassLevel"), std::string::npos)
					<< controller.SavesHeldBecause();
			}
			Gold(controller)->quantity = 800;
			EXPECT_FALSE(controller.Save());
			// Left waiting when the run ends, so quitting has a save to make and must hold it back
			// like the direct one.
			controller.InvokeSave();
		}
		EXPECT_EQ(files::ReadAll(folder / "playerInfo.dat"), bytes);
		EXPECT_EQ(files::ReadAll(folder / "playerInfo.dat.bak"), bytes);
		EXPECT_TRUE(KeptAside(folder.Path()).empty());
	}
}



// Spoils seven numbers in a good record and applies it. Each comes back at a value the game can
// use, is listed by its place in the save, and is logged with one warning.
TEST(SaveGameTest, StoredValuesOutOfTheirRangeComeBackInsideItEachNamedOnce)
{
	test::GameFixture game;
	GameController& controller = game.Controller();
	FillState(controller);
	PlayerData stored = controller.MakePlayerData();
	// The next lines index the second currency and follow the attempt, so both must be there.
	ASSERT_GE(stored.currencies.size(), 2u);
	ASSERT_TRUE(stored.stageAttempt);
	stored.currencies[1]->quantity = -5;
	stored.units[0]->level = 0;
	stored.units[1]->evoLevel = -1;
	stored.dailyTasks[0]->quantity = INT_MIN;
	// A comparison with NaN is false, so a plain check against a lower and an upper limit lets it
	// through; it has to be caught on its own.
	stored.challengeModifier = std::numeric_limits<float>::quiet_NaN();
	stored.adsWatched = -1;
	stored.stageAttempt->combatTokens = INT_MIN;

	engine::LogCapture log;
	// Still 0, because a value brought into range is not a dropped id; the two are counted apart.
	EXPECT_EQ(controller.ApplyPlayerData(stored), 0);
	EXPECT_EQ(controller.currencies[1]->quantity, 0);
	// The lowest level is 1, for the evolution level below as well, while amounts and counters go
	// down to 0.
	EXPECT_EQ(controller.unitInstances[0]->level, 1);
	EXPECT_EQ(controller.unitInstances[1]->evoLevel, 1);
	EXPECT_EQ(controller.dailyTasks[0]->Quantity(), 0);
	EXPECT_EQ(controller.challengeModifier, 1.f);
	EXPECT_EQ(controller.adsWatched, 0);
	EXPECT_EQ(controller.stageAttempt->combatTokens, 0);
	// The values in range are as stored.
	EXPECT_EQ(controller.currencies[0]->quantity, INT_MAX);
	EXPECT_EQ(controller.unitInstances.back()->level, 44);

	// Each name is the path to the value in the save, with its place in the list, so the entry can
	// be found again in the file.
	const std::vector<std::string> named{"currencies[1].quantity", "units[0].level", "units[1].evoLevel",
		"dailyTasks[0].quantity", "challengeModifier", "adsWatched", "stageAttempt.combatTokens"};
	// An equal number means that nothing else was brought into range, including the amounts at
	// INT_MAX that FillState set.
	ASSERT_EQ(controller.loadClamped.size(), named.size());
	for(size_t i = 0; i < named.size(); ++i) {
		SCOPED_TRACE(named[i]);
		// The text has to begin with the path followed by " was ", so a longer path that merely
		// starts the same way is not counted.
		EXPECT_EQ(std::count_if(controller.loadClamped.begin(), controller.loadClamped.end(),
			[&](const std::string& line) { return line.rfind(named[i] + " was ", 0) == 0; }), 1);
		// The log is counted apart from the list, since a value could be listed once and still be
		// warned about twice.
		int lines = 0;
		for(const auto& line : log.Lines())
			lines += line.level == engine::LogLevel::Warning && line.message.find(named[i] + " was ") != std::string::npos;
		EXPECT_EQ(lines, 1);
	}
}
