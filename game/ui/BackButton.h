// A button that leaves the screen: back to the screen the player came from,
// or to a screen of its own.
#pragma once

#include "engine/core/Behaviour.h"

class BackButton : public engine::Behaviour {
public:
	explicit BackButton(int targetScene = 1);

	// Bound to the button.
	void LoadLastScene();
	void LoadScene();

	// The build index LoadScene goes to.
	int targetScene = 1;
};
