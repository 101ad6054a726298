/*
 * Lays children out in equal cells, row by row. Place and Preferred share ColumnsFor and
 * BlockSize, so for the same width and children the size asked for agrees with the block that is
 * placed.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void GridLayoutGroup::Place(RectTransform& self, Vec2 size, TextDrawer&)
{
	const auto children = LaidOutChildren(self);
	const int count = static_cast<int>(children.size());
	if(count == 0)
		return;
	const int perRow = ColumnsFor(size.x, count);
	const Vec2 corner = AlignedCorner(size, BlockSize(perRow, count));
	for(int i = 0; i < count; ++i) {
		// Index 5 with 3 per row lands in column 2 of row 1, both counted from 0.
		const float column = static_cast<float>(i % perRow);
		const float row = static_cast<float>(i / perRow);
		SetChildRect(*children[i], {corner.x + column * (cellSize.x + spacing.x),
			corner.y + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y});
	}
}



Vec2 GridLayoutGroup::Preferred(RectTransform& self, TextDrawer&, float width)
{
	const int count = static_cast<int>(LaidOutChildren(self).size());
	const Vec2 block = BlockSize(ColumnsFor(width, count), count);
	return {block.x + padding.left + padding.right, block.y + padding.top + padding.bottom};
}



int GridLayoutGroup::ColumnsFor(float width, int count) const
{
	if(columns > 0)
		return columns;
	// Without a width to fit into, the cells all go in one row.
	if(width <= 0.f)
		return std::max(1, count);
	const float inner = width - padding.left - padding.right;
	// A row of n cells has n - 1 gaps, so one spacing is added before dividing: an inner width of
	// 320 with cells of 100 and spacing 10 gives 330 / 110 = 3.
	const int fit = static_cast<int>((inner + spacing.x) / (cellSize.x + spacing.x));
	return std::max(1, fit);
}



Vec2 GridLayoutGroup::BlockSize(int perRow, int count) const
{
	if(count == 0)
		return {};
	const int used = std::min(perRow, count);
	// Rounds up: 7 children at 3 per row take (7 + 2) / 3 = 3 rows.
	const int rows = (count + perRow - 1) / perRow;
	return {static_cast<float>(used) * cellSize.x + static_cast<float>(used - 1) * spacing.x,
		static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
}

} // namespace engine
