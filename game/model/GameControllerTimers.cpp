// Timers: energy, free pulls, the daily refresh, the starter pack and the
// rating request. Nothing runs while the game is closed, so every timer
// catches up from its stored stamp when it is next checked.
//
// Stamps are unsigned ticks, but time passed is always taken signed and
// never below zero: a stamp later than the clock (the phone's clock set back,
// daylight saving ending) reads as a period that has only just begun, never
// as one that wrapped around to thousands of years. A player who sets the
// clock back therefore waits longer rather than collecting at once.
#include "game/model/GameController.h"

#include "engine/core/Numbers.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "game/economy/EconomyTrackers.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EventManager.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/Levels.h"
#include "game/model/Stage.h"
#include "game/model/TimeHandler.h"

#include <algorithm>
#include <cmath>

namespace {
	// Milliseconds from the stamp to now, never negative.
	std::int64_t ElapsedMilliseconds(std::uint64_t timeStamp, std::uint64_t now)
	{
		return std::max<std::int64_t>(engine::TicksBetween(timeStamp, now), 0) / engine::TicksPerMillisecond;
	}

	// Now, moved back by whole seconds, without passing below the start of time.
	std::uint64_t NowMinusSeconds(std::uint64_t now, float seconds)
	{
		const std::int64_t whole = std::max(engine::SaturatingToInt(seconds), 0);
		const std::uint64_t ticks = static_cast<std::uint64_t>(whole) * static_cast<std::uint64_t>(engine::TicksPerSecond);
		return ticks < now ? now - ticks : 0;
	}
}



float GameController::GetRemainingTime(const TimeQuantity& period, std::uint64_t start) const
{
	const float periodMs = TimeHandler::GetTimeInMilliseconds(period);
	const float elapsedMs = static_cast<float>(ElapsedMilliseconds(start, Now()));
	return (periodMs - elapsedMs) / 1000.f;
}



float GameController::GetSecondsPassed(std::uint64_t timeStamp) const
{
	engine::Log::Info("GetSecondsPassed");
	const float seconds = static_cast<float>(ElapsedMilliseconds(timeStamp, Now())) / 1000.f;
	engine::Log::Info("SecondsPassed = {}", seconds);
	return seconds;
}



engine::Task<> GameController::UpdateTimers()
{
	// The loop runs on a screen's object and may outlive nothing but the
	// screen; the handle keeps it from touching a controller that is gone.
	engine::Handle<GameController> self(this);
	while(GameController* controller = self.Get()) {
		controller->CheckPveEnergyTimer();
		controller->CheckGachaTimers();
		controller->RefreshDailyTimers();
		co_await engine::Wait(1.f);
	}
}



void GameController::StartPveEnergyTimer()
{
	if(!globals || !globals->pveEnergy || !playerLevel)
		return;
	if(GetItemQuantity(globals->pveEnergy) < playerLevel->maxEnergy && pveEnergyLastGenerated == 0) {
		pveEnergyLastGenerated = Now();
		return;
	}
	CheckPveEnergyTimer();
}



void GameController::CheckPveEnergyTimer()
{
	if(!globals || !globals->pveEnergy || !playerLevel)
		return;
	const TimeQuantity& rate = globals->pveEnergyRechargeRate;
	const float period = TimeHandler::GetTimeInSeconds(rate);
	// The content check refuses a zero period; should one get through, there
	// is no regeneration rather than a division by zero.
	if(period <= 0.f)
		return;
	if(GetRemainingTime(rate, pveEnergyLastGenerated) > 0.f)
		return;
	const float passed = GetSecondsPassed(pveEnergyLastGenerated);
	// After a long absence (or from an unset stamp) the count is huge; it
	// saturates and the clamp in AddPveEnergy takes it to the bar's room.
	const int quantity = engine::FloorToInt(passed / period);
	const float timeToDeduct = period * std::fmod(passed, period) / period;
	AddPveEnergy(quantity, timeToDeduct);
}



void GameController::AddPveEnergy(int quantity, float timeToDeduct)
{
	engine::Log::Info("AddPveEnergy");
	if(!globals || !globals->pveEnergy || !playerLevel)
		return;
	const int held = GetItemQuantity(globals->pveEnergy);
	if(held < playerLevel->maxEnergy) {
		const int room = engine::AddSaturating(playerLevel->maxEnergy, -held);
		AddCurrency(globals->pveEnergy, std::clamp(quantity, 0, room));
	}
	// The part of a period already run carries over, to whole seconds.
	pveEnergyLastGenerated = NowMinusSeconds(Now(), timeToDeduct);
	InvokeSave();
}



void GameController::ResetPveEnergyTimer()
{
	engine::Log::Info("Resetting Energy Timer!");
	pveEnergyLastGenerated = 0;
}



