/*
 * Checks what analytics events are called and carry, and how they reach a file. The standard
 * events are sent through the AnalyticsService interface into a RecordingAnalytics and compared
 * whole. JsonLinesAnalytics is given a folder, and its analytics.jsonl is read back line by line
 * and parsed, while a LogCapture counts what was logged on the way. The last tests give it a path
 * it cannot write to and text that is not valid UTF-8.
 */
#include "engine/services/AnalyticsService.h"
#include "engine/services/JsonLinesAnalytics.h"

#include "engine/platform/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

using engine::AnalyticsEvent;
using engine::AnalyticsParameters;
using engine::AnalyticsService;
using engine::LogCapture;
using engine::LogLevel;
using engine::StoreType;

namespace {

// Gives no lines for a file that cannot be opened, so a missing file shows up as a wrong count in
// the caller.
std::vector<std::string> ReadLines(const std::filesystem::path& path)
{
	std::ifstream in(path, std::ios::binary);
	std::vector<std::string> lines;
	for(std::string line; std::getline(in, line);)
		lines.push_back(line);
	return lines;
}

} // namespace

TEST(AnalyticsServiceTest, StandardEventsUseFixedNamesAndKeysThenTheExtras)
{
	struct Case {
		std::function<void(AnalyticsService&)> send;
		AnalyticsEvent expected;
	};
	// Passed to LevelComplete below, where these two are expected after the event's own
	// level_name.
	const AnalyticsParameters extra = {{"tokens_left", 37}, {"hard", true}};
	const std::vector<Case> cases = {
		{[](auto& s) { s.CustomEvent("energy_purchased"); }, {"energy_purchased", {}}},
		{[](auto& s) { s.CustomEvent("gold_purchased", {{"gold_amount", 500}, {"share", 0.5f}}); },
			{"gold_purchased", {{"gold_amount", 500}, {"share", 0.5f}}}},
		{[](auto& s) { s.LevelStart("Stage 1 - 10"); }, {"level_start", {{"level_name", "Stage 1 - 10"}}}},
		{[&](auto& s) { s.LevelComplete("Stage 1 - 10", extra); },
			{"level_complete", {{"level_name", "Stage 1 - 10"}, {"tokens_left", 37}, {"hard", true}}}},
		{[](auto& s) { s.LevelFail("Stage 2 - 5"); }, {"level_fail", {{"level_name", "Stage 2 - 5"}}}},
		{[](auto& s) { s.LevelUp(7); }, {"level_up", {{"new_level_index", 7}}}},
		{[](auto& s) { s.StoreOpened(StoreType::Premium); }, {"store_opened", {{"type", 1}}}},
		{[](auto& s) { s.StoreItemClick(StoreType::Soft, "gold_pile"); },
			{"store_item_click", {{"type", 0}, {"item_id", "gold_pile"}}}},
		{[](auto& s) { s.StoreItemClick(StoreType::Premium, "gems_small", "Small gems"); },
			{"store_item_click", {{"type", 1}, {"item_id", "gems_small"}, {"item_name", "Small gems"}}}},
		{[](auto& s) { s.TutorialStart("intro"); }, {"tutorial_start", {{"tutorial_id", "intro"}}}},
		{[](auto& s) { s.TutorialStep(3, "intro"); },
			{"tutorial_step", {{"step_index", 3}, {"tutorial_id", "intro"}}}},
		{[](auto& s) { s.TutorialComplete("intro"); }, {"tutorial_complete", {{"tutorial_id", "intro"}}}},
	};
	for(size_t i = 0; i < cases.size(); ++i) {
		SCOPED_TRACE(i);
		// A new recorder for each case, so that exactly one event proves the call sent no second
		// one.
		engine::RecordingAnalytics recording;
		cases[i].send(recording);
		ASSERT_EQ(recording.Events().size(), 1u);
		EXPECT_EQ(recording.Events()[0], cases[i].expected);
	}
}

