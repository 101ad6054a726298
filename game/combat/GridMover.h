// Carries out the row and column exchanges of a battle: the queued moves of
// both teams and the moves that effects ask for (pushes, pulls, slides and
// the unforced move effects), all raised on the combat event bus. Each of
// the two spaces of the row or column pulls its partner's occupant, so two
// units trade places, a lone unit steps into the empty space, and nothing
// happens unless both halves agree: a stunned or rooted unit blocks an
// exchange that is not forced.
//
// A walk takes moveTime on the battle's clock; the spaces and units agree
// again when it ends. The battle's owner makes one beside the
// CombatController and keeps it for the battle.
#pragma once

#include "game/model/CombatEnums.h"

#include "engine/core/Event.h"

class BattleClock;
class BattleState;
class GridSpace;
class IBattleView;
class UnitController;

class GridMover {
public:
	// Subscribes to the bus's move events; a view may be left out.
	GridMover(BattleState& newBattle, BattleClock& newClock, IBattleView* newView, float newMoveTime = 0.25f);
	~GridMover();
	GridMover(const GridMover&) = delete;
	GridMover& operator=(const GridMover&) = delete;

	// The exchange of a column's two spaces (top and bottom), or of a row's
	// (front and back), on one side.
	void TriggerVerticalMove(Column column, PlayerSide playerSide, bool forcedMove);
	void TriggerHorizontalMove(Row row, PlayerSide playerSide, bool forcedMove);
	// Whether unit1's space may take unit2's occupant and give its own;
	// either may be missing.
	static bool CheckUnitsCanMove(const UnitController* unit1, const UnitController* unit2);

private:
	// One space's half of an exchange with its partner.
	void TriggerMove(GridSpace* space, GridSpace* partner, bool forcedMove);
	void MoveUnitToSpace(GridSpace* from, GridSpace* newGridSpace, bool forcedMove);
	void MoveToGridSpace(UnitController* unit, GridSpace* target, bool forcedMove);
	void ResetUnitController(GridSpace* space);

private:
	BattleState& battle;
	BattleClock& clock;
	IBattleView* view = nullptr;
	float moveTime = 0.25f;
	engine::ConnectionList connections;
};
