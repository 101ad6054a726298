// Ability and item descriptions: each numbered placeholder filled with a
// number taken from a combat effect. Ability numbers are coloured; item
// numbers are plain, and stat lines grow with the item's collection level.
#include "game/text/TextHandler.h"

#include "engine/core/Numbers.h"
#include "engine/platform/Log.h"
#include "game/model/Ability.h"
#include "game/model/CollectionItem.h"
#include "game/model/CombatEffect.h"
#include "game/model/DescribedUnit.h"
#include "game/model/EffectValues.h"
#include "game/model/Item.h"
#include "game/model/StageAttempt.h"
#include "game/model/UnitInstance.h"

#include <cmath>
#include <functional>

namespace {
	// Replaces every occurrence, scanning left to right; inserted text is not
	// scanned again.
	void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
	{
		// The result grows in a separate string, so a replacement that contains the searched text
		// is not found again. The searched text must not be empty, as it would match at the same
		// place forever; callers pass "<i>" or "<i>%".
		std::string result;
		size_t start = 0;
		for(size_t found = text.find(from); found != std::string::npos; found = text.find(from, start)) {
			result.append(text, start, found - start);
			result += to;
			start = found + from.size();
		}
		// Each match moves start forward by at least one character, so zero means nothing was
		// found and the text stays as it is.
		if(start == 0)
			return;
		result.append(text, start, std::string::npos);
		text = std::move(result);
	}

	std::string Placeholder(size_t index)
	{
		// Built by appending: GCC 12 warns falsely (-Wrestrict) on "<" + std::to_string(index).
		std::string placeholder = "<";
		placeholder += std::to_string(index);
		placeholder += '>';
		return placeholder;
	}

	// Gives null for a null effect as well as for one that is not persistent, so one test covers
	// both before turns or maxInstances are read.
	const PersistentEffect* Lasting(const CombatEffect* effect)
	{
		return dynamic_cast<const PersistentEffect*>(effect);
	}

	const CombatEffectModifier* ModifierAt(const CombatEffect& effect, int index)
	{
		// The sign is tested before the cast, since a negative index would become a huge size_t.
		// The result points into the effect's own list and is good only while that list is
		// unchanged.
		if(index < 0 || static_cast<size_t>(index) >= effect.modifiers.size())
			return nullptr;
		return &effect.modifiers[static_cast<size_t>(index)];
	}

	// Halves and tenths in single precision, halves of the step to the even neighbour.
	float Half(float x)
	{
		// 12.3 doubles to 24.6, rounds to 25 and gives 12.5; 12.25 doubles to 24.5, goes to the
		// even 24 and gives 12.
		return static_cast<float>(engine::RoundToInt(2.f * x)) / 2.f;
	}

	float Tenth(float x)
	{
		// 4.125 is about 41.25 steps, which rounds to 41 and gives about 4.1.
		return static_cast<float>(engine::RoundToInt(x / 0.1f)) * 0.1f;
	}

	float LogMaxValue(float value)
	{
		engine::Log::Debug("Replacement Type = Max Value, MaxValue = {}", value);
		return value;
	}

	// The number an ability entry shows, and whether it takes the percent form;
	// no text when nothing is inserted.
	struct AbilityNumber {
		std::optional<std::string> text;
		bool percent = false;
	};

