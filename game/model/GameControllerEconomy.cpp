// GameController: quests, daily login rewards and reward cards.
#include "game/model/GameController.h"

#include "engine/platform/Log.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/Globals.h"

QuestController& GameController::Quests()
{
	return quests;
}



bool GameController::ClaimDailyTask(const std::shared_ptr<QuestTracker>& tracker)
{
	return quests.ClaimDailyTask(tracker);
}



bool GameController::ClaimDailyReward()
{
	// One claim per local day, of the day the player's tracker is at now: a
	// popup filled before the refresh replaced the tracker claims the new
	// set's day, never the old one's.
	const Reward* reward = NextDailyReward();
	if(dailyRewardCollected || !reward)
		return false;
	const Reward granted = *reward;
	++dailyRewardsTracker->currentDay;
	// Set before the grant, and whether or not the day has anything to give,
	// so that no grant can ever be taken twice in a day.
	dailyRewardCollected = true;
	engine::Log::Info("Daily reward claimed; next day {}", dailyRewardsTracker->currentDay);
	if(granted.item)
		AddItemQuantity(granted);
	InvokeSave();
	return true;
}



const Reward* GameController::NextDailyReward() const
{
	if(!dailyRewardsTracker || !dailyRewardsTracker->dailyRewards)
		return nullptr;
	const std::vector<Reward>& rewards = dailyRewardsTracker->dailyRewards->rewards;
	const int day = dailyRewardsTracker->currentDay;
	if(day < 0 || day >= static_cast<int>(rewards.size()))
		return nullptr;
	return &rewards[static_cast<size_t>(day)];
}



bool GameController::UnlockRewardCard(const RewardCard* rewardCard)
{
	std::shared_ptr<RewardCardTracker> tracker = GetRewardCardTracker(rewardCard);
	if(!tracker) {
		engine::Log::Info("No reward card tracker for the card bought");
		return false;
	}
	tracker->UnlockCard();
	InvokeSave();
	return true;
}



const RewardCard* GameController::TakePaidRewardCard()
{
	if(!paidRewardCards.empty()) {
		const RewardCard* card = paidRewardCards.front();
		paidRewardCards.erase(paidRewardCards.begin());
		return card;
	}
	return globals && !globals->rewardCards.empty() ? globals->rewardCards.front() : nullptr;
}
