/*
 * Picks the text language from the stored preference, the device's code and the design default,
 * and keeps the result in the player state. Two local searches do the work, one by stored id and
 * one by device code; the getters run them without touching the state. UpdateLanguage writes state
 * and preference together, so a later ChooseAtStart finds the same choice.
 */
#include "game/model/LanguageChoice.h"

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/model/Globals.h"
#include "game/model/Language.h"
#include "game/model/ModelContext.h"
#include "game/model/PlayerState.h"

LanguageChoice::LanguageChoice(ModelContext& context)
	: context(context), state(context.state)
{
}



namespace {
	const Language* Preferred(std::span<const Language* const> languages, const Language* defaultLanguage,
		const engine::Preferences* preferences)
	{
		// Without a stored choice no language matches, whatever its id.
		if(!preferences || !preferences->HasKey("language"))
			return defaultLanguage;
		const int stored = preferences->GetInt("language");
		for(const Language* candidate : languages)
			if(candidate && candidate->id == stored)
				return candidate;
		// The stored id names no language any more (it was removed from the
		// game): the default, not the device language.
		return defaultLanguage;
	}

	const Language* OfDevice(std::span<const Language* const> languages, const Language* defaultLanguage,
		int systemLanguage)
	{
		// The first match wins, so list order decides between two languages with one device code.
		// Empty entries are skipped.
		for(const Language* candidate : languages)
			if(candidate && candidate->systemLanguage == systemLanguage)
				return candidate;
		return defaultLanguage;
	}
}



void LanguageChoice::ChooseAtStart()
{
	state.language = AtStart(context.Design().languages, context.Design().defaultLanguage,
		context.environment.preferences, context.environment.device.systemLanguage);
}



const Language* LanguageChoice::AtStart(std::span<const Language* const> languages, const Language* defaultLanguage,
	const engine::Preferences* preferences, int systemLanguage)
{
	// Preferred repeats this test because GetPreferredLanguage calls it directly, without a device
	// search to fall back on.
	if(preferences && preferences->HasKey("language"))
		return Preferred(languages, defaultLanguage, preferences);
	return OfDevice(languages, defaultLanguage, systemLanguage);
}



const Language* LanguageChoice::GetPreferredLanguage() const
{
	return Preferred(context.Design().languages, context.Design().defaultLanguage, context.environment.preferences);
}



const Language* LanguageChoice::GetSystemLanguage() const
{
	return OfDevice(context.Design().languages, context.Design().defaultLanguage,
		context.environment.device.systemLanguage);
}



void LanguageChoice::UpdateLanguage(const Language* newLanguage)
{
	// No choice changes nothing, so the current language and the stored id stay as they were.
	if(!newLanguage)
		return;
	state.language = newLanguage;
	// Without preferences the new language holds in the state but is not stored.
	if(context.environment.preferences)
		context.environment.preferences->SetInt("language", newLanguage->id);
	engine::Log::Info("Language set to {}", newLanguage->name);
}
