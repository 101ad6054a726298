/*
 * Keeps two flags, interactable and pressed, and repaints the target graphic through ShowState
 * after a change to them or to the target. Pointer presses only move the pressed flag. A click
 * reaches the listeners through Click, which needs no press before it.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Interactable() const
{
	return interactable;
}



void Button::SetInteractable(bool interactable)
{
	this->interactable = interactable;
	// A press under way ends here, so enabling again does not bring the pressed tint back.
	if(!interactable)
		pressed = false;
	ShowState();
}



void Button::AddListener(std::function<void()> listener)
{
	listeners.push_back(std::move(listener));
}



void Button::RemoveAllListeners()
{
	listeners.clear();
}



void Button::Click()
{
	if(!interactable || !IsActiveAndEnabled())
		return;
	// A listener may add or remove listeners, or destroy the button.
	const auto calls = listeners;
	for(const auto& call : calls)
		call();
}



Graphic* Button::TargetGraphic() const
{
	return target.Get();
}



void Button::SetTargetGraphic(Graphic* graphic)
{
	if(Graphic* old = target.Get(); old && old != graphic)
		old->SetTint(normalTint);
	target = Handle<Graphic>(graphic);
	ShowState();
}



bool Button::Pressed() const
{
	return pressed;
}



void Button::PointerDown(const PointerEventData&)
{
	pressed = interactable;
	ShowState();
}



void Button::PointerUp(const PointerEventData&)
{
	pressed = false;
	ShowState();
}



void Button::PointerClick(const PointerEventData&)
{
	Click();
}



void Button::PressCancelled()
{
	pressed = false;
	ShowState();
}



void Button::OnDisable()
{
	pressed = false;
	ShowState();
}



// Disabled wins over pressed. The tints are plain fields, so a changed one shows only at the next
// call.
void Button::ShowState()
{
	if(Graphic* graphic = target.Get())
		graphic->SetTint(!interactable ? disabledTint : pressed ? pressedTint : normalTint);
}

} // namespace engine
