// The forge headless, driven through its own controls as a player drives
// it: a recipe crafted with picks, the same craft short of gold, the
// picker's cancel, copies worn in a run, the disassembly queue with auto-fill
// and the confirmation of rare items, the forge entered twice in a row, and
// the timers that stay still while it is shown.
#include "tests/support/ItemScenes.h"

#include "engine/ui/Button.h"
#include "game/forge/CraftItemEntry.h"
#include "game/forge/CraftItemTypeEntry.h"
#include "game/forge/ForgeItemEntry.h"
#include "game/forge/PopupItemCrafted.h"
#include "game/forge/PopupSelectItems.h"
#include "game/items/ItemEntry.h"
#include "game/model/CollectionItem.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemRecords.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/TimeHandler.h"
#include "game/model/UnitInstance.h"
#include "game/ui/LocaleObject.h"

#include <algorithm>

using test::EntryOf;
using test::ItemScenes;

namespace {

// The pack's weapons used here: a rare one crafted from an uncommon base,
// a common secondary and two uncommon weapons picked.
constexpr int rareSpear = 103;
// Serves twice in the rare spear's recipe: as the base ingredient and as a candidate for the
// picks. Of the 3 copies SetUp holds, one goes to the base and two stay free to pick.
constexpr int uncommonSpear = 116;
constexpr int otherUncommon = 117;
constexpr int secondary = 113;
constexpr int commonWeapon = 101;
constexpr int epicWeapon = 104;
constexpr int gold = 1;
constexpr int itemTokens = 8;
// SetUp checks this price and the ingredients' numbers against the recipe, so a change of the
// recipe in the pack fails there and not in the sums of the tests.
constexpr int recipePrice = 2000;

// Any missing link, from the object to the text, gives a marker text, so a comparison fails with a
// readable value instead of a null access.
std::string CountOn(engine::Object* entryObject)
{
	auto* entry = entryObject ? entryObject->GetComponent<ItemEntry>() : nullptr;
	LocaleObject* text = entry ? entry->quantityText.Get() : nullptr;
	return text && text->text ? text->text->text : std::string("<none>");
}

bool Selectable(engine::Object* entryObject)
{
	auto* entry = entryObject ? entryObject->GetComponent<ItemEntry>() : nullptr;
	return entry && entry->selectEnabled;
}

bool Interactable(ItemScenes& scenes, std::string_view path)
{
	engine::Object* object = scenes.Locate(path);
	auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
	return button && button->Interactable();
}

// The popup object can outlive its closing, so it counts as a picker only while active; null means
// that none is open.
PopupSelectItems* Picker(Forge& forge)
{
	engine::Object* object = forge.popupSelectItemsInstance.Get();
	return object && object->ActiveSelf() ? object->GetComponent<PopupSelectItems>() : nullptr;
}

class ForgeTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		GameController& controller = scenes.Controller();
		const auto* spear = dynamic_cast<const BattleItem*>(scenes.ItemOf(rareSpear));
		ASSERT_NE(spear, nullptr);
		ASSERT_NE(spear->craftingRecipe, nullptr);
		const CraftingRecipe& recipe = *spear->craftingRecipe;
		ASSERT_EQ(recipe.baseItem.item->id, uncommonSpear);
		ASSERT_EQ(recipe.secondaryItem.item->id, secondary);
		ASSERT_EQ(recipe.itemTypeRarity.quantity, 2);
		ASSERT_EQ(recipe.cost.quantity, recipePrice);
		ASSERT_EQ(scenes.ItemOf(otherUncommon)->rarity, recipe.itemTypeRarity.rarity);
		// Every battle item is set to 0 first, so copies already owned cannot add to the amounts
		// the tests count on.
		for(const auto& owned : controller.battleItems)
			owned->quantity = 0;
		scenes.Hold(uncommonSpear, 3);
		scenes.Hold(otherUncommon, 1);
		scenes.Hold(secondary, 1);
		scenes.Hold(gold, 5000);
	}

	// The forge with the rare spear's recipe shown.
	Forge& OpenSpear()
	{
		// The reference returned belongs to the scene loaded here. Loading the forge again makes
		// another Forge, so a test must not keep using it past the next Load.
		scenes.Load(SceneIndex::Forge);
		Forge* forge = scenes.ActiveForge();
		// EXPECT and not ASSERT, because a fatal assertion returns without a value and so compiles
		// only in a function returning void.
		EXPECT_NE(forge, nullptr);
		engine::Object* entry = EntryOf(forge->itemEntries, ItemOf(rareSpear));
		EXPECT_NE(entry, nullptr);
		if(entry)
			scenes.Tap(*entry);
		EXPECT_EQ(forge->SelectedItem(), ItemOf(rareSpear));
		return *forge;
	}

	const ::Item* ItemOf(int id) { return scenes.ItemOf(id); }

	ItemScenes scenes;
};

} // namespace



