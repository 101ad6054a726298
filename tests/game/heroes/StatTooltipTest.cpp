// The stat tooltip and its rows: the six texts a row picks from by source,
// effect type and sign, and the three variants opened through the screen
// base: the stat alone, a hero of the running stage with its items, and a
// unit in battle with its lasting effects and its stun.
#include "../ui/ScreenTestSupport.h"

#include "engine/ui/Text.h"
#include "game/combat/PersistentEffectTracker.h"
#include "game/heroes/StatBuff.h"
#include "game/heroes/StatTooltip.h"
#include "game/model/CollectionItem.h"
#include "game/model/Content.h"
#include "game/model/GameController.h"
#include "game/model/StageUnitTracker.h"
#include "game/ui/LocaleObject.h"
#include "tests/support/BattleBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using test::ScreenTest;
using test::TestScreen;

namespace {

// Feeds items, lasting effects and a stun to stat rows, then reads back which label is active, its
// text and its colour. The fixture registers the tooltip's template and gives the battle builder
// its own copy of the controller's globals. One test fills a single row directly through its
// Initialize overloads; the other two open the whole tooltip through a screen and compare its rows
// as strings. The helpers read the built objects, so the tests judge what is displayed and not how
// it was computed.
class StatTooltipTest : public ScreenTest {
protected:
	StatTooltipTest()
	{
		templates[SharedObject::StatTooltip] = &StatTooltip::Build;
		builder.globals = *game.Controller().globals;
		// The battle points at the builder's copy made on the line above, not at the controller's
		// own globals, so a later change to one is not seen by the other.
		builder.battle.globals = &builder.globals;
	}

	// The text a row or tooltip shows, by the field's object name; empty
	// when that text is hidden.
	static std::string Shown(const engine::Handle<LocaleObject>& label)
	{
		// The whole parent chain counts here: a label that is on inside a hidden parent still
		// reads as empty. A missing label reads the same way.
		if(!label || !label->GetObject()->ActiveInHierarchy())
			return {};
		return label->text->text;
	}

	// Checks the own active flag of the six labels and returns a name only when exactly one is on.
	// Matching a field name therefore also proves that the other five are off.
	static const char* ShownField(const StatBuff& row)
	{
		const std::pair<const engine::Handle<LocaleObject>*, const char*> fields[] = {
			{&row.quantityText, "quantity"}, {&row.minusQuantityText, "minusQuantity"}, {&row.percentText, "percent"},
			{&row.minusPercentText, "minusPercent"}, {&row.percentQuantityText, "percentQuantity"},
			{&row.minusPercentQuantityText, "minusPercentQuantity"}};
		const char* shown = "none";
		int count = 0;
		for(const auto& [field, name] : fields)
			if((*field)->GetObject()->ActiveSelf()) {
				shown = name;
				++count;
			}
		return count == 1 ? shown : "several";
	}

	// The visible rows of a tooltip, as "field: text".
	static std::vector<std::string> Rows(const StatTooltip& tooltip)
	{
		std::vector<std::string> rows;
		// Strings follow child order, which lets a test check the order of the rows as well as
		// their content. A row with two active labels would add two strings, both starting with
		// "several".
		for(const auto& child : tooltip.statBuffEntriesTransform->Children())
			if(child->ActiveSelf()) {
				const StatBuff& row = *child->GetComponent<StatBuff>();
				const engine::Handle<LocaleObject>* fields[] = {&row.quantityText, &row.minusQuantityText,
					&row.percentText, &row.minusPercentText, &row.percentQuantityText, &row.minusPercentQuantityText};
				for(const engine::Handle<LocaleObject>* field : fields)
					if((*field)->GetObject()->ActiveSelf())
						rows.push_back(std::string(ShownField(row)) + ": " + (*field)->text->text);
			}
		return rows;
	}

	// Searches the content pack by type. If no stat has that type the first one is returned, so a
	// wrong type shows up as unexpected tooltip text and not as a failure here.
	const Stat& StatOf(StatType type) const
	{
		for(const Stat* stat : test::GameFixture::Pack().stats.All())
			if(stat->statType == type)
				return *stat;
		return *test::GameFixture::Pack().stats.All().front();
	}

