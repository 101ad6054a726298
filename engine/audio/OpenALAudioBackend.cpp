/*
 * Plays voices through OpenAL, with one source per voice and one 16-bit stereo buffer per clip,
 * shared by the voices that play it. Open makes the context current before the constructor runs,
 * since the al calls there and later depend on it. SetClip and Prepare get their buffers from
 * BufferFor, which converts a clip on first use and caches the result by the clip's address. The
 * cache watches clips without keeping them alive; the voices do that, and SetClip clears out
 * buffers whose clip has gone.
 */
#include "engine/audio/OpenALAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

namespace {
	// Gains above 1 come only from a mixer group raised above 0 dB; OpenAL
	// clamps a source at 1 unless told otherwise.
	constexpr float maxSourceGain = 10.f;

	std::int16_t ToPcm16(float sample)
	{
		// NaN fails the comparison and leaves here, so lround never sees it. The scale is the same
		// on both sides of zero: 0.5 becomes 16384 and -0.5 becomes -16384.
		if(!(sample > -1.f))
			return -32767;
		if(sample >= 1.f)
			return 32767;
		return static_cast<std::int16_t>(std::lround(sample * 32767.f));
	}
}



std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::Open(std::string& error)
{
	ALCdevice* device = alcOpenDevice(nullptr);
	if(!device) {
		error = "no sound device could be opened";
		return nullptr;
	}
	ALCcontext* context = alcCreateContext(device, nullptr);
	if(!context || !alcMakeContextCurrent(context)) {
		error = "the sound device refused a context";
		// The context may exist and still have failed to become current; it has to go before its
		// device can be closed.
		if(context)
			alcDestroyContext(context);
		alcCloseDevice(device);
		return nullptr;
	}
	return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(device, context));
}



