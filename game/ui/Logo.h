// The screen the game opens on: the logo for four seconds, then Home.
#pragma once

#include "game/ui/BootScreen.h"

class Logo : public BootScreen {
public:
	static constexpr float waitSeconds = 4.f;

	Logo();

	// Start the load sequence (for an animation or control to call).
	void LoadNextScene();
};
