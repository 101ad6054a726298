// The collection record of an equipment item: unlocking by the first copy,
// the level bonus, and the upgrade ladder of its rarity with its ends.
#include "engine/core/Event.h"
#include "game/model/CollectionItem.h"
#include "game/model/Content.h"
#include "game/model/EventManager.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/ListHandler.h"
#include "game/model/Rarity.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The members are initialised in the order they are declared, and that order matters: the item is
// picked from globals, and the ladder refers into that item's rarity. The pack must therefore
// contain an item that PickItem accepts.
class CollectionItemTest : public testing::Test {
protected:
	test::GameFixture game;
	GameController& controller = game.Controller();
	const Globals& globals = test::GameFixture::Pack().globals;
	// An item that is not a starting item, so its record starts locked, and
	// whose first upgrade takes more than one copy.
	static const BattleItem* PickItem(const Globals& globals)
	{
		// Takes the first match in the pack's order. Two rungs are asked for because the tests
		// also look at the second one.
		for(const BattleItem* candidate : globals.battleItems)
			if(std::find(globals.startingItems.begin(), globals.startingItems.end(), candidate)
					== globals.startingItems.end()
					&& candidate->rarity->itemUpgrades.size() >= 2
					&& candidate->rarity->itemUpgrades[0].requiredItems >= 2)
				return candidate;
		return nullptr;
	}

	const BattleItem* item = PickItem(globals);
	const std::vector<ItemUpgrade>& ladder = item->rarity->itemUpgrades;
};

} // namespace



TEST_F(CollectionItemTest, TheFirstCopyUnlocksOnce)
{
	CollectionItem record(item);
	// Collects the records the event names, so the test can tell both how often it was raised and
	// for which record.
	std::vector<CollectionItem*> upgraded;
	auto connection = EventManager::OnCollectionItemUpgraded.Subscribe(
		[&](CollectionItem* which) { upgraded.push_back(which); });
	EXPECT_FALSE(record.Unlocked());
	// Going from no copies to one lifts the level from 0 to 1 and raises the event. The second
	// copy, further down, changes neither the level nor the number of events.
	record.SetItemsCollected(1);
	EXPECT_EQ(record.itemLevel, 1);
	EXPECT_EQ(upgraded, std::vector<CollectionItem*>{&record});
	record.SetItemsCollected(2);
	EXPECT_EQ(record.itemLevel, 1);
	EXPECT_EQ(upgraded.size(), 1u);
	// Counting alone never unlocks.
	CollectionItem counted(item);
	counted.IncreaseItemsCollected(3);
	EXPECT_EQ(counted.itemsCollected, 3);
	EXPECT_FALSE(counted.Unlocked());
}



TEST_F(CollectionItemTest, LevelBonusStartsAboveLevelOne)
{
	struct Case {
		int level;
		float bonus;
	};
	const float step = globals.itemLevelStatBonus;
	// The bonus is 1 plus one step for each level above the first, and never less than 1 for a
	// locked record. With a step of 0.1, level 3 would give 1.2.
	for(const Case& c : {Case{0, 1.f}, Case{1, 1.f}, Case{2, 1.f + step}, Case{3, 1.f + 2.f * step}}) {
		CollectionItem record(item, c.level, 1);
		EXPECT_FLOAT_EQ(record.LevelBonus(), c.bonus) << c.level;
	}
}



TEST_F(CollectionItemTest, TheLadderAndItsEnds)
{
	ASSERT_GE(ladder.size(), 2u);
	const int top = static_cast<int>(ladder.size());
	struct Case {
		int level;
		const ItemUpgrade* rung;
	};
	// Level n stands on rung n - 1, and a locked record shares the first rung with level 1. With
	// four rungs, level 4 pays for the last one and level 5 has none left.
	for(const Case& c : {Case{0, &ladder[0]}, Case{1, &ladder[0]}, Case{2, &ladder[1]}, Case{top, &ladder[top - 1]},
			Case{top + 1, nullptr}}) {
		SCOPED_TRACE(c.level);
		CollectionItem record(item, c.level, 1);
		EXPECT_EQ(record.CurrentItemUpgrade(), c.rung);
		EXPECT_EQ(record.UpgradeCost(), c.rung ? &c.rung->upgradeCost : nullptr);
		auto cost = record.ItemCost();
		// Has to be an assertion that stops the test: the block below reads the rung whenever
		// there is a cost.
		ASSERT_EQ(cost.has_value(), c.rung != nullptr);
		if(cost) {
			EXPECT_EQ(cost->item, item);
			EXPECT_EQ(cost->quantity, c.rung->requiredItems);
		}
	}
	// A record made without an item has no rarity to read a ladder from, and answers null.
	EXPECT_EQ(CollectionItem().CurrentItemUpgrade(), nullptr);
}



