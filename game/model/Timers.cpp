/*
 * Runs the player's timers: energy regeneration, free chest openings, the midnight refresh, and
 * the periods of tasks, defense stages, shops, reward cards and the starter pack. Each timer is a
 * tick stamp in the player state, compared with the clock when it is checked, so time spent with
 * the game closed counts as well. Tick drives energy, chests and the midnight refresh; the other
 * periods are checked through their own methods. Stamps ahead of the clock are pulled back before
 * they are measured, and a stamp of zero means unset.
 */
#include "game/model/Timers.h"

#include "engine/core/Numbers.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/Levels.h"
#include "game/model/ModelContext.h"
#include "game/model/PlayerRecords.h"
#include "game/model/PlayerState.h"
#include "game/model/Stage.h"
#include "game/model/StageRuns.h"
#include "game/model/TimeHandler.h"
#include "game/model/TopUp.h"
#include "game/model/Wallet.h"

#include <algorithm>
#include <cmath>

namespace {
	// Milliseconds from the stamp to now, never negative.
	std::int64_t ElapsedMilliseconds(std::uint64_t timeStamp, std::uint64_t now)
	{
		// A stamp ahead of now counts as no time passed.
		return std::max<std::int64_t>(engine::TicksBetween(timeStamp, now), 0) / engine::TicksPerMillisecond;
	}

	// Now, moved back by whole seconds, without passing below the start of time.
	std::uint64_t NowMinusSeconds(std::uint64_t now, float seconds)
	{
		// Negative seconds count as zero, so the result is never later than now.
		const std::int64_t whole = std::max(engine::SaturatingToInt(seconds), 0);
		const std::uint64_t ticks = static_cast<std::uint64_t>(whole) * static_cast<std::uint64_t>(engine::TicksPerSecond);
		return ticks < now ? now - ticks : 0;
	}
}



Timers::Timers(ModelContext& context, Wallet& wallet, PlayerRecords& records, StageRuns& stageRuns)
	: context(context), state(context.state), wallet(wallet), records(records),
	stageRuns(stageRuns)
{
}



// Gives a starting point to the stamps whose period would otherwise seem to have run out long ago.
// The energy and rating stamps are left at zero: StartPveEnergyTimer reads zero as not running,
// and a rating request never stamped counts as due.
void Timers::StampUnsetTimers()
{
	const std::uint64_t now = context.Now();
	if(state.dailyTasksGenerated == 0) {
		engine::Log::Info("DailyTasksGenerated = 0; resetting to now!");
		state.dailyTasksGenerated = now;
	}
	if(state.defenseAttemptsRefreshed == 0)
		state.defenseAttemptsRefreshed = now;
	if(state.starterPackTimer == 0)
		state.starterPackTimer = now;
	if(state.lootLastCollected == 0)
		state.lootLastCollected = now;
	SettleFutureStamps();
}



// A stamp in the future would hold its timer at the full period until the clock caught up with it.
// Restarting it now limits the wait to one period. A save is requested only when the stamp
// changes, so this can run on each tick.
void Timers::Settle(std::uint64_t& stamp)
{
	const std::uint64_t now = context.Now();
	if(stamp <= now)
		return;
	engine::Log::Info("A timer stamped {} ticks ahead of the clock starts again now", stamp - now);
	stamp = now;
	context.RequestSave();
}



// Leaves out lastRefreshTime on purpose: RefreshDailyTimers relies on a stamp from a later day
// staying where it is.
void Timers::SettleFutureStamps()
{
	for(std::uint64_t* stamp : {&state.pveEnergyLastGenerated, &state.starterPackTimer, &state.ratingRequestTimer,
			&state.dailyTasksGenerated, &state.defenseAttemptsRefreshed, &state.lootLastCollected})
		Settle(*stamp);
	for(const auto& tracker : state.gachaItemTrackers)
		if(tracker)
			Settle(tracker->lastFreePull);
	for(const auto& tracker : state.rewardCardTrackers)
		if(tracker)
			Settle(tracker->lastRewardTime);
	for(const auto& tracker : state.shopTrackers)
		if(tracker)
			Settle(tracker->lastRefresh);
}



void Timers::Tick()
{
	SettleFutureStamps();
	CheckPveEnergyTimer();
	CheckGachaTimers();
	RefreshDailyTimers();
}



