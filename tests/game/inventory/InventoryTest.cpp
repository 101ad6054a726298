// The inventory headless, driven through its tabs, entries and tooltips as a
// player drives it: a collection item bought from level 1 to 5 with the top
// level's reward granted once, an upgrade short of gold and a locked item,
// the lists of the three tabs with the type filter, and a set of shards
// opened into its reward.
#include "tests/support/ItemScenes.h"

#include "engine/ui/Button.h"
#include "game/inventory/ItemShardTooltip.h"
#include "game/inventory/ItemUpgradeTooltip.h"
#include "game/inventory/PopupShardItemOpened.h"
#include "game/inventory/ShardItemEntry.h"
#include "game/items/ItemEntry.h"
#include "game/model/CollectionItem.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Rarity.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"
#include "game/ui/LocaleObject.h"

#include <vector>

using test::EntryOf;
using test::ItemScenes;

namespace {

// Ids of items in the game's content, which the tests look up through ItemOf and Record. The tests
// rely on the type and rarity that the content gives them.
constexpr int commonWeapon = 101;
constexpr int rareSpear = 103;
constexpr int epicWeapon = 104;
constexpr int commonArmor = 105;
constexpr int gold = 1;
constexpr int gems = 2;
constexpr int emberShards = 201;
constexpr int emberRelic = 301;

// Counts the entries that are really visible, with their parents taken into account. Rows left
// over in the pool and objects without an ItemEntry are passed over.
std::vector<const Item*> Listed(const ObjectPooler& pool)
{
	std::vector<const Item*> shown;
	for(const engine::Handle<engine::Object>& object : pool.objects)
		if(object && object->ActiveInHierarchy())
			if(auto* entry = object->GetComponent<ItemEntry>())
				shown.push_back(entry->CurrentItem());
	return shown;
}

// Each test sets up levels and quantities first and opens the inventory afterwards, so the scene
// loads with that state. The inventory is then driven by taps, or by direct calls where a button
// would refuse.
class InventoryTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// Clears the stock the player starts with, so that the quantities the tests set are the
		// whole of it. The entries stay; only their counts drop to zero.
		for(const auto& owned : scenes.Controller().battleItems)
			owned->quantity = 0;
	}

	std::shared_ptr<CollectionItem> Record(int id)
	{
		// The cast gives null for an id that is not a battle item, so this is for weapons and
		// armour, not for currencies or shards.
		return scenes.Controller().GetCollectionItem(dynamic_cast<const BattleItem*>(scenes.ItemOf(id)));
	}

	// Loads the scene anew, so a reference from an earlier call should not be used after it. The
	// checks are EXPECTs because ASSERT needs a function returning void.
	Inventory& Open()
	{
		scenes.Load(SceneIndex::Inventory);
		Inventory* inventory = scenes.ActiveInventory();
		EXPECT_NE(inventory, nullptr);
		EXPECT_TRUE(inventory->CollectionTabSelected());
		return *inventory;
	}

	// A tooltip that exists but is closed also gives null, so the result doubles as the test for
	// whether it is open.
	ItemUpgradeTooltip* UpgradeTooltip(Inventory& inventory)
	{
		engine::Object* object = inventory.itemUpgradeTooltipInstance.Get();
		return object && object->ActiveSelf() ? object->GetComponent<ItemUpgradeTooltip>() : nullptr;
	}

	// A button that is interactable but hidden, by itself or through a parent, counts as off.
	bool UpgradeOn(Inventory& inventory)
	{
		ItemUpgradeTooltip* tooltip = UpgradeTooltip(inventory);
		return tooltip && tooltip->upgradeButton && tooltip->upgradeButton->Interactable()
			&& tooltip->upgradeButton->GetObject()->ActiveInHierarchy();
	}

	ItemScenes scenes;
};

} // namespace



