// One owned item with its count. The player holds exactly one per item, in
// the list the item's kind chooses (battle items, item shards, unit shards or
// the wallet of currencies).
#pragma once

class Item;

class ItemQuantity {
public:
	ItemQuantity() = default;
	ItemQuantity(const Item* item, int quantity);

	// Copies equipped on the heroes of the running stage attempt.
	int QuantityUsed() const;
	// What is left to equip or spend.
	int AvailableQuantity() const;

public:
	const Item* item = nullptr;
	int quantity = 0;
};
