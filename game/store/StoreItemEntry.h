// One product card of the store: its name, picture and amount, the VIP
// points it brings, the extra gold of the player's VIP level, its
// description (or, for a reward card, the days it has left), and its price:
// the purchase service's for a real-money product (the button disabled and
// "Unavailable" shown when there is none), the currency and amount for a
// product priced in gems. The buy button hands the product on: a real-money
// one to the purchase service (EventManager::SelectIAP), the other to the
// store (EventManager::SelectStoreItem).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
class Object;
}
class LocaleObject;
class StoreItem;

class StoreItemEntry : public engine::Behaviour {
public:
	// Seconds between the restarts of the glow of a product with a
	// highlighted picture.
	static constexpr float glowPeriod = 2.5f;

	// Sequences stop with the card; the next appearance starts the glow anew.
	void OnDisable() override;

	// Fill the card; none leaves it empty.
	void Initialize(const StoreItem* newStoreItem);
	// The card's appearance: played, or put back to its start.
	void FadeIn();
	void FadeOut();
	// The buy button.
	void BuyIAP();

	// Build a card under a parent, hidden.
	static StoreItemEntry* Build(engine::Object* parent, const std::string& name);

public:
	engine::Handle<engine::Object> defaultView;
	engine::Handle<engine::Object> gemCardView;
	engine::Handle<LocaleObject> nameText;
	engine::Handle<engine::Object> descView;
	engine::Handle<LocaleObject> descText;
	engine::Handle<engine::Image> icon;
	engine::Handle<engine::Image> glowIcon;
	engine::Handle<engine::Image> currencyIcon;
	engine::Handle<LocaleObject> quantityText;
	engine::Handle<engine::Object> vipView;
	engine::Handle<LocaleObject> vipText;
	engine::Handle<LocaleObject> daysRemainingText;
	engine::Handle<engine::Object> costView;
	engine::Handle<engine::Image> costIcon;
	engine::Handle<LocaleObject> costText;
	engine::Handle<engine::Button> purchaseButton;
	engine::Handle<LocaleObject> priceText;
	engine::Handle<LocaleObject> noPriceText;
	engine::Handle<engine::Object> bonusGoldView;
	engine::Handle<LocaleObject> bonusGoldText;
	engine::Handle<LocaleObject> bonusGoldVipText;
	engine::Handle<engine::Object> gemCardTooltipButton;
	const StoreItem* storeItem = nullptr;

private:
	engine::Task<> Glow();
	bool glowing = false;
};
