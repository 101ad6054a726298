// One output of the mixer, such as "music" or "effects": every source routed
// to it is heard at its own volume times the group's. Changing the group's
// volume reaches its playing sources at once, which is what a mute switch
// needs.
#pragma once

#include <string>
#include <vector>

namespace engine {

class AudioMixer;
class AudioSource;

class AudioMixerGroup {
public:
	AudioMixerGroup(AudioMixer& mixer, std::string name);
	// Sources still routed here lose their output and play at their own volume.
	~AudioMixerGroup();
	AudioMixerGroup(const AudioMixerGroup&) = delete;
	AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

	const std::string& Name() const;
	// The mixer holding this group, where its exposed parameters live.
	AudioMixer& Mixer() const;

	// Volume in decibels, 0 as designed; a NaN is ignored.
	void SetVolume(float decibels);
	float Volume() const;
	// The linear factor sources routed here are multiplied by.
	float Gain() const;

private:
	// Only sources register themselves, as they are routed here and away.
	friend class AudioSource;
	void Attach(AudioSource& source);
	void Detach(AudioSource& source);

private:
	AudioMixer& mixer;
	std::string name;
	float volume = 0.f;
	std::vector<AudioSource*> sources;
};

} // namespace engine
