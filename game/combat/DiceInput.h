// The round's choices made with real dice: both teams roll when the battle
// rolls its actions (a scripted throw where the battle has one for the
// round), the enemy planner plans the enemies' round on the enemy's dice,
// and the player's choices are made on the player's dice by ChooseHeroes.
// What each side leaves is handed to the battle as its RoundPlan. It also
// keeps the battle's GridMover, which carries out the queued moves.
//
// Attach it to the controller before the first round: the controller takes
// it as its input, and it needs the controller's clock and random stream.
#pragma once

#include "game/combat/AIController.h"
#include "game/combat/GridMover.h"
#include "game/combat/IBattleInput.h"
#include "game/combat/TeamDice.h"

#include "engine/core/Event.h"

#include <memory>

class IBattleView;
struct DiceResults;

class DiceInput : public IBattleInput {
public:
	~DiceInput() override;

	// Binds the teams' dice, the planner and the mover to the battle.
	void Attach(CombatController& combat, IBattleView* view = nullptr, float moveTime = 0.25f);

	// Rolls both teams for the round, once.
	void RollTeams(CombatController& combat);
	RoundPlan PlanEnemies(CombatController& combat) override;
	bool PlanHeroes(CombatController& combat, RoundPlan& plan) override;
	// The player's choices on heroDice; this one makes none.
	virtual void ChooseHeroes(CombatController& combat);
	// The player's reroll of the chosen dice, scripted where the battle says.
	void ReRollHeroes(CombatController& combat);

protected:
	// The current battle's scripted throw for the round, if any.
	static const DiceResults* Scripted(CombatController& combat, int which);

public:
	TeamDice heroDice;
	TeamDice enemyDice;
	std::unique_ptr<AIController> planner;
	std::unique_ptr<GridMover> mover;

private:
	int rolledRound = 0;
	engine::ConnectionList connections;
};
