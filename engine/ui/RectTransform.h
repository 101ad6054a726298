// The rectangle of a widget, placed in its parent's rectangle. Anchors are
// fractions of the parent's rectangle, (0, 0) its top-left corner and (1, 1)
// its bottom-right one (the canvas is y down); when the two anchors meet the
// widget has a fixed size, when they differ it stretches with the parent. The
// pivot is the point of the widget, as a fraction of its own rectangle, that
// the anchored position places, and the point it scales and turns about:
//
//     size  = (anchorMax - anchorMin) * parent size + sizeDelta
//     pivot = anchorMin + (anchorMax - anchorMin) * pivot, in the parent, + anchoredPosition
//
// A widget whose parent has no rectangle is placed in the whole canvas. Scale
// carries the children along (a popup scaling open scales its contents);
// rotation turns only what the widget itself draws, because the game only
// ever turns leaves (rays, dice, hands).
//
// A RectTransform is the first component of every UI object: Create makes
// such an object, Of finds the rectangle of one.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/Types.h"

#include <string>

namespace engine {

class RectTransform : public Component {
public:
	using IndexedKind = RectTransform;
	RectTransform() { MarkKind<RectTransform>(); }

	// Where a rectangle ended up on the canvas: the canvas point of its own
	// top-left corner and the scale of one of its units, signed (a negative
	// x mirrors), with the turn of its drawing.
	struct Frame {
		Vec2 origin;
		Vec2 scale = {1.f, 1.f};
		Vec2 size;
		float rotation = 0.f;

		// The rectangle on the canvas, with a positive width and height.
		RectF Rect() const;
		Vec2 ToCanvas(Vec2 local) const;
	};

	// Make a UI object (active) with its rectangle as first component.
	static RectTransform* Create(std::string name, Object* parent);
	// The rectangle of an object, or null when it is not a UI object.
	static RectTransform* Of(const Object* object);

	// Placement in the parent, as above.
	Vec2 anchorMin = {0.5f, 0.5f};
	Vec2 anchorMax = {0.5f, 0.5f};
	Vec2 pivot = {0.5f, 0.5f};
	Vec2 anchoredPosition;
	Vec2 sizeDelta = {100.f, 100.f};
	Vec2 localScale = {1.f, 1.f};
	// Degrees, clockwise on screen.
	float rotation = 0.f;
	// Added to the anchored position by move and shake tweens, so that a
	// layout group placing the widget every frame does not undo them.
	Vec2 animatedOffset;

	// Shorthands for the usual placements.
	void SetAnchors(Vec2 min, Vec2 max);
	// Fill the parent, less an inset on every side.
	void Stretch(float inset = 0.f);
	// Set the size of the rectangle, whatever its anchors.
	void SetSize(Vec2 size);

	// The rectangle in the parent's units, relative to the parent's top-left corner.
	RectF LocalRect() const;
	RectF LocalRect(Vec2 parentSize) const;
	Vec2 Size() const;
	// The parent's rectangle (or the canvas) in units of this one's parent.
	Vec2 ParentSize() const;

	// Where the rectangle is on the canvas, through every parent.
	Frame WorldFrame() const;
	Frame ChildFrame(const Frame& parent) const;
	RectF WorldRect() const;
	Vec2 WorldCenter() const;
	// Move the pivot to a canvas point (an overlay onto the control it copies).
	void SetWorldPosition(Vec2 canvasPoint);

private:
	RectTransform* ParentRect() const;
};

} // namespace engine