OpenALAudioBackend::OpenALAudioBackend(ALCdevice* device, ALCcontext* context)
	: device(device), context(context)
{
	// The plain specifier is the library's name; the full one names the
	// output actually opened.
	const ALCchar* deviceName = nullptr;
	if(alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT"))
		deviceName = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
	if(!deviceName || !*deviceName)
		deviceName = alcGetString(device, ALC_DEVICE_SPECIFIER);
	name = deviceName && *deviceName ? deviceName : "OpenAL";
	directChannels = alIsExtensionPresent("AL_SOFT_direct_channels");
	// Clears any error left by the queries above, so it isn't blamed on a later call.
	alGetError();
}



OpenALAudioBackend::~OpenALAudioBackend()
{
	// The deletions below act on the current context, which another piece of code may have
	// changed.
	alcMakeContextCurrent(context);
	// Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached
	// to a source.
	for(auto& [id, voice] : voices)
		if(voice.source)
			alDeleteSources(1, &voice.source);
	voices.clear();
	for(auto& [clip, buffer] : buffers)
		alDeleteBuffers(1, &buffer.buffer);
	buffers.clear();
	// A context should not be current when it is destroyed, and the device closes only after its
	// contexts are gone.
	alcMakeContextCurrent(nullptr);
	alcDestroyContext(context);
	alcCloseDevice(device);
}



std::string_view OpenALAudioBackend::Name() const
{
	return name;
}



bool OpenALAudioBackend::Audible() const
{
	// OpenAL Soft's null driver calls itself this.
	return name != "No Output";
}



VoiceId OpenALAudioBackend::CreateVoice()
{
	Voice voice;
	// OpenAL keeps an error until it is read, so an old one is cleared first; the check below then
	// speaks for alGenSources alone.
	alGetError();
	alGenSources(1, &voice.source);
	// Out of sources: the voice still gets an id, and source 0 makes the other methods skip their
	// OpenAL calls.
	if(alGetError() != AL_NO_ERROR)
		voice.source = 0;
	if(voice.source) {
		// Position zero relative to the listener keeps the voice centred, wherever the listener
		// is.
		alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
		alSource3f(voice.source, AL_POSITION, 0.f, 0.f, 0.f);
		alSourcef(voice.source, AL_MAX_GAIN, maxSourceGain);
		if(directChannels)
			alSourcei(voice.source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
	}
	VoiceId id = nextId++;
	voices.emplace(id, std::move(voice));
	return id;
}



void OpenALAudioBackend::DestroyVoice(VoiceId voice)
{
	auto it = voices.find(voice);
	if(it == voices.end())
		return;
	if(it->second.source) {
		alSourceStop(it->second.source);
		alDeleteSources(1, &it->second.source);
	}
	// The clip's buffer stays cached for other voices; once the clip is gone, a later SetClip
	// removes it.
	voices.erase(it);
}



void OpenALAudioBackend::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip)
{
	auto it = voices.find(voice);
	if(it == voices.end())
		return;
	Voice& v = it->second;
	if(v.source) {
		// OpenAL rejects a buffer change on a playing or paused source, so the stop comes first.
		// Buffer 0, from a null clip or a failed upload, detaches the old one.
		alSourceStop(v.source);
		alSourcei(v.source, AL_BUFFER, clip ? static_cast<ALint>(BufferFor(clip)) : 0);
	}
	// The old clip is released only after its buffer is detached, and pruning follows because this
	// may have been its last owner.
	v.clip = std::move(clip);
	PruneBuffers();
}



void OpenALAudioBackend::Prepare(const std::shared_ptr<const AudioClip>& clip)
{
	if(clip)
		BufferFor(clip);
}



void OpenALAudioBackend::SetGain(VoiceId voice, float gain)
{
	// OpenAL rejects negative gains, so they become 0; NaN and infinity are silenced rather than
	// played at full gain.
	if(ALuint source = Source(voice))
		alSourcef(source, AL_GAIN, std::isfinite(gain) ? std::clamp(gain, 0.f, maxSourceGain) : 0.f);
}



void OpenALAudioBackend::SetPitch(VoiceId voice, float pitch)
{
	// OpenAL rejects a pitch that is not positive.
	if(ALuint source = Source(voice))
		alSourcef(source, AL_PITCH, std::isfinite(pitch) ? std::max(pitch, 0.01f) : 1.f);
}



void OpenALAudioBackend::SetLoop(VoiceId voice, bool loop)
{
	if(ALuint source = Source(voice))
		alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}



void OpenALAudioBackend::Play(VoiceId voice)
{
	auto it = voices.find(voice);
	// alSourcePlay resumes a paused source and restarts a playing one, which is what the interface
	// promises.
	if(it != voices.end() && it->second.source && it->second.clip)
		alSourcePlay(it->second.source);
}



void OpenALAudioBackend::Pause(VoiceId voice)
{
	if(ALuint source = Source(voice))
		alSourcePause(source);
}



void OpenALAudioBackend::Stop(VoiceId voice)
{
	if(ALuint source = Source(voice))
		alSourceStop(source);
}



VoiceState OpenALAudioBackend::State(VoiceId voice) const
{
	ALuint source = Source(voice);
	if(!source)
		return VoiceState::Stopped;
	ALint state = AL_STOPPED;
	alGetSourcei(source, AL_SOURCE_STATE, &state);
	if(state == AL_PLAYING)
		return VoiceState::Playing;
	if(state == AL_PAUSED)
		return VoiceState::Paused;
	// A source that has not been played yet reports AL_INITIAL, which counts as stopped.
	return VoiceState::Stopped;
}



float OpenALAudioBackend::Position(VoiceId voice) const
{
	ALuint source = Source(voice);
	if(!source)
		return 0.f;
	ALfloat seconds = 0.f;
	alGetSourcef(source, AL_SEC_OFFSET, &seconds);
	return seconds;
}



void OpenALAudioBackend::Update(float)
{
	// The device mixes on its own thread; errors of the frame are not the
	// next frame's business.
	alGetError();
}



// Gives 0 both for an unknown voice and for one that got no source, so callers need a single
// check.
ALuint OpenALAudioBackend::Source(VoiceId voice) const
{
	auto it = voices.find(voice);
	return it == voices.end() ? 0 : it->second.source;
}



// Returns the clip's buffer, making it if needed, or 0 when OpenAL fails. Failures aren't cached,
// so the next call tries again. The clip must not be null; both callers check.
ALuint OpenALAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip)
{
	auto it = buffers.find(clip.get());
	if(it != buffers.end()) {
		if(!it->second.clip.expired())
			return it->second.buffer;
		// A new clip at the address of one that is gone.
		alDeleteBuffers(1, &it->second.buffer);
		buffers.erase(it);
	}

	const std::vector<float>& samples = clip->Samples();
	size_t frames = static_cast<size_t>(clip->Frames());
	// Both channel layouts end up as stereo, with a mono sample written to left and right. A clip
	// at Load's limit of 28,800,000 frames takes 115,200,000 bytes, which still fits the ALsizei
	// below.
	std::vector<std::int16_t> pcm(frames * 2);
	if(clip->Channels() == 2)
		for(size_t i = 0; i < pcm.size(); ++i)
			pcm[i] = ToPcm16(samples[i]);
	else
		for(size_t i = 0; i < frames; ++i)
			pcm[2 * i] = pcm[2 * i + 1] = ToPcm16(samples[i]);

	Buffer buffer{clip, 0};
	alGetError();
	alGenBuffers(1, &buffer.buffer);
	if(alGetError() != AL_NO_ERROR)
		return 0;
	alBufferData(buffer.buffer, AL_FORMAT_STEREO16, pcm.data(),
		static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->SampleRate());
	if(alGetError() != AL_NO_ERROR) {
		alDeleteBuffers(1, &buffer.buffer);
		return 0;
	}
	buffers.emplace(clip.get(), buffer);
	return buffer.buffer;
}



void OpenALAudioBackend::PruneBuffers()
{
	// A clip attached to a voice is held by that voice, so an expired clip's
	// buffer is attached to no source and may go.
	for(auto it = buffers.begin(); it != buffers.end(); ) {
		if(it->second.clip.expired()) {
			alDeleteBuffers(1, &it->second.buffer);
			it = buffers.erase(it);
		}
		else
			++it;
	}
}

} // namespace engine
