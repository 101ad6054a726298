// The market's tutorial driver. It points at the tutorial's offer (the hero
// experience the market always has), gives the gold that buys it, points at
// the confirmation's purchase button and then at the way Home, where the
// inventory tutorial it starts goes on.
//
// The gold comes once: with the tutorial's completion, before the purchase
// and whether or not the player buys, and never again for a tutorial that
// was completed already. The purchase is the market's own, of the entry the
// player sees, still for sale: a hidden entry of another shop or of another
// day is never bought, nor one sold out, and without such an entry the
// purchase steps pass by themselves.
#pragma once

#include "engine/core/Handle.h"
#include "game/model/ValueRecords.h"
#include "game/tutorial/TutorialController.h"

class Market;
class ObjectPooler;
class PopupPurchaseShopItem;
class ShopEntry;
class ShopItem;
class TutorialOverlay;

class MarketTutorial : public TutorialController {
public:
	// The purchase button's press: buy what the confirmation shows and close it.
	void PurchaseTutorialShopItem();
	void PlayTutorialStep() override;

public:
	TutorialOverlay* homeButton = nullptr;
	TutorialOverlay* marketItemButton = nullptr;
	TutorialOverlay* purchaseButton = nullptr;
	// Handed over by the market when it makes them.
	engine::Handle<PopupPurchaseShopItem> popupPurchaseShopItem;
	const ObjectPooler* shopEntries = nullptr;
	// Design values: the offer pointed at and bought, and the gold given.
	const ShopItem* xpShopItem = nullptr;
	Reward marketTutorialGold;

protected:
	void Attached(BaseState& screen) override;
	void Start() override;

private:
	// The shown entry that sells the tutorial's offer, or none.
	ShopEntry* TutorialEntry() const;
	bool PurchaseOpen() const;
	void Hide(TutorialOverlay* overlay);

	engine::Handle<Market> market;
};
