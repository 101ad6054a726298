#include "game/text/TextHandler.h"

#include "engine/core/Numbers.h"
#include "game/model/Language.h"
#include "game/model/LocaleText.h"
#include "game/model/TextLanguage.h"
#include "game/model/ValueRecords.h"

#include <algorithm>
#include <cmath>

using engine::FormatDecimals;
using engine::FormatGeneral;
using engine::FormatGrouped;
using engine::FormatInteger;
using engine::FormatTwoDigits;
using engine::FloorToInt;
using engine::SaturatingToInt;

namespace {
	constexpr int secondsPerDay = 86400;
	constexpr int secondsPerHour = 3600;
	constexpr int secondsPerMinute = 60;

	// Durations are split with whole seconds held in an int. A countdown whose
	// end already passed can come in as an enormous value (an unsigned tick
	// difference that wrapped), so the seconds are held to what an int and a
	// float share: the largest float below 2^31 and -2^31. NaN counts as zero.
	float ClampSeconds(float seconds)
	{
		constexpr float largest = 2147483520.f;
		constexpr float smallest = -2147483648.f;
		if(std::isnan(seconds))
			return 0.f;
		return std::clamp(seconds, smallest, largest);
	}

	// The length of a duration as the timers count it: each part in int
	// arithmetic (here saturating, so a huge authored value cannot overflow),
	// then summed as floats.
	float SecondsOf(const TimeQuantity& time)
	{
		using engine::MultiplySaturating;
		return static_cast<float>(MultiplySaturating(time.days, secondsPerDay))
			+ static_cast<float>(MultiplySaturating(time.hours, secondsPerHour))
			+ static_cast<float>(MultiplySaturating(time.minutes, secondsPerMinute))
			+ static_cast<float>(time.seconds);
	}
}



std::optional<std::string> TextHandler::GetLocaleString(const Language* language, const LocaleText* localeText)
{
	if(!localeText)
		return std::nullopt;
	if(!language)
		return localeText->english;

	// A text not translated yet, and a device language the game does not
	// ship, read English.
	for(const TextLanguage& entry : textLanguages)
		if(entry.systemLanguage == language->systemLanguage)
		{
			const std::string& translated = localeText->*entry.field;
			return translated.empty() ? localeText->english : translated;
		}
	return localeText->english;
}



std::optional<std::string> TextHandler::UpdateStringSingleInt(const Language* language, const LocaleText* localeText,
	int replacementInteger)
{
	return FillSingle(language, localeText, FormatGrouped(replacementInteger));
}



std::optional<std::string> TextHandler::UpdateStringDoubleInt(const Language* language, const LocaleText* localeText,
	int firstInteger, int secondInteger)
{
	return FillDouble(language, localeText, FormatGrouped(firstInteger), FormatGrouped(secondInteger));
}



std::optional<std::string> TextHandler::UpdateStringSingleFloat(const Language* language, const LocaleText* localeText,
	float replacementFloat)
{
	return FillSingle(language, localeText, FormatGrouped(replacementFloat));
}



std::optional<std::string> TextHandler::UpdateStringDoubleFloat(const Language* language, const LocaleText* localeText,
	float firstFloat, float secondFloat)
{
	return FillDouble(language, localeText, FormatGrouped(firstFloat), FormatGrouped(secondFloat));
}



std::optional<std::string> TextHandler::UpdatePercent(const Language* language, const LocaleText* localeText,
	float percent)
{
	return FillSingle(language, localeText, FormatInteger(percent * 100.f));
}



std::optional<std::string> TextHandler::UpdateFloatStat(const Language* language, const LocaleText* localeText,
	float statAmount)
{
	return FillSingle(language, localeText, FormatDecimals(statAmount * 100.f, 2));
}



std::optional<std::string> TextHandler::UpdateProbability(const Language* language, const LocaleText* localeText,
	float percent)
{
	return FillSingle(language, localeText, FormatDecimals(percent * 100.f, 4));
}



