// One row of the language picker, for the language its design gives it:
// shown chosen or not, and tapping it makes that language the game's and
// reloads the game through the splash screen, so every text is made again
// in the new language.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

class Language;

class LanguageEntry : public engine::Behaviour {
public:
	// Engine hooks: the row follows the choice while it is active.
	void OnEnable() override;
	void OnDisable() override;

	// Show whether the row's language is the game's; the argument is not
	// used, the row keeps its own language.
	void Initialize(const Language* newLanguage);
	// Bound to the row's button.
	void SelectLanguage();
	// Another language was chosen.
	void UpdateUI(const Language* selectedLanguage);

public:
	engine::Handle<engine::Object> selectedButton;
	engine::Handle<engine::Object> deselectedButton;
	const Language* language = nullptr;

private:
	void ShowChosen(bool chosen);

	engine::Connection subscription;
};
