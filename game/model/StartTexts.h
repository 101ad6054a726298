// What the loading screens need before the content pack has loaded: the
// languages, the one the game will start in, and the texts of the screens
// file, read from the pack's own files in well under a millisecond. The game
// shows its logo with these while the whole pack loads beside it; the pack's
// load still reads and checks the same files, and it alone reports their
// problems (a file that does not read here just means no start texts).
#pragma once

#include "game/model/Language.h"
#include "game/model/LocaleText.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Preferences;
}

class StartTexts {
public:
	// The start texts of a content folder for this player, chosen as the game
	// model will choose (LanguageChoice::AtStart); none when a file is missing
	// or not as the pack's loader would accept it.
	static std::unique_ptr<const StartTexts> Read(const std::filesystem::path& contentFolder,
		const engine::Preferences* preferences, int systemLanguage);

	// The language the game starts in.
	const Language* StartLanguage() const;
	// A text of the screens file by its id, or none.
	const LocaleText* Find(std::string_view id) const;

	// The texts the loading screens show while there is no game model yet,
	// or none; set by the program for the time it takes the pack to load.
	static const StartTexts* shown;

private:
	std::vector<std::unique_ptr<Language>> languages;
	const Language* language = nullptr;
	std::map<std::string, LocaleText, std::less<>> texts;
};
