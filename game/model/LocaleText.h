// One text the player can read, in every language the game ships. Texts live
// in content/texts/ with all nine languages of an entry side by side, so that
// a translator edits one file per area; definitions refer to them by their
// string id. An empty language field means "not translated yet": the lookup
// then shows the English text.
#pragma once

#include <string>

class LocaleText {
public:
	// The text's id in content/texts/, e.g. "hero.brann.name".
	std::string id;
	// Note for translators; never shown.
	std::string infoAndContext;

	// The strings, in the order the texts files list them.
	std::string english;
	std::string spanish;
	std::string french;
	std::string german;
	std::string chineseSimplified;
	std::string chineseTraditional;
	std::string japanese;
	std::string korean;
	std::string russian;
};
