/*
 * Keeps what the player owns: one entry per item, in a list chosen by the item's kind, all held in
 * the shared PlayerState. Grants enter through AddItemQuantity for a Reward, which passes
 * currencies to AddCurrency, drop rewards to the stage attempt and dice to the dice list. Adding
 * currency can raise the player or VIP level, whose rewards come back through the same path; a
 * flag for each kind of level keeps one level-up from starting inside another of its kind.
 * Removals test no balance, so the cost checks come first.
 */
#include "game/model/Wallet.h"

#include "engine/core/Numbers.h"
#include "engine/platform/Log.h"
#include "game/model/Adventurer.h"
#include "game/model/AnalyticsController.h"
#include "game/model/CollectionItem.h"
#include "game/model/CombatDie.h"
#include "game/model/EventManager.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/Levels.h"
#include "game/model/ListHandler.h"
#include "game/model/LocaleText.h"
#include "game/model/ModelContext.h"
#include "game/model/PlayerState.h"
#include "game/model/Rarity.h"
#include "game/model/StageAttempt.h"
#include "game/model/TopUp.h"
#include "game/model/UnitInstance.h"

#include <algorithm>
#include <climits>
#include <tuple>

namespace {
	using ItemQuantityList = std::vector<std::shared_ptr<ItemQuantity>>;

	// Matches by address and skips empty list places. It logs nothing, unlike
	// GetItemFromInventory.
	std::shared_ptr<ItemQuantity> FindEntry(const ItemQuantityList& list, const Item* item)
	{
		for(const auto& entry : list)
			if(entry && entry->item == item)
				return entry;
		return nullptr;
	}

	// Returning the base type lets TopUp compare currencies, shards and battle items alike as
	// items.
	const Item* ItemOf(const ItemQuantity& entry)
	{
		return entry.item;
	}

	// a - b without overflow; -INT_MIN does not exist, so that one is done in two steps.
	int SubtractSaturating(int a, int b)
	{
		// With a = -5 the two steps give 2147483642 and then 2147483643, the exact result.
		if(b == INT_MIN)
			return engine::AddSaturating(engine::AddSaturating(a, INT_MAX), 1);
		return engine::AddSaturating(a, -b);
	}

	// The inventory's order. Ids are unique, so no two entries tie.
	bool CollectionOrder(const std::shared_ptr<CollectionItem>& a, const std::shared_ptr<CollectionItem>& b)
	{
		return ListHandler::SortCollectionItems(a.get(), b.get()) < 0;
	}

	template <class List>
	bool Contains(const List& list, const typename List::value_type& value)
	{
		return std::find(list.begin(), list.end(), value) != list.end();
	}

	// Restores a flag on every way out of a scope.
	class FlagScope {
	public:
		// Keeps the earlier value rather than assuming false, so an inner scope that ends leaves
		// an outer scope's flag set.
		explicit FlagScope(bool& flag) : flag(flag), previous(flag) { flag = true; }
		~FlagScope() { flag = previous; }
		FlagScope(const FlagScope&) = delete;
		FlagScope& operator=(const FlagScope&) = delete;

	private:
		bool& flag;
		bool previous;
	};
}



Wallet::Wallet(ModelContext& context)
	: context(context), state(context.state)
{
}



// Can run again on a loaded game, since TopUp adds only what is missing. The player level has to
// be set before it, because the energy entry takes its starting amount from there.
void Wallet::CreateInventory()
{
	CreateBattleItems();
	CreateItemShards();
	CreateUnitShards();
	CreateCurrencies();
}



void Wallet::CreateBattleItems()
{
	TopUp(state.battleItems, context.Design().battleItems, ItemOf, [this](const Item* item) { return NewItemQuantity(item); });
}



void Wallet::CreateItemShards()
{
	TopUp(state.itemShards, context.Design().itemShards, ItemOf, [this](const Item* item) { return NewItemQuantity(item); });
}



void Wallet::CreateUnitShards()
{
	TopUp(state.unitShards, context.Design().unitShards, ItemOf, [this](const Item* item) { return NewItemQuantity(item); });
}



void Wallet::CreateCurrencies()
{
	TopUp(state.currencies, context.Design().currencies, ItemOf,
		[this](const Currency* currency) { return NewCurrencyQuantity(currency); });
}



