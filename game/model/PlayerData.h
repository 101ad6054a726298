// The records of the save file, as the file holds them: the PlayerData root
// and one record class per kind of player record. They carry ids of design
// definitions, never the definitions themselves; SaveFile turns them into the
// file's bytes and back, and SaveGame makes them from the player's state and
// restores the state from them.
//
// Each record's members are listed once, in the table below it, in the order
// the file holds them: the type, the name, the value a file without the
// member gives, and how the member maps to the player's state. The record's
// declaration, the file's writer and reader and SaveGame's two conversions
// all walk that table, so a member added to it is saved, loaded and restored
// everywhere at once. The last column is read by SaveGame.cpp alone (the
// bindings are described in SaveBindings.h); elsewhere it is left unexpanded.
//
// Records are held by shared pointer because the file may hold a null in
// any record position and because one record is shared: a stage attempt's
// current enemy group is one of the entries of its list of groups, and stays
// that very object through a write and a read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A list of ints the file holds as a plain int[] rather than as the
// platform's generic list.
struct PlainInts : std::vector<int> {
	using std::vector<int>::vector;
	PlainInts(std::vector<int> values);
};

inline PlainInts::PlainInts(std::vector<int> values)
	: std::vector<int>(std::move(values))
{
}


// The declaration of a member from its row, and the walk over a record's
// members that the file's writer and reader use: visit(name, member).
#define SAVE_DECLARE_MEMBER(type, name, value, ...) type name = value;
#define SAVE_VISIT_MEMBER(type, name, value, ...) visit(#name, record.name);
#define SAVE_RECORD(Name, TABLE) \
	struct Name { \
		static constexpr const char* className = #Name; \
		TABLE(SAVE_DECLARE_MEMBER) \
		template <class Self, class Visit> \
		static void VisitMembers(Self& record, Visit&& visit) { TABLE(SAVE_VISIT_MEMBER) } \
	};


// Records the file may refer to from two places, written once and read back
// as one object; every other record is written wherever it stands.
template <class Record>
inline constexpr bool sharedRecord = false;


#define ITEM_DATA(Member) \
	Member(int, id, 0, ListedRef(&ItemQuantity::item).Required()) \
	Member(int, quantity, 0, Copy(&ItemQuantity::quantity).AtLeast(0))
SAVE_RECORD(ItemData, ITEM_DATA)


#define UNIT_DATA(Member) \
	Member(int, id, 0, Ref(&UnitInstance::unit, &Catalog::GetAdventurer).Required()) \
	/* Level and evolution index the growth tables: kept inside them. */ \
	Member(int, level, 1, Copy(&UnitInstance::level).AtLeast(1)) \
	Member(int, evoLevel, 1, Copy(&UnitInstance::evoLevel).Within(1, Globals::EvolutionLevels)) \
	Member(bool, unlocked, false, Copy(&UnitInstance::unlocked))
SAVE_RECORD(UnitData, UNIT_DATA)


#define COLLECTION_ITEM_DATA(Member) \
	Member(int, itemId, 0, Ref(&CollectionItem::item, &Catalog::GetBattleItem).Required()) \
	Member(int, itemLevel, 0, Copy(&CollectionItem::itemLevel).AtLeast(0)) \
	Member(int, itemsCollected, 0, Copy(&CollectionItem::itemsCollected).AtLeast(0))
SAVE_RECORD(CollectionItemData, COLLECTION_ITEM_DATA)


#define QUEST_DATA(Member) \
	Member(int, questId, 0, ListedRef(&QuestTracker::quest).Required()) \
	Member(int, rarityId, 0, Unbound()) \
	Member(int, quantity, 0, Shown(&QuestTracker::Quantity, &QuestTracker::quantity).AtLeast(0)) \
	Member(bool, rewardClaimed, false, Shown(&QuestTracker::RewardClaimed, &QuestTracker::rewardClaimed)) \
	Member(std::uint64_t, startTime, 0, Unbound())
SAVE_RECORD(QuestData, QUEST_DATA)


#define GACHA_ITEM_DATA(Member) \
	Member(int, gachaItemId, 0, Ref(&GachaItemTracker::gachaItem, &Catalog::GetGachaItem).Required()) \
	Member(std::uint64_t, lastFreePull, 0, Copy(&GachaItemTracker::lastFreePull))
