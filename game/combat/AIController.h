// The enemy planner: after both teams have rolled, it readies the enemies'
// special abilities with the enemy's mana dice, rerolls all of them when
// nothing can be afforded, and queues moves with its move dice. Every choice
// rests on one score, GetEnemyPriority: a profile's base value plus a
// modifier per condition, chosen by whether the condition holds for the
// enemy at its planned space.
//
// Combinations are formed greedily by priority within the free mana, one
// starting at each unit; moves one at a time by the move priorities of the
// units they would move, on planned spaces that follow the moves already
// chosen. The planner readies and queues through the same team operations
// as the player (TeamDice). Its random draws, for ties between equal
// priorities and for the forecast of random targets, come from the battle's
// rules stream, so a plan replays from the seed.
#pragma once

#include "game/combat/MoverDropHandler.h"

#include <vector>

class Ability;
class BattleState;
class EnemyUnitController;
class TeamDice;
class UnitController;
struct AiCondition;
namespace engine { class Random; }

// One enemy with the ability it would ready.
struct AbilityOption {
	const Ability* ability = nullptr;
	EnemyUnitController* unitController = nullptr;
};

// A candidate combination of readied abilities and its summed priority.
struct AbilitySet {
	std::vector<EnemyUnitController*> unitControllers;
	float comboValue = 0.f;
};

// A candidate move and its value.
struct MoveOption {
	MoveOrder moveOrder;
	float moveValue = 0.f;

	void CreateMoveOrder(MoveType moveType, PlayerSide playerSide);
};


class AIController {
public:
	AIController(BattleState& newBattle, TeamDice& newEnemyDice, engine::Random& newRandom);

	// The score of a list of conditions for an enemy at its planned space.
	float GetEnemyPriority(const EnemyUnitController& unit, float baseValue,
		const std::vector<AiCondition>& conditions) const;
	// The three profiles' scores; 0 without a profile, and for abilities 0
	// for a dead, stunned, silenced or controlled unit.
	float AbilityPriority(const EnemyUnitController& unit) const;
	float HorizontalMovePriority(const EnemyUnitController& unit) const;
	float VerticalMovePriority(const EnemyUnitController& unit) const;

	// The whole planning of a round.
	void EnemyTurn(int newRoundCounter);

	// Its steps.
	void InitializeSimulatedSpaces();
	void InitializePairs();
	// Orders the enemy team's slots by ability priority, highest first;
	// empty slots last.
	void SortEnemyUnitsByPriority();
	std::vector<AbilitySet> ViableCombos();
	bool CheckManaCost(const UnitController& unit);
	void AssignMana();
	void Reroll();
	MoverDropHandler* GetBestMove();
	float GetMoveValue(const UnitController* first, const UnitController* second, bool horizontalMove) const;
	bool CheckMoveAllowed(MoveType moveType) const;
	void SimulateMove(const MoverDropHandler& mover);

private:
	// The trial records of an ability's effects, cast from the unit's
	// planned space and resolved as the battle would, never queued.
	template <class Visit>
	void ForecastTargets(const EnemyUnitController& unit, const Ability* ability, Visit visit) const;
	bool Holds(const EnemyUnitController& unit, const AiCondition& condition, bool& scored) const;
	std::vector<EnemyUnitController*> EnemyUnits() const;

public:
	std::vector<AbilityOption> abilityQueues;
	int tempRed = 0;
	int tempBlue = 0;
	std::vector<MoveType> restrictedMoves;

private:
	BattleState& battle;
	TeamDice& enemyDice;
	engine::Random& random;
	int roundCounter = 1;
};
