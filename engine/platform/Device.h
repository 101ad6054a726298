// Facts about the device the game reports and decides by: the language the
// device is set to, and the application's version and id.
//
// The language is given as the device-language code that the game's Language
// assets carry: 10 English, 14 French, 15 German, 22 Japanese, 23 Korean,
// 30 Russian, 34 Spanish, 40 Chinese (simplified), 41 Chinese (traditional).
// A device language the game has no texts for reports English. The
// environment variable DICEGAME_LANGUAGE overrides what the system says, for
// tests and screenshots: either a code ("14") or a locale name ("fr_FR").
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The device-language codes the game knows.
enum class DeviceLanguage {
	English = 10,
	French = 14,
	German = 15,
	Japanese = 22,
	Korean = 23,
	Russian = 30,
	Spanish = 34,
	ChineseSimplified = 40,
	ChineseTraditional = 41
};


struct DeviceFacts {
	// The device-language code as decimal text ("10").
	std::string languageCode;
	std::string applicationVersion;
	std::string applicationId;
	// The same code as a number, to compare with a Language's systemLanguage.
	int systemLanguage = static_cast<int>(DeviceLanguage::English);
};


// Reads the system language (SDL's preferred locales, else the LC_ALL,
// LC_MESSAGES and LANG environment variables) and fills in the rest as given.
DeviceFacts DetectDeviceFacts(std::string applicationVersion, std::string applicationId);

// The code of a locale name such as "fr", "pt_BR", "zh-Hant-TW" or
// "ru_RU.UTF-8"; English for anything the game has no texts for. Chinese is
// traditional with the Hant script or the regions TW, HK and MO, else simplified.
int DeviceLanguageCodeFromLocale(std::string_view locale);

} // namespace engine
