/*
 * Turns ids into design definitions. A getter by integer id hands Find its design list, that
 * list's own index and a log line; Find asks the index first and leaves the rest to Miss, which
 * makes the index or walks the list. Lookups are const yet may rewrite the mutable indexes, so
 * threads must not look up in one catalog at the same time. The pointers returned are the design
 * data's own entries and last no longer than it does.
 */
#include "game/model/Catalog.h"

#include "engine/platform/Log.h"
#include "game/model/Content.h"

#include <algorithm>
#include <climits>
#include <vector>



namespace {
	// Ids spread wider than this over a list's size are not indexed.
	constexpr long long indexSpread = 16;
	// Lets short lists have gaps: 10 entries may have ids up to 415 apart (16 * 10 + 256 = 416 is
	// refused).
	constexpr long long indexSlack = 256;

	// What a catalog without design data reads: empty lists.
	const Globals noDesign{};
}



template <class T>
const T* Catalog::IdIndex<T>::Find(const std::vector<const T*>& definitions, int id) const
{
	// Must come first: the stored positions are within bounds only for a list of the size they
	// were made from.
	if(!Describes(definitions))
		return nullptr;
	const long long slot = id - lowest;
	// A list that was left unindexed has no positions, so each id fails here and goes on to the
	// walk.
	if(slot < 0 || slot >= static_cast<long long>(positions.size()))
		return nullptr;
	const int position = positions[static_cast<std::size_t>(slot)];
	if(position < 0)
		return nullptr;
	const T* definition = definitions[static_cast<std::size_t>(position)];
	// An entry can be replaced or renumbered in place without Describes noticing, so the id is
	// checked again.
	return definition && definition->id == id ? definition : nullptr;
}



// Compares addresses and size, never the entries, which keeps it cheap enough for each lookup. An
// index not yet made holds a null list and so matches nothing.
template <class T>
bool Catalog::IdIndex<T>::Describes(const std::vector<const T*>& definitions) const
{
	return list == &definitions && data == definitions.data() && size == definitions.size();
}



template <class T>
void Catalog::IdIndex<T>::Make(const std::vector<const T*>& definitions)
{
	// Recorded even if the list turns out too spread to index; otherwise Miss would try to make
	// the index again on each lookup.
	list = &definitions;
	data = definitions.data();
	size = definitions.size();
	positions.clear();
	lowest = 0;
	// With no entries, or only null ones, these stay crossed. The test high < low then returns
	// before high - low is evaluated, which would overflow.
	long long low = LLONG_MAX;
	long long high = LLONG_MIN;
	for(const T* definition : definitions)
		if(definition) {
			low = std::min<long long>(low, definition->id);
			high = std::max<long long>(high, definition->id);
		}
	if(high < low || high - low >= indexSpread * static_cast<long long>(size) + indexSlack)
		return;
	lowest = low;
	// Ids 101, 103, 102 give lowest 101 and positions 0, 2, 1; id 103 is then slot 2, which leads
	// to position 1.
	positions.assign(static_cast<std::size_t>(high - low + 1), -1);
	// Backwards, so that the first of a repeated id is the one kept.
	for(std::size_t position = definitions.size(); position-- > 0;)
		if(const T* definition = definitions[position])
			positions[static_cast<std::size_t>(definition->id - lowest)] = static_cast<int>(position);
}



template <class T>
const T* Catalog::Find(const std::vector<const T*>& list, IdIndex<T>& index, int id, const char* missing) const
{
	if(const T* found = index.Find(list, id)) [[likely]]
		return found;
	return Miss(list, index, id, missing);
}



// What the index did not answer: the index made first if the list is not
// the one it was made from, then asked again; the walk answers the rest.
template <class T>
[[gnu::noinline]] const T* Catalog::Miss(const std::vector<const T*>& list, IdIndex<T>& index, int id,
	const char* missing) const
{
	// An id that is merely absent does not cause a remake; only a changed list does.
	if(!index.Describes(list)) {
		index.Make(list);
		if(const T* found = index.Find(list, id))
			return found;
	}
	// Reached for unindexed lists, for entries changed in place and for ids that do not exist, so
	// an absent id costs a full walk each time.
	for(const T* entry : list)
		if(entry && entry->id == id)
			return entry;
	if(missing)
		engine::Log::Info(missing);
	return nullptr;
}



// Keeps a reference to the caller's pointer variable, not a copy of its value, so that variable
// must outlive the catalog.
Catalog::Catalog(const Globals* const& designData)
	: designData(designData)
{
}



