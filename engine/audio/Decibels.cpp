/*
 * Converts decibels to a linear factor: -20 gives 0.1, 20 gives 10.
 */
#include "engine/audio/Decibels.h"

#include <algorithm>
#include <cmath>

namespace engine {

float DecibelsToGain(float decibels)
{
	// Negated so that NaN, which fails any comparison, also returns 0.
	if(!(decibels > silenceDecibels))
		return 0.f;
	return std::pow(10.f, std::min(decibels, maxDecibels) / 20.f);
}

} // namespace engine
