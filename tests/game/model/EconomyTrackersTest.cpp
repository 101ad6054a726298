// The economy's running records: a quest's progress as shown and saved, the
// reward cards' purchases and payouts with the popup each queues, the daily
// login reward claimed once a day, and what the daily refresh does to them
// across one midnight and several.
#include "engine/platform/Clock.h"
#include "game/model/Content.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/model/PlayerData.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Type = Quest::QuestType;

// gtest builds a new instance for each test, so clock, inventory and popups start over every time.
// Tests note what is held before an action and compare differences, so they don't depend on the
// starting inventory.
class EconomyTrackersTest : public testing::Test {
protected:
	// The tests index the first two reward cards and daily sets directly. A failed assert here
	// keeps the test body from running, so a shorter pack fails cleanly instead of reading past
	// the end.
	void SetUp() override
	{
		controller = &game.Controller();
		ASSERT_GE(globals.rewardCards.size(), 2u);
		ASSERT_GE(globals.dailyRewards.size(), 2u);
	}

	// The result can be null for a card without a tracker, so tests that use it assert it first.
	std::shared_ptr<RewardCardTracker> Card(size_t index) const
	{
		return controller->GetRewardCardTracker(globals.rewardCards[index]);
	}

	int Held(const Item* item) const
	{
		return controller->GetItemQuantity(item);
	}

	int Queued(PopupType type) const
	{
		const auto& entries = controller->popupQueue.Entries();
		return static_cast<int>(std::count(entries.begin(), entries.end(), type));
	}

	// Moves the clock to one minute past midnight, `days` days on, whatever the time of day was.
	// From 15:00, NextDay(3) lands at 00:01 on the third day after. The refresh then runs once,
	// however many midnights were crossed.
	void NextDay(int days = 1)
	{
		game.clock.Set(engine::DateOnly(game.clock.NowTicks()) + static_cast<std::uint64_t>(days) * engine::TicksPerDay
			+ 60 * engine::TicksPerSecond);
		controller->RefreshDailyTimers();
	}

	test::GameFixture game;
	const Globals& globals = test::GameFixture::Pack().globals;
	// Points into `game` and is set in SetUp; it is not owned here.
	GameController* controller = nullptr;
};

} // namespace