// The shard tests come before the Currency test because a shard may be a Currency as well, and its
// entry is in its own list. An item of none of the four kinds is looked for in state.inventory, so
// that AddItemQuantity creates an entry for it once and not at every grant.
bool Wallet::CheckInventoryEntryExists(const Item* item) const
{
	const std::vector<std::shared_ptr<ItemQuantity>>* list = &state.inventory;
	if(dynamic_cast<const BattleItem*>(item))
		list = &state.battleItems;
	else if(dynamic_cast<const ItemShard*>(item))
		list = &state.itemShards;
	else if(dynamic_cast<const UnitShard*>(item))
		list = &state.unitShards;
	else if(dynamic_cast<const Currency*>(item))
		list = &state.currencies;
	return std::any_of(list->begin(), list->end(),
		[item](const auto& entry) { return entry && entry->item == item; });
}



// Looks at the currencies list alone; shards held in their own lists are not found here.
bool Wallet::CheckCurrencyAmountExists(const Currency* currency) const
{
	return std::any_of(state.currencies.begin(), state.currencies.end(),
		[currency](const auto& entry) { return entry && entry->item == currency; });
}



// Appends without looking for an existing entry, so ask CheckInventoryEntryExists first or the
// item gets two. The kinds are tested in the same order as there, which keeps both on the same
// list.
void Wallet::CreateItemQuantity(const Item* item)
{
	auto entry = NewItemQuantity(item);
	if(dynamic_cast<const BattleItem*>(item))
		state.battleItems.push_back(entry);
	else if(dynamic_cast<const ItemShard*>(item))
		state.itemShards.push_back(entry);
	else if(dynamic_cast<const UnitShard*>(item))
		state.unitShards.push_back(entry);
	else if(dynamic_cast<const Currency*>(item))
		state.currencies.push_back(entry);
	else
		state.inventory.push_back(entry);
}



// The caller files the returned entry, but a battle item's collection record is filed here. Call
// it only for an item that is about to get its entry, or the collection gains a record too many.
std::shared_ptr<ItemQuantity> Wallet::NewItemQuantity(const Item* item)
{
	auto entry = std::make_shared<ItemQuantity>(item, 0);
	if(auto* battleItem = dynamic_cast<const BattleItem*>(item)) {
		auto record = std::make_shared<CollectionItem>(battleItem, 0, 0);
		// A starting item begins owned once, at level 1 and with one copy collected; any other
		// begins with zeros.
		if(Contains(context.Design().startingItems, battleItem)) {
			entry->quantity = 1;
			record->itemLevel = 1;
			record->itemsCollected = 1;
		}
		state.collectionItems.push_back(record);
	}
	return entry;
}



void Wallet::CreateCurrencyQuantity(const Currency* currency)
{
	state.currencies.push_back(NewCurrencyQuantity(currency));
}



std::shared_ptr<ItemQuantity> Wallet::NewCurrencyQuantity(const Currency* currency)
{
	int quantity = 0;
	// Energy starts full for the current level. Other currencies, and energy while no level is
	// set, start at 0.
	if(currency == context.Design().pveEnergy && state.playerLevel)
		quantity = state.playerLevel->maxEnergy;
	return std::make_shared<ItemQuantity>(currency, quantity);
}



void Wallet::GiveStartingDice()
{
	// Only a player without dice gets the starting die, so a later start neither adds a second one
	// nor changes the die in use.
	if(state.combatDice.empty() && context.Design().startingDice) {
		state.combatDice.push_back(context.Design().startingDice);
		state.currentCombatDie = context.Design().startingDice;
	}
}



// Sets the currencies only; amounts already in the vaults and reserves stay as they are.
void Wallet::PrepareReserves()
{
	state.vaultGold.currency = context.Design().softCurrency;
	state.vaultXP.currency = context.Design().unitXP;
	state.goldReserve.currency = state.vaultGold.currency;
	state.xpReserve.currency = state.vaultXP.currency;
}



// Returns the live entry, not a copy: a change made through it changes the player's list. Null
// means the kind has no list here or the list has no entry for the item.
std::shared_ptr<ItemQuantity> Wallet::GetItemFromInventory(const Item* item) const
{
	if(dynamic_cast<const BattleItem*>(item))
		return GetItemFromInventory(item, state.battleItems);
	if(dynamic_cast<const ItemShard*>(item))
		return GetItemFromInventory(item, state.itemShards);
	if(dynamic_cast<const UnitShard*>(item))
		return GetItemFromInventory(item, state.unitShards);
	if(dynamic_cast<const Currency*>(item))
		return GetItemFromInventory(item, state.currencies);
	engine::Log::Info("UNKNOWN ITEM TYPE!");
	engine::Log::Info("Item doesn't exist!");
	return nullptr;
}



std::shared_ptr<ItemQuantity> Wallet::GetItemFromInventory(const Item* item,
	const ItemQuantityList& itemQuantityList) const
{
	if(auto entry = FindEntry(itemQuantityList, item))
		return entry;
	engine::Log::Info("Item doesn't exist!");
	return nullptr;
}



