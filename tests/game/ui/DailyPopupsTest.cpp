// Home's daily tasks and daily rewards popups and the reward-card payout
// popup, through the real screen: what they show, claims that pay once and
// save however the buttons are tapped, the badges following the state, and
// the daily refresh reaching an open Home.
#include "HomeTestSupport.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "game/chests/ChestRules.h"
#include "game/economy/EconomyWidgets.h"
#include "game/economy/PopupDailyRewards.h"
#include "game/economy/PopupDailyTasks.h"
#include "game/economy/QuestEntry.h"
#include "game/items/ItemWidgets.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Levels.h"
#include "game/model/PlayerData.h"
#include "game/model/SaveFile.h"

#include <string>
#include <vector>

namespace {

class DailyPopupsTest : public test::HomeTest {
protected:
	DailyPopupsTest()
	{
		RegisterItemWidgets();
		RegisterEconomyWidgets();
	}

	void SetUp() override
	{
		controller = &game.Controller();
		Load(SceneIndex::Home);
	}

	// Two taps on a control before the next frame, as a quick double tap lands.
	void DoubleTap(std::string_view path)
	{
		engine::Object* object = Locate(path);
		ASSERT_TRUE(object && object->ActiveInHierarchy()) << path;
		const engine::Vec2 at = driver.CenterOf(*object);
		for(int i = 0; i < 2; ++i) {
			driver.Press(at);
			driver.Release(at);
		}
		game.engine.Step(3);
	}

	bool Usable(std::string_view path) const
	{
		engine::Object* object = Locate(path);
		auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
		return button && object->ActiveInHierarchy() && button->Interactable();
	}

	// The save as written, once its short delay has passed.
	PlayerData Saved()
	{
		game.engine.Step(3);
		auto stored = SaveFile::Decode(*engine::files::ReadAll(controller->SaveGameName()));
		EXPECT_TRUE(stored.Ok());
		return stored.Ok() ? *stored : PlayerData{};
	}

	void PastMidnight()
	{
		game.clock.Set(engine::DateOnly(game.clock.NowTicks()) + engine::TicksPerDay + 30 * engine::TicksPerSecond);
		// The screen's one-second loop runs the refresh.
		game.engine.Step(90);
	}

	GameController* controller = nullptr;
	const Globals& globals = test::GameFixture::Pack().globals;
};

} // namespace



TEST_F(DailyPopupsTest, ADailyTaskDoneInTheGameIsClaimedOnceFromHomeAndSaved)
{
	ASSERT_FALSE(Shown("DailyTasksButton/Badge"));
	ASSERT_TRUE(Tap("DailyTasksButton", 20));
	ASSERT_TRUE(Shown("PopupDailyTasks"));
	EXPECT_EQ(TextOf("TasksRefreshTime/Text").rfind("Refreshes in ", 0), 0u) << TextOf("TasksRefreshTime/Text");
	// Today's first task, as the pack orders them: win battles.
	const auto task = controller->dailyTasks.front();
	const Quest* quest = task->quest;
	ASSERT_EQ(quest->questType, Quest::QuestType::WinBattles);
	const int target = quest->quantity;
	EXPECT_EQ(TextOf("QuestEntry1/ProgressBar/ProgressText"), "0/" + std::to_string(target));
	EXPECT_FALSE(Usable("QuestEntry1/ClaimButton"));

	// Battles won while the popup is open move its row and Home's badge.
	for(int i = 0; i < target; ++i)
		EventManager::CompleteBattle();
	game.engine.Step(2);
	EXPECT_EQ(TextOf("QuestEntry1/ProgressBar/ProgressText"), std::to_string(target) + "/" + std::to_string(target));
	EXPECT_TRUE(Usable("QuestEntry1/ClaimButton"));
	EXPECT_TRUE(Shown("DailyTasksButton/Badge"));

	const Reward& reward = quest->rewards.front();
	const int before = controller->GetItemQuantity(reward.item);
	DoubleTap("QuestEntry1/ClaimButton");
	EXPECT_EQ(controller->GetItemQuantity(reward.item), before + reward.quantity);
	EXPECT_TRUE(task->RewardClaimed());
	EXPECT_FALSE(Shown("DailyTasksButton/Badge"));
	// The claimed task went to the end of the list and shows its mark.
	const std::string last = "QuestEntry" + std::to_string(controller->dailyTasks.size());
	EXPECT_EQ(controller->dailyTasks.back(), task);
	EXPECT_TRUE(Shown(last + "/CompleteText"));
	EXPECT_FALSE(Shown(last + "/ClaimButton"));
	EXPECT_EQ(TextOf(last + "/CompleteText/Text/Label"), "Claimed");
	// A second tap on the first row hits the next task, still in progress.
	ASSERT_TRUE(Tap("QuestEntry1/ClaimButton"));
	EXPECT_EQ(controller->GetItemQuantity(reward.item), before + reward.quantity);

	const PlayerData saved = Saved();
	bool claimedSaved = false;
	for(const auto& record : saved.dailyTasks)
		if(record && record->questId == quest->id)
			claimedSaved = record->rewardClaimed && record->quantity == target;
	EXPECT_TRUE(claimedSaved);

	// Closed and opened again, the task stays claimed at the end.
	ASSERT_TRUE(Tap("PopupDailyTasks/Window/CloseButton", 10));
	EXPECT_FALSE(Shown("PopupDailyTasks"));
	ASSERT_TRUE(Tap("DailyTasksButton", 20));
	EXPECT_TRUE(Shown(last + "/CompleteText"));

	// Past midnight the tasks are new, and the open popup shows them.
	PastMidnight();
	EXPECT_FALSE(task == controller->dailyTasks.back());
	EXPECT_FALSE(Shown(last + "/CompleteText"));
	EXPECT_EQ(TextOf("QuestEntry1/ProgressBar/ProgressText"), "0/" + std::to_string(target));
}



