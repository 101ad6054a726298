// The currency bar, the currency tooltip and the not-enough-currency popup:
// the bar's order and counters from a table of switches, and from Home the
// taps a player makes: a counter opens the tooltip, a missing currency the
// popup, whose button leads where the currency is earned.
#include "HomeTestSupport.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "game/economy/CurrencyTooltip.h"
#include "game/economy/EconomyWidgets.h"
#include "game/economy/PopupNotEnoughCurrency.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/model/SceneParameters.h"
#include "game/text/TextHandler.h"
#include "game/ui/CurrencyEntry.h"
#include "game/ui/CurrencyHUD.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/StoreTab.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using test::HomeTest;

namespace {

// The shown counters of a bar, in their order.
std::vector<CurrencyEntry*> ShownEntries(const CurrencyHUD& bar)
{
	// The result follows the pool's order, which is how the tests read the order of the bar.
	// Counters that are switched off and empty handles are skipped.
	std::vector<CurrencyEntry*> shown;
	for(const engine::Handle<engine::Object>& object : bar.currencyEntries.objects)
		if(object && object->ActiveSelf())
			shown.push_back(object->GetComponent<CurrencyEntry>());
	return shown;
}


// The marker sets a hidden label apart from a visible one with empty text. Only the label's own
// switch is read, not its parents'.
std::string Text(const engine::Handle<LocaleObject>& label)
{
	return label && label->GetObject()->ActiveSelf() ? label->text->text : std::string("(hidden)");
}

} // namespace



TEST_F(HomeTest, TheCurrencyBarShowsItsSwitchesInOneOrderAndAtMostFive)
{
	GameController& controller = game.Controller();
	const Globals& g = *controller.globals;
	struct BarCase {
		const char* what;
		// Pointers to the bar's bool members, so a case can name the switches it turns on. They
		// are listed in a different order from the expected counters, which shows that the bar
		// imposes its own.
		std::vector<bool CurrencyHUD::*> switches;
		std::vector<const Currency*> shown;
	};
	using H = CurrencyHUD;
	const std::vector<BarCase> cases = {
		{"Home's three", {&H::hardCurrency, &H::energy, &H::softCurrency},
			{g.pveEnergy, g.softCurrency, g.hardCurrency}},
		{"all six: no room for gems", {&H::hardCurrency, &H::unitXP, &H::softCurrency, &H::itemTokens, &H::energy,
			&H::combatTokens}, {g.combatTokens, g.pveEnergy, g.itemTokens, g.softCurrency, g.unitXP}},
		{"tokens and gems", {&H::hardCurrency, &H::combatTokens}, {g.combatTokens, g.hardCurrency}},
		{"none", {}, {}},
	};
	engine::Object* canvas = engine::Canvas::Create("Canvas", 0)->GetObject();
	for(const BarCase& c : cases) {
		SCOPED_TRACE(c.what);
		// A new bar for each case. The switches are set before the first step, so the bar sees
		// them when it starts.
		CurrencyHUD* bar = CurrencyHUD::Build(canvas);
		for(bool CurrencyHUD::*on : c.switches)
			bar->*on = true;
		game.engine.Step();
		std::vector<const Currency*> shown;
		for(CurrencyEntry* entry : ShownEntries(*bar)) {
			shown.push_back(entry->currency);
			// The two kinds of tokens have no add button; the other currencies do.
			const bool tokens = entry->currency == g.itemTokens || entry->currency == g.combatTokens;
			EXPECT_EQ(entry->addButton->ActiveSelf(), !tokens) << entry->currency->name;
			// Energy with its maximum; combat tokens outside a run count 0.
			if(entry->currency == g.pveEnergy) {
				// Energy leaves the plain label hidden and uses the one with the maximum: 12 of 30
				// would read "12/30".
				EXPECT_EQ(Text(entry->quantityText), "(hidden)");
				EXPECT_EQ(Text(entry->minMaxText), std::to_string(controller.GetItemQuantity(g.pveEnergy)) + "/"
					+ std::to_string(controller.playerLevel->maxEnergy));
			}
			else {
				EXPECT_EQ(Text(entry->minMaxText), "(hidden)");
			}
			if(entry->currency == g.combatTokens) {
				EXPECT_EQ(Text(entry->quantityText), "0");
			}
		}
		EXPECT_EQ(shown, c.shown);

		// The bar follows the wallet.
		controller.AddCurrency(g.softCurrency, 25);
		// There is no engine step after the currency is added, so the counter must have changed
		// within that call. The wallet carries over between the cases, which is why the expected
		// text comes from the current quantity and not from a fixed 25.
		for(CurrencyEntry* entry : ShownEntries(*bar)) {
			if(entry->currency == g.softCurrency) {
				EXPECT_EQ(Text(entry->quantityText), TextHandler::UpdateCurrencyString(LocaleObject::CurrentLanguage(),
					entry->quantityText->locale, controller.GetItemQuantity(g.softCurrency)).value_or(""));
			}
		}
		// Removes the bar and lets a frame pass, so the next case starts without it.
		engine::Object::Destroy(bar->GetObject());
		game.engine.Step();
	}
}