	test::BattleBuilder builder;
};


// Reads the colour from the controller's globals at the time of the call, so a controller must
// exist; the fixture's constructor has already asked for one.
engine::Color Green()
{
	const Color& c = GameController::instance->globals->greenTextColor;
	return {c.r, c.g, c.b, c.a};
}


engine::Color Red()
{
	const Color& c = GameController::instance->globals->redTextColor;
	return {c.r, c.g, c.b, c.a};
}

} // namespace



TEST_F(StatTooltipTest, EachRowShowsOneTextByItsSourceTypeAndSign)
{
	TestScreen& screen = MakeScreen(false, false);
	engine::Object* object = game.engine.Instantiate([](engine::Object* parent) {
		return StatBuff::Build(parent, 600.f);
	}, screen.canvas.Get());
	object->SetActive(true);
	game.engine.Step();
	// This one row serves all the cases in turn, so each Initialize must also switch off the label
	// that the case before it left on.
	StatBuff& row = *object->GetComponent<StatBuff>();
	BattleItem item;
	item.icon.sprite = "art/items/oak_cudgel.svg";
	const Adventurer& definition = builder.NewDefinition(false, "Hero", 100.f, 100.f, 10.f);
	UnitController& unit = builder.Hero(0, &definition, test::TF);
	StatusEffect stun;

	enum class Source { Item, Lasting, Status };
	// For items and lasting effects, value is a fraction and base is the stat it applies to: 0.1
	// on a base of 200 reads "+10% (+20)". Armor and ability power ignore the base and show the
	// fraction times 100, so 0.125 reads "+12.5". The stun's value is already a percentage, so
	// -100 reads "-100%".
	struct Case {
		const char* what;
		Source source;
		EffectType type;
		float base;
		float value;
		const char* field;
		const char* text;
		bool green;
	};
	using E = EffectType;
	// Zero is where the sources part: an item's critical chance of 0 counts as a gain, a lasting
	// one as a loss, and armor of 0 as a loss for both. Slows differ too, with a minus sign from
	// an item and none from a lasting effect. Keep the stun last, because the check after the loop
	// relies on the label it leaves on.
	const Case cases[] = {
		{"item armor up", Source::Item, E::BuffArmor, 0.f, 0.125f, "quantity", "+12.5", true},
		{"item ability power down", Source::Item, E::BuffAbilityPower, 0.f, -0.1f, "minusQuantity", "-10", false},
		{"item armor of nothing is red", Source::Item, E::BuffArmor, 0.f, 0.f, "minusQuantity", "0", false},
		{"item critical chance up", Source::Item, E::BuffCriticalChance, 0.1f, 0.05f, "percent", "+5%", true},
		{"item critical chance of nothing is green", Source::Item, E::BuffCriticalChance, 0.1f, 0.f, "percent", "+0%",
			true},
		{"item critical chance down", Source::Item, E::BuffCriticalChance, 0.1f, -0.02f, "minusPercent", "-2%", false},
		{"item slow", Source::Item, E::Slow, 0.f, 0.25f, "minusPercent", "-25%", false},
		{"item attack up", Source::Item, E::BuffAttack, 200.f, 0.1f, "percentQuantity", "+10% (+20)", true},
		{"item attack down", Source::Item, E::BuffAttack, 200.f, -0.1f, "minusPercentQuantity", "-10% (-20)", false},
		{"lasting armor up", Source::Lasting, E::BuffArmor, 0.f, 0.3f, "quantity", "+30", true},
		{"lasting armor of nothing", Source::Lasting, E::BuffArmor, 0.f, 0.f, "minusQuantity", "0", false},
		{"lasting critical chance up", Source::Lasting, E::BuffCriticalChance, 0.1f, 0.2f, "percent", "+20%", true},
		{"lasting critical chance of nothing is red", Source::Lasting, E::BuffCriticalChance, 0.1f, 0.f, "minusPercent",
			"0%", false},
		{"lasting slow", Source::Lasting, E::Slow, 0.f, 0.5f, "minusPercent", "50%", false},
		{"lasting speed up", Source::Lasting, E::BuffSpeed, 10.f, 0.5f, "percentQuantity", "+50% (+5)", true},
		{"lasting attack down", Source::Lasting, E::BuffAttack, 100.f, -0.25f, "minusPercentQuantity", "-25% (-25)",
			false},
		{"a stun takes the whole speed", Source::Status, E::None, 0.f, -100.f, "minusPercent", "-100%", false},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		PersistentEffect& effect = builder.NewLasting(c.type, c.value, c.what);
		auto tracker = std::make_shared<PersistentEffectTracker>(&effect, &unit, &unit);
		// Value and instance count are set by hand, so the row shows the table's number and not
		// one worked out by applying the effect.
		tracker->effectValue = c.value;
		tracker->instances = 1;
		// Each source has its own overload: an item row is told the type and value, a lasting row
		// takes them from the tracker, and a stun row gets just the number.
		switch(c.source) {
			case Source::Item:
				row.Initialize(&item, c.base, c.type, c.value);
				break;
			case Source::Lasting:
				row.Initialize(tracker.get(), c.base);
				break;
			case Source::Status:
				row.Initialize(&stun, c.value);
				break;
		}
		EXPECT_STREQ(ShownField(row), c.field);
		const engine::Handle<LocaleObject>* fields[] = {&row.quantityText, &row.minusQuantityText, &row.percentText,
			&row.minusPercentText, &row.percentQuantityText, &row.minusPercentQuantityText};
		for(const engine::Handle<LocaleObject>* field : fields)
			if((*field)->GetObject()->ActiveSelf()) {
				EXPECT_EQ((*field)->text->text, c.text);
				const engine::Color expected = c.green ? Green() : Red();
				const engine::Color shown = (*field)->text->color;
				// Alpha is left out of the comparison, so a row may fade its text without failing
				// here.
				EXPECT_TRUE(shown.r == expected.r && shown.g == expected.g && shown.b == expected.b) << c.what;
			}
	}
	// A row without its source changes nothing.
	row.Initialize(static_cast<const BattleItem*>(nullptr), 1.f, EffectType::BuffAttack, 1.f);
	// The label is still the stun's. Had the call with a null item drawn anything, a raise of
	// attack would have switched to percentQuantity.
	EXPECT_STREQ(ShownField(row), "minusPercent");
}



