// Clips the drawing and the input of a subtree to its object's rectangle:
// the viewport of a scroll view, where rows scrolled out of sight must neither
// show nor take a tap.
#pragma once

#include "engine/core/Object.h"

namespace engine {

class RectMask : public Component {
public:
	using IndexedKind = RectMask;
	RectMask() { MarkKind<RectMask>(); }
};

} // namespace engine
