/*
 * Moves a content rectangle behind a viewport by writing its anchoredPosition, from drag events,
 * from the glide or spring in Update and from the normalised setters. BeginDrag saves where
 * pointer and content started, Drag places the content from those, and Update meanwhile measures
 * its speed, so that the glide after EndDrag carries on with it. OffsetToBounds is the shared test
 * of the limits: it gives the correction back into range, zero when none is needed. Drag and
 * Update write through MoveContentTo, which leaves a switched-off axis alone.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
	// How far content overstretched by this much follows the finger: less and
	// less as it goes, never past the view's size.
	float RubberDelta(float overStretching, float viewSize)
	{
		// Keeps the division below defined. In a view of 1000, an overstretch of 200 gives (1 - 1
		// / 1.11) * 1000, about 99, and one of 1000 gives about 355.
		if(viewSize <= 0.f)
			return 0.f;
		return (1.f - 1.f / (std::fabs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize
			* (overStretching < 0.f ? -1.f : 1.f);
	}

	// A critically damped spring towards the target, stable for any frame length.
	float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt)
	{
		smoothTime = std::max(0.0001f, smoothTime);
		const float omega = 2.f / smoothTime;
		const float x = omega * dt;
		// Approximates exp(-x) and stays between 0 and 1 however long the frame, which keeps the
		// spring from blowing up.
		const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
		const float change = current - target;
		const float temp = (speed + omega * change) * dt;
		speed = (speed - omega * temp) * decay;
		float out = target + (change + temp) * decay;
		// Never overshoot.
		if((target - current > 0.f) == (out > target)) {
			out = target;
			speed = 0.f;
		}
		return out;
	}
}



void ScrollRect::SetContent(RectTransform* content)
{
	this->content = Handle<RectTransform>(content);
}



RectTransform* ScrollRect::Content() const
{
	return content.Get();
}



void ScrollRect::SetViewport(RectTransform* viewport)
{
	this->viewport = Handle<RectTransform>(viewport);
	// The mask is added only when the object has none, so setting the same viewport again does not
	// stack them. After a null, Viewport falls back to this object's own rectangle.
	if(viewport && !viewport->GetObject()->GetComponent<RectMask>())
		viewport->GetObject()->AddComponent<RectMask>();
}



RectTransform* ScrollRect::Viewport() const
{
	if(RectTransform* set = viewport.Get())
		return set;
	return RectTransform::Of(GetObject());
}



Vec2 ScrollRect::NormalizedPosition() const
{
	return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
}



void ScrollRect::SetNormalizedPosition(Vec2 position)
{
	SetHorizontalNormalizedPosition(position.x);
	SetVerticalNormalizedPosition(position.y);
}



float ScrollRect::HorizontalNormalizedPosition() const
{
	RectTransform* moving = content.Get();
	if(!moving)
		return 0.f;
	const RectF rect = moving->LocalRect();
	const float hidden = rect.w - ViewSize().x;
	return hidden > 0.f ? -rect.x / hidden : 0.f;
}



void ScrollRect::SetHorizontalNormalizedPosition(float position)
{
	RectTransform* moving = content.Get();
	if(!moving || std::isnan(position))
		return;
	const RectF rect = moving->LocalRect();
	const float hidden = std::max(0.f, rect.w - ViewSize().x);
	// Shifts by the distance from the present left edge to the wanted one, so the result does not
	// depend on the content's anchors or pivot.
	moving->anchoredPosition.x += -position * hidden - rect.x;
}



float ScrollRect::VerticalNormalizedPosition() const
{
	RectTransform* moving = content.Get();
	if(!moving)
		return 1.f;
	const RectF rect = moving->LocalRect();
	const float hidden = rect.h - ViewSize().y;
	// The canvas is y down, so the top edge goes negative as the content scrolls: with 600 units
	// hidden, 0 gives 1, -150 gives 0.75 and -600 gives 0.
	return hidden > 0.f ? 1.f + rect.y / hidden : 1.f;
}



void ScrollRect::SetVerticalNormalizedPosition(float position)
{
	RectTransform* moving = content.Get();
	if(!moving || std::isnan(position))
		return;
	const RectF rect = moving->LocalRect();
	// With nothing hidden the position drops out and the content returns to the top of the view.
	const float hidden = std::max(0.f, rect.h - ViewSize().y);
	moving->anchoredPosition.y += -(1.f - position) * hidden - rect.y;
}



Vec2 ScrollRect::Velocity() const
{
	return velocity;
}



void ScrollRect::StopMovement()
{
	velocity = {};
}



bool ScrollRect::Dragging() const
{
	return dragging;
}



bool ScrollRect::WantsDrag() const
{
	return content.Get() != nullptr;
}



void ScrollRect::PointerDown(const PointerEventData&)
{
	// Stops a gliding list under the finger. Dragging is not set yet, so overstretched elastic
	// content still springs back.
	StopMovement();
}



void ScrollRect::BeginDrag(const PointerEventData& data)
{
	RectTransform* moving = content.Get();
	if(!moving)
		return;
	dragging = true;
	velocity = {};
	pointerStart = data.position;
	contentStart = moving->anchoredPosition;
	onBeginDrag.Raise(data);
}



void ScrollRect::Drag(const PointerEventData& data)
{
	RectTransform* moving = content.Get();
	RectTransform* view = Viewport();
	if(!dragging || !moving || !view)
		return;
	// Canvas units to the viewport's own units.
	const Vec2 scale = view->WorldFrame().scale;
	// Worked out from the start of the drag, not from the last event, so corrections made below do
	// not add up and the content meets the finger again when it returns.
	Vec2 target = contentStart;
	if(horizontal && scale.x != 0.f)
		target.x += (data.position.x - pointerStart.x) / scale.x;
	if(vertical && scale.y != 0.f)
		target.y += (data.position.y - pointerStart.y) / scale.y;
	const Vec2 current = moving->anchoredPosition;
	const Vec2 offset = OffsetToBounds({target.x - current.x, target.y - current.y});
	if(movement != Movement::Unrestricted) {
		target.x += offset.x;
		target.y += offset.y;
	}
	// The target now lies on the limit and offset points inwards, so subtracting the damped part
	// leaves it outside: a pull 200 past the top of a 1000 view shows as about 99.
	if(movement == Movement::Elastic) {
		const Vec2 viewSize = ViewSize();
		if(offset.x != 0.f)
			target.x -= RubberDelta(offset.x, viewSize.x);
		if(offset.y != 0.f)
			target.y -= RubberDelta(offset.y, viewSize.y);
	}
	MoveContentTo(target);
}



void ScrollRect::EndDrag(const PointerEventData& data)
{
	if(!dragging)
		return;
	dragging = false;
	onEndDrag.Raise(data);
}



void ScrollRect::OnDisable()
{
	dragging = false;
	velocity = {};
}



void ScrollRect::Update()
{
	RectTransform* moving = content.Get();
	if(!moving)
		return;
	const float dt = GetEngine().GetTime().UnscaledDeltaTime();
	if(dt <= 0.f)
		return;
	Vec2 position = moving->anchoredPosition;
	if(!dragging) {
		const Vec2 offset = OffsetToBounds({});
		float* axes[2] = {&position.x, &position.y};
		float* speeds[2] = {&velocity.x, &velocity.y};
		const float offsets[2] = {offset.x, offset.y};
		for(int axis = 0; axis < 2; ++axis) {
			float& at = *axes[axis];
			float& speed = *speeds[axis];
			// The spring takes over from inertia on an overstretched axis and starts with the
			// speed the content already has.
			if(movement == Movement::Elastic && offsets[axis] != 0.f)
				at = SmoothDamp(at, at + offsets[axis], speed, elasticity, dt);
			else if(inertia) {
				// The power makes the slowdown independent of the frame rate: at 0.135, half a
				// second leaves about 0.37 of the speed, in one step or in many.
				speed *= std::pow(decelerationRate, dt);
				if(std::fabs(speed) < 1.f)
					speed = 0.f;
				at += speed * dt;
			}
			else
				speed = 0.f;
		}
		if(movement == Movement::Clamped) {
			// The position has not been written yet, so the step is passed as a delta for the
			// bounds test.
			const Vec2 back = OffsetToBounds({position.x - moving->anchoredPosition.x,
				position.y - moving->anchoredPosition.y});
			position.x += back.x;
			position.y += back.y;
		}
		MoveContentTo(position);
	}
	else if(inertia) {
		// Follow the finger's speed, smoothed over a few frames.
		const Vec2 now = {(position.x - previousPosition.x) / dt, (position.y - previousPosition.y) / dt};
		// At 60 frames a second this takes in about a sixth of the difference each frame; the cap
		// keeps a long frame from passing the measured speed.
		const float k = std::min(1.f, dt * 10.f);
		velocity = {velocity.x + (now.x - velocity.x) * k, velocity.y + (now.y - velocity.y) * k};
	}
	previousPosition = moving->anchoredPosition;
}



Vec2 ScrollRect::OffsetToBounds(Vec2 delta) const
{
	RectTransform* moving = content.Get();
	if(!moving || movement == Movement::Unrestricted)
		return {};
	const RectF rect = moving->LocalRect();
	const Vec2 view = ViewSize();
	// Content shorter than the view keeps its start at the view's start.
	auto axis = [](float start, float length, float viewLength) {
		// The start may lie between this and 0. A view of 400 over content of 1000 gives -600, so
		// a start of -650 returns 50; content of 300 gives 0, which pins it.
		const float lowest = std::min(0.f, viewLength - length);
		if(start > 0.f)
			return -start;
		if(start < lowest)
			return lowest - start;
		return 0.f;
	};
	Vec2 offset;
	if(horizontal)
		offset.x = axis(rect.x + delta.x, rect.w, view.x);
	if(vertical)
		offset.y = axis(rect.y + delta.y, rect.h, view.y);
	return offset;
}



Vec2 ScrollRect::ViewSize() const
{
	RectTransform* view = Viewport();
	return view ? view->Size() : Vec2{};
}



void ScrollRect::MoveContentTo(Vec2 anchoredPosition)
{
	if(RectTransform* moving = content.Get()) {
		if(!horizontal)
			anchoredPosition.x = moving->anchoredPosition.x;
		if(!vertical)
			anchoredPosition.y = moving->anchoredPosition.y;
		moving->anchoredPosition = anchoredPosition;
	}
}

} // namespace engine