TEST_F(InventoryTest, ACollectionItemClimbsFromOneToFiveAndItsRewardComesOnce)
{
	std::shared_ptr<CollectionItem> record = Record(commonWeapon);
	record->itemLevel = 1;
	const Rarity& rarity = *record->item->rarity;
	// Four steps lead from level 1 to level 5; the step that leaves a level is at index level - 1.
	ASSERT_EQ(rarity.itemUpgrades.size(), 4u);
	int copies = 0;
	int price = 0;
	// The stock is exactly the sum of all steps. Steps of 2 and 3 copies, for example, would give
	// 5. Ending with nothing left then shows that each step took its own price and no more.
	for(const ItemUpgrade& rung : rarity.itemUpgrades) {
		copies += rung.requiredItems;
		price += rung.upgradeCost.quantity;
		ASSERT_EQ(rung.upgradeCost.currency, scenes.ItemOf(gold));
	}
	const Reward top = record->item->maxLevelReward;
	ASSERT_EQ(top.item, scenes.ItemOf(gems));
	scenes.Hold(commonWeapon, copies);
	scenes.Hold(gold, price);
	scenes.Hold(gems, 0);
	int upgrades = 0;
	// Counts for as long as this variable lives, which is to the end of the test, so the later
	// visit is covered too.
	auto counting = EventManager::OnItemUpgraded.Subscribe([&]() { ++upgrades; });

	Inventory& inventory = Open();
	for(int level = 1; level < Inventory::maxLevel; ++level) {
		SCOPED_TRACE(level);
		// The tooltip can stay open from one upgrade to the next. Tapping the entry is needed only
		// when it is closed.
		if(!UpgradeTooltip(inventory)) {
			ASSERT_TRUE(scenes.Tap(*EntryOf(inventory.itemEntries, record->item), 10));
		}
		ItemUpgradeTooltip* tooltip = UpgradeTooltip(inventory);
		ASSERT_NE(tooltip, nullptr);
		const ItemUpgrade& rung = rarity.itemUpgrades[static_cast<size_t>(level - 1)];
		EXPECT_EQ(scenes.TextOf("ItemUpgradeTooltip/Header/Level/Text"),
			"Level " + std::to_string(level) + "/5");
		// The left number is the whole remaining stock, so on the early levels it can be larger
		// than what the step requires.
		EXPECT_EQ(scenes.TextOf("ItemUpgradeTooltip/UpgradeView/Progress/Text"),
			std::to_string(scenes.Held(commonWeapon)) + "/" + std::to_string(rung.requiredItems));
		ASSERT_TRUE(UpgradeOn(inventory));
		ASSERT_TRUE(scenes.Tap("UpgradeButton", 10));
		EXPECT_EQ(record->ItemLevel(), level + 1);
		// The gems stay at 0 through levels 2, 3 and 4 and arrive with the step from 4 to 5.
		EXPECT_EQ(scenes.Held(gems), level + 1 == Inventory::maxLevel ? top.quantity : 0);
	}
	EXPECT_EQ(upgrades, 4);
	EXPECT_EQ(scenes.Held(commonWeapon), 0);
	EXPECT_EQ(scenes.Held(gold), 0);
	// The reward's popup replaced the tooltip.
	engine::Object* popup = inventory.popupShardItemOpenedInstance.Get();
	ASSERT_TRUE(popup && popup->ActiveSelf());
	ASSERT_TRUE(popup->GetComponent<PopupShardItemOpened>()->ShownReward());
	EXPECT_EQ(popup->GetComponent<PopupShardItemOpened>()->ShownReward()->item, top.item);
	// Gives the tooltip time to finish closing before it is looked for.
	scenes.Seconds(0.5f);
	EXPECT_EQ(UpgradeTooltip(inventory), nullptr);

	// At the top nothing more is bought, and the reward never comes again,
	// not even on a later visit with copies and gold to spare.
	scenes.Hold(commonWeapon, 50);
	scenes.Hold(gold, 100000);
	// Leaving for Home first makes the next Open a true second visit, with the inventory built
	// again.
	scenes.Load(SceneIndex::Home);
	Inventory& again = Open();
	ASSERT_TRUE(scenes.Tap(*EntryOf(again.itemEntries, record->item), 10));
	ASSERT_NE(UpgradeTooltip(again), nullptr);
	EXPECT_FALSE(scenes.Shown("ItemUpgradeTooltip/UpgradeView"));
	EXPECT_TRUE(scenes.Shown("ItemUpgradeTooltip/Header/Level/MaxLevel"));
	// Called directly because the button is hidden at this level. The refusal has to come from the
	// upgrade itself, not just from the button.
	UpgradeTooltip(again)->UpgradeItem();
	EXPECT_EQ(record->ItemLevel(), Inventory::maxLevel);
	EXPECT_EQ(scenes.Held(gems), top.quantity);
	EXPECT_EQ(scenes.Held(gold), 100000);
	EXPECT_EQ(upgrades, 4);

	// The save on disk holds the level, the gems and what was paid.
	EXPECT_EQ(scenes.SavedLevel(commonWeapon), Inventory::maxLevel);
	// The test does not save anything itself, so the upgrade must have written this.
	EXPECT_EQ(scenes.Saved(gems), top.quantity);
}



