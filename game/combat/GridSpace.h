// One space of a side's grid: its side, row and column, and the unit standing
// on it. A dead unit's space is emptied when the unit is removed, so the
// targeting rules ask both whether a space is occupied and whether its
// occupant lives.
//
// Spaces can hold no lasting effects during a battle: every effect the rules
// place goes on a unit, so the space keeps no list of its own.
#pragma once

#include "game/model/CombatEnums.h"

class UnitController;

class GridSpace {
public:
	GridSpace() = default;
	GridSpace(PlayerSide side, Row newRow, Column newColumn);

	// The occupant, or none.
	UnitController* Unit() const;
	void SetUnit(UnitController* unit);
	// An occupant that is alive.
	bool HasLivingUnit() const;
	// True for an empty space; otherwise whether the occupant may move.
	bool CanMove() const;

public:
	UnitController* unitController = nullptr;
	PlayerSide playerSide = PlayerSide::Player;
	Row row = Row::None;
	Column column = Column::None;
};
