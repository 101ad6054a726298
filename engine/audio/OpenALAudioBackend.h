// The sound device through OpenAL Soft. Every clip is uploaded once as a
// 16-bit stereo buffer (mono clips doubled) and played with direct channels
// where the driver offers them, so a UI sound comes out of both speakers at
// exactly its gain instead of being panned down like a centred 3D source.
//
// OpenAL has one current context per process: keep one of these at a time.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <memory>
#include <string>

namespace engine {

class OpenALAudioBackend : public AudioBackend {
public:
	// Open the default device; null, with the reason in error, when there is none.
	static std::unique_ptr<OpenALAudioBackend> Open(std::string& error);
	~OpenALAudioBackend() override;
	OpenALAudioBackend(const OpenALAudioBackend&) = delete;
	OpenALAudioBackend& operator=(const OpenALAudioBackend&) = delete;

	std::string_view Name() const override;
	bool Audible() const override;

	VoiceId CreateVoice() override;
	void DestroyVoice(VoiceId voice) override;

	void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
	void Prepare(const std::shared_ptr<const AudioClip>& clip) override;
	void SetGain(VoiceId voice, float gain) override;
	void SetPitch(VoiceId voice, float pitch) override;
	void SetLoop(VoiceId voice, bool loop) override;

	void Play(VoiceId voice) override;
	void Pause(VoiceId voice) override;
	void Stop(VoiceId voice) override;
	VoiceState State(VoiceId voice) const override;
	float Position(VoiceId voice) const override;

	void Update(float unscaledDelta) override;

private:
	struct Voice {
		ALuint source = 0;
		std::shared_ptr<const AudioClip> clip;
	};
	struct Buffer {
		std::weak_ptr<const AudioClip> clip;
		ALuint buffer = 0;
	};

private:
	OpenALAudioBackend(ALCdevice* device, ALCcontext* context);
	// The source of a voice, 0 when it has none.
	ALuint Source(VoiceId voice) const;
	// The buffer holding a clip, uploaded on first use.
	ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
	// Free the buffers of clips nobody holds any more.
	void PruneBuffers();

private:
	ALCdevice* device = nullptr;
	ALCcontext* context = nullptr;
	std::string name;
	bool directChannels = false;
	std::map<VoiceId, Voice> voices;
	std::map<const AudioClip*, Buffer> buffers;
	VoiceId nextId = 1;
};

} // namespace engine
