// Children in one row or one column, with spacing between them. With control
// of a child's size on an axis the group sets it to the child's preferred
// size, or, with expand, shares out the whole space (across the line, the
// child fills it; along it, the space left over is shared equally). Without
// control a child keeps the size it has. VerticalLayoutGroup and
// HorizontalLayoutGroup pick the direction.
#pragma once

#include "engine/ui/LayoutGroup.h"

#include <vector>

namespace engine {

class LinearLayoutGroup : public LayoutGroup {
public:
	float spacing = 0.f;
	bool controlChildWidth = false;
	bool controlChildHeight = false;
	bool expandChildWidth = false;
	bool expandChildHeight = false;

	bool Vertical() const;

	void Place(RectTransform& self, Vec2 size, TextDrawer& text) override;
	Vec2 Preferred(RectTransform& self, TextDrawer& text, float width) override;

protected:
	explicit LinearLayoutGroup(bool vertical);

private:
	// Each child's size for a group of this size (a width of 0 or less: as
	// wide as they like), and the size of the whole block.
	std::vector<Vec2> ChildSizes(const std::vector<RectTransform*>& children, Vec2 size, TextDrawer& text,
		Vec2& block) const;

	bool vertical;
};

} // namespace engine
