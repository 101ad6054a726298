/*
 * Supplies defaults that return an empty enemy plan and leave the heroes' plan untouched.
 */
#include "game/combat/IBattleInput.h"

IBattleInput::~IBattleInput() = default;

RoundPlan IBattleInput::PlanEnemies(CombatController&)
{
	return {};
}

bool IBattleInput::PlanHeroes(CombatController&, RoundPlan&)
{
	return true;
}