SAVE_RECORD(GachaItemData, GACHA_ITEM_DATA)


#define SHOP_ITEM_DATA(Member) \
	Member(int, shopItemId, 0, Ref(&ShopItemTracker::shopItem, &Catalog::GetShopItem).Required()) \
	Member(bool, purchased, false, Copy(&ShopItemTracker::purchased)) \
	Member(int, currentPurchases, 0, Unbound())
SAVE_RECORD(ShopItemData, SHOP_ITEM_DATA)


#define SHOP_DATA(Member) \
	Member(int, shopId, 0, Ref(&ShopTracker::shop, &Catalog::GetShop).Required()) \
	Member(std::uint64_t, lastRefresh, 0, Copy(&ShopTracker::lastRefresh)) \
	Member(std::vector<std::shared_ptr<ShopItemData>>, shopItems, {}, Records(&ShopTracker::shopItemTrackers))
SAVE_RECORD(ShopData, SHOP_DATA)


#define REWARD_CARD_TRACKER_DATA(Member) \
	Member(int, rewardsLeft, 0, Copy(&RewardCardTracker::rewardsLeft).AtLeast(0)) \
	Member(int, rewardCardId, 0, Ref(&RewardCardTracker::rewardCard, &Catalog::GetRewardCard).Required()) \
	Member(std::uint64_t, lastRewardTime, 0, Copy(&RewardCardTracker::lastRewardTime))
SAVE_RECORD(RewardCardTrackerData, REWARD_CARD_TRACKER_DATA)


#define DAILY_REWARDS_TRACKER_DATA(Member) \
	Member(int, dailyRewardsID, 0, Ref(&DailyRewardsTracker::dailyRewards, &Catalog::GetDailyRewards).Required()) \
	/* The day indexes the set's rewards. */ \
	Member(int, currentDay, 0, Copy(&DailyRewardsTracker::currentDay).AtLeast(0))
SAVE_RECORD(DailyRewardsTrackerData, DAILY_REWARDS_TRACKER_DATA)


// An offer without its defense stage is written as no offer at all (every
// id 0); see WritesMembers in SaveGame.cpp.
#define DEFENSE_STAGE_INSTANCE_DATA(Member) \
	Member(int, defenseStageId, 0, Ref(&DefenseStageInstance::defenseStage, &Catalog::GetDefenseStage)) \
	Member(int, stageId, 0, Ref(&DefenseStageInstance::stage, &Catalog::GetStage)) \
	Member(int, conditionId, 0, Ref(&DefenseStageInstance::condition, &Catalog::GetEnemyTrait))
SAVE_RECORD(DefenseStageInstanceData, DEFENSE_STAGE_INSTANCE_DATA)


// The group's stage and enemy levels are not stored: they come from the run
// the group belongs to (AfterRead of StageAttemptData in SaveGame.cpp).
#define ENEMY_GROUP_TRACKER_DATA(Member) \
	Member(int, enemyGroupID, 0, Ref(&EnemyGroupTracker::enemyGroup, &Catalog::GetEnemyGroup)) \
	Member(int, enemyBossName, 0, Custom(WriteBossName, ReadBossName)) \
	Member(int, battlesCompleted, 0, Custom(WriteBattlesCompleted, ReadBattlesCompleted)) \
	Member(int, enemyLevel, 0, Unbound()) \
	Member(int, enemyEvoLevel, 0, Unbound()) \
	Member(float, statModifier, 0.f, Custom(WriteStatModifier, ReadNothing)) \
	Member(int, statModifierInt, 0, Copy(&EnemyGroupTracker::enemyStatInt))
SAVE_RECORD(EnemyGroupTrackerData, ENEMY_GROUP_TRACKER_DATA)
template <>
inline constexpr bool sharedRecord<EnemyGroupTrackerData> = true;


#define DROP_REWARD_DATA(Member) \
	Member(int, dropRewardID, 0, Definition(&Catalog::GetDropReward).Required())
SAVE_RECORD(DropRewardData, DROP_REWARD_DATA)


// One item id per equipment slot, 0 for an empty slot.
#define STAGE_UNIT_DATA(Member) \
	Member(int, unitID, 0, Custom(WriteUnitId, ReadUnitId)) \
	Member(PlainInts, battleItemIds, PlainInts(5, 0), Custom(WriteSlots, ReadSlots))