	// Needs an entry with a combatEffect; AbilityDesc skips the others. The total is a callback
	// run just for TotalValue, so the unit's value is not worked out for other kinds. A kind that
	// needs a persistent effect or a modifier gives no text when that is missing, and the
	// placeholder then stays visible.
	AbilityNumber AbilityNumberOf(const TextReplacement& entry, const std::function<std::optional<float>()>& total)
	{
		const CombatEffect& e = *entry.combatEffect;
		const PersistentEffect* lasting = Lasting(&e);
		const CombatEffectModifier* modifier = ModifierAt(e, entry.modifierNum);
		AbilityNumber number;
		switch(entry.replacementType) {
			case ReplacementType::Value:
				number.text = engine::FormatGrouped(e.value);
				break;
			case ReplacementType::Duration:
				if(lasting)
					number.text = std::to_string(lasting->turns);
				break;
			case ReplacementType::TotalValue:
				if(auto value = total())
					number.text = engine::FormatGrouped(*value);
				break;
			case ReplacementType::Percentage:
				// 0.25 becomes "25" with percent set, which lets AbilityDesc take a directly
				// following "%" into the colour.
				number = {engine::FormatGeneral(e.value * 100.f), true};
				break;
			case ReplacementType::Armor:
				break;
			case ReplacementType::ModifierValue:
				if(modifier)
					number.text = engine::FormatGeneral(modifier->modifierAmount);
				break;
			case ReplacementType::ModifierValuePercent:
				if(modifier)
					number = {engine::FormatGeneral(modifier->modifierAmount * 100.f), true};
				break;
			case ReplacementType::AbsoluteValue:
				number.text = engine::FormatGeneral(std::fabs(e.value));
				break;
			case ReplacementType::AbsolutePercentage:
				number = {engine::FormatGeneral(std::fabs(e.value * 100.f)), true};
				break;
			case ReplacementType::MaxInstances:
				if(lasting)
					number.text = std::to_string(lasting->maxInstances);
				break;
			case ReplacementType::ModifierMultiplier:
				if(modifier)
					number = {engine::FormatGeneral(modifier->modifierMultiplier * 100.f), true};
				break;
			case ReplacementType::RequiredAmount:
				if(modifier)
					number.text = engine::FormatGeneral(modifier->requiredAmount);
				break;
			case ReplacementType::RequiredAmountPercent:
				if(modifier)
					number = {engine::FormatGeneral(modifier->requiredAmount * 100.f), true};
				break;
			case ReplacementType::MaxValue:
				// A value of 0.05 with 4 instances gives 20. The percent flag stays false, so a
				// "%" after the placeholder remains outside the colour tags.
				if(lasting)
					number.text = engine::FormatGeneral(
						LogMaxValue(e.value * static_cast<float>(lasting->maxInstances) * 100.f));
				break;
		}
		return number;
	}

	// The common steps of the three ability builders; total gives the
	// builder's total value of an entry.
	std::optional<std::string> AbilityDesc(const Language* language, const Ability& ability,
		const std::function<std::optional<float>(const TextReplacement&)>& total)
	{
		std::optional<std::string> text = TextHandler::GetLocaleString(language, ability.abilityDescription);
		if(!text)
			return std::nullopt;
		std::string& s = *text;
		// The position in the list is the placeholder's number: entry 2 fills "<2>". An entry
		// whose placeholder is not in the text is skipped before its number is worked out.
		for(size_t i = 0; i < ability.textReplacements.size(); ++i) {
			const std::string placeholder = Placeholder(i);
			if(s.find(placeholder) == std::string::npos)
				continue;
			const TextReplacement& entry = ability.textReplacements[i];
			if(!entry.combatEffect)
				continue;
			const std::string tag = TextHandler::ColorTag(entry);
			AbilityNumber number = AbilityNumberOf(entry, [&]() { return total(entry); });
			if(!number.text)
				continue;
			// With 25, "<0>%" becomes the tag, "25%" and "</color>", so the sign takes the
			// number's colour. If the text has no such "%", none is added.
			const std::string percent = placeholder + "%";
			if(number.percent && s.find(percent) != std::string::npos)
				ReplaceAll(s, percent, tag + *number.text + "%</color>");
			else
				ReplaceAll(s, placeholder, tag + *number.text + "</color>");
		}
		return text;
	}

	// Which column of the item tables a number comes from.
	enum class ItemColumn {
		// The effect's own values, with no bonus and no rounding.
		Description,
		// The effect's values times the level bonus; percentages are brought to halves and armor
		// to tenths.
		StatLine,
		// The variant's override values times the level bonus, brought to halves, armor to tenths.
		Variant,
		// The same numbers as Description, without its debug lines.
		WithoutBonus
	};

