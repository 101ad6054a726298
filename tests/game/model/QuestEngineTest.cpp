// The quest engine: every quest type turned from the game's events into
// progress and completion, achievements reported once and only while signed
// in, nothing counted while the game model is inactive, and the daily task
// claim that pays once.
#include "engine/core/Object.h"
#include "engine/services/Services.h"
#include "game/model/Adventurer.h"
#include "game/model/Content.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/model/Stage.h"
#include "game/model/UnitInstance.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Type = Quest::QuestType;

// Lets a currency go through the AddItemQuantity overload that takes a Reward; the table's
// currency case passes Grant(gold, 5).
Reward Grant(const Item* item, int quantity)
{
	Reward reward;
	reward.item = item;
	reward.quantity = quantity;
	return reward;
}

// An achievements service that keeps what it was told.
class RecordingSocial : public engine::SocialService {
public:
	// The callbacks answer with success before the call returns, so a test can look at the outcome
	// right after an event without stepping the engine.
	void SignIn(DoneCallback done) override { done(true); }
	// The service itself is signed in from the start; tests switch signing in through the
	// controller's loginSuccessful instead.
	bool SignedIn() const override { return true; }
	void ReportProgress(std::string_view achievementId, double percent, DoneCallback done) override
	{
		// Id and percentage become one string, the percentage cut to a whole number: "case" at
		// 100.0 is kept as "case@100". A run of reports can then be compared as one vector.
		reports.emplace_back(std::string(achievementId) + "@" + std::to_string(static_cast<int>(percent)));
		done(true);
	}
	void ReportScore(std::int64_t, std::string_view, DoneCallback done) override { done(true); }
	void ShowAchievements() override {}
	void ShowLeaderboard() override {}

	// Kept in the order of arrival with repeats, so an achievement reported twice shows up as two
	// entries.
	std::vector<std::string> reports;
};



// Each test gets a fresh game with a recording social service, two clearly different items and a
// filled wallet. Tests put their own quests in with Track, raise an event, then read the tracker
// and the recorded reports.
class QuestEngineTest : public testing::Test {
protected:
	void SetUp() override
	{
		auto recording = std::make_unique<RecordingSocial>();
		// The plain pointer is taken before the move, since the unique_ptr is empty afterwards.
		// From then on services owns the object and the pointer merely looks at it.
		social = recording.get();
		services.social = std::move(recording);
		// Set before Controller() is called, so that the game starts with these services already
		// in place.
		game.environment.services = &services;
		controller = &game.Controller();
		// Reaching an achievement is reported while this is true. The table relies on it; the
		// sign-in test turns it off first.
		controller->loginSuccessful = true;

		// Two pieces of equipment that share neither type nor rarity.
		const auto& items = globals.battleItems;
		ASSERT_GE(items.size(), 2u);
		itemA = items.front();
		// Both type and rarity have to differ from itemA. If itemB shared one of them, a case such
		// as "items of another rarity" would count it and fail for a reason that has nothing to do
		// with the engine.
		for(const BattleItem* item : items)
			if(item->itemType != itemA->itemType && item->rarity != itemA->rarity) {
				itemB = item;
				break;
			}
		// Still null when the pack has no such pair. A fatal failure in SetUp keeps the test body
		// from running, so the tests use itemA and itemB without checking them.
		ASSERT_TRUE(itemB);
		ASSERT_FALSE(globals.itemShards.empty());
		gold = globals.softCurrency;
		gems = globals.hardCurrency;
		ASSERT_TRUE(gold && gems);
		// The spending cases take 500 of each currency, so both must be in the wallet beforehand.
		controller->AddCurrency(gold, 5000);
		controller->AddCurrency(gems, 5000);
	}

	void TearDown() override
	{
		// The test's own quests go before the controller's last save.
		controller->activeQuests.clear();
		// The trackers point at quests that were locals of the test body and are gone by now. A
		// save walking either list would follow those pointers, so both lists are emptied.
		controller->achievements.clear();
	}

