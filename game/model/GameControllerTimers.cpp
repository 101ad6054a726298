// Timers: energy, free pulls and the daily refresh.
#include "game/model/GameController.h"

#include "engine/platform/Clock.h"
#include "game/economy/EconomyTrackers.h"
#include "game/model/EconomyRecords.h"
#include "game/model/Globals.h"

float GameController::GetRemainingTime(const TimeQuantity& period, std::uint64_t start) const
{
	const double periodMs = static_cast<double>(period.TotalSeconds()) * 1000.0;
	const double elapsedMs = static_cast<double>(engine::TicksBetween(start, Now()) / engine::TicksPerMillisecond);
	return static_cast<float>((periodMs - elapsedMs) / 1000.0);
}



void GameController::StartPveEnergyTimer()
{
}



void GameController::RefreshDailyTasks()
{
	for(size_t i = dailyTasks.size(); i < globals->dailyTasks.size(); ++i) {
		auto tracker = std::make_shared<QuestTracker>();
		tracker->quest = globals->dailyTasks[i];
		dailyTasks.push_back(tracker);
		activeQuests.push_back(tracker);
	}
}



void GameController::RefreshDailyTimers()
{
}



void GameController::RefreshDailyRewards()
{
	if(!globals->dailyRewards.empty())
		dailyRewardsTracker = std::make_shared<DailyRewardsTracker>(globals->dailyRewards.front());
}
