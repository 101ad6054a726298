/*
 * Checks that integer settings are kept in a JSON file and come back through a new Preferences
 * object on the same path. Constructing one reads the file and creates nothing, while a change is
 * written out at once. Several tests rely on this by opening a second object while the first is
 * still alive.
 */
#include "engine/platform/Preferences.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>

using engine::LogCapture;
using engine::LogLevel;
using engine::Preferences;

namespace {

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before a Preferences object reads it.
void WriteText(const std::filesystem::path& path, const std::string& text)
{
	std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be read gives the same empty string as an empty file.
std::string ReadText(const std::filesystem::path& path)
{
	auto bytes = engine::files::ReadAll(path);
	return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

} // namespace

TEST(PreferencesTest, ValuesSurviveARestart)
{
	test::TempDir dir;
	auto path = dir / "prefs.json";
	{
		Preferences first(path);
		EXPECT_FALSE(first.HasKey("language"));
		EXPECT_EQ(first.GetInt("language", 7), 7);
		first.SetInt("language", 3);
		first.SetInt("music", -40);
		// Both ends of the int range must come back unchanged, next to the out-of-range numbers
		// refused further down.
		first.SetInt("sfx", INT_MIN);
		first.SetInt("big", INT_MAX);
		first.SetInt("gone", 1);
		first.DeleteKey("gone");
		EXPECT_EQ(first.GetInt("language"), 3);
	}
	Preferences second(path);
	EXPECT_EQ(second.GetInt("language"), 3);
	EXPECT_EQ(second.GetInt("music"), -40);
	EXPECT_EQ(second.GetInt("sfx"), INT_MIN);
	EXPECT_EQ(second.GetInt("big"), INT_MAX);
	EXPECT_FALSE(second.HasKey("gone"));

	second.DeleteAll();
	Preferences third(path);
	EXPECT_FALSE(third.HasKey("language"));
	EXPECT_FALSE(third.HasKey("music"));
}

TEST(PreferencesTest, MissingFileGivesNoKeysAndNoWarning)
{
	test::TempDir dir;
	LogCapture capture;
	Preferences preferences(dir / "prefs.json");
	EXPECT_FALSE(preferences.HasKey("language"));
	EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
	EXPECT_FALSE(engine::files::Exists(dir / "prefs.json"));
}

// A damaged file gives the defaults and one warning, stays on disk untouched
// until a change replaces it, and the replacement is read back whole.
TEST(PreferencesTest, DamagedFileGivesDefaultsAndOneWarning)
{
	// One bad value spoils the whole file: in the last case language is a valid 3, yet it must
	// read as absent. 4294967296 is 2^32, which would become 0 if it were simply cut to 32 bits,
	// and -2147483649 is one below INT_MIN.
	const std::string cases[] = {
		"{\"language\": 3, \"mus",
		"",
		"\x01\x02garbage",
		"[1, 2, 3]",
		"{\"language\": \"three\"}",
		"{\"language\": 2.5}",
		"{\"language\": 4294967296}",
		"{\"language\": -2147483649}",
		"{\"language\": 3, \"music\": null}",
	};
	for(const std::string& content : cases) {
		SCOPED_TRACE(content);
		test::TempDir dir;
		auto path = dir / "prefs.json";
		WriteText(path, content);

		LogCapture capture;
		Preferences preferences(path);
		EXPECT_FALSE(preferences.HasKey("language"));
		EXPECT_EQ(preferences.GetInt("language", -1), -1);
		EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
		// Loading alone must not write, so the damaged text is still there.
		EXPECT_EQ(ReadText(path), content);

		preferences.SetInt("music", 5);
		Preferences reloaded(path);
		EXPECT_EQ(reloaded.GetInt("music"), 5);
		// The new file holds only what was set after the failed load; nothing from the damaged
		// text is carried over.
		EXPECT_FALSE(reloaded.HasKey("language"));
	}
}

// A crash while the preferences are written leaves the previous settings.
TEST(PreferencesTest, InterruptedWriteKeepsThePreviousSettings)
{
	test::TempDir dir;
	auto path = dir / "prefs.json";
	Preferences preferences(path);
	preferences.SetInt("language", 3);

	engine::files::SetWriteFaultForTesting(engine::files::WriteFault::DuringWrite);
	preferences.SetInt("language", 4);
	// The failed write does not undo the change in memory, so this object answers 4 while a fresh
	// one reads the old 3 from the file.
	EXPECT_EQ(preferences.GetInt("language"), 4);
	EXPECT_EQ(Preferences(path).GetInt("language"), 3);
}
