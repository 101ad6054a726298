// Small widgets of the economy that the game's screens do not place but a
// screen may: a real-money product's row, an offer's row of rewards, an
// item's row with the copies free to use, a tooltip listing rewards, and a
// currency amount that can also show the gold or hero-experience vault. Each
// is filled through its Initialize and reports through the events the
// store's widgets raise.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/model/ValueRecords.h"
#include "game/ui/Popup.h"
#include "game/ui/Tooltip.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Button;
class Image;
class Object;
}
class Currency;
class IAPItem;
class Item;
class ItemQuantity;
class LocaleObject;

// A real-money product: name, description, picture, the amount of its first
// reward and the purchase service's price (the button disabled and the
// no-price view shown without one).
class IAPEntry : public engine::Behaviour {
public:
	void Initialize(const IAPItem* newIapItem);
	void BuyIAP();

	static IAPEntry* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> nameText;
	engine::Handle<LocaleObject> descText;
	engine::Handle<engine::Image> icon;
	engine::Handle<LocaleObject> quantityText;
	engine::Handle<LocaleObject> costText;
	engine::Handle<engine::Button> purchaseButton;
	engine::Handle<engine::Object> buyText;
	const IAPItem* iapItem = nullptr;
};


// An offer: one reward entry per reward of a product, at most six.
class OfferEntry : public engine::Behaviour {
public:
	static constexpr int entries = 6;

	void Initialize(const IAPItem* newIapItem);
	void SelectIap();

	static OfferEntry* Build(engine::Object* parent);

public:
	ObjectPooler itemEntries;
	const IAPItem* iapItem = nullptr;
};


// An item with the copies free to use, greyed when there are none.
class ShopItemEntry : public engine::Behaviour {
public:
	void Initialize(const std::shared_ptr<ItemQuantity>& itemQuantity);
	// Opens the item tooltip.
	void SelectItem();

	static ShopItemEntry* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> nameText;
	engine::Handle<engine::Image> itemIcon;
	engine::Handle<engine::Image> itemFrame;
	engine::Handle<LocaleObject> quantityText;
	const Item* item = nullptr;
};


// A list of rewards; each filling replaces the one before.
class RewardsTooltip : public Tooltip {
public:
	void Initialize(const std::vector<Reward>& newRewards);

	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<engine::Object> itemEntriesTransform;
	std::vector<Reward> rewards;
	ObjectPooler itemEntries;
};


// A currency and an amount; for gold and hero experience filled from a
// price, the vault and reserve together.
class CurrencyRewardEntry : public engine::Behaviour {
public:
	void Initialize(const Cost& newCost);
	void Initialize(const Currency* newCurrency, int newQuantity);
	void Initialize(const Reward& newReward);
	// The vault and reserve together, or the amount when they are not set.
	void UpdateUI();
	// The amount.
	void UpdateUI2();

	static CurrencyRewardEntry* Build(engine::Object* parent);

public:
	engine::Handle<engine::Image> icon;
	engine::Handle<LocaleObject> quantityText;
	int quantity = 0;
	const Currency* currency = nullptr;
	std::optional<Cost> vaultCost;
	std::optional<Cost> reserveCost;
};


// The town-hall upgrade: a popup with its texts and nothing to do of its own.
class PopupUpgradeTownHall : public Popup {
public:
	engine::Handle<LocaleObject> currentLevelText;
	engine::Handle<LocaleObject> upgradedLevelText;
	engine::Handle<LocaleObject> currentGoldText;
	engine::Handle<LocaleObject> upgradedGoldText;
	engine::Handle<LocaleObject> currentXpText;
	engine::Handle<LocaleObject> upgradedXpText;
	engine::Handle<engine::Button> buyButton;
};