TEST_F(EconomyTrackersTest, AQuestShowsItsTargetOnceClaimedAndTheSaveKeepsThat)
{
	Quest listing;
	// Serves only as an entry to be listed by other quests; its own progress is never looked at.
	listing.questType = Type::CompleteQuests;
	struct Case {
		const char* name;
		Type type;
		int quantity;
		int listed;
		int stored;
		bool claimed;
		int shown;
		bool completed;
	};
	// Unclaimed, a row shows the stored count even past the target, such as 5 of 3. Once claimed
	// it shows the target, so stored counts of 1 and 7 both read 3. A CompleteQuests quest ignores
	// its quantity and takes the length of its list: with none listed the target is 0, not 5, and
	// is met at once.
	const std::vector<Case> cases{
		{"counting, below the target", Type::WinBattles, 3, 0, 2, false, 2, false},
		{"counting, at the target", Type::WinBattles, 3, 0, 3, false, 3, true},
		{"counted past the target", Type::UpgradeItem, 3, 0, 5, false, 5, true},
		{"claimed below the target", Type::WinBattles, 3, 0, 1, true, 3, true},
		{"claimed past the target", Type::UpgradeItem, 3, 0, 7, true, 3, true},
		{"a target of 0", Type::WinBattles, 0, 0, 0, false, 0, true},
		{"claims of others, none listed", Type::CompleteQuests, 5, 0, 0, false, 0, true},
		{"claims of others: the list is the target", Type::CompleteQuests, 1, 2, 1, false, 1, false},
		{"claims of others, claimed", Type::CompleteQuests, 1, 2, 0, true, 2, true},
	};
	for(const Case& test : cases) {
		SCOPED_TRACE(test.name);
		Quest quest;
		quest.questType = test.type;
		quest.quantity = test.quantity;
		// The same pointer goes in `listed` times and each copy counts. Two copies make the target
		// 2 although quantity is 1, so a stored count of 1 is still short.
		quest.quests.assign(static_cast<size_t>(test.listed), &listing);
		QuestTracker tracker(&quest);
		tracker.quantity = test.stored;
		tracker.rewardClaimed = test.claimed;
		EXPECT_EQ(tracker.Quantity(), test.shown);
		EXPECT_EQ(tracker.Completed(), test.completed);
	}
	// A tracker without a quest has no target to show, so the stored 4 stays even when claimed,
	// and the claim alone makes it completed.
	QuestTracker none;
	none.quantity = 4;
	none.rewardClaimed = true;
	EXPECT_EQ(none.Quantity(), 4);
	EXPECT_TRUE(none.Completed());

	// The save writes what the row shows: a task claimed at 1 of its target
	// is stored full, and comes back claimed and full.
	ASSERT_FALSE(controller->dailyTasks.empty());
	const auto task = controller->dailyTasks.front();
	// With a target of 1 the stored 1 would already be full, and the checks below could not tell
	// the shown count from the raw one.
	ASSERT_GT(task->Target(), 1);
	task->quantity = 1;
	task->rewardClaimed = true;
	const PlayerData data = controller->MakePlayerData();
	ASSERT_FALSE(data.dailyTasks.empty());
	EXPECT_EQ(data.dailyTasks.front()->quantity, task->Target());
	EXPECT_TRUE(data.dailyTasks.front()->rewardClaimed);
	controller->ApplyPlayerData(data);
	ASSERT_FALSE(controller->dailyTasks.empty());
	// Read through the controller again, because `task` was taken before the data was applied and
	// only serves for comparison.
	EXPECT_EQ(controller->dailyTasks.front()->quest, task->quest);
	EXPECT_EQ(controller->dailyTasks.front()->quantity, task->Target());
	EXPECT_TRUE(controller->dailyTasks.front()->RewardClaimed());
}



TEST_F(EconomyTrackersTest, ChangingProgressOrTheClaimAnnouncesIt)
{
	// One announcement per setter gives 2. The tracker has no quest, so announcing must not depend
	// on one.
	int announced = 0;
	engine::Connection counting = EventManager::OnQuestUpdated.Subscribe([&] { ++announced; });
	QuestTracker tracker;
	tracker.SetQuantity(2);
	tracker.SetRewardClaimed(true);
	EXPECT_EQ(announced, 2);
	EXPECT_EQ(tracker.quantity, 2);
	EXPECT_TRUE(tracker.rewardClaimed);
}



