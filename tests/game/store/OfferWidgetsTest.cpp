// The economy's spare widgets on the Home screen: a product row with and
// without a store to price it, an offer row capped at six rewards, a rewards
// tooltip filled twice, an item row greyed with no copies free, and a
// currency amount with and without the vault.
#include "StoreTestSupport.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/model/EconomyRecords.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/store/OfferWidgets.h"

#include <string>
#include <vector>

namespace {

class OfferWidgetsTest : public test::StoreTest {
protected:
	engine::Object* Canvas() const
	{
		Home* home = ActiveHome();
		return home ? home->canvas.Get() : nullptr;
	}

	static int Active(const ObjectPooler& pool)
	{
		int shown = 0;
		for(const auto& object : pool.objects)
			shown += object && object->ActiveSelf() ? 1 : 0;
		return shown;
	}

	static Reward Grant(const Item* item, int quantity)
	{
		Reward reward;
		reward.item = item;
		reward.quantity = quantity;
		return reward;
	}
};

} // namespace



TEST_F(OfferWidgetsTest, AProductRowShowsThePriceOnlyWhenTheStoreCanSell)
{
	for(const bool sandbox : {false, true}) {
		SCOPED_TRACE(sandbox ? "sandbox store" : "no store");
		if(sandbox)
			UseSandboxPurchases();
		GameController& controller = game.Controller();
		const IAPItem* product = controller.globals->gemStoreItems.front()->iapItem;
		ASSERT_TRUE(product);
		Load(SceneIndex::Home);
		IAPEntry* entry = IAPEntry::Build(Canvas());
		game.engine.Step();
		entry->Initialize(product);
		EXPECT_EQ(TextOf("IAPEntry/Quantity/Text"), std::to_string(product->rewards.front().quantity));
		EXPECT_EQ(entry->purchaseButton->Interactable(), sandbox);
		EXPECT_EQ(Shown("IAPEntry/PurchaseButton/NoPrice/Text"), !sandbox);
		if(sandbox) {
			EXPECT_EQ(TextOf("IAPEntry/PurchaseButton/Price/Text"), std::string(engine::SandboxPurchases::testPrice));
		}
		// A product with nothing to grant shows no amount and breaks nothing.
		IAPItem empty;
		empty.name = "Empty";
		entry->Initialize(&empty);
		EXPECT_FALSE(Shown("IAPEntry/Quantity/Text"));
		engine::Object::Destroy(entry->GetObject());
		game.engine.Step();
	}
}



TEST_F(OfferWidgetsTest, OffersTooltipsItemRowsAndAmountsShowWhatTheyAreGiven)
{
	GameController& controller = game.Controller();
	const Globals& globals = *controller.globals;
	Load(SceneIndex::Home);

	// An offer shows at most six rewards; fewer leave the rest hidden.
	OfferEntry* offer = OfferEntry::Build(Canvas());
	game.engine.Step();
	IAPItem product;
	for(int i = 0; i < 8; ++i)
		product.rewards.push_back(Grant(globals.softCurrency, 100 + i));
	offer->Initialize(&product);
	EXPECT_EQ(Active(offer->itemEntries), OfferEntry::entries);
	product.rewards.resize(2);
	offer->Initialize(&product);
	EXPECT_EQ(Active(offer->itemEntries), 2);

	// Each filling of the tooltip replaces the one before.
	engine::Object* tooltipObject = game.engine.Instantiate(&RewardsTooltip::Build, Canvas());
	tooltipObject->SetActive(true);
	auto* tooltip = tooltipObject->GetComponent<RewardsTooltip>();
	tooltip->Initialize({Grant(globals.softCurrency, 5), Grant(globals.hardCurrency, 6), Grant(globals.unitXP, 7)});
	EXPECT_EQ(Active(tooltip->itemEntries), 3);
	tooltip->Initialize({Grant(globals.hardCurrency, 9)});
	EXPECT_EQ(Active(tooltip->itemEntries), 1);
	EXPECT_EQ(tooltip->itemEntries.Size(), 3u);

	// An item with no copies free is greyed.
	ShopItemEntry* row = ShopItemEntry::Build(Canvas());
	game.engine.Step();
	std::shared_ptr<ItemQuantity> owned = controller.GetItemFromInventory(globals.battleItems.front());
	ASSERT_TRUE(owned);
	for(const int copies : {0, 3}) {
		SCOPED_TRACE(copies);
		controller.SetItemQuantity(owned->item, copies);
		row->Initialize(owned);
		EXPECT_EQ(TextOf("ShopItemEntry/Quantity/Text"), std::to_string(controller.GetItemAvailableQuantity(owned->item)));
		EXPECT_EQ(row->itemIcon->color.r < 1.f, controller.GetItemAvailableQuantity(owned->item) <= 0);
	}

	// Gold from a price: the vault and the reserve together; another currency: its amount.
	CurrencyRewardEntry* amount = CurrencyRewardEntry::Build(Canvas());
	game.engine.Step();
	controller.vaultGold.quantity = 1200;
	controller.goldReserve.quantity = 34;
	amount->Initialize(Cost{globals.softCurrency, 1});
	EXPECT_EQ(TextOf("CurrencyRewardEntry/Quantity/Text"), "1,234");
	amount->Initialize(Cost{globals.hardCurrency, 77});
	EXPECT_EQ(TextOf("CurrencyRewardEntry/Quantity/Text"), "77");
	amount->Initialize(globals.hardCurrency, 5000);
	EXPECT_EQ(TextOf("CurrencyRewardEntry/Quantity/Text"), "5,000");
	amount->Initialize(Grant(globals.softCurrency, 42));
	EXPECT_EQ(amount->currency, globals.softCurrency);
	EXPECT_EQ(TextOf("CurrencyRewardEntry/Quantity/Text"), "42");
}
