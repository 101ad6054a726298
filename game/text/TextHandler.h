// Every text the player reads goes through here. A screen never builds a
// sentence itself: it hands a LocaleText and its numbers or names to one of
// these formatters, which looks the text up in the current language, puts the
// values into its numbered placeholders "<0>", "<1>", ... and turns each "/n"
// into a line break. Numbers are printed through engine/core/Numbers.h, so
// they round and group the same everywhere.
//
// The current language is passed in, not read from a global: nullptr means
// "no current language" (no game controller yet, or no language set), where
// lookups read the English text and durations use the short units "d", "h",
// "m", "s". A LocaleText passed as nullptr is an absent text: the formatter
// then returns no string (std::nullopt), and a widget given none shows nothing.
//
// Placeholders are replaced as plain, case-sensitive text, every occurrence,
// "<0>" before "<1>"; a placeholder a formatter does not fill stays visible.
// What a value inserts is subject to the later steps, so an inserted "<1>" is
// filled by the second value and an inserted "/n" becomes a line break.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Ability;
class BattleItem;
class CollectionItem;
class DescribedUnit;
class Globals;
class Language;
class LocaleText;
class Reward;
class StageAttempt;
class StageUnitTracker;
class UnitInstance;
struct ItemStat;
struct TextReplacement;
struct TimeQuantity;

class TextHandler {
public:
	// The text in the given language; an empty translation, a language the
	// texts have no field for, or no language at all give the English text.
	static std::optional<std::string> GetLocaleString(const Language* language, const LocaleText* localeText);

	// Whole numbers with group separators ("#,0": 12,000); floats rounded half away from zero.
	static std::optional<std::string> UpdateStringSingleInt(const Language* language, const LocaleText* localeText,
		int replacementInteger);
	static std::optional<std::string> UpdateStringDoubleInt(const Language* language, const LocaleText* localeText,
		int firstInteger, int secondInteger);
	static std::optional<std::string> UpdateStringSingleFloat(const Language* language, const LocaleText* localeText,
		float replacementFloat);
	static std::optional<std::string> UpdateStringDoubleFloat(const Language* language, const LocaleText* localeText,
		float firstFloat, float secondFloat);

	// Fractions shown as percentages: whole (0.125 gives 13), up to two
	// decimals for stat bonuses (12.5), up to four for drop chances (0.0125).
	static std::optional<std::string> UpdatePercent(const Language* language, const LocaleText* localeText,
		float percent);
	static std::optional<std::string> UpdateFloatStat(const Language* language, const LocaleText* localeText,
		float statAmount);
	static std::optional<std::string> UpdateProbability(const Language* language, const LocaleText* localeText,
		float percent);

	// An amount shortened with K (from 10,000), M or B; the letter goes after the whole text.
	static std::optional<std::string> UpdateCurrencyString(const Language* language, const LocaleText* localeText,
		int replacementInteger);

	// Other texts put into the placeholders; an absent one removes its placeholder.
	static std::optional<std::string> UpdateSingleString(const Language* language, const LocaleText* localeText,
		const LocaleText* replacementLocaleText);
	static std::optional<std::string> UpdateDoubleString(const Language* language, const LocaleText* localeText,
		const LocaleText* replacementLocaleText, const LocaleText* secondReplacementLocaleText);
	static std::optional<std::string> UpdateFloatAndString(const Language* language, const LocaleText* localeText,
		int replacementInt, const LocaleText* replacementLocaleText);

	// Numbers in the general form (plain digits, no group separators).
	static std::optional<std::string> UpdateString(const Language* language, const LocaleText* localeText,
		int replacementInteger, const std::string& replacementString);
	static std::optional<std::string> UpdateString(const Language* language, const LocaleText* localeText,
		int replacementInteger, const LocaleText* replacementLocale);
	static std::optional<std::string> UpdateCost(const Language* language, const LocaleText* localeText,
		float replacementFloat);
	static std::optional<std::string> UpdateRewardQuantity(const Language* language, const LocaleText* localeText,
		const Reward& reward);

	// Countdowns, in the language's unit words: minutes and seconds under an
	// hour, hours and minutes under a day, then days and hours. "/n" is kept.
	static std::optional<std::string> UpdateStringTime(const Language* language, const LocaleText* localeText,
		float remainingSeconds);
	// The compact form, always with "d", "h", "m" and "s": 01d2h05m, 00d0h01m30s.
	static std::optional<std::string> UpdateStringTime(const Language* language, const LocaleText* localeText,
		const TimeQuantity& timeQuantity);

	// Works on a finished string: element i of the list fills "<i>", then line breaks.
	static std::string UpdateMultipleStrings(const std::string& defaultString,
		const std::vector<std::string>& replacementStrings);
	// Every "/n" becomes a line feed; nothing else changes.
	static std::string AddLineBreaks(const std::string& text);

	// Ability descriptions with their numbers coloured (TextHandlerDescriptions.cpp):
	// for an owned hero, a hero of the running stage attempt, and a unit in
	// battle (an enemy's numbers scaled by the battle's enemy multiplier).
	static std::optional<std::string> UpdateAbilityDesc(const Language* language, const UnitInstance& unitInstance,
		const Ability& ability, const Globals& globals);
	static std::optional<std::string> UpdateAbilityDesc(const Language* language,
		const StageUnitTracker& stageUnitTracker, const Ability& ability, const Globals& globals,
		const StageAttempt* stageAttempt);
	static std::optional<std::string> UpdateAbilityDesc(const Language* language, const DescribedUnit& unitController,
		const Ability& ability, float enemyStatMultiplier);
	// The colour tag that opens a coloured number: "<color=#RRGGBBAA>".
	static std::string ColorTag(const TextReplacement& replacement);

	// Item texts: the description, and the stat lines scaled by the item's
	// level bonus (a variant item shows its base item's lines with its own values).
	static std::optional<std::string> UpdateItemDesc(const Language* language, const BattleItem& battleItem);
	static std::vector<std::optional<std::string>> GetItemStatLocales(const Language* language,
		const BattleItem& battleItem);
	static std::vector<std::optional<std::string>> GetItemStatLocales(const Language* language,
		const CollectionItem& collectionItem);
	static std::optional<std::string> GetItemStatLocale(const Language* language, const ItemStat& itemStat,
		float levelBonus);
	// Without level bonus and without bringing numbers to halves and tenths.
	static std::optional<std::string> GetItemStatLocale(const Language* language, const ItemStat& itemStat);
	// One stat line of a variant item: the base line's text with the variant's overrides.
	static std::optional<std::string> GetClonedItemStatLocale(const Language* language, const ItemStat& baseItemStat,
		const BattleItem& variant, float levelBonus);


private:
	// Replaces every "<index>" of the text, scanning left to right; what is
	// inserted is not scanned again for the same placeholder.
	static void ReplacePlaceholder(std::string& text, int index, std::string_view replacement);
	// Looks the text up, fills "<0>" and applies the line breaks.
	static std::optional<std::string> FillSingle(const Language* language, const LocaleText* localeText,
		std::string_view replacement);
	// The same for "<0>" and then "<1>".
	static std::optional<std::string> FillDouble(const Language* language, const LocaleText* localeText,
		std::string_view first, std::string_view second);
};
