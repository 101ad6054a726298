// Stands in for a main screen until it is built: the screen's name, a note
// that it is on its way and a button back Home (the stage armory's leads on
// to the run's map), on the real screen base, so its popups, timers and
// music already work and the game can be walked.
#pragma once

#include "game/ui/BaseState.h"

class PlaceholderScreen : public BaseState {
public:
	explicit PlaceholderScreen(int sceneIndex);

	// Engine hook: the battle plays its own song.
	void Start() override;

	// The screen's name text, by scene.
	static const char* TitleTextId(int sceneIndex);

public:
	int sceneIndex;

protected:
	void Build() override;
};
