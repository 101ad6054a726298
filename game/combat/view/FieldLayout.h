// Where things stand on the battle field, in the 1080 x 1920 canvas (y
// downwards): the heroes on the left facing right, the enemies mirrored on
// the right, front columns meeting in the middle; the attack points the
// dashes go to; and the size of a world unit of the design data (a unit's
// melee offset, its bar's height) on the canvas.
#pragma once

#include "engine/render/Types.h"

namespace FieldLayout {
	constexpr float heroFrontX = 400.f;
	constexpr float heroBackX = 165.f;
	constexpr float enemyFrontX = 680.f;
	constexpr float enemyBackX = 915.f;
	constexpr float topY = 760.f;
	constexpr float bottomY = 1040.f;
	constexpr engine::Vec2 centrePoint = {540.f, 900.f};
	// A side's top and bottom attack points stand this far in front of its
	// front column.
	constexpr float attackPointReach = 90.f;
	// Canvas units per world unit of the design data.
	constexpr float worldUnit = 100.f;
}