TEST_F(HomeTest, FromHomeACounterOpensTheCurrencyTooltipAndAMissingCurrencyLeadsWhereItIsEarned)
{
	RegisterEconomyWidgets();
	Load(SceneIndex::Home);
	const Globals& g = *game.Controller().globals;
	Home* home = ActiveHome();
	ASSERT_NE(home, nullptr);
	// The tooltip's object is there before any tap, so the same pointer serves all three rounds.
	engine::Object* tooltipObject = home->Instance(SharedObject::CurrencyTooltip).Get();
	ASSERT_NE(tooltipObject, nullptr);
	auto* tooltip = tooltipObject->GetComponent<CurrencyTooltip>();

	// Gold, then gems, then gold again: each tap fills the tooltip anew.
	for(const Currency* currency : {g.softCurrency, g.hardCurrency, g.softCurrency}) {
		SCOPED_TRACE(currency->name);
		CurrencyEntry* counter = nullptr;
		// The counter is found by its currency and not by position, which depends on the switches
		// that Home sets.
		for(CurrencyEntry* entry : ShownEntries(*CurrencyHUD::instance.Get()))
			if(entry->currency == currency)
				counter = entry;
		ASSERT_NE(counter, nullptr);
		// Pressing and releasing at the same point makes a tap and not a drag.
		const engine::Vec2 at = driver.CenterOf(*counter->GetObject());
		driver.Press(at);
		driver.Release(at);
		game.engine.Step(10);
		EXPECT_TRUE(tooltipObject->ActiveSelf());
		EXPECT_EQ(tooltip->currency, currency);
		EXPECT_EQ(tooltip->nameText->text->text, TextHandler::GetLocaleString(LocaleObject::CurrentLanguage(),
			currency->itemName).value_or(""));
		EventManager::CloseTooltip();
		game.engine.Step(10);
		EXPECT_FALSE(tooltipObject->ActiveSelf());
	}

	// The popup for each missing currency, and where its button leads.
	struct RouteCase {
		// What the popup's button should cause: a store tab selected, the energy event raised, or
		// a change of scene. An empty tab means that no selection may arrive. For combat tokens
		// none of the three happens and the popup just closes.
		const Currency* currency;
		std::optional<StoreTab> tab;
		int scene;
		bool energyAsked;
	};
	const std::vector<RouteCase> cases = {
		{g.hardCurrency, StoreTab::HardCurrency, SceneIndex::Home, false},
		{g.softCurrency, StoreTab::SoftCurrency, SceneIndex::Home, false},
		{g.pveEnergy, std::nullopt, SceneIndex::Home, true},
		{g.combatTokens, std::nullopt, SceneIndex::Home, false},
		{g.unitXP, std::nullopt, SceneIndex::Market, false},
		{g.basicChestKey, std::nullopt, SceneIndex::Market, false},
		{g.itemTokens, std::nullopt, SceneIndex::Forge, false},
	};
	for(const RouteCase& c : cases) {
		SCOPED_TRACE(c.currency->name);
		// The case before may have ended in another scene, so each starts from a newly loaded
		// Home.
		Load(SceneIndex::Home);
		std::optional<StoreTab> tab;
		bool energyAsked = false;
		// Declared after the two variables its handlers write to, so it is destroyed before them
		// at the end of each pass and no handler outlives its targets.
		engine::ConnectionList listening;
		listening += EventManager::OnStoreSelected.Subscribe([&](StoreTab selected) { tab = selected; });
		listening += EventManager::OnNotEnoughEnergy.Subscribe([&]() { energyAsked = true; });
		// Two cases end at the market. Without the reset, the second could pass on the shop
		// selected by the first.
		SceneParameters::selectedShop = nullptr;

		EventManager::NeedCurrency(c.currency);
		game.engine.Step(10);
		engine::Object* popup = ActiveHome()->Instance(SharedObject::PopupNotEnoughCurrency).Get();
		ASSERT_TRUE(popup && popup->ActiveSelf());
		EXPECT_EQ(popup->GetComponent<PopupNotEnoughCurrency>()->currency, c.currency);
		ASSERT_TRUE(Tap("GetCurrencyButton"));
		// Two empty optionals are equal, so this also fails when a tab is selected that the case
		// does not expect.
		EXPECT_EQ(tab, c.tab);
		EXPECT_EQ(energyAsked, c.energyAsked);
		EXPECT_EQ(scenes.ActiveSceneIndex(), c.scene);
		// The popup belongs to Home, so its pointer is read only while that scene is still the
		// active one.
		if(c.scene == SceneIndex::Home) {
			EXPECT_FALSE(popup->ActiveSelf());
		}
		if(c.scene == SceneIndex::Market) {
			EXPECT_EQ(SceneParameters::selectedShop, g.defaultShop);
		}
	}
}
