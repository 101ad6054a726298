// The base of the layout groups: a behaviour that places the active children
// of its object (inactive ones are skipped and take no room) inside its
// rectangle less a padding. The UI system lays out the whole tree in the
// layout phase of every frame, so a list follows its rows as they are shown,
// hidden or filled; UISystem::ForceRebuild does it at once for code that
// reads positions in the same frame. Groups place their children at the
// top-left anchor, so a child's own anchors do not matter inside a group.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Types.h"
#include "engine/ui/Alignment.h"

#include <vector>

namespace engine {

class RectTransform;
class TextDrawer;


struct Padding {
	float left = 0.f;
	float right = 0.f;
	float top = 0.f;
	float bottom = 0.f;
};


class LayoutGroup : public Behaviour {
public:
	using IndexedKind = LayoutGroup;
	LayoutGroup() { MarkKind<LayoutGroup>(); }

	Padding padding;
	// Where the children sit when they do not fill the space.
	Alignment childAlignment = Alignment::TopLeft;

	// Place the children in a rectangle of this size.
	virtual void Place(RectTransform& self, Vec2 size, TextDrawer& text) = 0;
	// The size the group wants when it is this wide (0 or less: as wide as it likes).
	virtual Vec2 Preferred(RectTransform& self, TextDrawer& text, float width) = 0;

	// The children a group lays out: active UI objects, in order.
	static std::vector<RectTransform*> LaidOutChildren(const RectTransform& self);
	// What an object wants to be at a given width: a group's or a text's
	// preferred size, else its current size.
	static Vec2 PreferredSizeOf(RectTransform& rect, TextDrawer& text, float width);

protected:
	// Put a child at a rectangle in its parent's units.
	static void SetChildRect(RectTransform& child, const RectF& rect);
	// The top-left corner of a block of this size aligned in the padded space.
	Vec2 AlignedCorner(Vec2 size, Vec2 block) const;
};

} // namespace engine
