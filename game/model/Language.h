// One selectable language: which strings of a LocaleText it shows (chosen by
// the device-language code), the fonts its texts are drawn with and the unit
// words of durations.
#pragma once

#include "game/model/ValueRecords.h"

#include <string>

class LocaleText;

class Language {
public:
	// Device-language codes that select a translated field of a LocaleText;
	// every other code reads the English field.
	static constexpr int English = 10;
	static constexpr int French = 14;
	static constexpr int German = 15;
	static constexpr int Japanese = 22;
	static constexpr int Korean = 23;
	static constexpr int Russian = 30;
	static constexpr int Spanish = 34;
	static constexpr int ChineseSimplified = 40;
	static constexpr int ChineseTraditional = 41;

	// Identity: the value kept in the stored preference "language".
	int id = 0;
	std::string name;

	// Display name and icon in the language picker.
	const LocaleText* languageName = nullptr;
	Icon languageIcon;
	// Device-language code matched against the device at first start.
	int systemLanguage = 0;

	// Font family names as fontconfig knows them; altFont serves texts marked
	// for the second font.
	std::string font;
	std::string altFont;

	// Unit words written after the numbers of a duration.
	std::string days;
	std::string hours;
	std::string minutes;
	std::string seconds;
};
