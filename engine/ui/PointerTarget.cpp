/*
 * Gives targets their defaults: presses are wanted, drags and long presses are not, and events do
 * nothing. A derived class that handles drags has to override WantsDrag as well, or it is not
 * chosen for them.
 */
#include "engine/ui/PointerTarget.h"

namespace engine {

bool PointerTarget::WantsPress() const
{
	return true;
}



bool PointerTarget::WantsDrag() const
{
	return false;
}



float PointerTarget::HoldTime() const
{
	return -1.f;
}



void PointerTarget::PointerDown(const PointerEventData&)
{
}



void PointerTarget::PointerUp(const PointerEventData&)
{
}



void PointerTarget::PointerClick(const PointerEventData&)
{
}



void PointerTarget::PressCancelled()
{
}



void PointerTarget::LongPress(const PointerEventData&)
{
}



void PointerTarget::BeginDrag(const PointerEventData&)
{
}



void PointerTarget::Drag(const PointerEventData&)
{
}



void PointerTarget::EndDrag(const PointerEventData&)
{
}

} // namespace engine
