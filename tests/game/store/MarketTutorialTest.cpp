// The market's tutorial on the real market: its gold comes once, with the
// tutorial's completion, whether the player then buys or walks away, and
// never for a tutorial done before; the purchase is the entry the player
// sees, and an offer sold out, hidden or of another shop is never bought.
#include "StoreTestSupport.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/SceneParameters.h"
#include "game/model/Tutorial.h"
#include "game/store/Market.h"
#include "game/store/MarketTutorial.h"
#include "game/tutorial/TutorialOverlay.h"

#include <algorithm>

namespace {

class MarketTutorialTest : public test::StoreTest {
protected:
	GameController& Game() { return game.Controller(); }
	const Globals& Pack() { return *Game().globals; }

	Market* MarketOf() const
	{
		engine::Object* object = game.engine.Find(SceneIndex::Name(SceneIndex::Market));
		return object ? object->GetComponent<Market>() : nullptr;
	}

	// The market with its tutorial running, as the hero screen hands it over.
	MarketTutorial* Enter()
	{
		Game().currentTutorial = Pack().marketTutorial;
		SceneParameters::selectedShop = nullptr;
		Load(SceneIndex::Market);
		Market* market = MarketOf();
		return market ? market->marketTutorial.Get() : nullptr;
	}

	// The tutorial's offer in today's draw of the market's first shop.
	ShopItemTracker* Offer()
	{
		for(const auto& tracker : Game().GetShopTracker(Pack().defaultShop)->shopItemTrackers)
			if(tracker->shopItem == Pack().marketTutorialShopItem)
				return tracker.get();
		return nullptr;
	}

	// What a player does next: press what the hand shows, else tap the line.
	void Go(MarketTutorial& driver)
	{
		Settle(30);
		if(TutorialOverlay* pointed = driver.PointedAt(); pointed && pointed->Shown())
			ASSERT_TRUE(Tap(*pointed->GetObject(), 20));
		else
			ASSERT_TRUE(Tap("TutorialView", 20));
	}

	int Gold() { return Game().GetItemQuantity(Pack().marketTutorialGold.item); }

	bool Completed()
	{
		const auto& done = Game().completedTutorials;
		return std::find(done.begin(), done.end(), Pack().marketTutorial) != done.end();
	}
};

} // namespace



TEST_F(MarketTutorialTest, TheGoldComesOnceWithTheCompletionWhetherThePlayerBuysOrLeaves)
{
	const Reward gold = Pack().marketTutorialGold;
	const ShopItem* offer = Pack().marketTutorialShopItem;
	ASSERT_NE(gold.item, nullptr);
	ASSERT_NE(offer, nullptr);
	for(const bool buys : {true, false}) {
		SCOPED_TRACE(buys ? "buys" : "leaves");
		Game().completedTutorials.clear();
		Game().SetItemQuantity(gold.item, 0);
		Offer()->purchased = false;
		const int reward = Game().GetItemQuantity(offer->reward.item);

		MarketTutorial* driver = Enter();
		ASSERT_NE(driver, nullptr);
		EXPECT_TRUE(Shown("TutorialView"));
		EXPECT_EQ(driver->CurrentTutorialStep(), 3);
		EXPECT_EQ(Gold(), 0);
		Go(*driver);
		// Step 4: done and paid, the hand on the offer's buy button.
		EXPECT_EQ(driver->CurrentTutorialStep(), 4);
		EXPECT_TRUE(Completed());
		EXPECT_EQ(Game().currentTutorial, nullptr);
		EXPECT_EQ(Gold(), gold.quantity);
		ASSERT_EQ(driver->PointedAt(), driver->marketItemButton);
		ShopEntry* entry = MarketOf()->ShownEntryFor(offer);
		ASSERT_NE(entry, nullptr);
		EXPECT_EQ(driver->marketItemButton->Target(), entry->buyButton->GetObject());
		EXPECT_EQ(driver->marketItemButton->Dressing(), static_cast<engine::Graphic*>(entry->BuyButtonImage()));

		if(buys) {
			Go(*driver);
			ASSERT_TRUE(Shown("PopupPurchaseShopItem"));
			EXPECT_EQ(driver->PointedAt(), driver->purchaseButton);
			// Tapped twice in one frame, as impatient fingers do: one purchase.
			Settle(30);
			const engine::Vec2 at = this->driver.CenterOf(*driver->purchaseButton->GetObject());
			for(int tap = 0; tap < 2; ++tap) {
				ui.PushInput({engine::InputEvent::Type::PointerDown, at, 0});
				ui.PushInput({engine::InputEvent::Type::PointerUp, at, 0});
			}
			Settle(20);
			EXPECT_TRUE(Offer()->purchased);
			EXPECT_EQ(Gold(), gold.quantity - offer->cost.quantity);
			EXPECT_EQ(Game().GetItemQuantity(offer->reward.item), reward + offer->reward.quantity);
			EXPECT_FALSE(Shown("PopupPurchaseShopItem"));
			EXPECT_EQ(driver->CurrentTutorialStep(), 6);
			// The last line hands over to the inventory's tutorial, the hand on Home.
			Go(*driver);
			EXPECT_EQ(Game().currentTutorial, Pack().inventoryTutorial);
			EXPECT_EQ(driver->PointedAt(), driver->homeButton);
			EXPECT_TRUE(Shown("Tutorial/FlippedPointer"));
			Go(*driver);
		}
		else {
			Game().LoadScene(SceneIndex::Home);
		}
		Settle(5);
		ASSERT_EQ(scenes.ActiveSceneIndex(), SceneIndex::Home);
		const int after = Gold();

		// Back in the market: nothing runs; and a tutorial done already pays nothing more.
		Game().currentTutorial = nullptr;
		Load(SceneIndex::Market);
		EXPECT_FALSE(Shown("TutorialView"));
		MarketTutorial* again = MarketOf()->marketTutorial.Get();
		again->EnableTutorialView();
		again->StartTutorial(Pack().marketTutorial, 4);
		EXPECT_EQ(Gold(), after);
		EXPECT_EQ(Game().GetItemQuantity(offer->reward.item), reward + (buys ? offer->reward.quantity : 0));
	}
}



