// The forge and the inventory reached from Home as a player reaches them:
// a craft, a disassembly and an upgrade each change the wallet, and the save
// on disk says so.
#include "tests/support/ItemScenes.h"

#include "game/forge/PopupItemCrafted.h"
#include "game/forge/PopupSelectItems.h"
#include "game/inventory/ItemShardTooltip.h"
#include "game/inventory/ItemUpgradeTooltip.h"
#include "game/inventory/PopupShardItemOpened.h"
#include "game/inventory/ShardItemEntry.h"
#include "game/model/CollectionItem.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemRecords.h"
#include "game/model/Levels.h"
#include "game/model/Rarity.h"

using test::EntryOf;
using test::ItemScenes;

// Taps through one chain of item transactions on a single wallet, comparing the held quantities
// with the saved ones after each. The steps lean on one another: the spear made in the forge is
// the one broken down, and the gold left from the craft pays for the upgrade. Expected amounts are
// read from the recipe, the rarity and its upgrade list, so only the spear's id and the starting
// gold are fixed here.
TEST(ItemScreensFromHome, ACraftADisassemblyAndAnUpgradeEachChangeTheWalletAndTheSave)
{
	ItemScenes scenes;
	GameController& controller = scenes.Controller();
	for(const PlayerLevel* level : controller.globals->playerLevels)
		if(level && level->level == controller.globals->forgeUnlockLevel)
			controller.playerLevel = level;
	// An uncommon spear: its base, its secondary and one common weapon to pick.
	const auto* spear = dynamic_cast<const BattleItem*>(scenes.ItemOf(116));
	ASSERT_NE(spear, nullptr);
	const CraftingRecipe& recipe = *spear->craftingRecipe;
	// The pick has to differ from the base and the secondary, because each of the three
	// ingredients is held under its own id. The last match wins.
	const Item* pick = nullptr;
	for(const Item* candidate : controller.GetAllItemsOfItemTypeRarity(recipe.itemTypeRarity))
		if(candidate != recipe.baseItem.item && candidate != recipe.secondaryItem.item)
			pick = candidate;
	ASSERT_NE(pick, nullptr);
	// Emptying the owned battle items first makes the later counts absolute: one spear after the
	// craft, none after the disassembly.
	for(const auto& owned : controller.battleItems)
		owned->quantity = 0;
	scenes.Hold(recipe.baseItem.item->id, recipe.baseItem.quantity);
	scenes.Hold(recipe.secondaryItem.item->id, recipe.secondaryItem.quantity);
	scenes.Hold(pick->id, 1);
	const int goldId = recipe.cost.currency->id;
	const int tokensId = controller.globals->itemTokens->id;
	scenes.Hold(goldId, 10000);
	// Starting from zero tokens, the balance after the disassembly must equal the spear's token
	// value alone.
	scenes.Hold(tokensId, 0);

	scenes.Load(SceneIndex::Home);
	ASSERT_TRUE(scenes.Tap("ForgeButton"));
	Forge* forge = scenes.ActiveForge();
	ASSERT_NE(forge, nullptr);
	ASSERT_TRUE(scenes.Tap(*EntryOf(forge->itemEntries, spear)));
	ASSERT_TRUE(scenes.Tap("TertiaryEntry"));
	auto* picker = forge->popupSelectItemsInstance->GetComponent<PopupSelectItems>();
	ASSERT_TRUE(scenes.Tap(*EntryOf(picker->itemEntries, pick)));
	ASSERT_TRUE(scenes.Tap("ConfirmButton", 10));
	ASSERT_TRUE(scenes.Tap("CraftButton"));
	const int afterCraft = 10000 - recipe.cost.quantity;
	EXPECT_EQ(scenes.Held(goldId), afterCraft);
	EXPECT_EQ(scenes.Held(spear->id), 1);
	EXPECT_EQ(scenes.Saved(goldId), afterCraft);
	EXPECT_EQ(scenes.Saved(spear->id), 1);
	// The wallet and save are checked before this wait, so the craft must be booked at the tap and
	// not once craftSeconds have passed.
	scenes.Seconds(Forge::craftSeconds);

	// The crafted spear, broken down again.
	ASSERT_TRUE(scenes.Tap("OkButton", 10));
	ASSERT_TRUE(scenes.Tap("DisassembleTab"));
	ASSERT_TRUE(scenes.Tap(*EntryOf(forge->itemEntries, spear)));
	ASSERT_TRUE(scenes.Tap("DisassembleButton"));
	EXPECT_EQ(scenes.Held(tokensId), spear->rarity->tokenValue);
	EXPECT_EQ(scenes.Held(spear->id), 0);
	EXPECT_EQ(scenes.Saved(tokensId), spear->rarity->tokenValue);
	EXPECT_EQ(scenes.Saved(spear->id), 0);

	// Back to Home and into the inventory: the spear's record bought one level.
	ASSERT_TRUE(scenes.Tap("BackButton"));
	ASSERT_EQ(scenes.scenes.ActiveSceneIndex(), SceneIndex::Home);
	// The record is fetched before the upgrade and read again after it, so the upgrade has to
	// change this same object. Level 1 makes the front entry of the upgrade list the right price.
	std::shared_ptr<CollectionItem> record = controller.GetCollectionItem(spear);
	ASSERT_EQ(record->ItemLevel(), 1);
	const ItemUpgrade& rung = spear->rarity->itemUpgrades.front();
	// Exactly the required number is held, so a saved quantity of 0 at the end shows that the
	// upgrade used them up.
	scenes.Hold(spear->id, rung.requiredItems);
	ASSERT_TRUE(scenes.Tap("InventoryButton"));
	Inventory* inventory = scenes.ActiveInventory();
	ASSERT_NE(inventory, nullptr);
	ASSERT_TRUE(scenes.Tap(*EntryOf(inventory->itemEntries, spear), 10));
	ASSERT_TRUE(scenes.Tap("UpgradeButton", 10));
	EXPECT_EQ(record->ItemLevel(), 2);
	EXPECT_EQ(scenes.Held(goldId), afterCraft - rung.upgradeCost.quantity);
	EXPECT_EQ(scenes.Saved(goldId), afterCraft - rung.upgradeCost.quantity);
	EXPECT_EQ(scenes.SavedLevel(spear->id), 2);
	EXPECT_EQ(scenes.Saved(spear->id), 0);
}
