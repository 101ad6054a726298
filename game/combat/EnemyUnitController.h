// An enemy of a battle: a unit that also remembers the traits applied to it
// and the space the enemy planner expects it to stand on after the moves it
// plans.
#pragma once

#include "game/combat/UnitController.h"

#include <vector>

class DropReward;
class GridSpace;
class Trait;

class EnemyUnitController : public UnitController {
public:
	// The instance's stats times the enemy multiplier, without lasting-effect
	// bonuses (the stat tooltip); 0 without an instance.
	float BaseMaxHealth() const;
	float BaseAttack() const;
	float BaseSpeed() const;
	GridSpace* SimulatedGridSpace() const;
	void SetSimulatedGridSpace(GridSpace* space);
	EnemyUnitController* AsEnemy() override;
	const EnemyUnitController* AsEnemy() const override;

	// Applies the trait and remembers it.
	void AddTrait(const Trait* trait) override;

public:
	std::vector<const Trait*> traits;
	GridSpace* simulatedGridSpace = nullptr;
};
