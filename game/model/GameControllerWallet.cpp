// The wallet and the inventory: counts, grants and payments.
#include "game/model/GameController.h"

#include "engine/core/Numbers.h"
#include "engine/platform/Log.h"
#include "game/model/EventManager.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"

#include <algorithm>

namespace {
	std::shared_ptr<ItemQuantity> FindEntry(const std::vector<std::shared_ptr<ItemQuantity>>& list, const Item* item)
	{
		for(const auto& entry : list)
			if(entry && entry->item == item)
				return entry;
		return nullptr;
	}
}



std::shared_ptr<ItemQuantity> GameController::GetItemFromInventory(const Item* item) const
{
	if(dynamic_cast<const BattleItem*>(item))
		return FindEntry(battleItems, item);
	if(dynamic_cast<const ItemShard*>(item))
		return FindEntry(itemShards, item);
	if(dynamic_cast<const UnitShard*>(item))
		return FindEntry(unitShards, item);
	if(dynamic_cast<const Currency*>(item))
		return FindEntry(currencies, item);
	engine::Log::Info("UNKNOWN ITEM TYPE!");
	engine::Log::Info("Item doesn't exist!");
	return nullptr;
}



std::shared_ptr<ItemQuantity> GameController::GetCurrencyFromWallet(const Currency* currency) const
{
	if(dynamic_cast<const ItemShard*>(currency))
		return FindEntry(itemShards, currency);
	if(dynamic_cast<const UnitShard*>(currency))
		return FindEntry(unitShards, currency);
	return FindEntry(currencies, currency);
}



int GameController::GetItemQuantity(const Item* item) const
{
	if(!item)
		return 0;
	auto entry = GetItemFromInventory(item);
	return entry ? entry->quantity : 0;
}



bool GameController::CheckCurrencyCost(const Cost& cost) const
{
	auto entry = GetCurrencyFromWallet(cost.currency);
	return entry && entry->quantity >= cost.quantity;
}



void GameController::AddItemQuantity(const Item* item, int quantity)
{
	if(!item)
		return;
	if(auto* currency = dynamic_cast<const Currency*>(item)) {
		AddCurrency(currency, quantity);
		return;
	}
	auto entry = GetItemFromInventory(item);
	if(!entry)
		return;
	entry->quantity = engine::AddSaturating(entry->quantity, std::clamp(quantity, 0, item->maxQuantity));
	EventManager::QuantityUpdated();
}



void GameController::AddItemQuantity(const Reward& reward)
{
	AddItemQuantity(reward.item, reward.quantity);
}



void GameController::AddCurrency(const Currency* currency, int quantity)
{
	auto entry = GetCurrencyFromWallet(currency);
	if(!entry)
		return;
	entry->quantity = engine::AddSaturating(entry->quantity, quantity);
	EventManager::QuantityUpdated();
}



void GameController::RemoveCurrency(const Cost& cost)
{
	auto entry = GetCurrencyFromWallet(cost.currency);
	if(!entry)
		return;
	entry->quantity = engine::AddSaturating(entry->quantity, -cost.quantity);
	EventManager::QuantityUpdated();
}
