/*
 * Keeps achievements and scores in two maps backed by one JSON file. The constructor loads them
 * once; after that a better value goes into its map first, then the whole file is saved, and a
 * failed save rolls the change back before the callback runs. Reports and listings need SignIn
 * first, while Progress and BestScore read the maps at any time.
 */
#include "engine/services/SandboxSocial.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace engine {

namespace {
	void Answer(const SocialService::DoneCallback& done, bool success)
	{
		if(done)
			done(success);
	}
}



SandboxSocial::SandboxSocial(const std::filesystem::path& dataFolder)
	: file(dataFolder / fileName)
{
	Load();
}



void SandboxSocial::SignIn(DoneCallback done)
{
	if(!signedIn)
		Log::Info("social: signed in to the sandbox; achievements and scores stay on this machine");
	signedIn = true;
	Answer(done, true);
}



bool SandboxSocial::SignedIn() const
{
	return signedIn;
}



void SandboxSocial::ReportProgress(std::string_view achievementId, double percent, DoneCallback done)
{
	// NaN passes through clamp and compares false with everything, so unless refused here it would
	// get past the check for a better value and be stored.
	if(!signedIn || achievementId.empty() || std::isnan(percent)) {
		Answer(done, false);
		return;
	}
	percent = std::clamp(percent, 0., 100.);
	auto it = achievements.find(achievementId);
	// With 40 stored, a report of 30 is answered true without touching the file; 120 has been
	// clamped to 100 and goes on to be saved.
	if(it != achievements.end() && it->second >= percent) {
		Answer(done, true);
		return;
	}
	// A value the file does not hold was not reported: undo it, so that the
	// same report is tried again rather than answered from memory.
	std::optional<double> before;
	if(it == achievements.end())
		it = achievements.emplace(std::string(achievementId), percent).first;
	else {
		before = it->second;
		it->second = percent;
	}
	bool saved = Save();
	if(!saved && before)
		it->second = *before;
	else if(!saved)
		achievements.erase(it);
	// Comes last because the callback may report again and change the map that the iterator above
	// points into.
	Answer(done, saved);
}



void SandboxSocial::ReportScore(std::int64_t score, std::string_view leaderboardId, DoneCallback done)
{
	if(!signedIn || leaderboardId.empty()) {
		Answer(done, false);
		return;
	}
	auto it = leaderboards.find(leaderboardId);
	if(it != leaderboards.end() && it->second >= score) {
		Answer(done, true);
		return;
	}
	// The same undo as in ReportProgress: left empty, it marks a new entry to erase; otherwise the
	// old score is put back.
	std::optional<std::int64_t> before;
	if(it == leaderboards.end())
		it = leaderboards.emplace(std::string(leaderboardId), score).first;
	else {
		before = it->second;
		it->second = score;
	}
	bool saved = Save();
	if(!saved && before)
		it->second = *before;
	else if(!saved)
		leaderboards.erase(it);
	Answer(done, saved);
}



void SandboxSocial::ShowAchievements()
{
	if(!signedIn)
		return;
	Log::Info("social: sandbox achievements ({})", achievements.size());
	for(const auto& [id, percent] : achievements)
		Log::Info("  {}: {}%", id, percent);
}



void SandboxSocial::ShowLeaderboard()
{
	if(!signedIn)
		return;
	Log::Info("social: sandbox leaderboards ({})", leaderboards.size());
	for(const auto& [id, score] : leaderboards)
		Log::Info("  {}: {}", id, score);
}



std::optional<double> SandboxSocial::Progress(std::string_view achievementId) const
{
	auto it = achievements.find(achievementId);
	if(it == achievements.end())
		return std::nullopt;
	return it->second;
}



std::optional<std::int64_t> SandboxSocial::BestScore(std::string_view leaderboardId) const
{
	auto it = leaderboards.find(leaderboardId);
	if(it == leaderboards.end())
		return std::nullopt;
	return it->second;
}



void SandboxSocial::Load()
{
	auto bytes = files::ReadAll(file);
	if(!bytes)
		return;
	// Exceptions are off: text that does not parse gives a discarded value, which is not an
	// object, so it counts as malformed.
	nlohmann::json root = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
	bool valid = root.is_object();
	if(valid) {
		auto achievementsIt = root.find("achievements");
		if(achievementsIt != root.end() && achievementsIt->is_object())
			for(const auto& [id, value] : achievementsIt->items()) {
				if(value.is_number())
					achievements[id] = value.get<double>();
				else
					valid = false;
			}
		auto leaderboardsIt = root.find("leaderboards");
		if(leaderboardsIt != root.end() && leaderboardsIt->is_object())
			for(const auto& [id, value] : leaderboardsIt->items()) {
				// Scores must be whole numbers in the file: 12.0 counts as malformed.
				if(value.is_number_integer())
					leaderboards[id] = value.get<std::int64_t>();
				else
					valid = false;
			}
	}
	// All or nothing: one bad entry also drops the entries already read into both maps.
	if(!valid) {
		achievements.clear();
		leaderboards.clear();
		Log::Warning("social: {} is malformed; starting the sandbox with nothing reported", file.string());
	}
}



bool SandboxSocial::Save() const
{
	// Built from the two maps alone, so other keys found in the file are gone after the next save.
	nlohmann::json root;
	root["achievements"] = nlohmann::json::object();
	for(const auto& [id, percent] : achievements)
		root["achievements"][id] = percent;
	root["leaderboards"] = nlohmann::json::object();
	for(const auto& [id, score] : leaderboards)
		root["leaderboards"][id] = score;
	std::string text = root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
	auto data = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
	return files::WriteAtomic(file, data);
}

} // namespace engine