TEST_F(EconomyTrackersTest, ACardBoughtIdlePaysAtOnceAndEveryRefreshUntilItIsUsedUp)
{
	const RewardCard* card = globals.rewardCards[1];
	const auto tracker = Card(1);
	ASSERT_TRUE(tracker);
	ASSERT_FALSE(card->rewards.empty());
	// More than 2 keeps the card running after its first payout, so the second purchase below
	// really meets an active card.
	ASSERT_GT(card->rewardQuantity, 2);
	const Reward& reward = card->rewards.front();
	const int before = Held(reward.item);

	// Buying an idle card grants its full count and spends one payout on the spot. A card of 30
	// would show 29 left, stamped with the current time.
	EXPECT_TRUE(controller->UnlockRewardCard(card));
	EXPECT_EQ(tracker->RewardsLeft(), card->rewardQuantity - 1);
	EXPECT_EQ(tracker->LastRewardTime(), game.clock.NowTicks());
	EXPECT_EQ(Held(reward.item), before + reward.quantity);
	EXPECT_EQ(Queued(PopupType::RewardCardReward), 1);

	// Bought again while running: it lasts longer and pays nothing now.
	controller->UnlockRewardCard(card);
	// The second purchase adds the full count to what is left and spends nothing. For a card of 30
	// that is 29 + 30 = 59, and the next refresh takes it to 58.
	EXPECT_EQ(tracker->RewardsLeft(), 2 * card->rewardQuantity - 1);
	EXPECT_EQ(Held(reward.item), before + reward.quantity);

	NextDay();
	EXPECT_EQ(tracker->RewardsLeft(), 2 * card->rewardQuantity - 2);
	EXPECT_EQ(Held(reward.item), before + 2 * reward.quantity);

	// The last payout leaves the card idle, and an idle card pays nothing.
	tracker->rewardsLeft = 1;
	// Setting the count to 1 skips the rest of the run. This payout takes it to 0, which also
	// resets the last reward time to 0.
	tracker->ClaimReward();
	EXPECT_FALSE(tracker->Active());
	EXPECT_EQ(tracker->RewardsLeft(), 0);
	EXPECT_EQ(tracker->LastRewardTime(), 0u);
	const int afterLast = Held(reward.item);
	tracker->ClaimReward();
	NextDay();
	EXPECT_EQ(Held(reward.item), afterLast);
	// Three payouts queued a popup each: the first purchase, the refresh and the final claim. The
	// second purchase and both attempts on the idle card queued none.
	EXPECT_EQ(Queued(PopupType::RewardCardReward), 3);

	// A card the player has no tracker for is refused, not a crash.
	RewardCard unknown;
	unknown.rewardQuantity = 5;
	EXPECT_FALSE(controller->UnlockRewardCard(&unknown));
	// A tracker without a card has nothing to pay, so claiming must leave its count untouched
	// instead of using one up.
	RewardCardTracker empty(nullptr);
	empty.rewardsLeft = 3;
	empty.ClaimReward();
	EXPECT_EQ(empty.RewardsLeft(), 3);
}



TEST_F(EconomyTrackersTest, EachPayoutQueuesThePayingCardWithOnlyItsOwnVipBonus)
{
	// A VIP level with a bonus for the first card only.
	const VIPLevel* vip = nullptr;
	// The loop does not stop at a match, so the last level that qualifies is used. The empty check
	// comes first because front() on an empty list is undefined.
	for(const VIPLevel* level : globals.vipLevels)
		if(!level->rewardCardBonuses.empty() && level->rewardCardBonuses.front().rewardCard == globals.rewardCards[0])
			vip = level;
	ASSERT_TRUE(vip);
	controller->vipLevel = vip;
	const RewardCardBonus& bonus = vip->rewardCardBonuses.front();
	ASSERT_FALSE(bonus.rewards.empty());
	const Item* bonusItem = bonus.rewards.front().item;
	const RewardCard* first = globals.rewardCards[0];
	const RewardCard* second = globals.rewardCards[1];
	// If the second card's first reward were the bonus item, the held amount would rise without
	// any bonus and the next check would mislead.
	ASSERT_NE(second->rewards.front().item, bonusItem);

	const int before = Held(bonusItem);
	// The second card is bought before the first on purpose: the payouts after the refresh are
	// expected in list order, which is the reverse of this.
	controller->UnlockRewardCard(second);
	EXPECT_EQ(Held(bonusItem), before) << "no bonus for another card's payout";
	controller->UnlockRewardCard(first);
	// The first card may itself pay the bonus item, so its own rewards of that item are added to
	// the bonus.
	int expected = before + bonus.rewards.front().quantity;
	for(const Reward& reward : first->rewards)
		if(reward.item == bonusItem)
			expected += reward.quantity;
	EXPECT_EQ(Held(bonusItem), expected);

	// Both run: the next refresh pays each once, in list order.
	controller->paidRewardCards.clear();
	// Both purchases already paid and queued popups. Without clearing the two lists the count
	// below would be 4, and the cards taken first would be those from the purchases.
	controller->popupQueue.Clear();
	NextDay();
	EXPECT_EQ(Queued(PopupType::RewardCardReward), 2);
	// Each call takes one card off the waiting list, so these three calls depend on their order.
	EXPECT_EQ(controller->TakePaidRewardCard(), first);
	EXPECT_EQ(controller->TakePaidRewardCard(), second);
	// Nothing waiting: the first card of the list.
	EXPECT_EQ(controller->TakePaidRewardCard(), first);
}



