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



Catalog::Catalog(const Globals* const& designData)
	: designData(designData)
{
}



const Globals& Catalog::Design() const
{
	static const Globals none{};
	return designData ? *designData : none;
}



const PlayerLevel* Catalog::GetPlayerLevel(int id) const
{
	return FindById(Design().playerLevels, id, "Player Level ID not found!");
}



const VIPLevel* Catalog::GetVipLevel(int id) const
{
	return FindById(Design().vipLevels, id, "VIP Level ID not found!");
}



const Stage* Catalog::GetStage(int id) const
{
	return FindById(Design().stages, id, "Stage ID not found!");
}



const CombatDie* Catalog::GetCombatDie(int id) const
{
	return FindById(Design().combatDice, id, "Combat Die ID not found!");
}



const BattleItem* Catalog::GetBattleItem(int id) const
{
	return FindById(Design().battleItems, id, nullptr);
}



const ItemShard* Catalog::GetItemShard(int id) const
{
	return FindById(Design().itemShards, id, nullptr);
}



const UnitShard* Catalog::GetUnitShard(int id) const
{
	return FindById(Design().unitShards, id, nullptr);
}



const Currency* Catalog::GetCurrency(int id) const
{
	return FindById(Design().currencies, id, "Currency ID not found!");
}



const Quest* Catalog::GetDailyTask(int id) const
{
	return FindById(Design().dailyTasks, id, "Daily Task ID not found!");
}



const Achievement* Catalog::GetAchievement(int id) const
{
	return FindById(Design().achievements, id, "Achievement ID not found!");
}



const GachaItem* Catalog::GetGachaItem(int id) const
{
	return FindById(Design().gachaItems, id, "Gacha item ID not found!");
}



const Shop* Catalog::GetShop(int id) const
{
	return FindById(Design().shops, id, "Shop ID not found!");
}



const ShopItem* Catalog::GetShopItem(int id) const
{
	return FindById(Design().shopItems, id, "Shop Item ID not found!");
}



const Tutorial* Catalog::GetTutorial(int id) const
{
	return FindById(Design().tutorials, id, "Tutorial ID not found!");
}



const Item* Catalog::GetItem(int id) const
{
	return FindById(Design().inventory, id, "Item ID not found!");
}



const Adventurer* Catalog::GetAdventurer(int id) const
{
	return FindById(Design().adventurers, id, "Unit ID not found!");
}



const QuestRarity* Catalog::GetQuestRarity(int id) const
{
	return FindById(Design().questRarities, id, "Quest rarity ID not found!");
}



const DailyRewards* Catalog::GetDailyRewards(int id) const
{
	return FindById(Design().dailyRewards, id, nullptr);
}



const DefenseStage* Catalog::GetDefenseStage(int id) const
{
	return FindById(Design().defenseStages, id, "Defense Stage ID not found!");
}



const EnemyGroup* Catalog::GetEnemyGroup(int id) const
{
	return FindById(Design().enemyGroups, id, "Enemy Group ID not found!");
}



const DropReward* Catalog::GetDropReward(int id) const
{
	return FindById(Design().dropRewards, id, "Drop Reward ID not found!");
}



const Trait* Catalog::GetEnemyTrait(int id) const
{
	return FindById(Design().enemyTraits, id, "Enemy Trait ID not found!");
}



const RewardCard* Catalog::GetRewardCard(int id) const
{
	return FindById(Design().rewardCards, id, "Reward Card ID not found!");
}



const IAPItem* Catalog::GetIAPItem(const std::string& id) const
{
	for(const IAPItem* product : Design().iapItems)
		if(product && product->androidPurchaseId == id)
			return product;
	engine::Log::Info("IAPItem not found!");
	return nullptr;
}



const ItemTypeCollection* Catalog::GetItemTypeCollection(const ItemType* itemType) const
{
	for(const ItemTypeCollection* collection : Design().itemTypeCollections)
		if(collection && collection->itemType == itemType)
			return collection;
	return nullptr;
}