// Shards passed as currency are found in their own lists, so a Cost can be priced in them.
std::shared_ptr<ItemQuantity> Wallet::GetCurrencyFromWallet(const Currency* currency) const
{
	if(dynamic_cast<const ItemShard*>(currency))
		return FindEntry(state.itemShards, currency);
	if(dynamic_cast<const UnitShard*>(currency))
		return FindEntry(state.unitShards, currency);
	return FindEntry(state.currencies, currency);
}



int Wallet::GetItemQuantity(const Item* item) const
{
	if(!item)
		return 0;
	auto entry = GetItemFromInventory(item);
	return entry ? entry->quantity : 0;
}



int Wallet::GetItemQuantity(const Item* item, const ItemQuantityList& targetItemList) const
{
	auto entry = FindEntry(targetItemList, item);
	return entry ? entry->quantity : 0;
}



int Wallet::GetItemAvailableQuantity(const Item* item) const
{
	if(!item)
		return 0;
	auto entry = GetItemFromInventory(item);
	return entry ? entry->AvailableQuantity() : 0;
}



int Wallet::GetItemAvailableQuantity(const Item* item, const ItemQuantityList& targetItemList) const
{
	auto entry = FindEntry(targetItemList, item);
	return entry ? entry->AvailableQuantity() : 0;
}



bool Wallet::CheckCurrencyCost(const Cost& cost) const
{
	return CheckCurrencyCost(cost.currency, cost.quantity);
}



bool Wallet::CheckCurrencyCost(const Currency* currency, int cost) const
{
	// A currency the wallet does not hold affords nothing.
	auto entry = GetCurrencyFromWallet(currency);
	return entry && entry->quantity >= cost;
}



bool Wallet::CheckItemCost(const Item* item, int cost) const
{
	// A missing entry counts as 0 here, so a cost of 0 is met even for an item without an entry;
	// CheckCurrencyCost refuses it.
	return GetItemQuantity(item) >= cost;
}



bool Wallet::CheckItemCost(const ItemQuantity& itemQuantity) const
{
	return GetItemQuantity(itemQuantity.item) >= itemQuantity.quantity;
}



// Entries with quantity 0 are listed too, so the result tells which items match, not which are
// owned.
std::vector<const Item*> Wallet::GetAllItemsOfItemTypeRarity(const ItemTypeRarity& itemTypeRarity) const
{
	std::vector<const Item*> items;
	for(const auto& entry : state.battleItems)
		if(entry && entry->item && entry->item->itemType == itemTypeRarity.itemType
				&& entry->item->rarity == itemTypeRarity.rarity)
			items.push_back(entry->item);
	return items;
}



int Wallet::GetItemTypeRarityQuantity(const ItemTypeRarity& itemTypeRarity) const
{
	int quantity = 0;
	for(const Item* item : GetAllItemsOfItemTypeRarity(itemTypeRarity))
		quantity = engine::AddSaturating(quantity, GetItemQuantity(item, state.battleItems));
	return quantity;
}



// The unlock price is the sum of the evolution steps up to the starting evolution. With steps of
// 10, 20 and 30 shards, a unit that starts at evolution 3 costs 60. A starting evolution of 0
// costs nothing.
int Wallet::GetUnitUnlockRequirementCount(const UnitInstance& unitInstance) const
{
	if(!unitInstance.unit)
		return 0;
	// A starting evolution beyond the table counts the steps the table has.
	int steps = std::min<int>(unitInstance.unit->startingEvoLevel, static_cast<int>(context.Design().evoCosts.size()));
	int shards = 0;
	for(int i = 0; i < steps; ++i)
		shards = engine::AddSaturating(shards, context.Design().evoCosts[i].shardQuantity);
	return shards;
}



int Wallet::GetCraftRequirementCount(const Item* item, CraftRequirementType craftRequirementType) const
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
	// Reached only by a value outside the enum.
	return 0;
}



