// The owned-items armory headless, over a run of the current stage: the
// owned list's order and what it leaves out, a copy worn by another hero
// still bought for its price, the suggestions of a hero's preferred items,
// the type filter toggled off, and a purchase into a taken slot refused.
#include "tests/game/campaign/CampaignTestSupport.h"

#include "engine/ui/Image.h"
#include "game/armory/Armory.h"
#include "game/armory/ArmoryItemEntry.h"
#include "game/armory/ArmoryRules.h"
#include "game/armory/PreferredItemEntry.h"
#include "game/campaign/CampaignRules.h"
#include "game/model/Adventurer.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/Rarity.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"

#include <vector>

namespace {

class OwnedArmoryTest : public ::testing::Test, public test::CampaignScenes {
protected:
	GameController& Game() { return game.Controller(); }

	// A run of the current stage with the first heroes the player has, up to four.
	void StartRun()
	{
		GameController& controller = game.Controller();
		std::vector<UnitInstance*> team;
		for(const std::shared_ptr<UnitInstance>& hero : controller.unitInstances)
			if(hero && hero->unlocked && team.size() < 4)
				team.push_back(hero.get());
		run = CampaignRules::BeginStageAttempt(controller, controller.currentStage, team);
		ASSERT_NE(run, nullptr);
		ASSERT_GE(run->stageUnitTrackers.size(), 2u);
		run->combatTokens = 500;
	}

	// Nothing owned but what the test holds.
	void HoldOnly(const std::vector<std::pair<const BattleItem*, int>>& held)
	{
		for(const std::shared_ptr<ItemQuantity>& entry : Game().battleItems)
			entry->quantity = 0;
		for(const auto& [item, quantity] : held)
			Game().SetItemQuantity(item, quantity);
	}

	Armory* Open()
	{
		Load(SceneIndex::OwnedArmory);
		engine::Object* object = game.engine.Find(SceneIndex::Name(SceneIndex::OwnedArmory));
		return object ? object->GetComponent<Armory>() : nullptr;
	}

	// The owned rows shown, in order.
	static std::vector<const Item*> Rows(const Armory& armory)
	{
		std::vector<const Item*> shown;
		for(const engine::Handle<engine::Object>& row : armory.itemEntries.objects)
			if(row && row->ActiveSelf())
				shown.push_back(row->GetComponent<ArmoryItemEntry>()->item);
		return shown;
	}

	const BattleItem* ItemOfRarity(int rarityLevel)
	{
		for(const BattleItem* item : Game().globals->battleItems)
			if(item->rarity && item->rarity->rarityLevel == rarityLevel)
				return item;
		return nullptr;
	}

	std::shared_ptr<StageAttempt> run;
};

} // namespace



TEST_F(OwnedArmoryTest, TheOwnedListShowsOwnedItemsByRarityAndLeavesOutTheRest)
{
	StartRun();
	const BattleItem* rare = ItemOfRarity(2);
	const BattleItem* unowned = ItemOfRarity(5);
	const BattleItem* epic = ItemOfRarity(4);
	ASSERT_TRUE(rare && unowned && epic);
	HoldOnly({{rare, 3}, {unowned, 0}, {epic, 1}});
	Armory* armory = Open();
	ASSERT_NE(armory, nullptr);
	EXPECT_EQ(Rows(*armory), (std::vector<const Item*>{epic, rare}));
	// Tapping a type twice shows every type again.
	const ItemType* epicType = epic->itemType;
	armory->SelectItemType(epicType);
	EXPECT_EQ(Rows(*armory), (std::vector<const Item*>{epic}));
	armory->SelectItemType(epicType);
	EXPECT_EQ(armory->currentItemType, nullptr);
	EXPECT_EQ(Rows(*armory), (std::vector<const Item*>{epic, rare}));
}



