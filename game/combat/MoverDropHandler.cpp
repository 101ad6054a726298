/*
 * Keeps one button's queued flag in step with its team's move queue and tells whether the exchange
 * it names is open. SelectMove toggles through AddMove and RemoveMove, which set the flag first
 * and then hand the button to TeamDice. Initialize comes before these, since the side is read from
 * the team.
 */
#include "game/combat/MoverDropHandler.h"

#include "game/combat/BattleLayout.h"
#include "game/combat/GridController.h"
#include "game/combat/GridSpace.h"
#include "game/combat/TeamDice.h"
#include "game/combat/TeamController.h"

void MoverDropHandler::Initialize(TeamDice* newTeamDice, MoveType newMoveType)
{
	teamDice = newTeamDice;
	moveType = newMoveType;
	moveOrder.moveType = newMoveType;
	// Without a team the order keeps the side it had, Player on a fresh button.
	if(teamDice && teamDice->team)
		moveOrder.playerSide = teamDice->team->playerSide;
}

void MoverDropHandler::SelectMove(bool planning)
{
	if(!planning)
		return;
	if(moveQueued)
		RemoveMove();
	else
		AddMove();
}

void MoverDropHandler::AddMove()
{
	moveQueued = true;
	if(teamDice)
		teamDice->AddMoveOrder(*this);
}

void MoverDropHandler::RemoveMove()
{
	moveQueued = false;
	if(teamDice)
		teamDice->RemoveMoveOrder(*this);
}

bool MoverDropHandler::HeroesCanMove(const BattleLayout& layout) const
{
	if(!teamDice || !teamDice->team)
		return true;
	const PlayerSide side = teamDice->team->playerSide;
	auto canMove = [&](Row row, Column column) {
		const GridSpace* space = GridController::GetGridSpace(row, column, side, layout);
		// A place missing from the layout blocks nothing, just like an empty space. For Front, one
		// occupant at the top that cannot move gives false even when the bottom space is empty.
		return !space || space->CanMove();
	};
	switch(moveType)
	{
		case MoveType::Top:
			return canMove(Row::Top, Column::Back) && canMove(Row::Top, Column::Front);
		case MoveType::Bottom:
			return canMove(Row::Bottom, Column::Back) && canMove(Row::Bottom, Column::Front);
		case MoveType::Front:
			return canMove(Row::Top, Column::Front) && canMove(Row::Bottom, Column::Front);
		case MoveType::Back:
			return canMove(Row::Top, Column::Back) && canMove(Row::Bottom, Column::Back);
		default:
			return true;
	}
}

bool MoverDropHandler::MoveQueued() const
{
	return moveQueued;
}

int MoverDropHandler::QueueNumber() const
{
	return queueNumber;
}
