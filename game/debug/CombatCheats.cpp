/*
 * Ends or shortens a running fight: one command kills the living enemies through the controller's
 * own Die, the other cuts the health of both teams. Each collects its units first, does nothing
 * once the battle has an outcome, and returns the units it touched.
 */
#include "game/debug/CombatCheats.h"

#include "engine/platform/Random.h"
#include "game/combat/BattleState.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEventManager.h"

#include <algorithm>

namespace {
	// Appends to the list, so WoundAll can gather both teams in it; a null team adds nothing.
	void Living(const TeamController* team, std::vector<UnitController*>& into)
	{
		if(team)
			for(UnitController* unit : team->unitControllers)
				if(unit && unit->alive)
					into.push_back(unit);
	}
}



std::vector<UnitController*> CombatCheats::WinBattle(CombatController& combat)
{
	std::vector<UnitController*> killed;
	if(combat.Outcome() != BattleOutcome::None)
		return killed;
	// Taken first: a death reorders nothing, but it may end the battle.
	Living(combat.Battle().enemyController.get(), killed);
	for(UnitController* unit : killed)
		combat.Die(*unit);
	return killed;
}



std::vector<UnitController*> CombatCheats::WoundAll(CombatController& combat, engine::Random& random)
{
	std::vector<UnitController*> wounded;
	BattleState& battle = combat.Battle();
	const TeamController* enemies = battle.enemyController.get();
	const bool enemiesThere = enemies
		&& std::any_of(enemies->unitControllers.begin(), enemies->unitControllers.end(),
			[](const UnitController* unit) { return unit != nullptr; });
	if(combat.Outcome() != BattleOutcome::None || !enemiesThere)
		return wounded;
	Living(enemies, wounded);
	Living(battle.playerController.get(), wounded);
	for(UnitController* unit : wounded) {
		// The floor of 1 keeps units alive: a share of 0.01 of 40 health gives 0.4, raised to 1.
		unit->currentHealth = std::max(unit->MaxHealth() * random.Range(woundLow, woundHigh), 1.f);
		CombatEventManager::UpdateUnitState(unit);
	}
	CombatEventManager::UpdateUI();
	return wounded;
}
