// The desktop's analytics: every event becomes one line of JSON appended to a
// file in the data folder, and the same line goes to the log at Debug level.
// Nothing leaves the machine; the file is there for whoever wants to count
// what players did.
//
// A line reads {"event": name, "parameters": {key: value, ...}} with the
// parameters in the order they were given. Lines are appended, not written
// atomically like game data: a crash can at worst cut the last line short,
// and readers skip a line that does not parse.
//
// A file that cannot be written costs the events, never the game: the first
// failure is logged as a warning, later ones are silent, and each event tries
// again, so the file picks up where it left off once it can be written.
#pragma once

#include "engine/services/AnalyticsService.h"

#include <filesystem>
#include <string_view>

namespace engine {

class JsonLinesAnalytics : public AnalyticsService {
public:
	// The name of the file in the data folder.
	static constexpr std::string_view fileName = "analytics.jsonl";

	// Appends to fileName in the given folder; the folder must exist.
	explicit JsonLinesAnalytics(const std::filesystem::path& dataFolder);

	// The file the lines go to.
	const std::filesystem::path& Path() const;

protected:
	void Send(const AnalyticsEvent& event) override;

private:
	std::filesystem::path path;
	bool warned = false;
};

} // namespace engine
