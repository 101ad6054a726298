/*
 * Simulates playback without a device: each voice is a record in a map, and the setters only write
 * to it. Play, Pause, Stop and SetClip change the state, and Update alone moves the position on,
 * so time stands still until it is called. Calls for an unknown voice are ignored or answered as
 * stopped at 0.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <cmath>
#include <utility>

namespace engine {

std::string_view NullAudioBackend::Name() const
{
	return "silent";
}



bool NullAudioBackend::Audible() const
{
	return false;
}



VoiceId NullAudioBackend::CreateVoice()
{
	// Counting starts at 1 and ids aren't handed out again after DestroyVoice, short of the
	// counter wrapping.
	VoiceId id = nextId++;
	voices.emplace(id, Voice{});
	return id;
}



void NullAudioBackend::DestroyVoice(VoiceId voice)
{
	voices.erase(voice);
}



void NullAudioBackend::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip)
{
	if(Voice* v = Get(voice)) {
		v->clip = std::move(clip);
		v->state = VoiceState::Stopped;
		v->position = 0.f;
	}
}



void NullAudioBackend::SetGain(VoiceId voice, float gain)
{
	if(Voice* v = Get(voice))
		v->gain = gain;
}



void NullAudioBackend::SetPitch(VoiceId voice, float pitch)
{
	if(Voice* v = Get(voice))
		v->pitch = pitch;
}



void NullAudioBackend::SetLoop(VoiceId voice, bool loop)
{
	if(Voice* v = Get(voice))
		v->loop = loop;
}



void NullAudioBackend::Play(VoiceId voice)
{
	Voice* v = Get(voice);
	if(!v || !v->clip)
		return;
	// A paused voice keeps its place; one that is already playing starts over.
	if(v->state != VoiceState::Paused)
		v->position = 0.f;
	v->state = VoiceState::Playing;
	// Resuming after a pause counts as a play too.
	++v->plays;
}



void NullAudioBackend::Pause(VoiceId voice)
{
	Voice* v = Get(voice);
	if(v && v->state == VoiceState::Playing)
		v->state = VoiceState::Paused;
}



void NullAudioBackend::Stop(VoiceId voice)
{
	if(Voice* v = Get(voice)) {
		v->state = VoiceState::Stopped;
		v->position = 0.f;
	}
}



VoiceState NullAudioBackend::State(VoiceId voice) const
{
	const Voice* v = Find(voice);
	return v ? v->state : VoiceState::Stopped;
}



float NullAudioBackend::Position(VoiceId voice) const
{
	const Voice* v = Find(voice);
	return v ? v->position : 0.f;
}



void NullAudioBackend::Update(float unscaledDelta)
{
	// Zero, negative and NaN steps all fail this test and leave the voices untouched.
	if(!(unscaledDelta > 0.f))
		return;
	for(auto& [id, v] : voices) {
		if(v.state != VoiceState::Playing)
			continue;
		// The clip can't be null here: Play refuses a voice without one, and SetClip stops the
		// voice.
		float duration = v.clip->Duration();
		// The position is in clip seconds, so half a second at pitch 2 moves it by 1.
		v.position += unscaledDelta * v.pitch;
		if(v.position < duration)
			continue;
		// The remainder carries over, even across several loops: position 5 in a 2-second clip
		// becomes 1. A clip of zero length would make fmod return NaN, so it stops instead.
		if(v.loop && duration > 0.f)
			v.position = std::fmod(v.position, duration);
		else {
			v.state = VoiceState::Stopped;
			v.position = 0.f;
		}
	}
}



const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const
{
	auto it = voices.find(voice);
	return it == voices.end() ? nullptr : &it->second;
}



size_t NullAudioBackend::VoiceCount() const
{
	return voices.size();
}



NullAudioBackend::Voice* NullAudioBackend::Get(VoiceId voice)
{
	auto it = voices.find(voice);
	return it == voices.end() ? nullptr : &it->second;
}

} // namespace engine