TEST_F(EconomyTrackersTest, TheLoginRewardIsClaimedOnceADayAndMissedDaysWait)
{
	const auto& sets = globals.dailyRewards;
	ASSERT_TRUE(controller->dailyRewardsTracker);
	EXPECT_EQ(controller->dailyRewardsTracker->dailyRewards, sets.front());
	EXPECT_EQ(controller->dailyRewardsTracker->currentDay, 0);
	const Reward first = sets.front()->rewards[0];
	const Reward second = sets.front()->rewards[1];
	const int before = Held(first.item);

	EXPECT_TRUE(controller->ClaimDailyReward());
	// The refused claim must also change nothing: the amount and the day checked below are those
	// of a single claim.
	EXPECT_FALSE(controller->ClaimDailyReward()) << "a second claim the same day";
	EXPECT_EQ(Held(first.item), before + first.quantity);
	EXPECT_EQ(controller->dailyRewardsTracker->currentDay, 1);
	EXPECT_TRUE(controller->DailyRewardCollected());

	// Three days away: the next day waits, not three days further.
	NextDay(3);
	// The refresh reopens the claim but leaves currentDay at 1. Only claiming moves it on, so the
	// reward at index 1 is still next after three days.
	EXPECT_FALSE(controller->DailyRewardCollected());
	EXPECT_EQ(controller->NextDailyReward(), &sets.front()->rewards[1]);
	const int beforeSecond = Held(second.item);
	EXPECT_TRUE(controller->ClaimDailyReward());
	EXPECT_EQ(Held(second.item), beforeSecond + second.quantity);
	EXPECT_EQ(controller->dailyRewardsTracker->currentDay, 2);

	// A day with nothing to give is used up all the same.
	DailyRewards blank;
	blank.rewards = {Reward{}, Reward{}};
	// The tracker keeps the address of the local `blank`, so it is replaced below before the next
	// refresh runs.
	controller->dailyRewardsTracker = std::make_shared<DailyRewardsTracker>(&blank);
	// Clearing the flag by hand opens the claim without running a refresh, which could also move
	// the tracker on.
	controller->dailyRewardCollected = false;
	EXPECT_TRUE(controller->ClaimDailyReward());
	EXPECT_FALSE(controller->ClaimDailyReward());
	EXPECT_EQ(controller->dailyRewardsTracker->currentDay, 1);

	// A set used up offers nothing until the refresh moves to the next one.
	controller->dailyRewardsTracker = std::make_shared<DailyRewardsTracker>(sets.front());
	// A day equal to the number of rewards is one past the last index and marks the set as used
	// up. The flag is cleared too, so the refusal below comes from the set and not from an earlier
	// claim today.
	controller->dailyRewardsTracker->currentDay = static_cast<int>(sets.front()->rewards.size());
	controller->dailyRewardCollected = false;
	EXPECT_EQ(controller->NextDailyReward(), nullptr);
	EXPECT_FALSE(controller->ClaimDailyReward());
	NextDay();
	EXPECT_EQ(controller->dailyRewardsTracker->dailyRewards, sets[1]);
	EXPECT_EQ(controller->NextDailyReward(), &sets[1]->rewards[0]);
}



