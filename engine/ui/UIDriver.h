// Drives the widgets of a headless test as a player would: every tap, drag
// and press goes through the UI system's real hit test in the input phase of
// a stepped frame, so a control under a blocking panel cannot be tapped and a
// hidden one is not found.
//
//     UIDriver ui(system);
//     ui.Tap("Popup/OkButton");
//     ui.Drag({540, 1200}, {540, 600}, 10);
#pragma once

#include "engine/render/Types.h"

#include <string_view>

namespace engine {

class Engine;
class Object;
class UISystem;

class UIDriver {
public:
	explicit UIDriver(UISystem& ui);

	// An object by name (searched breadth-first) or path "a/b/c", under a root
	// or under every root of the tree; null when there is none.
	Object* Find(std::string_view nameOrPath, Object* root = nullptr) const;
	// The centre of an object's rectangle on the canvas, laid out now.
	Vec2 CenterOf(Object& object) const;

	// Press and release at the centre of a control, a frame each; false when
	// there is no such object active in the hierarchy.
	bool Tap(std::string_view nameOrPath, Object* root = nullptr);
	// Hold a control for this many seconds of frames, then release.
	bool LongPress(std::string_view nameOrPath, float seconds, Object* root = nullptr);
	// Press, move in steps of a frame each, release.
	void Drag(Vec2 from, Vec2 to, int steps = 10);

	// Single pointer events, each followed by one frame.
	void Press(Vec2 at);
	void Move(Vec2 to);
	void Release(Vec2 at);

private:
	UISystem& ui;
	Engine& engine;
};

} // namespace engine
