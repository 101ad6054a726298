// The unit info popup and the ability tooltip: filled for a unit in battle
// (opened by holding a unit on the real battle screen, which pauses the
// battle until it closes) and for a hero of the running stage, with their
// rows in order and within their caps.
#include "../ui/ScreenTestSupport.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/BattleState.h"
#include "game/combat/CombatBehaviour.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/EnemyController.h"
#include "game/combat/PersistentEffectTracker.h"
#include "game/combat/PlayerController.h"
#include "game/combat/UnitController.h"
#include "game/combat/view/BattleScreen.h"
#include "game/combat/view/BattleView.h"
#include "game/combat/view/TrayInput.h"
#include "game/combat/view/UnitView.h"
#include "game/heroes/AbilityEntry.h"
#include "game/heroes/AbilityTooltip.h"
#include "game/heroes/HeroWidgets.h"
#include "game/heroes/PopupUnitInfo.h"
#include "game/heroes/StatTooltip.h"
#include "game/heroes/StatusEffectEntry.h"
#include "game/model/Ability.h"
#include "game/model/Adventurer.h"
#include "game/model/CollectionItem.h"
#include "game/model/Content.h"
#include "game/model/GameController.h"
#include "game/model/StageUnitTracker.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UITemplates.h"
#include "tests/support/BattlePlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using test::ScreenTest;
using test::TestScreen;

namespace {

// An absent label and one hidden at any level above it both give an empty string, so comparing
// with "" is how the tests below assert that a label is not on show. A visible label with no text
// gives the same result.
std::string TextOf(const engine::Handle<LocaleObject>& label)
{
	if(!label || !label->GetObject()->ActiveInHierarchy())
		return {};
	return label->text->text;
}

// The abilities of the shown rows, in order.
std::vector<const Ability*> AbilityRows(const PopupUnitInfo& popup)
{
	// The pool keeps its rows when they are not needed and switches them off, so its size says
	// nothing about what is shown.
	std::vector<const Ability*> rows;
	for(size_t i = 0; i < popup.abilityEntries.Size(); ++i) {
		engine::Object* row = popup.abilityEntries.objects[i].Get();
		// This reads the row's own switch, not that of its parents, so rows still count while the
		// view around them is hidden.
		if(row->ActiveSelf())
			rows.push_back(row->GetComponent<AbilityEntry>()->ability);
	}
	return rows;
}

// The order of the result is the order of the pool, which the tests compare with the unit's own
// list of statuses, pointer by pointer.
std::vector<const StatusEffect*> StatusRows(const PopupUnitInfo& popup)
{
	std::vector<const StatusEffect*> rows;
	for(size_t i = 0; i < popup.statusEffectEntries.Size(); ++i) {
		engine::Object* row = popup.statusEffectEntries.objects[i].Get();
		if(row->ActiveSelf())
			rows.push_back(row->GetComponent<StatusEffectEntry>()->statusEffect);
	}
	return rows;
}

// What the definition's abilities give, in the popup's order.
std::vector<const Ability*> Expected(const Adventurer& unit)
{
	std::vector<const Ability*> abilities;
	// The braces fix the order: passive, ability, critical, with the secondary ones after them. A
	// null ability leaves no gap, so a unit without a passive starts with its ability.
	for(const Ability* ability : {unit.passiveAbility, unit.ability, unit.criticalAbility})
		if(ability)
			abilities.push_back(ability);
	abilities.insert(abilities.end(), unit.secondaryAbilities.begin(), unit.secondaryAbilities.end());
	// The guard matters: resize on a shorter list would pad it with null abilities up to the cap,
	// and the comparison with the rows would fail.
	if(abilities.size() > PopupUnitInfo::abilityRows)
		abilities.resize(PopupUnitInfo::abilityRows);
	return abilities;
}


// Runs a real battle screen on a developer run. The members are built before the constructor body,
// so the engine, the UI system and the tweens exist by the time the screen object is created. Each
// test must still wait for the planning phase before it touches the battle.
class UnitInfoBattleTest : public ::testing::Test {
protected:
	UnitInfoBattleTest()
	{
		RegisterHeroWidgets();
		GameController& game = fixture.Controller();
		// A player past the tutorials: the battle's tutorial would cover the HUD.
		test::SkipTutorials(game);
		// An EXPECT, since the fatal ASSERT macros return from the function and cannot be used in
		// a constructor. A failed start is reported, but the code below still runs.
		EXPECT_TRUE(BattleScreen::StartDeveloperRun(game, 1));
		engine::Object* object = engine::Object::Create("BattleScreen");
		// The component is added while the object is off, so the screen pointer is set before the
		// object goes live. The step then gives the screen its first frame.
		object->SetActive(false);
		screen = object->AddComponent<BattleScreen>(fixture.environment);
		object->SetActive(true);
		fixture.engine.Step();
	}

