// Ability and item descriptions: which number each placeholder shows, its
// colour and form, and the halves and tenths of item stat lines.
#include "game/model/Ability.h"
#include "game/model/CombatEffect.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/LocaleText.h"
#include "game/model/UnitInstance.h"
#include "game/text/TextHandler.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The opening tag for an entry whose textColor is left at its default, opaque white, spelt as red,
// green, blue and alpha. Entry() sets no colour, so the expectations below rely on that default.
const std::string white = "<color=#FFFFFFFF>";

struct Fixture {
	LocaleText text;
	CombatEffect effect;
	PersistentEffect lasting;
	Ability ability;
	Globals globals;
	UnitInstance hero;

	std::string Describe(const std::string& english, std::vector<TextReplacement> entries)
	{
		text.english = english;
		ability.abilityDescription = &text;
		ability.textReplacements = std::move(entries);
		return TextHandler::UpdateAbilityDesc(nullptr, hero, ability, globals).value_or("<none>");
	}
};

// The entry keeps a pointer to the effect, so the effect must outlive it, and a value set later
// still shows.
TextReplacement Entry(const CombatEffect* effect, ReplacementType type, int modifier = 0)
{
	TextReplacement entry;
	entry.combatEffect = effect;
	entry.replacementType = type;
	entry.modifierNum = modifier;
	return entry;
}

} // namespace



TEST(DescriptionTest, AbilityNumbersTakeTheirEntrysFormAndColour)
{
	Fixture f;
	f.effect.value = 12.5f;
	EXPECT_EQ(f.Describe("Deals <0> damage", {Entry(&f.effect, ReplacementType::Value)}),
		"Deals " + white + "13</color> damage");

	f.effect.value = 0.25f;
	// The empty entry in front moves the effect's entry to index 1, which is the placeholder
	// number it fills.
	auto percentage = [&](const std::string& text) {
		return f.Describe(text, {TextReplacement{}, Entry(&f.effect, ReplacementType::Percentage)});
	};
	// A percent sign right after the placeholder is drawn inside the colour tag. Without one, only
	// the number is coloured.
	EXPECT_EQ(percentage("<1>% chance"), white + "25%</color> chance");
	EXPECT_EQ(percentage("<1> percent"), white + "25</color> percent");
	// When the text holds "<1>%", that form is the one filled, and a bare "<1>" elsewhere stays as
	// written.
	EXPECT_EQ(percentage("<1>% now, <1> later"), white + "25%</color> now, <1> later");

	// Nothing to insert: the placeholder stays.
	EXPECT_EQ(f.Describe("Lasts <0> turns", {Entry(&f.effect, ReplacementType::Duration)}), "Lasts <0> turns");
	// Armor inserts nothing in an ability description even though the effect has a value; item
	// stat lines below do show it.
	EXPECT_EQ(f.Describe("<0> armor", {Entry(&f.effect, ReplacementType::Armor)}), "<0> armor");
	EXPECT_EQ(f.Describe("<0> and <1>", {TextReplacement{}}), "<0> and <1>");
	// MaxValue is the value over all stacks as a percentage: 0.1 x 4 = 0.4, shown as 40.
	f.lasting.turns = 3;
	f.lasting.maxInstances = 4;
	f.lasting.value = 0.1f;
	EXPECT_EQ(f.Describe("<0> turns, <1> stacks, <2>", {Entry(&f.lasting, ReplacementType::Duration),
		Entry(&f.lasting, ReplacementType::MaxInstances), Entry(&f.lasting, ReplacementType::MaxValue)}),
		white + "3</color> turns, " + white + "4</color> stacks, " + white + "40</color>");
	// A modifier index outside the effect's list inserts nothing.
	EXPECT_EQ(f.Describe("<0>", {Entry(&f.effect, ReplacementType::ModifierValue, 5)}), "<0>");

	// Entry 1 never touches the placeholder of entry 10.
	CombatEffect three;
	three.value = 3.f;
	CombatEffect seven;
	seven.value = 7.f;
	std::vector<TextReplacement> entries(11);
	entries[1] = Entry(&seven, ReplacementType::Value);
	entries[10] = Entry(&three, ReplacementType::Value);
	EXPECT_EQ(f.Describe("<10> hits", entries), white + "3</color> hits");

	// Hero screens keep "/n" as written.
	EXPECT_EQ(f.Describe("a/nb", {}), "a/nb");
}



