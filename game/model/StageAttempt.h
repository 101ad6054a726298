// One run of the player's team through a stage or the day's defense stage,
// from its start on the Campaign screen until it is completed or abandoned.
#pragma once

#include "game/model/Globals.h"
#include "game/model/UnitInstance.h"

#include <array>
#include <memory>
#include <vector>

class BattleItem;
class DefenseStage;
class DropReward;
class EnemyGroup;
class Item;
class LocaleText;
class Stage;
class Trait;


// One hero of a run with the equipment bought for it in the stage armory.
class StageUnitTracker {
public:
	StageUnitTracker() = default;
	explicit StageUnitTracker(std::shared_ptr<UnitInstance> newUnitInstance);

public:
	std::shared_ptr<UnitInstance> unitInstance;
	std::array<const BattleItem*, Globals::ItemSlots> battleItems{};
	int tokens = 0;
	float currentHealth = 0.f;
};


// Progress through one enemy group of a run.
class EnemyGroupTracker {
public:
	const EnemyGroup* enemyGroup = nullptr;
	int battlesCompleted = 0;
	int enemyLevel = 0;
	const Stage* stage = nullptr;
	int enemyEvoLevel = 0;
	int enemyStatInt = 0;
	const LocaleText* bossName = nullptr;
};


// The day's defense offer: a rolled stage map and condition.
class DefenseStageInstance {
public:
	const Trait* condition = nullptr;
	const Stage* stage = nullptr;
	std::vector<const EnemyGroup*> enemyGroups;
	std::vector<const Trait*> conditions;
	const DefenseStage* defenseStage = nullptr;
};


// Records of the run are shared: the save refers to one from several places,
// and screens keep them while the run changes.
class StageAttempt {
public:
	bool valid = false;
	const Stage* stage = nullptr;
	std::shared_ptr<DefenseStageInstance> defenseStageInstance;
	// Trackers are shared: the current group is one of them.
	std::vector<std::shared_ptr<EnemyGroupTracker>> enemyGroupTrackers;
	std::shared_ptr<EnemyGroupTracker> currentEnemyGroup;
	int maxHeroDeaths = 0;
	int revivesUsed = 0;
	std::vector<std::shared_ptr<StageUnitTracker>> stageUnitTrackers;
	std::shared_ptr<StageUnitTracker> currentArmoryUnit;
	int combatTokens = 0;
	std::vector<const DropReward*> dropRewards;
	bool showArmory = false;
	std::vector<const Item*> armoryItems;
	std::vector<const Item*> discardedItems;
	bool teamDefeated = false;
	std::vector<const Trait*> enemyTraits;
};
