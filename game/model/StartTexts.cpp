/*
 * Builds the start texts in one pass over languages.json, globals.json and texts/screens.json, and
 * gives back either a complete object or null. The languages are read first because the default
 * language and the player's choice are both looked up among them; the texts follow, filled through
 * the textLanguages table. A missing file, a wrong type or an exception ends the read with null,
 * so a caller never sees a half-filled object.
 */
#include "game/model/StartTexts.h"

#include "game/model/LanguageChoice.h"
#include "game/model/TextLanguage.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <fstream>
#include <optional>

const StartTexts* StartTexts::shown = nullptr;

namespace {
	using json = nlohmann::json;

	std::optional<json> ReadJson(const std::filesystem::path& file)
	{
		std::ifstream in(file, std::ios::binary);
		if(!in)
			return std::nullopt;
		// With exceptions turned off, a syntax error comes back as a discarded value, which the
		// next check turns into nothing.
		json root = json::parse(in, nullptr, false);
		if(root.is_discarded() || !root.is_object())
			return std::nullopt;
		return root;
	}

	// A string member, or nothing when absent; anything else is not a file the
	// loader accepts.
	bool String(const json& object, const char* key, std::string& out)
	{
		const auto it = object.find(key);
		if(it == object.end())
			return true;
		if(!it->is_string())
			return false;
		out = it->get<std::string>();
		return true;
	}

	// Stricter than String: an absent key fails here too, so ids and language codes are required.
	bool Int(const json& object, const char* key, int& out)
	{
		const auto it = object.find(key);
		if(it == object.end() || !it->is_number_integer())
			return false;
		out = it->get<int>();
		return true;
	}
}



std::unique_ptr<const StartTexts> StartTexts::Read(const std::filesystem::path& contentFolder,
	const engine::Preferences* preferences, int systemLanguage)
{
	try {
		const std::optional<json> languagesFile = ReadJson(contentFolder / "languages.json");
		const std::optional<json> globalsFile = ReadJson(contentFolder / "globals.json");
		const std::optional<json> textsFile = ReadJson(contentFolder / "texts" / "screens.json");
		if(!languagesFile || !globalsFile || !textsFile)
			return nullptr;
		auto start = std::make_unique<StartTexts>();

		const auto languageList = languagesFile->find("languages");
		if(languageList == languagesFile->end() || !languageList->is_array())
			return nullptr;
		// These pointers stay valid when the owning unique_ptr moves into start->languages, since
		// the Language itself does not move.
		std::vector<const Language*> inOrder;
		for(const json& entry : *languageList) {
			if(!entry.is_object())
				return nullptr;
			auto language = std::make_unique<Language>();
			if(!Int(entry, "id", language->id) || !Int(entry, "systemLanguage", language->systemLanguage)
					|| !String(entry, "name", language->name) || !String(entry, "font", language->font)
					|| !String(entry, "altFont", language->altFont))
				return nullptr;
			// The first of an id stays, as in the pack's registry.
			bool taken = false;
			for(const Language* other : inOrder)
				taken = taken || other->id == language->id;
			if(taken)
				continue;
			inOrder.push_back(language.get());
			start->languages.push_back(std::move(language));
		}
		int defaultId = 0;
		if(!Int(*globalsFile, "defaultLanguage", defaultId))
			return nullptr;
		const Language* defaultLanguage = nullptr;
		for(const Language* language : inOrder)
			if(language->id == defaultId)
				defaultLanguage = language;
		if(!defaultLanguage)
			return nullptr;
		start->language = LanguageChoice::AtStart(inOrder, defaultLanguage, preferences, systemLanguage);

		const auto textList = textsFile->find("texts");
		if(textList == textsFile->end() || !textList->is_array())
			return nullptr;
		for(const json& entry : *textList) {
			LocaleText text;
			// String lets an absent key pass, so the id needs its own contains check.
			if(!entry.is_object() || !entry.contains("id") || !String(entry, "id", text.id))
				return nullptr;
			for(const TextLanguage& field : textLanguages)
				if(!String(entry, field.key, text.*field.field))
					return nullptr;
			// The key is copied before the text is moved from, and emplace keeps the first text
			// when an id repeats.
			start->texts.emplace(text.id, std::move(text));
		}
		return start;
	}
	catch(const std::exception&) {
		return nullptr;
	}
}



const Language* StartTexts::StartLanguage() const
{
	return language;
}



const LocaleText* StartTexts::Find(std::string_view id) const
{
	// The map's transparent comparison looks the view up without building a string. The pointer
	// returned lives as long as this object.
	const auto it = texts.find(id);
	return it == texts.end() ? nullptr : &it->second;
}
