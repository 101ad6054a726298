/*
 * Converts between tick stamps and local calendar dates, and supplies the real and the settable
 * clock. SystemClock breaks the system time into local fields and passes them through
 * TicksFromDate, which validates them, counts the days and scales to ticks; PartsFromTicks goes
 * the other way and drops the fraction of a second. Both directions count in years that begin in
 * March and use the same 306-day offset, so they must change together. Moving a FakeClock and
 * measuring between stamps clamp at the limits instead of wrapping.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace engine {

namespace {

	constexpr std::uint64_t maxTicks = std::numeric_limits<std::uint64_t>::max();
	constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
	constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
	constexpr std::uint64_t ticksPerDay = static_cast<std::uint64_t>(TicksPerDay);

	// 0001-01-01 was a Monday.
	constexpr int firstDayOfWeek = 1;

	bool IsLeapYear(int year)
	{
		return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
	}


	int DaysInMonth(int year, int month)
	{
		static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
		return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
	}


	// Days from 0001-01-01 to the date, by counting whole 400-, 100- and 4-year
	// cycles in a year that starts in March, so the leap day falls at its end.
	std::int64_t DaysFromCivil(int year, int month, int day)
	{
		// January and February belong to the March year before. For 2000-01-01, y is 1999, era 4,
		// yearOfEra 399, monthFromMarch 10 and dayOfYear 306, so dayOfEra is 146037 and the result
		// 730119.
		std::int64_t y = year - (month <= 2 ? 1 : 0);
		std::int64_t era = y / 400;
		std::int64_t yearOfEra = y - era * 400;
		std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
		std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
		std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
		// 306 days from 0000-03-01 to 0001-01-01.
		return era * 146097 + dayOfEra - 306;
	}


	void CivilFromDays(std::int64_t daysSinceStart, int& year, int& month, int& day)
	{
		std::int64_t z = daysSinceStart + 306;
		std::int64_t era = z / 146097;
		std::int64_t dayOfEra = z - era * 146097;
		// Takes the leap days out before dividing by 365. On an era's last day, 146096, this is
		// 146096 - 100 + 4 - 1 = 145999, which gives year 399; dividing 146096 directly would give
		// 400.
		std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
		std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
		std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
		day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
		month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
		year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
	}


	std::uint64_t AddSaturating(std::uint64_t ticks, std::int64_t delta)
	{
		if(delta >= 0) {
			std::uint64_t up = static_cast<std::uint64_t>(delta);
			return ticks > maxTicks - up ? maxTicks : ticks + up;
		}
		// Negating int64's lowest value would overflow; take its magnitude unsigned.
		std::uint64_t down = static_cast<std::uint64_t>(-(delta + 1)) + 1;
		// Stops at 1 because a stamp of 0 means never set.
		return ticks <= down ? 1 : ticks - down;
	}
}



Clock::~Clock() = default;



std::uint64_t SystemClock::NowTicks() const
{
	using namespace std::chrono;
	system_clock::time_point now = system_clock::now();
	std::time_t seconds = system_clock::to_time_t(now);
	// to_time_t may round; take the fraction from the whole second it chose.
	std::int64_t fraction = duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(
		now - system_clock::from_time_t(seconds)).count();
	// When the chosen second lies after now, borrow one: a fraction of -3,000,000 ticks becomes
	// 7,000,000 in the second before.
	if(fraction < 0) {
		--seconds;
		fraction += TicksPerSecond;
	}

	std::tm local{};
#ifdef _WIN32
	localtime_s(&local, &seconds);
#else
	localtime_r(&seconds, &local);
#endif
	// A leap second reported as 60 is held at 59, since TicksFromDate would reject it and return
	// 0.
	std::uint64_t whole = TicksFromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
		local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
	// A rejected date must stay exactly 0; adding the fraction would make it look like a real
	// stamp.
	return whole == 0 ? 0 : whole + static_cast<std::uint64_t>(fraction);
}



FakeClock::FakeClock()
	: now(TicksFromDate(2000, 1, 1))
{
}



FakeClock::FakeClock(std::uint64_t ticks)
	: now(ticks)
{
}



std::uint64_t FakeClock::NowTicks() const
{
	return now;
}



void FakeClock::Set(std::uint64_t ticks)
{
	now = ticks;
}



void FakeClock::AdvanceSeconds(double seconds)
{
	double ticks = std::round(seconds * static_cast<double>(TicksPerSecond));
	// NaN fails both range tests below and would reach the integer cast, whose result is undefined
	// for it.
	if(std::isnan(ticks))
		return;
	// 2^63 is exactly representable; anything at or beyond it saturates.
	constexpr double limit = 9223372036854775808.0;
	if(ticks >= limit)
		AdvanceTicks(int64Max);
	else if(ticks <= -limit)
		AdvanceTicks(int64Min);
	else
		AdvanceTicks(static_cast<std::int64_t>(ticks));
}



void FakeClock::AdvanceTicks(std::int64_t ticks)
{
	now = AddSaturating(now, ticks);
}



std::uint64_t TicksFromDate(int year, int month, int day, int hour, int minute, int second)
{
	// The month has to be tested before DaysInMonth runs, because it indexes a table of twelve
	// entries.
	if(year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
		return 0;
	if(hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
		return 0;
	std::int64_t days = DaysFromCivil(year, month, day);
	std::int64_t seconds = days * 86'400 + hour * 3'600 + minute * 60 + second;
	return static_cast<std::uint64_t>(seconds) * static_cast<std::uint64_t>(TicksPerSecond);
}



DateParts PartsFromTicks(std::uint64_t ticks)
{
	DateParts parts;
	std::uint64_t days = ticks / ticksPerDay;
	std::uint64_t secondOfDay = ticks % ticksPerDay / static_cast<std::uint64_t>(TicksPerSecond);
	CivilFromDays(static_cast<std::int64_t>(days), parts.year, parts.month, parts.day);
	parts.hour = static_cast<int>(secondOfDay / 3'600);
	parts.minute = static_cast<int>(secondOfDay / 60 % 60);
	parts.second = static_cast<int>(secondOfDay % 60);
	// Day 730119, which is 2000-01-01, gives 730120 % 7 = 6, a Saturday.
	parts.dayOfWeek = static_cast<int>((days + firstDayOfWeek) % 7);
	return parts;
}



std::uint64_t DateOnly(std::uint64_t ticks)
{
	// Tick 0 is itself a midnight, so every day starts on an exact multiple of ticksPerDay.
	return ticks - ticks % ticksPerDay;
}



std::int64_t TicksBetween(std::uint64_t from, std::uint64_t to)
{
	// Take the smaller stamp from the larger, as the unsigned difference would wrap the other way
	// round.
	if(to >= from) {
		std::uint64_t distance = to - from;
		return distance > static_cast<std::uint64_t>(int64Max) ? int64Max : static_cast<std::int64_t>(distance);
	}
	std::uint64_t distance = from - to;
	// The magnitude of int64's lowest value is one more than its highest.
	if(distance > static_cast<std::uint64_t>(int64Max))
		return int64Min;
	return -static_cast<std::int64_t>(distance);
}



double SecondsBetween(std::uint64_t from, std::uint64_t to)
{
	return static_cast<double>(TicksBetween(from, to)) / static_cast<double>(TicksPerSecond);
}

} // namespace engine