TEST_F(InventoryTest, AnUpgradeShortOfGoldRoutesToTheCurrencyAndALockedItemIsNotUpgraded)
{
	std::shared_ptr<CollectionItem> record = Record(commonWeapon);
	record->itemLevel = 1;
	const ItemUpgrade& rung = record->item->rarity->itemUpgrades.front();
	scenes.Hold(commonWeapon, rung.requiredItems);
	// One gold short, with exactly enough copies, so gold is the only thing missing.
	scenes.Hold(gold, rung.upgradeCost.quantity - 1);
	Inventory& inventory = Open();
	ASSERT_TRUE(scenes.Tap(*EntryOf(inventory.itemEntries, record->item), 10));
	// The button follows the copies alone.
	ASSERT_TRUE(UpgradeOn(inventory));
	ASSERT_TRUE(scenes.Tap("UpgradeButton", 10));
	engine::Object* missing = inventory.Instance(SharedObject::PopupNotEnoughCurrency).Get();
	ASSERT_TRUE(missing && missing->ActiveSelf());
	// The refused purchase takes nothing: level, copies and gold are as they were.
	EXPECT_EQ(record->ItemLevel(), 1);
	EXPECT_EQ(scenes.Held(commonWeapon), rung.requiredItems);
	EXPECT_EQ(scenes.Held(gold), rung.upgradeCost.quantity - 1);

	// A locked item shows its first rung but cannot be bought.
	std::shared_ptr<CollectionItem> locked = Record(epicWeapon);
	// Level 0 is what marks a record as locked.
	ASSERT_EQ(locked->ItemLevel(), 0);
	// Ample gold, so that a lack of it cannot be the reason for the refusal.
	scenes.Hold(gold, 100000);
	scenes.Load(SceneIndex::Home);
	Inventory& again = Open();
	const std::vector<const Item*> listed = Listed(again.itemEntries);
	ASSERT_FALSE(listed.empty());
	// A locked item still appears in the collection, and its entry can be tapped for the tooltip.
	EXPECT_NE(std::find(listed.begin(), listed.end(), locked->item), listed.end());
	ASSERT_TRUE(scenes.Tap(*EntryOf(again.itemEntries, locked->item), 10));
	ASSERT_NE(UpgradeTooltip(again), nullptr);
	EXPECT_FALSE(UpgradeOn(again));
	UpgradeTooltip(again)->UpgradeItem();
	EXPECT_EQ(locked->ItemLevel(), 0);
	EXPECT_EQ(scenes.Held(gold), 100000);
}



