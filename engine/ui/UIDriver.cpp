/*
 * Turns taps, holds and drags into queued pointer events, stepping the engine one frame after each
 * so that it is handled before the next is sent.
 */
#include "engine/ui/UIDriver.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine {

UIDriver::UIDriver(UISystem& ui)
	: ui(ui), engine(Engine::Current())
{
}



Object* UIDriver::Find(std::string_view nameOrPath, Object* root) const
{
	if(root)
		return root->Find(nameOrPath);
	if(Object* found = engine.Find(nameOrPath))
		return found;
	for(Object* top : engine.Roots())
		if(Object* found = top->Find(nameOrPath))
			return found;
	return nullptr;
}



Vec2 UIDriver::CenterOf(Object& object) const
{
	// Layout runs first so that the centre reflects changes made since the last frame.
	ui.Layout();
	RectTransform* rect = RectTransform::Of(&object);
	return rect ? rect->WorldCenter() : Vec2{};
}



bool UIDriver::Tap(std::string_view nameOrPath, Object* root)
{
	Object* object = Find(nameOrPath, root);
	if(!object || !object->ActiveInHierarchy())
		return false;
	// Taken once, so the release lands on the pressed point even if the press moves the control.
	const Vec2 at = CenterOf(*object);
	Press(at);
	Release(at);
	return true;
}



bool UIDriver::LongPress(std::string_view nameOrPath, float seconds, Object* root)
{
	Object* object = Find(nameOrPath, root);
	if(!object || !object->ActiveInHierarchy())
		return false;
	const Vec2 at = CenterOf(*object);
	Press(at);
	// Counted from after the press frame, in unscaled time, so a paused game does not stall the
	// hold.
	const double until = engine.GetTime().UnscaledNow() + static_cast<double>(seconds);
	while(engine.GetTime().UnscaledNow() < until)
		engine.Step();
	Release(at);
	return true;
}



void UIDriver::Drag(Vec2 from, Vec2 to, int steps)
{
	// At least one step avoids dividing by zero. Four steps from 0 to 100 move to 25, 50, 75 and
	// 100.
	steps = std::max(1, steps);
	Press(from);
	for(int i = 1; i <= steps; ++i) {
		const float t = static_cast<float>(i) / static_cast<float>(steps);
		Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
	}
	Release(to);
}



void UIDriver::Press(Vec2 at)
{
	ui.PushInput({InputEvent::Type::PointerDown, at, 0});
	engine.Step();
}



void UIDriver::Move(Vec2 to)
{
	ui.PushInput({InputEvent::Type::PointerMove, to, 0});
	engine.Step();
}



void UIDriver::Release(Vec2 at)
{
	ui.PushInput({InputEvent::Type::PointerUp, at, 0});
	engine.Step();
}

} // namespace engine
