// The campaign's stages: an ordered list of enemy groups on a map, the last
// group holding the boss, with the enemies' levels, the stat multipliers and
// the rewards. A defense stage is a stage whose runs borrow the map and groups
// of one of its possible stages. Stage ids also order unlocks: a stage is past
// another when its id is greater, so the load checks require them to rise in
// play order.
#pragma once

#include "game/model/DefinitionEnums.h"
#include "game/model/EnemyGroup.h"
#include "game/model/Trait.h"
#include "game/model/ValueRecords.h"

#include <optional>
#include <string>
#include <vector>

class CombatDie;
class DefenseStage;
class EnemyUnit;
class ProbabilityList;
class Trait;

// The art of a stage map, with the weighted conditions a defense run on it
// may roll.
class BackgroundArt {
public:
	// Identity.
	int id = 0;
	std::string name;

	std::string mapArt;
	std::vector<TraitProbability> backgroundTraits;
	// Normal sprite when a condition applies, disabled sprite otherwise.
	Icon conditionIcon;

	// The content path of one tile's picture on this map, beside the map's art
	// ("<map folder>/tiles/<map name>/<tile>_<place>.svg"); empty without map
	// art or without a tile.
	std::string TileSprite(TileType tile, const std::string& place) const;
};


// The layout of a stage map.
class StageBackground {
public:
	// Identity.
	int id = 0;
	std::string name;

	Vector2 armoryPosition;
	// Marker position of each group, by group index.
	std::vector<Vector2> enemyGroupPositions;
	const BackgroundArt* backgroundArt = nullptr;
	TileType topTile = TileType::None;
	TileType centerTopTile = TileType::None;
	TileType rightTile = TileType::None;
	TileType leftTile = TileType::None;
	TileType centerBottomTile = TileType::None;
	TileType bottomTile = TileType::None;
};


class Stage {
public:
	virtual ~Stage() = default;

	// The last group, or none without groups.
	const EnemyGroup* Boss() const;
	// The stage's enemies without repeats: bosses first, then the ones listed
	// more often, then the higher id.
	std::vector<const EnemyUnit*> UniqueEnemies() const;
	// Sum of EnemyGroup::EnemyCount over the groups.
	int EnemyCount(const EnemyUnit* enemy) const;
	// Enemy entries over all battles of all groups.
	int TotalEnemies() const;
	// The multiplier of the group at that index; 1 without a record or an
	// entry for it.
	float GetEnemyGroupStat(int enemyGroupInt) const;

public:
	// Identity.
	int id = 0;
	std::string name;

	// The displayed number, area first.
	int areaNumber = 0;
	int stageNumber = 0;
	const StageBackground* stageBackground = nullptr;
	// Seconds before the stage-complete popup opens.
	float stageCompleteDelay = 1.f;

	// Level and evolution of every enemy of the stage, and the multiplier per
	// group.
	int enemyLevel = 1;
	int enemyEvoLevel = 1;
	std::optional<EnemyStatsModifier> enemyStatsModifier;

	// In map order; the last is the boss group.
	std::vector<const EnemyGroup*> enemyGroups;
	const Trait* condition = nullptr;
	// Dice the enemies roll when a battle names none.
	const CombatDie* combatDice = nullptr;
	// Offered while this is the current stage.
	const DefenseStage* defenseStage = nullptr;

	// Rewards of every won battle, of each beaten non-boss group (by group
	// index) and of the completed stage.
	const RewardList* battleRewards = nullptr;
	std::vector<const ProbabilityList*> enemyGroupRewards;
	const RewardList* stageRewards = nullptr;
	// Loot containers enemies drop, and the chance (0 to 1) that one does.
	const ProbabilityList* dropRewards = nullptr;
	float dropFrequency = 1.f;
};


class DefenseStage : public Stage {
public:
	// The stages whose map and groups a run borrows.
	std::vector<const Stage*> possibleStages;
};
