/*
 * Checks how a locale name becomes one of the game's language numbers, and which source
 * DetectDeviceFacts takes the language from. The tests change environment variables between calls
 * and expect the next call to see the change, so the result must not be kept from an earlier one.
 */
#include "engine/platform/Device.h"

#include "tests/engine/platform/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <string>

using engine::DetectDeviceFacts;
using engine::DeviceLanguageCodeFromLocale;

TEST(DeviceTest, LocaleNamesMapToTheGamesLanguageCodes)
{
	// Case and the separator do not matter. For Chinese, Hant or a region of TW, HK or MO gives
	// 41, and the region outweighs the script in zh-Hans-HK; the other Chinese names give 40.
	const std::pair<const char*, int> cases[] = {
		{"en", 10}, {"en_US.UTF-8", 10}, {"fr_CA", 14}, {"de-AT", 15}, {"ja_JP", 22},
		{"ko", 23}, {"ru_RU.UTF-8", 30}, {"ES_es", 34},
		{"zh", 40}, {"zh_CN", 40}, {"zh-Hans-HK", 41}, {"zh-Hant", 41}, {"zh_TW.Big5", 41},
		{"zh-HK", 41}, {"zh_MO", 41}, {"zh_SG", 40},
		// Languages without texts, and nonsense, read as English.
		{"it_IT", 10}, {"pt_BR", 10}, {"C", 10}, {"POSIX", 10}, {"", 10}, {"__", 10}, {"sr@latin", 10},
	};
	for(const auto& [locale, code] : cases)
		EXPECT_EQ(DeviceLanguageCodeFromLocale(locale), code) << locale;
}

TEST(DeviceTest, SystemLanguageAndOverride)
{
	test::ScopedEnvironment environment;
	// Values inherited from the machine running the test could outrank LANG, so they are cleared
	// first.
	environment.Unset("DICEGAME_LANGUAGE");
	environment.Unset("LANGUAGE");
	environment.Unset("LC_MESSAGES");
	environment.Unset("LC_ALL");
	environment.Set("LANG", "de_DE.UTF-8");
	engine::DeviceFacts facts = DetectDeviceFacts("1.1.0", "com.example.dicegame");
	EXPECT_EQ(facts.systemLanguage, 15);
	EXPECT_EQ(facts.languageCode, "15");
	EXPECT_EQ(facts.applicationVersion, "1.1.0");
	EXPECT_EQ(facts.applicationId, "com.example.dicegame");

	// Where SDL finds no locale, the locale variables are read directly.
	environment.Unset("LANG");
	environment.Set("LC_ALL", "ru_RU.UTF-8");
	EXPECT_EQ(DetectDeviceFacts("", "").systemLanguage, 30);
	environment.Unset("LC_ALL");
	// With no locale left anywhere, the answer falls back to English.
	EXPECT_EQ(DetectDeviceFacts("", "").systemLanguage, 10);

	environment.Set("DICEGAME_LANGUAGE", "fr_FR");
	EXPECT_EQ(DetectDeviceFacts("", "").systemLanguage, 14);
	// A number stands as it is, even one the game has no texts for.
	environment.Set("DICEGAME_LANGUAGE", "6");
	EXPECT_EQ(DetectDeviceFacts("", "").languageCode, "6");
}