// Of 3 uncommon spears one is the base and two are picked, so none is left; the one secondary goes
// too, the other uncommon weapon stays, and gold falls from 5000 to 3000.
TEST_F(ForgeTest, ACraftTakesThePriceTheIngredientsAndThePicksAndGivesOneCopy)
{
	Forge& forge = OpenSpear();
	// The craft view opened on the starting type with its first item chosen
	// before the tap chose the spear.
	EXPECT_TRUE(forge.ShowingForge());
	EXPECT_FALSE(Interactable(scenes, "CraftButton"));
	int crafted = 0;
	auto counting = EventManager::OnItemCrafted.Subscribe([&](const ::Item* item) {
		crafted += item == ItemOf(rareSpear);
	});

	ASSERT_TRUE(scenes.Tap("TertiaryEntry"));
	PopupSelectItems* picker = Picker(forge);
	ASSERT_NE(picker, nullptr);
	engine::Object* base = EntryOf(picker->itemEntries, ItemOf(uncommonSpear));
	engine::Object* other = EntryOf(picker->itemEntries, ItemOf(otherUncommon));
	// The base ingredient is a candidate too: its recipe copy is set aside.
	EXPECT_EQ(CountOn(base), "2");
	EXPECT_EQ(CountOn(other), "1");
	ASSERT_TRUE(scenes.Tap(*base));
	// The entry is looked up again after a pick rather than kept, so the test does not rely on the
	// picker leaving its entry objects in place.
	ASSERT_TRUE(scenes.Tap(*EntryOf(picker->itemEntries, ItemOf(uncommonSpear))));
	base = EntryOf(picker->itemEntries, ItemOf(uncommonSpear));
	EXPECT_EQ(CountOn(base), "0");
	EXPECT_FALSE(Selectable(base));
	// At the slot count a further pick changes nothing.
	ASSERT_TRUE(scenes.Tap(*EntryOf(picker->itemEntries, ItemOf(otherUncommon))));
	// Two picks fill the recipe's quantity of 2, so the other weapon just tapped must be absent
	// from the list.
	EXPECT_EQ(forge.TertiaryItemsSelected(), (std::vector<const ::Item*>{ItemOf(uncommonSpear), ItemOf(uncommonSpear)}));
	ASSERT_TRUE(scenes.Tap("ConfirmButton", 10));
	EXPECT_FALSE(forge.SelectItemsPopupOpen());
	EXPECT_TRUE(Interactable(scenes, "CraftButton"));
	EXPECT_TRUE(forge.largeRing.Glowing());

	ASSERT_TRUE(scenes.Tap("CraftButton"));
	// The exchange is complete as soon as the button is tapped. The animation only delays the
	// popup with the result, so these amounts are checked before waiting for it.
	EXPECT_EQ(scenes.Held(gold), 5000 - recipePrice);
	EXPECT_EQ(scenes.Held(rareSpear), 1);
	EXPECT_EQ(scenes.Held(uncommonSpear), 0);
	EXPECT_EQ(scenes.Held(secondary), 0);
	EXPECT_EQ(scenes.Held(otherUncommon), 1);
	EXPECT_EQ(crafted, 1);
	EXPECT_TRUE(forge.TertiaryItemsSelected().empty());
	EXPECT_EQ(forge.SelectedItem(), ItemOf(rareSpear));
	EXPECT_EQ(scenes.Controller().GetCollectionItem(dynamic_cast<const BattleItem*>(ItemOf(rareSpear)))->ItemLevel(), 1);
	// The result comes after the animation.
	EXPECT_FALSE(forge.popupItemCraftedInstance->ActiveSelf());
	scenes.Seconds(Forge::craftSeconds);
	ASSERT_TRUE(forge.popupItemCraftedInstance->ActiveSelf());
	EXPECT_EQ(forge.popupItemCraftedInstance->GetComponent<PopupItemCrafted>()->shownItem, ItemOf(rareSpear));
	// With no uncommon spear left the same recipe cannot be crafted again, though the 3000 gold
	// would suffice.
	EXPECT_FALSE(Interactable(scenes, "CraftButton"));

	// The save on disk says the same.
	EXPECT_EQ(scenes.Saved(gold), 5000 - recipePrice);
	EXPECT_EQ(scenes.Saved(rareSpear), 1);
	EXPECT_EQ(scenes.Saved(uncommonSpear), 0);
	EXPECT_EQ(scenes.SavedLevel(rareSpear), 1);
}