	// The factor b is 1 for no bonus. Only the value, percentage and armor kinds of StatLine and
	// Variant use it; turns, instances and modifier amounts do not grow with the level. An empty
	// result leaves the placeholder visible.
	std::optional<float> ItemNumber(const TextReplacement& entry, ItemColumn column, float b,
		const EffectOverride* override)
	{
		const CombatEffect* effect = entry.combatEffect;
		if(!effect)
			return std::nullopt;
		const float v = effect->value;
		const PersistentEffect* lasting = Lasting(effect);
		const CombatEffectModifier* m = ModifierAt(*effect, entry.modifierNum);
		if(column == ItemColumn::Variant && !override)
			return std::nullopt;
		// The zero is never shown: only the Variant column reads o, and without an override it has
		// already returned.
		const float o = override ? override->overrideEffectValue : 0.f;
		const bool plain = column == ItemColumn::Description || column == ItemColumn::WithoutBonus;

		switch(entry.replacementType) {
			case ReplacementType::Value:
				// For a value of 10 and b of 1.23 a stat line gives 12.3, while a variant
				// overriding with 10 gives 12.5.
				return plain ? v : column == ItemColumn::StatLine ? b * v : Half(b * o);
			case ReplacementType::AbsoluteValue:
				return plain ? std::fabs(v) : column == ItemColumn::StatLine ? std::fabs(b * v) : Half(std::fabs(b * o));
			case ReplacementType::Percentage:
				// 0.1 with b of 1.23 is 12.3 percent and shows as 12.5; the plain columns show 10.
				return plain ? v * 100.f : column == ItemColumn::StatLine ? Half(b * v * 100.f) : Half(b * o * 100.f);
			case ReplacementType::AbsolutePercentage:
				if(column == ItemColumn::Description) {
					engine::Log::Debug("NEWVALUE = {}", v * 100.f);
					engine::Log::Debug("ABSOLUTE VALUE OF NEWVALUE = {}", std::fabs(v * 100.f));
				}
				return plain ? std::fabs(v * 100.f)
					: column == ItemColumn::StatLine ? std::fabs(Half(b * v * 100.f)) : std::fabs(Half(b * o * 100.f));
			case ReplacementType::Armor:
				// 0.033 with b of 1.25 is 4.125 percent and shows as 4.1, where halves would give
				// 4.
				return plain ? v * 100.f : column == ItemColumn::StatLine ? Tenth(b * v * 100.f) : Tenth(b * o * 100.f);
			case ReplacementType::Duration:
				// OverrideOf matches an override by its basePersistentEffect, so the turns shown
				// for a variant are those of the base effect.
				if(column == ItemColumn::Variant)
					return override->basePersistentEffect
						? std::optional<float>(static_cast<float>(override->basePersistentEffect->turns)) : std::nullopt;
				return lasting ? std::optional<float>(static_cast<float>(lasting->turns)) : std::nullopt;
			case ReplacementType::ModifierValue:
			case ReplacementType::ModifierValuePercent:
			case ReplacementType::ModifierMultiplier: {
				// A variant shows its own amounts for the modifier; one that gives
				// none shows nothing, as for an absent override.
				if(column == ItemColumn::Variant) {
					// The same modifierNum picks from the variant's overrides here and from the
					// effect's modifiers below, so both lists must keep the same order.
					const std::vector<ModifierOverride>& amounts = override->modifierOverrides;
					if(entry.modifierNum < 0 || entry.modifierNum >= static_cast<int>(amounts.size()))
						return std::nullopt;
					const ModifierOverride& mo = amounts[static_cast<size_t>(entry.modifierNum)];
					if(entry.replacementType == ReplacementType::ModifierValue)
						return mo.overrideModifierAmount;
					if(entry.replacementType == ReplacementType::ModifierValuePercent)
						return mo.overrideModifierAmount * 100.f;
					return mo.overrideModifierMultiplier * 100.f;
				}
				if(!m)
					return std::nullopt;
				if(entry.replacementType == ReplacementType::ModifierValue)
					return m->modifierAmount;
				if(entry.replacementType == ReplacementType::ModifierValuePercent)
					return m->modifierAmount * 100.f;
				return m->modifierMultiplier * 100.f;
			}
			case ReplacementType::MaxInstances:
				if(column == ItemColumn::Variant)
					return override->basePersistentEffect
						? std::optional<float>(static_cast<float>(override->basePersistentEffect->maxInstances))
						: std::nullopt;
				return lasting ? std::optional<float>(static_cast<float>(lasting->maxInstances)) : std::nullopt;
			case ReplacementType::MaxValue:
				if(!lasting)
					return std::nullopt;
				return LogMaxValue(v * static_cast<float>(lasting->maxInstances) * 100.f);
			// These kinds give no number for items, so their placeholders stay in the text.
			case ReplacementType::TotalValue:
			case ReplacementType::RequiredAmount:
			case ReplacementType::RequiredAmountPercent:
				return std::nullopt;
		}
		return std::nullopt;
	}