TEST_F(StatTooltipTest, AStageHeroShowsItsOwnValueAndARowPerItemThatRaisesTheStat)
{
	GameController& controller = game.Controller();
	engine::Object* object = engine::Object::Create("Armory");
	// The object stays inactive until the screen has its popup list and templates, so both are in
	// place when it first becomes active.
	object->SetActive(false);
	auto* armory = object->AddComponent<TestScreen>();
	armory->Make({SharedObject::StatTooltip});
	armory->templates = &templates;
	object->SetActive(true);
	game.engine.Step();
	auto* tooltip = armory->Instance(SharedObject::StatTooltip)->GetComponent<StatTooltip>();
	ASSERT_NE(tooltip, nullptr);

	// A hero of attack 200 wearing two items that raise it by 10 % and 5 %, at
	// collection level 1, and one that raises its health.
	const Adventurer& definition = builder.NewDefinition(false, "Hero", 500.f, 200.f, 10.f);
	const PersistentEffect& sharp = builder.Lasting(EffectType::BuffAttack, 0.1f);
	const PersistentEffect& keen = builder.Lasting(EffectType::BuffAttack, 0.05f);
	// This effect does target health, but its value of 0 makes the total zero, which is why the
	// Health tooltip below must stay without rows.
	const PersistentEffect& sturdy = builder.Lasting(EffectType::BuffMaxHealth, 0.f);
	BattleItem items[3];
	const PersistentEffect* effects[3] = {&sharp, &keen, &sturdy};
	StageUnitTracker hero(std::make_shared<UnitInstance>(&definition, 1, 1));
	for(int i = 0; i < 3; ++i) {
		// Distinct ids, 9000 to 9002, keep the three collection records apart.
		items[i].id = 9000 + i;
		items[i].persistentEffects = {effects[i]};
		hero.battleItems[static_cast<size_t>(i)] = &items[i];
		controller.collectionItems.push_back(std::make_shared<CollectionItem>(&items[i], 1, 1));
	}

	// The second round opens the same tooltip instance after a close, so rows or base texts left
	// from the first round would show up as extra or wrong entries.
	for(int round = 1; round <= 2; ++round) {
		SCOPED_TRACE(round);
		armory->ShowStatTooltip(&StatOf(StatType::Attack), &hero);
		EXPECT_TRUE(tooltip->GetObject()->ActiveSelf());
		EXPECT_EQ(Shown(tooltip->baseValueText), "200");
		EXPECT_EQ(Shown(tooltip->baseValuePercentText), "");
		// Both rows are worked out from the base of 200, not from each other: 10 % gives 20 and 5
		// % gives 10. The health item adds no row here.
		EXPECT_EQ(Rows(*tooltip), (std::vector<std::string>{"percentQuantity: +10% (+20)",
			"percentQuantity: +5% (+10)"}));

		// Items whose total for the stat is not positive give no rows; the
		// critical chance base is a percentage.
		armory->ShowStatTooltip(&StatOf(StatType::Health), &hero);
		EXPECT_EQ(Shown(tooltip->baseValueText), "500");
		EXPECT_TRUE(Rows(*tooltip).empty());
		armory->ShowStatTooltip(&StatOf(StatType::CriticalChance), &hero);
		EXPECT_EQ(Shown(tooltip->baseValueText), "");
		EXPECT_EQ(Shown(tooltip->baseValuePercentText), "10%");
		// The stat alone has no base and no rows.
		armory->ShowStatTooltip(&StatOf(StatType::Armor));
		EXPECT_EQ(Shown(tooltip->baseValueText), "");
		EXPECT_FALSE(tooltip->baseText->ActiveSelf());
		EventManager::CloseTooltip();
		game.engine.Step(10);
		EXPECT_FALSE(tooltip->GetObject()->ActiveSelf());
	}
	// The records were built from pointers to this test's local items, so they are removed before
	// those go out of scope. This counts on the three still being the last entries.
	controller.collectionItems.resize(controller.collectionItems.size() - 3);
}



