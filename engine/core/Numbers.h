// The one home for turning numbers into integers and into text. Rules that
// round, truncate or print a number call these functions and nothing else, so
// a value shows and counts the same everywhere in the game.
//
// Float to int conversions saturate: a value beyond the int range gives
// INT_MAX or INT_MIN and NaN gives 0, never undefined behaviour. Wallets and
// counters add and multiply with the saturating helpers for the same reason.
//
// The formatters print a number with one of the game's fixed patterns. They
// never consult the C or C++ locale: the group separator is always "," and the
// decimal mark ".". A float is first reduced to 7 significant decimal digits
// and a double to 15 (an int keeps all its digits), so float noise such as
// 7.0000005 never shows; the pattern then rounds that decimal text half away
// from zero (12.5 gives 13, 1.25 to one decimal gives 1.3). A result that
// rounds to zero has no minus sign. NaN prints as "NaN", infinities as
// "Infinity" and "-Infinity".
#pragma once

#include <string>

namespace engine {

// Float to int. NaN gives 0; values beyond the int range give INT_MAX or INT_MIN.
// Nearest integer, an exact half going to the even neighbour (2.5 gives 2).
int RoundToInt(float value);
// Smallest integer not below the value.
int CeilToInt(float value);
// Largest integer not above the value.
int FloorToInt(float value);
// Truncates toward zero, like a plain cast, but saturating.
int SaturatingToInt(double value);

// Int arithmetic that sticks at INT_MAX or INT_MIN instead of overflowing.
int AddSaturating(int a, int b);
int MultiplySaturating(int a, int b);

// "#,0": a whole number with "," between groups of three digits (12,000).
std::string FormatGrouped(int value);
std::string FormatGrouped(float value);
std::string FormatGrouped(double value);

// "F0": a whole number without group separators (12000).
std::string FormatInteger(float value);
std::string FormatInteger(double value);

// "0.#", "0.##", "0.####" and so on: at most maxDecimals decimals, trailing
// zeros and a bare decimal mark dropped, no group separators (1.3, 12.5, 1000).
std::string FormatDecimals(float value, int maxDecimals);
std::string FormatDecimals(double value, int maxDecimals);

// "00": a whole number of at least two digits, zero-padded (05, -05, 125).
std::string FormatTwoDigits(int value);
std::string FormatTwoDigits(float value);

// The general form: the shortest plain text of the value, never in exponent
// notation and without group separators (25, 12.3, 0.0001).
std::string FormatGeneral(int value);
std::string FormatGeneral(float value);

} // namespace engine