TEST_F(DailyPopupsTest, TheLoginRewardIsClaimedOnceADayFromHomeAndTheBadgeFollows)
{
	const DailyRewards* set = controller->dailyRewardsTracker->dailyRewards;
	ASSERT_GE(set->rewards.size(), 2u);
	EXPECT_TRUE(Shown("DailyRewardsButton/Badge"));
	ASSERT_TRUE(Tap("DailyRewardsButton", 20));
	ASSERT_TRUE(Shown("PopupDailyRewards"));
	EXPECT_EQ(TextOf("NextRewardTime/Text").rfind("Next reward in ", 0), 0u) << TextOf("NextRewardTime/Text");
	EXPECT_EQ(TextOf("Day1/DayText/Text"), "Day 1");
	EXPECT_TRUE(Shown("Day1/Current"));
	EXPECT_FALSE(Shown("Day1/Slot/ItemEntry/Check"));
	EXPECT_TRUE(Usable("PopupDailyRewards/Window/ClaimDayButton"));

	const Reward& first = set->rewards[0];
	const int before = controller->GetItemQuantity(first.item);
	DoubleTap("PopupDailyRewards/Window/ClaimDayButton");
	EXPECT_EQ(controller->GetItemQuantity(first.item), before + first.quantity);
	EXPECT_EQ(controller->dailyRewardsTracker->currentDay, 1);
	EXPECT_TRUE(Shown("Day1/Slot/ItemEntry/Check"));
	EXPECT_TRUE(Shown("Day2/Current"));
	EXPECT_FALSE(Usable("PopupDailyRewards/Window/ClaimDayButton"));
	EXPECT_FALSE(Shown("DailyRewardsButton/Badge"));
	const PlayerData saved = Saved();
	EXPECT_TRUE(saved.dailyRewardCollected);
	ASSERT_TRUE(saved.dailyRewardTracker);
	EXPECT_EQ(saved.dailyRewardTracker->currentDay, 1);

	// Opened twice more the same day, the button stays disabled.
	for(int i = 0; i < 2; ++i) {
		ASSERT_TRUE(Tap("PopupDailyRewards/Window/CloseButton", 10));
		ASSERT_TRUE(Tap("DailyRewardsButton", 20));
		EXPECT_FALSE(Usable("PopupDailyRewards/Window/ClaimDayButton"));
		EXPECT_TRUE(Shown("Day1/Slot/ItemEntry/Check"));
	}

	// After midnight the open popup offers day 2 and Home shows the badge.
	PastMidnight();
	EXPECT_TRUE(Shown("DailyRewardsButton/Badge"));
	EXPECT_TRUE(Usable("PopupDailyRewards/Window/ClaimDayButton"));
	const Reward& second = set->rewards[1];
	const int beforeSecond = controller->GetItemQuantity(second.item);
	ASSERT_TRUE(Tap("PopupDailyRewards/Window/ClaimDayButton"));
	EXPECT_EQ(controller->GetItemQuantity(second.item), beforeSecond + second.quantity);
	EXPECT_TRUE(Shown("Day2/Slot/ItemEntry/Check"));
}



