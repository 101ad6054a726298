// The wallet and the inventory: counts, grants and payments, and the player
// and VIP level-ups that grants set off.
//
// Counts are int and a long-lived wallet can be granted past INT_MAX (no
// grant is capped in total), so additions and payments saturate: a full
// wallet stays full instead of wrapping round to a negative amount, which
// would read as debt and refuse every price. Counts may still go below zero,
// on purpose: a payment is tested by its caller, and one made without the test
// leaves the debt in view.
#include "game/model/GameController.h"

#include "engine/core/Numbers.h"
#include "engine/platform/Log.h"
#include "game/model/Adventurer.h"
#include "game/model/CollectionItem.h"
#include "game/model/EventManager.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/Levels.h"
#include "game/model/LocaleText.h"
#include "game/model/Rarity.h"
#include "game/model/StageAttempt.h"
#include "game/model/UnitInstance.h"
#include "game/services/AnalyticsController.h"

#include <algorithm>
#include <climits>
#include <tuple>

namespace {
	using ItemQuantityList = std::vector<std::shared_ptr<ItemQuantity>>;

	std::shared_ptr<ItemQuantity> FindEntry(const ItemQuantityList& list, const Item* item)
	{
		for(const auto& entry : list)
			if(entry && entry->item == item)
				return entry;
		return nullptr;
	}

	// a - b without overflow; -INT_MIN does not exist, so that one is done in two steps.
	int SubtractSaturating(int a, int b)
	{
		if(b == INT_MIN)
			return engine::AddSaturating(engine::AddSaturating(a, INT_MAX), 1);
		return engine::AddSaturating(a, -b);
	}

	// The inventory's order: unlocked entries first, then rarer items, then
	// lower ids. Ids are unique, so no two entries tie.
	bool CollectionOrder(const std::shared_ptr<CollectionItem>& a, const std::shared_ptr<CollectionItem>& b)
	{
		auto key = [](const std::shared_ptr<CollectionItem>& record) {
			const BattleItem* item = record ? record->item : nullptr;
			int rarityLevel = item && item->rarity ? item->rarity->rarityLevel : 0;
			return std::make_tuple(record && record->Unlocked() ? 0 : 1, -rarityLevel, item ? item->id : INT_MAX);
		};
		return key(a) < key(b);
	}

	// Restores a flag on every way out of a scope.
	class FlagScope {
	public:
		explicit FlagScope(bool& flag) : flag(flag), previous(flag) { flag = true; }
		~FlagScope() { flag = previous; }
		FlagScope(const FlagScope&) = delete;
		FlagScope& operator=(const FlagScope&) = delete;

	private:
		bool& flag;
		bool previous;
	};
}



std::shared_ptr<ItemQuantity> GameController::GetItemFromInventory(const Item* item) const
{
	if(dynamic_cast<const BattleItem*>(item))
		return GetItemFromInventory(item, battleItems);
	if(dynamic_cast<const ItemShard*>(item))
		return GetItemFromInventory(item, itemShards);
	if(dynamic_cast<const UnitShard*>(item))
		return GetItemFromInventory(item, unitShards);
	if(dynamic_cast<const Currency*>(item))
		return GetItemFromInventory(item, currencies);
	engine::Log::Info("UNKNOWN ITEM TYPE!");
	engine::Log::Info("Item doesn't exist!");
	return nullptr;
}



