// GameController: the lookups by id and the player's records.
#include "game/model/GameController.h"

// Forwards each call to one of two owned parts, without looking at the argument or the result.
// Questions about the design data go to catalog and come back as const pointers, which the caller
// neither owns nor may change through them. Questions about the player's own entries go to
// records, which mostly answers with shared pointers to entries that can be changed. No result is
// kept here, so a rule about matching or creating entries has to be changed in those parts.
int GameController::UnlockedHeroes() const
{
	return records.UnlockedHeroes();
}



bool GameController::DailyTasksReady() const
{
	return records.DailyTasksReady();
}



bool GameController::RewardCardActive() const
{
	return records.RewardCardActive();
}



// As with the other lookups by id, the caller must be ready for null: a number kept in an older
// save may name a definition the design data has since dropped.
const PlayerLevel* GameController::GetPlayerLevel(int id) const
{
	return catalog.GetPlayerLevel(id);
}



const VIPLevel* GameController::GetVipLevel(int id) const
{
	return catalog.GetVipLevel(id);
}



const Stage* GameController::GetStage(int id) const
{
	return catalog.GetStage(id);
}



const CombatDie* GameController::GetCombatDie(int id) const
{
	return catalog.GetCombatDie(id);
}



const BattleItem* GameController::GetBattleItem(int id) const
{
	return catalog.GetBattleItem(id);
}



const ItemShard* GameController::GetItemShard(int id) const
{
	return catalog.GetItemShard(id);
}



const UnitShard* GameController::GetUnitShard(int id) const
{
	return catalog.GetUnitShard(id);
}



const Currency* GameController::GetCurrency(int id) const
{
	return catalog.GetCurrency(id);
}



const Quest* GameController::GetDailyTask(int id) const
{
	return catalog.GetDailyTask(id);
}



const Achievement* GameController::GetAchievement(int id) const
{
	return catalog.GetAchievement(id);
}



const GachaItem* GameController::GetGachaItem(int id) const
{
	return catalog.GetGachaItem(id);
}



const Shop* GameController::GetShop(int id) const
{
	return catalog.GetShop(id);
}



const ShopItem* GameController::GetShopItem(int id) const
{
	return catalog.GetShopItem(id);
}



const Tutorial* GameController::GetTutorial(int id) const
{
	return catalog.GetTutorial(id);
}



const Item* GameController::GetItem(int id) const
{
	return catalog.GetItem(id);
}



const Adventurer* GameController::GetAdventurer(int id) const
{
	return catalog.GetAdventurer(id);
}



const QuestRarity* GameController::GetQuestRarity(int id) const
{
	return catalog.GetQuestRarity(id);
}



const DailyRewards* GameController::GetDailyRewards(int id) const
{
	return catalog.GetDailyRewards(id);
}



const DefenseStage* GameController::GetDefenseStage(int id) const
{
	return catalog.GetDefenseStage(id);
}



const EnemyGroup* GameController::GetEnemyGroup(int id) const
{
	return catalog.GetEnemyGroup(id);
}



const DropReward* GameController::GetDropReward(int id) const
{
	return catalog.GetDropReward(id);
}



const Trait* GameController::GetEnemyTrait(int id) const
{
	return catalog.GetEnemyTrait(id);
}



const RewardCard* GameController::GetRewardCard(int id) const
{
	return catalog.GetRewardCard(id);
}



// Takes a text id where the lookups above take an int, so the two kinds of id cannot be mixed up
// in a call.
const IAPItem* GameController::GetIAPItem(const std::string& id) const
{
	return catalog.GetIAPItem(id);
}



// Searches by the item type itself instead of an id, so the caller must already hold the pointer
// to that definition.
const ItemTypeCollection* GameController::GetItemTypeCollection(const ItemType* itemType) const
{
	return catalog.GetItemTypeCollection(itemType);
}



// The shared pointer keeps the entry alive for whoever holds it, even after it has left the
// player's list. A holder can therefore be left with an entry the state no longer uses; ask again
// after Reload or StartOver.
std::shared_ptr<UnitInstance> GameController::GetUnitInstance(int id) const
{
	return records.GetUnitInstance(id);
}



std::shared_ptr<CollectionItem> GameController::GetCollectionItem(const BattleItem* battleItem) const
{
	return records.GetCollectionItem(battleItem);
}



// Gives a plain pointer to a tracker the caller may change, which is why this lookup is not const.
// It shares no ownership, so do not keep it across a reset or load of the player's state.
StageTracker* GameController::GetStageTracker(int id)
{
	return records.GetStageTracker(id);
}



std::shared_ptr<GachaItemTracker> GameController::GetGachaItemTracker(const GachaItem* gachaItem) const
{
	return records.GetGachaItemTracker(gachaItem);
}



std::shared_ptr<ShopTracker> GameController::GetShopTracker(const Shop* shop) const
{
	return records.GetShopTracker(shop);
}



std::shared_ptr<RewardCardTracker> GameController::GetRewardCardTracker(const RewardCard* rewardCard) const
{
	return records.GetRewardCardTracker(rewardCard);
}



// Asks by the design definition of a unit, while CheckUnitOnTeam asks by the player's own instance
// of one.
bool GameController::CheckUnitInstanceExists(const Adventurer* unit) const
{
	return records.CheckUnitInstanceExists(unit);
}



bool GameController::CheckUnitOnTeam(const UnitInstance* unitInstance) const
{
	return records.CheckUnitOnTeam(unitInstance);
}



void GameController::CreateUnitInstances()
{
	records.CreateUnitInstances();
}



void GameController::CreateAchievements()
{
	records.CreateAchievements();
}



void GameController::CreateGachaTrackers()
{
	records.CreateGachaTrackers();
}



void GameController::CreateShopTrackers()
{
	records.CreateShopTrackers();
}



void GameController::CreateRewardCardTrackers()
{
	records.CreateRewardCardTrackers();
}



// Works for one shop per call and returns the trackers to the caller, while the other Create
// methods here return nothing.
std::vector<std::shared_ptr<ShopItemTracker>> GameController::CreateShopItemTrackers(const Shop* shop)
{
	return records.CreateShopItemTrackers(shop);
}



void GameController::CompleteTutorial(const Tutorial* completedTutorial)
{
	records.CompleteTutorial(completedTutorial);
}
