#include "game/combat/GridMover.h"

#include "game/combat/BattleClock.h"
#include "game/combat/BattleState.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/GridController.h"
#include "game/combat/GridSpace.h"
#include "game/combat/IBattleView.h"
#include "game/combat/UnitController.h"
#include "game/model/Globals.h"

#include "engine/platform/Log.h"

#include <vector>

GridMover::GridMover(BattleState& newBattle, BattleClock& newClock, IBattleView* newView, float newMoveTime)
	: battle(newBattle), clock(newClock), view(newView), moveTime(newMoveTime)
{
	connections += CombatEventManager::OnVerticalMoveTriggered.Subscribe(
		[this](Column column, PlayerSide side, bool forced) { TriggerVerticalMove(column, side, forced); });
	connections += CombatEventManager::OnHorizontalMoveTriggered.Subscribe(
		[this](Row row, PlayerSide side, bool forced) { TriggerHorizontalMove(row, side, forced); });
}

GridMover::~GridMover()
{
	connections.DisconnectAll();
}

void GridMover::TriggerVerticalMove(Column column, PlayerSide playerSide, bool forcedMove)
{
	// Every space of the side hears the event and the matching ones act, in
	// list order; the centre's column matches no move.
	if(column != Column::Front && column != Column::Back)
		return;
	const std::vector<GridSpace*> spaces = battle.layout.Spaces(playerSide);
	for(GridSpace* space : spaces)
		if(space && space->column == column && space->row != Row::Center)
			TriggerMove(space, GridController::GetGridSpace(GridController::GetOppositeRow(space->row), column,
				spaces), forcedMove);
}

void GridMover::TriggerHorizontalMove(Row row, PlayerSide playerSide, bool forcedMove)
{
	if(row != Row::Top && row != Row::Bottom)
		return;
	const std::vector<GridSpace*> spaces = battle.layout.Spaces(playerSide);
	for(GridSpace* space : spaces)
		if(space && space->row == row && space->column != Column::Center)
			TriggerMove(space, GridController::GetGridSpace(row, GridController::GetOppositeColumn(space->column),
				spaces), forcedMove);
}

bool GridMover::CheckUnitsCanMove(const UnitController* unit1, const UnitController* unit2)
{
	if(unit1 && unit2)
		return unit1->CanMove() && unit2->CanMove();
	if(!unit1)
		return !unit2 || unit2->CanMove();
	return unit1->CanMove();
}

void GridMover::TriggerMove(GridSpace* space, GridSpace* partner, bool forcedMove)
{
	if(!partner)
		return;
	UnitController* own = space->unitController;
	if(forcedMove || CheckUnitsCanMove(own, partner->unitController))
	{
		MoveUnitToSpace(partner, space, forcedMove);
		return;
	}
	// Each space asks with its own occupant first, so only the unit that
	// blocks the exchange says why.
	if(own && !own->CanMove() && view && battle.globals)
		view->ShowText(*own, own->Stunned() ? battle.globals->stunnedText : battle.globals->rootedText);
}

void GridMover::MoveUnitToSpace(GridSpace* from, GridSpace* newGridSpace, bool forcedMove)
{
	if(from->unitController)
		MoveToGridSpace(from->unitController, newGridSpace, forcedMove);
	else
	{
		engine::Log::Debug("No unitcontroller on space!");
		ResetUnitController(newGridSpace);
	}
}

void GridMover::MoveToGridSpace(UnitController* unit, GridSpace* target, bool forcedMove)
{
	if(!target || !unit->alive)
		return;
	if(view)
		view->UnitMoved(*unit, forcedMove);
	CombatEventManager::CheckTriggeringUnit(TriggerType::AfterMoving, unit, target->unitController);
	CombatEventManager::MoveUnit(unit);
	unit->nextGridSpace = target;
	clock.After(moveTime, [unit, target]() {
		// A later walk that started meanwhile is still on its way.
		if(unit->nextGridSpace == target)
			unit->nextGridSpace = nullptr;
		// A unit that died on the way was already taken off the grid; it
		// must not be written back onto the space it was walking to. That
		// space is left empty unless someone has stepped onto it for good:
		// the partner of an exchange that still names it is on its way out
		// (or has arrived at the dead unit's old space) and must not be
		// counted on two spaces.
		if(!unit->alive)
		{
			const UnitController* occupant = target->unitController;
			if(occupant && (occupant == unit || occupant->gridSpace != target
					|| (occupant->nextGridSpace && occupant->nextGridSpace != target)))
				target->SetUnit(nullptr);
			return;
		}
		unit->SetGridSpace(target);
		target->SetUnit(unit);
		CombatEventManager::CheckTriggerTarget(TriggerType::OnEnemyMove, unit);
	});
}

void GridMover::ResetUnitController(GridSpace* space)
{
	UnitController* leaving = space->unitController;
	clock.After(moveTime, [space, leaving]() {
		// Only the unit that was leaving is taken off: one that walked in
		// meanwhile keeps the space.
		if(space->unitController == leaving)
			space->SetUnit(nullptr);
	});
}
