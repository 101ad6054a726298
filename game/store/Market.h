// The market, scene 5: single items for gold, gems or forge tokens, drawn
// from each shop's weighted lists by the daily refresh and each bought once
// until the next. Tabs switch between the shops; the offers of the shop
// shown stand in a grid (at most 30), each with its price, or sold out once
// bought; a tap on one opens the confirmation, whose buy button pays and
// grants (the not-enough-currency popup when the price is not met). A
// countdown tells when the offers change; a refresh while the market is open
// replaces them at once.
//
// The shop shown first is the one handed over (SceneParameters::selectedShop,
// set by Home, the forge and the currency routing), else the design data's
// default shop.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/BaseState.h"
#include "game/ui/Popup.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class Image;
class Object;
class ScrollRect;
}
class ItemEntry;
class LocaleObject;
class MarketTutorial;
class Shop;
class ShopItem;
class ShopItemTracker;
class ShopTracker;

// One drawn offer.
class ShopEntry : public engine::Behaviour {
public:
	void OnEnable() override;
	void OnDisable() override;

	// Fill with an offer; its state follows every change of the wallet.
	void Initialize(ShopItemTracker* newShopItemTracker);
	// Sold out or for sale.
	void UpdateUI();
	// The buy button: opens the confirmation.
	void Buy();
	void FadeIn();
	void FadeOut();

	ShopItemTracker* CurrentShopItemTracker() const;
	const ShopItem* shopItem() const;
	// The buy button's picture, for a guide that points at it; none without one.
	engine::Image* BuyButtonImage() const;

	static ShopEntry* Build(engine::Object* parent, const std::string& name);

public:
	engine::Handle<LocaleObject> quantityText;
	engine::Handle<engine::Image> costIcon;
	engine::Handle<LocaleObject> costText;
	engine::Handle<engine::Object> soldOutText;
	engine::Handle<engine::Button> buyButton;
	engine::Handle<engine::Object> purchasedIcon;
	engine::Handle<ItemEntry> itemEntry;
	ShopItemTracker* shopItemTracker = nullptr;

private:
	engine::Connection quantityUpdates;
};


// One shop's tab.
class ShopTab : public engine::Behaviour {
public:
	void Initialize(const Shop* newShop);
	void UpdateSelectedStatus(const Shop* targetShop);
	void UpdateUI();
	void SelectShop();

public:
	engine::Handle<engine::Image> icon;
	engine::Handle<engine::Object> selectedFrame;
	engine::Handle<engine::Object> deselectedFrame;
	const Shop* shop = nullptr;
	bool selected = false;
};


// The confirmation of one offer.
class PopupPurchaseShopItem : public Popup {
public:
	void Initialize(ShopItemTracker* newShopItemTracker);
	// The buy button: hides at once, then asks the market to buy (once: a
	// second tap finds nothing to confirm).
	void ConfirmPurchase();
	// The purchase button's picture, for a guide that points at it; none without one.
	engine::Image* PurchaseButtonImage() const;

	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> titleText;
	engine::Handle<ItemEntry> itemEntry;
	engine::Handle<engine::Image> costIcon;
	engine::Handle<LocaleObject> costText;
	engine::Handle<engine::Button> purchaseButton;
	ShopItemTracker* shopItemTracker = nullptr;
};


class Market : public BaseState {
public:
	// Offers the grid holds, and the pause between their appearances.
	static constexpr int entries = 30;
	static constexpr float entryStagger = 0.03f;
	static constexpr float countdownPeriod = 0.5f;

	// The market on screen, while there is one.
	static inline engine::Handle<Market> instance;

	Market();

	void OnEnable() override;
	void OnDisable() override;
	void Start() override;
	void Back() override;
	void InstantiateTemplates() override;

	// Show another shop; nothing for none or the one shown.
	void SelectShop(const Shop* shop);
	// Rebuild the offers of the shop shown.
	void RefreshShopItems();
	// Open the confirmation of an offer.
	void SelectShopItem(ShopItemTracker* shopItemTracker);
	// Pay and grant an offer confirmed.
	void BuyShopItem(ShopItemTracker* shopItemTracker);
	// The tutorial's purchase: the confirmation of the tutorial's item, when
	// the shop shown offers it on screen and it is still for sale.
	void SelectTutorialShopItem();
	// The entry on screen that offers an item still for sale; none when the
	// shop shown has no such entry.
	ShopEntry* ShownEntryFor(const ShopItem* item) const;

	const Shop* CurrentShop() const;

public:
	engine::Handle<engine::ScrollRect> shopEntriesScroll;
	engine::Handle<LocaleObject> refreshesInText;
	engine::Handle<engine::Object> popupPurchaseShopItemInstance;
	std::vector<engine::Handle<ShopTab>> shopTabs;
	std::shared_ptr<ShopTracker> currentShopTracker;
	ObjectPooler shopEntries;
	// The offer the tutorial buys, and the screen's tutorial driver.
	const ShopItem* tutorialShopItem = nullptr;
	engine::Handle<MarketTutorial> marketTutorial;

protected:
	void Build() override;

private:
	engine::Task<> DisplayShopEntries();
	engine::Task<> RefreshCountdown();

	engine::ConnectionList marketSubscriptions;
	// Raised anew by every rebuild; a sequence of an older one stops.
	int display = 0;
};
