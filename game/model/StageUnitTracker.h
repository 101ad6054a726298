#pragma once

#include "game/model/DefinitionEnums.h"
#include "game/model/Globals.h"
#include "game/model/UnitInstance.h"

#include <array>
#include <memory>

class BattleItem;
class CollectionItem;
class ItemType;

// One hero of a stage run with the equipment bought for it in the stage
// armory. Slot k holds an item whose type is entry k of Globals::itemTypes,
// so a hero wears at most one item of each type. The stats here are the
// preview the armory and the hero panels show; the battle applies the items
// to its units itself.
class StageUnitTracker {
public:
	StageUnitTracker() = default;
	explicit StageUnitTracker(std::shared_ptr<UnitInstance> newUnitInstance);

	// Values no rule reads.
	int Tokens() const;
	void SetTokens(int value);
	float CurrentHealth() const;
	void SetCurrentHealth(float value);

	// The hero's power and stats with the equipped items' bonuses: health,
	// attack and speed bonuses multiply, the others add; 0 without a hero.
	float Power() const;
	float MaxHealth() const;
	float Attack() const;
	float AbilityPower() const;
	float Speed() const;
	float Armor() const;
	float CriticalChance() const;
	float CriticalPotency() const;

	// Bonus of one effect type: over the equipped items, each item's own
	// value, or its value times its collection level bonus.
	float GetTotalEffectTypeValue(EffectType effectType) const;
	static float GetItemEffectValue(const CollectionItem* collectionItem, EffectType effectType);
	static float GetItemEffectValue(const BattleItem* battleItem, EffectType effectType);

	// Slots: the price of the next item by the number equipped, what is worn,
	// and equipping into the slot of the item's type (-1: the type has no slot).
	int NextItemCost() const;
	bool ItemTypeAlreadyEquipped(const ItemType* itemType) const;
	bool ItemTypeAlreadyEquipped(const BattleItem* battleItem) const;
	const BattleItem* ItemTypeItem(const ItemType* itemType) const;
	bool ItemAlreadyEquipped(const BattleItem* battleItem) const;
	bool HasOpenSlot() const;
	bool NeedsMoreSlots() const;
	const BattleItem* GetCurrentItem(const BattleItem* battleItem) const;
	int EquipItem(const BattleItem* battleItem);
	// The slot of an item type: its index in Globals::itemTypes, -1 when absent.
	static int SlotOf(const ItemType* itemType);

public:
	std::shared_ptr<UnitInstance> unitInstance;
	std::array<const BattleItem*, Globals::ItemSlots> battleItems{};
	int tokens = 0;
	float currentHealth = 0.f;
};
