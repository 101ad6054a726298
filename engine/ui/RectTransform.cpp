/*
 * Turns anchors, pivot, sizeDelta and offsets into rectangles, first in the parent's units, then
 * on the canvas. LocalRect does the first step; WorldFrame does the second by climbing to the root
 * and applying ChildFrame on the way back down. Nothing is cached, so a query reads the current
 * fields of the whole chain. Scale is kept apart from size, so children are laid out in unscaled
 * units.
 */
#include "engine/ui/RectTransform.h"

#include "engine/render/RenderBackend.h"

#include <cmath>

namespace engine {

RectF RectTransform::Frame::Rect() const
{
	// A negative scale puts the far corner left of or above the origin, so the smaller coordinate
	// is taken and the size made positive.
	const Vec2 far = ToCanvas(size);
	return {std::fmin(origin.x, far.x), std::fmin(origin.y, far.y), std::fabs(far.x - origin.x),
		std::fabs(far.y - origin.y)};
}



Vec2 RectTransform::Frame::ToCanvas(Vec2 local) const
{
	return {origin.x + local.x * scale.x, origin.y + local.y * scale.y};
}



RectTransform* RectTransform::Create(std::string name, Object* parent)
{
	Object* object = Object::Create(std::move(name), parent);
	return object->AddComponent<RectTransform>();
}



RectTransform* RectTransform::Of(const Object* object)
{
	// Only the first component is checked, so a RectTransform further down the list is not found.
	if(!object || object->Components().empty())
		return nullptr;
	return Object::As<RectTransform>(object->Components().front().get());
}



void RectTransform::SetAnchors(Vec2 min, Vec2 max)
{
	anchorMin = min;
	anchorMax = max;
}



void RectTransform::Stretch(float inset)
{
	anchorMin = {0.f, 0.f};
	anchorMax = {1.f, 1.f};
	anchoredPosition = {};
	// With the anchors at the parent's edges, an inset of 10 takes 20 off each axis, 10 on each
	// side when the pivot is centred.
	sizeDelta = {-2.f * inset, -2.f * inset};
}



void RectTransform::SetSize(Vec2 size)
{
	const Vec2 parent = ParentSize();
	// LocalRect solved for sizeDelta: anchors 0 to 1 in a parent 300 wide and a wanted width of
	// 200 give -100.
	sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * parent.x, size.y - (anchorMax.y - anchorMin.y) * parent.y};
}



RectF RectTransform::LocalRect() const
{
	return LocalRect(ParentSize());
}



RectF RectTransform::LocalRect(Vec2 parentSize) const
{
	const Vec2 low = {anchorMin.x * parentSize.x, anchorMin.y * parentSize.y};
	const Vec2 high = {anchorMax.x * parentSize.x, anchorMax.y * parentSize.y};
	const Vec2 size = {high.x - low.x + sizeDelta.x, high.y - low.y + sizeDelta.y};
	// Where the pivot lands. With both anchors at 0.5 in a parent 400 wide, sizeDelta 100, pivot
	// 0.5 and no offsets it is at 200, and the left edge at 150.
	const Vec2 at = {low.x + (high.x - low.x) * pivot.x + anchoredPosition.x + animatedOffset.x,
		low.y + (high.y - low.y) * pivot.y + anchoredPosition.y + animatedOffset.y};
	return {at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y};
}



Vec2 RectTransform::Size() const
{
	const RectF rect = LocalRect();
	return {rect.w, rect.h};
}



Vec2 RectTransform::ParentSize() const
{
	if(RectTransform* parent = ParentRect())
		return parent->Size();
	return RenderBackend::canvasSize;
}



RectTransform::Frame RectTransform::WorldFrame() const
{
	if(RectTransform* parent = ParentRect())
		return ChildFrame(parent->WorldFrame());
	Frame canvas;
	canvas.size = RenderBackend::canvasSize;
	return ChildFrame(canvas);
}



RectTransform::Frame RectTransform::ChildFrame(const Frame& parent) const
{
	const RectF local = LocalRect(parent.size);
	// The pivot stays put while the rectangle scales about it.
	const Vec2 at = {local.x + pivot.x * local.w, local.y + pivot.y * local.h};
	// At width 100, pivot 0.5 and scale 2 the corner moves 50 to the left.
	const Vec2 corner = {at.x - pivot.x * local.w * localScale.x, at.y - pivot.y * local.h * localScale.y};
	Frame frame;
	frame.origin = parent.ToCanvas(corner);
	frame.scale = {parent.scale.x * localScale.x, parent.scale.y * localScale.y};
	frame.size = {local.w, local.h};
	// Angles only add up; a parent's rotation does not move its child's corner.
	frame.rotation = parent.rotation + rotation;
	return frame;
}



RectF RectTransform::WorldRect() const
{
	return WorldFrame().Rect();
}



Vec2 RectTransform::WorldCenter() const
{
	const RectF rect = WorldRect();
	return {rect.x + 0.5f * rect.w, rect.y + 0.5f * rect.h};
}



void RectTransform::SetWorldPosition(Vec2 canvasPoint)
{
	const Frame frame = WorldFrame();
	const Vec2 now = frame.ToCanvas({pivot.x * frame.size.x, pivot.y * frame.size.y});
	// A canvas offset is this many of the parent's units.
	const Vec2 parentScale = {localScale.x != 0.f ? frame.scale.x / localScale.x : 0.f,
		localScale.y != 0.f ? frame.scale.y / localScale.y : 0.f};
	// With a scale of 0 the distance cannot be converted, so that axis stays as it is.
	if(parentScale.x != 0.f)
		anchoredPosition.x += (canvasPoint.x - now.x) / parentScale.x;
	if(parentScale.y != 0.f)
		anchoredPosition.y += (canvasPoint.y - now.y) / parentScale.y;
}



RectTransform* RectTransform::ParentRect() const
{
	// Null at the root and under a parent without a rectangle; callers then use the canvas as the
	// parent.
	return GetObject() ? Of(GetObject()->Parent()) : nullptr;
}

} // namespace engine
