// The checks of a content pack that go beyond what the game needs to start:
// every picture under art/ and every sound decodes, every text has all its
// languages with the English text's line breaks. The game does not run them at start (a picture is decoded when
// it is first drawn, a sound when it is first played, a missing translation
// shows the English text); the content checker does, so that a broken file
// is found before a player meets a placeholder, silence or another language.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

class SoundBank;

// One line per picture that does not decode, naming where the design data
// refers to it ("file: /json/path: ...") when it does, else the file itself.
// whereNamed maps a path relative to the folder to that place.
void CheckPictures(const std::filesystem::path& folder, const std::string& folderName,
	const std::map<std::filesystem::path, std::string>& whereNamed, std::vector<std::string>& problems);

// One line per text of texts/ that lacks one of the nine languages (the game
// shows the English text in its place), and per translation with another
// number of line breaks ("/n") than its English text.
void CheckTranslations(const std::filesystem::path& folder, const std::string& folderName,
	std::vector<std::string>& problems);

// One line per sound or song whose file does not decode.
void CheckSounds(const SoundBank& sounds, std::vector<std::string>& problems);