TEST_F(InventoryTest, TheTabsListWhatTheyShouldAndTheTypeFilterToggles)
{
	GameController& controller = scenes.Controller();
	// The levels decide what counts as unlocked in the collection, and the quantities below decide
	// what the items tab lists. The two are set independently: the epic weapon gets a copy here
	// but no level.
	Record(commonWeapon)->itemLevel = 1;
	Record(commonArmor)->itemLevel = 2;
	Record(rareSpear)->itemLevel = 0;
	scenes.Hold(commonWeapon, 2);
	scenes.Hold(epicWeapon, 1);
	scenes.Hold(commonArmor, 1);
	Inventory& inventory = Open();

	// Collection: every record, the unlocked ones first.
	std::vector<const Item*> collection = Listed(inventory.itemEntries);
	EXPECT_EQ(collection.size(), controller.collectionItems.size());
	// Stays true once the first locked item has passed, so an unlocked one anywhere after it fails
	// the check.
	bool lockedSeen = false;
	for(const Item* item : collection) {
		const bool unlocked = Record(item->id)->Unlocked();
		EXPECT_FALSE(lockedSeen && unlocked) << item->name << " comes after a locked item";
		lockedSeen = lockedSeen || !unlocked;
	}

	// Items: the owned ones, rarest first.
	ASSERT_TRUE(scenes.Tap("ItemsTab"));
	// Epic comes before common. The two common items tie on rarity, and the weapon then stands
	// before the armour.
	EXPECT_EQ(Listed(inventory.itemEntries), (std::vector<const Item*>{scenes.ItemOf(epicWeapon),
		scenes.ItemOf(commonWeapon), scenes.ItemOf(commonArmor)}));
	// The weapons' tab filters, and toggles off when tapped again.
	ASSERT_TRUE(scenes.Tap("TypeTab1"));
	EXPECT_EQ(Listed(inventory.itemEntries), (std::vector<const Item*>{scenes.ItemOf(epicWeapon),
		scenes.ItemOf(commonWeapon)}));
	ASSERT_TRUE(scenes.Tap("TypeTab1"));
	// All three items are back, which shows that the second tap removed the filter.
	EXPECT_EQ(Listed(inventory.itemEntries).size(), 3u);
	ASSERT_TRUE(scenes.Tap("TypeTab2"));
	EXPECT_EQ(Listed(inventory.itemEntries), (std::vector<const Item*>{scenes.ItemOf(commonArmor)}));
	// Switching tabs clears the filter.
	ASSERT_TRUE(scenes.Tap("CollectionTab"));
	// Null means that no type is selected, so the whole collection is listed again.
	EXPECT_EQ(inventory.SelectedItemType(), nullptr);
	EXPECT_EQ(Listed(inventory.itemEntries).size(), controller.collectionItems.size());
}



