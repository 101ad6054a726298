/*
 * Holds one group's decibel level and the list of sources routed to it. A volume change is pushed
 * to those sources, which then ask for Gain() again; AudioSource::SetOutput and its destructor
 * keep the list current.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Decibels.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name)
	: mixer(mixer), name(std::move(name))
{
}



AudioMixerGroup::~AudioMixerGroup()
{
	// SetOutput calls back into Detach, which erases from sources; walking a moved-out copy keeps
	// that from disturbing the loop.
	auto routed = std::move(sources);
	for(AudioSource* source : routed)
		source->SetOutput(nullptr);
}



const std::string& AudioMixerGroup::Name() const
{
	return name;
}



AudioMixer& AudioMixerGroup::Mixer() const
{
	return mixer;
}



void AudioMixerGroup::SetVolume(float decibels)
{
	// std::clamp would let a NaN through, as its comparisons with one are all false.
	if(std::isnan(decibels))
		return;
	volume = std::clamp(decibels, silenceDecibels, maxDecibels);
	for(AudioSource* source : sources)
		source->ApplyGain();
}



float AudioMixerGroup::Volume() const
{
	return volume;
}



float AudioMixerGroup::Gain() const
{
	return DecibelsToGain(volume);
}



void AudioMixerGroup::Attach(AudioSource& source)
{
	sources.push_back(&source);
}



void AudioMixerGroup::Detach(AudioSource& source)
{
	std::erase(sources, &source);
}

} // namespace engine
