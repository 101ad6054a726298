/*
 * PlanHeroes opens a round by remembering the battle and its plan, and the taps that follow change
 * heroDice, not that plan. Each tap first checks Planning and its own condition, then acts and
 * raises onChanged so the tray can redraw. Confirm closes the round by passing the current state
 * of heroDice to the battle.
 */
#include "game/combat/view/TrayInput.h"

#include "game/combat/BattleState.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/PlayerController.h"
#include "game/combat/UnitController.h"

#include <algorithm>

bool TrayInput::PlanHeroes(CombatController& newCombat, RoundPlan& newPlan)
{
	// Attaching happens only while no planner is set, so later rounds reuse the first one.
	if(!planner)
		Attach(newCombat);
	combat = &newCombat;
	plan = &newPlan;
	newPlan = heroDice.Plan();
	onChanged.Raise();
	return confirmAtOnce;
}

bool TrayInput::SelectDie(int index)
{
	if(!Planning() || index < 0 || index >= TeamDice::DiceCount)
		return false;
	Die& die = heroDice.dice[static_cast<size_t>(index)];
	if(!die.dieResult)
		return false;
	heroDice.SelectDie(die);
	CombatEventManager::UpdateUI();
	onChanged.Raise();
	return true;
}

bool TrayInput::Reroll()
{
	// Planning comes first because it also proves that combat is set, which the reroll below
	// dereferences.
	if(!Planning() || !HasSelection() || Rerolls() <= 0)
		return false;
	ReRollHeroes(*combat);
	CombatEventManager::UpdateUI();
	onChanged.Raise();
	return true;
}

bool TrayInput::ToggleAbility(UnitController* unit)
{
	if(!Planning() || !CanToggle(unit))
		return false;
	heroDice.ReadyAbility(*unit);
	onChanged.Raise();
	return true;
}

bool TrayInput::ToggleMove(MoveType moveType)
{
	if(!Planning() || !CanQueue(moveType))
		return false;
	// CanQueue has already ruled out a null handler.
	heroDice.GetMoveHandler(moveType)->SelectMove(true);
	CombatEventManager::UpdateUI();
	onChanged.Raise();
	return true;
}

bool TrayInput::Confirm()
{
	if(!Planning())
		return false;
	// The battle read the plan when planning began; what the player did since
	// is handed over now, before the confirm.
	combat->TakeHeroPlan(heroDice.Plan());
	const bool confirmed = combat->Confirm();
	// Raised even when the battle refuses the confirm; the return value tells the two apart.
	onChanged.Raise();
	return confirmed;
}

bool TrayInput::TutorialFrontMove()
{
	return TutorialMove(MoveType::Front);
}

bool TrayInput::TutorialBackMove()
{
	return TutorialMove(MoveType::Back);
}

bool TrayInput::TutorialMove(MoveType moveType)
{
	if(!Planning())
		return false;
	MoverDropHandler* mover = heroDice.GetMoveHandler(moveType);
	if(!mover || !mover->HeroesCanMove(combat->Battle().layout))
		return false;
	// A repeated call adds no second move but still answers true.
	if(!mover->moveQueued)
		mover->AddMove();
	CombatEventManager::UpdateUI();
	onChanged.Raise();
	return true;
}

bool TrayInput::Planning() const
{
	// Both pointers are null until the first PlanHeroes, so every tap before it is refused.
	return combat && plan && combat->CurrentPhase() == CombatPhase::Planning && !combat->TeamDefeated();
}

int TrayInput::Rerolls() const
{
	return heroDice.team ? heroDice.team->rerolls : 0;
}

bool TrayInput::HasSelection() const
{
	return !heroDice.selectedDice.empty();
}

bool TrayInput::CanToggle(const UnitController* unit) const
{
	if(!unit || !unit->alive || unit->playerSide != PlayerSide::Player)
		return false;
	// A readied ability passes without the cost check, so it can be taken back even when the
	// remaining dice could not pay for it.
	return heroDice.AbilityReady(unit) || heroDice.CheckAbilityCost(*unit, CombatPhase::Planning);
}

bool TrayInput::AbilityReady(const UnitController* unit) const
{
	return heroDice.AbilityReady(unit) || (unit && unit->abilityReady);
}

bool TrayInput::MoveQueued(MoveType moveType)
{
	MoverDropHandler* mover = heroDice.GetMoveHandler(moveType);
	return mover && mover->moveQueued;
}

bool TrayInput::CanQueue(MoveType moveType)
{
	MoverDropHandler* mover = heroDice.GetMoveHandler(moveType);
	if(!mover || !combat)
		return false;
	// A queued move always passes, so it can be unqueued even if the heroes could not queue it
	// now.
	return mover->moveQueued
		|| (heroDice.CanMove(CombatPhase::Planning) && mover->HeroesCanMove(combat->Battle().layout));
}

int TrayInput::IndexOf(const Die* die) const
{
	// Compares addresses, not values: a copy of a die gives -1, even with the same result.
	for(int i = 0; i < TeamDice::DiceCount; ++i)
		if(&heroDice.dice[static_cast<size_t>(i)] == die)
			return i;
	return -1;
}
