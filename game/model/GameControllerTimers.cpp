// GameController: the timers and the daily refresh.
#include "game/model/GameController.h"

#include "engine/core/Scheduler.h"

// Drives the timers from one coroutine and hands the other calls to the timers member unchanged.
// UpdateTimers ticks once per pass and suspends between passes, while the remaining methods run
// directly in their caller, without testing arguments or keeping state here. Points in time travel
// as std::uint64_t stamps, which GetRemainingTime and GetSecondsPassed turn into float amounts.
// This layer enforces no order among the calls.
engine::Task<> GameController::UpdateTimers()
{
	// The loop runs on a screen's object and may outlive nothing but the
	// screen; the handle keeps it from touching a controller that is gone.
	engine::Handle<GameController> self(this);
	// The handle is resolved again on each pass because the controller can be destroyed while the
	// coroutine is suspended. An empty result ends the loop, so a raw pointer must not be carried
	// across the wait.
	while(GameController* controller = self.Get()) {
		// Goes through controller rather than the implicit this, which may dangle after a resume.
		// Ticking before the wait means the first tick is not held back by a delay.
		controller->timers.Tick();
		co_await engine::Wait(1.f);
	}
}



bool GameController::DailyRewardCollected() const
{
	return timers.DailyRewardCollected();
}



void GameController::SetDailyRewardCollected(bool value)
{
	timers.SetDailyRewardCollected(value);
}



bool GameController::FreePullAvailable() const
{
	return timers.FreePullAvailable();
}



void GameController::WatchAd()
{
	timers.WatchAd();
}



// The period comes first and the start stamp second. The float result holds whole numbers exactly
// only up to 16,777,216; beyond that, neighbouring values can merge, so it suits spans better than
// absolute stamps.
float GameController::GetRemainingTime(const TimeQuantity& period, std::uint64_t start) const
{
	return timers.GetRemainingTime(period, start);
}



float GameController::GetSecondsPassed(std::uint64_t timeStamp) const
{
	return timers.GetSecondsPassed(timeStamp);
}



void GameController::StartPveEnergyTimer()
{
	timers.StartPveEnergyTimer();
}



void GameController::CheckPveEnergyTimer()
{
	timers.CheckPveEnergyTimer();
}



void GameController::AddPveEnergy(int quantity, float timeToDeduct)
{
	timers.AddPveEnergy(quantity, timeToDeduct);
}



void GameController::ResetPveEnergyTimer()
{
	timers.ResetPveEnergyTimer();
}



// The stamp arrives by value, so the caller's own variable keeps its old value whatever timers
// does with the deduction.
void GameController::UpdateTimer(std::uint64_t timeStamp, float secondsToDeduct)
{
	timers.UpdateTimer(timeStamp, secondsToDeduct);
}



void GameController::CheckGachaTimers()
{
	timers.CheckGachaTimers();
}



// The tracker is a non-const reference: it must be an existing object, and the callee is free to
// update it in place. ResetGachaItemTimer takes the const definition instead.
void GameController::CheckGachaItemTimer(GachaItemTracker& gachaItemTracker)
{
	timers.CheckGachaItemTimer(gachaItemTracker);
}



void GameController::ResetGachaItemTimer(const GachaItem* gachaItem)
{
	timers.ResetGachaItemTimer(gachaItem);
}



void GameController::RefreshDailyTimers()
{
	timers.RefreshDailyTimers();
}



void GameController::ClearDailyTasks()
{
	timers.ClearDailyTasks();
}



void GameController::RefreshDailyTasks()
{
	timers.RefreshDailyTasks();
}



void GameController::RefreshShops()
{
	timers.RefreshShops();
}



void GameController::RefreshShop(ShopTracker& shopTracker)
{
	timers.RefreshShop(shopTracker);
}



void GameController::RefreshDefenseStageAttempts()
{
	timers.RefreshDefenseStageAttempts();
}



void GameController::ClaimRewardCards()
{
	timers.ClaimRewardCards();
}



void GameController::RefreshDailyRewards()
{
	timers.RefreshDailyRewards();
}



void GameController::ResetAdsTimer()
{
	timers.ResetAdsTimer();
}



void GameController::CheckDailyTaskTimer()
{
	timers.CheckDailyTaskTimer();
}



void GameController::CheckDefenseStageTimer()
{
	timers.CheckDefenseStageTimer();
}



void GameController::CheckShopTimers()
{
	timers.CheckShopTimers();
}



void GameController::CheckRewardCardTimers()
{
	timers.CheckRewardCardTimers();
}



// The const applies to the list and its pointers, not to the QuestTracker objects they point to,
// which remain writable through them.
bool GameController::CheckQuestsComplete(const std::vector<std::shared_ptr<QuestTracker>>& questList) const
{
	return timers.CheckQuestsComplete(questList);
}



bool GameController::CheckStarterPackTimer() const
{
	return timers.CheckStarterPackTimer();
}



void GameController::BeginStarterPackTimer()
{
	timers.BeginStarterPackTimer();
}



bool GameController::CheckRequestReviewTimer() const
{
	return timers.CheckRequestReviewTimer();
}



void GameController::ResetRatingRequestTimer()
{
	timers.ResetRatingRequestTimer();
}



std::uint64_t GameController::LastRefreshTime() const
{
	return timers.LastRefreshTime();
}



void GameController::SetLastRefreshTime(std::uint64_t value)
{
	timers.SetLastRefreshTime(value);
}



std::uint64_t GameController::NextRefreshTime() const
{
	return timers.NextRefreshTime();
}



// The result is unsigned, so a refresh that is already overdue cannot show up as a negative
// number. Callers should not test for one.
std::uint64_t GameController::TimeUntilNextRefresh() const
{
	return timers.TimeUntilNextRefresh();
}



std::uint64_t GameController::RatingRequestTimer() const
{
	return timers.RatingRequestTimer();
}



void GameController::SetRatingRequestTimer(std::uint64_t value)
{
	timers.SetRatingRequestTimer(value);
}



int GameController::AdsWatched() const
{
	return timers.AdsWatched();
}



void GameController::SetAdsWatched(int value)
{
	timers.SetAdsWatched(value);
}



bool GameController::StarterPackShowed() const
{
	return timers.StarterPackShowed();
}



void GameController::SetStarterPackShowed(bool value)
{
	timers.SetStarterPackShowed(value);
}



bool GameController::StarterPackAvailable() const
{
	return timers.StarterPackAvailable();
}



bool GameController::StarterPackPurchased() const
{
	return timers.StarterPackPurchased();
}



void GameController::SetStarterPackPurchased(bool value)
{
	timers.SetStarterPackPurchased(value);
}



bool GameController::RatedApp() const
{
	return timers.RatedApp();
}



void GameController::SetRatedApp(bool value)
{
	timers.SetRatedApp(value);
}
