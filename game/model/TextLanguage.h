// The languages every text is written in, as one table: the loader reads and
// checks a text's fields by it and the lookup picks a field by it, so a
// language is added as one row.
#pragma once

#include "game/model/Language.h"
#include "game/model/LocaleText.h"

#include <array>
#include <string>

// One of the languages of a text.
struct TextLanguage {
	// The key in the texts files and the field it fills.
	const char* key;
	std::string LocaleText::* field;
	// The language's name in messages to designers.
	const char* name;
	// The device-language code that selects the field; every code not listed
	// reads English.
	int systemLanguage;
};

// The nine languages, English first and the rest in the order the texts files
// list them.
inline constexpr std::array<TextLanguage, 9> textLanguages = {{
	{"english", &LocaleText::english, "English", Language::English},
	{"spanish", &LocaleText::spanish, "Spanish", Language::Spanish},
	{"french", &LocaleText::french, "French", Language::French},
	{"german", &LocaleText::german, "German", Language::German},
	{"chineseSimplified", &LocaleText::chineseSimplified, "Chinese (simplified)", Language::ChineseSimplified},
	{"chineseTraditional", &LocaleText::chineseTraditional, "Chinese (traditional)", Language::ChineseTraditional},
	{"japanese", &LocaleText::japanese, "Japanese", Language::Japanese},
	{"korean", &LocaleText::korean, "Korean", Language::Korean},
	{"russian", &LocaleText::russian, "Russian", Language::Russian},
}};
