/*
 * Leads the player through the inventory with overlays laid over the real buttons. Attached makes
 * the overlays, Start decides whether the tutorial runs here, and PlayTutorialStep then shows or
 * hides overlays according to the step number. An overlay's press calls the same screen or tooltip
 * method as the real button, or raises the item's selection event. The item chosen at step 8 is
 * shared state: the item overlay is placed over its entry and SelectItem sends its record.
 */
#include "game/inventory/InventoryTutorial.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/ItemUpgradeTooltip.h"
#include "game/items/ItemEntry.h"
#include "game/model/CollectionItem.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/ObjectPooler.h"
#include "game/model/Tutorial.h"
#include "game/tutorial/TutorialOverlay.h"



void InventoryTutorial::Attached(BaseState& screen)
{
	engine::Handle<Inventory> inventory(dynamic_cast<Inventory*>(&screen));
	homeButton = MakeOverlay("TutorialHome", TutorialOverlay::Find(screen, "BackButton"), [&screen]() { screen.Back(); },
		false);
	collectionTabButton = MakeOverlay("TutorialCollectionTab", TutorialOverlay::Find(screen, "CollectionTab"),
		[inventory]() {
			if(Inventory* shown = inventory.Get())
				shown->SelectCollection();
		});
	inventoryTabButton = MakeOverlay("TutorialItemsTab", TutorialOverlay::Find(screen, "ItemsTab"), [inventory]() {
		if(Inventory* shown = inventory.Get())
			shown->SelectItems();
	});
	// The target is given as a function because no entry is chosen until step 8.
	itemButton = MakeOverlay("TutorialItem", [this]() { return chosenEntry.Get(); }, [this]() { SelectItem(); });
	// Also looked up late: the tooltip is handed over only after this method has run, and until
	// then the target is null.
	upgradeButton = MakeOverlay("TutorialUpgrade", [this]() -> engine::Object* {
		ItemUpgradeTooltip* tooltip = itemUpgradeTooltip.Get();
		return tooltip && tooltip->upgradeButton ? tooltip->upgradeButton->GetObject() : nullptr;
	}, [this]() { UpgradeItem(); });
}



void InventoryTutorial::Start()
{
	TutorialController::Start();
	const GameController* game = Game();
	// CurrentTutorial is tested for null first, so that a missing tutorial cannot match an unset
	// one in globals.
	if(game && game->globals && CurrentTutorial() && CurrentTutorial() == game->globals->inventoryTutorial) {
		EnableTutorialView();
		PlayStepAt(2);
	}
	else
		DisableTutorialView();
}



// Does nothing until ChooseItem has stored a record.
void InventoryTutorial::SelectItem()
{
	if(collectionItem)
		EventManager::SelectCollectionItem(collectionItem);
}



// Goes through the tooltip, so the checks on copies and gold apply here as they do to its own
// button.
void InventoryTutorial::UpgradeItem()
{
	if(ItemUpgradeTooltip* tooltip = itemUpgradeTooltip.Get())
		tooltip->UpgradeItem();
}



void InventoryTutorial::PlayTutorialStep()
{
	TutorialController::PlayTutorialStep();
	const Tutorial* tutorial = CurrentTutorial();
	const Globals* globals = GameGlobals();
	if(!tutorial || !globals)
		return;
	// For the daily tasks tutorial the inventory is only a place to leave, so the way back is
	// pointed at whatever the step.
	if(tutorial == globals->dailyTasksTutorial) {
		PointAt(homeButton, true);
		return;
	}
	if(tutorial != globals->inventoryTutorial)
		return;
	// Steps without a case, such as 3 and 6, need nothing from this screen. A step that points at
	// a button is followed by one that hides its overlay again: 4 by 5, 7 by 8, 8 by 9 and 10 by
	// 11.
	switch(CurrentTutorialStep()) {
		case 0:
		case 1:
			AdvanceAtOnce();
			break;
		case 2:
			HidePointer();
			break;
		case 4:
			PointAt(inventoryTabButton);
			break;
		case 5:
			Hide(inventoryTabButton);
			HidePointer();
			break;
		case 7:
			engine::Log::Info("Items Tutorial! Step 7");
			PointAt(collectionTabButton);
			break;
		case 8:
			engine::Log::Info("Items Tutorial! Step 8");
			Hide(collectionTabButton);
			if(ChooseItem()) {
				PointAt(itemButton);
				break;
			}
			// Nothing to upgrade: done here, and out of the player's way.
			engine::Log::Info("Items Tutorial! Nothing can be upgraded");
			HidePointer();
			HideDialog();
			CompleteTutorial();
			DisableTutorialView();
			break;
		case 9:
			Hide(itemButton);
			HidePointer();
			break;
		case 10:
			// With the tooltip closed there is no button to point at, and waiting for its press
			// would hold the tutorial up.
			if(!TooltipOpen()) {
				AdvanceAtOnce();
				break;
			}
			if(ItemUpgradeTooltip* tooltip = itemUpgradeTooltip.Get())
				upgradeButton->Dress(tooltip->UpgradeButtonImage());
			PointAt(upgradeButton);
			break;
		case 11:
			HidePointer();
			Hide(upgradeButton);
			CompleteTutorial();
			break;
		case 12:
			DisableTutorialView();
			break;
		default:
			break;
	}
}



// Takes the first match in list order and stores the record and its entry together. Relies on the
// Collection tab being shown, which step 7 asks for.
bool InventoryTutorial::ChooseItem()
{
	if(!itemEntries)
		return false;
	// Only what the list shows: a hidden entry keeps whatever it showed last.
	for(const engine::Handle<engine::Object>& object : itemEntries->objects) {
		if(!object || !object->ActiveSelf())
			continue;
		auto* entry = object->GetComponent<ItemEntry>();
		CollectionItem* record = entry ? entry->CurrentCollectionItem() : nullptr;
		if(record && record->CanBeUpgraded()) {
			collectionItem = record;
			chosenEntry = object.Get();
			return true;
		}
	}
	return false;
}



// An active tooltip is not enough: it must also hold a collection item, or its Upgrade would do
// nothing.
bool InventoryTutorial::TooltipOpen() const
{
	const ItemUpgradeTooltip* tooltip = itemUpgradeTooltip.Get();
	return tooltip && tooltip->GetObject()->ActiveInHierarchy() && tooltip->ShownCollectionItem();
}



void InventoryTutorial::Hide(TutorialOverlay* overlay)
{
	if(overlay)
		overlay->Hide();
}
