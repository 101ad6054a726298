// Texts and languages.
#include "game/model/PackLoader.h"

#include "game/model/TextLanguage.h"

#include <set>


void PackLoader::LoadText(JsonObject& object, LocaleText& text)
{
	object.String("infoAndContext", text.infoAndContext);
	// Only the English text is required: every other language falls back on it.
	for(const TextLanguage& language : textLanguages)
		object.String(language.key, text.*language.field, language.field == &LocaleText::english);
}

void PackLoader::LoadLanguage(JsonObject& object, Language& language)
{
	LoadIdentity(object, language);
	Text(object, "languageName", language.languageName, true);
	object.Int("systemLanguage", language.systemLanguage, true);
	Value(object, "languageIcon", language.languageIcon, &PackLoader::ReadIcon);
	object.String("font", language.font, true);
	object.String("altFont", language.altFont);
	object.String("days", language.days);
	object.String("hours", language.hours);
	object.String("minutes", language.minutes);
	object.String("seconds", language.seconds);
}

void PackLoader::CheckTexts()
{
	for(const LocaleText* text : content->texts.All())
	{
		if(text->english.empty() && SourceOf(text).node && SourceOf(text).node->contains("english"))
			SourceOf(text).Report("the English text is empty; every other language falls back on it", "english");
		CheckPlaceholders(*text);
	}
}

// The game fills the numbered placeholders "<0>", "<1>", ... of a text
// whatever the language, so a translation that drops one loses a number
// and one that adds one shows it raw. An empty translation shows the
// English text and is left alone.
void PackLoader::CheckPlaceholders(const LocaleText& text)
{
	const auto placeholders = [](const std::string& value) {
		std::set<std::string> found;
		for(size_t open = value.find('<'); open != std::string::npos; open = value.find('<', open + 1))
		{
			size_t close = open + 1;
			while(close < value.size() && value[close] >= '0' && value[close] <= '9')
				++close;
			if(close > open + 1 && close < value.size() && value[close] == '>')
				found.insert(value.substr(open, close - open + 1));
		}
		return found;
	};
	const auto list = [](const std::set<std::string>& set) {
		std::string all;
		for(const std::string& placeholder : set)
			all += (all.empty() ? "" : ", ") + placeholder;
		return all.empty() ? std::string("none") : all;
	};

	const std::set<std::string> english = placeholders(text.english);
	for(const TextLanguage& translation : textLanguages)
	{
		const std::string& value = text.*translation.field;
		if(translation.field == &LocaleText::english || value.empty())
			continue;
		const std::set<std::string> translated = placeholders(value);
		if(translated != english)
			SourceOf(&text).Report("text \"" + text.id + "\" in " + translation.name + " has the placeholders "
				+ list(translated) + " where the English has " + list(english), translation.key);
	}
}