TEST_F(OwnedArmoryTest, ACopyWornByAnotherHeroShowsNoneFreeAndIsStillBoughtButATakenSlotBuysNothing)
{
	StartRun();
	// Two items of one type, of different rarities so that the list's order is known.
	const BattleItem* item = nullptr;
	const BattleItem* other = nullptr;
	for(const BattleItem* a : Game().globals->battleItems)
		for(const BattleItem* b : Game().globals->battleItems)
			if(!item && a->itemType == b->itemType && a->rarity && b->rarity
				&& a->rarity->rarityLevel > b->rarity->rarityLevel) {
				item = a;
				other = b;
			}
	ASSERT_TRUE(item && other);
	HoldOnly({{item, 1}, {other, 1}});
	StageUnitTracker* first = run->stageUnitTrackers[0].get();
	StageUnitTracker* second = run->stageUnitTrackers[1].get();
	second->EquipItem(item);
	Armory* armory = Open();
	ASSERT_NE(armory, nullptr);
	EXPECT_EQ(armory->selectedUnit, first);
	ASSERT_EQ(Rows(*armory), (std::vector<const Item*>{item, other}));
	EXPECT_EQ(TextOf("OwnedItem1/Quantity/Text"), "0");
	EXPECT_EQ(Locate("OwnedItem1/Picture/Icon")->GetComponent<engine::Image>()->Sprite(), item->icon.disabledSprite);

	// Equip tapped twice, as impatient fingers do: paid once, worn by the first hero too.
	const int tokens = run->combatTokens;
	const int price = ArmoryRules::EquipCost(item);
	ASSERT_GT(price, 0);
	ASSERT_TRUE(Tap("OwnedItem1/Picture", 20));
	ASSERT_TRUE(Shown("PopupEquipItem"));
	ASSERT_TRUE(Tap("PopupEquipItem/Window/EquipRow/EquipButton", 1));
	Tap("PopupEquipItem/Window/EquipRow/EquipButton", 20);
	EXPECT_EQ(run->combatTokens, tokens - price);
	EXPECT_EQ(first->GetCurrentItem(item), item);
	EXPECT_EQ(second->GetCurrentItem(item), item);
	EXPECT_EQ(Game().GetItemQuantity(item), 1);

	// The other item of that type: Equip steps aside for a replace nobody
	// answers here, so nothing changes hands.
	ASSERT_EQ(Rows(*armory), (std::vector<const Item*>{item, other}));
	ASSERT_TRUE(Tap("OwnedItem2/Picture", 20));
	ASSERT_TRUE(Shown("PopupEquipItem"));
	ASSERT_TRUE(Tap("PopupEquipItem/Window/EquipRow/EquipButton", 20));
	EXPECT_FALSE(Shown("PopupEquipItem"));
	EXPECT_EQ(run->combatTokens, tokens - price);
	EXPECT_EQ(first->GetCurrentItem(item), item);
}



TEST_F(OwnedArmoryTest, ASuggestionIsTheFirstFreePreferredItemElseTheFirstOwnedElseNone)
{
	StartRun();
	StageUnitTracker* first = run->stageUnitTrackers[0].get();
	StageUnitTracker* second = run->stageUnitTrackers[1].get();
	const std::vector<PreferredItems>& preferred = first->unitInstance->unit->preferredItems;
	ASSERT_GE(preferred.size(), 3u);
	const PreferredItems& free = preferred[0];
	const PreferredItems& worn = preferred[1];
	ASSERT_GE(free.battleItems.size(), 2u);
	ASSERT_GE(worn.battleItems.size(), 2u);
	// The first type: the second listed item is the first with a free copy.
	// The second type: its two listed items owned once each, both worn by
	// the other hero (one in the slot, so only the other can be the slot's)...
	HoldOnly({{free.battleItems[0], 1}, {free.battleItems[1], 1}, {worn.battleItems[1], 1}});
	second->EquipItem(free.battleItems[0]);
	second->EquipItem(worn.battleItems[1]);

	const struct {
		const ItemType* type;
		const BattleItem* shown;
		bool greyed;
	} table[] = {
		{free.itemType, free.battleItems[1], false},
		{worn.itemType, worn.battleItems[1], true},
		{preferred[2].itemType, nullptr, false},
	};
	Armory* armory = Open();
	ASSERT_NE(armory, nullptr);
	for(const auto& row : table) {
		SCOPED_TRACE(row.type->name);
		PreferredItemEntry* entry = nullptr;
		for(const engine::Handle<PreferredItemEntry>& candidate : armory->preferredItemEntries)
			if(candidate->itemType == row.type)
				entry = candidate.Get();
		ASSERT_NE(entry, nullptr);
		EXPECT_EQ(entry->battleItem, row.shown);
		EXPECT_EQ(entry->itemIcon->GetObject()->ActiveSelf(), row.shown != nullptr);
		if(row.shown) {
			EXPECT_EQ(entry->itemIcon->Sprite(), row.greyed ? row.shown->icon.disabledSprite : row.shown->icon.sprite);
		}
	}
}