	// A quest of the test's own, the only one the engine sees.
	std::shared_ptr<QuestTracker> Track(Quest& quest, int progress = 0)
	{
		// The tracker keeps the quest's address, so the caller's quest must stay alive while the
		// engine can still see the tracker.
		auto tracker = std::make_shared<QuestTracker>(&quest);
		// Progress is set directly rather than through events, so a case can start at 900 of 1,000
		// with nothing announced.
		tracker->quantity = progress;
		// Assigning the list replaces today's tasks and the tracker of the case before, so an
		// event moves this tracker alone.
		controller->activeQuests = {tracker};
		return tracker;
	}

	test::GameFixture game;
	engine::Services services;
	RecordingSocial* social = nullptr;
	const Globals& globals = test::GameFixture::Pack().globals;
	GameController* controller = nullptr;
	const BattleItem* itemA = nullptr;
	const BattleItem* itemB = nullptr;
	const Currency* gold = nullptr;
	const Currency* gems = nullptr;
	// These chests, like the enemies and tasks below, are not from the pack and get no ids from
	// the tests. The cases tell a match from a mismatch by passing the address of one or the
	// other.
	GachaItem chest;
	GachaItem otherChest;
	EnemyUnit enemy;
	EnemyUnit otherEnemy;
	Quest listedTask;
	Quest otherTask;
};

} // namespace



