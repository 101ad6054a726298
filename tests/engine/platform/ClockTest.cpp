/*
 * Checks the conversion between calendar dates and tick counts, the distance between two stamps,
 * and the fake and system clocks. A stamp is an unsigned 64-bit count from the start of year 1,
 * with ten million ticks to the second, while a distance is signed. The later tests build their
 * stamps with TicksFromDate, so they rest on the table of known instants being right.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <limits>

using namespace engine;

namespace {

constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::uint64_t uint64Max = std::numeric_limits<std::uint64_t>::max();

// One instant in both forms. dayOfWeek counts from Sunday as 0, so 1 January 2000, a Saturday, has
// 6.
struct DateCase {
	int year, month, day, hour, minute, second;
	std::uint64_t ticks;
	int dayOfWeek;
};

} // namespace

// Known instants, each checked both ways: date to ticks and ticks to parts.
TEST(ClockTest, TickTable)
{
	const DateCase cases[] = {
		{1, 1, 1, 0, 0, 0, 0, 1},
		{2000, 1, 1, 0, 0, 0, 630822816000000000ULL, 6},
		{1970, 1, 1, 0, 0, 0, 621355968000000000ULL, 4},
		// Leap days: every fourth year, not 1900 or 2100, but 2000.
		{2000, 2, 29, 0, 0, 0, 630822816000000000ULL + 59 * 864000000000ULL, 2},
		{2000, 3, 1, 0, 0, 0, 630822816000000000ULL + 60 * 864000000000ULL, 3},
		{2024, 2, 29, 12, 30, 15, 638448066150000000ULL, 4},
		{2023, 12, 31, 23, 59, 59, 638396639990000000ULL, 0},
		{9999, 12, 31, 23, 59, 59, 3155378975990000000ULL, 5},
	};
	for(const DateCase& c : cases) {
		SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
		EXPECT_EQ(TicksFromDate(c.year, c.month, c.day, c.hour, c.minute, c.second), c.ticks);
		// Half a second is added to show that the fraction is dropped, not rounded: 23:59:59.5 on
		// the last day of 9999 must still read as second 59.
		DateParts parts = PartsFromTicks(c.ticks + TicksPerSecond / 2);
		EXPECT_EQ(parts.year, c.year);
		EXPECT_EQ(parts.month, c.month);
		EXPECT_EQ(parts.day, c.day);
		EXPECT_EQ(parts.hour, c.hour);
		EXPECT_EQ(parts.minute, c.minute);
		EXPECT_EQ(parts.second, c.second);
		EXPECT_EQ(parts.dayOfWeek, c.dayOfWeek);
	}
}

// Zero is also the true stamp of midnight on 1 January of year 1, the first row of the table
// above, so that one date cannot be told from a refused one.
TEST(ClockTest, ImpossibleDatesGiveTheUnsetStamp)
{
	EXPECT_EQ(TicksFromDate(1900, 2, 29), 0u);
	EXPECT_EQ(TicksFromDate(2100, 2, 29), 0u);
	EXPECT_EQ(TicksFromDate(2023, 2, 29), 0u);
	EXPECT_EQ(TicksFromDate(2023, 4, 31), 0u);
	EXPECT_EQ(TicksFromDate(2023, 13, 1), 0u);
	EXPECT_EQ(TicksFromDate(2023, 0, 1), 0u);
	EXPECT_EQ(TicksFromDate(0, 1, 1), 0u);
	EXPECT_EQ(TicksFromDate(10000, 1, 1), 0u);
	// Hour 24 is refused, not carried over into the next day.
	EXPECT_EQ(TicksFromDate(2023, 1, 1, 24), 0u);
	EXPECT_EQ(TicksFromDate(2023, 1, 1, 0, 60), 0u);
	EXPECT_EQ(TicksFromDate(2023, 1, 1, 0, 0, -1), 0u);
	// The counterpart to the refusals above: 1904 is divisible by 4 and not by 100, so its 29
	// February exists.
	EXPECT_NE(TicksFromDate(1904, 2, 29), 0u);
}

// Every year's day count adds up, so no day is lost or doubled across the
// leap-year rules.
TEST(ClockTest, ConsecutiveYearsAreTheirLengthApart)
{
	// The range takes in ordinary century years such as 1900 as well as those divisible by 400, up
	// to 2400.
	for(int year = 1; year < 2500; ++year) {
		bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
		ASSERT_EQ(TicksFromDate(year + 1, 1, 1) - TicksFromDate(year, 1, 1),
			static_cast<std::uint64_t>((leap ? 366 : 365) * TicksPerDay)) << year;
	}
}

TEST(ClockTest, DateOnlyCutsAtMidnight)
{
	std::uint64_t midnight = TicksFromDate(2024, 3, 1);
	EXPECT_EQ(DateOnly(midnight), midnight);
	// One tick before midnight belongs to the day before, which in a leap year is 29 February.
	EXPECT_EQ(DateOnly(midnight - 1), TicksFromDate(2024, 2, 29));
	EXPECT_EQ(DateOnly(midnight + TicksPerDay - 1), midnight);
	EXPECT_EQ(DateOnly(midnight + TicksPerDay), midnight + TicksPerDay);

	DateParts lastTick = PartsFromTicks(midnight - 1);
	EXPECT_EQ(lastTick.day, 29);
	EXPECT_EQ(lastTick.hour, 23);
	EXPECT_EQ(lastTick.minute, 59);
	EXPECT_EQ(lastTick.second, 59);
}

// A clock set back or a stamp from the future gives a negative distance, never
// one that wraps to thousands of years.
TEST(ClockTest, DifferencesAreSignedAndSaturating)
{
	std::uint64_t now = TicksFromDate(2024, 6, 1, 12);
	EXPECT_EQ(TicksBetween(now, now + TicksPerHour), TicksPerHour);
	EXPECT_EQ(TicksBetween(now + TicksPerHour, now), -TicksPerHour);
	EXPECT_DOUBLE_EQ(SecondsBetween(now, now - 90 * TicksPerSecond), -90.0);
	EXPECT_DOUBLE_EQ(SecondsBetween(now, now + TicksPerSecond / 2), 0.5);

	// The true distance is about twice what the signed type can hold, so it stops at the end of
	// the range in either direction.
	EXPECT_EQ(TicksBetween(0, uint64Max), int64Max);
	EXPECT_EQ(TicksBetween(uint64Max, 0), int64Min);
	EXPECT_EQ(TicksBetween(0, static_cast<std::uint64_t>(int64Max)), int64Max);
	// Here the distance is exactly -2^63, which is the smallest signed value itself. One tick
	// less, in the next check, gives -int64Max.
	EXPECT_EQ(TicksBetween(static_cast<std::uint64_t>(int64Max) + 1, 0), int64Min);
	EXPECT_EQ(TicksBetween(static_cast<std::uint64_t>(int64Max), 0), -int64Max);

	FakeClock clock(now);
	std::uint64_t stamp = clock.NowTicks();
	clock.AdvanceSeconds(-3600);
	EXPECT_EQ(TicksBetween(stamp, clock.NowTicks()), -TicksPerHour);
}

TEST(ClockTest, FakeClockMovesOnlyWhenToldAndStaysInRange)
{
	FakeClock clock;
	EXPECT_EQ(clock.NowTicks(), 630822816000000000ULL);
	clock.AdvanceSeconds(1.5);
	clock.AdvanceTicks(5);
	// 1.5 s is 15,000,000 ticks, and the five single ticks come on top.
	EXPECT_EQ(clock.NowTicks(), 630822816000000000ULL + 15'000'005);
	clock.Set(TicksFromDate(2024, 1, 1));
	EXPECT_EQ(PartsFromTicks(clock.NowTicks()).year, 2024);

	// Going back 2^63 ticks from 2024 would pass below zero. The clock stops at 1 instead of 0,
	// since 0 stands for an unset stamp.
	clock.AdvanceTicks(int64Min);
	EXPECT_EQ(clock.NowTicks(), 1u);
	// This many seconds fits no 64-bit tick count, so the step is cut to int64Max and the clock
	// lands on 1 + int64Max, which is 2^63.
	clock.AdvanceSeconds(1e30);
	EXPECT_EQ(clock.NowTicks(), 1u + static_cast<std::uint64_t>(int64Max));
	// 2^63 plus 2^63 - 1 is exactly the largest unsigned value, so the clock reaches the top
	// without wrapping.
	clock.AdvanceTicks(int64Max);
	EXPECT_EQ(clock.NowTicks(), uint64Max);
}

// The system clock agrees with the C library's local time (allowing for the
// second turning over between the two readings).
TEST(ClockTest, SystemClockGivesLocalTime)
{
	SystemClock clock;
	// The C library is read before the clock under test and gives whole seconds, so the difference
	// should not be negative.
	std::time_t seconds = std::time(nullptr);
	std::tm local{};
	localtime_r(&seconds, &local);
	std::uint64_t expected = TicksFromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
		local.tm_hour, local.tm_min, local.tm_sec);
	std::int64_t difference = TicksBetween(expected, clock.NowTicks());
	EXPECT_GE(difference, 0);
	EXPECT_LT(difference, 5 * TicksPerSecond);
}
