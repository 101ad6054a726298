// The game's sounds and songs as content/sounds.json gives them, with the
// songs each screen plays and the effects the audio controller is given.
// Loaded apart from the rules' design data: nothing of the game's rules
// depends on sound, and a headless run never decodes a clip.
#pragma once

#include "game/services/AudioController.h"
#include "game/services/Sound.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class SoundBank {
public:
	// Read the file; every problem is one line "file: path: problem".
	static std::unique_ptr<SoundBank> Load(const std::filesystem::path& contentFolder,
		std::vector<std::string>& problems);

public:
	std::vector<std::unique_ptr<Sound>> sounds;
	std::vector<std::unique_ptr<Song>> songs;

	// The songs and jingles the screens play.
	const Song* homeMusic = nullptr;
	const Song* battleMusic = nullptr;
	const Song* bossMusic = nullptr;
	const Song* victoryJingle = nullptr;
	const Song* defeatJingle = nullptr;
	const Song* forgeJingle = nullptr;
	const Song* chestJingle = nullptr;

	// What the audio controller plays for clicks and the named effects.
	AudioControllerSounds effects;
	// The chest screen's: a reward container breaking open, and the sound
	// a reward of the highest rarities adds.
	const Sound* itemContainerSfx = nullptr;
	const Sound* legendarySfx = nullptr;
};
