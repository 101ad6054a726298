/*
 * Keeps one space's occupant and answers from it; a dead unit still standing here counts as an
 * occupant for Unit() but not for HasLivingUnit().
 */
#include "game/combat/GridSpace.h"

#include "game/combat/UnitController.h"

GridSpace::GridSpace(PlayerSide side, Row newRow, Column newColumn)
	: playerSide(side), row(newRow), column(newColumn)
{
}

UnitController* GridSpace::Unit() const
{
	return unitController;
}

void GridSpace::SetUnit(UnitController* unit)
{
	unitController = unit;
}

bool GridSpace::HasLivingUnit() const
{
	return unitController && unitController->alive;
}

bool GridSpace::CanMove() const
{
	return !unitController || unitController->CanMove();
}
