// A button that goes to the Home screen.
#pragma once

#include "engine/core/Behaviour.h"

class HomeButton : public engine::Behaviour {
public:
	// Bound to the button.
	void LoadHome();
};