SAVE_RECORD(StageUnitData, STAGE_UNIT_DATA)


#define ENEMY_TRAIT_DATA(Member) \
	Member(int, traitID, 0, Definition(&Catalog::GetEnemyTrait).Required())
SAVE_RECORD(EnemyTraitData, ENEMY_TRAIT_DATA)


// The current group is normally one of enemyGroupTrackers itself.
#define STAGE_ATTEMPT_DATA(Member) \
	Member(int, stageID, 0, Custom(WriteAttemptStage, ReadAttemptStage)) \
	Member(bool, defenseStage, false, Custom(WriteIsDefense, ReadNothing)) \
	Member(int, revivesUsed, 0, Copy(&StageAttempt::revivesUsed).AtLeast(0)) \
	Member(int, combatTokens, 0, Copy(&StageAttempt::combatTokens).AtLeast(0)) \
	Member(int, maxHeroDeaths, 0, Unbound()) \
	Member(bool, showArmory, false, Copy(&StageAttempt::showArmory)) \
	Member(std::vector<std::shared_ptr<EnemyGroupTrackerData>>, enemyGroupTrackers, {}, \
		Records(&StageAttempt::enemyGroupTrackers)) \
	Member(std::shared_ptr<EnemyGroupTrackerData>, currentEnemyGroup, {}, Record(&StageAttempt::currentEnemyGroup)) \
	Member(std::shared_ptr<DefenseStageInstanceData>, defenseStageInstance, {}, \
		Record(&StageAttempt::defenseStageInstance)) \
	Member(bool, valid, false, Custom(WriteValid, ReadNothing)) \
	Member(bool, teamDefeated, false, Copy(&StageAttempt::teamDefeated)) \
	Member(std::vector<std::shared_ptr<StageUnitData>>, stageUnitTrackers, {}, \
		Records(&StageAttempt::stageUnitTrackers).Where(HasHero)) \
	Member(std::vector<std::shared_ptr<DropRewardData>>, dropRewards, {}, Records(&StageAttempt::dropRewards)) \
	Member(std::vector<std::shared_ptr<EnemyTraitData>>, enemyTraits, {}, Unbound()) \
	Member(int, currentArmoryUnit, 0, Custom(WriteArmoryUnit, ReadArmoryUnit)) \
	Member(std::vector<int>, armoryItems, {}, Unbound()) \
	Member(std::vector<int>, discardedItems, {}, Unbound())
SAVE_RECORD(StageAttemptData, STAGE_ATTEMPT_DATA)


