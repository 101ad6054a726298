/*
 * Works out one language code for the device and returns it together with the version and id it
 * was handed. The sources are asked in order: the override variable, SDL's first preferred locale,
 * the locale variables of the environment, and English when none of them answers. Each locale
 * name, wherever it came from, goes through the same splitter and table, so equal names give equal
 * codes. No result is kept between calls.
 */
#include "engine/platform/Device.h"

#include "engine/platform/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {

	constexpr int englishCode = static_cast<int>(DeviceLanguage::English);

	std::string Lowercase(std::string_view text)
	{
		std::string lower(text);
		// The cast to unsigned char matters: std::tolower is undefined for negative values, which
		// bytes above 127 are where char is signed.
		for(char& c : lower)
			c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
		return lower;
	}


	// "zh-Hant-TW", "zh_TW.UTF-8" and "sr@latin" all split into their language,
	// script and region; the encoding and modifier are of no interest here.
	std::vector<std::string> LocaleParts(std::string_view locale)
	{
		std::size_t end = locale.find_first_of(".@");
		if(end != std::string_view::npos)
			locale = locale.substr(0, end);
		std::vector<std::string> parts;
		std::size_t start = 0;
		// For "zh-Hant-TW" the separators are found at 2 and 7, then the end at 10, giving "zh",
		// "hant" and "tw"; start becomes 11 and the loop ends. Empty pieces, as in "en__US", are
		// skipped.
		while(start <= locale.size()) {
			std::size_t next = locale.find_first_of("-_", start);
			if(next == std::string_view::npos)
				next = locale.size();
			if(next > start)
				parts.push_back(Lowercase(locale.substr(start, next - start)));
			start = next + 1;
		}
		return parts;
	}


	// The code of the first locale SDL or the environment reports, if any.
	std::optional<int> SystemLanguageCode()
	{
		if(SDL_Locale* locales = SDL_GetPreferredLocales()) {
			std::optional<int> code;
			// SDL ends its list with an entry whose language is null, so an empty list leaves the
			// code unset and the environment is asked.
			if(locales[0].language) {
				std::string name = locales[0].language;
				if(locales[0].country)
					name += std::string("_") + locales[0].country;
				code = DeviceLanguageCodeFromLocale(name);
			}
			SDL_free(locales);
			if(code)
				return code;
		}
		for(const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
			const char* value = std::getenv(variable);
			// The first non-empty variable decides even if its language is unknown: LC_ALL=C gives
			// English and LANG is not looked at.
			if(value && *value)
				return DeviceLanguageCodeFromLocale(value);
		}
		return std::nullopt;
	}


	// A number is taken as a code as it stands, so a test can also give a code
	// the game has no texts for; anything else is read as a locale name.
	int OverrideCode(std::string_view value)
	{
		int code = 0;
		auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), code);
		// The number must fill the whole text: "14" gives 14, while "14x" stops early and is
		// looked up as a locale, which gives English.
		if(error == std::errc() && end == value.data() + value.size())
			return code;
		return DeviceLanguageCodeFromLocale(value);
	}
}



DeviceFacts DetectDeviceFacts(std::string applicationVersion, std::string applicationId)
{
	DeviceFacts facts;
	facts.applicationVersion = std::move(applicationVersion);
	facts.applicationId = std::move(applicationId);

	const char* forced = std::getenv("DICEGAME_LANGUAGE");
	if(forced && *forced)
		facts.systemLanguage = OverrideCode(forced);
	else
		facts.systemLanguage = SystemLanguageCode().value_or(englishCode);
	facts.languageCode = std::to_string(facts.systemLanguage);
	Log::Info("Device language code {}, version {}, id {}",
		facts.languageCode, facts.applicationVersion, facts.applicationId);
	return facts;
}



int DeviceLanguageCodeFromLocale(std::string_view locale)
{
	std::vector<std::string> parts = LocaleParts(locale);
	if(parts.empty())
		return englishCode;

	static const std::pair<const char*, DeviceLanguage> languages[] = {
		{"en", DeviceLanguage::English},
		{"fr", DeviceLanguage::French},
		{"de", DeviceLanguage::German},
		{"ja", DeviceLanguage::Japanese},
		{"ko", DeviceLanguage::Korean},
		{"ru", DeviceLanguage::Russian},
		{"es", DeviceLanguage::Spanish},
	};
	const std::string& language = parts.front();
	if(language == "zh") {
		// Starting after the language is valid because parts is not empty here; "zh" alone has
		// nothing to search and is simplified.
		bool traditional = std::any_of(parts.begin() + 1, parts.end(), [](const std::string& part) {
			return part == "hant" || part == "tw" || part == "hk" || part == "mo";
		});
		return static_cast<int>(traditional ? DeviceLanguage::ChineseTraditional : DeviceLanguage::ChineseSimplified);
	}
	for(const auto& [name, code] : languages)
		if(language == name)
			return static_cast<int>(code);
	return englishCode;
}

} // namespace engine
