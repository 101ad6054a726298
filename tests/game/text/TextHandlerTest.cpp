/*
 * Pins the exact strings TextHandler returns for language lookup, numbers, percentages, shortened
 * currency, durations and placeholder filling. The records are built by hand, so the results don't
 * depend on the shipped content. Most formatters are checked through one table of deferred calls,
 * which a single loop runs and compares. Results are optional strings: an absent text gives no
 * string, which is a different outcome from an empty one.
 */
#include "game/text/TextHandler.h"

#include "game/model/Language.h"
#include "game/model/LocaleText.h"
#include "game/model/ValueRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// Fills English only, so every translated field starts empty.
LocaleText Text(const std::string& english)
{
	LocaleText text;
	text.english = english;
	return text;
}

// The unit words are made up to differ from the built-in short units d, h, m and s, so a result
// shows which set was used.
Language MakeLanguage(int code)
{
	Language language;
	language.systemLanguage = code;
	language.days = "dd";
	language.hours = "hh";
	language.minutes = "mm";
	language.seconds = "ss";
	return language;
}

// One formatter call and the text it must give; nullopt means "no string".
struct Case {
	// Printed when the row fails. Many rows share a label, so the expected string tells them
	// apart.
	const char* what;
	// Called later, from the loop, so whatever it captures by reference must still be alive then.
	std::function<std::optional<std::string>()> run;
	std::optional<std::string> expected;
};

} // namespace



TEST(TextHandlerTest, LookupPicksTheFieldByDeviceCodeWithEnglishFallback)
{
	struct Field {
		int code;
		// A pointer to member lets one loop fill and check a different field for each language.
		std::string LocaleText::*member;
	};
	const std::vector<Field> translated = {
		{Language::French, &LocaleText::french},
		{Language::German, &LocaleText::german},
		{Language::Japanese, &LocaleText::japanese},
		{Language::Korean, &LocaleText::korean},
		{Language::Russian, &LocaleText::russian},
		{Language::Spanish, &LocaleText::spanish},
		{Language::ChineseSimplified, &LocaleText::chineseSimplified},
		{Language::ChineseTraditional, &LocaleText::chineseTraditional},
	};
	for(const Field& field : translated) {
		SCOPED_TRACE(field.code);
		const Language language = MakeLanguage(field.code);
		// With the translation still empty the lookup must fall back to English; once filled, the
		// same call must return it.
		LocaleText text = Text("english");
		EXPECT_EQ(TextHandler::GetLocaleString(&language, &text), "english");
		text.*field.member = "translated";
		EXPECT_EQ(TextHandler::GetLocaleString(&language, &text), "translated");
	}

	// English, a code with no field of its own (a generic Chinese) and no
	// language at all read English even when every translation is filled.
	LocaleText full = Text("english");
	// With every translation filled, picking a wrong field would show up as "translated".
	for(const Field& field : translated)
		full.*field.member = "translated";
	for(int code : {Language::English, 6, 0}) {
		const Language language = MakeLanguage(code);
		EXPECT_EQ(TextHandler::GetLocaleString(&language, &full), "english") << code;
	}
	EXPECT_EQ(TextHandler::GetLocaleString(nullptr, &full), "english");

	// The lookup leaves placeholders and line-break marks alone.
	const LocaleText marked = Text("<0>/n");
	EXPECT_EQ(TextHandler::GetLocaleString(nullptr, &marked), "<0>/n");
	EXPECT_EQ(TextHandler::GetLocaleString(nullptr, nullptr), std::nullopt);
	// A text that exists but is empty gives an empty string, while a null text gives none.
	const LocaleText empty = Text("");
	EXPECT_EQ(TextHandler::GetLocaleString(nullptr, &empty), "");
}



