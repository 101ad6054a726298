// Reports to the achievements and leaderboard service. Each does nothing
// until a sign-in has set loginSuccessful. The service answers through
// callbacks, which only log: a failed report is not retried, the next one
// carries the newer value anyway.
#pragma once

#include <string>

class Achievement;
struct ModelContext;
struct PlayerState;

class Social {
public:
	explicit Social(ModelContext& context);

	void ReportScore(int score, const std::string& leaderboardID);
	void CompleteAchievement(const Achievement* achievement);
	// Reports every achievement whose reward was claimed.
	void CheckAchievements();
	void ShowLeaderboard();
	void ShowAchievements();

private:
	ModelContext& context;
	PlayerState& state;
};
