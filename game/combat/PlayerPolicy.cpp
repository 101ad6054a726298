/*
 * Makes the side's choices through the same dice and move operations a player's input would use,
 * so the costs and toggles of the dice tray apply here too. ChooseHeroes picks a strategy by kind,
 * and the idle kind falls through without touching anything. Both strategies read the combat's
 * current phase and spend the team's rerolls.
 */
#include "game/combat/PlayerPolicy.h"

#include "game/combat/BattleState.h"
#include "game/combat/CombatController.h"
#include "game/combat/TeamController.h"
#include "game/combat/UnitController.h"

#include <vector>

PlayerPolicy::PlayerPolicy(PolicyKind newKind, std::uint64_t seed)
	: kind(newKind), random(seed)
{
}

void PlayerPolicy::ChooseHeroes(CombatController& combat)
{
	if(kind == PolicyKind::Random)
		ChooseRandomly(combat);
	else if(kind == PolicyKind::Greedy)
		ChooseGreedily(combat);
}

void PlayerPolicy::ChooseRandomly(CombatController& combat)
{
	const CombatPhase phase = combat.CurrentPhase();
	const int steps = random.Range(0, 9);
	for(int step = 0; step < steps; ++step)
	{
		switch(random.Range(0, 4))
		{
			case 0:
				heroDice.SelectDie(heroDice.dice[static_cast<size_t>(random.Range(0, TeamDice::DiceCount))]);
				break;
			case 1:
			{
				UnitController* unit = heroDice.team->unitControllers[static_cast<size_t>(random.Range(0,
					TeamController::Slots))];
				// ReadyAbility is a toggle, so a hero already readied may be picked again to take
				// the choice back, which needs no mana; readying needs the cost check.
				if(unit && unit->alive && (heroDice.AbilityReady(unit) || heroDice.CheckAbilityCost(*unit, phase)))
					heroDice.ReadyAbility(*unit);
				break;
			}
			case 2:
			{
				MoverDropHandler& move = heroDice.moveHandlers[static_cast<size_t>(random.Range(0, 4))];
				// A queued move can be withdrawn even when no Move die is left for another.
				if(move.moveQueued || (heroDice.CanMove(phase) && move.HeroesCanMove(combat.Battle().layout)))
					move.SelectMove(phase == CombatPhase::Planning);
				break;
			}
			default:
				if(!heroDice.selectedDice.empty() && heroDice.team->rerolls > 0)
					ReRollHeroes(combat);
				break;
		}
	}
}

void PlayerPolicy::ChooseGreedily(CombatController& combat)
{
	// ReadyAffordable runs first on each pass, so mana on the table is used before a reroll is
	// spent. A hero readied earlier also ends the loop.
	while(!ReadyAffordable(combat) && heroDice.readiedUnits.empty() && heroDice.team->rerolls > 0)
	{
		for(Die& die : heroDice.dice)
		{
			const DieResultType type = die.Type();
			if(!die.assigned && type != DieResultType::BlueMana && type != DieResultType::RedMana
					&& type != DieResultType::GoldMana)
				heroDice.AddToReroll(die);
		}
		if(heroDice.selectedDice.empty())
			break;
		ReRollHeroes(combat);
	}
}

bool PlayerPolicy::ReadyAffordable(CombatController& combat)
{
	bool readied = false;
	// Readied heroes are skipped because a second ReadyAbility would cancel them. The cost is
	// checked again per hero, as earlier slots have already taken dice.
	for(UnitController* unit : heroDice.team->unitControllers)
		if(unit && unit->alive && !heroDice.AbilityReady(unit) && heroDice.CheckAbilityCost(*unit, combat.CurrentPhase()))
		{
			heroDice.ReadyAbility(*unit);
			readied = true;
		}
	return readied;
}