	// Fill a text's placeholders from a list of entries with plain numbers.
	template <class Number>
	std::optional<std::string> FillItemText(const Language* language, const LocaleText* localeText, size_t count,
		const Number& number)
	{
		std::optional<std::string> text = TextHandler::GetLocaleString(language, localeText);
		if(!text)
			return std::nullopt;
		for(size_t i = 0; i < count; ++i) {
			const std::string placeholder = Placeholder(i);
			// The number is asked for only when its placeholder occurs, so an unused entry costs
			// no work and writes no debug lines.
			if(text->find(placeholder) == std::string::npos)
				continue;
			if(std::optional<float> value = number(i))
				ReplaceAll(*text, placeholder, engine::FormatGeneral(*value));
		}
		// Line breaks come last, after the numbers are in place.
		return TextHandler::AddLineBreaks(*text);
	}

	// The variant's override of an entry's effect.
	const EffectOverride* OverrideOf(const TextReplacement& entry, const BattleItem& variant)
	{
		// Without this test an entry with no effect would match an override whose base effect is
		// null.
		if(!entry.combatEffect)
			return nullptr;
		// Effects are matched by address, not by content. The first match wins, with
		// effectOverrides searched before applyEffectOverrides, and the result points into the
		// variant.
		for(const std::vector<EffectOverride>* list : {&variant.effectOverrides, &variant.applyEffectOverrides})
			for(const auto& candidate : *list)
				if(candidate.basePersistentEffect == entry.combatEffect)
					return &candidate;
		return nullptr;
	}
}



std::string TextHandler::ColorTag(const TextReplacement& replacement)
{
	auto channel = [](float value) {
		// Clamping keeps the byte within 0 to 255 and both digit indexes within 0 to 15. A channel
		// of 0.5 gives 127.5, rounds to the even 128 and is written "80".
		int byte = engine::RoundToInt(std::clamp(value, 0.f, 1.f) * 255.f);
		static const char digits[] = "0123456789ABCDEF";
		return std::string{digits[byte / 16], digits[byte % 16]};
	};
	const Color& c = replacement.textColor;
	return "<color=#" + channel(c.r) + channel(c.g) + channel(c.b) + channel(c.a) + ">";
}



std::optional<std::string> TextHandler::UpdateAbilityDesc(const Language* language, const UnitInstance& unitInstance,
	const Ability& ability, const Globals& globals)
{
	return AbilityDesc(language, ability, [&](const TextReplacement& entry) -> std::optional<float> {
		const CombatEffect& e = *entry.combatEffect;
		// The hero's value goes on as computed, without the floor or ceiling of the other two
		// overloads.
		return EffectValues::ForHero(unitInstance, e.value, e.modifiers, globals);
	});
}



std::optional<std::string> TextHandler::UpdateAbilityDesc(const Language* language,
	const StageUnitTracker& stageUnitTracker, const Ability& ability, const Globals& globals,
	const StageAttempt* stageAttempt)
{
	return AbilityDesc(language, ability, [&](const TextReplacement& entry) -> std::optional<float> {
		const CombatEffect& e = *entry.combatEffect;
		// Rounded down before formatting: 12.7 shows as 12.
		return std::floor(EffectValues::ForRunHero(stageUnitTracker, e.value, e.modifiers, globals, stageAttempt));
	});
}



std::optional<std::string> TextHandler::UpdateAbilityDesc(const Language* language,
	const DescribedUnit& unitController, const Ability& ability, float enemyStatMultiplier)
{
	engine::Log::Debug("UpdateAbilityDesc");
	auto text = AbilityDesc(language, ability, [&](const TextReplacement& entry) -> std::optional<float> {
		// Rounded up before formatting: 12.2 shows as 13.
		return std::ceil(unitController.DescribedValue(*entry.combatEffect, enemyStatMultiplier));
	});
	// AbilityDesc leaves "/n" in the text; of the three overloads this one turns it into line
	// breaks.
	if(text)
		return AddLineBreaks(*text);
	return text;
}



