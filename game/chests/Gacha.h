// The chest screen, scene 6. Two views, one at a time:
//   - the card list: one card per chest (GachaEntry), each opening for free
//     when its timer allows, with keys or for its price, and each with the
//     details of its odds (PopupGachaItems);
//   - the opening: the big chest opens and one container per reward comes
//     up (GachaItemContainer); the player taps each to reveal it, and once
//     all are revealed the screen offers to open the same chest again
//     (never free) or to go back to the list.
// An opening is paid, drawn, granted and saved in one step before any of
// it is shown (ChestRules::Open), so leaving or closing the game during the
// reveal loses nothing. While an opening's rewards are not all revealed no
// other opening starts, whatever is tapped. The free-opening timers are
// checked every frame here, besides the screens' one-second loop.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/chests/ChestRules.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/BaseState.h"

namespace engine {
class Image;
class ScrollRect;
}
class ChestsTutorial;
class CurrencyHUD;
class GachaItem;
class ItemContainer;
class LocaleObject;

class Gacha : public BaseState {
public:
	// The wait between two containers of an opening, and the two waits of
	// the big chest before them.
	static constexpr float gachaContainerInterval = 0.25f;
	static constexpr float chestDelay = 0.55f;
	static constexpr float chestOpenTime = 1.95f;
	// The pause between two cards appearing.
	static constexpr float cardStep = 0.075f;
	// Cards the list holds.
	static constexpr int cardCount = 6;

	Gacha();

	// Engine hooks: activation adds the screen's subscriptions to the
	// base's; start shows the card list; the update checks the free timers.
	void OnEnable() override;
	void OnDisable() override;
	void Start() override;
	void Update() override;
	// The shared popups, then the odds popup.
	void InstantiateTemplates() override;

	// The card list, and the way back to it from an opening.
	void Initialize();
	void ResetChests();
	void UpdateUI();
	// An opening asked for by a card or the buy-again button.
	void PurchaseGacha(const GachaItem* gachaItem, const Cost& cost);
	void PurchaseAgain();
	// The odds of a chest.
	void OpenPopup(const GachaItem* gachaItem);
	// A container revealed: the result buttons once all are.
	void CheckAllContainersOpen();
	void ShowGachaResultButtons(bool showValue);
	void UpdateBuyAgainButton(const GachaItem* gachaItem);
	// Home from the list, the list from an opening whose rewards are all shown.
	void Back() override;

	// The tutorial's buttons: open its basic or its premium chest for free.
	void PurchaseTutorialBasicGacha();
	void PurchaseTutorialPremiumGacha();

	// Whether an opening's rewards are still being shown.
	bool OpeningUnderWay() const;

public:
	engine::Handle<engine::Object> defaultView;
	engine::Handle<engine::Object> gachaRewards;
	engine::Handle<engine::Object> buttonPurchaseAgain;
	engine::Handle<engine::Image> purchaseAgainIcon;
	engine::Handle<LocaleObject> purchaseAgainLocale;
	engine::Handle<engine::Object> gachaResultButtons;
	engine::Handle<engine::ScrollRect> gachaScroll;
	engine::Handle<engine::Object> gachaEntryTransform;
	engine::Handle<engine::Image> chestTop;
	engine::Handle<engine::Image> chestTopGlow;
	engine::Handle<engine::Image> chestBottom;
	engine::Handle<engine::Image> chestBottomGlow;
	engine::Handle<engine::Image> openGlow;
	engine::Handle<engine::Object> bigChest;
	engine::Handle<engine::Object> popupGachaItemsInstance;
	engine::Handle<CurrencyHUD> currencyHUD;
	ObjectPooler gachaEntries;
	ObjectPooler itemContainers;

	// The screen's guide through the tutorial chests.
	ChestsTutorial* chestsTutorial = nullptr;

	const GachaItem* selectedGachaItem = nullptr;
	ChestRules::Rewards rewards;

protected:
	void Build() override;

private:
	engine::Task<> SetUpList();
	engine::Task<> SpawnGachaContainers();
	void DisplayGachaRewards(const GachaItem* gachaItem, const ChestRules::Rewards& drawn);
	void PurchaseTutorialGacha(const GachaItem* chest);
	void UpdateChest();
	void BuildList(engine::Object* parent);
	void BuildOpening(engine::Object* parent);

	engine::ConnectionList gachaSubscriptions;
	engine::SequenceHandle listSequence;
	engine::SequenceHandle openingSequence;
	// Set from the moment an opening is paid until all its rewards are shown.
	bool opening = false;
};
