/*
 * Passes pointer calls on to the matching events, and lets the current subscriptions decide what
 * it asks for: one listener on any of the three drag events is enough to want drags.
 */
#include "engine/ui/PointerHandler.h"

namespace engine {

bool PointerHandler::WantsDrag() const
{
	return onBeginDrag.HasSubscribers() || onDrag.HasSubscribers() || onEndDrag.HasSubscribers();
}



float PointerHandler::HoldTime() const
{
	// Without a listener a hold must not count as a long press, which would cost the press its
	// click.
	return onLongPress.HasSubscribers() ? holdTime : -1.f;
}



void PointerHandler::PointerDown(const PointerEventData& data)
{
	onPress.Raise(data);
}



void PointerHandler::PointerUp(const PointerEventData& data)
{
	onRelease.Raise(data);
}



void PointerHandler::PointerClick(const PointerEventData& data)
{
	onClick.Raise(data);
}



void PointerHandler::LongPress(const PointerEventData& data)
{
	onLongPress.Raise(data);
}



void PointerHandler::BeginDrag(const PointerEventData& data)
{
	onBeginDrag.Raise(data);
}



void PointerHandler::Drag(const PointerEventData& data)
{
	onDrag.Raise(data);
}



void PointerHandler::EndDrag(const PointerEventData& data)
{
	onEndDrag.Raise(data);
}

} // namespace engine
