/*
 * Checks that a LogCapture records, in order, the lines logged during its lifetime, and that
 * captures can be nested.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(LogTest, CaptureRecordsEveryLevelWithItsMessageWhileAlive)
{
	Log::Info("before any capture");
	LogCapture capture;
	Log::Debug("dropped from the console but still captured");
	Log::Info("loaded {} items from {}", 3, "items.json");
	Log::Warning("careful");
	Log::Error("broken");

	// Four lines, not five: the one logged before the capture existed is absent, while the debug
	// line counts.
	ASSERT_EQ(capture.Lines().size(), 4u);
	EXPECT_EQ(capture.Lines()[0].level, LogLevel::Debug);
	EXPECT_EQ(capture.Lines()[1].level, LogLevel::Info);
	EXPECT_EQ(capture.Lines()[1].message, "loaded 3 items from items.json");
	EXPECT_EQ(capture.Lines()[2].level, LogLevel::Warning);
	EXPECT_EQ(capture.Lines()[3].level, LogLevel::Error);
	EXPECT_TRUE(capture.Contains("3 items"));
	EXPECT_FALSE(capture.Contains("before any capture"));
	EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);

	capture.Clear();
	EXPECT_TRUE(capture.Lines().empty());
	EXPECT_FALSE(capture.Contains("broken"));
}

TEST(LogTest, NestedCapturesEachSeeTheLinesOfTheirLifetime)
{
	LogCapture outer;
	Log::Info("first");
	{
		LogCapture inner;
		Log::Info("second");
		// The inner capture does not see "first", and it takes nothing away from the outer one,
		// which ends with all three lines.
		EXPECT_EQ(inner.Lines().size(), 1u);
	}
	Log::Info("third");
	EXPECT_EQ(outer.Lines().size(), 3u);
}
