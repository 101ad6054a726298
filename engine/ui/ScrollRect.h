// A scroll view: the content (a child of the viewport, usually sized by a
// content size fitter) moves under a drag inside the viewport, which clips
// it. After a drag the content keeps moving and slows down (inertia); past
// its ends it either stretches and springs back (elastic) or stops at them
// (clamped). A button in the content loses its press to the scroll view as
// soon as the drag passes the UI system's threshold. The view moves in real
// time, so lists still scroll while the game is paused.
//
// Normalised positions run from 0 to 1 along the hidden part of the content:
// horizontally 0 shows its left end; vertically 1 shows its top, 0 its
// bottom. Lay the content out (UISystem::ForceRebuild) before setting them
// in the frame it was filled.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

class RectTransform;

class ScrollRect : public PointerTarget {
public:
	enum class Movement {
		Unrestricted,
		Elastic,
		Clamped
	};

	// The moving rectangle and the window onto it (its own rectangle unless
	// set); the viewport gets a RectMask.
	void SetContent(RectTransform* content);
	RectTransform* Content() const;
	void SetViewport(RectTransform* viewport);
	RectTransform* Viewport() const;

	// How it moves.
	bool horizontal = false;
	bool vertical = true;
	Movement movement = Movement::Elastic;
	// Seconds the spring takes to bring overstretched content back.
	float elasticity = 0.1f;
	bool inertia = true;
	// The share of its speed the content keeps after one second.
	float decelerationRate = 0.135f;

	// The player's drags.
	Event<const PointerEventData&> onBeginDrag;
	Event<const PointerEventData&> onEndDrag;

	Vec2 NormalizedPosition() const;
	void SetNormalizedPosition(Vec2 position);
	float HorizontalNormalizedPosition() const;
	void SetHorizontalNormalizedPosition(float position);
	float VerticalNormalizedPosition() const;
	void SetVerticalNormalizedPosition(float position);
	// Content units a second.
	Vec2 Velocity() const;
	void StopMovement();
	bool Dragging() const;

	bool WantsDrag() const override;
	void PointerDown(const PointerEventData& data) override;
	void BeginDrag(const PointerEventData& data) override;
	void Drag(const PointerEventData& data) override;
	void EndDrag(const PointerEventData& data) override;
	void OnDisable() override;
	void Update() override;

private:
	// The move that would bring the content, shifted by delta, back within its bounds.
	Vec2 OffsetToBounds(Vec2 delta) const;
	Vec2 ViewSize() const;
	void MoveContentTo(Vec2 anchoredPosition);

	Handle<RectTransform> content;
	Handle<RectTransform> viewport;
	Vec2 velocity;
	Vec2 pointerStart;
	Vec2 contentStart;
	Vec2 previousPosition;
	bool dragging = false;
};

} // namespace engine
