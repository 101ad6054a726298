// The steps of a battle's round. The round loop enters Roll, Planning,
// HideDice, StartOfRound, Combat and EndOfRound, in that order; the other
// members keep their values for the saved and logged numbers and are never
// entered.
#pragma once

enum class CombatPhase : int {
	None = 0,
	Roll = 1,
	Planning = 2,
	StartOfRound = 3,
	BeforeMove = 4,
	Move = 5,
	AfterMove = 6,
	BeforeCombat = 7,
	Combat = 8,
	AfterCombat = 9,
	EndOfRound = 10,
	HideDice = 11
};

// The phase's name for the log.
const char* CombatPhaseName(CombatPhase phase);
