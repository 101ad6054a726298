/*
 * Holds the steps the groups share: which children count, how big each wants to be, and how a
 * computed rectangle becomes transform values. PreferredSizeOf calls Preferred on a nested group,
 * which may ask about its own children in the same way, so sizes can come from several levels
 * down.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LaidOutChildren(const RectTransform& self)
{
	std::vector<RectTransform*> out;
	for(const auto& child : self.GetObject()->Children())
		if(child->ActiveSelf() && !child->Destroyed())
			if(RectTransform* rect = RectTransform::Of(child.get()))
				out.push_back(rect);
	return out;
}



Vec2 LayoutGroup::PreferredSizeOf(RectTransform& rect, TextDrawer& text, float width)
{
	Object* object = rect.GetObject();
	// An enabled group wins over a text on the same object.
	if(auto* group = object->GetComponent<LayoutGroup>(); group && group->Enabled())
		return group->Preferred(rect, text, width);
	if(auto* label = object->GetComponent<Text>(); label && label->Enabled())
		return label->PreferredSize(text, width);
	return rect.Size();
}



void LayoutGroup::SetChildRect(RectTransform& child, const RectF& rect)
{
	child.anchorMin = {0.f, 0.f};
	child.anchorMax = {0.f, 0.f};
	child.sizeDelta = {rect.w, rect.h};
	// The position is that of the pivot, not the corner: x 10, width 100 and pivot 0.5 give 60.
	child.anchoredPosition = {rect.x + child.pivot.x * rect.w, rect.y + child.pivot.y * rect.h};
}



Vec2 LayoutGroup::AlignedCorner(Vec2 size, Vec2 block) const
{
	const Vec2 fraction = AlignmentFraction(childAlignment);
	const Vec2 inner = {size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
	return {padding.left + (inner.x - block.x) * fraction.x, padding.top + (inner.y - block.y) * fraction.y};
}

} // namespace engine
