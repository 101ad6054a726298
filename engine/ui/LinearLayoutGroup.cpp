/*
 * Places children one after another along a line, with the same code for both directions.
 * ChildSizes measures for Place and Preferred alike, giving a size per child and the size of the
 * block with its spacing. Place then shares out leftover room if asked to, and aligns the block
 * along the line.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

LinearLayoutGroup::LinearLayoutGroup(bool vertical)
	: vertical(vertical)
{
}



bool LinearLayoutGroup::Vertical() const
{
	return vertical;
}



void LinearLayoutGroup::Place(RectTransform& self, Vec2 size, TextDrawer& text)
{
	const auto children = LaidOutChildren(self);
	if(children.empty())
		return;
	Vec2 block;
	auto sizes = ChildSizes(children, size, text, block);
	const Vec2 inner = {size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
	// Share out what is left along the line.
	const bool share = vertical ? controlChildHeight && expandChildHeight : controlChildWidth && expandChildWidth;
	const float left = vertical ? inner.y - block.y : inner.x - block.x;
	// When the children are already too long for the space they keep their sizes and run over;
	// nothing is shrunk.
	if(share && left > 0.f) {
		// 150 left among 3 children adds 50 to each. The block grows by the whole 150, so
		// alignment finds no room left along the line.
		const float each = left / static_cast<float>(children.size());
		for(Vec2& s : sizes)
			(vertical ? s.y : s.x) += each;
		(vertical ? block.y : block.x) += left;
	}
	const Vec2 corner = AlignedCorner(size, block);
	const Vec2 fraction = AlignmentFraction(childAlignment);
	float along = vertical ? corner.y : corner.x;
	for(size_t i = 0; i < children.size(); ++i) {
		const Vec2 s = sizes[i];
		RectF rect;
		// Across the line each child is aligned by its own size, not by the block's.
		if(vertical)
			rect = {padding.left + (inner.x - s.x) * fraction.x, along, s.x, s.y};
		else
			rect = {along, padding.top + (inner.y - s.y) * fraction.y, s.x, s.y};
		SetChildRect(*children[i], rect);
		along += (vertical ? s.y : s.x) + spacing;
	}
}



Vec2 LinearLayoutGroup::Preferred(RectTransform& self, TextDrawer& text, float width)
{
	Vec2 block;
	// The current height matters only to a row that both controls and expands its children's
	// height.
	ChildSizes(LaidOutChildren(self), {width, self.Size().y}, text, block);
	return {block.x + padding.left + padding.right, block.y + padding.top + padding.bottom};
}



std::vector<Vec2> LinearLayoutGroup::ChildSizes(const std::vector<RectTransform*>& children, Vec2 size,
	TextDrawer& text, Vec2& block) const
{
	const bool freeWidth = size.x <= 0.f;
	const Vec2 inner = {size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
	std::vector<Vec2> sizes;
	block = {};
	for(RectTransform* child : children) {
		Vec2 s = child->Size();
		if(vertical) {
			if(controlChildWidth)
				s.x = expandChildWidth && !freeWidth ? inner.x
					: PreferredSizeOf(*child, text, freeWidth ? 0.f : inner.x).x;
			// Asked after the width is settled, because a wrapped text's height depends on it.
			if(controlChildHeight)
				s.y = PreferredSizeOf(*child, text, s.x).y;
			block.x = std::max(block.x, s.x);
			block.y += s.y;
		}
		else {
			// Along a row the width is asked for without a limit; expanding is left to Place.
			if(controlChildWidth)
				s.x = PreferredSizeOf(*child, text, 0.f).x;
			if(controlChildHeight)
				s.y = expandChildHeight ? inner.y : PreferredSizeOf(*child, text, s.x).y;
			block.x += s.x;
			block.y = std::max(block.y, s.y);
		}
		sizes.push_back(s);
	}
	// Three children have two gaps. The check also keeps the unsigned size() - 1 from wrapping
	// round at zero.
	if(!sizes.empty())
		(vertical ? block.y : block.x) += spacing * static_cast<float>(sizes.size() - 1);
	return sizes;
}

} // namespace engine
