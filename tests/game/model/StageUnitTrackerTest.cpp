// A run's hero with its equipment: slots by item type, power and stats with
// the items' bonuses scaled by their collection levels, and the price of the
// next item.
#include "game/model/CollectionItem.h"
#include "game/model/CombatEffect.h"
#include "game/model/Content.h"
#include "game/model/Item.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class StageUnitTrackerTest : public testing::Test {
protected:
	// An equipment item of the slot's type with the given lasting effects.
	std::unique_ptr<BattleItem> MakeItem(int slot, std::vector<const PersistentEffect*> effects, float powerModifier = 0.f)
	{
		auto item = std::make_unique<BattleItem>();
		item->id = 9000 + slot;
		item->name = "Test" + std::to_string(slot);
		item->itemType = globals.itemTypes.at(slot);
		item->persistentEffects = std::move(effects);
		item->PowerModifier = powerModifier;
		return item;
	}

	static std::unique_ptr<PersistentEffect> MakeEffect(EffectType type, float value)
	{
		auto effect = std::make_unique<PersistentEffect>();
		effect->effectType = type;
		effect->value = value;
		return effect;
	}

	// A collection record for a test item at a level.
	std::shared_ptr<CollectionItem> Collect(const BattleItem* item, int level)
	{
		auto record = std::make_shared<CollectionItem>(item, level, 1);
		controller.collectionItems.push_back(record);
		return record;
	}

	test::GameFixture game;
	GameController& controller = game.Controller();
	const Globals& globals = test::GameFixture::Pack().globals;
};

} // namespace



TEST_F(StageUnitTrackerTest, EquippingFillsTheSlotOfTheItemsType)
{
	StageUnitTracker tracker(controller.unitInstances.at(0));
	std::vector<const BattleItem*> weapons;
	std::vector<const BattleItem*> armors;
	for(const BattleItem* item : globals.battleItems) {
		if(item->itemType == globals.itemTypes[0])
			weapons.push_back(item);
		if(item->itemType == globals.itemTypes[1])
			armors.push_back(item);
	}
	ASSERT_GE(weapons.size(), 2u);
	ASSERT_GE(armors.size(), 1u);
	const BattleItem* firstWeapon = weapons[0];
	const BattleItem* secondWeapon = weapons[1];
	const BattleItem* armor = armors[0];

	EXPECT_EQ(tracker.EquipItem(armor), 1);
	EXPECT_EQ(tracker.EquipItem(firstWeapon), 0);
	EXPECT_TRUE(tracker.ItemAlreadyEquipped(firstWeapon));
	EXPECT_TRUE(tracker.ItemTypeAlreadyEquipped(secondWeapon));
	EXPECT_EQ(tracker.GetCurrentItem(secondWeapon), firstWeapon);

	// A second weapon replaces the first in the same slot.
	EXPECT_EQ(tracker.EquipItem(secondWeapon), 0);
	EXPECT_FALSE(tracker.ItemAlreadyEquipped(firstWeapon));
	EXPECT_EQ(tracker.ItemTypeItem(globals.itemTypes[0]), secondWeapon);
	EXPECT_EQ(tracker.battleItems[1], armor);

	// An item whose type has no slot is refused, not written outside the slots.
	BattleItem stray;
	stray.itemType = globals.consumableItemType;
	const auto before = tracker.battleItems;
	EXPECT_EQ(tracker.EquipItem(&stray), -1);
	EXPECT_EQ(tracker.battleItems, before);
	EXPECT_EQ(tracker.GetCurrentItem(&stray), nullptr);
	EXPECT_FALSE(tracker.ItemTypeAlreadyEquipped(&stray));
}



