// Achievements and the leaderboard. Every report and screen needs a player
// who is signed in; the game signs in at start and, while that has not
// succeeded, leaves the service alone.
//
// Reports are answered through their callback: true once the service has
// the value, false otherwise. A failed report is not retried; the next one
// carries the newer value anyway. Callbacks may run before the call returns.
//
// SignedOutSocial is the default: sign-in never succeeds and nothing is
// reported. SandboxSocial (in its own file) signs in and keeps the values in a
// local file.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

class SocialService {
public:
	using DoneCallback = std::function<void(bool success)>;

	virtual ~SocialService() = default;

	// Signing in: the callback says whether it worked.
	virtual void SignIn(DoneCallback done) = 0;
	virtual bool SignedIn() const = 0;

	// Progress of an achievement in percent (100 unlocks it).
	virtual void ReportProgress(std::string_view achievementId, double percent, DoneCallback done) = 0;
	// A score on a leaderboard.
	virtual void ReportScore(std::int64_t score, std::string_view leaderboardId, DoneCallback done) = 0;

	// The service's own screens.
	virtual void ShowAchievements() = 0;
	virtual void ShowLeaderboard() = 0;
};


// No achievements service on this build: signed out for good.
class SignedOutSocial : public SocialService {
public:
	void SignIn(DoneCallback done) override;
	bool SignedIn() const override;
	void ReportProgress(std::string_view achievementId, double percent, DoneCallback done) override;
	void ReportScore(std::int64_t score, std::string_view leaderboardId, DoneCallback done) override;
	void ShowAchievements() override;
	void ShowLeaderboard() override;
};

} // namespace engine
