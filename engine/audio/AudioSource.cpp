/*
 * Ties one backend voice to a clip, its settings and an optional mixer group. Settings are stored
 * here and forwarded to the voice, while playback state and position are asked of the backend.
 * Volume, routing and group changes all end in ApplyGain, which sends the combined gain.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AudioSource::AudioSource(AudioBackend& backend, AudioMixerGroup* output)
	: backend(backend), voice(backend.CreateVoice())
{
	SetOutput(output);
	// SetOutput returns early when given no group, so the first gain is sent here as well.
	ApplyGain();
}



AudioSource::~AudioSource()
{
	// Leaving the group first keeps it from calling ApplyGain on a source that is gone.
	if(output)
		output->Detach(*this);
	backend.DestroyVoice(voice);
}



void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
	this->clip = clip;
	backend.SetClip(voice, std::move(clip));
}



const std::shared_ptr<const AudioClip>& AudioSource::Clip() const
{
	return clip;
}



void AudioSource::SetVolume(float volume)
{
	this->volume = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
	ApplyGain();
}



float AudioSource::Volume() const
{
	return volume;
}



void AudioSource::SetPitch(float pitch)
{
	this->pitch = std::isfinite(pitch) ? pitch : 1.f;
	backend.SetPitch(voice, this->pitch);
}



float AudioSource::Pitch() const
{
	return pitch;
}



void AudioSource::SetLoop(bool loop)
{
	this->loop = loop;
	backend.SetLoop(voice, loop);
}



bool AudioSource::Loop() const
{
	return loop;
}



void AudioSource::SetOutput(AudioMixerGroup* group)
{
	// Returning here also keeps the source from being listed twice in the same group.
	if(output == group)
		return;
	if(output)
		output->Detach(*this);
	output = group;
	if(output)
		output->Attach(*this);
	ApplyGain();
}



AudioMixerGroup* AudioSource::Output() const
{
	return output;
}



void AudioSource::Play()
{
	backend.Play(voice);
}



void AudioSource::Pause()
{
	backend.Pause(voice);
}



void AudioSource::Stop()
{
	backend.Stop(voice);
}



bool AudioSource::IsPlaying() const
{
	return backend.State(voice) == VoiceState::Playing;
}



float AudioSource::Time() const
{
	return backend.Position(voice);
}



float AudioSource::EffectiveGain() const
{
	// At volume 0.5 in a group at -20 dB, whose gain is 0.1, the voice gets 0.05.
	return output ? volume * output->Gain() : volume;
}



void AudioSource::ApplyGain()
{
	backend.SetGain(voice, EffectiveGain());
}

} // namespace engine
