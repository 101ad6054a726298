// A machine without a sound card: OpenAL cannot open any device. The game
// must carry on silently after one line in the log. This runs in its own
// program because OpenAL reads its driver list once per process.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(NoSoundDevice, FallsBackToSilenceWithOneLogLine)
{
	// A driver list naming no driver that exists leaves OpenAL nothing to open,
	// as on a machine with no sound card.
	setenv("ALSOFT_DRIVERS", "nosuchdriver", 1);
	engine::LogCapture log;
	auto backend = engine::OpenAudioBackend({.headless = true});
	ASSERT_NE(backend, nullptr);
	EXPECT_NE(dynamic_cast<engine::NullAudioBackend*>(backend.get()), nullptr);
	EXPECT_FALSE(backend->Audible());
	EXPECT_EQ(log.Lines().size(), 1u);
	EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

} // namespace
