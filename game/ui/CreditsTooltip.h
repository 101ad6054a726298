// The credits of the settings layer: who made the game, in a tooltip that
// closes with the settings layer's tooltips.
#pragma once

#include "game/ui/SettingsTooltip.h"

class CreditsTooltip : public SettingsTooltip {
public:
	// Build the credits under a parent, hidden.
	static engine::Object* Build(engine::Object* parent);
};
