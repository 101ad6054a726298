/*
 * Computes the canvas's place in the output once, then uses it to convert and test positions. Fit
 * picks the side that limits the scale and halves the leftover on the other. ToCanvas and Contains
 * rely on a scale of 0 to mean that there is no area.
 */
#include "engine/render/Letterbox.h"

#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight, Vec2 canvas)
{
	Letterbox fit;
	// The negated comparisons also turn away a NaN canvas side, which a plain <= 0 would let
	// through.
	if(outputWidth <= 0 || outputHeight <= 0 || !(canvas.x > 0.f) || !(canvas.y > 0.f))
		return fit;

	// Nearly equal aspects fill the output exactly, so rounding never leaves a
	// one-pixel bar.
	const float canvasAspect = canvas.x / canvas.y;
	const float outputAspect = static_cast<float>(outputWidth) / static_cast<float>(outputHeight);
	if(std::fabs(canvasAspect - outputAspect) < 0.0001f) {
		fit.scale = static_cast<float>(outputWidth) / canvas.x;
		fit.w = outputWidth;
		fit.h = outputHeight;
	}
	else if(canvasAspect > outputAspect) {
		fit.scale = static_cast<float>(outputWidth) / canvas.x;
		fit.w = outputWidth;
		// A 1080x1920 canvas in a 1080x2400 output gets scale 1 and height 1920, leaving 240
		// pixels above and below.
		fit.h = static_cast<int>(std::floor(canvas.y * fit.scale));
		fit.y = (outputHeight - fit.h) / 2;
	}
	else {
		fit.scale = static_cast<float>(outputHeight) / canvas.y;
		fit.h = outputHeight;
		fit.w = static_cast<int>(std::floor(canvas.x * fit.scale));
		fit.x = (outputWidth - fit.w) / 2;
	}
	return fit;
}



Vec2 Letterbox::ToCanvas(Vec2 output) const
{
	if(!(scale > 0.f))
		return {};
	return {(output.x - static_cast<float>(x)) / scale, (output.y - static_cast<float>(y)) / scale};
}



bool Letterbox::Contains(Vec2 output) const
{
	return scale > 0.f
		&& output.x >= static_cast<float>(x) && output.x < static_cast<float>(x + w)
		&& output.y >= static_cast<float>(y) && output.y < static_cast<float>(y + h);
}

} // namespace engine