	~UnitInfoBattleTest() override
	{
		// The event manager is reached through its class and outlives this fixture. A destructor
		// body runs before the members are destroyed, so it is cleared while the engine and the
		// screen still exist, and nothing carries over into the next test.
		CombatEventManager::ClearAll();
	}

	CombatController& Combat() const
	{
		// Neither pointer is checked, so call this after the wait for the planning phase has
		// succeeded.
		return *screen->Combat()->Controller();
	}

	PopupUnitInfo* Popup() const
	{
		// The search includes inactive objects, because the tests look the popup up before it has
		// been opened.
		engine::Object* layer = screen->popupsTransform.Get();
		return layer ? layer->GetComponentInChildren<PopupUnitInfo>(true) : nullptr;
	}

	// The declaration order is a dependency order: the UI system and the tweens take the fixture's
	// engine, and the driver takes the UI system. Destruction runs the other way round, so the
	// engine goes last.
	test::GameFixture fixture;
	engine::UISystem system{fixture.engine};
	engine::TweenSystem tweens{fixture.engine};
	engine::UIDriver ui{system};
	// Not owned here: the component belongs to the object created in the constructor.
	BattleScreen* screen = nullptr;
};

} // namespace



TEST_F(UnitInfoBattleTest, HoldingAUnitOpensItsInformationAndPausesTheBattleUntilItCloses)
{
	// Steps the engine until the player can act. The first half of the condition covers the frames
	// in which the screen has no input yet.
	ASSERT_TRUE(fixture.engine.RunUntil([&]() { return screen->Input() && screen->Input()->Planning(); }));
	PopupUnitInfo* popup = Popup();
	ASSERT_NE(popup, nullptr);
	UnitController* hero = nullptr;
	// Empty slots and fallen units are skipped, and the test on hero keeps the first match instead
	// of the last.
	for(UnitController* unit : Combat().Battle().playerController->unitControllers)
		if(unit && unit->alive && !hero)
			hero = unit;
	UnitController* enemy = nullptr;
	for(UnitController* unit : Combat().Battle().enemyController->unitControllers)
		if(unit && unit->alive && !enemy)
			enemy = unit;
	ASSERT_TRUE(hero && enemy);

	// The second round opens the same popup again after it has shown an enemy, so the stars and
	// equipment hidden for the enemy must come back for the hero.
	for(int round = 1; round <= 2; ++round) {
		SCOPED_TRACE(round);
		// A hero held: its battle values, stars, equipment and statuses.
		ASSERT_TRUE(ui.LongPress("Press", 0.6f, screen->View()->ViewOf(hero)->GetObject()));
		ASSERT_TRUE(popup->GetObject()->ActiveSelf());
		// Time stands still from here, yet the tooltip and the close button used below must keep
		// working at scale 0.
		EXPECT_FLOAT_EQ(fixture.engine.GetTime().TimeScale(), 0.f);
		EXPECT_EQ(popup->unitController, hero);
		// Both numbers are cut, not rounded: a hero with 87.9 of 120 health reads "87/120".
		EXPECT_EQ(TextOf(popup->combatHealthText), std::to_string(static_cast<int>(hero->currentHealth)) + "/"
			+ std::to_string(static_cast<int>(hero->MaxHealth())));
		// The plain health label serves heroes outside a battle, so it has to be hidden here.
		EXPECT_EQ(TextOf(popup->healthText), "");
		EXPECT_TRUE(popup->starsView->ActiveSelf());
		EXPECT_TRUE(popup->equipmentView->ActiveSelf());
		EXPECT_EQ(AbilityRows(*popup), Expected(*hero->GetAdventurer()));
		// The full lists can be compared as long as the hero has no more statuses than the popup
		// has rows. The next test covers the case beyond that.
		EXPECT_EQ(StatusRows(*popup), hero->StatusEffects());
		EXPECT_EQ(popup->noStatusEffectsText->ActiveSelf(), hero->StatusEffects().empty());

		// Its attack icon opens the stat tooltip for the unit in battle.
		ASSERT_TRUE(ui.Tap("Window/Stats/Stat/Icon", popup->GetObject()));
		auto* stat = screen->Instance(SharedObject::StatTooltip)->GetComponent<StatTooltip>();
		EXPECT_TRUE(stat->GetObject()->ActiveSelf());
		// The icon found by the path sits in the row for health, so that is the stat the tooltip
		// must carry.
		EXPECT_EQ(stat->stat->statType, StatType::Health);
		// Closes the tooltip alone. The popup stays open beneath it, and the steps let the tooltip
		// go before the next tap.
		EventManager::CloseTooltip();
		fixture.engine.Step(10);

		ASSERT_TRUE(ui.Tap("CloseButton", popup->GetObject()));
		fixture.engine.Step(10);
		EXPECT_FALSE(popup->GetObject()->ActiveSelf());
		EXPECT_FLOAT_EQ(fixture.engine.GetTime().TimeScale(), 1.f);

		// An enemy tapped: no stars, no equipment.
		ASSERT_TRUE(ui.Tap("Press", screen->View()->ViewOf(enemy)->GetObject()));
		ASSERT_TRUE(popup->GetObject()->ActiveSelf());
		// The same popup object now holds the enemy, although it was opened with a short tap and
		// not with a hold.
		EXPECT_EQ(popup->unitController, enemy);
		EXPECT_FALSE(popup->starsView->ActiveSelf());
		EXPECT_FALSE(popup->equipmentView->ActiveSelf());
		// A large enemy shows one row fewer than its definition gives: four expected abilities
		// make three rows. Only the counts are compared, so which ability is left out is not
		// pinned down. The cast requires the enemy's definition to be an EnemyUnit.
		EXPECT_EQ(AbilityRows(*popup).size(), Expected(*enemy->GetAdventurer()).size()
			- (dynamic_cast<const EnemyUnit*>(enemy->GetAdventurer())->largeEnemy ? 1 : 0));
		ASSERT_TRUE(ui.Tap("CloseButton", popup->GetObject()));
		fixture.engine.Step(10);
		EXPECT_FLOAT_EQ(fixture.engine.GetTime().TimeScale(), 1.f);
	}
}



