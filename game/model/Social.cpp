/*
 * Forwards scores, finished achievements and requests to open the service's own screens to the
 * social service. Each method tests the login flag in the shared PlayerState first, and whatever
 * reaches the service also needs one to be present in the environment. CheckAchievements walks the
 * player's trackers and passes the claimed ones to CompleteAchievement, which does the sending.
 */
#include "game/model/Social.h"

#include "engine/platform/Log.h"
#include "engine/services/Services.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/ModelContext.h"
#include "game/model/PlayerState.h"

namespace {
	engine::SocialService* Service(const GameEnvironment& environment)
	{
		return environment.services ? environment.services->social.get() : nullptr;
	}
}



Social::Social(ModelContext& context)
	: context(context), state(context.state)
{
}



void Social::ReportScore(int score, const std::string& leaderboardID)
{
	engine::SocialService* social = Service(context.environment);
	if(!state.loginSuccessful || !social)
		return;
	engine::Log::Info("Reporting score {} on leaderboard {}", score, leaderboardID);
	social->ReportScore(score, leaderboardID, [](bool success) {
		if(success)
			engine::Log::Info("Reported score successfully");
		else
			engine::Log::Info("Failed to report score");
	});
}



void Social::CompleteAchievement(const Achievement* achievement)
{
	engine::SocialService* social = Service(context.environment);
	if(!state.loginSuccessful || !social || !achievement)
		return;
	// The callback captures its own copy of the id, so it can still log it when the answer comes
	// after this method has returned.
	const std::string id = achievement->achievementId;
	social->ReportProgress(id, 100.0, [id](bool success) {
		if(success)
			engine::Log::Info("Reported achievement {}", id);
		else
			engine::Log::Info("Failed to report achievement {}", id);
	});
}



void Social::CheckAchievements()
{
	if(!state.loginSuccessful)
		return;
	// Nothing here remembers what was sent, so each call reports the claimed achievements again. A
	// tracker whose quest is not an Achievement fails the cast and is skipped.
	for(const std::shared_ptr<QuestTracker>& tracker : state.achievements)
		if(tracker && tracker->rewardClaimed)
			if(auto* achievement = dynamic_cast<const Achievement*>(tracker->quest))
				CompleteAchievement(achievement);
}



void Social::ShowLeaderboard()
{
	if(engine::SocialService* social = Service(context.environment); state.loginSuccessful && social)
		social->ShowLeaderboard();
}



void Social::ShowAchievements()
{
	if(engine::SocialService* social = Service(context.environment); state.loginSuccessful && social)
		social->ShowAchievements();
}
