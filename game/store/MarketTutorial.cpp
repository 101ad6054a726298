/*
 * Leads the player through the market's tutorial with overlays tied to the screen's own buttons.
 * Attaching makes the overlays, starting decides whether the tutorial shows here at all, and the
 * step switch then points, hides or passes a step on. The market is asked anew for the tutorial's
 * entry at each use, because its grid can be rebuilt between two steps.
 */
#include "game/store/MarketTutorial.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/ObjectPooler.h"
#include "game/model/Tutorial.h"
#include "game/store/Market.h"
#include "game/tutorial/TutorialOverlay.h"

#include <algorithm>

namespace {
	// Compares records by address; no tutorial counts as not completed.
	bool Completed(const GameController& game, const Tutorial* tutorial)
	{
		const auto& done = game.completedTutorials;
		return tutorial && std::find(done.begin(), done.end(), tutorial) != done.end();
	}
}



void MarketTutorial::Attached(BaseState& screen)
{
	// On a screen that is not a market this stays empty, and TutorialEntry then finds nothing.
	market = dynamic_cast<Market*>(&screen);
	// Home leaves the market: the next screen's driver takes the tutorial on.
	homeButton = MakeOverlay("TutorialHome", TutorialOverlay::Find(screen, "BackButton"), [&screen]() { screen.Back(); },
		false);
	// The target is handed over as a lookup, since a refresh can move the offer to another entry.
	marketItemButton = MakeOverlay("TutorialShopItem", [this]() -> engine::Object* {
		ShopEntry* entry = TutorialEntry();
		return entry && entry->buyButton ? entry->buyButton->GetObject() : nullptr;
	}, [this]() {
		if(Market* shown = market.Get())
			shown->SelectTutorialShopItem();
	});
	purchaseButton = MakeOverlay("TutorialPurchase",
		TutorialOverlay::Find(screen, "PopupPurchaseShopItem/Window/PurchaseButton"),
		[this]() { PurchaseTutorialShopItem(); });
}



void MarketTutorial::Start()
{
	TutorialController::Start();
	const GameController* game = Game();
	// CurrentTutorial is tested on its own first, so that a missing tutorial does not match an
	// unset marketTutorial. Play begins at step 3, past the steps that have nothing to show here.
	if(game && game->globals && CurrentTutorial() && CurrentTutorial() == game->globals->marketTutorial) {
		EnableTutorialView();
		PlayStepAt(3);
	}
	else
		DisableTutorialView();
}



void MarketTutorial::PurchaseTutorialShopItem()
{
	// The confirmation's own purchase: it hands its offer over once and
	// closes, and the market tests the price and the sold-out mark.
	if(PopupPurchaseShopItem* popup = popupPurchaseShopItem.Get(); popup && popup->shopItemTracker)
		popup->ConfirmPurchase();
}



void MarketTutorial::PlayTutorialStep()
{
	TutorialController::PlayTutorialStep();
	GameController* game = Game();
	const Tutorial* tutorial = CurrentTutorial();
	const Globals* globals = GameGlobals();
	if(!tutorial || !globals)
		return;
	const int step = CurrentTutorialStep();

	// Step 7 below starts this tutorial; whatever its step, the way Home is all there is to point
	// at.
	if(tutorial == globals->inventoryTutorial) {
		engine::Log::Info("Starting Inventory Tutorial!");
		PointAt(homeButton, true);
		return;
	}
	if(tutorial != globals->marketTutorial)
		return;
	switch(step) {
		case 0:
		case 1:
		case 2:
			AdvanceAtOnce();
			break;
		case 3:
			HidePointer();
			break;
		case 4: {
			ShopEntry* entry = TutorialEntry();
			if(entry) {
				engine::Log::Info("Selected Shop Item = XP Shop Item");
				marketItemButton->Dress(entry->BuyButtonImage());
				PointAt(marketItemButton);
			}
			else
				engine::Log::Info("market: no entry sells the tutorial's offer");
			// The gold comes with the completion, and only with the first one.
			const bool first = !Completed(*game, tutorial);
			// The completion test stands before this call; read afterwards, it would find the
			// tutorial completed and withhold the gold.
			CompleteTutorial();
			if(first && marketTutorialGold.item)
				game->AddItemQuantity(marketTutorialGold);
			// With nothing to press the step moves on by itself, and step 5 does the same when it
			// finds no confirmation open.
			if(!entry)
				AdvanceAtOnce();
			break;
		}
		case 5:
			Hide(marketItemButton);
			if(!PurchaseOpen()) {
				AdvanceAtOnce();
				break;
			}
			if(PopupPurchaseShopItem* popup = popupPurchaseShopItem.Get())
				purchaseButton->Dress(popup->PurchaseButtonImage());
			PointAt(purchaseButton);
			break;
		case 6:
			// Closes a confirmation that is still up, so that it does not stay over the screen
			// when the inventory tutorial follows.
			if(PopupPurchaseShopItem* popup = popupPurchaseShopItem.Get(); popup && popup->GetObject()->ActiveSelf())
				popup->ClosePopup();
			HidePointer();
			Hide(purchaseButton);
			break;
		case 7:
			StartTutorial(globals->inventoryTutorial, 0);
			break;
		default:
			break;
	}
}



ShopEntry* MarketTutorial::TutorialEntry() const
{
	const Market* shown = market.Get();
	return shown ? shown->ShownEntryFor(xpShopItem) : nullptr;
}



bool MarketTutorial::PurchaseOpen() const
{
	const PopupPurchaseShopItem* popup = popupPurchaseShopItem.Get();
	// An open popup without an offer does not count, as it has nothing left to confirm.
	return popup && popup->GetObject()->ActiveInHierarchy() && popup->shopItemTracker;
}



void MarketTutorial::Hide(TutorialOverlay* overlay)
{
	if(overlay)
		overlay->Hide();
}
