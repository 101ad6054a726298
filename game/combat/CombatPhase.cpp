/*
 * Hands out string literals, so the pointer it returns stays valid for the whole run and the
 * caller must not free it.
 */
#include "game/combat/CombatPhase.h"

const char* CombatPhaseName(CombatPhase phase)
{
	switch(phase)
	{
		case CombatPhase::None: return "None";
		case CombatPhase::Roll: return "Roll";
		case CombatPhase::Planning: return "Planning";
		case CombatPhase::StartOfRound: return "StartOfRound";
		case CombatPhase::BeforeMove: return "BeforeMove";
		case CombatPhase::Move: return "Move";
		case CombatPhase::AfterMove: return "AfterMove";
		case CombatPhase::BeforeCombat: return "BeforeCombat";
		case CombatPhase::Combat: return "Combat";
		case CombatPhase::AfterCombat: return "AfterCombat";
		case CombatPhase::EndOfRound: return "EndOfRound";
		case CombatPhase::HideDice: return "HideDice";
	}
	// Reached only by a number cast to the enum that matches no member, such as 12.
	return "Unknown";
}
