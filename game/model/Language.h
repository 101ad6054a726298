// One selectable language: which strings of a LocaleText it shows (chosen by
// the device-language code), the fonts its texts are drawn with and the unit
// words of durations.
#pragma once

#include "game/model/ValueRecords.h"

#include "engine/platform/Device.h"

#include <string>

class LocaleText;

class Language {
public:
	// Device-language codes that select a translated field of a LocaleText;
	// every other code reads the English field. The codes are the device's.
	static constexpr int English = static_cast<int>(engine::DeviceLanguage::English);
	static constexpr int French = static_cast<int>(engine::DeviceLanguage::French);
	static constexpr int German = static_cast<int>(engine::DeviceLanguage::German);
	static constexpr int Japanese = static_cast<int>(engine::DeviceLanguage::Japanese);
	static constexpr int Korean = static_cast<int>(engine::DeviceLanguage::Korean);
	static constexpr int Russian = static_cast<int>(engine::DeviceLanguage::Russian);
	static constexpr int Spanish = static_cast<int>(engine::DeviceLanguage::Spanish);
	static constexpr int ChineseSimplified = static_cast<int>(engine::DeviceLanguage::ChineseSimplified);
	static constexpr int ChineseTraditional = static_cast<int>(engine::DeviceLanguage::ChineseTraditional);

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
