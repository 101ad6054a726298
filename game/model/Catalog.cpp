#include "game/model/Catalog.h"

#include "engine/platform/Log.h"
#include "game/model/Content.h"

#include <vector>

namespace {
	template <class T>
	const T* FindById(const std::vector<const T*>& list, int id, const char* missing)
	{
		for(const T* entry : list)
			if(entry && entry->id == id)
				return entry;
		if(missing)
			engine::Log::Info(missing);
		return nullptr;
	}
}



Catalog::Catalog(const Globals& globals)
	: globals(globals)
{
}



const PlayerLevel* Catalog::GetPlayerLevel(int id) const
{
	return FindById(globals.playerLevels, id, "Player Level ID not found!");
}



const VIPLevel* Catalog::GetVipLevel(int id) const
{
	return FindById(globals.vipLevels, id, "VIP Level ID not found!");
}



const Stage* Catalog::GetStage(int id) const
{
	return FindById(globals.stages, id, "Stage ID not found!");
}



const CombatDie* Catalog::GetCombatDie(int id) const
{
	return FindById(globals.combatDice, id, "Combat Die ID not found!");
}



const BattleItem* Catalog::GetBattleItem(int id) const
{
	return FindById(globals.battleItems, id, nullptr);
}



const ItemShard* Catalog::GetItemShard(int id) const
{
	return FindById(globals.itemShards, id, nullptr);
}



const UnitShard* Catalog::GetUnitShard(int id) const
{
	return FindById(globals.unitShards, id, nullptr);
}



const Currency* Catalog::GetCurrency(int id) const
{
	return FindById(globals.currencies, id, "Currency ID not found!");
}



const Quest* Catalog::GetDailyTask(int id) const
{
	return FindById(globals.dailyTasks, id, "Daily Task ID not found!");
}



const Achievement* Catalog::GetAchievement(int id) const
{
	return FindById(globals.achievements, id, "Achievement ID not found!");
}



const GachaItem* Catalog::GetGachaItem(int id) const
{
	return FindById(globals.gachaItems, id, "Gacha item ID not found!");
}



const Shop* Catalog::GetShop(int id) const
{
	return FindById(globals.shops, id, "Shop ID not found!");
}



const ShopItem* Catalog::GetShopItem(int id) const
{
	return FindById(globals.shopItems, id, "Shop Item ID not found!");
}



const Tutorial* Catalog::GetTutorial(int id) const
{
	return FindById(globals.tutorials, id, "Tutorial ID not found!");
}



const Item* Catalog::GetItem(int id) const
{
	return FindById(globals.inventory, id, "Item ID not found!");
}



const Adventurer* Catalog::GetAdventurer(int id) const
{
	return FindById(globals.adventurers, id, "Unit ID not found!");
}



const QuestRarity* Catalog::GetQuestRarity(int id) const
{
	return FindById(globals.questRarities, id, "Quest rarity ID not found!");
}



const DailyRewards* Catalog::GetDailyRewards(int id) const
{
	return FindById(globals.dailyRewards, id, nullptr);
}



const DefenseStage* Catalog::GetDefenseStage(int id) const
{
	return FindById(globals.defenseStages, id, "Defense Stage ID not found!");
}



const EnemyGroup* Catalog::GetEnemyGroup(int id) const
{
	return FindById(globals.enemyGroups, id, "Enemy Group ID not found!");
}



const DropReward* Catalog::GetDropReward(int id) const
{
	return FindById(globals.dropRewards, id, "Drop Reward ID not found!");
}



const Trait* Catalog::GetEnemyTrait(int id) const
{
	return FindById(globals.enemyTraits, id, "Enemy Trait ID not found!");
}



const RewardCard* Catalog::GetRewardCard(int id) const
{
	return FindById(globals.rewardCards, id, "Reward Card ID not found!");
}
