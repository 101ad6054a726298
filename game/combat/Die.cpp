/*
 * Keeps a die's link, its flags and the team's reroll choice in step. The Assign methods set the
 * fields first, then take the die out of the reroll, and raise the event last, so that listeners
 * see the finished state. Both kinds of link share the assigned flag, so a Remove call must match
 * the link the die holds.
 */
#include "game/combat/Die.h"

#include "game/combat/CombatEventManager.h"
#include "game/combat/TeamDice.h"
#include "game/model/CombatDie.h"

#include "engine/platform/Log.h"

void Die::Initialize(const DieResult* newDieResult, TeamDice* newTeamDice)
{
	teamDice = newTeamDice;
	dieResult = newDieResult;
	assigned = false;
	selected = false;
	unitController = nullptr;
	moveDropHandler = nullptr;
	moveOrder = {};
}

void Die::AssignUnitController(UnitController* unit)
{
	unitController = unit;
	if(unit)
	{
		assigned = true;
		selected = false;
	}
	if(teamDice)
		teamDice->RemoveFromReroll(*this);
	CombatEventManager::AssignDie(this);
}

void Die::RemoveUnitController()
{
	// The selected flag is left alone, so a freed die does not return to the reroll choice by
	// itself.
	assigned = false;
	unitController = nullptr;
	CombatEventManager::UnassignDie(this);
}

void Die::AssignMoveDropHandler(MoverDropHandler* mover)
{
	engine::Log::Debug("DIE: AssignMoveDropHandler");
	assigned = true;
	selected = false;
	moveDropHandler = mover;
	// The die stores the order itself, apart from the handler pointer; a null handler leaves the
	// earlier order in place.
	if(mover)
		moveOrder = mover->moveOrder;
	if(teamDice)
		teamDice->RemoveFromReroll(*this);
	CombatEventManager::AssignDie(this);
}

void Die::RemoveMoveDropHandler()
{
	engine::Log::Debug("DIE: RemoveDropHandler");
	assigned = false;
	moveDropHandler = nullptr;
	moveOrder = {};
	CombatEventManager::UnassignDie(this);
}

DieResultType Die::Type() const
{
	return dieResult ? dieResult->type : DieResultType::BlueMana;
}

bool Die::Assigned() const
{
	return assigned;
}

bool Die::Selected() const
{
	return selected;
}

UnitController* Die::Unit() const
{
	return unitController;
}
