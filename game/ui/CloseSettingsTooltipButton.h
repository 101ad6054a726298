// The closer of the settings layer's tooltips (the language picker and the
// credits); the ordinary tooltips stay as they are.
#pragma once

#include "engine/core/Behaviour.h"

class CloseSettingsTooltipButton : public engine::Behaviour {
public:
	// Bound to the button.
	void CloseTooltip();
};
