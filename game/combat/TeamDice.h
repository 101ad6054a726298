// The dice and the move queue of one team for a round: four dice rolled from
// the team's dice set, the dice chosen for the next reroll, the rerolls left,
// the abilities readied with mana dice and the moves queued with move dice.
// Both sides plan with the same operations: the player's policy or dice
// tray, and the enemy planner (AIController). What the planning leaves is
// handed to the battle's flow as a RoundPlan.
//
// Every draw comes from the random source passed in, the battle's rules
// stream, so a round replayed from its seed and choices rolls the same.
#pragma once

#include "game/combat/CombatPhase.h"
#include "game/combat/Die.h"
#include "game/combat/IBattleInput.h"
#include "game/combat/MoverDropHandler.h"

#include <array>
#include <vector>

struct DiceResults;
class DieResult;
class TeamController;
class UnitController;
namespace engine { class Random; }

class TeamDice {
public:
	static constexpr int DiceCount = 4;

	// Binds the dice and one move button of each exchange to the team.
	void Initialize(TeamController* newTeam);

	// Rolls: every die afresh, a scripted throw, or the chosen dice again.
	// The random roll and the player's scripted roll set the rerolls of the
	// round; an enemy's scripted roll leaves them as they were.
	void Roll(engine::Random& random);
	void ScriptedRoll(const DiceResults& throwResults, bool setRerolls);
	void ClearDice();
	// One weighted face; the face shown before (on a reroll) weighs half.
	const DieResult* RollDie(const DieResult* oldResult, engine::Random& random) const;
	// Spends one reroll on the chosen dice, scripted faces in choice order
	// when given; nothing is spent when no die is chosen.
	void ReRoll(engine::Random& random, const DiceResults* scripted = nullptr);

	// The tap on a die: gives back what it pays for, or toggles its reroll
	// choice.
	void SelectDie(Die& die);
	void AddToReroll(Die& die);
	void RemoveFromReroll(Die& die);

	// Mana: the player's test, the readying toggle, paying and giving back.
	bool CheckAbilityCost(const UnitController& unit, CombatPhase phase) const;
	void ReadyAbility(UnitController& unit);
	bool AbilityReady(const UnitController* unit) const;
	void PayAbility(UnitController& unit);
	void AssignUnitController(UnitController& unit, DieResultType type);
	void UnreadyAbility(UnitController& unit);

	// Counts over the dice and the team's units.
	bool GoldManaAvailable() const;
	int BlueManaAvailable() const;
	int RedManaAvailable() const;
	// Dice showing a move, taken or not.
	int MovesAvailable() const;
	int BonusDiceRerolls() const;
	int BonusDiceTokens() const;

	// Moves: whether another may be queued, queueing and unqueueing.
	bool CanMove(CombatPhase phase) const;
	void AddMoveOrder(MoverDropHandler& mover);
	void RemoveMoveOrder(MoverDropHandler& mover);
	MoverDropHandler* GetMoveHandler(MoveType moveType);

	// What the planning leaves: the tokens the free dice will give, and the
	// whole plan for the battle's flow.
	int TokensFromUnassignedDice() const;
	RoundPlan Plan() const;

private:
	void RefreshQueueNumbers();

public:
	TeamController* team = nullptr;
	std::array<Die, DiceCount> dice{};
	// In the order chosen.
	std::vector<Die*> selectedDice;
	std::array<MoverDropHandler, 4> moveHandlers{};
	// The queued moves in the order they will be carried out.
	std::vector<MoverDropHandler*> newMoveQueue;
	// The units readied this planning, in the order they were readied.
	std::vector<UnitController*> readiedUnits;
};
