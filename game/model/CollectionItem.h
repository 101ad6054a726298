// The player's record of one equipment item: its collection level (0 while
// never obtained) and how many copies were granted.
#pragma once

class BattleItem;

class CollectionItem {
public:
	CollectionItem() = default;
	CollectionItem(const BattleItem* item, int itemLevel, int itemsCollected);

public:
	const BattleItem* item = nullptr;
	int itemLevel = 0;
	int itemsCollected = 0;
};
