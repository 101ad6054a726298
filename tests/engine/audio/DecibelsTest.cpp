#include "engine/audio/Decibels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Decibels, MapsToLinearGain)
{
	constexpr float inf = std::numeric_limits<float>::infinity();
	struct Case {
		float decibels;
		float gain;
	};
	const Case cases[] = {
		{0.f, 1.f},
		{-6.0206f, 0.5f},
		{-20.f, 0.1f},
		{-40.f, 0.01f},
		{-79.9f, 1.0116e-4f},
		// The mute level and anything below it is silence, not a faint sound.
		{-80.f, 0.f},
		{-120.f, 0.f},
		{-inf, 0.f},
		{6.0206f, 2.f},
		{20.f, 10.f},
		// Raising is capped.
		{40.f, 10.f},
		{inf, 10.f},
		{std::numeric_limits<float>::quiet_NaN(), 0.f},
	};
	for(const Case& c : cases)
		EXPECT_NEAR(engine::DecibelsToGain(c.decibels), c.gain, c.gain * 1e-4f + 1e-9f)
			<< c.decibels << " dB";
}

} // namespace
