/*
 * Tests how sources, mixer groups and the backend work together, using a backend that plays no
 * sound. Gains are read from the backend's voices, so a change must have travelled from the source
 * or group all the way down. Time moves only when a test calls Update, which keeps positions
 * exact. Each test declares its backend first, so it outlives the sources that hold voices in it.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::NullAudioBackend;

// A clip of the given length in seconds at 1000 frames a second.
std::shared_ptr<const AudioClip> Clip(float seconds)
{
	// One mono frame per millisecond: a clip of 1 second has 1000 samples.
	return AudioClip::FromSamples("test", 1, 1000,
		std::vector<float>(static_cast<size_t>(seconds * 1000), 0.5f));
}

// The index counts sources from 0 in the order the test made them; the voice must still exist, as
// the result of Find is dereferenced unchecked.
float BackendGain(const NullAudioBackend& backend, size_t index)
{
	// Voices are numbered from 1 in creation order.
	return backend.Find(static_cast<engine::VoiceId>(index + 1))->gain;
}



TEST(Mixer, ExposedVolumesReachTheSourcesOfTheirGroup)
{
	NullAudioBackend backend;
	AudioMixer mixer;
	auto& music = mixer.AddGroup("Music");
	auto& sfx = mixer.AddGroup("Sfx");
	mixer.ExposeVolume("musicvolume", music);
	mixer.ExposeVolume("sfxvolume", sfx);
	AudioSource song(backend, &music);
	AudioSource effect(backend, &sfx);
	song.SetVolume(0.5f);

	EXPECT_FLOAT_EQ(BackendGain(backend, 0), 0.5f);
	EXPECT_FLOAT_EQ(BackendGain(backend, 1), 1.f);

	EXPECT_TRUE(mixer.SetFloat("musicvolume", -80.f));
	// Muting must reach a source that already exists, and must leave the other group's source
	// alone.
	EXPECT_EQ(BackendGain(backend, 0), 0.f);
	EXPECT_FLOAT_EQ(BackendGain(backend, 1), 1.f);
	EXPECT_EQ(mixer.GetFloat("musicvolume"), -80.f);

	// The source's own volume still counts once the group is back on.
	song.SetVolume(0.25f);
	// The new volume is stored while the group is muted, but the product stays zero.
	EXPECT_EQ(BackendGain(backend, 0), 0.f);
	EXPECT_TRUE(mixer.SetFloat("musicvolume", -6.0206f));
	// -6.0206 dB is a gain of 0.5, times the source's 0.25 gives 0.125.
	EXPECT_NEAR(BackendGain(backend, 0), 0.125f, 1e-5f);
	EXPECT_NEAR(song.EffectiveGain(), 0.125f, 1e-5f);

	// Routing elsewhere takes the new group's gain.
	song.SetOutput(&sfx);
	// Sfx was never changed and has a gain of 1, so only the source's own 0.25 remains; no group
	// at all gives the same.
	EXPECT_FLOAT_EQ(BackendGain(backend, 0), 0.25f);
	song.SetOutput(nullptr);
	EXPECT_FLOAT_EQ(BackendGain(backend, 0), 0.25f);

	// A name that was not exposed is refused rather than created.
	EXPECT_FALSE(mixer.SetFloat("mastervolume", 0.f));
	EXPECT_FALSE(mixer.GetFloat("mastervolume").has_value());
	EXPECT_EQ(mixer.FindGroup("Sfx"), &sfx);
	EXPECT_EQ(mixer.FindGroup("Master"), nullptr);
}



TEST(Mixer, SourceOutlivingItsMixerPlaysUngrouped)
{
	NullAudioBackend backend;
	// Held by pointer so that it can be destroyed while the source is still alive.
	auto mixer = std::make_unique<AudioMixer>();
	auto& group = mixer->AddGroup("Music");
	group.SetVolume(-80.f);
	AudioSource source(backend, &group);
	EXPECT_EQ(BackendGain(backend, 0), 0.f);
	mixer.reset();
	EXPECT_EQ(source.Output(), nullptr);
	// The group's mute goes with the mixer, so the voice returns to the source's own volume of 1.
	EXPECT_FLOAT_EQ(BackendGain(backend, 0), 1.f);
}



TEST(Source, ClampsBadSettings)
{
	NullAudioBackend backend;
	AudioSource source(backend);
	source.SetVolume(1.5f);
	EXPECT_EQ(source.Volume(), 1.f);
	source.SetVolume(-0.2f);
	EXPECT_EQ(source.Volume(), 0.f);
	source.SetVolume(std::numeric_limits<float>::quiet_NaN());
	EXPECT_EQ(source.Volume(), 0.f);
	source.SetPitch(std::numeric_limits<float>::infinity());
	// An infinite pitch falls back to normal speed.
	EXPECT_EQ(source.Pitch(), 1.f);
	// No clip: playing does nothing.
	source.Play();
	EXPECT_FALSE(source.IsPlaying());
}



TEST(Source, PlaysItsClipForItsLengthOverPitch)
{
	NullAudioBackend backend;
	AudioSource source(backend);
	source.SetClip(Clip(1.f));
	source.SetPitch(2.f);
	source.Play();
	EXPECT_TRUE(source.IsPlaying());
	backend.Update(0.25f);
	// At pitch 2, a quarter second of real time covers half a second of the clip; the next quarter
	// reaches the end, and the position returns to 0.
	EXPECT_FLOAT_EQ(source.Time(), 0.5f);
	backend.Update(0.25f);
	EXPECT_FALSE(source.IsPlaying());
	EXPECT_EQ(source.Time(), 0.f);

	// Looping wraps around instead of ending.
	source.SetLoop(true);
	source.Play();
	backend.Update(0.75f);
	EXPECT_TRUE(source.IsPlaying());
	// 0.75 s at pitch 2 is 1.5 s of a 1 s clip, so it wraps to 0.5.
	EXPECT_FLOAT_EQ(source.Time(), 0.5f);

	// Pause holds the position and Play resumes from it; Stop rewinds.
	source.Pause();
	backend.Update(0.25f);
	EXPECT_FALSE(source.IsPlaying());
	EXPECT_FLOAT_EQ(source.Time(), 0.5f);
	source.Play();
	backend.Update(0.125f);
	// Resumed at 0.5, plus 0.125 s at pitch 2, gives 0.75.
	EXPECT_FLOAT_EQ(source.Time(), 0.75f);
	source.Stop();
	EXPECT_FALSE(source.IsPlaying());
	EXPECT_EQ(source.Time(), 0.f);

	// A new clip stops what was playing.
	source.Play();
	source.SetClip(Clip(2.f));
	EXPECT_FALSE(source.IsPlaying());
}



TEST(Source, GivesItsVoiceBack)
{
	NullAudioBackend backend;
	{
		// The inner scope ends both sources while the backend lives on to be counted.
		AudioSource a(backend);
		AudioSource b(backend);
		EXPECT_EQ(backend.VoiceCount(), 2u);
	}
	EXPECT_EQ(backend.VoiceCount(), 0u);
}

} // namespace
