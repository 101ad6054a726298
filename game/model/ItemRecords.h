// The design records of the forge and the chests that hang off items: what
// crafting an item takes, the craftable items listed under each type tab, and
// the container art a chest reward appears in.
#pragma once

#include "game/model/ItemQuantity.h"
#include "game/model/ValueRecords.h"

#include <string>
#include <vector>

class BattleItem;
class ItemType;
class Rarity;

// What the forge takes to make one copy of an item: a price, copies of a base
// and of a secondary item, and free picks of one type and rarity.
class CraftingRecipe {
public:
	// Identity.
	int id = 0;
	std::string name;

	Cost cost;
	ItemQuantity baseItem;
	ItemQuantity secondaryItem;
	ItemTypeRarity itemTypeRarity;
};


// The craftable items of one equipment type, in the order the forge's tab
// lists them.
struct ItemTypeCollection {
	const ItemType* itemType = nullptr;
	std::vector<const BattleItem*> items;
};


// The art of the container a chest reward of one rarity and type appears in:
// the container (its highlighted picture is its glow), the glow behind it and
// the three pieces it breaks into. Pictures are paths under art/.
class ItemContainer {
public:
	// Identity.
	int id = 0;
	std::string name;

	Icon icon;
	const Rarity* rarity = nullptr;
	const ItemType* itemType = nullptr;
	std::string glow;
	std::string topLeftFragment;
	std::string topRightFragment;
	std::string bottomFragment;
};
