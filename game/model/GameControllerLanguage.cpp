// The language of the game's texts: chosen at start from the stored choice or
// the device, and changed from the language picker.
#include "game/model/GameController.h"

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/model/Globals.h"
#include "game/model/Language.h"

const Language* GameController::GetPreferredLanguage() const
{
	// Without a stored choice no language matches, whatever its id.
	if(!environment.preferences || !environment.preferences->HasKey("language"))
		return globals->defaultLanguage;
	const int stored = environment.preferences->GetInt("language");
	for(const Language* candidate : globals->languages)
		if(candidate && candidate->id == stored)
			return candidate;
	// The stored id names no language any more (it was removed from the game):
	// the default, not the device language.
	return globals->defaultLanguage;
}



const Language* GameController::GetSystemLanguage() const
{
	for(const Language* candidate : globals->languages)
		if(candidate && candidate->systemLanguage == environment.device.systemLanguage)
			return candidate;
	return globals->defaultLanguage;
}



void GameController::UpdateLanguage(const Language* newLanguage)
{
	if(!newLanguage)
		return;
	language = newLanguage;
	if(environment.preferences)
		environment.preferences->SetInt("language", newLanguage->id);
	engine::Log::Info("Language set to {}", newLanguage->name);
}
