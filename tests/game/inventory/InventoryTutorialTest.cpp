// The inventory's tutorial on the real inventory: walked as a player walks
// it, it upgrades the first item the Collection shows that can be upgraded;
// with none, it is done at once and out of the way, and stays done in the
// save, so that no later start leads back into it.
#include "tests/support/ItemScenes.h"

#include "engine/core/Object.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryTutorial.h"
#include "game/inventory/ItemUpgradeTooltip.h"
#include "game/items/ItemEntry.h"
#include "game/model/CollectionItem.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/Rarity.h"
#include "game/model/Tutorial.h"
#include "game/tutorial/TutorialOverlay.h"

#include <algorithm>

namespace {

class InventoryTutorialTest : public ::testing::Test, public test::ItemScenes {
protected:
	const Globals& Pack() { return *Controller().globals; }

	// The inventory with its tutorial running, as Home hands it over.
	InventoryTutorial* Enter()
	{
		// The scenes' first load marks every tutorial done; this player has
		// done none, and comes to the inventory a second time.
		Load(SceneIndex::Inventory);
		Controller().completedTutorials.clear();
		Controller().currentTutorial = Pack().inventoryTutorial;
		Load(SceneIndex::Inventory);
		Inventory* inventory = ActiveInventory();
		return inventory ? inventory->inventoryTutorial.Get() : nullptr;
	}

	// What a player does next: press what the hand shows, else tap the line.
	void Go(InventoryTutorial& driver)
	{
		Seconds(0.5f);
		if(TutorialOverlay* pointed = driver.PointedAt(); pointed && pointed->Shown())
			ASSERT_TRUE(Tap(*pointed->GetObject(), 20));
		else
			ASSERT_TRUE(Tap("TutorialView", 20));
	}

	// Walk until the step, or until nothing is left to press.
	void WalkTo(InventoryTutorial& driver, int step)
	{
		for(int moves = 0; moves < 20 && driver.CurrentTutorialStep() < step && Shown("TutorialView"); ++moves)
			Go(driver);
	}

	bool Completed()
	{
		const auto& done = Controller().completedTutorials;
		return std::find(done.begin(), done.end(), Pack().inventoryTutorial) != done.end();
	}

	void HoldNoCopies()
	{
		for(const std::shared_ptr<ItemQuantity>& entry : Controller().battleItems)
			entry->quantity = 0;
	}
};

} // namespace



TEST_F(InventoryTutorialTest, TheFirstItemTheCollectionShowsThatCanBeUpgradedIsUpgraded)
{
	// Two unlocked items with the copies for their next level, and the gold.
	HoldNoCopies();
	std::vector<CollectionItem*> ready;
	for(const std::shared_ptr<CollectionItem>& record : Controller().collectionItems)
		if(record->Unlocked() && record->ItemCost() && ready.size() < 2) {
			Controller().SetItemQuantity(record->item, record->ItemCost()->quantity);
			ready.push_back(record.get());
		}
	ASSERT_EQ(ready.size(), 2u);
	for(CollectionItem* record : ready)
		Controller().SetItemQuantity(record->UpgradeCost()->currency, 100000);

	InventoryTutorial* driver = Enter();
	ASSERT_NE(driver, nullptr);
	EXPECT_EQ(driver->CurrentTutorialStep(), 2);
	WalkTo(*driver, 8);
	ASSERT_EQ(driver->CurrentTutorialStep(), 8);
	ASSERT_NE(driver->collectionItem, nullptr);
	// The first in the list's order, which the Collection tab has just sorted.
	CollectionItem* first = nullptr;
	for(const auto& object : ActiveInventory()->itemEntries.objects)
		if(!first && object->ActiveSelf())
			if(CollectionItem* record = object->GetComponent<ItemEntry>()->CurrentCollectionItem();
				record && record->CanBeUpgraded())
				first = record;
	EXPECT_EQ(driver->collectionItem, first);
	EXPECT_NE(std::find(ready.begin(), ready.end(), first), ready.end());
	EXPECT_EQ(driver->PointedAt(), driver->itemButton);
	EXPECT_EQ(driver->itemButton->Target()->GetComponent<ItemEntry>()->CurrentCollectionItem(), first);

	const int level = first->ItemLevel();
	Go(*driver);
	ASSERT_TRUE(Shown("ItemUpgradeTooltip"));
	WalkTo(*driver, 10);
	EXPECT_EQ(driver->PointedAt(), driver->upgradeButton);
	Go(*driver);
	EXPECT_EQ(first->ItemLevel(), level + 1);
	EXPECT_EQ(driver->CurrentTutorialStep(), 11);
	EXPECT_TRUE(Completed());
	Go(*driver);
	EXPECT_FALSE(Shown("TutorialView"));
}



TEST_F(InventoryTutorialTest, WithNothingToUpgradeItIsDoneThereAndStaysDoneInTheSave)
{
	HoldNoCopies();
	InventoryTutorial* driver = Enter();
	ASSERT_NE(driver, nullptr);
	WalkTo(*driver, 8);
	EXPECT_EQ(driver->CurrentTutorialStep(), 8);
	EXPECT_FALSE(Shown("TutorialView"));
	EXPECT_FALSE(Shown("Tutorial/Pointer"));
	EXPECT_EQ(driver->PointedAt(), nullptr);
	EXPECT_TRUE(Completed());
	EXPECT_EQ(Controller().currentTutorial, nullptr);
	// The screen is the player's again.
	ASSERT_TRUE(Tap("ItemsTab"));
	EXPECT_TRUE(ActiveInventory()->InventoryTabSelected());

	// What the next start of the game reads.
	Seconds(0.5f);
	const std::optional<PlayerData> stored = Stored();
	ASSERT_TRUE(stored);
	const std::vector<int>& done = stored->completedTutorials;
	EXPECT_NE(std::find(done.begin(), done.end(), Pack().inventoryTutorial->id), done.end());
}