void GameController::UpdateTimer(std::uint64_t timeStamp, float secondsToDeduct)
{
	(void)timeStamp;
	engine::Log::Info("UpdateTimer. secondsToDeduct = {}", secondsToDeduct);
	pveEnergyLastGenerated = NowMinusSeconds(Now(), secondsToDeduct);
}



void GameController::CheckGachaTimers()
{
	for(const auto& tracker : gachaItemTrackers)
		if(tracker && !tracker->freePullReady)
			CheckGachaItemTimer(*tracker);
}



void GameController::CheckGachaItemTimer(GachaItemTracker& gachaItemTracker)
{
	// A chest with no period has no free opening. One whose period has run
	// out is marked once and announced once, until the opening is taken.
	const GachaItem* gachaItem = gachaItemTracker.gachaItem;
	if(!gachaItem || gachaItem->freePullFrequency.TotalSeconds() <= 0 || gachaItemTracker.freePullReady)
		return;
	if(GetRemainingTime(gachaItem->freePullFrequency, gachaItemTracker.lastFreePull) <= 0.f) {
		gachaItemTracker.freePullReady = true;
		EventManager::FreeGachaItem();
	}
}



void GameController::ResetGachaItemTimer(const GachaItem* gachaItem)
{
	auto tracker = GetGachaItemTracker(gachaItem);
	if(!tracker || !tracker->FreePullAvailable())
		return;
	tracker->lastFreePull = Now();
	tracker->freePullReady = false;
}



void GameController::RefreshDailyTimers()
{
	// The day counts as refreshed while the stamp is at or after today's
	// midnight. A stamp from a later day (the clock set back) holds the
	// refresh back until the date passes it, so turning the clock back and
	// forth never pays a day twice. Days missed while closed count as one.
	const std::uint64_t today = engine::DateOnly(Now());
	if(lastRefreshTime >= today)
		return;
	ClearDailyTasks();
	adsWatched = 0;
	RefreshShops();
	RefreshDefenseStageAttempts();
	ClaimRewardCards();
	RefreshDailyRewards();
	lastRefreshTime = today;
}



void GameController::ClearDailyTasks()
{
	for(const auto& task : dailyTasks) {
		auto found = std::find(activeQuests.rbegin(), activeQuests.rend(), task);
		if(found != activeQuests.rend())
			activeQuests.erase(std::next(found).base());
	}
	dailyTasks.clear();
	RefreshDailyTasks();
}



void GameController::RefreshDailyTasks()
{
	engine::Log::Info("RefreshDailyTasks");
	if(!globals || dailyTasks.size() >= globals->dailyTasks.size())
		return;
	for(size_t i = dailyTasks.size(); i < globals->dailyTasks.size(); ++i) {
		auto tracker = std::make_shared<QuestTracker>();
		tracker->quest = globals->dailyTasks[i];
		engine::Log::Info("Creating new Daily Task! Start Time is {}", tracker->startTime);
		dailyTasks.push_back(tracker);
		activeQuests.push_back(tracker);
	}
	engine::Log::Info("Resetting DailyTasksGenerated to now!");
	dailyTasksGenerated = Now();
	EventManager::RefreshLootQuests();
	InvokeSave();
}



void GameController::RefreshShops()
{
	for(const auto& tracker : shopTrackers)
		if(tracker)
			RefreshShop(*tracker);
}



void GameController::RefreshShop(ShopTracker& shopTracker)
{
	engine::Log::Info("RefreshShop");
	shopTracker.shopItemTrackers = CreateShopItemTrackers(shopTracker.shop);
	shopTracker.lastRefresh = Now();
	EventManager::RefreshShop();
	InvokeSave();
}



void GameController::RefreshDefenseStageAttempts()
{
	engine::Log::Info("RefreshDefenseStageAttempts");
	defenseStagesCompleted = 0;
	defenseRefreshesUsed = 0;
	defenseAttemptsRefreshed = Now();
	GenerateDefenseStageAttempt();
	InvokeSave();
}



void GameController::ClaimRewardCards()
{
	// A payout may grant items and queue popups; it never adds or removes
	// trackers, but walk a copy so that nothing it triggers can pull the list away.
	const auto trackers = rewardCardTrackers;
	for(const auto& tracker : trackers)
		if(tracker && tracker->Active())
			tracker->ClaimReward();
}



