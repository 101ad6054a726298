// Conversions of durations for the timers and the countdowns the screens show.
// The arithmetic is the game's own and stays in float, so that a period
// reads the same on every device; products that could overflow an int stick
// at the int range instead.
#pragma once

#include <cstdint>

struct TimeQuantity;

class TimeHandler {
public:
	// The length of a duration.
	static float GetTimeInSeconds(const TimeQuantity& timeQuantity);
	static float GetTimeInMilliseconds(const TimeQuantity& timeQuantity);
	static float GetTimeInMinutes(const TimeQuantity& timeQuantity);
	// Whole seconds of a tick count.
	static float GetTimeInSeconds(std::uint64_t ticksRemaining);
};