TEST_F(StatTooltipTest, AUnitInBattleShowsItsStunThenSpeedBuffsThenSlows)
{
	game.Controller();
	engine::Object* object = engine::Object::Create("Battle");
	object->SetActive(false);
	auto* battle = object->AddComponent<TestScreen>();
	battle->Make({SharedObject::StatTooltip});
	battle->templates = &templates;
	object->SetActive(true);
	game.engine.Step();
	auto* tooltip = battle->Instance(SharedObject::StatTooltip)->GetComponent<StatTooltip>();
	ASSERT_NE(tooltip, nullptr);

	// The numbers are health, attack and speed; the last two return below as the base values 100
	// and 20.
	const Adventurer& definition = builder.NewDefinition(false, "Hero", 300.f, 100.f, 20.f);
	UnitController& unit = builder.Hero(0, &definition, test::TF);
	// Puts a tracker straight into the unit's list with one instance and a fixed value, without
	// going through combat.
	auto add = [&](EffectType type, float value) {
		PersistentEffect& effect = builder.Lasting(type, value);
		auto tracker = std::make_shared<PersistentEffectTracker>(&effect, &unit, &unit);
		tracker->effectValue = value;
		tracker->instances = 1;
		unit.persistentEffectTrackers.push_back(tracker);
	};
	// The slow goes in first and the stun last, the reverse of the expected rows, so the tooltip
	// must order them by kind and not by insertion.
	add(EffectType::Slow, 0.3f);
	add(EffectType::BuffSpeed, 0.5f);
	add(EffectType::BuffAttack, 0.2f);
	add(EffectType::Stun, 1.f);
	// The stun row depends on the unit counting as stunned, so this makes sure that the tracker
	// added by hand is enough for that.
	ASSERT_TRUE(unit.Stunned());

	// After the stat alone, a unit's rows come back.
	battle->ShowStatTooltip(&StatOf(StatType::Speed));
	battle->ShowStatTooltip(&StatOf(StatType::Speed), &unit);
	EXPECT_EQ(Shown(tooltip->baseValueText), "20");
	// The base stays 20 despite the stun, and the speed buff is still measured against it: half of
	// 20 is +10. The attack buff must not appear among these rows.
	EXPECT_EQ(Rows(*tooltip), (std::vector<std::string>{"minusPercent: -100%", "percentQuantity: +50% (+10)",
		"minusPercent: 30%"}));
	battle->ShowStatTooltip(&StatOf(StatType::Attack), &unit);
	EXPECT_EQ(Shown(tooltip->baseValueText), "100");
	EXPECT_EQ(Rows(*tooltip), std::vector<std::string>{"percentQuantity: +20% (+20)"});
	battle->ShowStatTooltip(&StatOf(StatType::Armor), &unit);
	// With a unit, a base of zero is written as "0", whereas a stat opened alone leaves the base
	// text hidden.
	EXPECT_EQ(Shown(tooltip->baseValueText), "0");
	EXPECT_TRUE(Rows(*tooltip).empty());
}