TEST_F(EconomyTrackersTest, TheDailyRefreshRecreatesTasksRollsTheDayAndPaysCardsOnceForOneOrSeveralMidnights)
{
	const auto tracker = Card(0);
	ASSERT_TRUE(tracker);
	// The second pass continues from the state the first one left, so its checks compare with
	// values read inside the loop, not with fixed numbers.
	for(int days : {1, 4}) {
		SCOPED_TRACE(std::to_string(days) + " midnights");
		controller->UnlockRewardCard(globals.rewardCards[0]);
		// Read after the purchase, because that pays one out when the card is idle on the first
		// pass and only extends it on the second. Either way the refresh must take exactly one
		// from here.
		const int left = tracker->RewardsLeft();
		ASSERT_FALSE(controller->dailyTasks.empty());
		const auto task = controller->dailyTasks.front();
		task->quantity = task->Target();
		ASSERT_TRUE(controller->ClaimDailyTask(task));
		controller->dailyRewardCollected = false;
		ASSERT_TRUE(controller->ClaimDailyReward());
		const int day = controller->dailyRewardsTracker->currentDay;

		// Just before midnight nothing changes.
		game.clock.Set(engine::DateOnly(game.clock.NowTicks()) + engine::TicksPerDay - engine::TicksPerSecond);
		controller->RefreshDailyTimers();
		EXPECT_EQ(controller->dailyTasks.front(), task);
		EXPECT_TRUE(controller->DailyRewardCollected());

		NextDay(days);
		// Fresh tasks at no progress, unclaimed; the login reward open again
		// at the next day; one payout of the card however many days passed.
		ASSERT_EQ(controller->dailyTasks.size(), globals.dailyTasks.size());
		// A different tracker for the same quest shows that the list is rebuilt and not reset in
		// place. The old one must also leave activeQuests, which is checked below.
		EXPECT_NE(controller->dailyTasks.front(), task);
		EXPECT_EQ(controller->dailyTasks.front()->quest, task->quest);
		EXPECT_EQ(controller->dailyTasks.front()->Quantity(), 0);
		EXPECT_FALSE(controller->dailyTasks.front()->RewardClaimed());
		EXPECT_FALSE(controller->DailyTasksReady());
		EXPECT_EQ(std::count(controller->activeQuests.begin(), controller->activeQuests.end(), task), 0);
		EXPECT_FALSE(controller->DailyRewardCollected());
		// The claim before midnight already moved the day on; crossing one or four midnights must
		// not move it again.
		EXPECT_EQ(controller->dailyRewardsTracker->currentDay, day);
		EXPECT_EQ(tracker->RewardsLeft(), left - 1);
		// The next refresh is the next midnight after this one.
		EXPECT_EQ(controller->NextRefreshTime(), engine::DateOnly(game.clock.NowTicks()) + engine::TicksPerDay);
	}
}



TEST_F(EconomyTrackersTest, AFreeOpeningIsDueOnlyForAChestWithAPeriodThatHasRunOut)
{
	const std::uint64_t now = game.clock.NowTicks();
	struct Case {
		const char* name;
		bool chest;
		int periodSeconds;
		std::uint64_t stamp;
		bool available;
	};
	// A stamp of 0 lies so far back that a new tracker is due at once. A period of 0 means never
	// free, not always due, even after 400 days. The limit itself counts: 3599 seconds of 3600 is
	// too early, 3600 is due.
	const std::vector<Case> cases{
		{"a new tracker", true, 3600, 0, true},
		{"a chest that is never free, new tracker", true, 0, 0, false},
		{"a chest that is never free, long ago", true, 0, now - 400 * engine::TicksPerDay, false},
		{"no chest", false, 3600, 0, false},
		{"a second short of the period", true, 3600, now - 3599 * engine::TicksPerSecond, false},
		{"exactly the period", true, 3600, now - 3600 * engine::TicksPerSecond, true},
	};
	for(const Case& test : cases) {
		SCOPED_TRACE(test.name);
		GachaItem chest;
		chest.freePullFrequency.seconds = test.periodSeconds;
		GachaItemTracker tracker;
		tracker.gachaItem = test.chest ? &chest : nullptr;
		tracker.lastFreePull = test.stamp;
		EXPECT_EQ(tracker.FreePullAvailable(), test.available);
	}
}
