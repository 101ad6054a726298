// GameController: the wallet, the inventory and the level-ups.
#include "game/model/GameController.h"

// Gives callers the wallet's operations through the controller: creating entries, looking them up,
// checking costs, adding and removing amounts, and levelling up. Each method makes one call on
// wallet with the same arguments and returns its result as it is, so no clamping, null test or
// notification happens at this level. Overloads take either a definition with a number or a record
// such as Cost, Reward or ItemQuantity, and each goes to the wallet overload with the same
// parameters.
const CombatDie* GameController::CurrentCombatDie() const
{
	return wallet.CurrentCombatDie();
}



void GameController::SetCurrentCombatDie(const CombatDie* value)
{
	wallet.SetCurrentCombatDie(value);
}



void GameController::CreateInventory()
{
	wallet.CreateInventory();
}



void GameController::CreateBattleItems()
{
	wallet.CreateBattleItems();
}



void GameController::CreateItemShards()
{
	wallet.CreateItemShards();
}



void GameController::CreateUnitShards()
{
	wallet.CreateUnitShards();
}



void GameController::CreateCurrencies()
{
	wallet.CreateCurrencies();
}



bool GameController::CheckInventoryEntryExists(const Item* item) const
{
	return wallet.CheckInventoryEntryExists(item);
}



bool GameController::CheckCurrencyAmountExists(const Currency* currency) const
{
	return wallet.CheckCurrencyAmountExists(currency);
}



void GameController::CreateItemQuantity(const Item* item)
{
	wallet.CreateItemQuantity(item);
}



void GameController::CreateCurrencyQuantity(const Currency* currency)
{
	wallet.CreateCurrencyQuantity(currency);
}



void GameController::ClaimCardReward(const RewardCard* rewardCard)
{
	wallet.ClaimCardReward(rewardCard);
}



// The caller receives shared ownership, so the entry outlives its removal from a list for as long
// as the pointer is held. It is also writable despite the const method: setting quantity through
// it bypasses AddItemQuantity and RemoveItemQuantity.
std::shared_ptr<ItemQuantity> GameController::GetItemFromInventory(const Item* item) const
{
	return wallet.GetItemFromInventory(item);
}



// Takes the list as an argument, so a caller can name a set of entries other than the one the
// single-argument overload uses.
std::shared_ptr<ItemQuantity> GameController::GetItemFromInventory(const Item* item,
	const std::vector<std::shared_ptr<ItemQuantity>>& itemQuantityList) const
{
	return wallet.GetItemFromInventory(item, itemQuantityList);
}



std::shared_ptr<ItemQuantity> GameController::GetCurrencyFromWallet(const Currency* currency) const
{
	return wallet.GetCurrencyFromWallet(currency);
}



int GameController::GetItemQuantity(const Item* item) const
{
	return wallet.GetItemQuantity(item);
}



int GameController::GetItemQuantity(const Item* item,
	const std::vector<std::shared_ptr<ItemQuantity>>& targetItemList) const
{
	return wallet.GetItemQuantity(item, targetItemList);
}



// Kept apart from GetItemQuantity because owned and available differ: an ItemQuantity of 5 with 2
// copies equipped in the running stage attempt reports 3 available.
int GameController::GetItemAvailableQuantity(const Item* item) const
{
	return wallet.GetItemAvailableQuantity(item);
}



int GameController::GetItemAvailableQuantity(const Item* item,
	const std::vector<std::shared_ptr<ItemQuantity>>& targetItemList) const
{
	return wallet.GetItemAvailableQuantity(item, targetItemList);
}



// The check and the payment are separate calls: this one answers a question, and RemoveCurrency
// takes the amount. Nothing here reserves the amount between the two.
bool GameController::CheckCurrencyCost(const Cost& cost) const
{
	return wallet.CheckCurrencyCost(cost);
}



bool GameController::CheckCurrencyCost(const Currency* currency, int cost) const
{
	return wallet.CheckCurrencyCost(currency, cost);
}



bool GameController::CheckItemCost(const Item* item, int cost) const
{
	return wallet.CheckItemCost(item, cost);
}



bool GameController::CheckItemCost(const ItemQuantity& itemQuantity) const
{
	return wallet.CheckItemCost(itemQuantity);
}



// The vector is returned by value, so the caller may sort or filter it freely. The items in it are
// const definitions that the caller does not own.
std::vector<const Item*> GameController::GetAllItemsOfItemTypeRarity(const ItemTypeRarity& itemTypeRarity) const
{
	return wallet.GetAllItemsOfItemTypeRarity(itemTypeRarity);
}



int GameController::GetItemTypeRarityQuantity(const ItemTypeRarity& itemTypeRarity) const
{
	return wallet.GetItemTypeRarityQuantity(itemTypeRarity);
}



int GameController::GetUnitUnlockRequirementCount(const UnitInstance& unitInstance) const
{
	return wallet.GetUnitUnlockRequirementCount(unitInstance);
}



int GameController::GetCraftRequirementCount(const Item* item, CraftRequirementType craftRequirementType) const
{
	return wallet.GetCraftRequirementCount(item, craftRequirementType);
}



// Unlike CheckItemShards, this is not const, so it cannot be called on a const controller and
// should not be assumed to be a pure query.
bool GameController::CheckCollectionItems()
{
	return wallet.CheckCollectionItems();
}



bool GameController::CheckItemShards() const
{
	return wallet.CheckItemShards();
}



void GameController::AddItemQuantity(const Item* item, int quantity)
{
	wallet.AddItemQuantity(item, quantity);
}



void GameController::AddItemQuantity(const Reward& reward)
{
	wallet.AddItemQuantity(reward);
}



void GameController::RemoveItemQuantity(const Item* item, int quantity)
{
	wallet.RemoveItemQuantity(item, quantity);
}



// The record is const, so its own quantity is not reduced through this reference; it states what
// to take.
void GameController::RemoveItemQuantity(const ItemQuantity& itemQuantity)
{
	wallet.RemoveItemQuantity(itemQuantity);
}



void GameController::SetItemQuantity(const Item* item, int quantity)
{
	wallet.SetItemQuantity(item, quantity);
}



void GameController::AddCurrency(const Currency* currency, int quantity)
{
	wallet.AddCurrency(currency, quantity);
}



// Cost serves here as a plain currency-and-amount record, so the same value can be given to
// RemoveCurrency to charge it and to this overload to credit it.
void GameController::AddCurrency(const Cost& cost)
{
	wallet.AddCurrency(cost);
}



void GameController::RemoveCurrency(const Currency* currency, int quantity)
{
	wallet.RemoveCurrency(currency, quantity);
}



void GameController::RemoveCurrency(const Cost& cost)
{
	wallet.RemoveCurrency(cost);
}



void GameController::CheckBattleItemCollection(const BattleItem* battleItem)
{
	wallet.CheckBattleItemCollection(battleItem);
}



void GameController::CheckPlayerLevel()
{
	wallet.CheckPlayerLevel();
}



void GameController::PlayerLevelUp()
{
	wallet.PlayerLevelUp();
}



void GameController::CheckVIPLevel()
{
	wallet.CheckVIPLevel();
}



void GameController::VIPLevelUp()
{
	wallet.VIPLevelUp();
}
