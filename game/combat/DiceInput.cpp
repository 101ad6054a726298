/*
 * Throws both teams' dice once a round and turns them into each side's plan. Attach binds the
 * dice, planner and mover to one battle and subscribes RollTeams to the event for rolled actions.
 * PlanEnemies calls RollTeams again, and rolledRound turns that second call into nothing when the
 * event has already done the work. The scripted throws come from the run's current battle and
 * replace the random ones round by round.
 */
#include "game/combat/DiceInput.h"

#include "game/combat/BattleState.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEventManager.h"
#include "game/model/EnemyGroup.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/StageAttempt.h"

#include "engine/platform/Log.h"

namespace {
	enum ScriptedThrow {
		HeroThrow = 0,
		EnemyThrow = 1,
		RerollThrow = 2
	};
}

DiceInput::~DiceInput()
{
	// The subscribed handler captures this, so it must be gone before the object is.
	connections.DisconnectAll();
}

void DiceInput::Attach(CombatController& combat, IBattleView* view, float moveTime)
{
	BattleState& battle = combat.Battle();
	heroDice.Initialize(battle.playerController.get());
	enemyDice.Initialize(battle.enemyController.get());
	planner = std::make_unique<AIController>(battle, enemyDice, combat.Random());
	mover = std::make_unique<GridMover>(battle, combat.Clock(), view, moveTime);
	// Scripted counts rounds from 1, so 0 means none rolled yet. Without the reset, a new battle
	// whose round equals the last one rolled would get no throw.
	rolledRound = 0;
	// A second Attach would otherwise leave the earlier handler in place, still holding a
	// reference to the earlier controller.
	connections.DisconnectAll();
	connections += CombatEventManager::OnActionsRolled.Subscribe([this, &combat]() { RollTeams(combat); });
}

void DiceInput::RollTeams(CombatController& combat)
{
	if(rolledRound == combat.RoundCounter())
		return;
	rolledRound = combat.RoundCounter();
	// The player's team answers the roll first, as it was made first.
	if(const DiceResults* scripted = Scripted(combat, HeroThrow))
		heroDice.ScriptedRoll(*scripted, true);
	else
		heroDice.Roll(combat.Random());
	if(const DiceResults* scripted = Scripted(combat, EnemyThrow))
		enemyDice.ScriptedRoll(*scripted, false);
	else
		enemyDice.Roll(combat.Random());
	if(heroDice.CanMove(CombatPhase::Roll))
		CombatEventManager::ShowMoves(heroDice.team);
	else
		CombatEventManager::HideMoves(heroDice.team);
}

RoundPlan DiceInput::PlanEnemies(CombatController& combat)
{
	if(!planner)
		Attach(combat);
	// Covers a planner attached just above, which missed the roll event; the planner needs this
	// round's faces before EnemyTurn.
	RollTeams(combat);
	planner->EnemyTurn(combat.RoundCounter());
	return enemyDice.Plan();
}

bool DiceInput::PlanHeroes(CombatController& combat, RoundPlan& plan)
{
	if(!planner)
		Attach(combat);
	ChooseHeroes(combat);
	plan = heroDice.Plan();
	return true;
}

void DiceInput::ChooseHeroes(CombatController&)
{
}

void DiceInput::ReRollHeroes(CombatController& combat)
{
	heroDice.ReRoll(combat.Random(), Scripted(combat, RerollThrow));
	// A move die may have come up or gone.
	if(heroDice.CanMove(combat.CurrentPhase()))
		CombatEventManager::ShowMoves(heroDice.team);
	else
		CombatEventManager::HideMoves(heroDice.team);
}

const DiceResults* DiceInput::Scripted(CombatController& combat, int which)
{
	const StageAttempt* run = combat.Battle().stageAttempt.get();
	const Battle* current = run && run->currentEnemyGroup ? run->currentEnemyGroup->CurrentBattle() : nullptr;
	if(!current)
		return nullptr;
	const std::vector<DiceResults>& list = which == HeroThrow ? current->heroDiceResults
		: which == EnemyThrow ? current->enemyDiceResults : current->rerollDiceResults;
	// Round 1 reads entry 0. With two scripted throws, round 3 gives index 2 and so no script, and
	// a round of 0 wraps to a huge index that fails the same test.
	const size_t index = static_cast<size_t>(combat.RoundCounter() - 1);
	return index < list.size() ? &list[index] : nullptr;
}
