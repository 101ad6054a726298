// One owned item with its count. The player holds exactly one per item, in
// the list the item's kind chooses (battle items, item shards, unit shards or
// the wallet of currencies).
#pragma once

namespace engine {
class Behaviour;
}
class Item;

// What the forge on screen sets aside of the player's copies: those its shown
// recipe takes, and those queued to be broken down. At most one forge claims
// this at a time; the claim reads empty from the moment the forge is
// destroyed, so the counts below never consult a forge that is gone.
class ItemReservations {
public:
	// The forge's, or none while no forge exists.
	static const ItemReservations* Current();
	// Made by the forge when it becomes the single forge; the owner is the
	// forge's own component, which must also be an ItemReservations.
	static void Claim(engine::Behaviour* owner);

	virtual int GetItemsNeeded(const Item* item) const = 0;
	virtual int GetItemsInDisassembly(const Item* item) const = 0;

protected:
	~ItemReservations() = default;
};


class ItemQuantity {
public:
	ItemQuantity() = default;
	ItemQuantity(const Item* item, int quantity);

	// Copies equipped on the heroes of the running stage attempt.
	int QuantityUsed() const;
	// What is left to equip or spend.
	int AvailableQuantity() const;
	// What is left once the forge's shown recipe has taken its copies, or
	// once its disassembly queue has; never below 0, never above what is
	// available. Without a forge, the available copies.
	int AvailableCraftingQuantity() const;
	int DisassembledQuantity() const;

public:
	const Item* item = nullptr;
	int quantity = 0;
};
