// The market from the Home screen: the shop handed over and the tabs, an
// offer bought through its confirmation (once, however often the buy button
// is tapped) and still sold out after leaving and coming back, an offer the
// player cannot afford, and the day's refresh replacing the offers on screen.
#include "StoreTestSupport.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/SceneParameters.h"
#include "game/store/Market.h"

#include <string>
#include <vector>

namespace {

// Finds the market scene's parts for the tests. Offers and Of both give plain tracker pointers in
// order, so comparing them asks whether the screen shows the very trackers the controller holds,
// not just equal ones.
class MarketTest : public test::StoreTest {
protected:
	// Null when the market scene's object is not found, which the other helper, Offers, turns into
	// an empty list.
	Market* MarketOf() const
	{
		engine::Object* object = game.engine.Find(SceneIndex::Name(SceneIndex::Market));
		return object ? object->GetComponent<Market>() : nullptr;
	}

	// The offers on screen, in order.
	std::vector<ShopItemTracker*> Offers() const
	{
		// Entries that are switched off are passed over, so leftovers from a shop with more offers
		// do not count as shown.
		std::vector<ShopItemTracker*> shown;
		if(Market* market = MarketOf())
			for(const auto& object : market->shopEntries.objects)
				if(object && object->ActiveSelf())
					shown.push_back(object->GetComponent<ShopEntry>()->CurrentShopItemTracker());
		return shown;
	}

	static std::vector<ShopItemTracker*> Of(const ShopTracker& tracker)
	{
		std::vector<ShopItemTracker*> offers;
		for(const auto& offer : tracker.shopItemTrackers)
			offers.push_back(offer.get());
		return offers;
	}

	// A button that is not found counts as not usable. One that is found must carry a Button
	// component, as the result is used unchecked.
	bool Usable(std::string_view button) const
	{
		engine::Object* object = Locate(button);
		return object && object->GetComponent<engine::Button>()->Interactable();
	}
};

} // namespace



TEST_F(MarketTest, HomeOpensTheDefaultShopAndTheTabsAndTheShopHandedOverChooseAnother)
{
	GameController& controller = game.Controller();
	const Globals& globals = *controller.globals;
	// The test goes to shops[1] and expects the default behind ShopTab1, so both facts about the
	// pack are settled before any tapping.
	ASSERT_GE(globals.shops.size(), 2u);
	ASSERT_EQ(globals.shops.front(), globals.defaultShop);
	// The first round leaves the market with the second tab chosen. The second round shows that
	// entering from Home starts at the default shop again.
	for(int round = 0; round < 2; ++round) {
		SCOPED_TRACE(round);
		Load(SceneIndex::Home);
		ASSERT_TRUE(Tap("MarketButton", 10));
		ASSERT_EQ(scenes.ActiveSceneIndex(), SceneIndex::Market);
		Market* market = MarketOf();
		ASSERT_NE(market, nullptr);
		EXPECT_EQ(market->CurrentShop(), globals.defaultShop);
		EXPECT_EQ(Offers(), Of(*controller.GetShopTracker(globals.defaultShop)));
		EXPECT_TRUE(Shown("ShopTab1/SelectedFrame"));
		EXPECT_FALSE(Shown("ShopTab2/SelectedFrame"));

		ASSERT_TRUE(Tap("ShopTab2"));
		EXPECT_EQ(market->CurrentShop(), globals.shops[1]);
		EXPECT_EQ(Offers(), Of(*controller.GetShopTracker(globals.shops[1])));
		EXPECT_TRUE(Shown("ShopTab2/SelectedFrame"));
		EXPECT_FALSE(Shown("ShopTab1/SelectedFrame"));
		ASSERT_TRUE(Tap("BackButton"));
		EXPECT_EQ(scenes.ActiveSceneIndex(), SceneIndex::Home);
	}
	// The forge hands over the token shop.
	SceneParameters::selectedShop = globals.shops.back();
	// Loads the scene directly, without the Home button, so the shop set just before is the one
	// that counts.
	Load(SceneIndex::Market);
	EXPECT_EQ(MarketOf()->CurrentShop(), globals.shops.back());
	// Tabs are numbered from 1, so the last of three shops would be ShopTab3.
	EXPECT_TRUE(Shown("ShopTab" + std::to_string(globals.shops.size()) + "/SelectedFrame"));
	EXPECT_FALSE(Shown("ShopTab1/SelectedFrame"));
}