// Seconds left of the period, zero or negative once it has run out. With a period of 60 seconds
// and 45 seconds elapsed, (60000 - 45000) / 1000 gives 15. Callers compare the result with zero,
// so an overdue timer needs no special case.
float Timers::GetRemainingTime(const TimeQuantity& period, std::uint64_t start) const
{
	const float periodMs = TimeHandler::GetTimeInMilliseconds(period);
	const float elapsedMs = static_cast<float>(ElapsedMilliseconds(start, context.Now()));
	return (periodMs - elapsedMs) / 1000.f;
}



float Timers::GetSecondsPassed(std::uint64_t timeStamp) const
{
	engine::Log::Info("GetSecondsPassed");
	const float seconds = static_cast<float>(ElapsedMilliseconds(timeStamp, context.Now())) / 1000.f;
	engine::Log::Info("SecondsPassed = {}", seconds);
	return seconds;
}



// Stamps the timer now when the bar has room and no period is running, and pays nothing at that
// moment. In the other cases it falls through to the normal check. Stamping first matters, because
// CheckPveEnergyTimer measures a zero stamp as a very long absence and would fill the bar.
void Timers::StartPveEnergyTimer()
{
	if(!context.Design().pveEnergy || !state.playerLevel)
		return;
	if(wallet.GetItemQuantity(context.Design().pveEnergy) < state.playerLevel->maxEnergy && state.pveEnergyLastGenerated == 0) {
		state.pveEnergyLastGenerated = context.Now();
		return;
	}
	CheckPveEnergyTimer();
}



void Timers::CheckPveEnergyTimer()
{
	if(!context.Design().pveEnergy || !state.playerLevel)
		return;
	const TimeQuantity& rate = context.Design().pveEnergyRechargeRate;
	const float period = TimeHandler::GetTimeInSeconds(rate);
	// The content check refuses a zero period; should one get through, there
	// is no regeneration rather than a division by zero.
	if(period <= 0.f)
		return;
	Settle(state.pveEnergyLastGenerated);
	// Until a full period has passed the stamp stays untouched, so the time already run keeps
	// counting.
	if(GetRemainingTime(rate, state.pveEnergyLastGenerated) > 0.f)
		return;
	const float passed = GetSecondsPassed(state.pveEnergyLastGenerated);
	// After a long absence (or from an unset stamp) the count is huge; it
	// saturates and the clamp in AddPveEnergy takes it to the bar's room.
	const int quantity = engine::FloorToInt(passed / period);
	// The part of the last period that was not paid out. With a period of 300 seconds and 750
	// passed, quantity is 2 and this is 150, so the next point is due 150 seconds from now.
	const float timeToDeduct = period * std::fmod(passed, period) / period;
	AddPveEnergy(quantity, timeToDeduct);
}



// Adds at most what the bar has room for, then restarts the period. With a maximum of 20, 18 held
// and a quantity of 5, it adds 2. The stamp moves even when the bar is full, so time spent at full
// energy is not saved up and paid out after the next spend.
void Timers::AddPveEnergy(int quantity, float timeToDeduct)
{
	engine::Log::Info("AddPveEnergy");
	if(!context.Design().pveEnergy || !state.playerLevel)
		return;
	const int held = wallet.GetItemQuantity(context.Design().pveEnergy);
	// Energy can be held above the maximum; the test keeps room positive, which the clamp below
	// needs for its upper bound.
	if(held < state.playerLevel->maxEnergy) {
		const int room = engine::AddSaturating(state.playerLevel->maxEnergy, -held);
		wallet.AddCurrency(context.Design().pveEnergy, std::clamp(quantity, 0, room));
	}
	// The part of a period already run carries over, to whole seconds.
	state.pveEnergyLastGenerated = NowMinusSeconds(context.Now(), timeToDeduct);
	context.RequestSave();
}



// Marks the timer as not running; the next StartPveEnergyTimer with room in the bar stamps it
// afresh.
void Timers::ResetPveEnergyTimer()
{
	engine::Log::Info("Resetting Energy Timer!");
	state.pveEnergyLastGenerated = 0;
}



void Timers::UpdateTimer(std::uint64_t timeStamp, float secondsToDeduct)
{
	(void)timeStamp;
	engine::Log::Info("UpdateTimer. secondsToDeduct = {}", secondsToDeduct);
	// A larger deduction brings the next point nearer: 40 seconds off a period of 300 leaves 260
	// to wait.
	state.pveEnergyLastGenerated = NowMinusSeconds(context.Now(), secondsToDeduct);
}