TEST_F(DailyPopupsTest, TheCalendarScrollsToTheRowOfTheDayAndNeverPastTheEnd)
{
	struct Case {
		int day;
		float view;
		float list;
		float offset;
	};
	const std::vector<Case> cases{
		{3, 400.f, 1000.f, 0.f},
		{7, 400.f, 1000.f, 190.f},
		{12, 400.f, 1000.f, 380.f},
		{24, 400.f, 1000.f, 600.f},
		{7, 600.f, 400.f, 0.f},
		{-1, 400.f, 1000.f, 0.f},
	};
	for(const Case& test : cases)
		EXPECT_EQ(PopupDailyRewards::ScrollOffset(test.day, test.view, test.list), test.offset) << test.day;
}



TEST_F(DailyPopupsTest, EachPayoutPopupShowsTheCardThatPaid)
{
	const RewardCard* second = globals.rewardCards.at(1);
	ASSERT_TRUE(controller->UnlockRewardCard(second));
	game.engine.Step(5);
	ASSERT_TRUE(Shown("PopupRewardCardRewards"));
	EXPECT_EQ(TextOf("PopupRewardCardRewards/Window/Name/Text"), second->cardName->english);
	EXPECT_EQ(TextOf("PopupRewardCardRewards/Window/DaysRemaining/Text"),
		std::to_string(second->rewardQuantity - 1) + " days left");
	ASSERT_TRUE(Tap("PopupRewardCardRewards/Window/PayoutOkButton", 10));
	EXPECT_FALSE(Shown("PopupRewardCardRewards"));
	EXPECT_FALSE(Shown("PopupRewardCardRewards/Window/VipRewards")) << "no VIP level, no bonus";

	// With a VIP level that adds to the first card, that card's payout shows
	// the bonus, its quantity written.
	const RewardCard* first = globals.rewardCards.front();
	for(const VIPLevel* level : globals.vipLevels)
		if(!level->rewardCardBonuses.empty() && level->rewardCardBonuses.front().rewardCard == first)
			controller->vipLevel = level;
	ASSERT_FALSE(controller->vipLevel->rewardCardBonuses.empty());
	const Reward& bonus = controller->vipLevel->rewardCardBonuses.front().rewards.front();
	ASSERT_TRUE(controller->UnlockRewardCard(first));
	game.engine.Step(5);
	ASSERT_TRUE(Shown("PopupRewardCardRewards/Window/VipRewards"));
	EXPECT_EQ(TextOf("PopupRewardCardRewards/Window/Name/Text"), first->cardName->english);
	EXPECT_TRUE(Shown("PopupRewardCardRewards/Window/VipRewards/Entries/Bonus1"));
	EXPECT_FALSE(Shown("PopupRewardCardRewards/Window/VipRewards/Entries/Bonus2"));
	EXPECT_EQ(TextOf("PopupRewardCardRewards/Window/VipRewards/Entries/Bonus1/ItemEntry/Quantity/Text"),
		std::to_string(bonus.quantity));
}



