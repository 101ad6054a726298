// Sizes its object to what it wants: the preferred size of its layout group
// or text. A popup's height then follows its texts, a list's content follows
// its rows. Applied in the layout pass before the object's own group places
// its children.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/Types.h"

namespace engine {

class RectTransform;
class TextDrawer;

class ContentSizeFitter : public Component {
public:
	using IndexedKind = ContentSizeFitter;

	enum class Fit {
		Unconstrained,
		PreferredSize
	};

	ContentSizeFitter(Fit horizontal = Fit::Unconstrained, Fit vertical = Fit::PreferredSize);

	Fit horizontalFit;
	Fit verticalFit;

	// Resize the rectangle, placed in a parent of this size.
	void Apply(RectTransform& rect, Vec2 parentSize, TextDrawer& text) const;
};

} // namespace engine
