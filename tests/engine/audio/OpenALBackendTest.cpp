// Runs with OpenAL Soft's null driver (the test runner sets ALSOFT_DRIVERS):
// the real backend opens, plays and reports state without a sound card.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(OpenALBackend, OpensTheNullDriverSilently)
{
	engine::LogCapture log;
	auto backend = engine::OpenAudioBackend({.headless = true});
	ASSERT_NE(backend, nullptr);
	EXPECT_NE(dynamic_cast<engine::OpenALAudioBackend*>(backend.get()), nullptr);
	EXPECT_EQ(backend->Name(), "No Output");
	EXPECT_FALSE(backend->Audible());
	EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
	EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

	engine::AudioMixer mixer;
	auto& group = mixer.AddGroup("Sfx");
	// Ten seconds, so it is surely still playing when asked.
	auto clip = engine::AudioClip::FromSamples("hum", 1, 8000, std::vector<float>(80000, 0.25f));
	{
		engine::AudioSource source(*backend, &group);
		source.SetClip(clip);
		source.SetPitch(0.f);
		source.SetVolume(0.5f);
		group.SetVolume(-80.f);
		source.Play();
		EXPECT_TRUE(source.IsPlaying());
		source.Pause();
		EXPECT_FALSE(source.IsPlaying());
		source.Play();
		EXPECT_TRUE(source.IsPlaying());
		EXPECT_GE(source.Time(), 0.f);
		source.Stop();
		EXPECT_FALSE(source.IsPlaying());
		backend->Update(0.016f);
	}
	// The clip's buffer outlives the source; releasing it must be clean too.
	clip.reset();
	engine::AudioSource other(*backend);
	other.SetClip(engine::AudioClip::FromSamples("tick", 2, 44100, std::vector<float>(200, 0.1f)));
	other.Play();
}

// A song readied while a loading screen waits plays like any other, and a
// readied clip let go before it played is released cleanly.
TEST(OpenALBackend, APreparedClipPlaysAndAnUnusedOneIsReleased)
{
	auto backend = engine::OpenAudioBackend({.headless = true});
	ASSERT_NE(backend, nullptr);
	auto song = engine::AudioClip::FromSamples("song", 2, 8000, std::vector<float>(160000, 0.2f));
	backend->Prepare(song);
	backend->Prepare(song);
	backend->Prepare(nullptr);
	auto unused = engine::AudioClip::FromSamples("unused", 1, 8000, std::vector<float>(800, 0.1f));
	backend->Prepare(unused);
	unused.reset();

	engine::AudioSource source(*backend);
	source.SetClip(song);
	source.Play();
	EXPECT_TRUE(source.IsPlaying());
	source.SetClip(engine::AudioClip::FromSamples("tick", 1, 8000, std::vector<float>(8000, 0.1f)));
	source.Play();
	EXPECT_TRUE(source.IsPlaying());
	backend->Update(0.016f);
}

} // namespace
