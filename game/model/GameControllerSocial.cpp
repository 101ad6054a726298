// GameController: reports to the achievements and leaderboard service. The
// service answers through callbacks, which only log: a failed report is not
// retried, the next one carries the newer value anyway.
#include "game/model/GameController.h"

#include "engine/platform/Log.h"
#include "engine/services/Services.h"
#include "game/economy/EconomyTrackers.h"
#include "game/model/EconomyRecords.h"

namespace {
	// Reports scores and achievements and opens the service's screens, for a signed-in player
	// only. Each call gets the service through this helper, which gives null when the environment
	// has no services or no social part, so the callers test one pointer. CheckAchievements goes
	// through the player's trackers and sends each claimed achievement by way of
	// CompleteAchievement.
	engine::SocialService* Social(const GameEnvironment& environment)
	{
		return environment.services ? environment.services->social.get() : nullptr;
	}
}



void GameController::ReportScore(int score, const std::string& leaderboardID)
{
	engine::SocialService* social = Social(environment);
	if(!loginSuccessful || !social)
		return;
	engine::Log::Info("Reporting score {} on leaderboard {}", score, leaderboardID);
	social->ReportScore(score, leaderboardID, [](bool success) {
		if(success)
			engine::Log::Info("Reported score successfully");
		else
			engine::Log::Info("Failed to report score");
	});
}



void GameController::CompleteAchievement(const Achievement* achievement)
{
	engine::SocialService* social = Social(environment);
	if(!loginSuccessful || !social || !achievement)
		return;
	// The callback captures its own copy of the id, so it does not depend on the achievement or
	// this call still being there when the answer arrives.
	const std::string id = achievement->achievementId;
	social->ReportProgress(id, 100.0, [id](bool success) {
		if(success)
			engine::Log::Info("Reported achievement {}", id);
		else
			engine::Log::Info("Failed to report achievement {}", id);
	});
}



void GameController::CheckAchievements()
{
	if(!loginSuccessful)
		return;
	// Only claimed rewards count: an achievement that is complete but unclaimed is passed over.
	// The trackers hold their quest by its base type, so the cast picks out the achievements and
	// also skips a tracker without a quest. No record is kept of what was sent, so each call
	// reports all claimed ones again.
	for(const std::shared_ptr<QuestTracker>& tracker : achievements)
		if(tracker && tracker->rewardClaimed)
			if(auto* achievement = dynamic_cast<const Achievement*>(tracker->quest))
				CompleteAchievement(achievement);
}



void GameController::ShowLeaderboard()
{
	if(engine::SocialService* social = Social(environment); loginSuccessful && social)
		social->ShowLeaderboard();
}



void GameController::ShowAchievements()
{
	if(engine::SocialService* social = Social(environment); loginSuccessful && social)
		social->ShowAchievements();
}