// Puts statuses straight into the hero's tracker list and fills the popup by hand, so the number
// of statuses does not depend on what happens in combat.
TEST_F(UnitInfoBattleTest, StatusesBeyondTheRowsAreLeftOutAndAnAbilityRowOpensTheTooltipForTheUnit)
{
	ASSERT_TRUE(fixture.engine.RunUntil([&]() { return screen->Input() && screen->Input()->Planning(); }));
	PopupUnitInfo* popup = Popup();
	UnitController* hero = Combat().Battle().playerController->unitControllers[0];
	ASSERT_NE(hero, nullptr);
	const std::vector<const StatusEffect*>& statuses = fixture.Controller().globals->statusEffects;
	// The loop reads indices 0 to 6: seven statuses, one more than the popup has rows.
	ASSERT_GE(statuses.size(), 7u);
	// Owns the effects. The trackers are given raw pointers to them, so this vector has to live as
	// long as the trackers are in use.
	std::vector<std::unique_ptr<PersistentEffect>> effects;
	for(size_t i = 0; i < 7; ++i) {
		auto effect = std::make_unique<PersistentEffect>();
		effect->statusEffect = statuses[i];
		auto tracker = std::make_shared<PersistentEffectTracker>(effect.get(), hero, hero);
		hero->persistentEffectTrackers.push_back(tracker);
		// Moving the pointer does not move the effect itself, so the address the tracker was given
		// stays valid, even when the vector grows.
		effects.push_back(std::move(effect));
	}
	popup->GetObject()->SetActive(true);
	popup->Initialize(hero);
	const std::vector<const StatusEffect*> shown = StatusRows(*popup);
	ASSERT_EQ(shown.size(), 6u);
	const std::vector<const StatusEffect*> all = hero->StatusEffects();
	// Exactly seven also shows that the hero brought no status of its own, which would shift the
	// comparison below.
	ASSERT_EQ(all.size(), 7u);
	// The rows keep the first six in order and drop the seventh. The two size checks above make
	// the range begin() + 6 valid.
	EXPECT_EQ(shown, std::vector<const StatusEffect*>(all.begin(), all.begin() + 6));
	EXPECT_FALSE(popup->noStatusEffectsText->ActiveSelf());

	// The first ability row opens the ability tooltip with the unit's numbers.
	ASSERT_TRUE(ui.Tap("AbilityEntry", popup->GetObject()));
	auto* tooltip = screen->Instance(SharedObject::AbilityTooltip)->GetComponent<AbilityTooltip>();
	EXPECT_TRUE(tooltip->GetObject()->ActiveSelf());
	EXPECT_EQ(tooltip->ability, AbilityRows(*popup).front());
	// The effects die at the end of this test while the hero lives on in the fixture, so the
	// trackers that point to them must go first. They were added last, and cutting seven from the
	// end leaves earlier ones alone.
	hero->persistentEffectTrackers.resize(hero->persistentEffectTrackers.size() - 7);
}



