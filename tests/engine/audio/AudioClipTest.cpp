/*
 * Checks clip loading against generated files, broken input and the game's own sounds. Generated
 * sounds are written with libsndfile into a temporary directory, then loaded back and measured by
 * their peaks. The committed sounds are read from the source tree, so that test depends on the
 * content folder. FromSamples is tested directly, without files.
 */
#include "engine/audio/AudioClip.h"

#include "engine/platform/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Write interleaved samples to a file of the given libsndfile format.
void WriteSound(const std::filesystem::path& path, int format, int channels, int rate,
	const std::vector<float>& samples)
{
	SF_INFO info{};
	info.channels = channels;
	info.samplerate = rate;
	info.format = format;
	SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
	// A failed assertion here leaves only this helper; the test goes on and then fails at loading.
	ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
	// libsndfile counts frames, not values: 44100 interleaved stereo values are 22050 frames.
	sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size() / channels));
	sf_close(file);
}



TEST(AudioClip, DecodesWavAndOgg)
{
	test::TempDir dir;
	// A stereo tone: left at 0.5, right silent.
	std::vector<float> samples;
	// 22050 frames at 22050 Hz make exactly one second, which the duration check below relies on.
	for(int i = 0; i < 22050; ++i) {
		samples.push_back(0.5f * std::sin(2.f * 3.14159265f * 440.f * i / 22050.f));
		samples.push_back(0.f);
	}
	WriteSound(dir / "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 22050, samples);
	WriteSound(dir / "tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 22050, samples);

	for(const char* name : {"tone.wav", "tone.ogg"}) {
		SCOPED_TRACE(name);
		auto clip = engine::AudioClip::Load(dir / name);
		ASSERT_NE(clip, nullptr);
		EXPECT_EQ(clip->Name(), "tone");
		EXPECT_EQ(clip->Channels(), 2);
		EXPECT_EQ(clip->SampleRate(), 22050);
		EXPECT_EQ(clip->Frames(), 22050);
		EXPECT_NEAR(clip->Duration(), 1.f, 1e-6f);
		float left = 0.f;
		float right = 0.f;
		// Samples are interleaved, so even indexes are left and odd ones right. Separate peaks
		// would show swapped or mixed channels.
		for(size_t i = 0; i < clip->Samples().size(); i += 2) {
			left = std::max(left, std::abs(clip->Samples()[i]));
			right = std::max(right, std::abs(clip->Samples()[i + 1]));
		}
		// Vorbis is lossy and the WAV has 16 bits, so the peaks are compared with a margin, and
		// the silent side may carry a little noise.
		EXPECT_NEAR(left, 0.5f, 0.03f);
		EXPECT_LT(right, 0.02f);
	}
}



TEST(AudioClip, MissingOrBrokenFileGivesNothing)
{
	test::TempDir dir;
	std::ofstream(dir / "notes.ogg") << "not a sound at all";
	// Must exist before the loads, since it counts their warnings: one for the absent file and one
	// for the text posing as a sound.
	engine::LogCapture log;
	EXPECT_EQ(engine::AudioClip::Load(dir / "absent.wav"), nullptr);
	EXPECT_EQ(engine::AudioClip::Load(dir / "notes.ogg"), nullptr);
	EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}



TEST(AudioClip, EveryCommittedSoundDecodes)
{
	// The game ships these; songs loop, so their length is a whole number of bars.
	struct Case {
		const char* name;
		float minSeconds;
		float maxSeconds;
	};
	const Case cases[] = {
		{"home_music", 20.f, 40.f}, {"battle_music", 20.f, 40.f}, {"boss_music", 20.f, 40.f},
		{"victory_jingle", 1.f, 10.f}, {"defeat_jingle", 1.f, 10.f}, {"forge_jingle", 1.f, 10.f},
		{"chest_jingle", 1.f, 10.f},
		{"click_1", 0.02f, 0.3f}, {"click_2", 0.02f, 0.3f}, {"click_3", 0.02f, 0.3f},
		{"select", 0.1f, 2.f}, {"deselect", 0.1f, 2.f}, {"coin", 0.1f, 2.f}, {"reward", 0.1f, 3.f},
		{"hero_level_up", 0.1f, 3.f}, {"crit", 0.1f, 2.f}, {"roll", 0.1f, 2.f}, {"equip", 0.1f, 2.f},
		{"miss", 0.1f, 2.f},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.name);
		auto clip = engine::AudioClip::Load((test::SourceDir() / "content/sounds" / (c.name + std::string(".ogg"))).string());
		ASSERT_NE(clip, nullptr);
		EXPECT_EQ(clip->Channels(), 2);
		EXPECT_GE(clip->Duration(), c.minSeconds);
		EXPECT_LE(clip->Duration(), c.maxSeconds);
		float peak = 0.f;
		for(float x : clip->Samples())
			peak = std::max(peak, std::abs(x));
		// The lower bound catches a silent or very faint file, the upper one a sound that reaches
		// full scale and may clip.
		EXPECT_GT(peak, 0.3f);
		EXPECT_LT(peak, 1.f);
	}
}



TEST(AudioClip, RejectsMalformedSamples)
{
	// Three values can't be split into stereo frames. In the next case they make one whole frame
	// of three channels, so it is the channel count that is refused; the third has a zero rate,
	// which would leave the duration undefined.
	EXPECT_EQ(engine::AudioClip::FromSamples("x", 2, 44100, {0.f, 0.f, 0.f}), nullptr);
	EXPECT_EQ(engine::AudioClip::FromSamples("x", 3, 44100, {0.f, 0.f, 0.f}), nullptr);
	EXPECT_EQ(engine::AudioClip::FromSamples("x", 1, 0, {0.f}), nullptr);
	// No samples is valid input: the result is a clip of zero length, not null.
	auto empty = engine::AudioClip::FromSamples("x", 1, 44100, {});
	ASSERT_NE(empty, nullptr);
	EXPECT_EQ(empty->Duration(), 0.f);
}

} // namespace
