// The language of the game's texts: chosen at start from the stored choice or
// the device, and changed from the language picker, which stores the choice.
#pragma once

#include <span>

namespace engine {
class Preferences;
}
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

	// The rule of ChooseAtStart over any list of languages: the one of the
	// stored id when a choice is stored (the default when none has it), else
	// the first of the device's code, else the default.
	static const Language* AtStart(std::span<const Language* const> languages, const Language* defaultLanguage,
		const engine::Preferences* preferences, int systemLanguage);

private:
	ModelContext& context;
	PlayerState& state;
};
