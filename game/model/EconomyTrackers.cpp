#include "game/model/EconomyTrackers.h"

#include "game/model/EconomyRecords.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"

#include <algorithm>
#include <limits>

int QuestTracker::Target() const
{
	return quest ? quest->quantity : 0;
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



void RewardCardTracker::UnlockCard()
{
	if(!rewardCard || rewardCard->rewardQuantity <= 0)
		return;
	const bool idle = rewardsLeft <= 0;
	rewardsLeft = std::max(rewardsLeft, 0) + std::min(rewardCard->rewardQuantity, std::numeric_limits<int>::max()
		- std::max(rewardsLeft, 0));
	if(idle)
		ClaimReward();
}



void RewardCardTracker::ClaimReward()
{
	GameController* controller = GameController::instance.Get();
	if(!rewardCard || rewardsLeft <= 0 || !controller)
		return;
	--rewardsLeft;
	lastRewardTime = controller->Now();
	for(const Reward& reward : rewardCard->rewards)
		controller->AddItemQuantity(reward);
	EventManager::ClaimCardReward(rewardCard);
	controller->AddPopupQueue(PopupType::RewardCardReward);
	EventManager::AddPopupQueue();
	if(rewardsLeft <= 0) {
		rewardsLeft = 0;
		lastRewardTime = 0;
	}
}



void RewardCardTracker::CheckTimer()
{
	GameController* controller = GameController::instance.Get();
	if(rewardsLeft > 0 && controller && controller->GetRemainingTime(rewardCard->rewardFrequency, lastRewardTime) <= 0.f)
		ClaimReward();
}



DailyRewardsTracker::DailyRewardsTracker(const DailyRewards* newDailyRewards)
	: dailyRewards(newDailyRewards)
{
}