TEST_F(ForgeTest, TheCraftViewOpensOnTheStartingTypeWithItsFirstItemAndItsTabStaysPut)
{
	GameController& controller = scenes.Controller();
	scenes.Load(SceneIndex::Forge);
	Forge* forge = scenes.ActiveForge();
	ASSERT_NE(forge, nullptr);
	const ItemTypeCollection* collection = controller.GetItemTypeCollection(controller.globals->startingItemType);
	ASSERT_NE(collection, nullptr);
	ASSERT_FALSE(collection->items.empty());
	EXPECT_EQ(forge->SelectedItemType(), controller.globals->startingItemType);
	EXPECT_EQ(forge->SelectedItem(), collection->items.front());
	// Its entry is checked; another choice moves the check.
	auto checked = [&](const ::Item* item) {
		engine::Object* entry = EntryOf(forge->itemEntries, item);
		auto* widget = entry ? entry->GetComponent<ItemEntry>() : nullptr;
		return widget && widget->checkIcon && widget->checkIcon->ActiveSelf();
	};
	EXPECT_TRUE(checked(collection->items.front()));
	ASSERT_TRUE(scenes.Tap(*EntryOf(forge->itemEntries, ItemOf(rareSpear))));
	EXPECT_TRUE(checked(ItemOf(rareSpear)));
	EXPECT_FALSE(checked(collection->items.front()));
	// The badge marks what can be forged with the copies at hand: the spear, not the epic weapon made of it.
	auto badged = [&](const ::Item* item) {
		engine::Object* entry = EntryOf(forge->itemEntries, item);
		auto* widget = entry ? entry->GetComponent<ItemEntry>() : nullptr;
		return widget && widget->badgeIcon && widget->badgeIcon->ActiveSelf();
	};
	// The 3 uncommon spears, the other uncommon weapon and the secondary cover the rare spear
	// before any pick is made. The epic weapon needs a rare spear, and none is owned.
	EXPECT_TRUE(badged(ItemOf(rareSpear)));
	EXPECT_FALSE(badged(ItemOf(epicWeapon)));
	// The shown type's tab tapped again changes nothing in the craft view.
	ASSERT_TRUE(scenes.Tap("TypeTab1"));
	// The same tab sets a filter in the disassembly view; here the type, the chosen item and the
	// list must all survive the tap.
	EXPECT_EQ(forge->SelectedItemType(), controller.globals->startingItemType);
	EXPECT_EQ(forge->SelectedItem(), ItemOf(rareSpear));
	EXPECT_NE(EntryOf(forge->itemEntries, ItemOf(rareSpear)), nullptr);
}



