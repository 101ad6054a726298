// One run of the player's team through a stage or the day's defense stage,
// from its start on the Campaign screen until it is completed or abandoned.
#pragma once

#include "game/model/DefinitionEnums.h"
#include "game/model/DefenseStageInstance.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/Globals.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Random;
}
class Battle;
class BattleItem;
class CollectionItem;
class DefenseStage;
class DropReward;
class EnemyGroup;
class Item;
class ItemType;
class LocaleText;
class ProbabilityList;
class RewardList;
class Stage;
class Trait;
class VIPLevel;


// A run is made when the player starts it on the Campaign screen and kept in
// GameController::stageAttempt (and the save) until the stage is completed or
// the run is quit; every battle of the run is built from it. A campaign run
// plays its stage; a defense run plays the stage its offer rolled, with the
// defense stage's levels, multipliers and rewards and the offer's condition.
//
// The team is marked defeated before each battle and cleared only when the
// battle is won, so a run saved mid-battle, by closing the game, counts as a
// lost battle when the game starts again.
//
// Records of the run are shared: the save refers to one from several places,
// and screens keep them while the run changes.
class StageAttempt {
public:
	// An empty run, as the save fills it.
	StageAttempt() = default;
	// A campaign run of the stage, and a defense run of the offer, each with
	// the picked heroes in order and one tracker per enemy group.
	StageAttempt(const Stage* newStage, std::vector<std::shared_ptr<StageUnitTracker>> newStageUnitTrackers);
	StageAttempt(std::shared_ptr<DefenseStageInstance> newDefenseStageInstance,
		std::vector<std::shared_ptr<StageUnitTracker>> newStageUnitTrackers);

	// Armory state and the heroes lost: writing the armory state requests a
	// save; the most heroes lost in one battle only ever rises.
	bool ShowArmory() const;
	void SetShowArmory(bool value);
	const std::vector<const Item*>& ArmoryItems() const;
	void SetArmoryItems(std::vector<const Item*> value);
	const std::vector<const Item*>& DiscardedItems() const;
	void SetDiscardedItems(std::vector<const Item*> value);
	int MaxHeroDeaths() const;
	void SetMaxHeroDeaths(int value);

	// What the run's battles and payouts come from: the defense stage and the
	// offer for a defense run, the stage for a campaign run.
	const Trait* Condition() const;
	int EnemyLevel() const;
	int EnemyEvoLevel() const;
	const std::vector<const ProbabilityList*>& EnemyGroupRewards() const;
	const RewardList* BattleRewards() const;
	const RewardList* StageRewards() const;
	float GetEnemyGroupStat(int enemyGroupInt) const;

	// Progress: the boss group's tracker (the last), the battle of the group
	// being fought, groups beaten, battles left, the team's power and whether
	// the tokens buy a hero's next item.
	std::shared_ptr<EnemyGroupTracker> BossTracker() const;
	const Battle* CurrentBattle() const;
	int EnemiesDefeated() const;
	int BattlesRemaining() const;
	float TeamPower() const;
	bool CanEquipItem() const;

	// The run's token wallet: adding has no cap; removing never goes below 0
	// and returns what was really taken.
	void AddTokens(int amount);
	int RemoveTokens(int amount);

	// Outcomes: a container dropped by a fallen enemy (or none), a beaten
	// group paid out, a battle lost, a paid revive with its tokens (none
	// without a VIP level).
	const DropReward* GetDropReward(engine::Random& random) const;
	void DefeatEnemyGroup();
	void DefeatTeam();
	void ReviveTeam(const VIPLevel* vipLevel);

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
