// What the heroes fight: a battle is a list of enemies, an enemy group an
// ordered list of battles whose last one is the group's boss battle.
#pragma once

#include "game/model/Adventurer.h"
#include "game/model/CombatDie.h"
#include "game/model/ValueRecords.h"

#include <optional>
#include <string>
#include <vector>

class EnemyUnit;
class ProbabilityList;

// Stat multipliers by index: by group index for a stage, by battle index for
// a group.
struct EnemyStatsModifier {
	std::vector<float> modifiers;
};


class Battle {
public:
	// Sum of the enemies' basePower, in list order.
	float Power() const;
	// The enemies without repeats, in first-appearance order.
	std::vector<const EnemyUnit*> UniqueEnemies() const;
	// How many entries of the battle are that definition.
	int EnemyCount(const EnemyUnit* enemy) const;
	// Enemies by range type and by mana colour.
	int RangedEnemies() const;
	int MeleeEnemies() const;
	int RedEnemies() const;
	int BlueEnemies() const;

public:
	// The same definition may be listed several times.
	std::vector<const EnemyUnit*> enemies;
	// The dice the enemies roll; none: the stage's set.
	const CombatDie* enemyCombatDice = nullptr;
	// Scripted throws of tutorial battles, by roll.
	std::vector<DiceResults> heroDiceResults;
	std::vector<DiceResults> rerollDiceResults;
	std::vector<DiceResults> enemyDiceResults;
	// Entry r - 1 names the units that score a critical hit in round r.
	std::vector<Adventurers> critUnits;
};


class EnemyGroup {
public:
	// The battle at that index, or none outside the list.
	const Battle* GetBattle(int index) const;
	// For each battle in order, its unique enemies not yet in the result.
	std::vector<const EnemyUnit*> UniqueEnemies() const;
	// Sum of Battle::EnemyCount over the battles.
	int EnemyCount(const EnemyUnit* enemy) const;

public:
	// Identity.
	int id = 0;
	std::string name;

	// Energy paid to start each battle of the group.
	Cost battleEnergyCost;
	// Fought in order; the last is the boss battle.
	std::vector<Battle> battles;
	// Multiplier per battle index; the last entry also scales the shown power.
	std::optional<EnemyStatsModifier> enemyStatsModifier;
	// Table the last enemy of a stage's boss group drops its container from.
	const ProbabilityList* dropReward = nullptr;
	// The group's leader, shown on the map marker and in the group popups.
	const EnemyUnit* boss = nullptr;
};