// The fallback is a static object, so the getters need no null test and the returned reference
// stays valid.
const Globals& Catalog::Design() const
{
	return designData ? *designData : noDesign;
}



const PlayerLevel* Catalog::GetPlayerLevel(int id) const
{
	return Find(Design().playerLevels, playerLevels, id, "Player Level ID not found!");
}



const VIPLevel* Catalog::GetVipLevel(int id) const
{
	return Find(Design().vipLevels, vipLevels, id, "VIP Level ID not found!");
}



const Stage* Catalog::GetStage(int id) const
{
	return Find(Design().stages, stages, id, "Stage ID not found!");
}



const CombatDie* Catalog::GetCombatDie(int id) const
{
	return Find(Design().combatDice, combatDice, id, "Combat Die ID not found!");
}



const BattleItem* Catalog::GetBattleItem(int id) const
{
	return Find(Design().battleItems, battleItems, id, nullptr);
}



const ItemShard* Catalog::GetItemShard(int id) const
{
	return Find(Design().itemShards, itemShards, id, nullptr);
}



const UnitShard* Catalog::GetUnitShard(int id) const
{
	return Find(Design().unitShards, unitShards, id, nullptr);
}



const Currency* Catalog::GetCurrency(int id) const
{
	return Find(Design().currencies, currencies, id, "Currency ID not found!");
}



const Quest* Catalog::GetDailyTask(int id) const
{
	return Find(Design().dailyTasks, dailyTasks, id, "Daily Task ID not found!");
}



const Achievement* Catalog::GetAchievement(int id) const
{
	return Find(Design().achievements, achievements, id, "Achievement ID not found!");
}



const GachaItem* Catalog::GetGachaItem(int id) const
{
	return Find(Design().gachaItems, gachaItems, id, "Gacha item ID not found!");
}



const Shop* Catalog::GetShop(int id) const
{
	return Find(Design().shops, shops, id, "Shop ID not found!");
}



const ShopItem* Catalog::GetShopItem(int id) const
{
	return Find(Design().shopItems, shopItems, id, "Shop Item ID not found!");
}



const Tutorial* Catalog::GetTutorial(int id) const
{
	return Find(Design().tutorials, tutorials, id, "Tutorial ID not found!");
}



const Item* Catalog::GetItem(int id) const
{
	return Find(Design().inventory, inventory, id, "Item ID not found!");
}



const Adventurer* Catalog::GetAdventurer(int id) const
{
	return Find(Design().adventurers, adventurers, id, "Unit ID not found!");
}



const QuestRarity* Catalog::GetQuestRarity(int id) const
{
	return Find(Design().questRarities, questRarities, id, "Quest rarity ID not found!");
}



const DailyRewards* Catalog::GetDailyRewards(int id) const
{
	return Find(Design().dailyRewards, dailyRewards, id, nullptr);
}



const DefenseStage* Catalog::GetDefenseStage(int id) const
{
	return Find(Design().defenseStages, defenseStages, id, "Defense Stage ID not found!");
}



const EnemyGroup* Catalog::GetEnemyGroup(int id) const
{
	return Find(Design().enemyGroups, enemyGroups, id, "Enemy Group ID not found!");
}



const DropReward* Catalog::GetDropReward(int id) const
{
	return Find(Design().dropRewards, dropRewards, id, "Drop Reward ID not found!");
}



const Trait* Catalog::GetEnemyTrait(int id) const
{
	return Find(Design().enemyTraits, enemyTraits, id, "Enemy Trait ID not found!");
}



const RewardCard* Catalog::GetRewardCard(int id) const
{
	return Find(Design().rewardCards, rewardCards, id, "Reward Card ID not found!");
}



// Walks the list on each call, since the indexes take only integer ids; the first product with an
// equal identifier wins.
const IAPItem* Catalog::GetIAPItem(const std::string& id) const
{
	for(const IAPItem* product : Design().iapItems)
		if(product && product->androidPurchaseId == id)
			return product;
	engine::Log::Info("IAPItem not found!");
	return nullptr;
}



// Matches by address: the type must be the very object the collection points at, not an equal
// copy.
const ItemTypeCollection* Catalog::GetItemTypeCollection(const ItemType* itemType) const
{
	for(const ItemTypeCollection* collection : Design().itemTypeCollections)
		if(collection && collection->itemType == itemType)
			return collection;
	return nullptr;
}