TEST_F(MarketTutorialTest, AnOfferSoldOutHiddenOrOfAnotherShopIsNeverBoughtAndItsStepsPass)
{
	const ShopItem* offer = Pack().marketTutorialShopItem;
	auto& trackers = Game().GetShopTracker(Pack().defaultShop)->shopItemTrackers;
	ASSERT_GT(trackers.size(), Game().GetShopTracker(Pack().shops[1])->shopItemTrackers.size());
	const struct {
		const char* name;
		bool soldOut;
		bool otherShop;
	} table[] = {
		{"sold out", true, false},
		// Last in the draw: another shop's fewer offers leave it in an entry hidden since.
		{"hidden behind another shop", false, true},
	};
	for(const auto& row : table) {
		SCOPED_TRACE(row.name);
		Game().completedTutorials.clear();
		std::stable_partition(trackers.begin(), trackers.end(),
			[offer](const auto& tracker) { return tracker->shopItem != offer; });
		Offer()->purchased = row.soldOut;
		Game().SetItemQuantity(offer->cost.currency, 0);
		const int reward = Game().GetItemQuantity(offer->reward.item);
		MarketTutorial* driver = Enter();
		ASSERT_NE(driver, nullptr);
		Market* market = MarketOf();
		if(row.otherShop) {
			EventManager::SelectShop(Pack().shops[1]);
			Settle(5);
			// The entry that held the offer is hidden and still holds it.
			bool stale = false;
			for(const auto& object : market->shopEntries.objects)
				stale = stale || (!object->ActiveSelf() && object->GetComponent<ShopEntry>()->shopItem() == offer);
			ASSERT_TRUE(stale);
		}
		// The market's own hook opens nothing for it.
		market->SelectTutorialShopItem();
		Settle(5);
		EXPECT_FALSE(Shown("PopupPurchaseShopItem"));

		Go(*driver);
		// The gold still comes; the purchase steps pass by themselves.
		EXPECT_TRUE(Completed());
		EXPECT_EQ(Game().GetItemQuantity(offer->cost.currency), Pack().marketTutorialGold.quantity);
		EXPECT_EQ(driver->CurrentTutorialStep(), 6);
		EXPECT_EQ(driver->PointedAt(), nullptr);
		EXPECT_FALSE(Shown("PopupPurchaseShopItem"));
		EXPECT_EQ(Offer()->purchased, row.soldOut);
		EXPECT_EQ(Game().GetItemQuantity(offer->reward.item), reward);
		Go(*driver);
		EXPECT_EQ(Game().currentTutorial, Pack().inventoryTutorial);
		Game().currentTutorial = nullptr;
	}
}
