/*
 * Adds a listener to the button on the same object, if there is one. The listener holds a handle,
 * not a bare pointer, so a click after this component is gone plays nothing.
 */
#include "game/ui/ButtonClick.h"

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/services/AudioController.h"

void ButtonClick::OnCreate()
{
	auto* button = GetObject()->GetComponent<engine::Button>();
	if(!button)
		return;
	engine::Handle<ButtonClick> self(this);
	button->AddListener([self]() {
		if(ButtonClick* click = self.Get())
			click->PlayClick();
	});
}



void ButtonClick::PlayClick()
{
	if(AudioController::instance)
		AudioController::instance->PlayButtonClick();
}
