/*
 * Turns a sound file, or samples made in memory, into a read-only block of interleaved floats with
 * one or two channels. Load and FromSamples both check their input before they reach the private
 * constructor, so the getters can divide by the channel count and the rate without checks. Refused
 * input gives a null pointer; Load also logs why.
 */
#include "engine/audio/AudioClip.h"

#include "engine/platform/Log.h"

#include <sndfile.h>

#include <utility>

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& path)
{
	// libsndfile wants the format field zeroed before opening for reading, hence the braces.
	SF_INFO info{};
	SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
	if(!file) {
		Log::Warning("Cannot read sound {}: {}", path.string(), sf_strerror(nullptr));
		return nullptr;
	}
	// A clip of more than a few minutes is a mistake in the content, not
	// something to allocate gigabytes for.
	constexpr sf_count_t maxFrames = 48000 * 60 * 10;
	if(info.channels < 1 || info.samplerate <= 0 || info.frames <= 0 || info.frames > maxFrames) {
		Log::Warning("Cannot use sound {}: {} channels, {} Hz, {} frames", path.string(),
			info.channels, info.samplerate, static_cast<long long>(info.frames));
		sf_close(file);
		return nullptr;
	}
	// Sized for every channel in the file, since libsndfile writes whole frames; extra channels
	// are dropped afterwards.
	std::vector<float> raw(static_cast<size_t>(info.frames) * info.channels);
	sf_count_t frames = sf_readf_float(file, raw.data(), info.frames);
	sf_close(file);
	if(frames <= 0) {
		Log::Warning("Cannot decode sound {}", path.string());
		return nullptr;
	}

	// Surround files keep their front pair: the game mixes in stereo.
	int channels = info.channels > 2 ? 2 : info.channels;
	std::vector<float> samples;
	if(channels == info.channels) {
		// The decoder may deliver fewer frames than the header promised; trimming keeps Frames()
		// and Duration() to what was really read.
		raw.resize(static_cast<size_t>(frames) * channels);
		samples = std::move(raw);
	}
	else {
		samples.resize(static_cast<size_t>(frames) * 2);
		for(sf_count_t i = 0; i < frames; ++i) {
			// With 6 channels, frame 2 starts at raw[12], so raw[12] and raw[13] become samples[4]
			// and samples[5].
			samples[2 * i] = raw[i * info.channels];
			samples[2 * i + 1] = raw[i * info.channels + 1];
		}
	}
	return std::shared_ptr<const AudioClip>(new AudioClip(path.stem().string(), channels,
		info.samplerate, std::move(samples)));
}



std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int channels,
	int sampleRate, std::vector<float> samples)
{
	// The channel range is tested before the modulo, so it can't divide by zero. Five samples in
	// stereo are refused; an empty vector passes as a clip of zero frames.
	if(channels < 1 || channels > 2 || sampleRate <= 0 || samples.size() % channels)
		return nullptr;
	return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), channels, sampleRate,
		std::move(samples)));
}



AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
	: name(std::move(name)), channels(channels), sampleRate(sampleRate), samples(std::move(samples))
{
}



const std::string& AudioClip::Name() const
{
	return name;
}



int AudioClip::Channels() const
{
	return channels;
}



int AudioClip::SampleRate() const
{
	return sampleRate;
}



std::int64_t AudioClip::Frames() const
{
	return static_cast<std::int64_t>(samples.size() / channels);
}



float AudioClip::Duration() const
{
	// Divides in double because a float counts whole frames exactly only up to 16,777,216, and
	// Load accepts longer clips.
	return static_cast<float>(static_cast<double>(Frames()) / sampleRate);
}



const std::vector<float>& AudioClip::Samples() const
{
	return samples;
}

} // namespace engine