TEST(AnalyticsServiceTest, JsonLinesAppendsOneObjectPerEventInOrderAndLogsIt)
{
	test::TempDir dir;
	LogCapture log;
	{
		// The first writer is gone before the second opens the same file, as between two runs of
		// the game.
		engine::JsonLinesAnalytics analytics(dir.Path());
		EXPECT_EQ(analytics.Path(), dir / "analytics.jsonl");
		// The quote and the line break must be escaped: written raw, the break would split this
		// event over two lines and the file would have four instead of three.
		analytics.CustomEvent("chest_opened", {{"chest_name", "wooden \"chest\"\n"}, {"paid", true}});
		analytics.LevelComplete("Stage 1 - 10", {{"tokens_left", 37}});
	}
	// A later run appends to what is there.
	engine::JsonLinesAnalytics again(dir.Path());
	// The keys are deliberately out of alphabetical order, to show that parameters are written in
	// the order given. 0.25 is exact in binary, so it prints without a rounding tail.
	again.CustomEvent("gold_purchased", {{"zeta", 1}, {"alpha", 0.25f}});

	auto lines = ReadLines(dir / "analytics.jsonl");
	ASSERT_EQ(lines.size(), 3u);
	// The ordered kind of JSON keeps keys as they stand in the file; the plain kind would sort
	// them and hide a wrong order from the dump comparisons.
	std::vector<nlohmann::ordered_json> parsed;
	for(const std::string& line : lines) {
		// With exceptions turned off, a malformed line parses to a discarded value, which is no
		// object, so the assertion can print the line.
		auto json = nlohmann::ordered_json::parse(line, nullptr, false);
		ASSERT_TRUE(json.is_object()) << line;
		parsed.push_back(json);
	}
	EXPECT_EQ(parsed[0]["event"], "chest_opened");
	EXPECT_EQ(parsed[0]["parameters"]["chest_name"], "wooden \"chest\"\n");
	EXPECT_EQ(parsed[0]["parameters"]["paid"], true);
	EXPECT_EQ(parsed[1]["event"], "level_complete");
	EXPECT_EQ(parsed[1]["parameters"].dump(), R"({"level_name":"Stage 1 - 10","tokens_left":37})");
	EXPECT_EQ(parsed[2]["parameters"].dump(), R"({"zeta":1,"alpha":0.25})");

	// One debug entry for each event, counted over both writers.
	EXPECT_EQ(log.Count(LogLevel::Debug), 3u);
	EXPECT_TRUE(log.Contains("chest_opened"));
	EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST(AnalyticsServiceTest, JsonLinesThatCannotBeWrittenWarnsOnceAndCarriesOn)
{
	test::TempDir dir;
	// A plain file where the folder should be: no one, not even root, can
	// create a file inside it.
	std::ofstream(dir / "notafolder") << "x";
	LogCapture log;
	engine::JsonLinesAnalytics analytics(dir / "notafolder");
	analytics.CustomEvent("energy_purchased");
	analytics.LevelUp(2);
	analytics.TutorialStart("intro");
	// Three events fail to be written, but only one warning is logged.
	EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
	EXPECT_TRUE(log.Contains("analytics.jsonl"));
}

TEST(AnalyticsServiceTest, InvalidTextInANameStillWritesAValidLine)
{
	test::TempDir dir;
	engine::JsonLinesAnalytics analytics(dir.Path());
	// The byte 0xFF never occurs in UTF-8. The JSON library by default throws when asked to dump
	// such text, and its parser rejects it too, so the line parses only if the byte was replaced,
	// dropped or escaped.
	analytics.CustomEvent("item_forged", {{"item_name", std::string("bad\xff")}});
	auto lines = ReadLines(dir / "analytics.jsonl");
	ASSERT_EQ(lines.size(), 1u);
	EXPECT_TRUE(nlohmann::json::parse(lines[0], nullptr, false).is_object());
}
