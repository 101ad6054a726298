// The enemies' side: built from the current battle of the run's current
// enemy group, with the group's stat multiplier for that battle. Enemy
// attack, health, speed and ability damage are multiplied by
// EnemyStatMultiplier, which also carries the player's challenge level.
#pragma once

#include "game/combat/TeamController.h"

#include <array>
#include <vector>

class Battle;
class EnemyUnit;
class StageAttempt;

class EnemyController : public TeamController {
public:
	EnemyController();

	// Builds the side from the battle handed over (a battle of the run's
	// current group; none or any other: the group's current battle), at most
	// four enemies in descending absolute melee priority, then places them.
	// Without a battle to fight the side stays empty.
	void Initialize(const StageAttempt& stageAttempt, const std::array<UnitController*, Slots>& unitObjects,
		std::vector<GridSpace*>* newGridSpaces, const Battle* handedOver = nullptr);

	// The group's modifier alone, and with the challenge level; setting the
	// multiplier sets the modifier.
	float BaseEnemyStatMultiplier() const;
	float EnemyStatMultiplier() const;
	void SetEnemyStatMultiplier(float value);

	// A battle's enemies in placement order; the battle itself is left as it is.
	static std::vector<const EnemyUnit*> SortedEnemies(const std::vector<const EnemyUnit*>& enemies);

public:
	float enemyStatModifier = 1.f;
	float challengeModifier = 1.f;
};
