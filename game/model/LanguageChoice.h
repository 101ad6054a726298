// The language of the game's texts: chosen at start from the stored choice or
// the device, and changed from the language picker, which stores the choice.
#pragma once

class Language;
class Globals;
struct ModelContext;
struct PlayerState;

class LanguageChoice {
public:
	explicit LanguageChoice(ModelContext& context);

	// The stored choice when there is one, else the device's language.
	void ChooseAtStart();
	const Language* GetPreferredLanguage() const;
	const Language* GetSystemLanguage() const;
	void UpdateLanguage(const Language* newLanguage);

private:
	ModelContext& context;
	PlayerState& state;
};
