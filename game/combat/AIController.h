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

#include "engine/core/SmallList.h"
#include "engine/platform/Random.h"

#include <cstdint>
#include <vector>

class Ability;
class BattleState;
class EnemyUnitController;
class TeamDice;
class UnitController;
struct AiCondition;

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
	engine::SmallList<EnemyUnitController*, 4> EnemyUnits() const;

	// The planner's draws go through here, so that it knows whether a score
	// drew anything.
	class CountedRandom : public engine::Random {
	public:
		explicit CountedRandom(engine::Random& newSource) : source(newSource) {}
		float Range(float min, float max) override { ++draws; return source.Range(min, max); }
		int Range(int min, int max) override { ++draws; return source.Range(min, max); }
		std::uint32_t NextUInt() override { ++draws; return source.NextUInt(); }
		std::uint64_t draws = 0;
	private:
		engine::Random& source;
	};

	// While the mana is planned, nothing a score reads changes until the dice
	// are rerolled or an ability is readied: the sorts only reorder the enemy
	// team's slots, and no score depends on that order. So a score that drew
	// nothing is kept and given again; one that drew is made afresh each
	// time, and the stream is drawn exactly as often as without the memory.
	struct KeptScore {
		const EnemyUnitController* unit = nullptr;
		float priority = 0.f;
	};
	void ForgetScores() const { keptScores.clear(); }

public:
	std::vector<AbilityOption> abilityQueues;
	int tempRed = 0;
	int tempBlue = 0;
	std::vector<MoveType> restrictedMoves;

private:
	BattleState& battle;
	TeamDice& enemyDice;
	mutable CountedRandom random;
	int roundCounter = 1;
	// Set while EnemyTurn plans the mana.
	bool keepScores = false;
	mutable std::vector<KeptScore> keptScores;
};