// Runs one row after another on the same controller: build the quest, track it at its starting
// progress, raise the event, then compare the count, the completion, the claimed mark and the
// reports.
TEST_F(QuestEngineTest, EveryQuestTypeTurnsItsEventIntoProgress)
{
	struct Case {
		const char* name;
		Type type;
		bool achievement;
		// Zero in the CompleteQuests rows, whose target comes from the list instead: with three
		// entries of which the claimed task fills two, the count is 2 and the quest is not
		// complete.
		int target;
		int progress;
		// Sets the quest's filter.
		std::function<void(Quest&)> filter;
		// What happens in the game.
		std::function<void()> event;
		// What Quantity() gives after the event. It may stop at the target, as 2 + 5 of 3 shows 3
		// and 900 + 500 of 1,000 shows 1,000, but upgrades run past it: 3 + 1 of 3 shows 4.
		int shown;
		bool completed;
	};
	// The events for heroes, level and stage carry no number, so the engine has to look at the
	// controller's present state. Targets are therefore built from that state: equal to it counts
	// as reached, one more leaves the progress at 0.
	const int heroes = controller->UnlockedHeroes();
	// Both pointers are followed in the next lines, so a missing one has to stop the test here.
	ASSERT_TRUE(controller->playerLevel && controller->currentStage);
	const int level = controller->playerLevel->id;
	const int stage = controller->currentStage->id;
	auto none = [](Quest&) {};
	// The quest's kind matters as well as its type. DefeatEnemy and PlayerLevel count for an
	// achievement and stay at 0 for a daily task, while UpgradeItem counts for both. ForgeRarity
	// has no event of its own and is fed by CraftItem.
	const std::vector<Case> cases{
		{"five items granted at 2 of 3", Type::CollectItem, false, 3, 2, none,
			[&] { controller->AddItemQuantity(itemA, 5); }, 3, true},
		{"a currency granted", Type::CollectItem, false, 3, 0, none,
			[&] { controller->AddItemQuantity(Grant(gold, 5)); }, 0, false},
		{"an item shard granted", Type::CollectItem, false, 3, 0, none,
			[&] { controller->AddItemQuantity(globals.itemShards.front(), 5); }, 0, false},
		{"items of the quest's type", Type::CollectItemType, false, 10, 0,
			[&](Quest& q) { q.itemType = itemA->itemType; }, [&] { controller->AddItemQuantity(itemA, 2); }, 2, false},
		{"items of another type", Type::CollectItemType, false, 10, 0,
			[&](Quest& q) { q.itemType = itemA->itemType; }, [&] { controller->AddItemQuantity(itemB, 2); }, 0, false},
		{"items of the quest's rarity", Type::CollectRarity, false, 10, 0,
			[&](Quest& q) { q.rarity = itemB->rarity; }, [&] { controller->AddItemQuantity(itemB, 4); }, 4, false},
		{"items of another rarity", Type::CollectRarity, false, 10, 0,
			[&](Quest& q) { q.rarity = itemB->rarity; }, [&] { controller->AddItemQuantity(itemA, 4); }, 0, false},
		{"any item crafted", Type::CraftItem, false, 2, 1, none, [&] { EventManager::CraftItem(itemB); }, 2, true},
		{"an item of the type crafted", Type::CraftItemType, false, 2, 0,
			[&](Quest& q) { q.itemType = itemA->itemType; }, [&] { EventManager::CraftItem(itemA); }, 1, false},
		{"an item of another type crafted", Type::CraftItemType, false, 2, 0,
			[&](Quest& q) { q.itemType = itemA->itemType; }, [&] { EventManager::CraftItem(itemB); }, 0, false},
		{"an item of the rarity crafted", Type::CraftItemRarity, false, 2, 0,
			[&](Quest& q) { q.rarity = itemA->rarity; }, [&] { EventManager::CraftItem(itemA); }, 1, false},
		{"the quest's chest opened", Type::DoGacha, false, 1, 0, [&](Quest& q) { q.gachaItem = &chest; },
			[&] { EventManager::OpenGachaItem(&chest); }, 1, true},
		{"another chest opened", Type::DoGacha, false, 1, 0, [&](Quest& q) { q.gachaItem = &chest; },
			[&] { EventManager::OpenGachaItem(&otherChest); }, 0, false},
		{"a quest without a chest", Type::DoGacha, false, 1, 0, none,
			[&] { EventManager::OpenGachaItem(&chest); }, 0, false},
		{"500 spent at 900 of 1,000", Type::SpendCurrency, false, 1000, 900, [&](Quest& q) { q.currency = gold; },
			[&] { controller->RemoveCurrency(gold, 500); }, 1000, true},
		{"another currency spent", Type::SpendCurrency, false, 1000, 900, [&](Quest& q) { q.currency = gold; },
			[&] { controller->RemoveCurrency(gems, 500); }, 900, false},
		{"player level reached (achievement)", Type::PlayerLevel, true, level, 0, none,
			[] { EventManager::IncreasePlayerLevel(); }, level, true},
		{"player level not reached", Type::PlayerLevel, true, level + 1, 0, none,
			[] { EventManager::IncreasePlayerLevel(); }, 0, false},
		{"player level as a daily task", Type::PlayerLevel, false, level, 0, none,
			[] { EventManager::IncreasePlayerLevel(); }, 0, false},
		{"a loot level reached", Type::LootLevel, false, 1, 0, none,
			[] { EventManager::ReachLootLevel(nullptr); }, 0, false},
		{"a VIP level reached", Type::VIPLevel, false, 1, 0, [&](Quest& q) { q.vipLevel = controller->vipLevel; },
			[&] { EventManager::ReachVIPLevel(controller->vipLevel); }, 0, false},
		{"a market purchase", Type::PurchaseShopItem, false, 2, 0, none,
			[] { EventManager::PurchaseShopItem(); }, 1, false},
		{"a listed task claimed, listed twice", Type::CompleteQuests, false, 0, 0,
			[&](Quest& q) { q.quests = {&listedTask, &otherTask, &listedTask}; },
			[&] { EventManager::CompleteQuest(&listedTask); }, 2, false},
		{"an unlisted task claimed", Type::CompleteQuests, false, 0, 0,
			[&](Quest& q) { q.quests = {&listedTask}; }, [&] { EventManager::CompleteQuest(&otherTask); }, 0, false},
		{"the vault collected", Type::CollectFromVault, false, 1, 0, none,
			[] { EventManager::CollectFromVault(); }, 1, true},
		{"an ad watched", Type::WatchAd, false, 3, 0, none, [] { EventManager::WatchAd(); }, 1, false},
		{"a battle won", Type::WinBattles, false, 5, 4, none, [] { EventManager::CompleteBattle(); }, 5, true},
		{"a stage won", Type::WinStages, false, 2, 0, none, [] { EventManager::CompleteStage(); }, 1, false},
		{"an item equipped", Type::EquipItem, false, 1, 0, none, [&] { EventManager::EquipItem(itemA); }, 1, true},
		{"an item replaced counts nothing", Type::EquipItem, false, 1, 0, none,
			[&] { EventManager::ReplaceItem(itemA, itemB); }, 0, false},
		{"stage reached (achievement)", Type::CompleteStage, true, stage, 0, none,
			[] { EventManager::CompleteStage(); }, stage, true},
		{"stage not reached", Type::CompleteStage, true, stage + 1, 0, none,
			[] { EventManager::CompleteStage(); }, 0, false},
		{"the enemy defeated (achievement)", Type::DefeatEnemy, true, 1, 0, [&](Quest& q) { q.enemyUnit = &enemy; },
			[&] { EventManager::DefeatEnemyUnit(&enemy); }, 1, true},
		{"another enemy defeated", Type::DefeatEnemy, true, 1, 0, [&](Quest& q) { q.enemyUnit = &enemy; },
			[&] { EventManager::DefeatEnemyUnit(&otherEnemy); }, 0, false},
		{"the enemy defeated (daily task)", Type::DefeatEnemy, false, 1, 0, [&](Quest& q) { q.enemyUnit = &enemy; },
			[&] { EventManager::DefeatEnemyUnit(&enemy); }, 0, false},
		{"a fourth upgrade of a task of 3", Type::UpgradeItem, false, 3, 3, none,
			[] { EventManager::UpgradeItem(); }, 4, true},
		{"an upgrade (achievement)", Type::UpgradeItem, true, 1, 0, none, [] { EventManager::UpgradeItem(); }, 1, true},
		{"heroes unlocked reached (achievement)", Type::UnlockHeroes, true, heroes, 0, none,
			[] { EventManager::UnlockHero(); }, heroes, true},
		{"heroes unlocked not reached", Type::UnlockHeroes, true, heroes + 1, 0, none,
			[] { EventManager::UnlockHero(); }, 0, false},
		{"a hero evolved counts nothing", Type::EvolveHero, true, 1, 0, none, [] { EventManager::EvolveHero(); }, 0,
			false},
		{"an item of the rarity forged (achievement)", Type::ForgeRarity, true, 1, 0,
			[&](Quest& q) { q.rarity = itemA->rarity; }, [&] { EventManager::CraftItem(itemA); }, 1, true},
		{"an item of another rarity forged", Type::ForgeRarity, true, 1, 0,
			[&](Quest& q) { q.rarity = itemA->rarity; }, [&] { EventManager::CraftItem(itemB); }, 0, false},
	};
	// Items and money pile up from row to row, which does no harm: each row counts on a new
	// tracker, and the events that announce a level, hero or stage leave the controller's own
	// values as they were.
	for(const Case& test : cases) {
		SCOPED_TRACE(test.name);
		Achievement achievement;
		Quest task;
		// Track sees just a Quest reference, so the engine has to tell an achievement from a daily
		// task by the object itself.
		Quest& quest = test.achievement ? achievement : task;
		quest.questType = test.type;
		quest.quantity = test.target;
		achievement.achievementId = "case";
		// Runs before Track, so the quest is whole by the time the engine first sees it.
		test.filter(quest);
		const auto tracker = Track(quest, test.progress);
		// The recording service is shared by the rows; without this, one row's report would fail
		// the next.
		social->reports.clear();
		test.event();
		EXPECT_EQ(tracker->Quantity(), test.shown);
		EXPECT_EQ(tracker->Completed(), test.completed);
		// A completed achievement is marked done and reported; nothing else is.
		EXPECT_EQ(tracker->rewardClaimed, test.achievement && test.completed);
		EXPECT_EQ(social->reports, test.achievement && test.completed ? std::vector<std::string>{"case@100"}
			: std::vector<std::string>{});
	}
}