namespace {

// Shows the popup and the tooltip on a plain test screen without a battle. The constructor enters
// their builders in the template table, from which the tests and the screens create them.
class UnitInfoTest : public ScreenTest {
protected:
	UnitInfoTest()
	{
		templates[SharedObject::AbilityTooltip] = &AbilityTooltip::Build;
		templates.unitInfoPopup = &PopupUnitInfo::Build;
	}
};

} // namespace



TEST_F(UnitInfoTest, AStageHeroShowsItsItemBoostedValuesItsSlotsAndNoStatuses)
{
	GameController& controller = game.Controller();
	TestScreen& screen = MakeScreen(false, false);
	engine::Object* object = game.engine.Instantiate(templates.unitInfoPopup, screen.popupsTransform.Get());
	auto* popup = object->GetComponent<PopupUnitInfo>();
	// A hero with a secondary ability besides its three, wearing an item in
	// its first slot only.
	const Adventurer* definition = nullptr;
	// The loop has no break, so the last hero that qualifies is used. Four abilities or more let
	// the comparison cover the order of all the kinds.
	for(const Adventurer* hero : controller.globals->adventurers)
		if(!hero->secondaryAbilities.empty() && hero->passiveAbility && hero->ability && hero->criticalAbility)
			definition = hero;
	ASSERT_NE(definition, nullptr);
	// The last argument, 3, is the number of stars checked below. The tracker shares ownership of
	// the unit, so no separate variable has to keep it alive.
	auto tracker = std::make_shared<StageUnitTracker>(std::make_shared<UnitInstance>(definition, 10, 3));
	const BattleItem* item = controller.globals->battleItems.front();
	tracker->battleItems[0] = item;

	for(int round = 1; round <= 2; ++round) {
		SCOPED_TRACE(round);
		// The template argument selects the popup's initialisation for a stage unit, not the one
		// for a unit in battle. Showing the same object in both rounds checks that closing it
		// leaves it reusable.
		ASSERT_NE(BaseState::ShowInstance<InitializedWith<StageUnitTracker*>>(object, tracker.get()), nullptr);
		// Rounded here, whereas the battle label cuts: 99.6 reads "100" for a stage hero and would
		// read "99" in battle.
		EXPECT_EQ(TextOf(popup->healthText), std::to_string(static_cast<int>(std::lround(tracker->MaxHealth()))));
		EXPECT_EQ(TextOf(popup->combatHealthText), "");
		EXPECT_FALSE(popup->statusEffectsView->ActiveSelf());
		EXPECT_TRUE(popup->equipmentView->ActiveSelf());
		EXPECT_EQ(AbilityRows(*popup), Expected(*definition));
		// The item's picture in the first slot, the others empty.
		for(size_t slot = 0; slot < popup->itemEntries.size(); ++slot) {
			// An empty slot keeps its entry and its icon object. Just the image is disabled, so
			// that is what has to be read.
			auto* icon = popup->itemEntries[slot]->Find("Icon")->GetComponent<engine::Image>();
			EXPECT_EQ(icon->Enabled(), slot == 0) << slot;
		}
		// Three of seven stars lit.
		for(size_t star = 0; star < popup->starIcons.size(); ++star)
			EXPECT_EQ(popup->starIcons[star]->Sprite().string(), star < 3 ? popup->starIcon.sprite
				: popup->starIcon.disabledSprite) << star;
		popup->ClosePopup();
		game.engine.Step(10);
		EXPECT_FALSE(object->ActiveSelf());
	}
}



