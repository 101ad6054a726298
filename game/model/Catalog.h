// The design definitions found by id, as the save file and the screens name
// them: the first definition of the design list with that id, or none after
// the list's log line (battle items, shards and daily-reward sets have none:
// the lists of the wallet are searched kind by kind, so a miss is expected).
//
// Each list is indexed by id on its first lookup, so that a save's hundreds
// of ids are not each a walk over the list. The index is made again for a
// list other than the one it was made from (the design data replaced, or the
// list resized), and it answers only with an entry that still has the id
// asked for: anything it cannot answer so, the list's own walk answers.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class Achievement;
class Adventurer;
class BattleItem;
class CombatDie;
class Currency;
class DailyRewards;
class DefenseStage;
class DropReward;
class EnemyGroup;
class GachaItem;
class IAPItem;
class Globals;
class Item;
class ItemShard;
class ItemType;
struct ItemTypeCollection;
class PlayerLevel;
class Quest;
class QuestRarity;
class RewardCard;
class Shop;
class ShopItem;
class Stage;
class Trait;
class Tutorial;
class UnitShard;
class VIPLevel;

class Catalog {
public:
	// On the design data the controller points at, read anew each time.
	explicit Catalog(const Globals* const& designData);

	// Progression.
	const PlayerLevel* GetPlayerLevel(int id) const;
	const VIPLevel* GetVipLevel(int id) const;
	// Items of every kind.
	const BattleItem* GetBattleItem(int id) const;
	const ItemShard* GetItemShard(int id) const;
	const UnitShard* GetUnitShard(int id) const;
	const Currency* GetCurrency(int id) const;
	const Item* GetItem(int id) const;
	const DropReward* GetDropReward(int id) const;
	// Heroes, dice and the campaign.
	const Adventurer* GetAdventurer(int id) const;
	const CombatDie* GetCombatDie(int id) const;
	const Stage* GetStage(int id) const;
	const DefenseStage* GetDefenseStage(int id) const;
	const EnemyGroup* GetEnemyGroup(int id) const;
	const Trait* GetEnemyTrait(int id) const;
	// The economy and tutorials.
	const Quest* GetDailyTask(int id) const;
	const Achievement* GetAchievement(int id) const;
	const QuestRarity* GetQuestRarity(int id) const;
	const GachaItem* GetGachaItem(int id) const;
	const Shop* GetShop(int id) const;
	const ShopItem* GetShopItem(int id) const;
	const RewardCard* GetRewardCard(int id) const;
	const DailyRewards* GetDailyRewards(int id) const;
	const Tutorial* GetTutorial(int id) const;
	// The in-app product the purchase service names by its identifier.
	const IAPItem* GetIAPItem(const std::string& id) const;
	// The forge's collection of a type; none, without a log line, when the
	// type has no tab.
	const ItemTypeCollection* GetItemTypeCollection(const ItemType* itemType) const;

private:
	// Where each id first stands in one design list, by the id's distance
	// from the lowest: ids are numbered from 1 or 101 with few gaps. A list
	// whose ids are too far apart for that is not indexed.
	template <class T>
	class IdIndex {
	public:
		// The first definition of the list with the id, or none when the
		// index does not know the id or was made from another list.
		const T* Find(const std::vector<const T*>& list, int id) const;
		bool Describes(const std::vector<const T*>& list) const;
		void Make(const std::vector<const T*>& list);

	private:

		// The list the index was made from, as it was then.
		const std::vector<const T*>* list = nullptr;
		const T* const* data = nullptr;
		std::size_t size = 0;
		// The position of id lowest + i at i, or -1 where no definition has it.
		long long lowest = 0;
		std::vector<int> positions;
	};

	const Globals& Design() const;
	template <class T>
	const T* Find(const std::vector<const T*>& list, IdIndex<T>& index, int id, const char* missing) const;
	template <class T>
	const T* Miss(const std::vector<const T*>& list, IdIndex<T>& index, int id, const char* missing) const;

	const Globals* const& designData;
	// The lists' indexes, made as they are first read.
	mutable IdIndex<PlayerLevel> playerLevels;
	mutable IdIndex<VIPLevel> vipLevels;
	mutable IdIndex<BattleItem> battleItems;
	mutable IdIndex<ItemShard> itemShards;
	mutable IdIndex<UnitShard> unitShards;
	mutable IdIndex<Currency> currencies;
	mutable IdIndex<Item> inventory;
	mutable IdIndex<DropReward> dropRewards;
	mutable IdIndex<Adventurer> adventurers;
	mutable IdIndex<CombatDie> combatDice;
	mutable IdIndex<Stage> stages;
	mutable IdIndex<DefenseStage> defenseStages;
	mutable IdIndex<EnemyGroup> enemyGroups;
	mutable IdIndex<Trait> enemyTraits;
	mutable IdIndex<Quest> dailyTasks;
	mutable IdIndex<Achievement> achievements;
	mutable IdIndex<QuestRarity> questRarities;
	mutable IdIndex<GachaItem> gachaItems;
	mutable IdIndex<Shop> shops;
	mutable IdIndex<ShopItem> shopItems;
	mutable IdIndex<RewardCard> rewardCards;
	mutable IdIndex<DailyRewards> dailyRewards;
	mutable IdIndex<Tutorial> tutorials;
};