TEST_F(ForgeTest, ACraftShortOfGoldOpensTheCurrencyPopupAndChangesNothing)
{
	// One coin below the price, the closest amount that must still be refused.
	scenes.Hold(gold, recipePrice - 1);
	Forge& forge = OpenSpear();
	ASSERT_TRUE(scenes.Tap("TertiaryEntry"));
	PopupSelectItems* picker = Picker(forge);
	ASSERT_NE(picker, nullptr);
	ASSERT_TRUE(scenes.Tap(*EntryOf(picker->itemEntries, ItemOf(uncommonSpear))));
	ASSERT_TRUE(scenes.Tap(*EntryOf(picker->itemEntries, ItemOf(otherUncommon))));
	ASSERT_TRUE(scenes.Tap("ConfirmButton", 10));
	// The button answers to the ingredients and the picks, not to the gold; the shortage is met
	// only when it is tapped.
	ASSERT_TRUE(Interactable(scenes, "CraftButton"));

	ASSERT_TRUE(scenes.Tap("CraftButton"));
	engine::Object* popup = forge.Instance(SharedObject::PopupNotEnoughCurrency).Get();
	ASSERT_NE(popup, nullptr);
	EXPECT_TRUE(popup->ActiveSelf());
	EXPECT_EQ(scenes.Held(gold), recipePrice - 1);
	EXPECT_EQ(scenes.Held(rareSpear), 0);
	EXPECT_EQ(scenes.Held(uncommonSpear), 3);
	EXPECT_EQ(scenes.Held(secondary), 1);
	EXPECT_EQ(scenes.Held(otherUncommon), 1);
	EXPECT_EQ(forge.TertiaryItemsSelected().size(), 2u);
}



TEST_F(ForgeTest, CancellingThePickerTakesBackOnlyThePicksMadeWhileItWasOpen)
{
	scenes.Hold(otherUncommon, 2);
	Forge& forge = OpenSpear();
	ASSERT_TRUE(scenes.Tap("TertiaryEntry"));
	PopupSelectItems* picker = Picker(forge);
	ASSERT_NE(picker, nullptr);
	ASSERT_TRUE(scenes.Tap(*EntryOf(picker->itemEntries, ItemOf(uncommonSpear))));
	ASSERT_TRUE(scenes.Tap("ConfirmButton", 10));
	ASSERT_EQ(forge.TertiaryItemsSelected(), (std::vector<const ::Item*>{ItemOf(uncommonSpear)}));

	// Opened again: one more pick, the earlier one taken off its slot, then cancel.
	ASSERT_TRUE(scenes.Tap("TertiaryEntry"));
	ASSERT_EQ(Picker(forge), picker);
	// The confirmed spear and this pick fill both slots, so the second tap on the same weapon adds
	// nothing and the size stays 2.
	ASSERT_TRUE(scenes.Tap(*EntryOf(picker->itemEntries, ItemOf(otherUncommon))));
	ASSERT_TRUE(scenes.Tap(*EntryOf(picker->itemEntries, ItemOf(otherUncommon))));
	EXPECT_EQ(forge.TertiaryItemsSelected().size(), 2u);
	engine::Object* earlier = EntryOf(picker->selectedItemEntries, ItemOf(uncommonSpear));
	ASSERT_NE(earlier, nullptr);
	// Tapping a chosen entry takes it off its slot at once: the picks go from the spear and the
	// other weapon to the other weapon alone.
	ASSERT_TRUE(scenes.Tap(*earlier));
	EXPECT_EQ(forge.TertiaryItemsSelected(), (std::vector<const ::Item*>{ItemOf(otherUncommon)}));
	// Cancel removes the other weapon, picked since the reopening, and does not bring back the
	// spear that was confirmed earlier and then taken off, so the list ends empty.
	ASSERT_TRUE(scenes.Tap("CancelButton", 10));
	EXPECT_TRUE(forge.TertiaryItemsSelected().empty());
	EXPECT_FALSE(forge.SelectItemsPopupOpen());
	EXPECT_TRUE(picker->NewTertiaryItems().empty());

	// Taking a later duplicate: the last of two equal picks goes.
	ASSERT_TRUE(scenes.Tap("TertiaryEntry"));
	ASSERT_TRUE(scenes.Tap(*EntryOf(picker->itemEntries, ItemOf(otherUncommon))));
	ASSERT_TRUE(scenes.Tap(*EntryOf(picker->itemEntries, ItemOf(otherUncommon))));
	ASSERT_TRUE(scenes.Tap("ConfirmButton", 10));
	EXPECT_EQ(forge.TertiaryItemsSelected().size(), 2u);
	// Choosing another recipe empties the picks.
	ASSERT_TRUE(scenes.Tap(*EntryOf(forge.itemEntries, ItemOf(uncommonSpear))));
	EXPECT_EQ(forge.SelectedItem(), ItemOf(uncommonSpear));
	EXPECT_TRUE(forge.TertiaryItemsSelected().empty());
}



