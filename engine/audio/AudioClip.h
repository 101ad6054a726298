// A decoded sound held in memory as interleaved float samples. Clips are
// shared: the design data holds them and every source playing one keeps it
// alive, so a clip can never vanish under a playing voice. Everything the
// game plays is short enough (the longest is a looping song of well under a
// minute) that decoding it once at load beats streaming it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
	// Decode a WAV, OGG or FLAC file with libsndfile; null (and one log line)
	// when the file is missing or not a sound.
	static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& path);
	// Wrap samples made in memory (tests and tools). Null for a channel count
	// other than 1 or 2, a rate that is not positive or a ragged sample count.
	static std::shared_ptr<const AudioClip> FromSamples(std::string name, int channels,
		int sampleRate, std::vector<float> samples);

	// The asset name (file stem), for logs.
	const std::string& Name() const;
	int Channels() const;
	int SampleRate() const;
	std::int64_t Frames() const;
	// Length in seconds at pitch 1.
	float Duration() const;
	// Interleaved samples, Frames() * Channels() of them.
	const std::vector<float>& Samples() const;

private:
	AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

private:
	std::string name;
	int channels = 1;
	int sampleRate = 44100;
	std::vector<float> samples;
};

} // namespace engine
