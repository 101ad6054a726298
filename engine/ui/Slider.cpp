/*
 * Keeps a clamped value and shows it through the fill's horizontal anchors. Pointer presses and
 * drags become a fraction of the track's width and go through SetValue, the same path as calls
 * from code, so both redraw and notify alike.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Value() const
{
	return value;
}



void Slider::SetValue(float newValue)
{
	newValue = std::isnan(newValue) ? 0.f : std::clamp(newValue, 0.f, 1.f);
	// Compared after clamping, so setting 1.5 on a full slider raises nothing.
	if(newValue == value)
		return;
	value = newValue;
	ShowValue();
	onValueChanged.Raise(value);
}



void Slider::SetFillRect(RectTransform* fillRect)
{
	fill = Handle<RectTransform>(fillRect);
	ShowValue();
}



RectTransform* Slider::FillRect() const
{
	return fill.Get();
}



bool Slider::WantsPress() const
{
	return interactable;
}



bool Slider::WantsDrag() const
{
	return interactable;
}



void Slider::PointerDown(const PointerEventData& data)
{
	SetFromPointer(data.position);
}



void Slider::Drag(const PointerEventData& data)
{
	SetFromPointer(data.position);
}



void Slider::ShowValue()
{
	if(RectTransform* rect = fill.Get()) {
		rect->anchorMin.x = 0.f;
		rect->anchorMax.x = value;
	}
}



void Slider::SetFromPointer(Vec2 position)
{
	if(!interactable)
		return;
	// Along the fill's area when there is one, else along the slider.
	RectTransform* track = fill ? RectTransform::Of(fill->GetObject()->Parent()) : nullptr;
	if(!track)
		track = RectTransform::Of(GetObject());
	if(!track)
		return;
	// Measured on the canvas, like the pointer: a track starting at 100 and 400 wide turns a
	// pointer at 200 into 0.25.
	const RectF rect = track->WorldRect();
	if(rect.w > 0.f)
		SetValue((position.x - rect.x) / rect.w);
}

} // namespace engine