TEST_F(ForgeTest, CopiesWornInTheRunningStageAreNotCrafted)
{
	GameController& controller = scenes.Controller();
	// The base ingredient's only spare copy is worn by a hero of the run.
	scenes.Hold(uncommonSpear, 1);
	std::vector<std::shared_ptr<StageUnitTracker>> team;
	team.push_back(std::make_shared<StageUnitTracker>(controller.unitInstances.front()));
	team.front()->battleItems[0] = dynamic_cast<const BattleItem*>(ItemOf(uncommonSpear));
	controller.stageAttempt = std::make_shared<StageAttempt>(controller.currentStage, team);
	// With two of the other weapon both picks can be filled without the worn spear, so the missing
	// base is the one thing that keeps the button off.
	scenes.Hold(otherUncommon, 2);

	Forge& forge = OpenSpear();
	// Free copies over needed ones: 1 owned less 1 worn leaves 0, and the recipe asks for 1.
	EXPECT_EQ(scenes.TextOf("BaseEntry/Quantity/Text"), "0/1");
	ASSERT_TRUE(scenes.Tap("TertiaryEntry"));
	PopupSelectItems* picker = Picker(forge);
	ASSERT_NE(picker, nullptr);
	EXPECT_FALSE(Selectable(EntryOf(picker->itemEntries, ItemOf(uncommonSpear))));
	ASSERT_TRUE(scenes.Tap(*EntryOf(picker->itemEntries, ItemOf(otherUncommon))));
	ASSERT_TRUE(scenes.Tap(*EntryOf(picker->itemEntries, ItemOf(otherUncommon))));
	ASSERT_TRUE(scenes.Tap("ConfirmButton", 10));
	EXPECT_FALSE(Interactable(scenes, "CraftButton"));
	// Goes past the disabled button, so CraftItem itself has to refuse; the amounts below must
	// stay as they were.
	forge.CraftItem();
	EXPECT_EQ(scenes.Held(uncommonSpear), 1);
	EXPECT_EQ(scenes.Held(rareSpear), 0);
	EXPECT_EQ(scenes.Held(gold), 5000);

	// More copies worn than owned (a save from before copies were spent): no free copy, never below none.
	ASSERT_GE(controller.unitInstances.size(), 2u);
	auto second = std::make_shared<StageUnitTracker>(controller.unitInstances[1]);
	second->battleItems[0] = dynamic_cast<const BattleItem*>(ItemOf(uncommonSpear));
	controller.stageAttempt->stageUnitTrackers.push_back(second);
	std::shared_ptr<ItemQuantity> owned = controller.GetItemFromInventory(ItemOf(uncommonSpear));
	// Owned 1 less worn 2 gives -1. This count may go below zero, while the two for crafting and
	// disassembly stop at 0.
	EXPECT_EQ(owned->AvailableQuantity(), -1);
	EXPECT_EQ(owned->AvailableCraftingQuantity(), 0);
	EXPECT_EQ(owned->DisassembledQuantity(), 0);
}



