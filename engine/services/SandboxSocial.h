// Achievements and the leaderboard for development: sign-in always succeeds
// and the values live in a small JSON file in the data folder, so they last
// from one run to the next like a real service's would.
//
// As on a real service, values only improve: an achievement keeps its highest
// progress and a leaderboard the player's best score; a lower report is
// accepted and changes nothing. The "screens" are a listing in the log, since
// no such screen exists on the desktop.
//
// A missing file means nothing reported yet. A malformed one is reported once
// as a warning and read as empty; it stays until the next change replaces it.
#pragma once

#include "engine/services/SocialService.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SandboxSocial : public SocialService {
public:
	// The name of the file in the data folder.
	static constexpr std::string_view fileName = "social.json";

	// Reads what earlier runs stored in the given folder.
	explicit SandboxSocial(const std::filesystem::path& dataFolder);

	// The service: reports fail while signed out and when the file cannot be written.
	void SignIn(DoneCallback done) override;
	bool SignedIn() const override;
	void ReportProgress(std::string_view achievementId, double percent, DoneCallback done) override;
	void ReportScore(std::int64_t score, std::string_view leaderboardId, DoneCallback done) override;
	void ShowAchievements() override;
	void ShowLeaderboard() override;

	// What is stored, or nothing for an id never reported.
	std::optional<double> Progress(std::string_view achievementId) const;
	std::optional<std::int64_t> BestScore(std::string_view leaderboardId) const;

private:
	void Load();
	bool Save() const;

private:
	std::filesystem::path file;
	bool signedIn = false;
	std::map<std::string, double, std::less<>> achievements;
	std::map<std::string, std::int64_t, std::less<>> leaderboards;
};

} // namespace engine
