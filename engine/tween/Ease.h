// Easing curves: how a tween's progress from 0 to 1 in time becomes progress
// in value. The back curves overshoot (a popup that pops open), elastic rings.
#pragma once

namespace engine {

enum class Ease {
	Linear,
	InQuad,
	OutQuad,
	InOutQuad,
	InCubic,
	OutCubic,
	InOutCubic,
	InBack,
	OutBack,
	InOutBack,
	OutElastic
};


// The eased value of a progress in [0, 1]; 0 gives 0 and 1 gives 1 for every curve.
float Evaluate(Ease ease, float t);

} // namespace engine