TEST_F(ForgeTest, TheDisassemblyQueueFillsByTapAndAutoFillAndPaysWhatItShows)
{
	GameController& controller = scenes.Controller();
	// The amounts give each rule a case: levels 1 and 2 with several copies, one epic for the
	// confirmation, and weapons at 0 that must not be listed. Tokens start at 0, so the total
	// after the first disassembly equals its value.
	scenes.Hold(commonWeapon, 3);
	scenes.Hold(uncommonSpear, 2);
	scenes.Hold(otherUncommon, 0);
	scenes.Hold(secondary, 0);
	scenes.Hold(epicWeapon, 1);
	scenes.Hold(itemTokens, 0);
	scenes.Load(SceneIndex::Forge);
	Forge* forge = scenes.ActiveForge();
	ASSERT_NE(forge, nullptr);
	ASSERT_TRUE(scenes.Tap("DisassembleTab"));
	ASSERT_FALSE(forge->ShowingForge());
	EXPECT_FALSE(Interactable(scenes, "DisassembleButton"));
	// Owned copies, lowest rarity first.
	ASSERT_NE(EntryOf(forge->itemEntries, ItemOf(commonWeapon)), nullptr);
	EXPECT_EQ(forge->itemEntries.objects.front()->GetComponent<ItemEntry>()->CurrentItem()->rarity->rarityLevel, 1);
	EXPECT_EQ(EntryOf(forge->itemEntries, ItemOf(secondary)), nullptr);

	// Four taps on 3 copies: the fourth finds none free, and the queue holds a single line of 3,
	// not one line per tap.
	for(int tap = 0; tap < 4; ++tap)
		ASSERT_TRUE(scenes.Tap(*EntryOf(forge->itemEntries, ItemOf(commonWeapon))));
	ASSERT_EQ(forge->SelectedDismantleItems().size(), 1u);
	EXPECT_EQ(forge->SelectedDismantleItems().front().quantity, 3);
	EXPECT_EQ(scenes.TextOf("QueueEntry1/Quantity/Text"), "3");
	EXPECT_EQ(CountOn(EntryOf(forge->itemEntries, ItemOf(commonWeapon))), "0");
	EXPECT_FALSE(Selectable(EntryOf(forge->itemEntries, ItemOf(commonWeapon))));
	// A tap on a queue line gives back one copy, so 3 becomes 2.
	ASSERT_TRUE(scenes.Tap("QueueEntry1"));
	EXPECT_EQ(forge->GetItemsInDisassembly(ItemOf(commonWeapon)), 2);

	// Auto-fill with the weapons' tab: every free copy of levels 1 and 2, never the epic.
	ASSERT_TRUE(scenes.Tap("TypeTab1"));
	ASSERT_TRUE(scenes.Tap("AutoFillButton"));
	// Auto-fill tops up what is queued instead of adding the full stock again: 2 becomes 3, and
	// running it a second time leaves 3.
	EXPECT_EQ(forge->GetItemsInDisassembly(ItemOf(commonWeapon)), 3);
	EXPECT_EQ(forge->GetItemsInDisassembly(ItemOf(uncommonSpear)), 2);
	EXPECT_EQ(forge->GetItemsInDisassembly(ItemOf(epicWeapon)), 0);
	ASSERT_TRUE(scenes.Tap("AutoFillButton"));
	EXPECT_EQ(forge->GetItemsInDisassembly(ItemOf(commonWeapon)), 3);
	// Worked out from the rarities rather than written as a number, so new token values in the
	// pack do not break the test.
	const int value = 3 * ItemOf(commonWeapon)->rarity->tokenValue + 2 * ItemOf(uncommonSpear)->rarity->tokenValue;
	EXPECT_EQ(scenes.TextOf("TokensValue/Value/Text"), std::to_string(value));

	// Nothing of level 4 queued: broken down at once.
	ASSERT_TRUE(scenes.Tap("DisassembleButton"));
	EXPECT_EQ(scenes.Held(itemTokens), value);
	EXPECT_EQ(scenes.Held(commonWeapon), 0);
	EXPECT_EQ(scenes.Held(uncommonSpear), 0);
	EXPECT_TRUE(forge->SelectedDismantleItems().empty());
	EXPECT_EQ(scenes.TextOf("TokensValue/Value/Text"), "0");
	EXPECT_FALSE(Interactable(scenes, "DisassembleButton"));
	EXPECT_EQ(EntryOf(forge->itemEntries, ItemOf(commonWeapon)), nullptr);
	EXPECT_EQ(scenes.Saved(itemTokens), value);
	EXPECT_EQ(scenes.Saved(commonWeapon), 0);

	// The epic copy asks first, and goes only on OK.
	ASSERT_TRUE(scenes.Tap(*EntryOf(forge->itemEntries, ItemOf(epicWeapon))));
	ASSERT_TRUE(scenes.Tap("DisassembleButton", 20));
	engine::Object* confirm = forge->Instance(SharedObject::GenericPopup).Get();
	ASSERT_TRUE(confirm && confirm->ActiveSelf());
	EXPECT_EQ(scenes.Held(epicWeapon), 1);
	// Searched inside the popup, so a button of that name elsewhere on the screen cannot be tapped
	// by mistake.
	engine::Object* ok = scenes.driver.Find("OkButton", confirm);
	ASSERT_NE(ok, nullptr);
	ASSERT_TRUE(scenes.Tap(*ok, 20));
	EXPECT_EQ(scenes.Held(epicWeapon), 0);
	EXPECT_EQ(scenes.Held(itemTokens), value + ItemOf(epicWeapon)->rarity->tokenValue);

	// Back to the craft view and again: the queue and the filter are gone.
	ASSERT_TRUE(scenes.Tap("DisassembleTab"));
	scenes.Hold(commonWeapon, 1);
	// Hold changes the stock directly; building the list anew gives the common weapon, used up
	// earlier, an entry to tap.
	forge->ShowInventory();
	ASSERT_TRUE(scenes.Tap(*EntryOf(forge->itemEntries, ItemOf(commonWeapon))));
	ASSERT_TRUE(scenes.Tap("CraftTab"));
	ASSERT_TRUE(scenes.Tap("DisassembleTab"));
	EXPECT_TRUE(forge->SelectedDismantleItems().empty());
	EXPECT_EQ(forge->SelectedItemType(), nullptr);
	(void)controller;
}



