// Stands in for a main screen until it is built: the screen's name, a note
// that it is on its way and a button back Home, on the real screen base, so
// its popups, timers and music already work. The Home stand-in leads to
// every other screen and to the language picker, so the game can be walked.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/ui/BaseState.h"

class LanguagesTooltip;

class PlaceholderScreen : public BaseState {
public:
	explicit PlaceholderScreen(int sceneIndex);

	// Engine hooks: Home also reloads through the splash screen when the
	// language changes; the battle plays its own song.
	void OnEnable() override;
	void OnDisable() override;
	void Start() override;

	// Home: open the language picker; reload after a change of language.
	void OpenLanguages();
	void LoadSplashScreen();

	// The screen's name text, by scene.
	static const char* TitleTextId(int sceneIndex);

public:
	int sceneIndex;
	engine::Handle<LanguagesTooltip> languagesTooltip;

protected:
	void Build() override;

private:
	void BuildHomeButtons(engine::Object* parent);

	engine::Connection languageSubscription;
};