// Completes an achievement while signed out, signs in, and defeats the enemy twice more. A single
// report must come of the three defeats and the check.
TEST_F(QuestEngineTest, AnAchievementIsReportedOnceAndOnlyWhileSignedIn)
{
	Achievement achievement;
	achievement.questType = Type::DefeatEnemy;
	achievement.enemyUnit = &enemy;
	achievement.achievementId = "slayer";
	// Turned off before the defeat, so the achievement completes at a moment when it cannot be
	// reported.
	controller->loginSuccessful = false;
	const auto tracker = Track(achievement);
	EventManager::DefeatEnemyUnit(&enemy);
	EXPECT_TRUE(tracker->Completed());
	EXPECT_TRUE(social->reports.empty());

	// Signing in reports what was reached meanwhile; defeating the enemy
	// again reports nothing more.
	controller->loginSuccessful = true;
	// Track filled activeQuests alone. The tracker goes into achievements too, the controller's
	// list for CheckAchievements to find it in.
	controller->achievements = {tracker};
	controller->CheckAchievements();
	// If a finished achievement were reported again on each defeat, these two would bring the list
	// to three entries.
	EventManager::DefeatEnemyUnit(&enemy);
	EventManager::DefeatEnemyUnit(&enemy);
	EXPECT_EQ(social->reports, std::vector<std::string>{"slayer@100"});
}



