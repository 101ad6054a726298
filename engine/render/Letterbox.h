// Where the canvas sits in the window: scaled uniformly to fit, centred, with
// bars on the two sides that are too long. This is the same fit that SDL's
// logical size gives, but done here, because SDL then rewrites input events in
// place (as integers, and with touches outside clamped to the edge), and the
// game needs exact positions and to know that a press hit a bar.
#pragma once

#include "engine/render/Types.h"

namespace engine {

struct Letterbox {
	// Output pixels per canvas unit; 0 while the output has no area (a
	// minimised window), when nothing maps onto the canvas.
	float scale = 0.f;
	// The canvas area in output pixels.
	int x = 0;
	int y = 0;
	int w = 0;
	int h = 0;

	// Fit a canvas into an output of the given pixel size.
	static Letterbox Fit(int outputWidth, int outputHeight, Vec2 canvas);

	// Canvas coordinates of an output pixel position, unbounded (a drag may
	// leave the canvas); the origin while there is no area.
	Vec2 ToCanvas(Vec2 output) const;
	// Whether an output pixel position lies on the canvas rather than a bar.
	bool Contains(Vec2 output) const;
};

} // namespace engine