void Timers::CheckGachaTimers()
{
	for(const auto& tracker : state.gachaItemTrackers)
		if(tracker && !tracker->freePullReady)
			CheckGachaItemTimer(*tracker);
}



void Timers::CheckGachaItemTimer(GachaItemTracker& gachaItemTracker)
{
	// A chest with no period has no free opening. One whose period has run
	// out is marked once and announced once, until the opening is taken.
	const GachaItem* gachaItem = gachaItemTracker.gachaItem;
	if(!gachaItem || gachaItem->freePullFrequency.TotalSeconds() <= 0 || gachaItemTracker.freePullReady)
		return;
	Settle(gachaItemTracker.lastFreePull);
	if(GetRemainingTime(gachaItem->freePullFrequency, gachaItemTracker.lastFreePull) <= 0.f) {
		gachaItemTracker.freePullReady = true;
		EventManager::FreeGachaItem();
	}
}



// Does nothing unless a free opening is available, so a call at another time does not push the
// next one back. The stamp and the flag change together: clearing freePullReady alone would let
// the next check mark the chest ready again at once.
void Timers::ResetGachaItemTimer(const GachaItem* gachaItem)
{
	auto tracker = records.GetGachaItemTracker(gachaItem);
	if(!tracker || !tracker->FreePullAvailable())
		return;
	tracker->lastFreePull = context.Now();
	tracker->freePullReady = false;
}



bool Timers::FreePullAvailable() const
{
	for(const auto& tracker : state.gachaItemTrackers) {
		if(!tracker)
			continue;
		if(tracker->FreePullAvailable())
			return true;
		// A chest whose key cost the wallet can cover counts as well, even while its free period
		// is still running.
		if(tracker->gachaItem && wallet.CheckCurrencyCost(tracker->gachaItem->keyCost))
			return true;
	}
	return false;
}



void Timers::RefreshDailyTimers()
{
	// The day counts as refreshed while the stamp is at or after today's
	// midnight. A stamp from a later day (the clock set back) holds the
	// refresh back until the date passes it, so turning the clock back and
	// forth never pays a day twice. Days missed while closed count as one.
	const std::uint64_t today = engine::DateOnly(context.Now());
	if(state.lastRefreshTime >= today)
		return;
	ClearDailyTasks();
	state.adsWatched = 0;
	RefreshShops();
	RefreshDefenseStageAttempts();
	ClaimRewardCards();
	RefreshDailyRewards();
	// The stamp is today's midnight, not the current time, so a refresh at 09:00 and one at 23:00
	// leave the same value. It is set before the event is raised, so a listener asking for
	// NextRefreshTime already gets tomorrow.
	state.lastRefreshTime = today;
	EventManager::RefreshDaily();
}



void Timers::ClearDailyTasks()
{
	for(const auto& task : state.dailyTasks) {
		// Searches from the back, where RefreshDailyTasks appends its trackers. The step through
		// next and base turns the reverse iterator into a forward one to the same element, which
		// erase needs.
		auto found = std::find(state.activeQuests.rbegin(), state.activeQuests.rend(), task);
		if(found != state.activeQuests.rend())
			state.activeQuests.erase(std::next(found).base());
	}
	state.dailyTasks.clear();
	RefreshDailyTasks();
}



void Timers::RefreshDailyTasks()
{
	engine::Log::Info("RefreshDailyTasks");
	const int added = TopUp(state.dailyTasks, context.Design().dailyTasks,
		[](const QuestTracker& tracker) { return tracker.quest; },
		[this](const Quest* quest) {
			// The same tracker object goes into activeQuests and back to TopUp, so ClearDailyTasks
			// can later find it there by comparing pointers.
			auto tracker = std::make_shared<QuestTracker>();
			tracker->quest = quest;
			state.activeQuests.push_back(tracker);
			return tracker;
		});
	if(added == 0)
		return;
	engine::Log::Info("Resetting DailyTasksGenerated to now!");
	state.dailyTasksGenerated = context.Now();
	EventManager::RefreshLootQuests();
	context.RequestSave();
}



void Timers::RefreshShops()
{
	for(const auto& tracker : state.shopTrackers)
		if(tracker)
			RefreshShop(*tracker);
}



