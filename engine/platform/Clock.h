// The local wall-clock time as the game stores it: ticks of 100 ns counted
// from 0001-01-01 00:00 local time (proleptic Gregorian calendar), unsigned
// 64-bit, where 0 means "never set". Local time is what a player reads off the
// phone, so a day's refresh comes at the player's midnight.
//
// Rules never read the system clock themselves: they take a Clock, which the
// game fills with SystemClock and tests with FakeClock.
//
// Stamps are unsigned, but the distance between two of them is always taken
// with TicksBetween, signed and saturating: a clock set back or a stamp from
// the future then gives a negative distance rather than one that wraps around
// to thousands of years.
#pragma once

#include <cstdint>

namespace engine {

constexpr std::int64_t TicksPerMillisecond = 10'000;
constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;


// A tick value taken apart. dayOfWeek runs from 0 (Sunday) to 6 (Saturday).
struct DateParts {
	int year = 1;
	int month = 1;
	int day = 1;
	int hour = 0;
	int minute = 0;
	int second = 0;
	int dayOfWeek = 1;
};


// The time the game sees.
class Clock {
public:
	virtual ~Clock();

	// Local date and time now, in ticks.
	virtual std::uint64_t NowTicks() const = 0;
};


// The device's clock and time zone: the system time plus the local offset in
// force at that moment, daylight saving included.
class SystemClock : public Clock {
public:
	std::uint64_t NowTicks() const override;
};


// A clock that moves only when told, for tests. Starts at 2000-01-01 00:00
// unless given another time. It never goes below 1 tick or past the largest
// tick value, however far it is moved.
class FakeClock : public Clock {
public:
	FakeClock();
	explicit FakeClock(std::uint64_t ticks);

	std::uint64_t NowTicks() const override;

	// Moving the time, forwards or (with a negative amount) back.
	void Set(std::uint64_t ticks);
	void AdvanceSeconds(double seconds);
	void AdvanceTicks(std::int64_t ticks);

private:
	std::uint64_t now;
};


// The ticks of a local date and time. An impossible date (month 13, 30
// February, year 0 or past 9999, second 60) gives 0, the unset stamp.
std::uint64_t TicksFromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// A tick value taken apart into its calendar date and time of day.
DateParts PartsFromTicks(std::uint64_t ticks);

// Midnight at the start of that tick's day.
std::uint64_t DateOnly(std::uint64_t ticks);

// to - from, signed, clamped to the int64 range.
std::int64_t TicksBetween(std::uint64_t from, std::uint64_t to);
// The same in seconds.
double SecondsBetween(std::uint64_t from, std::uint64_t to);

} // namespace engine
