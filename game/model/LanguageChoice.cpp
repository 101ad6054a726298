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



void LanguageChoice::ChooseAtStart()
{
	if(context.environment.preferences && context.environment.preferences->HasKey("language"))
		state.language = GetPreferredLanguage();
	else
		state.language = GetSystemLanguage();
}



const Language* LanguageChoice::GetPreferredLanguage() const
{
	// Without a stored choice no language matches, whatever its id.
	if(!context.environment.preferences || !context.environment.preferences->HasKey("language"))
		return context.Design().defaultLanguage;
	const int stored = context.environment.preferences->GetInt("language");
	for(const Language* candidate : context.Design().languages)
		if(candidate && candidate->id == stored)
			return candidate;
	// The stored id names no language any more (it was removed from the game):
	// the default, not the device language.
	return context.Design().defaultLanguage;
}



const Language* LanguageChoice::GetSystemLanguage() const
{
	for(const Language* candidate : context.Design().languages)
		if(candidate && candidate->systemLanguage == context.environment.device.systemLanguage)
			return candidate;
	return context.Design().defaultLanguage;
}



void LanguageChoice::UpdateLanguage(const Language* newLanguage)
{
	if(!newLanguage)
		return;
	state.language = newLanguage;
	if(context.environment.preferences)
		context.environment.preferences->SetInt("language", newLanguage->id);
	engine::Log::Info("Language set to {}", newLanguage->name);
}