void Timers::RefreshShop(ShopTracker& shopTracker)
{
	engine::Log::Info("RefreshShop");
	// The shop's item trackers are replaced as a whole, not updated one by one.
	shopTracker.shopItemTrackers = records.CreateShopItemTrackers(shopTracker.shop);
	shopTracker.lastRefresh = context.Now();
	EventManager::RefreshShop();
	context.RequestSave();
}



void Timers::RefreshDefenseStageAttempts()
{
	engine::Log::Info("RefreshDefenseStageAttempts");
	state.defenseStagesCompleted = 0;
	state.defenseRefreshesUsed = 0;
	state.defenseAttemptsRefreshed = context.Now();
	stageRuns.GenerateDefenseStageAttempt();
	context.RequestSave();
}



void Timers::ClaimRewardCards()
{
	// A payout may grant items and queue popups; it never adds or removes
	// trackers, but walk a copy so that nothing it triggers can pull the list away.
	const auto trackers = state.rewardCardTrackers;
	for(const auto& tracker : trackers)
		if(tracker && tracker->Active())
			tracker->ClaimReward();
}



// Reopens the day's reward and moves to the next reward set when the current one is used up. It
// does not advance currentDay itself. A player without a set gets the first one, and with no sets
// in the design the tracker stays as it is.
void Timers::RefreshDailyRewards()
{
	engine::Log::Info("RefreshDailyRewards");
	state.dailyRewardCollected = false;
	const auto& sets = context.Design().dailyRewards;
	if(!state.dailyRewardsTracker || !state.dailyRewardsTracker->dailyRewards) {
		if(!sets.empty())
			state.dailyRewardsTracker = std::make_shared<DailyRewardsTracker>(sets.front());
		return;
	}
	const DailyRewards* current = state.dailyRewardsTracker->dailyRewards;
	engine::Log::Info("dailyRewardsTracker != null. Current Day = {}, Reward Count = {}",
		state.dailyRewardsTracker->currentDay, current->rewards.size());
	// currentDay counts from zero against the set's size: in a set of 7 rewards, 6 keeps the set
	// and 7 moves on.
	if(state.dailyRewardsTracker->currentDay < static_cast<int>(current->rewards.size()))
		return;
	engine::Log::Info("dailyRewardsTracker.currentDay > state.dailyRewardsTracker.dailyRewards.rewards.Count");
	const auto found = std::find(sets.begin(), sets.end(), current);
	// A set that is not in the design's list has no successor, so the tracker stays on it.
	if(found == sets.end())
		return;
	const size_t index = static_cast<size_t>(found - sets.begin());
	engine::Log::Info("Index = {}", index);
	const DailyRewards* next = nullptr;
	if(index + 1 < sets.size()) {
		engine::Log::Info("index < context.Design().dailyRewards.Count - 1");
		next = sets[index + 1];
	}
	else {
		engine::Log::Info("index >= context.Design().dailyRewards.Count - 1");
		// After the last set the first one starts over: with 3 sets, index 2 leads to index 0.
		next = sets.front();
	}
	state.dailyRewardsTracker = std::make_shared<DailyRewardsTracker>(next);
}



void Timers::ResetAdsTimer()
{
	state.adsWatched = 0;
}



// Follows the time since the tasks were generated, apart from the midnight refresh, and leaves
// lastRefreshTime alone. The period restarts when RefreshDailyTasks adds a task and stamps it.
void Timers::CheckDailyTaskTimer()
{
	Settle(state.dailyTasksGenerated);
	if(GetRemainingTime(context.Design().dailyTasksRefreshTime, state.dailyTasksGenerated) <= 0.f) {
		ClearDailyTasks();
		state.adsWatched = 0;
	}
}



void Timers::CheckDefenseStageTimer()
{
	Settle(state.defenseAttemptsRefreshed);
	// While a stage attempt is set the refresh waits, and the first check after it is cleared
	// carries it out. The midnight refresh has no such condition.
	if(GetRemainingTime(context.Design().defenseStageTimer, state.defenseAttemptsRefreshed) <= 0.f && !state.stageAttempt)
		RefreshDefenseStageAttempts();
}



void Timers::CheckShopTimers()
{
	// Walks a copy, because RefreshShop raises an event and a listener that changed the list would
	// otherwise break the loop.
	const auto trackers = state.shopTrackers;
	for(const auto& tracker : trackers) {
		if(!tracker || !tracker->shop)
			continue;
		Settle(tracker->lastRefresh);
		if(GetRemainingTime(tracker->shop->refreshTime, tracker->lastRefresh) <= 0.f)
			RefreshShop(*tracker);
	}
}



