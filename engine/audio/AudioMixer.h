// A set of mixer groups with named parameters exposed on it: the game sets
// "musicvolume" or "sfxvolume" in decibels without knowing which group stands
// behind the name. The layout (which groups, which names) is made by the
// caller, so it stays with the game.
#pragma once

#include "engine/audio/AudioMixerGroup.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AudioMixer {
public:
	AudioMixer() = default;
	AudioMixer(const AudioMixer&) = delete;
	AudioMixer& operator=(const AudioMixer&) = delete;

	// Groups live as long as the mixer; their addresses never change.
	AudioMixerGroup& AddGroup(std::string name);
	AudioMixerGroup* FindGroup(std::string_view name) const;

	// Expose a group's volume under a parameter name (a second exposure of
	// the same name replaces the first).
	void ExposeVolume(std::string parameter, AudioMixerGroup& group);
	// Set or read an exposed parameter in decibels; false or empty for a name
	// that is not exposed.
	bool SetFloat(std::string_view parameter, float decibels);
	std::optional<float> GetFloat(std::string_view parameter) const;

private:
	AudioMixerGroup* Parameter(std::string_view parameter) const;

private:
	std::vector<std::unique_ptr<AudioMixerGroup>> groups;
	std::vector<std::pair<std::string, AudioMixerGroup*>> parameters;
};

} // namespace engine
