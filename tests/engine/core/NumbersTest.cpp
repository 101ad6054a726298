/*
 * Checks conversion to int, clamped arithmetic and number formatting on the values where they most
 * easily go wrong: exact halves, the limits of int, negative zero, infinity and NaN. Three
 * rounding rules live side by side and must not be mixed up. RoundToInt takes halves to the even
 * neighbour, SaturatingToInt cuts the fraction off, and the text functions take halves away from
 * zero, so 2.5 becomes the number 2 but the text 3. Larger sets of cases sit in tables that a loop
 * runs through, with the input added to the failure message.
 */
#include "engine/core/Numbers.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();
// Serves as an input only. NaN is unequal even to itself, so it could not stand as an expected
// value in EXPECT_EQ.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// One input with the result expected from each of the three conversions.
struct ToIntCase {
	float value;
	int round;
	int ceil;
	int floor;
};

struct IntTextCase {
	int value;
	std::string expected;
};

struct FloatTextCase {
	float value;
	std::string expected;
};

} // namespace



TEST(NumbersTest, FloatToIntRoundsHalvesToEvenAndSaturates)
{
	// 2.5f lies between 2 and 3 and rounds to the even 2, while 1.5f also gives 2. The case
	// 0.49999997f catches rounding done by adding 0.5 and taking the floor: that sum comes out as
	// 1 in float arithmetic, though the right answer is 0.
	const std::vector<ToIntCase> cases = {
		{0.f, 0, 0, 0},
		{0.5f, 0, 1, 0},
		{1.5f, 2, 2, 1},
		{2.5f, 2, 3, 2},
		{-0.5f, 0, 0, -1},
		{-1.5f, -2, -1, -2},
		{-2.5f, -2, -2, -3},
		{0.49999997f, 0, 1, 0},
		{1.2f, 1, 2, 1},
		{-1.2f, -1, -1, -2},
		{1000.f, 1000, 1000, 1000},
		// The largest float below 2^31 still converts exactly.
		{2147483520.f, 2147483520, 2147483520, 2147483520},
		{2147483648.f, intMax, intMax, intMax},
		{-2147483648.f, intMin, intMin, intMin},
		{3e9f, intMax, intMax, intMax},
		{-3e9f, intMin, intMin, intMin},
		{inf, intMax, intMax, intMax},
		{-inf, intMin, intMin, intMin},
		{nan, 0, 0, 0},
	};
	for(const ToIntCase& c : cases) {
		// Names the input if one of the three checks below fails.
		SCOPED_TRACE(c.value);
		EXPECT_EQ(RoundToInt(c.value), c.round);
		EXPECT_EQ(CeilToInt(c.value), c.ceil);
		EXPECT_EQ(FloorToInt(c.value), c.floor);
	}
}



TEST(NumbersTest, SaturatingToIntTruncatesTowardZero)
{
	// A double holds each int exactly, so the table can probe just past the limits: 2147483647.9
	// still truncates to intMax. For 1e12, infinity or NaN a plain cast to int is undefined
	// behaviour in C++, so these must be settled before converting.
	const std::vector<std::pair<double, int>> cases = {
		{2.9, 2},
		{-2.9, -2},
		{2147483647., intMax},
		{2147483647.9, intMax},
		{1e12, intMax},
		{-2147483648., intMin},
		{-2147483648.9, intMin},
		{-1e12, intMin},
		{std::numeric_limits<double>::infinity(), intMax},
		{std::numeric_limits<double>::quiet_NaN(), 0},
	};
	for(const auto& [value, expected] : cases)
		EXPECT_EQ(SaturatingToInt(value), expected) << value;
}



TEST(NumbersTest, SaturatingArithmeticSticksAtTheLimits)
{
	EXPECT_EQ(AddSaturating(2, 3), 5);
	EXPECT_EQ(AddSaturating(intMax, 1), intMax);
	EXPECT_EQ(AddSaturating(intMax - 5, 10), intMax);
	EXPECT_EQ(AddSaturating(intMin, -1), intMin);
	// 2147483647 - 2147483648 is -1. Operands of opposite sign cannot overflow, so nothing may be
	// clamped here.
	EXPECT_EQ(AddSaturating(intMax, intMin), -1);
	EXPECT_EQ(MultiplySaturating(-4, 5), -20);
	EXPECT_EQ(MultiplySaturating(100000, 100000), intMax);
	EXPECT_EQ(MultiplySaturating(-100000, 100000), intMin);
	// The true product is 2147483648, one more than an int can hold.
	EXPECT_EQ(MultiplySaturating(intMin, -1), intMax);
	EXPECT_EQ(MultiplySaturating(intMin, 1), intMin);
}



TEST(NumbersTest, GroupedIntegers)
{
	// 999 and 1000 stand on either side of the first comma, and 999999999 must not get a leading
	// one. intMin has no positive counterpart in int, so simply negating it to obtain the digits
	// would overflow.
	const std::vector<IntTextCase> cases = {
		{0, "0"},
		{999, "999"},
		{1000, "1,000"},
		{12000, "12,000"},
		{-12000, "-12,000"},
		{1234567, "1,234,567"},
		{999999999, "999,999,999"},
		{intMax, "2,147,483,647"},
		{intMin, "-2,147,483,648"},
	};
	for(const IntTextCase& c : cases)
		EXPECT_EQ(FormatGrouped(c.value), c.expected) << c.value;
}



