// Where the battle takes the choices of a round from, until the dice tray
// and the enemy planner make them: the faces the player's dice show, the
// units whose special abilities are readied, and the moves queued, for each
// side. Tests script them; the default readies nothing, queues nothing,
// rolls no dice and confirms at once.
#pragma once

#include "game/combat/MoveType.h"
#include "game/model/DefinitionEnums.h"

#include <vector>

class CombatController;
class UnitController;

// One die as the planning left it: its face and whether an ability or a
// move took it.
struct PlannedDie {
	DieResultType type = DieResultType::BlueMana;
	int tokens = 0;
	bool assigned = false;
};

// The choices of one side for one round.
struct RoundPlan {
	std::vector<PlannedDie> dice;
	std::vector<UnitController*> readiedUnits;
	std::vector<MoveType> moves;
};


class IBattleInput {
public:
	virtual ~IBattleInput();

	// The enemies' choices, made when the dice are rolled.
	virtual RoundPlan PlanEnemies(CombatController& combat);
	// The player's choices, asked when planning starts. True confirms at
	// once; false leaves the confirm to a later CombatController::Confirm.
	virtual bool PlanHeroes(CombatController& combat, RoundPlan& plan);
};