TEST_F(StageUnitTrackerTest, SlotsAndThePriceOfTheNextItem)
{
	auto hero = controller.unitInstances.at(0);
	StageUnitTracker tracker(hero);
	std::vector<std::unique_ptr<BattleItem>> items;
	for(int slot = 0; slot < Globals::ItemSlots; ++slot)
		items.push_back(MakeItem(slot, {}));
	ASSERT_EQ(globals.equipCosts.size(), 5u);

	EXPECT_EQ(tracker.NextItemCost(), globals.equipCosts[0]);
	for(int slot = 0; slot < 3; ++slot)
		tracker.EquipItem(items[slot].get());
	EXPECT_EQ(tracker.NextItemCost(), globals.equipCosts[3]);
	// A level-1 hero opens three slots, all filled now.
	EXPECT_TRUE(tracker.NeedsMoreSlots());
	EXPECT_TRUE(tracker.HasOpenSlot());
	hero->level = 35;
	EXPECT_FALSE(tracker.NeedsMoreSlots());
	tracker.EquipItem(items[3].get());
	tracker.EquipItem(items[4].get());
	EXPECT_FALSE(tracker.HasOpenSlot());
	// Past the list the next item costs nothing.
	EXPECT_EQ(tracker.NextItemCost(), 0);
}



TEST_F(StageUnitTrackerTest, PowerAndStatsWithItemBonuses)
{
	Adventurer definition;
	definition.basePower = 200.f;
	definition.Attack = 100.f;
	definition.Health = 500.f;
	definition.abilityPower = 40.f;
	definition.critChance = 0.1f;
	definition.critBonus = 1.5f;
	auto hero = std::make_shared<UnitInstance>(&definition, 1, 1);
	StageUnitTracker tracker(hero);

	auto attackA = MakeEffect(EffectType::BuffAttack, 0.1f);
	auto attackB = MakeEffect(EffectType::BuffAttack, 0.05f);
	auto armor = MakeEffect(EffectType::BuffArmor, 6.f);
	auto crit = MakeEffect(EffectType::BuffCriticalChance, 0.05f);
	auto weapon = MakeItem(0, {attackA.get(), attackB.get()}, 0.1f);
	auto plate = MakeItem(1, {armor.get(), crit.get()}, 0.25f);
	auto weaponRecord = Collect(weapon.get(), 3);
	Collect(plate.get(), 1);
	tracker.EquipItem(weapon.get());
	tracker.EquipItem(plate.get());

	EXPECT_FLOAT_EQ(tracker.Power(), 270.f);
	// Two attack effects at collection level 3: (0.1 + 0.05) * 1.1.
	EXPECT_FLOAT_EQ(tracker.GetTotalEffectTypeValue(EffectType::BuffAttack), 0.165f);
	EXPECT_FLOAT_EQ(tracker.Attack(), 116.5f);
	// Level 1 counts the plain values; armor comes from items alone.
	EXPECT_FLOAT_EQ(tracker.Armor(), 6.f);
	EXPECT_FLOAT_EQ(tracker.CriticalChance(), 0.15f);
	EXPECT_FLOAT_EQ(tracker.MaxHealth(), 500.f);
	EXPECT_FLOAT_EQ(tracker.AbilityPower(), 40.f);
	EXPECT_FLOAT_EQ(tracker.CriticalPotency(), 1.5f);
	EXPECT_FLOAT_EQ(StageUnitTracker::GetItemEffectValue(weapon.get(), EffectType::BuffAttack), 0.15f);
	EXPECT_FLOAT_EQ(StageUnitTracker::GetItemEffectValue(weaponRecord.get(), EffectType::BuffAttack), 0.165f);
	EXPECT_EQ(StageUnitTracker::GetItemEffectValue(static_cast<const CollectionItem*>(nullptr), EffectType::BuffAttack), 0.f);

	// A variant counts its overrides of the copied item's effects.
	BattleItem variant = *weapon;
	variant.clonedItem = weapon.get();
	variant.effectOverrides = {EffectOverride{attackA.get(), 0.3f, {}}, EffectOverride{armor.get(), 2.f, {}}};
	EXPECT_FLOAT_EQ(StageUnitTracker::GetItemEffectValue(&variant, EffectType::BuffAttack), 0.3f);
	EXPECT_FLOAT_EQ(StageUnitTracker::GetItemEffectValue(&variant, EffectType::BuffArmor), 2.f);

	// No hero, no stats.
	StageUnitTracker empty;
	EXPECT_EQ(empty.Power(), 0.f);
	EXPECT_EQ(empty.Attack(), 0.f);
	EXPECT_EQ(empty.Armor(), 0.f);
	// The test's items go before the game: they are not saved at quitting.
	controller.CancelInvoke("Save");
}