TEST_F(UnitInfoTest, TheAbilityTooltipShowsACostsBadgesOrItsMarkAndKeepsAMissingDescription)
{
	GameController& controller = game.Controller();
	TestScreen& screen = MakeScreen(false, false);
	// Switches the first screen off, leaving the one built below as the active screen.
	screen.GetObject()->SetActive(false);
	screen.Make({SharedObject::AbilityTooltip});
	engine::Object* object = engine::Object::Create("Hero");
	// The screen gets its tooltip and its template table while the object is off, so both are in
	// place when it is activated.
	object->SetActive(false);
	auto* heroScreen = object->AddComponent<TestScreen>();
	heroScreen->Make({SharedObject::AbilityTooltip});
	heroScreen->templates = &templates;
	object->SetActive(true);
	game.engine.Step();
	auto* tooltip = heroScreen->Instance(SharedObject::AbilityTooltip)->GetComponent<AbilityTooltip>();
	ASSERT_NE(tooltip, nullptr);
	// Passed to the tooltip by address, like the abilities below, so these locals have to outlive
	// the calls that show them.
	const UnitInstance hero(controller.globals->adventurers.front(), 5, 1);

	Ability special;
	special.abilityType = AbilityType::SpecialAbility;
	special.manaType = ManaType::Red;
	special.cost = 2;
	// Borrowed from the game's content so that there is real text to show. The passive and the
	// critical ability below are left without one.
	special.abilityDescription = controller.GetContent().abilities.All().front()->abilityDescription;
	// The copy differs in cost alone. Its case expects as many badges as the tooltip has, not
	// five.
	Ability dear = special;
	dear.cost = 5;
	Ability passive;
	passive.abilityType = AbilityType::PassiveAbility;
	Ability critical;
	critical.abilityType = AbilityType::CriticalAbility;
	struct Case {
		const char* what;
		const Ability* ability;
		int badges;
		bool passive;
		bool crit;
	};
	const Case cases[] = {
		{"a special of cost 2", &special, 2, false, false},
		{"a special dearer than the badges", &dear, AbilityTooltip::manaBadges, false, false},
		{"a passive", &passive, 0, true, false},
		{"a critical ability", &critical, 0, false, true},
	};
	// One tooltip serves all the cases in turn, so each must also clear what the one before it
	// switched on.
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		heroScreen->ShowAbilityTooltip(&hero, c.ability);
		EXPECT_TRUE(tooltip->GetObject()->ActiveSelf());
		// Counts the badges that are switched on: two for cost 2, none for the passive, for which
		// the strip around them must be hidden as well.
		int badges = 0;
		for(size_t i = 0; i < tooltip->manaIcons.Size(); ++i)
			badges += tooltip->manaIcons.objects[i]->ActiveSelf() ? 1 : 0;
		EXPECT_EQ(badges, c.badges);
		EXPECT_EQ(tooltip->manaIconsTransform->ActiveSelf(), c.badges > 0);
		EXPECT_EQ(tooltip->passiveText->ActiveSelf(), c.passive);
		EXPECT_EQ(tooltip->critIcon->ActiveSelf(), c.crit);
	}
	// The status an ability applies: its name in its colour and what it does.
	const StatusEffect* status = controller.globals->statusEffects.front();
	ASSERT_NE(status->statusDescription, nullptr);
	Ability stunning = special;
	stunning.statusEffect = status;
	heroScreen->ShowAbilityTooltip(&hero, &stunning);
	EXPECT_TRUE(tooltip->statusEffectView->ActiveSelf());
	// A failed lookup turns into "?", so a missing translation shows up as a mismatch instead of
	// passing as an empty name.
	EXPECT_EQ(tooltip->statusEffectNameText->text->text,
		TextHandler::GetLocaleString(controller.language, status->statusName).value_or("?"));
	EXPECT_EQ(tooltip->statusEffectNameText->text->color.r, status->color.r);
	EXPECT_EQ(tooltip->statusEffectDescText->text->text,
		TextHandler::GetLocaleString(controller.language, status->statusDescription).value_or("?"));
	heroScreen->ShowAbilityTooltip(&hero, &special);
	// The status view was on for the ability before, so it has to be switched off again for one
	// that applies no status.
	EXPECT_FALSE(tooltip->statusEffectView->ActiveSelf());

	// The passive has no description: the special's stays.
	heroScreen->ShowAbilityTooltip(&hero, &special);
	// A copy of the text, not a reference to the label, so the comparison below is with what was
	// shown before the passive.
	const std::string described = tooltip->abilityDescText->text->text;
	EXPECT_FALSE(described.empty());
	heroScreen->ShowAbilityTooltip(&hero, &passive);
	EXPECT_EQ(tooltip->abilityDescText->text->text, described);
	// No ability changes nothing.
	heroScreen->ShowAbilityTooltip(&hero, static_cast<const Ability*>(nullptr));
	// The tooltip still holds the ability from the call before the null one.
	EXPECT_EQ(tooltip->ability, &passive);
}