TEST(DescriptionTest, ColourTagsSpellEightUpperCaseDigits)
{
	TextReplacement entry;
	// 0.5 x 255 = 127.5 rounds up to 128, which is 80 in hex; cutting it off would give 7F.
	entry.textColor = {1.f, 0.5f, 0.f, 1.f};
	EXPECT_EQ(TextHandler::ColorTag(entry), "<color=#FF8000FF>");
	entry.textColor = {0.f, 0.f, 0.f, 0.f};
	EXPECT_EQ(TextHandler::ColorTag(entry), "<color=#00000000>");
}



TEST(DescriptionTest, ItemStatLinesScaleByLevelAndStepToHalvesAndTenths)
{
	LocaleText text;
	text.english = "+<0>";
	CombatEffect effect;
	PersistentEffect lasting;
	// The Duration case has a bonus of 2 and still expects 2, not 4: turns do not scale with the
	// level.
	lasting.turns = 2;
	struct Case {
		ReplacementType type;
		float value;
		float bonus;
		bool ignoreBonus;
		const char* shown;
	};
	// Percentages go to the nearest half after the bonus: 0.25 x 1.5 gives 37.5, and 12.3 becomes
	// 12.5. Armor goes to tenths, so 1.23 becomes 1.2. TotalValue has no number here and leaves
	// its placeholder.
	const Case cases[] = {
		{ReplacementType::Percentage, 0.25f, 1.f, false, "+25"},
		{ReplacementType::Percentage, 0.25f, 1.5f, false, "+37.5"},
		{ReplacementType::Percentage, 0.123f, 1.f, false, "+12.5"},
		{ReplacementType::Value, 10.f, 1.5f, false, "+15"},
		{ReplacementType::Armor, 0.0123f, 1.f, false, "+1.2"},
		{ReplacementType::Percentage, 0.25f, 1.5f, true, "+25"},
		{ReplacementType::Duration, 0.f, 2.f, false, "+2"},
		{ReplacementType::TotalValue, 5.f, 1.f, false, "+<0>"},
	};
	for(const Case& c : cases) {
		ItemStat stat;
		stat.text = &text;
		TextReplacement entry = Entry(c.type == ReplacementType::Duration ? &lasting : &effect, c.type);
		entry.ignoreLevelBonus = c.ignoreBonus;
		effect.value = c.value;
		stat.textReplacements = {entry};
		EXPECT_EQ(TextHandler::GetItemStatLocale(nullptr, stat, c.bonus).value_or("<none>"), c.shown)
			<< static_cast<int>(c.type) << " " << c.value << " x" << c.bonus;
	}

	// The description shows the authored number, with no halving.
	BattleItem item;
	item.itemDescription = &text;
	effect.value = 0.123f;
	item.textReplacements = {Entry(&effect, ReplacementType::Percentage)};
	EXPECT_EQ(TextHandler::UpdateItemDesc(nullptr, item).value_or("<none>"), "+12.3");
}



TEST(DescriptionTest, VariantLinesUseTheOverridesAndTheShorterEntryList)
{
	LocaleText text;
	text.english = "+<0>";
	PersistentEffect effect;
	BattleItem base;
	ItemStat line;
	line.text = &text;
	// Entry 0 has no effect: the variant's single entry fills placeholder 0.
	line.textReplacements = {TextReplacement{}, Entry(&effect, ReplacementType::Value)};
	// The list holds a copy of the line, so later changes must go through base.itemStats.
	base.itemStats = {line};
	BattleItem variant;
	// The variant has no stat lines of its own; they are read through this pointer, so base must
	// stay alive.
	variant.clonedItem = &base;

	// The two values pin rounding to the nearest whole number: halves would turn 12.25 into 12.5,
	// and cutting off would turn 12.75 into 12.
	for(auto [override, shown] : {std::pair{12.25f, "+12"}, std::pair{12.75f, "+13"}}) {
		variant.effectOverrides = {EffectOverride{&effect, override, {}}};
		auto lines = TextHandler::GetItemStatLocales(nullptr, variant);
		ASSERT_EQ(lines.size(), 1u);
		EXPECT_EQ(lines[0].value_or("<none>"), shown);
	}
	// Without an override nothing is inserted.
	variant.effectOverrides.clear();
	// The effect's own value does not stand in for the missing override.
	EXPECT_EQ(TextHandler::GetItemStatLocales(nullptr, variant)[0].value_or("<none>"), "+<0>");
	// A missing text is a missing line.
	base.itemStats[0].text = nullptr;
	EXPECT_FALSE(TextHandler::GetItemStatLocales(nullptr, variant)[0]);
}
