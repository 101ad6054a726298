/*
 * Answers every request with false inside the call, when a callback is given, and keeps no state,
 * so calls may come in any order; the screens do nothing.
 */
#include "engine/services/SocialService.h"

namespace engine {

void SignedOutSocial::SignIn(DoneCallback done)
{
	if(done)
		done(false);
}



bool SignedOutSocial::SignedIn() const
{
	return false;
}



void SignedOutSocial::ReportProgress(std::string_view, double, DoneCallback done)
{
	if(done)
		done(false);
}



void SignedOutSocial::ReportScore(std::int64_t, std::string_view, DoneCallback done)
{
	if(done)
		done(false);
}



void SignedOutSocial::ShowAchievements()
{
}



void SignedOutSocial::ShowLeaderboard()
{
}

} // namespace engine