void Timers::CheckRewardCardTimers()
{
	const auto trackers = state.rewardCardTrackers;
	for(const auto& tracker : trackers)
		if(tracker) {
			// Settled first, so that the tracker's own check does not meet a stamp ahead of the
			// clock.
			Settle(tracker->lastRewardTime);
			tracker->CheckTimer();
		}
}



// True when some quest is finished with its reward still to be claimed; an empty list gives false.
bool Timers::CheckQuestsComplete(const std::vector<std::shared_ptr<QuestTracker>>& questList) const
{
	return std::any_of(questList.begin(), questList.end(),
		[](const auto& tracker) { return tracker && tracker->Completed() && !tracker->RewardClaimed(); });
}



bool Timers::CheckStarterPackTimer() const
{
	// The offer is over at the exact moment its time reaches zero.
	return GetRemainingTime(context.Design().starterPackDuration, state.starterPackTimer) > 0.f;
}



void Timers::BeginStarterPackTimer()
{
}



bool Timers::CheckRequestReviewTimer() const
{
	return GetRemainingTime(context.Design().requestReviewDuration, state.ratingRequestTimer) <= 0.f;
}



void Timers::ResetRatingRequestTimer()
{
	state.ratingRequestTimer = context.Now();
	context.RequestSave();
}



std::uint64_t Timers::LastRefreshTime() const
{
	return state.lastRefreshTime;
}



// Setting zero makes the next Tick run the daily refresh, and until then NextRefreshTime returns
// zero.
void Timers::SetLastRefreshTime(std::uint64_t value)
{
	state.lastRefreshTime = value;
	context.RequestSave();
}



std::uint64_t Timers::NextRefreshTime() const
{
	if(state.lastRefreshTime == 0)
		return 0;
	const std::uint64_t midnight = engine::DateOnly(state.lastRefreshTime);
	const auto day = static_cast<std::uint64_t>(engine::TicksPerDay);
	// Sticks at the largest value instead of wrapping round to a time long past.
	return midnight <= UINT64_MAX - day ? midnight + day : UINT64_MAX;
}



std::uint64_t Timers::TimeUntilNextRefresh() const
{
	// Zero once the refresh is due (or was never run), not a countdown that
	// wrapped around.
	return static_cast<std::uint64_t>(std::max<std::int64_t>(engine::TicksBetween(context.Now(), NextRefreshTime()), 0));
}



std::uint64_t Timers::RatingRequestTimer() const
{
	return state.ratingRequestTimer;
}



void Timers::SetRatingRequestTimer(std::uint64_t value)
{
	state.ratingRequestTimer = value;
	context.RequestSave();
}



int Timers::AdsWatched() const
{
	return state.adsWatched;
}



void Timers::SetAdsWatched(int value)
{
	// Caps the count at the daily maximum: with a maximum of 5, a value of 8 is stored as 5.
	state.adsWatched = std::min(value, context.Design().dailyMaxAds);
}



void Timers::WatchAd()
{
	++state.adsWatched;
}



// RefreshDailyRewards sets this back to false at each daily refresh.
bool Timers::DailyRewardCollected() const
{
	return state.dailyRewardCollected;
}



void Timers::SetDailyRewardCollected(bool value)
{
	state.dailyRewardCollected = value;
	context.RequestSave();
}



// True also when there is nothing left to show, because the pack was bought or its time ran out.
// False therefore means the offer is still open and has not been shown.
bool Timers::StarterPackShowed() const
{
	return state.starterPackPurchased || !CheckStarterPackTimer() || state.starterPackShowed;
}



void Timers::SetStarterPackShowed(bool value)
{
	state.starterPackShowed = value;
	context.RequestSave();
}



// Ignores whether the offer was shown, so the pack stays available after its popup until it is
// bought or runs out.
bool Timers::StarterPackAvailable() const
{
	return !state.starterPackPurchased && CheckStarterPackTimer();
}



bool Timers::StarterPackPurchased() const
{
	return state.starterPackPurchased;
}



void Timers::SetStarterPackPurchased(bool value)
{
	state.starterPackPurchased = value;
	context.RequestSave();
}



bool Timers::RatedApp() const
{
	return state.ratedApp;
}



void Timers::SetRatedApp(bool value)
{
	state.ratedApp = value;
	context.RequestSave();
}
