// One of a team's four combat dice: the face it shows, and what it pays for
// (a unit's readied special ability or a queued move). A die pays for one
// thing at a time; the team's dice (TeamDice) make and break the links.
#pragma once

#include "game/combat/MoverDropHandler.h"

class DieResult;
class TeamController;
class TeamDice;
class UnitController;

class Die {
public:
	// A new face: no longer chosen for a reroll and paying for nothing. The
	// links of an earlier round go too, so that a die given back for an old
	// ability cannot free a die that now pays for a move.
	void Initialize(const DieResult* newDieResult, TeamDice* newTeamDice);

	// Links to a unit's readied ability, or to a queued move. Each link
	// takes the die out of the reroll choice.
	void AssignUnitController(UnitController* unit);
	void RemoveUnitController();
	void AssignMoveDropHandler(MoverDropHandler* mover);
	void RemoveMoveDropHandler();

	// The face's type; BlueMana without a face.
	DieResultType Type() const;
	bool Assigned() const;
	bool Selected() const;
	UnitController* Unit() const;

public:
	const DieResult* dieResult = nullptr;
	MoveOrder moveOrder;
	MoverDropHandler* moveDropHandler = nullptr;
	UnitController* unitController = nullptr;
	TeamDice* teamDice = nullptr;
	bool assigned = false;
	bool selected = false;
};
