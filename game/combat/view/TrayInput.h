// The player's planning played with the mouse on the dice tray: the dice
// are the heroes' TeamDice, rolled by the battle like any side's; taps on
// dice choose them for a reroll (or give back what an assigned die pays
// for), the reroll button spends a reroll, taps on heroes ready or unready
// their special abilities, the move buttons queue and unqueue moves, and
// the confirm hands what the planning left to the battle.
//
// Every tap is taken only while the battle is planning: a tap on a readied
// hero during the fighting must not take its ability back.
#pragma once

#include "game/combat/DiceInput.h"

#include "engine/core/Event.h"

class TrayInput : public DiceInput {
public:
	// The heroes' planning waits for the confirm.
	bool PlanHeroes(CombatController& combat, RoundPlan& plan) override;

	// The player's taps; each answers whether it was taken.
	bool SelectDie(int index);
	bool Reroll();
	bool ToggleAbility(UnitController* unit);
	bool ToggleMove(MoveType moveType);
	bool Confirm();
	// The tutorial's moves: queue the heroes' front (back) move while
	// planning, with or without a move die, when the heroes of that column
	// can move; a move already queued stays queued.
	bool TutorialFrontMove();
	bool TutorialBackMove();

	// What the tray shows.
	bool Planning() const;
	int Rerolls() const;
	bool HasSelection() const;
	bool CanToggle(const UnitController* unit) const;
	bool AbilityReady(const UnitController* unit) const;
	bool MoveQueued(MoveType moveType);
	bool CanQueue(MoveType moveType);
	// The tray index of a die of the heroes; -1 for any other.
	int IndexOf(const Die* die) const;

	// Raised after every change the taps make.
	engine::Event<> onChanged;
	// For developers' unattended battles: every planning is confirmed at once
	// with nothing readied or queued.
	bool confirmAtOnce = false;

private:
	bool TutorialMove(MoveType moveType);

	CombatController* combat = nullptr;
	RoundPlan* plan = nullptr;
};
