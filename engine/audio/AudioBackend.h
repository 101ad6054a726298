// What the game needs from a sound device: voices that play one clip each with
// a gain, a pitch and a loop flag. The mixer and the sources above it are the
// same for every device; only this layer differs between the OpenAL device
// and the silent one used headless or when the machine has no sound card.
//
// Nothing here waits on a clock. A backend that has to simulate playback (the
// silent one) is advanced by Update with the real frame time, so tests drive
// it with a fake clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class AudioClip;

// What a voice is doing.
enum class VoiceState {
	Stopped,
	Playing,
	Paused
};

// A voice as the backend knows it; 0 is never a valid voice.
using VoiceId = std::uint32_t;

// How to open the device.
struct AudioBackendOptions {
	// Tests and tools: use OpenAL's silent driver unless the environment asks
	// for another one, so nothing probes for a sound card.
	bool headless = false;
};


class AudioBackend {
public:
	virtual ~AudioBackend() = default;

	// The device's name, for logs; "silent" when nothing is heard.
	virtual std::string_view Name() const = 0;
	// Whether sound reaches a speaker (or a capture file) at all.
	virtual bool Audible() const = 0;

	// Voices live until destroyed; a backend out of voices hands out ids that
	// accept every call and play nothing.
	virtual VoiceId CreateVoice() = 0;
	virtual void DestroyVoice(VoiceId voice) = 0;

	// Settings take effect at once, also on a playing voice. A new clip stops
	// the voice. Gain is linear (1 = as recorded); pitch is a positive speed.
	virtual void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) = 0;
	// Makes ahead of time what a voice needs to play the clip (a device
	// buffer, say), so that a later SetClip of it is quick. The backend keeps
	// it while the clip lives.
	virtual void Prepare(const std::shared_ptr<const AudioClip>& clip) { (void)clip; }
	virtual void SetGain(VoiceId voice, float gain) = 0;
	virtual void SetPitch(VoiceId voice, float pitch) = 0;
	virtual void SetLoop(VoiceId voice, bool loop) = 0;

	// Play starts the clip from its beginning, or resumes a paused voice.
	virtual void Play(VoiceId voice) = 0;
	virtual void Pause(VoiceId voice) = 0;
	virtual void Stop(VoiceId voice) = 0;
	virtual VoiceState State(VoiceId voice) const = 0;
	// Seconds into the clip (not scaled by pitch).
	virtual float Position(VoiceId voice) const = 0;

	// Advance by one frame of real time.
	virtual void Update(float unscaledDelta) = 0;
};


// Open the default sound device. When it cannot be opened (no sound card, no
// sound server) this logs one line and returns the silent backend: the game
// then runs without sound, never stops over it.
std::unique_ptr<AudioBackend> OpenAudioBackend(const AudioBackendOptions& options = {});

} // namespace engine
