/*
 * Keeps the mixer groups and a table of names that point at them. SetFloat and GetFloat look a
 * name up through Parameter and pass the decibels to or from the group, which clamps them and
 * updates its sources, so a value read back may differ from the one set: 30 reads back as 20.
 */
#include "engine/audio/AudioMixer.h"

namespace engine {

AudioMixerGroup& AudioMixer::AddGroup(std::string name)
{
	// Held by pointer, so the references handed out and the table's targets survive the vector
	// growing.
	groups.push_back(std::make_unique<AudioMixerGroup>(*this, std::move(name)));
	return *groups.back();
}



AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const
{
	for(const auto& group : groups)
		if(group->Name() == name)
			return group.get();
	return nullptr;
}



void AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup& group)
{
	for(auto& [name, target] : parameters)
		if(name == parameter) {
			target = &group;
			return;
		}
	parameters.emplace_back(std::move(parameter), &group);
}



bool AudioMixer::SetFloat(std::string_view parameter, float decibels)
{
	AudioMixerGroup* group = Parameter(parameter);
	if(!group)
		return false;
	group->SetVolume(decibels);
	return true;
}



std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const
{
	if(AudioMixerGroup* group = Parameter(parameter))
		return group->Volume();
	return std::nullopt;
}



AudioMixerGroup* AudioMixer::Parameter(std::string_view parameter) const
{
	for(const auto& [name, group] : parameters)
		if(name == parameter)
			return group;
	return nullptr;
}

} // namespace engine