// Members an older build did not write yet are restored only from the build
// that began to write them (Since, After); before it they keep a new
// player's values.
#define PLAYER_DATA(Member) \
	Member(std::string, buildNumber, {}, Custom(WriteBuildNumber, ReadBuildNumber)) \
	Member(int, playerLevel, 0, Ref(&PlayerState::playerLevel, &Catalog::GetPlayerLevel)) \
	Member(int, vipLevel, 0, Ref(&PlayerState::vipLevel, &Catalog::GetVipLevel)) \
	Member(int, currentStageID, 0, Ref(&PlayerState::currentStage, &Catalog::GetStage)) \
	Member(int, currentDefenseStageID, 0, Custom(WriteCurrentDefenseStage, ReadNothing)) \
	Member(int, currentCombatDie, 0, Ref(&PlayerState::currentCombatDie, &Catalog::GetCombatDie)) \
	Member(int, adsWatched, 0, Copy(&PlayerState::adsWatched).AtLeast(0)) \
	Member(int, defenseStagesCompleted, 0, Copy(&PlayerState::defenseStagesCompleted).AtLeast(0).Since("0.9.2")) \
	Member(int, defenseRefreshesUsed, 0, Copy(&PlayerState::defenseRefreshesUsed).AtLeast(0).Since("0.9.2")) \
	/* A hundred times the enemies' stats is far past any run. */ \
	Member(float, challengeModifier, 1.f, Copy(&PlayerState::challengeModifier).Within(1.f, 100.f).Since("0.3.0")) \
	Member(std::vector<int>, combatDice, {}, Refs(&PlayerState::combatDice, &Catalog::GetCombatDie)) \
	Member(std::vector<int>, collection, {}, Unbound()) \
	Member(std::vector<std::shared_ptr<CollectionItemData>>, collectionItems, {}, \
		Records(&PlayerState::collectionItems)) \
	Member(std::vector<std::shared_ptr<ItemData>>, items, {}, Unbound()) \
	Member(std::vector<std::shared_ptr<ItemData>>, battleItems, {}, \
		Records(&PlayerState::battleItems).Finding(Lookup<Item>(&Catalog::GetBattleItem))) \
	Member(std::vector<std::shared_ptr<ItemData>>, currencies, {}, \
		Records(&PlayerState::currencies).Finding(Lookup<Item>(&Catalog::GetCurrency))) \
	Member(std::vector<std::shared_ptr<ItemData>>, itemShards, {}, \
		Records(&PlayerState::itemShards).Finding(Lookup<Item>(&Catalog::GetItemShard))) \
	Member(std::vector<std::shared_ptr<ItemData>>, unitShards, {}, \
		Records(&PlayerState::unitShards).Finding(Lookup<Item>(&Catalog::GetUnitShard))) \
	Member(std::vector<std::shared_ptr<UnitData>>, units, {}, Records(&PlayerState::unitInstances)) \
	Member(std::vector<std::shared_ptr<QuestData>>, dailyTasks, {}, Records(&PlayerState::dailyTasks) \
		.Finding(Lookup<Quest>(&Catalog::GetDailyTask)).AlsoInto(&PlayerState::activeQuests) \
		.Raising(EventManager::UpdateQuest)) \
	Member(std::vector<std::shared_ptr<QuestData>>, achievements, {}, Records(&PlayerState::achievements) \
		.Finding(Lookup<Quest>(&Catalog::GetAchievement)).AlsoInto(&PlayerState::activeQuests) \
		.Raising(EventManager::UpdateQuest).Since("0.9.1").Announcing("Load Achievements!")) \
	Member(std::vector<std::shared_ptr<GachaItemData>>, gachaItems, {}, Records(&PlayerState::gachaItemTrackers)) \
	Member(std::vector<std::shared_ptr<ShopData>>, shops, {}, Records(&PlayerState::shopTrackers)) \
	Member(std::vector<std::shared_ptr<RewardCardTrackerData>>, rewardCardTrackers, {}, \
		Records(&PlayerState::rewardCardTrackers)) \
	Member(std::vector<int>, completedTutorials, {}, Refs(&PlayerState::completedTutorials, &Catalog::GetTutorial)) \
	Member(std::shared_ptr<DailyRewardsTrackerData>, dailyRewardTracker, {}, \
		Record(&PlayerState::dailyRewardsTracker).Since("1.1.0")) \
	Member(bool, dailyRewardCollected, false, Copy(&PlayerState::dailyRewardCollected).Since("1.1.0")) \
	Member(std::shared_ptr<DefenseStageInstanceData>, defenseStageInstance, {}, \
		Record(&PlayerState::currentDefenseStageInstance)) \
	Member(std::shared_ptr<StageAttemptData>, stageAttempt, {}, \
		Record(&PlayerState::stageAttempt).AnnouncingNone("NO DATA STAGE ATTEMPT")) \
	Member(std::uint64_t, lootLastCollected, 0, Unbound()) \
	Member(std::uint64_t, pveEnergyLastGenerated, 0, Copy(&PlayerState::pveEnergyLastGenerated)) \
	Member(std::uint64_t, dailyTasksGenerated, 0, Copy(&PlayerState::dailyTasksGenerated)) \
	Member(std::uint64_t, starterPackTimer, 0, Copy(&PlayerState::starterPackTimer).After("0.2.0")) \
	Member(std::uint64_t, defensesRefreshedTimer, 0, Copy(&PlayerState::defenseAttemptsRefreshed)) \
	Member(std::uint64_t, ratingRequestTimer, 0, Copy(&PlayerState::ratingRequestTimer).Since("1.0.7")) \
	Member(std::uint64_t, lastRefreshTime, 0, Copy(&PlayerState::lastRefreshTime).Since("1.0.12")) \
	Member(bool, starterPackShowed, false, Copy(&PlayerState::starterPackShowed).After("0.2.0")) \
	Member(bool, starterPackPurchased, false, Copy(&PlayerState::starterPackPurchased).After("0.2.0")) \
	Member(bool, ratedApp, false, Copy(&PlayerState::ratedApp).Since("1.0.13"))
SAVE_RECORD(PlayerData, PLAYER_DATA)
