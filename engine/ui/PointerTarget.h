// A behaviour that takes the pointer. The UI system finds, from the graphic
// hit by a press upward through its parents, the first object with enabled
// targets that want presses (they all get press, release, click, long press:
// a card can be a button and have a long press handler) and the first with
// targets that want drags (they get the drag). When the two differ, as for a
// button in a scroll view, a drag past the threshold takes the pointer from
// the press targets: their press is cancelled and no click follows. A click
// is a release over the object that was pressed, not cancelled and not long
// pressed.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Types.h"

namespace engine {

struct PointerEventData {
	// Canvas coordinates.
	Vec2 position;
	Vec2 pressPosition;
	// Since the last event of this pointer.
	Vec2 delta;
	int pointerId = 0;
};


class PointerTarget : public Behaviour {
public:
	using IndexedKind = PointerTarget;
	PointerTarget() { MarkKind<PointerTarget>(); }

	// What it wants; the base wants presses and no drags.
	virtual bool WantsPress() const;
	virtual bool WantsDrag() const;
	// Real seconds a press must be held to be a long press; negative for never.
	virtual float HoldTime() const;

	// Press target events.
	virtual void PointerDown(const PointerEventData& data);
	virtual void PointerUp(const PointerEventData& data);
	virtual void PointerClick(const PointerEventData& data);
	// A drag took the pointer; a release follows without a click.
	virtual void PressCancelled();
	virtual void LongPress(const PointerEventData& data);

	// Drag target events.
	virtual void BeginDrag(const PointerEventData& data);
	virtual void Drag(const PointerEventData& data);
	virtual void EndDrag(const PointerEventData& data);
};

} // namespace engine
