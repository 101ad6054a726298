/*
 * Turns a tween's time progress into value progress with one closed formula per curve, keeping no
 * state, so the same input gives the same value whatever order frames come in.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
	// How far the back curves overshoot.
	constexpr float overshoot = 1.70158f;
}



float Evaluate(Ease ease, float t)
{
	// Pins both ends exactly; the elastic formula alone would give about 1.0005 at t = 1.
	if(t <= 0.f)
		return 0.f;
	if(t >= 1.f)
		return 1.f;
	switch(ease) {
		case Ease::Linear:
			return t;
		case Ease::InQuad:
			return t * t;
		case Ease::OutQuad:
			return t * (2.f - t);
		case Ease::InOutQuad:
			return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
		case Ease::InCubic:
			return t * t * t;
		case Ease::OutCubic:
		{
			const float u = 1.f - t;
			return 1.f - u * u * u;
		}
		case Ease::InOutCubic:
		{
			const float u = 1.f - t;
			return t < 0.5f ? 4.f * t * t * t : 1.f - 4.f * u * u * u;
		}
		case Ease::InBack:
			return t * t * ((overshoot + 1.f) * t - overshoot);
		case Ease::OutBack:
		{
			const float u = t - 1.f;
			return 1.f + u * u * ((overshoot + 1.f) * u + overshoot);
		}
		case Ease::InOutBack:
		{
			const float s = overshoot * 1.525f;
			if(t < 0.5f) {
				const float u = 2.f * t;
				return 0.5f * u * u * ((s + 1.f) * u - s);
			}
			// Shifts the second half to u from -1 to 0, so the halves meet: at t = 0.5 both
			// formulas give 0.5.
			const float u = 2.f * t - 2.f;
			return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
		}
		case Ease::OutElastic:
		{
			const float period = 0.3f;
			return std::pow(2.f, -10.f * t) * std::sin((t - period / 4.f) * 2.f * std::numbers::pi_v<float> / period)
				+ 1.f;
		}
	}
	return t;
}

} // namespace engine