// Tells whether any collection item can be upgraded, and sorts the player's list on the way. The
// sort is needed for the early exit below, which relies on locked records being last.
bool Wallet::CheckCollectionItems()
{
	if(state.collectionItems.empty())
		return false;
	// The inventory shows the records in this order, and the save keeps it.
	std::stable_sort(state.collectionItems.begin(), state.collectionItems.end(), CollectionOrder);
	for(const auto& record : state.collectionItems) {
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



// True as soon as one shard item's price is covered by what the player holds; entries without a
// currency are passed over.
bool Wallet::CheckItemShards() const
{
	if(context.Design().shardItems.empty()) {
		engine::Log::Info("ShardItems Count == 0");
		return false;
	}
	for(const ShardItem* shardItem : context.Design().shardItems) {
		if(!shardItem || !shardItem->cost.currency)
			continue;
		auto entry = GetItemFromInventory(shardItem->cost.currency);
		if(entry && entry->quantity >= shardItem->cost.quantity)
			return true;
	}
	return false;
}



// Creates the entry if there is none, then adds at most maxQuantity. With a maximum of 99, a grant
// of 150 to a holding of 50 gives 149. A negative quantity adds nothing.
void Wallet::AddItemQuantity(const Item* item, int quantity)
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
	// A grant counts as one collected copy, whatever its quantity.
	if(quantity > 0)
		if(auto* battleItem = dynamic_cast<const BattleItem*>(item))
			CheckBattleItemCollection(battleItem);
	EventManager::QuantityUpdated();
	// Reports the quantity asked for, not the capped amount that was added.
	EventManager::CollectItem(item, quantity);
}



// Sends a reward where its kind belongs. The Currency test is first, so currencies go through
// AddCurrency, where no maxQuantity applies and levels are checked. The quantity is not used for
// drop rewards and dice: each reward adds one.
void Wallet::AddItemQuantity(const Reward& reward)
{
	const Item* item = reward.item;
	if(auto* currency = dynamic_cast<const Currency*>(item)) {
		AddCurrency(currency, reward.quantity);
		return;
	}
	if(auto* dropReward = dynamic_cast<const DropReward*>(item)) {
		// Opened when the stage is completed; outside a run there is no stage to complete.
		if(state.stageAttempt)
			state.stageAttempt->dropRewards.push_back(dropReward);
		else
			engine::Log::Info("Drop reward outside a stage attempt is lost");
		return;
	}
	if(auto* diceItem = dynamic_cast<const DiceItem*>(item)) {
		if(diceItem->combatDie)
			state.combatDice.push_back(diceItem->combatDie);
		return;
	}
	AddItemQuantity(item, reward.quantity);
}



// Takes away at most maxQuantity and does not stop at 0: 3 held less 5 leaves -2. Callers ask
// CheckItemCost first.
void Wallet::RemoveItemQuantity(const Item* item, int quantity)
{
	if(!item)
		return;
	auto entry = GetItemFromInventory(item);
	if(!entry)
		return;
	entry->quantity = SubtractSaturating(entry->quantity, std::clamp(quantity, 0, std::max(item->maxQuantity, 0)));
	EventManager::QuantityUpdated();
}



void Wallet::RemoveItemQuantity(const ItemQuantity& itemQuantity)
{
	RemoveItemQuantity(itemQuantity.item, itemQuantity.quantity);
}



// Here the cap limits the total, not the change. An item without an entry is left alone, and no
// entry is created.
void Wallet::SetItemQuantity(const Item* item, int quantity)
{
	if(!item)
		return;
	auto entry = GetItemFromInventory(item);
	if(!entry)
		return;
	entry->quantity = std::clamp(quantity, 0, std::max(item->maxQuantity, 0));
	EventManager::QuantityUpdated();
}



void Wallet::AddCurrency(const Currency* currency, int quantity)
{
	engine::Log::Info("Adding Currency");
	if(currency && currency == context.Design().combatTokens && state.stageAttempt) {
		// Tokens earned in a run belong to the run.
		state.stageAttempt->AddTokens(quantity);
		return;
	}
	auto entry = GetCurrencyFromWallet(currency);
	// Unlike AddItemQuantity, this creates no entry, so CreateCurrencies and the shard lists have
	// to be in place before the first grant.
	if(!entry) {
		engine::Log::Info("Item doesn't exist!");
		return;
	}
	entry->quantity = engine::AddSaturating(entry->quantity, quantity);
	EventManager::QuantityUpdated();
	// VIP points can raise only the VIP level, so the player level is not checked for them.
	if(currency == context.Design().vipPoints) {
		CheckVIPLevel();
		return;
	}
	if(context.Design().playerXP)
		CheckPlayerLevel();
}



void Wallet::AddCurrency(const Cost& cost)
{
	AddCurrency(cost.currency, cost.quantity);
}



// Like RemoveItemQuantity it can go below 0, so test the price with CheckCurrencyCost first.
void Wallet::RemoveCurrency(const Currency* currency, int quantity)
{
	auto entry = GetCurrencyFromWallet(currency);
	if(!entry) {
		engine::Log::Info("Item doesn't exist!");
		return;
	}
	entry->quantity = SubtractSaturating(entry->quantity, quantity);
	EventManager::QuantityUpdated();
	EventManager::SpendCurrency(currency, quantity);
	// Called after the amount has been lowered, so the callback reads the energy that is left. It
	// is optional and may be unset.
	if(currency == context.Design().pveEnergy)
		if(onEnergySpent)
			onEnergySpent();
}



void Wallet::RemoveCurrency(const Cost& cost)
{
	RemoveCurrency(cost.currency, cost.quantity);
}



// Counts one more copy on the item's collection record; without a record nothing happens.
void Wallet::CheckBattleItemCollection(const BattleItem* battleItem)
{
	for(const auto& record : state.collectionItems)
		if(record && record->item == battleItem) {
			record->SetItemsCollected(engine::AddSaturating(record->ItemsCollected(), 1));
			return;
		}
}



void Wallet::ClaimCardReward(const RewardCard* rewardCard)
{
	if(!rewardCard || !state.vipLevel)
		return;
	// The loop stays on the list of the VIP level held at the start. If a reward raises that level
	// midway, the remaining rewards still come from the old one.
	for(const RewardCardBonus& bonus : state.vipLevel->rewardCardBonuses)
		if(bonus.rewardCard == rewardCard)
			for(const Reward& reward : bonus.rewards)
				AddItemQuantity(reward);
}



const CombatDie* Wallet::CurrentCombatDie() const
{
	return state.currentCombatDie;
}



void Wallet::SetCurrentCombatDie(const CombatDie* value)
{
	state.currentCombatDie = value;
	EventManager::EquipCombatDice();
	context.RequestSave();
}



void Wallet::CheckPlayerLevel()
{
	// A level-up under way checks again once it has been reported.
	if(!state.playerLevel || playerLevelUpRunning)
		return;
	const PlayerLevel* nextLevel = state.playerLevel->nextLevel;
	if(!nextLevel || !CheckCurrencyCost(nextLevel->unlockRequirement))
		return;
	// Paid before the level-up, because PlayerLevelUp ends with another check and unpaid
	// experience would count twice. With 250 experience and prices of 100 and then 120, the player
	// gains two levels and keeps 30, if the rewards add none.
	RemoveCurrency(nextLevel->unlockRequirement);
	PlayerLevelUp();
}



// Takes no payment itself; CheckPlayerLevel does that. A direct call raises the level for free.
void Wallet::PlayerLevelUp()
{
	if(!state.playerLevel || !state.playerLevel->nextLevel)
		return;
	state.playerLevel = state.playerLevel->nextLevel;
	{
		// A currency among the rewards calls CheckPlayerLevel through AddCurrency. Without the
		// flag the next level would be reached and announced in the middle of this one's rewards.
		// The scope closes before the check at the end, which would otherwise be skipped.
		FlagScope granting(playerLevelUpRunning);
		for(const Reward& reward : state.playerLevel->unlockRewards)
			AddItemQuantity(reward);
	}
	// Queued once per level, so a grant that crosses two levels queues two popups.
	state.popupQueue.Add(PopupType::PlayerLevelUp);
	EventManager::AddPopupQueue();
	EventManager::IncreasePlayerLevel();
	EventManager::ReachPlayerLevel(state.playerLevel);
	AnalyticsController::PlayerLevelUp(state.playerLevel->level);
	// The experience left, and any the rewards gave, may pay for the next level.
	if(!playerLevelUpRunning)
		CheckPlayerLevel();
}



void Wallet::CheckVIPLevel()
{
	if(!state.vipLevel || vipLevelUpRunning)
		return;
	const VIPLevel* nextLevel = state.vipLevel->nextLevel;
	// Compared but not spent, unlike player experience: 250 points pass thresholds of 100 and 200
	// and remain 250.
	if(nextLevel && CheckCurrencyCost(nextLevel->unlockRequirements))
		VIPLevelUp();
}



void Wallet::VIPLevelUp()
{
	if(!state.vipLevel || !state.vipLevel->nextLevel)
		return;
	state.vipLevel = state.vipLevel->nextLevel;
	{
		// Holds back nested VIP level-ups only. The player level has its own flag, so experience
		// among these rewards can still raise it at once.
		FlagScope granting(vipLevelUpRunning);
		for(const Reward& reward : state.vipLevel->unlockRewards)
			AddItemQuantity(reward);
	}
	EventManager::IncreaseVIPLevel();
	EventManager::ReachVIPLevel(state.vipLevel);
	AnalyticsController::VipLevelIncreased(state.vipLevel->vipName ? state.vipLevel->vipName->english : std::string());
	// One addition of points can cross several thresholds.
	if(!vipLevelUpRunning)
		CheckVIPLevel();
}
