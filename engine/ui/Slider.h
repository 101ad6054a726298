// A value from 0 to 1 shown by a fill rectangle stretched from the left of
// its parent to the value: progress bars, and, while interactable, a control
// the player presses or drags along. Values out of range are clamped and NaN
// reads as 0, so a bar fed a 0/0 ratio shows empty instead of garbage.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

class RectTransform;

class Slider : public PointerTarget {
public:
	float Value() const;
	// Raises onValueChanged when the value changes.
	void SetValue(float value);
	Event<float> onValueChanged;

	// The fill; its anchors are set from the value.
	void SetFillRect(RectTransform* fill);
	RectTransform* FillRect() const;

	bool interactable = true;

	bool WantsPress() const override;
	bool WantsDrag() const override;
	void PointerDown(const PointerEventData& data) override;
	void Drag(const PointerEventData& data) override;

private:
	void ShowValue();
	void SetFromPointer(Vec2 position);

	Handle<RectTransform> fill;
	float value = 0.f;
};

} // namespace engine
