#include "engine/core/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace engine {

namespace {

	constexpr int intMax = std::numeric_limits<int>::max();
	constexpr int intMin = std::numeric_limits<int>::min();

	// Significant decimal digits kept before a pattern is applied: enough to
	// show every float or double faithfully, few enough to hide binary noise.
	constexpr int floatDigits = 7;
	constexpr int doubleDigits = 15;

	int ClampToInt(std::int64_t value)
	{
		if(value > intMax)
			return intMax;
		if(value < intMin)
			return intMin;
		return static_cast<int>(value);
	}


	// A number as decimal text: the value is 0.digits × 10^pointPosition, that is
	// pointPosition of the digits stand before the decimal mark (zero or negative
	// when the value is below 1, more than the digits hold when it ends in zeros).
	struct Decimal {
		bool negative = false;
		std::string digits;
		int pointPosition = 0;
		// NaN or an infinity: printed as a word, never through a pattern.
		std::string special;
	};

	void DropTrailingZeros(Decimal& number)
	{
		while(!number.digits.empty() && number.digits.back() == '0')
			number.digits.pop_back();
	}

	Decimal FromInt(int value)
	{
		Decimal number;
		std::int64_t wide = value;
		number.negative = wide < 0;
		number.digits = std::to_string(std::llabs(wide));
		number.pointPosition = static_cast<int>(number.digits.size());
		DropTrailingZeros(number);
		return number;
	}

	Decimal FromDouble(double value, int significantDigits)
	{
		Decimal number;
		if(std::isnan(value)) {
			number.special = "NaN";
			return number;
		}
		if(std::isinf(value)) {
			number.special = value < 0. ? "-Infinity" : "Infinity";
			return number;
		}
		number.negative = std::signbit(value);
		// Scientific notation with a fixed count of digits rounds the binary value
		// to that many significant digits, whatever its magnitude; to_chars is
		// locale-independent, unlike printf.
		char text[64];
		auto result = std::to_chars(text, text + sizeof(text), std::fabs(value),
			std::chars_format::scientific, significantDigits - 1);
		const char* end = result.ptr;
		const char* it = text;
		for( ; it != end && *it != 'e'; ++it)
			if(*it >= '0' && *it <= '9')
				number.digits += *it;
		int exponent = 0;
		if(it != end)
			std::from_chars(it + 1 + (it[1] == '+'), end, exponent);
		number.pointPosition = exponent + 1;
		DropTrailingZeros(number);
		return number;
	}

	// Rounds to the given number of decimals, an exact half of the last kept
	// digit going away from zero. Works on the decimal digits, so 1.25 is a true
	// half here even though no binary float holds it exactly.
	void RoundHalfAwayFromZero(Decimal& number, int decimals)
	{
		const int keep = number.pointPosition + decimals;
		if(keep >= static_cast<int>(number.digits.size()))
			return;
		if(keep < 0) {
			number.digits.clear();
			return;
		}
		const bool up = number.digits[keep] >= '5';
		number.digits.resize(keep);
		if(up) {
			int i = keep - 1;
			for( ; i >= 0 && number.digits[i] == '9'; --i)
				number.digits[i] = '0';
			if(i >= 0)
				++number.digits[i];
			else {
				number.digits.insert(number.digits.begin(), '1');
				++number.pointPosition;
			}
		}
		DropTrailingZeros(number);
	}

	// Lays out a rounded number: at least minIntegerDigits before the mark, with
	// "," every three digits when grouped, and the digits after the mark up to
	// maxDecimals (trailing zeros were dropped by the rounding).
	std::string Layout(Decimal number, int maxDecimals, int minIntegerDigits, bool grouped)
	{
		if(!number.special.empty())
			return number.special;
		RoundHalfAwayFromZero(number, maxDecimals);
		if(number.digits.empty())
			number.pointPosition = 0;
		const int digitCount = static_cast<int>(number.digits.size());
		auto digitAt = [&](int i) { return i >= 0 && i < digitCount ? number.digits[i] : '0'; };

		std::string integer;
		for(int i = 0; i < number.pointPosition; ++i)
			integer += digitAt(i);
		if(static_cast<int>(integer.size()) < minIntegerDigits)
			integer.insert(0, minIntegerDigits - integer.size(), '0');
		if(grouped)
			for(int i = static_cast<int>(integer.size()) - 3; i > 0; i -= 3)
				integer.insert(i, 1, ',');

		std::string fraction;
		for(int i = number.pointPosition; i < digitCount; ++i)
			fraction += digitAt(i);

		std::string text;
		// Everything rounded away: zero carries no sign.
		if(number.negative && !number.digits.empty())
			text += '-';
		text += integer;
		if(!fraction.empty())
			text += '.' + fraction;
		return text;
	}

} // namespace



int RoundToInt(float value)
{
	if(std::isnan(value))
		return 0;
	// Every float is exact as a double, and so are floor and the difference.
	const double wide = value;
	double lower = std::floor(wide);
	const double fraction = wide - lower;
	if(fraction > .5 || (fraction == .5 && std::fmod(lower, 2.) != 0.))
		lower += 1.;
	return SaturatingToInt(lower);
}



int CeilToInt(float value)
{
	return SaturatingToInt(std::ceil(static_cast<double>(value)));
}



int FloorToInt(float value)
{
	return SaturatingToInt(std::floor(static_cast<double>(value)));
}



int SaturatingToInt(double value)
{
	if(std::isnan(value))
		return 0;
	if(value >= static_cast<double>(intMax))
		return intMax;
	if(value <= static_cast<double>(intMin))
		return intMin;
	return static_cast<int>(value);
}



int AddSaturating(int a, int b)
{
	return ClampToInt(static_cast<std::int64_t>(a) + b);
}



int MultiplySaturating(int a, int b)
{
	return ClampToInt(static_cast<std::int64_t>(a) * b);
}



std::string FormatGrouped(int value)
{
	return Layout(FromInt(value), 0, 1, true);
}



std::string FormatGrouped(float value)
{
	return Layout(FromDouble(value, floatDigits), 0, 1, true);
}



std::string FormatGrouped(double value)
{
	return Layout(FromDouble(value, doubleDigits), 0, 1, true);
}



std::string FormatInteger(float value)
{
	return Layout(FromDouble(value, floatDigits), 0, 1, false);
}



std::string FormatInteger(double value)
{
	return Layout(FromDouble(value, doubleDigits), 0, 1, false);
}



std::string FormatDecimals(float value, int maxDecimals)
{
	return Layout(FromDouble(value, floatDigits), std::max(maxDecimals, 0), 1, false);
}



std::string FormatDecimals(double value, int maxDecimals)
{
	return Layout(FromDouble(value, doubleDigits), std::max(maxDecimals, 0), 1, false);
}



std::string FormatTwoDigits(int value)
{
	return Layout(FromInt(value), 0, 2, false);
}



std::string FormatTwoDigits(float value)
{
	return Layout(FromDouble(value, floatDigits), 0, 2, false);
}



std::string FormatGeneral(int value)
{
	return Layout(FromInt(value), 0, 1, false);
}



std::string FormatGeneral(float value)
{
	// Seven significant digits can reach at most this far past the mark for
	// any float, so nothing is rounded away here.
	constexpr int allDecimals = 60;
	return Layout(FromDouble(value, floatDigits), allDecimals, 1, false);
}

} // namespace engine