TEST_F(InventoryTest, AFullSetOfShardsOpensIntoItsRewardAndSpendsExactlyTheSet)
{
	const auto* relic = dynamic_cast<const ShardItem*>(scenes.ItemOf(emberRelic));
	ASSERT_NE(relic, nullptr);
	ASSERT_EQ(relic->cost.currency, scenes.ItemOf(emberShards));
	const int set = relic->cost.quantity;
	// Starts the reward at none, so that a count of 1 at the end can only come from the opened
	// set.
	scenes.Hold(rareSpear, 0);

	// Without a shard the relic is not listed; short of the set it cannot open.
	scenes.Hold(emberShards, 0);
	Inventory& inventory = Open();
	ASSERT_TRUE(scenes.Tap("ShardsTab"));
	EXPECT_FALSE(scenes.Shown("ShardEntry1"));
	EXPECT_FALSE(scenes.Shown("CollectionTab/Badge"));
	// One shard short. The tab is tapped again to fill the list with the new quantity.
	scenes.Hold(emberShards, set - 1);
	ASSERT_TRUE(scenes.Tap("ShardsTab"));
	ASSERT_TRUE(scenes.Shown("ShardEntry1"));
	EXPECT_EQ(scenes.TextOf("ShardEntry1/Progress/Count/Text"), std::to_string(set - 1) + "/" + std::to_string(set));
	EXPECT_FALSE(scenes.Shown("ShardsTab/Badge"));
	ASSERT_TRUE(scenes.Tap("ShardEntry1", 10));
	engine::Object* unlock = scenes.Locate("UnlockButton");
	ASSERT_NE(unlock, nullptr);
	EXPECT_FALSE(unlock->GetComponent<engine::Button>()->Interactable());
	// The button refuses, so the inventory is asked directly. The call must leave both the shards
	// and the reward alone.
	inventory.OpenShardItem(relic);
	EXPECT_EQ(scenes.Held(emberShards), set - 1);
	EXPECT_EQ(scenes.Held(rareSpear), 0);

	// The last shard completes the set: the badges and the button follow.
	scenes.Hold(emberShards, set + 3);
	// No tap comes between the new quantity and this check, so the badge follows the stock by
	// itself.
	EXPECT_TRUE(scenes.Shown("ShardsTab/Badge"));
	EventManager::CloseTooltip();
	scenes.Seconds(0.2f);
	ASSERT_TRUE(scenes.Tap("ShardEntry1", 10));
	// The same button object as before: the tooltip is reused when it opens again, so the pointer
	// found earlier still applies.
	ASSERT_TRUE(unlock->GetComponent<engine::Button>()->Interactable());
	ASSERT_TRUE(scenes.Tap(*unlock, 10));
	// Three more than the set were held, and only the set is spent: set + 3 - set leaves 3.
	EXPECT_EQ(scenes.Held(emberShards), 3);
	EXPECT_EQ(scenes.Held(rareSpear), 1);
	engine::Object* popup = inventory.popupShardItemOpenedInstance.Get();
	ASSERT_TRUE(popup && popup->ActiveSelf());
	EXPECT_EQ(popup->GetComponent<PopupShardItemOpened>()->ShownReward()->item, scenes.ItemOf(rareSpear));
	EXPECT_EQ(scenes.Saved(emberShards), 3);
	EXPECT_EQ(scenes.Saved(rareSpear), 1);
	// The first copy unlocked the spear's collection record.
	EXPECT_EQ(Record(rareSpear)->ItemLevel(), 1);
}



TEST_F(InventoryTest, CopiesWornInTheRunningStageAreNotSpentOnAnUpgrade)
{
	GameController& controller = scenes.Controller();
	std::shared_ptr<CollectionItem> record = Record(commonWeapon);
	record->itemLevel = 1;
	const ItemUpgrade& rung = record->item->rarity->itemUpgrades.front();
	// Exactly the number the step requires, so a single worn copy is enough to make it fall short.
	scenes.Hold(commonWeapon, rung.requiredItems);
	scenes.Hold(gold, rung.upgradeCost.quantity);
	std::vector<std::shared_ptr<StageUnitTracker>> team;
	team.push_back(std::make_shared<StageUnitTracker>(controller.unitInstances.front()));
	team.front()->battleItems[0] = record->item;
	// The running stage is set before the inventory opens, so the worn copy is known when the
	// tooltip is filled.
	controller.stageAttempt = std::make_shared<StageAttempt>(controller.currentStage, team);

	Inventory& inventory = Open();
	ASSERT_TRUE(scenes.Tap(*EntryOf(inventory.itemEntries, record->item), 10));
	// The progress counts the copies that are free: with 4 required and 1 worn it reads "3/4".
	EXPECT_EQ(scenes.TextOf("ItemUpgradeTooltip/UpgradeView/Progress/Text"),
		std::to_string(rung.requiredItems - 1) + "/" + std::to_string(rung.requiredItems));
	EXPECT_FALSE(UpgradeOn(inventory));
	// A direct call goes past the disabled button, and it too must respect the worn copy.
	UpgradeTooltip(inventory)->UpgradeItem();
	EXPECT_EQ(record->ItemLevel(), 1);
	// The stock still includes the worn copy. Wearing an item limits what can be spent and does
	// not lower the quantity held.
	EXPECT_EQ(scenes.Held(commonWeapon), rung.requiredItems);
	EXPECT_EQ(scenes.Held(gold), rung.upgradeCost.quantity);
	// Short of copies, nothing points the player at gold they already have.
	EXPECT_FALSE(inventory.Instance(SharedObject::PopupNotEnoughCurrency)->ActiveSelf());
}
