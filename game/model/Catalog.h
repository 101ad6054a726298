// The design definitions found by id, as the save file and the screens name
// them: the first definition of the design list with that id, or none after
// the list's log line (battle items, shards and daily-reward sets have none:
// the lists of the wallet are searched kind by kind, so a miss is expected).
#pragma once

#include <string>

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
	const Globals& Design() const;

	const Globals* const& designData;
};
