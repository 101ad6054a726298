// The screen the game passes through after a change of language: half a
// second of the splash art, then Home again, every text made anew.
#pragma once

#include "game/ui/BootScreen.h"

class SplashScreen : public BootScreen {
public:
	static constexpr float waitSeconds = 0.5f;

	SplashScreen();
};
