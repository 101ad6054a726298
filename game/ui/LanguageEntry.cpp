/*
 * Keeps a row's two looks, chosen and not, in step with a language pointer that is compared by
 * identity. Initialize checks it against the current language, and the subscription made on
 * enabling checks it against each newly selected one.
 */
#include "game/ui/LanguageEntry.h"

#include "engine/platform/Log.h"
#include "game/model/EventManager.h"
#include "game/ui/LocaleObject.h"

void LanguageEntry::OnEnable()
{
	subscription = EventManager::OnLanguageSelected.Subscribe(this, &LanguageEntry::UpdateUI);
}



void LanguageEntry::OnDisable()
{
	subscription.Disconnect();
}



void LanguageEntry::Initialize(const Language*)
{
	// Without this, a row with no language would show as chosen whenever there is no current
	// language, as two nulls compare equal.
	if(!language)
		return;
	ShowChosen(language == LocaleObject::CurrentLanguage());
}



void LanguageEntry::SelectLanguage()
{
	if(!language)
		return;
	engine::Log::Info("Language Entry: SelectLanguage");
	EventManager::SelectLanguage(language);
	LocaleObject::ApplyLanguageFonts(language);
	EventManager::UpdateLanguage();
}



void LanguageEntry::UpdateUI(const Language* selectedLanguage)
{
	engine::Log::Info("Language Entry: UpdateUI");
	ShowChosen(language == selectedLanguage);
}



void LanguageEntry::ShowChosen(bool chosen)
{
	if(selectedButton)
		selectedButton->SetActive(chosen);
	if(deselectedButton)
		deselectedButton->SetActive(!chosen);
}
