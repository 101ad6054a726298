// The wallet and the inventory: one list of counts per kind of item (battle
// items, item shards, hero shards, currencies), the dice sets owned, and the
// battle items' collection records; counts, grants and payments, and the
// player and VIP level-ups that grants set off.
//
// Counts are int and a long-lived wallet can be granted past INT_MAX (no
// grant is capped in total), so additions and payments saturate: a full
// wallet stays full instead of wrapping round to a negative amount, which
// would read as debt and refuse every price. Counts may still go below zero,
// on purpose: a payment is tested by its caller, and one made without the test
// leaves the debt in view.
#pragma once

#include "game/model/ValueRecords.h"

#include <functional>
#include <memory>
#include <vector>

class BattleItem;
class CombatDie;
class Currency;
class Globals;
class Item;
class ItemQuantity;
class RewardCard;
class UnitInstance;
struct ModelContext;
struct PlayerState;

class Wallet {
public:
	explicit Wallet(ModelContext& context);

	// Top-ups from the design lists by entry, each kind in its own list; a
	// battle item also gets its collection record, at level 1 with one copy
	// when the player starts with it.
	void CreateInventory();
	void CreateBattleItems();
	void CreateItemShards();
	void CreateUnitShards();
	void CreateCurrencies();
	bool CheckInventoryEntryExists(const Item* item) const;
	bool CheckCurrencyAmountExists(const Currency* currency) const;
	void CreateItemQuantity(const Item* item);
	void CreateCurrencyQuantity(const Currency* currency);
	// The starting dice set, for a player who owns none; and the currencies of
	// the reserves and vaults.
	void GiveStartingDice();
	void PrepareReserves();

	// Reads: the entry of an item in the list its kind chooses (or in a given
	// list), owned and available counts, price tests, the badge tests.
	std::shared_ptr<ItemQuantity> GetItemFromInventory(const Item* item) const;
	std::shared_ptr<ItemQuantity> GetItemFromInventory(const Item* item,
		const std::vector<std::shared_ptr<ItemQuantity>>& itemQuantityList) const;
	std::shared_ptr<ItemQuantity> GetCurrencyFromWallet(const Currency* currency) const;
	int GetItemQuantity(const Item* item) const;
	int GetItemQuantity(const Item* item, const std::vector<std::shared_ptr<ItemQuantity>>& targetItemList) const;
	int GetItemAvailableQuantity(const Item* item) const;
	int GetItemAvailableQuantity(const Item* item,
		const std::vector<std::shared_ptr<ItemQuantity>>& targetItemList) const;
	bool CheckCurrencyCost(const Cost& cost) const;
	bool CheckCurrencyCost(const Currency* currency, int cost) const;
	bool CheckItemCost(const Item* item, int cost) const;
	bool CheckItemCost(const ItemQuantity& itemQuantity) const;
	std::vector<const Item*> GetAllItemsOfItemTypeRarity(const ItemTypeRarity& itemTypeRarity) const;
	int GetItemTypeRarityQuantity(const ItemTypeRarity& itemTypeRarity) const;
	int GetUnitUnlockRequirementCount(const UnitInstance& unitInstance) const;
	int GetCraftRequirementCount(const Item* item, CraftRequirementType craftRequirementType) const;
	bool CheckCollectionItems();
	bool CheckItemShards() const;

	// Changes: grants, removals and payments, each raising QuantityUpdated.
	void AddItemQuantity(const Item* item, int quantity);
	void AddItemQuantity(const Reward& reward);
	void RemoveItemQuantity(const Item* item, int quantity);
	void RemoveItemQuantity(const ItemQuantity& itemQuantity);
	void SetItemQuantity(const Item* item, int quantity);
	void AddCurrency(const Currency* currency, int quantity);
	void AddCurrency(const Cost& cost);
	void RemoveCurrency(const Currency* currency, int quantity);
	void RemoveCurrency(const Cost& cost);
	void CheckBattleItemCollection(const BattleItem* battleItem);
	// The VIP level's bonus on a reward card's payout.
	void ClaimCardReward(const RewardCard* rewardCard);

	// The dice set in use; choosing one announces it and saves.
	const CombatDie* CurrentCombatDie() const;
	void SetCurrentCombatDie(const CombatDie* value);

	// Level-ups: the player level pays its experience, the VIP level is a
	// threshold on the points held; one grant can raise several levels.
	void CheckPlayerLevel();
	void PlayerLevelUp();
	void CheckVIPLevel();
	void VIPLevelUp();

	// Called after energy is spent: its regeneration is the timers' to start.
	std::function<void()> onEnergySpent;

private:
	// A new entry for the item, not yet in its list (a battle item's
	// collection record is), and a currency's.
	std::shared_ptr<ItemQuantity> NewItemQuantity(const Item* item);
	std::shared_ptr<ItemQuantity> NewCurrencyQuantity(const Currency* currency);

	ModelContext& context;
	PlayerState& state;
	// Set while a level-up grants its rewards: a level those rewards pay for
	// follows once this one is reported, so every level is reported once, in order.
	bool playerLevelUpRunning = false;
	bool vipLevelUpRunning = false;
};
