/*
 * Fits a rectangle to its content through sizeDelta. That value is added to the span between the
 * anchors, so the span is taken off the preferred size first.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ContentSizeFitter::ContentSizeFitter(Fit horizontal, Fit vertical)
	: horizontalFit(horizontal), verticalFit(vertical)
{
	MarkKind<ContentSizeFitter>();
}



void ContentSizeFitter::Apply(RectTransform& rect, Vec2 parentSize, TextDrawer& text) const
{
	const Vec2 span = {(rect.anchorMax.x - rect.anchorMin.x) * parentSize.x,
		(rect.anchorMax.y - rect.anchorMin.y) * parentSize.y};
	if(horizontalFit == Fit::PreferredSize)
		rect.sizeDelta.x = LayoutGroup::PreferredSizeOf(rect, text, 0.f).x - span.x;
	if(verticalFit == Fit::PreferredSize) {
		// Read after the width is fitted, so the height is asked for at the final width.
		const float width = rect.LocalRect(parentSize).w;
		rect.sizeDelta.y = LayoutGroup::PreferredSizeOf(rect, text, width).y - span.y;
	}
}

} // namespace engine