TEST_F(QuestEngineTest, NothingCountsWhileTheGameModelIsInactive)
{
	Quest task;
	task.questType = Type::WinBattles;
	// A target of 5 leaves room above the expected 2, so reaching the target cannot hide a battle
	// counted twice.
	task.quantity = 5;
	const auto tracker = Track(task);
	controller->GetObject()->SetActive(false);
	EventManager::CompleteBattle();
	EXPECT_EQ(tracker->Quantity(), 0);
	controller->GetObject()->SetActive(true);
	EventManager::CompleteBattle();
	// Off and on once more after a counted battle. If becoming active added a second listener
	// beside the first, the last battle would count twice and the total would be 3.
	controller->GetObject()->SetActive(false);
	controller->GetObject()->SetActive(true);
	// Active again, and after a second round of it, each event counts once.
	EventManager::CompleteBattle();
	// The battle fought while inactive adds 0 and the two others add 1 each.
	EXPECT_EQ(tracker->Quantity(), 2);
}



// Takes one of today's tasks through a claim that comes too early, one that pays and one that
// repeats, with a second quest counting the claims and the wallet or stock checked between them.
TEST_F(QuestEngineTest, ADailyTaskPaysOnceWhenCompleteAndCountsForTheTasksListingIt)
{
	ASSERT_GE(controller->dailyTasks.size(), 2u);
	const auto task = controller->dailyTasks.front();
	const Quest* quest = task->quest;
	ASSERT_FALSE(quest->rewards.empty());
	const Reward& reward = quest->rewards.front();
	// A task that counts claims of the first one, beside today's tasks.
	Quest counter;
	// No quantity is set: the list of one task makes the target 1, so a single claim completes it.
	counter.questType = Type::CompleteQuests;
	counter.quests = {quest};
	const auto counting = std::make_shared<QuestTracker>(&counter);
	controller->activeQuests.push_back(counting);
	// Reads the stock anew at each call, so the same line serves before and after a claim.
	auto held = [&] { return controller->GetItemQuantity(reward.item); };
	const int before = held();

	// One short of the target, the nearest state that must still be refused without paying.
	task->quantity = task->Target() - 1;
	EXPECT_FALSE(controller->ClaimDailyTask(task)) << "not complete yet";
	EXPECT_EQ(held(), before);
	task->quantity = task->Target();
	EXPECT_TRUE(controller->ClaimDailyTask(task));
	EXPECT_FALSE(controller->ClaimDailyTask(task)) << "claimed already";
	EXPECT_EQ(held(), before + reward.quantity);
	EXPECT_TRUE(task->RewardClaimed());
	// One accepted claim and two refused ones come to 1, so a refused claim announces nothing.
	EXPECT_EQ(counting->Quantity(), 1);
	EXPECT_TRUE(counting->Completed());

	// A task kept from before the refresh replaced the list is no longer today's.
	auto stale = std::make_shared<QuestTracker>(quest);
	// Complete, unclaimed and for the same quest, so what sets this tracker apart is that it is
	// not the object in dailyTasks. A caller has to pass the listed tracker.
	stale->quantity = stale->Target();
	EXPECT_FALSE(controller->ClaimDailyTask(stale));
	EXPECT_FALSE(controller->ClaimDailyTask(nullptr));
	EXPECT_EQ(held(), before + reward.quantity);
}
