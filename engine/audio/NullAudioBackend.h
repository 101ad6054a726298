// The silent device: used headless, in tests, and when no sound card can be
// opened. It keeps every voice's settings and plays them in simulated time, so
// a voice stops at the end of its clip (scaled by pitch) exactly as a real one
// would, and tests can read back what the game asked for.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <memory>

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
	// Everything a voice was told, for tests.
	struct Voice {
		std::shared_ptr<const AudioClip> clip;
		float gain = 1.f;
		float pitch = 1.f;
		bool loop = false;
		VoiceState state = VoiceState::Stopped;
		float position = 0.f;
		int plays = 0;
	};

public:
	std::string_view Name() const override;
	bool Audible() const override;

	VoiceId CreateVoice() override;
	void DestroyVoice(VoiceId voice) override;

	void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
	void SetGain(VoiceId voice, float gain) override;
	void SetPitch(VoiceId voice, float pitch) override;
	void SetLoop(VoiceId voice, bool loop) override;

	void Play(VoiceId voice) override;
	void Pause(VoiceId voice) override;
	void Stop(VoiceId voice) override;
	VoiceState State(VoiceId voice) const override;
	float Position(VoiceId voice) const override;

	// Moves every playing voice on; a clip that ends stops its voice unless it loops.
	void Update(float unscaledDelta) override;

	// Inspection: null for an unknown or destroyed voice.
	const Voice* Find(VoiceId voice) const;
	size_t VoiceCount() const;

private:
	Voice* Get(VoiceId voice);

private:
	std::map<VoiceId, Voice> voices;
	VoiceId nextId = 1;
};

} // namespace engine
