// One input event of a frame, already in canvas coordinates. Mouse and touch
// both arrive as pointers, so the widget layer handles one kind of press: the
// mouse is pointer 0, fingers are 1 and up in the order they touch down.
#pragma once

#include "engine/render/Types.h"

namespace engine {

struct InputEvent {
	enum class Type {
		PointerDown,
		PointerUp,
		PointerMove,
		// Escape on a desktop, the back key on a phone.
		Back,
		// The window was asked to close.
		Quit
	};

	Type type = Type::PointerMove;
	Vec2 position;
	int pointerId = 0;
};

} // namespace engine