std::optional<std::string> TextHandler::UpdateCurrencyString(const Language* language, const LocaleText* localeText,
	int replacementInteger)
{
	std::optional<std::string> text = GetLocaleString(language, localeText);
	if(!text)
		return std::nullopt;

	// The amount is divided as a float, so anything from 999,999,950 up to a
	// billion already reads as a billion and shows as "1000M".
	const float amount = static_cast<float>(replacementInteger);
	std::string number;
	const char* suffix = "";
	if(replacementInteger >= 1000000000) {
		number = FormatGrouped(FloorToInt(amount / 1000000000.f));
		suffix = "B";
	}
	else if(replacementInteger >= 1000000) {
		number = FormatDecimals(amount / 1000000.f, 1);
		suffix = "M";
	}
	else if(replacementInteger >= 10000) {
		number = FormatGrouped(FloorToInt(amount / 1000.f));
		suffix = "K";
	}
	else
		number = FormatGrouped(amount);

	// The letter closes the whole text rather than following the number: the
	// game's amount texts all end with their placeholder.
	ReplacePlaceholder(*text, 0, number);
	return AddLineBreaks(*text + suffix);
}



std::optional<std::string> TextHandler::UpdateSingleString(const Language* language, const LocaleText* localeText,
	const LocaleText* replacementLocaleText)
{
	return FillSingle(language, localeText, GetLocaleString(language, replacementLocaleText).value_or(""));
}



std::optional<std::string> TextHandler::UpdateDoubleString(const Language* language, const LocaleText* localeText,
	const LocaleText* replacementLocaleText, const LocaleText* secondReplacementLocaleText)
{
	return FillDouble(language, localeText,
		GetLocaleString(language, replacementLocaleText).value_or(""),
		GetLocaleString(language, secondReplacementLocaleText).value_or(""));
}



std::optional<std::string> TextHandler::UpdateFloatAndString(const Language* language, const LocaleText* localeText,
	int replacementInt, const LocaleText* replacementLocaleText)
{
	return FillDouble(language, localeText, FormatGrouped(replacementInt),
		GetLocaleString(language, replacementLocaleText).value_or(""));
}



std::optional<std::string> TextHandler::UpdateString(const Language* language, const LocaleText* localeText,
	int replacementInteger, const std::string& replacementString)
{
	return FillDouble(language, localeText, FormatGeneral(replacementInteger), replacementString);
}



std::optional<std::string> TextHandler::UpdateString(const Language* language, const LocaleText* localeText,
	int replacementInteger, const LocaleText* replacementLocale)
{
	return FillDouble(language, localeText, FormatGeneral(replacementInteger),
		GetLocaleString(language, replacementLocale).value_or(""));
}



std::optional<std::string> TextHandler::UpdateCost(const Language* language, const LocaleText* localeText,
	float replacementFloat)
{
	return FillSingle(language, localeText, FormatGeneral(replacementFloat));
}



std::optional<std::string> TextHandler::UpdateRewardQuantity(const Language* language, const LocaleText* localeText,
	const Reward& reward)
{
	return FillSingle(language, localeText, FormatGeneral(reward.quantity));
}



std::optional<std::string> TextHandler::UpdateStringTime(const Language* language, const LocaleText* localeText,
	float remainingSeconds)
{
	std::optional<std::string> text = GetLocaleString(language, localeText);
	if(!text)
		return std::nullopt;

	// With no language the short units run together, and the seconds, always
	// last, need no blank after them.
	const std::string dayUnit = language ? language->days + " " : "d ";
	const std::string hourUnit = language ? language->hours + " " : "h ";
	const std::string minuteUnit = language ? language->minutes + " " : "m ";
	const std::string secondUnit = language ? language->seconds + " " : "s";

	// Under an hour: minutes and seconds. Under a day: hours and minutes. From
	// a day on: days, and hours once they are not zero or from two days on.
	// Integer division truncates toward zero, so a negative remainder shows as
	// "00m -05s" instead of borrowing from the minutes.
	float rest = ClampSeconds(remainingSeconds);
	std::string duration;
	const int days = SaturatingToInt(rest) / secondsPerDay;
	if(SaturatingToInt(rest) >= secondsPerDay) {
		duration += FormatGeneral(days) + dayUnit;
		rest -= static_cast<float>(days * secondsPerDay);
	}
	const int hours = SaturatingToInt(rest) / secondsPerHour;
	if(SaturatingToInt(rest) >= secondsPerHour || days >= 2) {
		duration += FormatGeneral(hours) + hourUnit;
		rest -= static_cast<float>(hours * secondsPerHour);
	}
	const int minutes = SaturatingToInt(rest) / secondsPerMinute;
	if(days <= 0) {
		duration += FormatTwoDigits(minutes) + minuteUnit;
		rest -= static_cast<float>(minutes * secondsPerMinute);
		// The seconds are rounded, so 59.6 shows as 60 rather than carrying.
		if(hours <= 0)
			duration += FormatTwoDigits(rest) + secondUnit;
	}

	// Countdown texts keep their "/n" as written.
	ReplacePlaceholder(*text, 0, duration);
	return text;
}



