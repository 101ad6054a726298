// How rare an item is: it orders item lists, colours item names, prices
// equipping in the in-stage armory and carries the collection-upgrade ladder
// of every item of the rarity.
#pragma once

#include "game/model/ValueRecords.h"

#include <string>
#include <vector>

class ItemContainer;
class LocaleText;

class Rarity {
public:
	// Identity.
	int id = 0;
	std::string name;

	// Display: name, frame drawn around item icons, colour of item names.
	const LocaleText* rarityName = nullptr;
	Icon frame;
	Color color;
	// Higher is rarer.
	int rarityLevel = 0;

	// Combat-token price of equipping an item of this rarity in the armory, and
	// the weight of the rarity among the armory's random offers.
	int equipCost = 0;
	float armoryWeight = 0.f;
	int tokenValue = 0;
	// What the forge takes to craft an item of this rarity.
	CraftRequirements craftRequirements;
	// The container a chest reward of this rarity appears in.
	const ItemContainer* itemContainer = nullptr;

	// The collection ladder: the rung for item level L is entry L - 1.
	std::vector<Cost> upgradeCosts;
	std::vector<ItemUpgrade> itemUpgrades;
};