TEST_F(DailyPopupsTest, TasksAreListedClaimableThenInProgressThenClaimedAndTheTutorialClaimIsGuarded)
{
	auto& tasks = controller->dailyTasks;
	ASSERT_GE(tasks.size(), 3u);
	const auto claimed = tasks[0];
	const auto claimable = tasks[1];
	const auto inProgress = tasks[2];
	claimed->quantity = claimed->Target();
	claimed->rewardClaimed = true;
	claimable->quantity = claimable->Target();
	// The rest in progress too, so the three states are all there is.
	for(size_t i = 2; i < tasks.size(); ++i)
		tasks[i]->quantity = 0;
	ASSERT_TRUE(Tap("DailyTasksButton", 20));
	auto* popup = Locate("PopupDailyTasks")->GetComponent<PopupDailyTasks>();
	ASSERT_NE(popup, nullptr);
	auto rowTask = [&](size_t row) {
		auto* entry = Locate("QuestEntry" + std::to_string(row))->GetComponent<QuestEntry>();
		return entry ? entry->CurrentQuestTracker() : nullptr;
	};
	EXPECT_EQ(rowTask(1), claimable);
	EXPECT_EQ(rowTask(2), inProgress);
	EXPECT_EQ(rowTask(tasks.size()), claimed);
	EXPECT_NE(popup->ClaimButtonImage(), nullptr);

	// The tutorial's claim takes the first row, and pays only a complete task.
	const Reward& reward = claimable->quest->rewards.front();
	const int before = controller->GetItemQuantity(reward.item);
	popup->TutorialClaimTask();
	EXPECT_TRUE(claimable->RewardClaimed());
	EXPECT_EQ(controller->GetItemQuantity(reward.item), before + reward.quantity);
	EXPECT_EQ(rowTask(1), inProgress);
	popup->TutorialClaimTask();
	EXPECT_FALSE(inProgress->RewardClaimed());
	EXPECT_EQ(rowTask(tasks.size() - 1), claimable);
}



TEST_F(DailyPopupsTest, TodaysTasksCountWhatThePlayerDoesAcrossTheGame)
{
	using Type = Quest::QuestType;
	auto task = [&](Type type) {
		for(const auto& tracker : controller->dailyTasks)
			if(tracker->quest->questType == type)
				return tracker;
		return std::shared_ptr<QuestTracker>();
	};
	const auto battles = task(Type::WinBattles);
	const auto energy = task(Type::SpendCurrency);
	const auto chest = task(Type::DoGacha);
	const auto market = task(Type::PurchaseShopItem);
	const auto claims = task(Type::CompleteQuests);
	ASSERT_TRUE(battles && energy && chest && market && claims);
	ASSERT_EQ(energy->quest->currency, globals.pveEnergy);

	// A market purchase, a free chest, the energy of some battles, the battles won.
	ASSERT_FALSE(controller->shopTrackers.empty());
	ASSERT_FALSE(controller->shopTrackers.front()->shopItemTrackers.empty());
	ShopItemTracker* offer = controller->shopTrackers.front()->shopItemTrackers.front().get();
	controller->AddCurrency(offer->shopItem->cost.currency, offer->shopItem->cost.quantity);
	ASSERT_EQ(controller->BuyShopItem(offer), PurchaseResult::Bought);
	ASSERT_EQ(ChestRules::Open(*controller, chest->quest->gachaItem, Cost{}).outcome, ChestRules::Outcome::Opened);
	controller->AddCurrency(globals.pveEnergy, energy->Target());
	controller->RemoveCurrency(globals.pveEnergy, energy->Target());
	for(int i = 0; i < battles->Target(); ++i)
		EventManager::CompleteBattle();
	for(const auto& done : {battles, energy, chest, market})
		EXPECT_TRUE(done->Completed()) << done->quest->name;

	// Claimed from the popup, the three tasks the claims task lists complete it too.
	EXPECT_TRUE(Shown("DailyTasksButton/Badge"));
	ASSERT_TRUE(Tap("DailyTasksButton", 20));
	for(const Quest* listed : claims->quest->quests) {
		ASSERT_FALSE(claims->Completed());
		std::string row;
		for(size_t i = 1; i <= controller->dailyTasks.size() && row.empty(); ++i) {
			auto* entry = Locate("QuestEntry" + std::to_string(i))->GetComponent<QuestEntry>();
			if(entry->CurrentQuestTracker()->quest == listed)
				row = "QuestEntry" + std::to_string(i);
		}
		ASSERT_FALSE(row.empty()) << listed->name;
		ASSERT_TRUE(Tap(row + "/ClaimButton"));
	}
	EXPECT_TRUE(claims->Completed());
	EXPECT_FALSE(claims->RewardClaimed());
	EXPECT_TRUE(Shown("DailyTasksButton/Badge"));
}
