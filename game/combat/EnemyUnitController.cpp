/*
 * Scales an enemy's instance stats by its side's multiplier and keeps the planner's expected space
 * beside the real one. The multiplier is read again at each call, so a changed modifier shows in
 * the next reading.
 */
#include "game/combat/EnemyUnitController.h"

#include "game/combat/EnemyController.h"
#include "game/model/UnitInstance.h"

namespace {
	// Gives 1 without an enemy team. A group modifier of 1.5 and a challenge modifier of 2 make an
	// instance attack of 10 read as 30.
	float Multiplier(const TeamController* team)
	{
		const EnemyController* enemies = team ? team->AsEnemies() : nullptr;
		return enemies ? enemies->EnemyStatMultiplier() : 1.f;
	}
} // namespace

EnemyUnitController* EnemyUnitController::AsEnemy()
{
	return this;
}

const EnemyUnitController* EnemyUnitController::AsEnemy() const
{
	return this;
}

float EnemyUnitController::BaseMaxHealth() const
{
	return unitInstance ? unitInstance->MaxHealth() * Multiplier(teamController) : 0.f;
}

float EnemyUnitController::BaseAttack() const
{
	return unitInstance ? unitInstance->Attack() * Multiplier(teamController) : 0.f;
}

float EnemyUnitController::BaseSpeed() const
{
	return unitInstance ? unitInstance->Speed() * Multiplier(teamController) : 0.f;
}

GridSpace* EnemyUnitController::SimulatedGridSpace() const
{
	return simulatedGridSpace;
}

void EnemyUnitController::SetSimulatedGridSpace(GridSpace* space)
{
	simulatedGridSpace = space;
}

void EnemyUnitController::AddTrait(const Trait* trait)
{
	if(!trait)
		return;
	UnitController::AddTrait(trait);
	// A trait applied twice is listed twice.
	traits.push_back(trait);
}