std::shared_ptr<ItemQuantity> GameController::GetItemFromInventory(const Item* item,
	const ItemQuantityList& itemQuantityList) const
{
	if(auto entry = FindEntry(itemQuantityList, item))
		return entry;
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



int GameController::GetItemQuantity(const Item* item, const ItemQuantityList& targetItemList) const
{
	auto entry = FindEntry(targetItemList, item);
	return entry ? entry->quantity : 0;
}



int GameController::GetItemAvailableQuantity(const Item* item) const
{
	if(!item)
		return 0;
	auto entry = GetItemFromInventory(item);
	return entry ? entry->AvailableQuantity() : 0;
}



int GameController::GetItemAvailableQuantity(const Item* item, const ItemQuantityList& targetItemList) const
{
	auto entry = FindEntry(targetItemList, item);
	return entry ? entry->AvailableQuantity() : 0;
}



bool GameController::CheckCurrencyCost(const Cost& cost) const
{
	return CheckCurrencyCost(cost.currency, cost.quantity);
}



bool GameController::CheckCurrencyCost(const Currency* currency, int cost) const
{
	// A currency the wallet does not hold affords nothing.
	auto entry = GetCurrencyFromWallet(currency);
	return entry && entry->quantity >= cost;
}



bool GameController::CheckItemCost(const Item* item, int cost) const
{
	return GetItemQuantity(item) >= cost;
}



bool GameController::CheckItemCost(const ItemQuantity& itemQuantity) const
{
	return GetItemQuantity(itemQuantity.item) >= itemQuantity.quantity;
}



std::vector<const Item*> GameController::GetAllItemsOfItemTypeRarity(const ItemTypeRarity& itemTypeRarity) const
{
	std::vector<const Item*> items;
	for(const auto& entry : battleItems)
		if(entry && entry->item && entry->item->itemType == itemTypeRarity.itemType
				&& entry->item->rarity == itemTypeRarity.rarity)
			items.push_back(entry->item);
	return items;
}



int GameController::GetItemTypeRarityQuantity(const ItemTypeRarity& itemTypeRarity) const
{
	int quantity = 0;
	for(const Item* item : GetAllItemsOfItemTypeRarity(itemTypeRarity))
		quantity = engine::AddSaturating(quantity, GetItemQuantity(item, battleItems));
	return quantity;
}



int GameController::GetUnitUnlockRequirementCount(const UnitInstance& unitInstance) const
{
	if(!unitInstance.unit)
		return 0;
	// A starting evolution beyond the table counts the steps the table has.
	int steps = std::min<int>(unitInstance.unit->startingEvoLevel, static_cast<int>(globals->evoCosts.size()));
	int shards = 0;
	for(int i = 0; i < steps; ++i)
		shards = engine::AddSaturating(shards, globals->evoCosts[i].shardQuantity);
	return shards;
}



int GameController::GetCraftRequirementCount(const Item* item, CraftRequirementType craftRequirementType) const
{
	if(!item || !item->rarity)
		return 0;
	const CraftRequirements& requirements = item->rarity->craftRequirements;
	switch(craftRequirementType) {
	case CraftRequirementType::Base:
		return requirements.baseItems;
	case CraftRequirementType::Secondary:
		return requirements.secondaryItems;
	case CraftRequirementType::Tertiary:
		return requirements.tertiaryItems;
	}
	return 0;
}



bool GameController::CheckCollectionItems()
{
	if(collectionItems.empty())
		return false;
	// The inventory shows the records in this order, and the save keeps it.
	std::stable_sort(collectionItems.begin(), collectionItems.end(), CollectionOrder);
	for(const auto& record : collectionItems) {
		if(!record)
			continue;
		if(record->CanBeUpgraded())
			return true;
		// Locked records come last and none of them can be upgraded.
		if(!record->Unlocked())
			return false;
	}
	return false;
}



bool GameController::CheckItemShards() const
{
	if(globals->shardItems.empty()) {
		engine::Log::Info("ShardItems Count == 0");
		return false;
	}
	for(const ShardItem* shardItem : globals->shardItems) {
		if(!shardItem || !shardItem->cost.currency)
			continue;
		auto entry = GetItemFromInventory(shardItem->cost.currency);
		if(entry && entry->quantity >= shardItem->cost.quantity)
			return true;
	}
	return false;
}



void GameController::AddItemQuantity(const Item* item, int quantity)
{
	if(!item) {
		engine::Log::Info("Item doesn't exist!");
		return;
	}
	if(!CheckInventoryEntryExists(item))
		CreateItemQuantity(item);
	// An item of a kind outside the four lists has nowhere to be counted: the
	// grant changes nothing and announces nothing.
	auto entry = GetItemFromInventory(item);
	if(!entry)
		return;

	// The cap limits one grant, not the total.
	entry->quantity = engine::AddSaturating(entry->quantity, std::clamp(quantity, 0, std::max(item->maxQuantity, 0)));
	if(quantity > 0)
		if(auto* battleItem = dynamic_cast<const BattleItem*>(item))
			CheckBattleItemCollection(battleItem);
	EventManager::QuantityUpdated();
	EventManager::CollectItem(item, quantity);
}



void GameController::AddItemQuantity(const Reward& reward)
{
	const Item* item = reward.item;
	if(auto* currency = dynamic_cast<const Currency*>(item)) {
		AddCurrency(currency, reward.quantity);
		return;
	}
	if(auto* dropReward = dynamic_cast<const DropReward*>(item)) {
		// Opened when the stage is completed; outside a run there is no stage to complete.
		if(stageAttempt)
			stageAttempt->dropRewards.push_back(dropReward);
		else
			engine::Log::Info("Drop reward outside a stage attempt is lost");
		return;
	}
	if(auto* diceItem = dynamic_cast<const DiceItem*>(item)) {
		if(diceItem->combatDie)
			combatDice.push_back(diceItem->combatDie);
		return;
	}
	AddItemQuantity(item, reward.quantity);
}



void GameController::RemoveItemQuantity(const Item* item, int quantity)
{
	if(!item)
		return;
	auto entry = GetItemFromInventory(item);
	if(!entry)
		return;
	entry->quantity = SubtractSaturating(entry->quantity, std::clamp(quantity, 0, std::max(item->maxQuantity, 0)));
	EventManager::QuantityUpdated();
}



void GameController::RemoveItemQuantity(const ItemQuantity& itemQuantity)
{
	RemoveItemQuantity(itemQuantity.item, itemQuantity.quantity);
}



void GameController::SetItemQuantity(const Item* item, int quantity)
{
	if(!item)
		return;
	auto entry = GetItemFromInventory(item);
	if(!entry)
		return;
	entry->quantity = std::clamp(quantity, 0, std::max(item->maxQuantity, 0));
	EventManager::QuantityUpdated();
}



void GameController::AddCurrency(const Currency* currency, int quantity)
{
	engine::Log::Info("Adding Currency");
	if(currency && currency == globals->combatTokens && stageAttempt) {
		// Tokens earned in a run belong to the run.
		stageAttempt->AddTokens(quantity);
		return;
	}
	auto entry = GetCurrencyFromWallet(currency);
	if(!entry) {
		engine::Log::Info("Item doesn't exist!");
		return;
	}
	entry->quantity = engine::AddSaturating(entry->quantity, quantity);
	EventManager::QuantityUpdated();
	if(currency == globals->vipPoints) {
		CheckVIPLevel();
		return;
	}
	if(globals->playerXP)
		CheckPlayerLevel();
}



void GameController::AddCurrency(const Cost& cost)
{
	AddCurrency(cost.currency, cost.quantity);
}



void GameController::RemoveCurrency(const Currency* currency, int quantity)
{
	auto entry = GetCurrencyFromWallet(currency);
	if(!entry) {
		engine::Log::Info("Item doesn't exist!");
		return;
	}
	entry->quantity = SubtractSaturating(entry->quantity, quantity);
	EventManager::QuantityUpdated();
	EventManager::SpendCurrency(currency, quantity);
	if(currency == globals->pveEnergy)
		StartPveEnergyTimer();
}



void GameController::RemoveCurrency(const Cost& cost)
{
	RemoveCurrency(cost.currency, cost.quantity);
}



void GameController::CheckBattleItemCollection(const BattleItem* battleItem)
{
	for(const auto& record : collectionItems)
		if(record && record->item == battleItem) {
			record->SetItemsCollected(engine::AddSaturating(record->ItemsCollected(), 1));
			return;
		}
}



void GameController::CheckPlayerLevel()
{
	// A level-up under way checks again once it has been reported.
	if(!playerLevel || playerLevelUpRunning)
		return;
	const PlayerLevel* nextLevel = playerLevel->nextLevel;
	if(!nextLevel || !CheckCurrencyCost(nextLevel->unlockRequirement))
		return;
	RemoveCurrency(nextLevel->unlockRequirement);
	PlayerLevelUp();
}



void GameController::PlayerLevelUp()
{
	if(!playerLevel || !playerLevel->nextLevel)
		return;
	playerLevel = playerLevel->nextLevel;
	{
		FlagScope granting(playerLevelUpRunning);
		for(const Reward& reward : playerLevel->unlockRewards)
			AddItemQuantity(reward);
	}
	AddPopupQueue(PopupType::PlayerLevelUp);
	EventManager::AddPopupQueue();
	EventManager::IncreasePlayerLevel();
	EventManager::ReachPlayerLevel(playerLevel);
	AnalyticsController::PlayerLevelUp(playerLevel->level);
	// The experience left, and any the rewards gave, may pay for the next level.
	if(!playerLevelUpRunning)
		CheckPlayerLevel();
}



void GameController::CheckVIPLevel()
{
	if(!vipLevel || vipLevelUpRunning)
		return;
	const VIPLevel* nextLevel = vipLevel->nextLevel;
	if(nextLevel && CheckCurrencyCost(nextLevel->unlockRequirements))
		VIPLevelUp();
}



void GameController::VIPLevelUp()
{
	if(!vipLevel || !vipLevel->nextLevel)
		return;
	vipLevel = vipLevel->nextLevel;
	{
		FlagScope granting(vipLevelUpRunning);
		for(const Reward& reward : vipLevel->unlockRewards)
			AddItemQuantity(reward);
	}
	EventManager::IncreaseVIPLevel();
	EventManager::ReachVIPLevel(vipLevel);
	AnalyticsController::VipLevelIncreased(vipLevel->vipName ? vipLevel->vipName->english : std::string());
	// One addition of points can cross several thresholds.
	if(!vipLevelUpRunning)
		CheckVIPLevel();
}
