/*
 * Moves the player's quest, chest and card records forward and announces quest changes and card
 * payouts through EventManager. Time and item grants come from the GameController instance;
 * without one a card pays nothing and no free opening is due. A reward card starts in UnlockCard,
 * then pays through CheckTimer and ClaimReward each time its interval has passed, until no payouts
 * are left.
 */
#include "game/model/EconomyTrackers.h"

#include "engine/core/Numbers.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"

#include <algorithm>

QuestTracker::QuestTracker(const Quest* newQuest)
	: quest(newQuest)
{
}



int QuestTracker::Target() const
{
	return quest ? quest->Target() : 0;
}



int QuestTracker::Quantity() const
{
	return rewardClaimed && quest ? Target() : quantity;
}



void QuestTracker::SetQuantity(int value)
{
	quantity = value;
	EventManager::UpdateQuest();
}



bool QuestTracker::RewardClaimed() const
{
	return rewardClaimed;
}



void QuestTracker::SetRewardClaimed(bool value)
{
	rewardClaimed = value;
	EventManager::UpdateQuest();
}



bool QuestTracker::Completed() const
{
	return rewardClaimed || (quest && quantity >= Target());
}



bool GachaItemTracker::FreePullAvailable() const
{
	GameController* controller = GameController::instance.Get();
	if(!gachaItem || !controller || gachaItem->freePullFrequency.TotalSeconds() <= 0)
		return false;
	return controller->GetRemainingTime(gachaItem->freePullFrequency, lastFreePull) <= 0.f;
}



RewardCardTracker::RewardCardTracker(const RewardCard* newRewardCard)
	: rewardCard(newRewardCard)
{
}



bool RewardCardTracker::Active() const
{
	return rewardsLeft > 0;
}



int RewardCardTracker::RewardsLeft() const
{
	return rewardsLeft;
}



std::uint64_t RewardCardTracker::LastRewardTime() const
{
	return lastRewardTime;
}



float RewardCardTracker::RemainingSeconds() const
{
	GameController* controller = GameController::instance.Get();
	if(!rewardCard || !controller)
		return 0.f;
	return controller->GetRemainingTime(rewardCard->rewardFrequency, lastRewardTime);
}



void RewardCardTracker::UnlockCard()
{
	if(!rewardCard || rewardCard->rewardQuantity <= 0)
		return;
	// Taken before the payouts are added, since afterwards the card no longer looks idle.
	const bool wasIdle = rewardsLeft <= 0;
	// A 30-payout card bought with 4 left goes to 34 and keeps its running interval; bought idle,
	// it goes to 30 and the payout below takes it to 29.
	rewardsLeft = engine::AddSaturating(std::max(rewardsLeft, 0), rewardCard->rewardQuantity);
	if(wasIdle)
		ClaimReward();
}



void RewardCardTracker::ClaimReward()
{
	GameController* controller = GameController::instance.Get();
	if(!rewardCard || rewardsLeft <= 0 || !controller)
		return;
	// Count and stamp change before anything is granted or announced, so code reached from those
	// calls sees this payout as already taken.
	--rewardsLeft;
	lastRewardTime = controller->Now();
	for(const Reward& reward : rewardCard->rewards)
		controller->AddItemQuantity(reward);
	EventManager::ClaimCardReward(rewardCard);
	controller->paidRewardCards.push_back(rewardCard);
	controller->AddPopupQueue(PopupType::RewardCardReward);
	EventManager::AddPopupQueue();
	// The last payout clears the stamp set above, which puts the card back in its idle state.
	if(rewardsLeft <= 0) {
		rewardsLeft = 0;
		lastRewardTime = 0;
	}
}



void RewardCardTracker::CheckTimer()
{
	if(rewardCard && rewardsLeft > 0 && RemainingSeconds() <= 0.f)
		ClaimReward();
}



void RewardCardTracker::LockCard()
{
	lastRewardTime = 0;
}



DailyRewardsTracker::DailyRewardsTracker(const DailyRewards* newDailyRewards)
	: dailyRewards(newDailyRewards)
{
}
