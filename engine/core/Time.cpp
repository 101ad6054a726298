/*
 * Turns each frame's real duration into an unscaled and a scaled step and adds them to two running
 * totals, which the getters report unchanged until the next Advance.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::Advance(float unscaledDelta)
{
	// A NaN would pass through std::min and spoil both totals for good, so it counts as no time;
	// the frame is still counted.
	if(!std::isfinite(unscaledDelta) || unscaledDelta < 0.f)
		unscaledDelta = 0.f;
	unscaledDeltaTime = std::min(unscaledDelta, maxDelta);
	deltaTime = unscaledDeltaTime * timeScale;
	now += deltaTime;
	unscaledNow += unscaledDeltaTime;
	++frameCount;
}



float Time::DeltaTime() const
{
	return deltaTime;
}



float Time::UnscaledDeltaTime() const
{
	return unscaledDeltaTime;
}



float Time::Delta(TimeMode mode) const
{
	return mode == TimeMode::Scaled ? deltaTime : unscaledDeltaTime;
}



double Time::Now() const
{
	return now;
}



double Time::UnscaledNow() const
{
	return unscaledNow;
}



double Time::Now(TimeMode mode) const
{
	return mode == TimeMode::Scaled ? now : unscaledNow;
}



std::uint64_t Time::FrameCount() const
{
	return frameCount;
}



float Time::TimeScale() const
{
	return timeScale;
}



void Time::SetTimeScale(float scale)
{
	timeScale = std::isfinite(scale) && scale > 0.f ? scale : 0.f;
}

} // namespace engine
