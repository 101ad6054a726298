// A root of drawing. Every active canvas is drawn on its own, lowest sort
// order first (ties in tree order), and within a canvas in tree order, so a
// later sibling covers an earlier one. A canvas inside another one's subtree
// is left out of its parent's drawing and drawn in its own turn: that is how
// popups, tooltips and the tutorial's layers keep a fixed order whatever the
// screen's tree looks like.
#pragma once

#include "engine/core/Object.h"

#include <string>

namespace engine {

class Canvas : public Component {
public:
	using IndexedKind = Canvas;

	explicit Canvas(int sortOrder = 0);

	// Make a UI object that fills its parent (or the whole canvas) and is a canvas.
	static Canvas* Create(std::string name, int sortOrder, Object* parent = nullptr);

	// Higher draws later, on top.
	int sortOrder = 0;
};

} // namespace engine
