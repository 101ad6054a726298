// An alpha over a whole subtree: a popup fades in and out as one, whatever
// its images and texts are made of. Groups inside groups multiply.
#pragma once

#include "engine/core/Object.h"

namespace engine {

class CanvasGroup : public Component {
public:
	using IndexedKind = CanvasGroup;
	CanvasGroup() { MarkKind<CanvasGroup>(); }

	// 0 transparent to 1 opaque. A transparent subtree still takes input.
	float alpha = 1.f;
};

} // namespace engine