std::optional<std::string> TextHandler::UpdateStringTime(const Language* language, const LocaleText* localeText,
	const TimeQuantity& timeQuantity)
{
	std::optional<std::string> text = GetLocaleString(language, localeText);
	if(!text)
		return std::nullopt;

	const float total = ClampSeconds(SecondsOf(timeQuantity));
	const int days = SaturatingToInt(total) / secondsPerDay;
	std::string duration = FormatTwoDigits(days) + "d";
	float rest = total - static_cast<float>(days * secondsPerDay);
	const int hours = SaturatingToInt(rest) / secondsPerHour;
	duration += FormatGeneral(hours) + "h";
	rest -= static_cast<float>(hours * secondsPerHour);
	const int minutes = SaturatingToInt(rest) / secondsPerMinute;
	duration += FormatTwoDigits(minutes) + "m";
	if(total < static_cast<float>(secondsPerHour))
		duration += FormatTwoDigits(std::fmod(rest, static_cast<float>(secondsPerMinute))) + "s";

	ReplacePlaceholder(*text, 0, duration);
	return text;
}



std::string TextHandler::UpdateMultipleStrings(const std::string& defaultString,
	const std::vector<std::string>& replacementStrings)
{
	std::string text = defaultString;
	for(size_t i = 0; i < replacementStrings.size(); ++i)
		ReplacePlaceholder(text, static_cast<int>(i), replacementStrings[i]);
	return AddLineBreaks(text);
}



std::string TextHandler::AddLineBreaks(const std::string& text)
{
	std::string result;
	result.reserve(text.size());
	for(size_t i = 0; i < text.size(); ++i) {
		if(text[i] == '/' && i + 1 < text.size() && text[i + 1] == 'n') {
			result += '\n';
			++i;
		}
		else
			result += text[i];
	}
	return result;
}



void TextHandler::ReplacePlaceholder(std::string& text, int index, std::string_view replacement)
{
	// Built by appending: GCC 12 warns falsely (-Wrestrict) on "<" + std::to_string(index).
	std::string placeholder = "<";
	placeholder += std::to_string(index);
	placeholder += '>';
	std::string result;
	size_t start = 0;
	for(size_t found = text.find(placeholder); found != std::string::npos; found = text.find(placeholder, start)) {
		result.append(text, start, found - start);
		result += replacement;
		start = found + placeholder.size();
	}
	if(start == 0)
		return;
	result.append(text, start, std::string::npos);
	text = std::move(result);
}



std::optional<std::string> TextHandler::FillSingle(const Language* language, const LocaleText* localeText,
	std::string_view replacement)
{
	std::optional<std::string> text = GetLocaleString(language, localeText);
	if(!text)
		return std::nullopt;
	ReplacePlaceholder(*text, 0, replacement);
	return AddLineBreaks(*text);
}



std::optional<std::string> TextHandler::FillDouble(const Language* language, const LocaleText* localeText,
	std::string_view first, std::string_view second)
{
	std::optional<std::string> text = GetLocaleString(language, localeText);
	if(!text)
		return std::nullopt;
	ReplacePlaceholder(*text, 0, first);
	ReplacePlaceholder(*text, 1, second);
	return AddLineBreaks(*text);
}
