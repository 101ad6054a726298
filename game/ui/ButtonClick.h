// The click sound of a button: the current click of the AudioController,
// played when the button's click goes through. Inside a scroll view that is
// the release, so dragging the list makes no sound.
#pragma once

#include "engine/core/Behaviour.h"

class ButtonClick : public engine::Behaviour {
public:
	// Engine hook: creation hooks the sound onto the button beside it.
	void OnCreate() override;

	// Play the click.
	void PlayClick();
};
