// One move button of a team: a row or column exchange the team may queue in
// planning, paid with one of its dice showing a move. The queue itself is
// the team's (TeamDice::newMoveQueue); a button is in it exactly while its
// moveQueued is set.
#pragma once

#include "game/combat/MoveType.h"
#include "game/model/CombatEnums.h"
#include "game/model/DefinitionEnums.h"

class BattleLayout;
class TeamDice;

// A move of one side, as a die or a planner's option records it.
struct MoveOrder {
	MoveType moveType = MoveType::None;
	PlayerSide playerSide = PlayerSide::Player;
};


class MoverDropHandler {
public:
	void Initialize(TeamDice* newTeamDice, MoveType newMoveType);

	// The tap: only in planning; unqueues a queued move, queues the others.
	void SelectMove(bool planning);
	void AddMove();
	void RemoveMove();
	// Whether both spaces of the button's row or column let their occupants
	// move; true for the types that name no row or column.
	bool HeroesCanMove(const BattleLayout& layout) const;

	bool MoveQueued() const;
	int QueueNumber() const;

public:
	MoveType moveType = MoveType::None;
	TeamDice* teamDice = nullptr;
	bool moveQueued = false;
	// The 0-based place in the queue, refreshed when the queue changes.
	int queueNumber = 0;
	MoveOrder moveOrder;
};
