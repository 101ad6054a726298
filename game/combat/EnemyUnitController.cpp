#include "game/combat/EnemyUnitController.h"

#include "game/combat/EnemyController.h"
#include "game/model/UnitInstance.h"

namespace {
	float Multiplier(const TeamController* team)
	{
		const auto* enemies = dynamic_cast<const EnemyController*>(team);
		return enemies ? enemies->EnemyStatMultiplier() : 1.f;
	}
} // namespace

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
	traits.push_back(trait);
}