TEST_F(MarketTest, AnOfferIsBoughtOnceThroughItsConfirmationAndStaysSoldOut)
{
	GameController& controller = game.Controller();
	const Globals& globals = *controller.globals;
	ShopItemTracker* offer = controller.GetShopTracker(globals.defaultShop)->shopItemTrackers.front().get();
	const ShopItem& item = *offer->shopItem;
	// Three times the price leaves room to see a double charge: at a price of 50 the player has
	// 150, one purchase leaves 100 and two would leave 50. With money for just one, a refused
	// second purchase could be put down to lack of funds.
	controller.SetItemQuantity(item.cost.currency, 3 * item.cost.quantity);
	// Noted before the purchase, since the player may already own some of the reward.
	const int owned = controller.GetItemQuantity(item.reward.item);

	Load(SceneIndex::Home);
	ASSERT_TRUE(Tap("MarketButton", 10));
	EXPECT_TRUE(Usable("ShopEntry1/BuyButton"));
	EXPECT_FALSE(Shown("ShopEntry1/SoldOut"));
	ASSERT_TRUE(Tap("ShopEntry1/BuyButton", 20));
	ASSERT_TRUE(Shown("PopupPurchaseShopItem"));
	EXPECT_EQ(TextOf("PopupPurchaseShopItem/Window/Title/Text"), "Buy " + item.reward.item->itemName->english + "?");
	ASSERT_TRUE(Tap("PopupPurchaseShopItem/Window/PurchaseButton", 10));
	EXPECT_FALSE(Shown("PopupPurchaseShopItem"));
	// The same offer asked for again (a stale confirmation, a tutorial): refused, nothing paid.
	EventManager::BuyShopItem(offer);
	// Gives the screen two frames to take in the request before the amounts and the entry are
	// read.
	game.engine.Step(2);
	EXPECT_TRUE(offer->purchased);
	EXPECT_EQ(controller.GetItemQuantity(item.cost.currency), 2 * item.cost.quantity);
	EXPECT_EQ(controller.GetItemQuantity(item.reward.item), owned + item.reward.quantity);
	EXPECT_TRUE(Shown("ShopEntry1/SoldOut"));
	EXPECT_TRUE(Shown("ShopEntry1/PurchasedIcon"));
	EXPECT_FALSE(Usable("ShopEntry1/BuyButton"));

	// Still sold out after leaving the market and coming back.
	ASSERT_TRUE(Tap("BackButton", 5));
	ASSERT_TRUE(Tap("MarketButton", 10));
	EXPECT_TRUE(Shown("ShopEntry1/SoldOut"));
	EXPECT_FALSE(Usable("ShopEntry1/BuyButton"));
	// Coming back must not charge again either.
	EXPECT_EQ(controller.GetItemQuantity(item.cost.currency), 2 * item.cost.quantity);
}



TEST_F(MarketTest, AnOfferTooDearStaysForSaleAndTheMissingCurrencyIsOffered)
{
	GameController& controller = game.Controller();
	const Globals& globals = *controller.globals;
	ShopItemTracker* offer = controller.GetShopTracker(globals.defaultShop)->shopItemTrackers.front().get();
	const ShopItem& item = *offer->shopItem;
	// One short of the price, the closest amount that still has to be refused.
	controller.SetItemQuantity(item.cost.currency, item.cost.quantity - 1);

	Load(SceneIndex::Market);
	ASSERT_TRUE(Tap("ShopEntry1/BuyButton", 20));
	ASSERT_TRUE(Tap("PopupPurchaseShopItem/Window/PurchaseButton", 20));
	EXPECT_FALSE(offer->purchased);
	// The refusal must leave both the money and the offer untouched, and the entry can be tapped
	// again.
	EXPECT_EQ(controller.GetItemQuantity(item.cost.currency), item.cost.quantity - 1);
	EXPECT_FALSE(Shown("ShopEntry1/SoldOut"));
	EXPECT_TRUE(Usable("ShopEntry1/BuyButton"));
	ASSERT_TRUE(Shown("PopupNotEnoughCurrency"));
	EXPECT_TRUE(Shown("PopupPanel"));
}



TEST_F(MarketTest, TheDaysRefreshReplacesTheOffersOnScreen)
{
	GameController& controller = game.Controller();
	const Globals& globals = *controller.globals;
	auto tracker = controller.GetShopTracker(globals.defaultShop);
	// Marked before the scene loads, so the entry first appears as sold out and the later check
	// can see the refresh undo that.
	tracker->shopItemTrackers.front()->purchased = true;
	Load(SceneIndex::Market);
	// Kept for comparing addresses alone; after the refresh these pointers must not be followed.
	const std::vector<ShopItemTracker*> before = Offers();
	EXPECT_TRUE(Shown("ShopEntry1/SoldOut"));
	const std::string countdown = TextOf("RefreshesIn/Text");
	EXPECT_NE(countdown.find("New offers in"), std::string::npos) << countdown;

	// Moving the clock is not enough by itself here: the timers are then refreshed by hand, and a
	// few frames let the open screen follow.
	game.clock.AdvanceTicks(engine::TicksPerDay);
	controller.RefreshDailyTimers();
	game.engine.Step(5);
	const std::vector<ShopItemTracker*> after = Offers();
	// The tracker was fetched before the refresh, so this also expects the new offers to be put
	// into that same tracker.
	EXPECT_EQ(after, Of(*tracker));
	// Must hold before the loop, which uses one index for both lists.
	ASSERT_EQ(after.size(), before.size());
	for(size_t i = 0; i < after.size(); ++i)
		EXPECT_NE(after[i], before[i]) << i;
	EXPECT_FALSE(Shown("ShopEntry1/SoldOut"));
	EXPECT_TRUE(Usable("ShopEntry1/BuyButton"));
}
