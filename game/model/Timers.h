// Timers: energy, free chest openings, the daily refresh at local midnight,
// the starter pack and the rating request, and the day's counters they reset.
// Nothing runs while the game is closed, so every timer catches up from its
// stored stamp when it is next checked; the screens check the first three
// once a second (Tick).
//
// Stamps are unsigned ticks, but time passed is always taken signed and
// never below zero. A period stamp later than the clock (saved while the
// phone's clock was ahead, or the clock set back since) is taken as now and
// rewritten: its period starts again at once, so setting the clock back
// neither pays at once nor leaves the timer waiting until the real clock
// passes the stamp. The daily refresh goes by dates instead: a refresh
// stamped on a later day holds the next one back until that date has passed,
// so moving the clock back and forth never pays a day twice.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class GachaItem;
class GachaItemTracker;
class Globals;
class PlayerRecords;
class QuestTracker;
class ShopTracker;
class StageRuns;
class Wallet;
struct ModelContext;
struct PlayerState;
struct TimeQuantity;

class Timers {
public:
	Timers(ModelContext& context, Wallet& wallet, PlayerRecords& records, StageRuns& stageRuns);

	// What a new player's unset stamps start from: now; and every period
	// stamp from the future taken as now (at start-up, after a load).
	void StampUnsetTimers();
	// Every period stamp later than now rewritten to now; the loop does it
	// each step, the checks for their own stamps.
	void SettleFutureStamps();
	// One step of the screens' loop: energy, free openings, the daily refresh.
	void Tick();
	float GetRemainingTime(const TimeQuantity& period, std::uint64_t start) const;
	float GetSecondsPassed(std::uint64_t timeStamp) const;

	// Energy: one per recharge period below the level's maximum.
	void StartPveEnergyTimer();
	void CheckPveEnergyTimer();
	void AddPveEnergy(int quantity, float timeToDeduct);
	void ResetPveEnergyTimer();
	void UpdateTimer(std::uint64_t timeStamp, float secondsToDeduct);

	// Free chest openings, and whether a chest can be opened now (free, or
	// with its key).
	void CheckGachaTimers();
	void CheckGachaItemTimer(GachaItemTracker& gachaItemTracker);
	void ResetGachaItemTimer(const GachaItem* gachaItem);
	bool FreePullAvailable() const;

	// The daily refresh at local midnight and its steps.
	void RefreshDailyTimers();
	void ClearDailyTasks();
	void RefreshDailyTasks();
	void RefreshShops();
	void RefreshShop(ShopTracker& shopTracker);
	void RefreshDefenseStageAttempts();
	void ClaimRewardCards();
	void RefreshDailyRewards();
	void ResetAdsTimer();
	// Checks the loop does not run, for the screens and tools.
	void CheckDailyTaskTimer();
	void CheckDefenseStageTimer();
	void CheckShopTimers();
	void CheckRewardCardTimers();
	bool CheckQuestsComplete(const std::vector<std::shared_ptr<QuestTracker>>& questList) const;

	// The starter-pack offer and the rating request.
	bool CheckStarterPackTimer() const;
	void BeginStarterPackTimer();
	bool CheckRequestReviewTimer() const;
	void ResetRatingRequestTimer();

	// Properties of the stamps and counters; the setters that say so save.
	std::uint64_t LastRefreshTime() const;
	void SetLastRefreshTime(std::uint64_t value);
	std::uint64_t NextRefreshTime() const;
	std::uint64_t TimeUntilNextRefresh() const;
	std::uint64_t RatingRequestTimer() const;
	void SetRatingRequestTimer(std::uint64_t value);
	int AdsWatched() const;
	void SetAdsWatched(int value);
	// A rewarded ad watched to its end.
	void WatchAd();
	bool DailyRewardCollected() const;
	void SetDailyRewardCollected(bool value);
	bool StarterPackShowed() const;
	void SetStarterPackShowed(bool value);
	bool StarterPackAvailable() const;
	bool StarterPackPurchased() const;
	void SetStarterPackPurchased(bool value);
	bool RatedApp() const;
	void SetRatedApp(bool value);

private:
	// A stamp later than now set to now, with a save.
	void Settle(std::uint64_t& stamp);

	ModelContext& context;
	PlayerState& state;
	Wallet& wallet;
	PlayerRecords& records;
	StageRuns& stageRuns;
};