TEST(TextHandlerTest, Formatters)
{
	constexpr int intMax = std::numeric_limits<int>::max();
	const LocaleText number = Text("<0>");
	const LocaleText two = Text("<0> of <1>");
	const LocaleText gold = Text("<0> gold");
	const LocaleText repeated = Text("<0>, <0> and <1>");
	// Most formatters turn the "/n" mark into a real line break, as "Level\n7" shows.
	const LocaleText broken = Text("Level/n<0>");
	// The duration formatters leave "/n" as it is, so their expected strings still contain it.
	const LocaleText timed = Text("Ends in/n<0>");
	const LocaleText hero = Text("Brann");
	// Inserted as the first value of "<0> of <1>", it gives "[<1>] of <1>"; the second value then
	// fills both places.
	const LocaleText withSecond = Text("[<1>]");
	const LocaleText withBreak = Text("a/nb");
	const Language russian = [] {
		Language language = MakeLanguage(Language::Russian);
		language.days = "д";
		language.hours = "ч";
		language.minutes = "мин";
		language.seconds = "с";
		return language;
	}();
	// No language: the English text is read and durations use the short units.
	const Language* none = nullptr;
	using T = TextHandler;
	// Below an hour it shows minutes and seconds, below a day hours and minutes, and beyond that
	// days and hours. 200000 s is 2 days (172800 s) plus 27200 s, which holds 7 full hours: "2d 7h
	// ". Huge values are held to 2147483647 s, which is 24855 days and 3 hours; NaN counts as
	// zero.
	auto time = [&](float seconds) { return T::UpdateStringTime(none, &number, seconds); };
	// Amounts below 10,000, negative ones included, are grouped and not shortened. Thousands are
	// cut off, so 15999 gives 15K. Millions round to one decimal, so 1250000 gives 1.3M. Billions
	// show no decimal in these rows: 2147483647 gives 2B.
	auto currency = [&](int amount) { return T::UpdateCurrencyString(none, &number, amount); };
	// Days and minutes have two digits and hours are not padded. Seconds appear only when days and
	// hours are both zero, and extra seconds carry over: 90 gives 01m30s. The letters stay the
	// same whatever the language's own words are.
	auto compact = [&](int days, int hours, int minutes, int seconds) {
		return T::UpdateStringTime(none, &number, TimeQuantity{days, hours, minutes, seconds});
	};
	Reward reward;
	// Large enough to show that reward quantities are not grouped: the result is "1500", not
	// "1,500".
	reward.quantity = 1500;

	const std::vector<Case> cases = {
		// Whole numbers: grouped, halves away from zero.
		{"int", [&] { return T::UpdateStringSingleInt(none, &number, 1000); }, "1,000"},
		{"int", [&] { return T::UpdateStringSingleInt(none, &number, 999999999); }, "999,999,999"},
		{"int", [&] { return T::UpdateStringSingleInt(none, &number, -12000); }, "-12,000"},
		{"int with break", [&] { return T::UpdateStringSingleInt(none, &broken, 7); }, "Level\n7"},
		{"two ints", [&] { return T::UpdateStringDoubleInt(none, &two, 3, 12000); }, "3 of 12,000"},
		{"float", [&] { return T::UpdateStringSingleFloat(none, &number, 12.5f); }, "13"},
		{"float", [&] { return T::UpdateStringSingleFloat(none, &number, 2.5f); }, "3"},
		{"float", [&] { return T::UpdateStringSingleFloat(none, &number, -0.5f); }, "-1"},
		{"float", [&] { return T::UpdateStringSingleFloat(none, &number, -1.5f); }, "-2"},
		{"two floats", [&] { return T::UpdateStringDoubleFloat(none, &two, 0.5f, 1500.4f); }, "1 of 1,500"},

		// Fractions as percentages.
		{"percent", [&] { return T::UpdatePercent(none, &number, 0.125f); }, "13"},
		{"percent", [&] { return T::UpdatePercent(none, &number, 0.07f); }, "7"},
		{"stat", [&] { return T::UpdateFloatStat(none, &number, 0.125f); }, "12.5"},
		{"stat", [&] { return T::UpdateFloatStat(none, &number, 0.25f); }, "25"},
		{"probability", [&] { return T::UpdateProbability(none, &number, 0.000125f); }, "0.0125"},
		{"probability", [&] { return T::UpdateProbability(none, &number, 0.0125f); }, "1.25"},

		// Shortened amounts around each threshold.
		{"currency", [&] { return currency(0); }, "0"},
		{"currency", [&] { return currency(9999); }, "9,999"},
		{"currency", [&] { return currency(10000); }, "10K"},
		{"currency", [&] { return currency(15999); }, "15K"},
		{"currency", [&] { return currency(999999); }, "999K"},
		{"currency", [&] { return currency(1000000); }, "1M"},
		{"currency", [&] { return currency(1250000); }, "1.3M"},
		// A float turns this amount into one billion before it is divided.
		{"currency", [&] { return currency(999999999); }, "1000M"},
		{"currency", [&] { return currency(1000000000); }, "1B"},
		{"currency", [&] { return currency(2000000000); }, "2B"},
		{"currency", [&] { return currency(intMax); }, "2B"},
		{"currency", [&] { return currency(-12000); }, "-12,000"},
		// The letter closes the whole text.
		{"currency suffix", [&] { return T::UpdateCurrencyString(none, &gold, 12000); }, "12 goldK"},
		{"currency break", [&] { return T::UpdateCurrencyString(none, &broken, 12000); }, "Level\n12K"},

		// Other texts in the placeholders.
		{"single string", [&] { return T::UpdateSingleString(none, &withBreak, &hero); }, "a\nb"},
		{"single string", [&] { return T::UpdateSingleString(none, &gold, &hero); }, "Brann gold"},
		{"absent replacement", [&] { return T::UpdateSingleString(none, &gold, nullptr); }, " gold"},
		{"absent text", [&] { return T::UpdateSingleString(none, nullptr, &hero); }, std::nullopt},
		{"double string", [&] { return T::UpdateDoubleString(none, &two, &hero, &withBreak); }, "Brann of a\nb"},
		// What the first value inserts is filled by the second.
		{"chained", [&] { return T::UpdateDoubleString(none, &two, &withSecond, &hero); }, "[Brann] of Brann"},
		{"number and string", [&] { return T::UpdateFloatAndString(none, &two, 12000, &hero); }, "12,000 of Brann"},
		{"number and absent", [&] { return T::UpdateFloatAndString(none, &two, 3, nullptr); }, "3 of "},
		{"repeated", [&] { return T::UpdateStringDoubleInt(none, &repeated, 1, 2); }, "1, 1 and 2"},
		// A placeholder the formatter does not fill stays visible.
		{"unfilled", [&] { return T::UpdateStringSingleInt(none, &repeated, 1); }, "1, 1 and <1>"},
		{"no placeholder", [&] { return T::UpdateStringSingleInt(none, &hero, 1); }, "Brann"},
		{"absent text", [&] { return T::UpdateStringSingleInt(none, nullptr, 1); }, std::nullopt},

		// The general form: plain digits.
		{"general", [&] { return T::UpdateString(none, &two, 12000, std::string("x")); }, "12000 of x"},
		{"general", [&] { return T::UpdateString(none, &two, -5, &hero); }, "-5 of Brann"},
		{"cost", [&] { return T::UpdateCost(none, &number, 12.3f); }, "12.3"},
		{"cost", [&] { return T::UpdateCost(none, &number, 1500.f); }, "1500"},
		{"reward", [&] { return T::UpdateRewardQuantity(none, &number, reward); }, "1500"},

		// Durations with the short units.
		{"time", [&] { return time(0.f); }, "00m 00s"},
		{"time", [&] { return time(45.f); }, "00m 45s"},
		{"time", [&] { return time(59.6f); }, "00m 60s"},
		{"time", [&] { return time(125.f); }, "02m 05s"},
		{"time", [&] { return time(3599.f); }, "59m 59s"},
		{"time", [&] { return time(3600.f); }, "1h 00m "},
		{"time", [&] { return time(3725.f); }, "1h 02m "},
		{"time", [&] { return time(86399.f); }, "23h 59m "},
		{"time", [&] { return time(86400.f); }, "1d "},
		{"time", [&] { return time(90061.f); }, "1d 1h "},
		{"time", [&] { return time(172800.f); }, "2d 0h "},
		{"time", [&] { return time(200000.f); }, "2d 7h "},
		{"time", [&] { return time(-5.f); }, "00m -05s"},
		{"time", [&] { return time(-125.f); }, "-02m -05s"},
		// A countdown whose end has long passed, as a wrapped unsigned
		// difference: held to the largest whole-second count.
		{"time", [&] { return time(1.8e12f); }, "24855d 3h "},
		{"time", [&] { return time(std::numeric_limits<float>::infinity()); }, "24855d 3h "},
		{"time", [&] { return time(std::numeric_limits<float>::quiet_NaN()); }, "00m 00s"},
		{"time keeps /n", [&] { return T::UpdateStringTime(none, &timed, 45.f); }, "Ends in/n00m 45s"},
		{"time absent", [&] { return T::UpdateStringTime(none, nullptr, 45.f); }, std::nullopt},
		// A language's own words, each followed by a blank.
		{"time words", [&] { return T::UpdateStringTime(&russian, &number, 125.f); }, "02мин 05с "},
		{"time words", [&] { return T::UpdateStringTime(&russian, &number, 200000.f); }, "2д 7ч "},

		// The compact form.
		{"compact", [&] { return compact(1, 2, 5, 0); }, "01d2h05m"},
		{"compact", [&] { return compact(0, 0, 0, 90); }, "00d0h01m30s"},
		{"compact", [&] { return compact(0, 1, 0, 0); }, "00d1h00m"},
		{"compact", [&] { return compact(12, 0, 0, 0); }, "12d0h00m"},
		{"compact", [&] { return T::UpdateStringTime(&russian, &timed, TimeQuantity{0, 0, 1, 5}); }, "Ends in/n00d0h01m05s"},
		{"compact absent", [&] { return T::UpdateStringTime(none, nullptr, TimeQuantity{}); }, std::nullopt},
	};
	// A failed row does not stop the loop, so one run reports every mismatch.
	for(const Case& c : cases)
		EXPECT_EQ(c.run(), c.expected) << c.what;
}



