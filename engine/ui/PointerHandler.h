// Pointer events of any widget as events a screen subscribes to: press,
// release, click, drag begin, drag, drag end and long press. It wants drags
// only while someone listens to them, so a press handler on a row of a list
// leaves the dragging to the scroll view. Disabling it (the forge's lock)
// lets the pointer pass to the targets above it.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

class PointerHandler : public PointerTarget {
public:
	Event<const PointerEventData&> onPress;
	Event<const PointerEventData&> onRelease;
	Event<const PointerEventData&> onClick;
	Event<const PointerEventData&> onBeginDrag;
	Event<const PointerEventData&> onDrag;
	Event<const PointerEventData&> onEndDrag;
	// Raised once per press held for holdTime real seconds without a drag;
	// that press then gives no click.
	Event<const PointerEventData&> onLongPress;
	float holdTime = 0.5f;

	bool WantsDrag() const override;
	float HoldTime() const override;
	void PointerDown(const PointerEventData& data) override;
	void PointerUp(const PointerEventData& data) override;
	void PointerClick(const PointerEventData& data) override;
	void LongPress(const PointerEventData& data) override;
	void BeginDrag(const PointerEventData& data) override;
	void Drag(const PointerEventData& data) override;
	void EndDrag(const PointerEventData& data) override;
};

} // namespace engine