void GameController::RefreshDailyRewards()
{
	engine::Log::Info("RefreshDailyRewards");
	dailyRewardCollected = false;
	if(!globals)
		return;
	const auto& sets = globals->dailyRewards;
	if(!dailyRewardsTracker || !dailyRewardsTracker->dailyRewards) {
		if(!sets.empty())
			dailyRewardsTracker = std::make_shared<DailyRewardsTracker>(sets.front());
		return;
	}
	const DailyRewards* current = dailyRewardsTracker->dailyRewards;
	engine::Log::Info("dailyRewardsTracker != null. Current Day = {}, Reward Count = {}",
		dailyRewardsTracker->currentDay, current->rewards.size());
	if(dailyRewardsTracker->currentDay < static_cast<int>(current->rewards.size()))
		return;
	engine::Log::Info("dailyRewardsTracker.currentDay > dailyRewardsTracker.dailyRewards.rewards.Count");
	const auto found = std::find(sets.begin(), sets.end(), current);
	if(found == sets.end())
		return;
	const size_t index = static_cast<size_t>(found - sets.begin());
	engine::Log::Info("Index = {}", index);
	const DailyRewards* next = nullptr;
	if(index + 1 < sets.size()) {
		engine::Log::Info("index < globals.dailyRewards.Count - 1");
		next = sets[index + 1];
	}
	else {
		engine::Log::Info("index >= globals.dailyRewards.Count - 1");
		next = sets.front();
	}
	dailyRewardsTracker = std::make_shared<DailyRewardsTracker>(next);
}



void GameController::ResetAdsTimer()
{
	adsWatched = 0;
}



void GameController::CheckDailyTaskTimer()
{
	if(GetRemainingTime(globals->dailyTasksRefreshTime, dailyTasksGenerated) <= 0.f) {
		ClearDailyTasks();
		adsWatched = 0;
	}
}



void GameController::CheckDefenseStageTimer()
{
	if(GetRemainingTime(globals->defenseStageTimer, defenseAttemptsRefreshed) <= 0.f && !stageAttempt)
		RefreshDefenseStageAttempts();
}



void GameController::CheckShopTimers()
{
	const auto trackers = shopTrackers;
	for(const auto& tracker : trackers)
		if(tracker && tracker->shop && GetRemainingTime(tracker->shop->refreshTime, tracker->lastRefresh) <= 0.f)
			RefreshShop(*tracker);
}



void GameController::CheckRewardCardTimers()
{
	const auto trackers = rewardCardTrackers;
	for(const auto& tracker : trackers)
		if(tracker)
			tracker->CheckTimer();
}



bool GameController::CheckQuestsComplete(const std::vector<std::shared_ptr<QuestTracker>>& questList) const
{
	return std::any_of(questList.begin(), questList.end(),
		[](const auto& tracker) { return tracker && tracker->Completed() && !tracker->RewardClaimed(); });
}



bool GameController::CheckStarterPackTimer() const
{
	return GetRemainingTime(globals->starterPackDuration, starterPackTimer) > 0.f;
}



void GameController::BeginStarterPackTimer()
{
}



bool GameController::CheckRequestReviewTimer() const
{
	return GetRemainingTime(globals->requestReviewDuration, ratingRequestTimer) <= 0.f;
}



void GameController::ResetRatingRequestTimer()
{
	ratingRequestTimer = Now();
	InvokeSave();
}



std::uint64_t GameController::LastRefreshTime() const
{
	return lastRefreshTime;
}



void GameController::SetLastRefreshTime(std::uint64_t value)
{
	lastRefreshTime = value;
	InvokeSave();
}



std::uint64_t GameController::NextRefreshTime() const
{
	if(lastRefreshTime == 0)
		return 0;
	const std::uint64_t midnight = engine::DateOnly(lastRefreshTime);
	const auto day = static_cast<std::uint64_t>(engine::TicksPerDay);
	return midnight <= UINT64_MAX - day ? midnight + day : UINT64_MAX;
}



std::uint64_t GameController::TimeUntilNextRefresh() const
{
	// Zero once the refresh is due (or was never run), not a countdown that
	// wrapped around.
	return static_cast<std::uint64_t>(std::max<std::int64_t>(engine::TicksBetween(Now(), NextRefreshTime()), 0));
}



std::uint64_t GameController::RatingRequestTimer() const
{
	return ratingRequestTimer;
}



void GameController::SetRatingRequestTimer(std::uint64_t value)
{
	ratingRequestTimer = value;
	InvokeSave();
}



int GameController::AdsWatched() const
{
	return adsWatched;
}



void GameController::SetAdsWatched(int value)
{
	adsWatched = std::min(value, globals->dailyMaxAds);
}



bool GameController::StarterPackShowed() const
{
	return starterPackPurchased || !CheckStarterPackTimer() || starterPackShowed;
}



void GameController::SetStarterPackShowed(bool value)
{
	starterPackShowed = value;
	InvokeSave();
}



bool GameController::StarterPackAvailable() const
{
	return !starterPackPurchased && CheckStarterPackTimer();
}



bool GameController::StarterPackPurchased() const
{
	return starterPackPurchased;
}



void GameController::SetStarterPackPurchased(bool value)
{
	starterPackPurchased = value;
	InvokeSave();
}



bool GameController::RatedApp() const
{
	return ratedApp;
}



void GameController::SetRatedApp(bool value)
{
	ratedApp = value;
	InvokeSave();
}
