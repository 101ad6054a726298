// The full-screen closer behind the tooltips: a tap anywhere outside a
// tooltip closes every open one.
#pragma once

#include "engine/core/Behaviour.h"

class CloseTooltipButton : public engine::Behaviour {
public:
	// Bound to the button.
	void CloseTooltip();
};
