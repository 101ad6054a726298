// Where something sits inside a box: a text in its rectangle, the children of
// a layout group in the space the group leaves them.
#pragma once

#include "engine/render/Types.h"

namespace engine {

enum class Alignment {
	TopLeft,
	Top,
	TopRight,
	Left,
	Center,
	Right,
	BottomLeft,
	Bottom,
	BottomRight
};


// The alignment as fractions of the free space left of and above the thing
// placed: (0, 0) top-left, (0.5, 0.5) centred, (1, 1) bottom-right.
Vec2 AlignmentFraction(Alignment alignment);

} // namespace engine