TEST_F(CollectionItemTest, AnUpgradeIsPaidInGoldAndCopies)
{
	auto record = controller.GetCollectionItem(item);
	ASSERT_TRUE(record);
	// The first grant unlocks the record.
	controller.AddItemQuantity(item, 1);
	EXPECT_EQ(record->itemLevel, 1);
	// The picked item's first rung takes at least two copies, so the one that unlocked it is not
	// enough.
	EXPECT_FALSE(record->CanBeUpgraded());

	const ItemUpgrade& rung = ladder[0];
	// Together with the first copy this makes exactly the required number. The gold is added only
	// afterwards, so CanBeUpgraded does not wait for it.
	controller.AddItemQuantity(item, rung.requiredItems - 1);
	EXPECT_TRUE(record->CanBeUpgraded());
	controller.AddCurrency(rung.upgradeCost.currency, rung.upgradeCost.quantity);

	// What the inventory screen does: pay, remove the copies, upgrade.
	int quantityUpdates = 0;
	auto connection = EventManager::OnQuantityUpdate.Subscribe([&]() { ++quantityUpdates; });
	ASSERT_TRUE(controller.CheckCurrencyCost(*record->UpgradeCost()));
	// Both costs are looked up from the record's current level, so they must be paid before
	// UpgradeItem. Afterwards the record would already quote the second rung.
	controller.RemoveCurrency(*record->UpgradeCost());
	controller.RemoveItemQuantity(*record->ItemCost());
	record->UpgradeItem();
	EXPECT_EQ(record->itemLevel, 2);
	EXPECT_EQ(controller.GetItemQuantity(item), 0);
	EXPECT_EQ(controller.GetItemQuantity(rung.upgradeCost.currency), 0);
	EXPECT_EQ(quantityUpdates, 3);
	EXPECT_EQ(record->CurrentItemUpgrade(), &ladder[1]);

	// At the top there is nothing left to buy.
	record->SetItemLevel(static_cast<int>(ladder.size()) + 1);
	// The level just set lies one past the last rung, so even a hundred copies make no difference.
	controller.AddItemQuantity(item, 100);
	EXPECT_FALSE(record->CanBeUpgraded());
}



TEST(ListHandlerTest, CollectionRecordsSortUnlockedThenRarerThenLowerId)
{
	Rarity common;
	common.rarityLevel = 1;
	Rarity rare;
	rare.rarityLevel = 3;
	BattleItem items[3];
	const Rarity* rarities[3] = {&common, &rare, &rare};
	// Gives a common item with id 10 and two rare ones with ids 11 and 12, so rarity and id can be
	// tested apart.
	for(int i = 0; i < 3; ++i) {
		items[i].id = 10 + i;
		items[i].rarity = rarities[i];
	}
	auto record = [&](int item, int level) {
		CollectionItem made(&items[item]);
		made.itemLevel = level;
		return made;
	};
	struct Case {
		const char* what;
		CollectionItem a;
		CollectionItem b;
		int order;
	};
	// An order of -1 puts a first, 1 puts b first. In the second case the common record has the
	// higher level, 2 against 1, and still comes after the rare one: level counts only as locked
	// or unlocked.
	const Case cases[] = {
		{"unlocked before locked, whatever the rarity", record(0, 1), record(1, 0), -1},
		{"rarer first among unlocked", record(0, 2), record(1, 1), 1},
		{"lower id first at one rarity", record(2, 1), record(1, 1), 1},
		{"one record ties with itself", record(1, 3), record(1, 3), 0},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(ListHandler::SortCollectionItems(&c.a, &c.b), c.order);
		// Swapping the two must flip the sign, which sorting relies on; a tie stays 0.
		EXPECT_EQ(ListHandler::SortCollectionItems(&c.b, &c.a), -c.order);
	}
	const CollectionItem unlocked = record(0, 1);
	// A missing record goes behind a real one.
	EXPECT_EQ(ListHandler::SortCollectionItems(&unlocked, nullptr), -1);
}
