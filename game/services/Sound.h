// Sounds and songs as the design data gives them: a clip with the volume,
// pitch and loop it is played at, and for songs the fade times used when a
// jingle or a screen change silences them. The audio controller compares
// songs by address: the same definition is the same song.
#pragma once

#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <memory>
#include <string>

class Sound {
public:
	// The clip, decoded from the file the first time it is asked for.
	std::shared_ptr<const engine::AudioClip> Clip() const;

public:
	// Identity.
	int id = 0;
	std::string name;

	// Set directly, or decoded on demand from the file.
	mutable std::shared_ptr<const engine::AudioClip> clip;
	std::filesystem::path file;
	// Where the design data names the file ("file: /json/path"), for messages.
	std::string where;
	mutable bool triedFile = false;
	// Source volume, 0 to 1.
	float volume = 1.f;
	float pitch = 1.f;
	bool loop = false;
};


class Song : public Sound {
public:
	// Seconds a fade-out takes from the volume it starts at down to silence.
	float fadeOutTime = 0.f;
	// Seconds for the volume to rise by 1 when the song comes back.
	float fadeInTime = 0.f;
};