TEST(NumbersTest, GroupedFloatsRoundHalvesAwayFromZero)
{
	// 2147483647.f is stored as 2147483648. Seven digits of that are 2147484, and three zeros fill
	// it up to 2,147,484,000.
	const std::vector<FloatTextCase> cases = {
		{0.5f, "1"},
		{1.5f, "2"},
		{2.5f, "3"},
		{-0.5f, "-1"},
		{-1.5f, "-2"},
		{12.5f, "13"},
		{0.4f, "0"},
		// Rounded to zero: no minus sign.
		{-0.4f, "0"},
		{-0.f, "0"},
		{1000.f, "1,000"},
		{-12000.f, "-12,000"},
		// A float holds 999,999,999 as one billion.
		{999999999.f, "1,000,000,000"},
		// Only seven digits of a float are shown, the rest are zeros.
		{2147483647.f, "2,147,484,000"},
		{3e9f, "3,000,000,000"},
		{nan, "NaN"},
		{inf, "Infinity"},
		{-inf, "-Infinity"},
	};
	for(const FloatTextCase& c : cases)
		EXPECT_EQ(FormatGrouped(c.value), c.expected) << c.value;

	// A double keeps this value exactly and shows all nine digits, where the float case above ends
	// at one billion.
	EXPECT_EQ(FormatGrouped(999999999.), "999,999,999");
	EXPECT_EQ(FormatGrouped(2.5), "3");
	EXPECT_EQ(FormatGrouped(-1.5), "-2");
	EXPECT_EQ(FormatGrouped(1e15), "1,000,000,000,000,000");
}



TEST(NumbersTest, FloatPatterns)
{
	// Carries its own formatter, so one table can cover several functions.
	struct Case {
		std::function<std::string(float)> format;
		float value;
		std::string expected;
	};
	// The count is captured by value because the returned lambda is called long after this call
	// has ended.
	auto decimals = [](int count) {
		return [count](float value) { return FormatDecimals(value, count); };
	};
	auto integer = [](float value) { return FormatInteger(value); };
	auto twoDigits = [](float value) { return FormatTwoDigits(value); };
	auto general = [](float value) { return FormatGeneral(value); };
	// The count of decimals is an upper limit: 12.5f at two places stays 12.5, and 9.96f at one
	// place carries over to 10. FormatGeneral writes 1e7f in full instead of using an exponent.
	const std::vector<Case> cases = {
		{integer, 12.5f, "13"},
		{integer, 12000.f, "12000"},
		{integer, -0.4f, "0"},
		{integer, -2.5f, "-3"},
		{decimals(1), 1.25f, "1.3"},
		{decimals(1), -1.25f, "-1.3"},
		{decimals(1), 1000.f, "1000"},
		{decimals(1), 0.04f, "0"},
		{decimals(1), 9.96f, "10"},
		{decimals(2), 12.5f, "12.5"},
		{decimals(2), 25.f, "25"},
		// 1.005 is just below the half as a float; the half shows in its digits.
		{decimals(2), 1.005f, "1.01"},
		{decimals(4), 0.000125f * 100.f, "0.0125"},
		{decimals(4), 0.0125f * 100.f, "1.25"},
		// Binary noise of the product (7.0000005) never shows.
		{decimals(4), 0.07f * 100.f, "7"},
		{twoDigits, 59.6f, "60"},
		{twoDigits, 5.3f, "05"},
		{twoDigits, 0.f, "00"},
		{twoDigits, -5.f, "-05"},
		{twoDigits, -0.3f, "00"},
		{twoDigits, 125.f, "125"},
		{general, 25.f, "25"},
		{general, 12.3f, "12.3"},
		{general, 1.2f, "1.2"},
		{general, -0.5f, "-0.5"},
		{general, 0.0001f, "0.0001"},
		{general, 1e7f, "10000000"},
		{general, 123456789.f, "123456800"},
		{general, nan, "NaN"},
	};
	for(const Case& c : cases)
		EXPECT_EQ(c.format(c.value), c.expected) << c.value << " -> " << c.expected;

	// 0.125 is exact in binary, so this is a true half between 0.12 and 0.13.
	EXPECT_EQ(FormatDecimals(0.125, 2), "0.13");
	EXPECT_EQ(FormatInteger(0.5), "1");
}



TEST(NumbersTest, IntPatterns)
{
	EXPECT_EQ(FormatTwoDigits(5), "05");
	// The padding counts digits only; the minus sign comes on top of the two.
	EXPECT_EQ(FormatTwoDigits(-5), "-05");
	EXPECT_EQ(FormatTwoDigits(0), "00");
	EXPECT_EQ(FormatTwoDigits(125), "125");
	EXPECT_EQ(FormatGeneral(-5), "-5");
	EXPECT_EQ(FormatGeneral(1000000), "1000000");
	// An int keeps all its digits, with no cut to seven as for a float.
	EXPECT_EQ(FormatGeneral(intMin), "-2147483648");
}