std::optional<std::string> TextHandler::UpdateItemDesc(const Language* language, const BattleItem& battleItem)
{
	const auto& entries = battleItem.textReplacements;
	return FillItemText(language, battleItem.itemDescription, entries.size(), [&](size_t i) {
		return ItemNumber(entries[i], ItemColumn::Description, 1.f, nullptr);
	});
}



std::optional<std::string> TextHandler::GetItemStatLocale(const Language* language, const ItemStat& itemStat,
	float levelBonus)
{
	engine::Log::Debug("GetItemStatLocale()! LevelBonus = {}", levelBonus);
	const auto& entries = itemStat.textReplacements;
	// FillItemText looks the text up again; asking here first lets an absent text return before
	// the log lines below.
	if(!GetLocaleString(language, itemStat.text))
		return std::nullopt;
	for(const auto& entry : entries)
		if(entry.ignoreLevelBonus)
			engine::Log::Debug("Ignore Level Bonus!");
	return FillItemText(language, itemStat.text, entries.size(), [&](size_t i) {
		// A factor of 1 keeps the entry at its base size, but the rounding of the StatLine column
		// still applies.
		const float b = entries[i].ignoreLevelBonus ? 1.f : levelBonus;
		return ItemNumber(entries[i], ItemColumn::StatLine, b, nullptr);
	});
}



std::optional<std::string> TextHandler::GetItemStatLocale(const Language* language, const ItemStat& itemStat)
{
	const auto& entries = itemStat.textReplacements;
	// 0.123 as a percentage shows 12.3 here, while a stat line with a bonus of 1 shows 12.5.
	return FillItemText(language, itemStat.text, entries.size(), [&](size_t i) {
		return ItemNumber(entries[i], ItemColumn::WithoutBonus, 1.f, nullptr);
	});
}



std::optional<std::string> TextHandler::GetClonedItemStatLocale(const Language* language,
	const ItemStat& baseItemStat, const BattleItem& variant, float levelBonus)
{
	// Only the base entries with an effect become the variant's entries, and
	// the base line's placeholders are numbered by that shorter list.
	std::vector<const TextReplacement*> clones;
	// With base entries of no effect, A and B, "<0>" shows A and "<1>" shows B. The pointers lead
	// into baseItemStat, which outlives this call.
	for(const auto& entry : baseItemStat.textReplacements)
		if(entry.combatEffect)
			clones.push_back(&entry);
	return FillItemText(language, baseItemStat.text, clones.size(), [&](size_t i) {
		const TextReplacement& entry = *clones[i];
		const float b = entry.ignoreLevelBonus ? 1.f : levelBonus;
		return ItemNumber(entry, ItemColumn::Variant, b, OverrideOf(entry, variant));
	});
}



std::vector<std::optional<std::string>> TextHandler::GetItemStatLocales(const Language* language,
	const BattleItem& battleItem)
{
	std::vector<std::optional<std::string>> lines;
	// A variant's lines come from the base item's stats, and its own itemStats are not read. Each
	// stat adds one element, empty for an absent text, so positions match the stat list.
	if(battleItem.clonedItem)
		for(const ItemStat& stat : battleItem.clonedItem->itemStats)
			lines.push_back(GetClonedItemStatLocale(language, stat, battleItem, 1.f));
	else
		for(const ItemStat& stat : battleItem.itemStats)
			lines.push_back(GetItemStatLocale(language, stat, 1.f));
	return lines;
}



std::vector<std::optional<std::string>> TextHandler::GetItemStatLocales(const Language* language,
	const CollectionItem& collectionItem)
{
	engine::Log::Debug("GetItemStatLocales for CollectionItem");
	std::vector<std::optional<std::string>> lines;
	// A missing item gives an empty list, whereas a missing text gives an empty element.
	if(!collectionItem.item)
		return lines;
	const BattleItem& battleItem = *collectionItem.item;
	const float levelBonus = collectionItem.LevelBonus();
	if(battleItem.clonedItem)
		for(const ItemStat& stat : battleItem.clonedItem->itemStats)
			lines.push_back(GetClonedItemStatLocale(language, stat, battleItem, levelBonus));
	else
		for(const ItemStat& stat : battleItem.itemStats)
			lines.push_back(GetItemStatLocale(language, stat, levelBonus));
	return lines;
}