TEST_F(ForgeTest, TheForgeEnteredTwiceLeavesNoStaleForgeBehind)
{
	GameController& controller = scenes.Controller();
	std::shared_ptr<ItemQuantity> base = controller.GetItemFromInventory(ItemOf(uncommonSpear));
	ASSERT_EQ(base->AvailableCraftingQuantity(), 3);
	Forge* first = &OpenSpear();
	EXPECT_EQ(ItemReservations::Current(), first);
	// The shown recipe sets one base copy aside: 3 - 1 = 2.
	EXPECT_EQ(base->AvailableCraftingQuantity(), 2);

	for(int entry = 0; entry < 2; ++entry) {
		SCOPED_TRACE(entry);
		scenes.Load(SceneIndex::Forge);
		Forge* again = scenes.ActiveForge();
		ASSERT_NE(again, nullptr);
		EXPECT_NE(again, first);
		EXPECT_EQ(ItemReservations::Current(), again);
		// The new forge built and started: its list shows, its first item is chosen.
		ASSERT_NE(again->SelectedItem(), nullptr);
		// A new forge opens with its own first item, whose need for uncommon spears is not fixed
		// here, so the forge is asked for it. A need above 3 would stop at 0.
		EXPECT_EQ(base->AvailableCraftingQuantity(),
			std::max(0, 3 - again->GetItemsNeeded(ItemOf(uncommonSpear))));
		ASSERT_NE(EntryOf(again->itemEntries, ItemOf(rareSpear)), nullptr);
		ASSERT_TRUE(scenes.Tap(*EntryOf(again->itemEntries, ItemOf(rareSpear))));
		// Still 2: a reservation left behind by the previous forge as well would make it 1.
		EXPECT_EQ(base->AvailableCraftingQuantity(), 2);
		first = again;
	}
	scenes.Load(SceneIndex::Home);
	// After leaving, both the static handle and the current reservations must be empty, and the
	// counts below return to the full 3 copies.
	EXPECT_EQ(Forge::instance.Get(), nullptr);
	EXPECT_EQ(ItemReservations::Current(), nullptr);
	EXPECT_EQ(base->AvailableCraftingQuantity(), 3);
	EXPECT_EQ(base->DisassembledQuantity(), 3);
}



TEST_F(ForgeTest, EnergyWaitsWhileTheForgeIsShownAndCatchesUpOnTheNextScreen)
{
	GameController& controller = scenes.Controller();
	auto energy = controller.GetCurrencyFromWallet(controller.globals->pveEnergy);
	energy->quantity = 0;
	const float period = TimeHandler::GetTimeInSeconds(controller.globals->pveEnergyRechargeRate);
	controller.pveEnergyLastGenerated = controller.Now();
	scenes.Load(SceneIndex::Forge);
	// Three full periods and a second: past the third recharge and short of a fourth. With a
	// period of 600 seconds that would be 1801.
	scenes.game.clock.AdvanceSeconds(period * 3.0 + 1.0);
	scenes.Seconds(2.f);
	EXPECT_EQ(energy->quantity, 0);
	scenes.Load(SceneIndex::Home);
	scenes.Seconds(2.f);
	// The waiting time was not lost: the next screen pays for all three periods at once.
	EXPECT_EQ(energy->quantity, 3);
}
