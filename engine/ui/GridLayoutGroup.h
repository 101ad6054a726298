// Children in cells of one size, left to right, then top to bottom: as many
// columns as fit the width, or a fixed number of them.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
	Vec2 cellSize = {100.f, 100.f};
	Vec2 spacing;
	// 0: as many as fit.
	int columns = 0;

	void Place(RectTransform& self, Vec2 size, TextDrawer& text) override;
	Vec2 Preferred(RectTransform& self, TextDrawer& text, float width) override;

private:
	int ColumnsFor(float width, int count) const;
	Vec2 BlockSize(int columns, int count) const;
};

} // namespace engine
