// The player's record of one equipment item: how many times it was granted
// and its collection level (0 while never obtained). The level multiplies the
// item's effect values and climbs the ladder of the item's rarity
// (Rarity::itemUpgrades, the rung for level L being entry L - 1); each rung
// costs gold and copies of the item.
#pragma once

#include <optional>

class BattleItem;
class ItemQuantity;
struct Cost;
struct ItemUpgrade;

class CollectionItem {
public:
	CollectionItem() = default;
	// A locked record: level 0, nothing collected.
	explicit CollectionItem(const BattleItem* newItem);
	// A record at the given level with the given count (the starting items
	// pass 1 and 1; a save passes what it stored).
	CollectionItem(const BattleItem* newItem, int initialLevel, int initialItemsCollected);

	// The level and the count; writing either schedules a save, and the first
	// copy collected unlocks a locked record at level 1.
	int ItemLevel() const;
	void SetItemLevel(int value);
	int ItemsCollected() const;
	void SetItemsCollected(int value);
	// Adds to the count and nothing else.
	void IncreaseItemsCollected(int itemsReceived);
	// One level up, announced and saved.
	void UpgradeItem();

	bool Unlocked() const;
	// The factor on the item's effect values: 1 up to level 1, then
	// Globals::itemLevelStatBonus more for each level.
	float LevelBonus() const;

	// The next rung of the ladder and its prices; none at the top.
	const ItemUpgrade* CurrentItemUpgrade() const;
	const Cost* UpgradeCost() const;
	std::optional<ItemQuantity> ItemCost() const;
	bool CanBeUpgraded() const;

public:
	const BattleItem* item = nullptr;
	int itemLevel = 0;
	int itemsCollected = 0;
};
