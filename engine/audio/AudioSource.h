// A voice the game plays sounds on: a clip, a volume from 0 to 1, a pitch and
// a loop flag, routed to a mixer group. The voice is heard at volume times
// the group's gain, kept up to date whichever of the two changes.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>

namespace engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource {
public:
	// The backend must outlive the source; the group may go first.
	explicit AudioSource(AudioBackend& backend, AudioMixerGroup* output = nullptr);
	~AudioSource();
	AudioSource(const AudioSource&) = delete;
	AudioSource& operator=(const AudioSource&) = delete;

	// Setting a clip stops what was playing.
	void SetClip(std::shared_ptr<const AudioClip> clip);
	const std::shared_ptr<const AudioClip>& Clip() const;
	// Clamped to 0..1 (NaN reads as 0).
	void SetVolume(float volume);
	float Volume() const;
	// Playback speed; not finite reads as 1.
	void SetPitch(float pitch);
	float Pitch() const;
	void SetLoop(bool loop);
	bool Loop() const;
	// Route to a group, or to none.
	void SetOutput(AudioMixerGroup* group);
	AudioMixerGroup* Output() const;

	// Play from the start (or resume after Pause); nothing without a clip.
	void Play();
	void Pause();
	void Stop();
	// False when stopped, paused or finished.
	bool IsPlaying() const;
	// Seconds into the clip.
	float Time() const;
	// What the voice is heard at: volume times the group's gain.
	float EffectiveGain() const;

private:
	friend class AudioMixerGroup;
	void ApplyGain();

private:
	AudioBackend& backend;
	VoiceId voice = 0;
	AudioMixerGroup* output = nullptr;
	std::shared_ptr<const AudioClip> clip;
	float volume = 1.f;
	float pitch = 1.f;
	bool loop = false;
};

} // namespace engine
