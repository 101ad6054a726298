// The records of the save file, as the file holds them: the PlayerData root
// and one record class per kind of player record, with their members in the
// order they are written. They carry ids of design definitions, never the
// definitions themselves; GameController makes them from its state and
// restores its state from them (GameControllerSave.cpp), and SaveFile turns
// them into the file's bytes and back.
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

struct ItemData {
	int id = 0;
	int quantity = 0;
};


struct UnitData {
	int id = 0;
	int level = 0;
	int evoLevel = 0;
	bool unlocked = false;
};


struct CollectionItemData {
	int itemId = 0;
	int itemLevel = 0;
	int itemsCollected = 0;
};


struct QuestData {
	int questId = 0;
	int rarityId = 0;
	int quantity = 0;
	bool rewardClaimed = false;
	std::uint64_t startTime = 0;
};


struct GachaItemData {
	int gachaItemId = 0;
	std::uint64_t lastFreePull = 0;
};


struct ShopItemData {
	int shopItemId = 0;
	bool purchased = false;
	int currentPurchases = 0;
};


struct ShopData {
	int shopId = 0;
	std::uint64_t lastRefresh = 0;
	std::vector<std::shared_ptr<ShopItemData>> shopItems;
};


struct RewardCardTrackerData {
	int rewardsLeft = 0;
	int rewardCardId = 0;
	std::uint64_t lastRewardTime = 0;
};


struct DailyRewardsTrackerData {
	int dailyRewardsID = 0;
	int currentDay = 0;
};


struct DefenseStageInstanceData {
	int defenseStageId = 0;
	int stageId = 0;
	int conditionId = 0;
};


struct EnemyGroupTrackerData {
	int enemyGroupID = 0;
	int enemyBossName = 0;
	int battlesCompleted = 0;
	int enemyLevel = 0;
	int enemyEvoLevel = 0;
	float statModifier = 0.f;
	int statModifierInt = 0;
};


struct DropRewardData {
	int dropRewardID = 0;
};


struct StageUnitData {
	int unitID = 0;
	// One item id per equipment slot, 0 for an empty slot.
	std::vector<int> battleItemIds = std::vector<int>(5, 0);
};


struct EnemyTraitData {
	int traitID = 0;
};


struct StageAttemptData {
	int stageID = 0;
	bool defenseStage = false;
	int revivesUsed = 0;
	int combatTokens = 0;
	int maxHeroDeaths = 0;
	bool showArmory = false;
	std::vector<std::shared_ptr<EnemyGroupTrackerData>> enemyGroupTrackers;
	// Normally one of enemyGroupTrackers itself.
	std::shared_ptr<EnemyGroupTrackerData> currentEnemyGroup;
	std::shared_ptr<DefenseStageInstanceData> defenseStageInstance;
	bool valid = false;
	bool teamDefeated = false;
	std::vector<std::shared_ptr<StageUnitData>> stageUnitTrackers;
	std::vector<std::shared_ptr<DropRewardData>> dropRewards;
	std::vector<std::shared_ptr<EnemyTraitData>> enemyTraits;
	int currentArmoryUnit = 0;
	std::vector<int> armoryItems;
	std::vector<int> discardedItems;
};


struct PlayerData {
	std::string buildNumber;
	int playerLevel = 0;
	int vipLevel = 0;
	int currentStageID = 0;
	int currentDefenseStageID = 0;
	int currentCombatDie = 0;
	int adsWatched = 0;
	int defenseStagesCompleted = 0;
	int defenseRefreshesUsed = 0;
	float challengeModifier = 1.f;
	std::vector<int> combatDice;
	std::vector<int> collection;
	std::vector<std::shared_ptr<CollectionItemData>> collectionItems;
	std::vector<std::shared_ptr<ItemData>> items;
	std::vector<std::shared_ptr<ItemData>> battleItems;
	std::vector<std::shared_ptr<ItemData>> currencies;
	std::vector<std::shared_ptr<ItemData>> itemShards;
	std::vector<std::shared_ptr<ItemData>> unitShards;
	std::vector<std::shared_ptr<UnitData>> units;
	std::vector<std::shared_ptr<QuestData>> dailyTasks;
	std::vector<std::shared_ptr<QuestData>> achievements;
	std::vector<std::shared_ptr<GachaItemData>> gachaItems;
	std::vector<std::shared_ptr<ShopData>> shops;
	std::vector<std::shared_ptr<RewardCardTrackerData>> rewardCardTrackers;
	std::vector<int> completedTutorials;
	std::shared_ptr<DailyRewardsTrackerData> dailyRewardTracker;
	bool dailyRewardCollected = false;
	std::shared_ptr<DefenseStageInstanceData> defenseStageInstance;
	std::shared_ptr<StageAttemptData> stageAttempt;
	std::uint64_t lootLastCollected = 0;
	std::uint64_t pveEnergyLastGenerated = 0;
	std::uint64_t dailyTasksGenerated = 0;
	std::uint64_t starterPackTimer = 0;
	std::uint64_t defensesRefreshedTimer = 0;
	std::uint64_t ratingRequestTimer = 0;
	std::uint64_t lastRefreshTime = 0;
	bool starterPackShowed = false;
	bool starterPackPurchased = false;
	bool ratedApp = false;
};