TEST(TextHandlerTest, MultipleStringsAndLineBreaks)
{
	// Eleven values, v0 to v10, are the fewest that reach a two-digit placeholder.
	std::vector<std::string> eleven;
	for(int i = 0; i <= 10; ++i)
		eleven.push_back("v" + std::to_string(i));
	// "<1>" is not a part of "<10>".
	EXPECT_EQ(TextHandler::UpdateMultipleStrings("<1> <10> <1>", eleven), "v1 v10 v1");
	// An empty element still fills its placeholder, with nothing. "<2>" lies past the end of the
	// two-element list and stays.
	EXPECT_EQ(TextHandler::UpdateMultipleStrings("<0>/n<1><2>", {"a", ""}), "a\n<2>");
	// An inserted placeholder of a later element is filled; an earlier one is not.
	EXPECT_EQ(TextHandler::UpdateMultipleStrings("<0> <1>", {"<1>", "<0>"}), "<0> <0>");
	// An empty template stays empty, even with values to insert.
	EXPECT_EQ(TextHandler::UpdateMultipleStrings("", {"a"}), "");

	EXPECT_EQ(TextHandler::AddLineBreaks("one/ntwo/n"), "one\ntwo\n");
	// Only the second slash belongs to the mark; the first is ordinary text and stays.
	EXPECT_EQ(TextHandler::AddLineBreaks("//n"), "/\n");
	// The mark is a slash directly followed by a lower-case n, so "/N" and lone slashes are kept.
	EXPECT_EQ(TextHandler::AddLineBreaks("a/Nb/ /"), "a/Nb/ /");
}
