// OpenAL Soft's wave driver writes the device's mix to a file, which lets a
// test hear what the game plays. The driver is chosen when the library first
// starts, so this program sets it up before any other OpenAL call and has no
// other tests.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>
#include <vector>

namespace {

struct Capture {
	int channels = 0;
	int rate = 0;
	std::vector<float> samples;

	float Peak() const
	{
		float peak = 0.f;
		for(float x : samples)
			peak = std::max(peak, std::abs(x));
		return peak;
	}

	// Seconds of frames louder than -40 dBFS on some channel.
	double AudibleSeconds() const
	{
		size_t loud = 0;
		for(size_t frame = 0; frame + channels <= samples.size(); frame += channels)
			for(int c = 0; c < channels; ++c)
				if(std::abs(samples[frame + c]) > 0.01f) {
					++loud;
					break;
				}
		return static_cast<double>(loud) / rate;
	}
};


// OpenAL reads its configuration once, so every test of the program shares
// one capture file, which each opening of the device starts afresh.
const test::TempDir& CaptureDir()
{
	static const test::TempDir dir;
	static const bool configured = [] {
		std::ofstream(dir / "alsoft.conf") << "[general]\ndrivers=wave\n[wave]\nfile="
			<< (dir / "mix.wav").string() << "\n";
		setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
		setenv("ALSOFT_DRIVERS", "wave", 1);
		return true;
	}();
	(void)configured;
	return dir;
}



class WaveCaptureTest : public testing::Test {
protected:

	// Open the device, let play() start sounds on it, capture about the given
	// seconds of its mix and close it again. The driver writes in real time,
	// so this waits for the file to fill, never longer than a few seconds.
	template <class Play>
	Capture Record(double seconds, Play play)
	{
		auto backend = engine::OpenAudioBackend();
		EXPECT_TRUE(backend->Audible()) << backend->Name();
		{
			engine::AudioMixer mixer;
			auto& group = mixer.AddGroup("Music");
			std::vector<std::unique_ptr<engine::AudioSource>> sources;
			play(*backend, group, sources);
			// 44.1 kHz stereo float is about 350 kB a second; the header is small.
			auto wanted = static_cast<std::uintmax_t>(seconds * 44100 * 2 * 4);
			auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
			std::error_code ec;
			while(std::filesystem::file_size(dir / "mix.wav", ec) < wanted
					&& std::chrono::steady_clock::now() < deadline)
				std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
		backend.reset();

		Capture capture;
		SF_INFO info{};
		SNDFILE* file = sf_open((dir / "mix.wav").c_str(), SFM_READ, &info);
		EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
		if(!file)
			return capture;
		capture.channels = info.channels;
		capture.rate = info.samplerate;
		capture.samples.resize(static_cast<size_t>(info.frames) * info.channels);
		sf_readf_float(file, capture.samples.data(), info.frames);
		sf_close(file);
		return capture;
	}

	const test::TempDir& dir = CaptureDir();
};



TEST_F(WaveCaptureTest, SongPlaysAndGroupVolumesApply)
{
	auto song = engine::AudioClip::Load((test::SourceDir() / "content/sounds/home_music.ogg").string());
	ASSERT_NE(song, nullptr);

	// The home music, as the game starts it: looping on a source of the music group.
	auto playSong = [&](float groupDecibels) {
		return [&, groupDecibels](engine::AudioBackend& backend, engine::AudioMixerGroup& group,
				std::vector<std::unique_ptr<engine::AudioSource>>& sources) {
			group.SetVolume(groupDecibels);
			auto& source = *sources.emplace_back(std::make_unique<engine::AudioSource>(backend, &group));
			source.SetClip(song);
			source.SetLoop(true);
			source.Play();
		};
	};
	Capture playing = Record(0.6, playSong(0.f));
	ASSERT_EQ(playing.channels, 2);
	EXPECT_GT(playing.AudibleSeconds(), 0.3);
	EXPECT_GT(playing.Peak(), 0.1f);

	Capture muted = Record(0.4, playSong(-80.f));
	ASSERT_GT(muted.samples.size(), 0u);
	EXPECT_EQ(muted.Peak(), 0.f);
}



TEST_F(WaveCaptureTest, UnpannedSoundsComeOutAtTheirGain)
{
	// A mono tone at half scale, played at volume 0.5 in a group at -6 dB:
	// both speakers get it at an eighth, with no panning loss.
	std::vector<float> tone(44100);
	for(size_t i = 0; i < tone.size(); ++i)
		tone[i] = 0.5f * static_cast<float>(std::sin(2. * std::numbers::pi * 441. * i / 44100.));
	auto clip = engine::AudioClip::FromSamples("tone", 1, 44100, std::move(tone));
	Capture capture = Record(0.4, [&](engine::AudioBackend& backend, engine::AudioMixerGroup& group,
			std::vector<std::unique_ptr<engine::AudioSource>>& sources) {
		group.SetVolume(-6.0206f);
		auto& source = *sources.emplace_back(std::make_unique<engine::AudioSource>(backend, &group));
		source.SetClip(clip);
		source.SetVolume(0.5f);
		source.SetLoop(true);
		source.Play();
	});
	ASSERT_EQ(capture.channels, 2);
	float left = 0.f;
	float right = 0.f;
	for(size_t i = 0; i + 1 < capture.samples.size(); i += 2) {
		left = std::max(left, std::abs(capture.samples[i]));
		right = std::max(right, std::abs(capture.samples[i + 1]));
	}
	EXPECT_NEAR(left, 0.125f, 0.01f);
	EXPECT_NEAR(right, 0.125f, 0.01f);
}

} // namespace
