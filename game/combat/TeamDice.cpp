/*
 * Keeps a team's dice and what they are spent on: a die can be free, chosen for a reroll, or
 * assigned to an ability or a queued move. A roll resets all of these, the planning methods then
 * move dice between them, and Plan copies the outcome for the round. readiedUnits, selectedDice
 * and newMoveQueue must agree with the marks on the dice and handlers, so changes go through the
 * paired add and remove methods. Changes are announced through the event manager.
 */
#include "game/combat/TeamDice.h"

#include "game/combat/CombatEventManager.h"
#include "game/combat/TeamController.h"
#include "game/combat/UnitController.h"
#include "game/model/Ability.h"
#include "game/model/CombatDie.h"
#include "game/model/ProbabilityController.h"

#include "engine/core/Numbers.h"
#include "engine/core/SmallList.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <algorithm>

namespace {
	// A face for a team without a usable dice set.
	const DieResult blankResult{};

	bool Shows(const Die& die, DieResultType type)
	{
		return die.dieResult && die.dieResult->type == type;
	}

	// Each unit's value is rounded before it is added, so two units with 0.4 give 0, not 1. There
	// is no alive check, so dead units contribute whatever value they still report. The saturating
	// add keeps large sums from overflowing.
	int TeamEffectSum(const TeamController* team, EffectType effectType)
	{
		int sum = 0;
		if(team)
			for(const UnitController* unit : team->unitControllers)
				if(unit)
					sum = engine::AddSaturating(sum, engine::RoundToInt(unit->FindEffectTypeValue(effectType)));
		return sum;
	}
}

void TeamDice::Initialize(TeamController* newTeam)
{
	team = newTeam;
	const MoveType types[] = {MoveType::Top, MoveType::Bottom, MoveType::Front, MoveType::Back};
	for(size_t i = 0; i < moveHandlers.size(); ++i)
		moveHandlers[i].Initialize(this, types[i]);
	for(Die& die : dice)
		die.Initialize(nullptr, this);
}

void TeamDice::Roll(engine::Random& random)
{
	// Assignments and lists are emptied together before new faces arrive, otherwise a readied unit
	// or queued move would outlive the dice that paid for it.
	ClearDice();
	selectedDice.clear();
	readiedUnits.clear();
	for(MoverDropHandler& mover : moveHandlers)
		mover.moveQueued = false;
	newMoveQueue.clear();
	for(Die& die : dice)
	{
		// A null old face means no weight is halved on a fresh roll. Dice draw in array order, so
		// changing the order changes the result for a given seed.
		die.Initialize(RollDie(nullptr, random), this);
		CombatEventManager::RollDie(&die);
	}
	if(team && team->combatDie)
		team->rerolls = std::max(0, team->combatDie->baseRerolls + BonusDiceRerolls());
	CombatEventManager::UpdateUI();
}

// Uses the given faces and draws nothing at random. With setRerolls false the team's remaining
// rerolls are left alone.
void TeamDice::ScriptedRoll(const DiceResults& throwResults, bool setRerolls)
{
	ClearDice();
	selectedDice.clear();
	readiedUnits.clear();
	for(MoverDropHandler& mover : moveHandlers)
		mover.moveQueued = false;
	newMoveQueue.clear();
	for(size_t i = 0; i < dice.size(); ++i)
	{
		const DieResult* face = throwResults.diceResults[i];
		dice[i].Initialize(face ? face : &blankResult, this);
		CombatEventManager::RollDie(&dice[i]);
	}
	if(setRerolls && team && team->combatDie)
		team->rerolls = std::max(0, team->combatDie->baseRerolls + BonusDiceRerolls());
	CombatEventManager::UpdateUI();
}

void TeamDice::ClearDice()
{
	for(Die& die : dice)
		die.Initialize(nullptr, this);
	CombatEventManager::UpdateUI();
}

const DieResult* TeamDice::RollDie(const DieResult* oldResult, engine::Random& random) const
{
	const CombatDie* combatDie = team ? team->combatDie : nullptr;
	if(!combatDie || combatDie->dieResults.empty())
		return &blankResult;
	engine::SmallList<float, 16> weights;
	// Halving the face now showing makes a repeat less likely but still possible. With weights 2,
	// 1, 1 and the first face showing, the draw uses 1, 1, 1, and its chance falls from one half
	// to one third.
	for(const DieResultWeight& entry : combatDie->dieResults)
		weights.push_back(oldResult && entry.dieResult == oldResult ? entry.weight * 0.5f : entry.weight);
	const int index = ProbabilityController::DrawWeighted(std::span<const float>(weights.begin(), weights.size()),
		random);
	const DieResult* face = combatDie->dieResults[static_cast<size_t>(index)].dieResult;
	return face ? face : &blankResult;
}

void TeamDice::ReRoll(engine::Random& random, const DiceResults* scripted)
{
	// The tray shows the chosen dice landing one after the other; the rules
	// need no wait between them, as nothing else happens during planning.
	if(!selectedDice.empty() && team && team->rerolls > 0)
	{
		// Works on a copy, so a listener that changes the selection during a roll event cannot
		// disturb the loop.
		const std::vector<Die*> chosen = selectedDice;
		for(size_t i = 0; i < chosen.size(); ++i)
		{
			const DieResult* face = nullptr;
			// Scripted faces follow the order in which dice were chosen, not their place in the
			// tray. A missing or null entry falls back to a random draw.
			if(scripted && i < scripted->diceResults.size())
				face = scripted->diceResults[i];
			if(!face)
				face = RollDie(chosen[i]->dieResult, random);
			chosen[i]->Initialize(face, this);
			CombatEventManager::RollDie(chosen[i]);
		}
		// One reroll pays for the whole group, however many dice were chosen.
		--team->rerolls;
	}
	// The selection is dropped even when no reroll was left to spend.
	selectedDice.clear();
	for(Die& die : dice)
		die.selected = false;
	CombatEventManager::UpdateUI();
}

void TeamDice::SelectDie(Die& die)
{
	if(die.teamDice != this)
		return;
	if(die.assigned)
	{
		// Tapping one paying die cancels the whole purchase: UnreadyAbility frees the unit's other
		// dice as well, so no ability stays readied on partial payment.
		if(die.unitController)
			UnreadyAbility(*die.unitController);
		else if(die.moveDropHandler)
			die.moveDropHandler->RemoveMove();
		die.assigned = false;
		return;
	}
	if(die.selected)
		RemoveFromReroll(die);
	else
		AddToReroll(die);
}

void TeamDice::AddToReroll(Die& die)
{
	if(die.assigned)
		return;
	die.selected = true;
	// The search keeps a die from being listed twice, which would roll it twice for one reroll.
	if(std::find(selectedDice.begin(), selectedDice.end(), &die) == selectedDice.end())
		selectedDice.push_back(&die);
}

void TeamDice::RemoveFromReroll(Die& die)
{
	die.selected = false;
	selectedDice.erase(std::remove(selectedDice.begin(), selectedDice.end(), &die), selectedDice.end());
}

bool TeamDice::CheckAbilityCost(const UnitController& unit, CombatPhase phase) const
{
	if(!team || phase != CombatPhase::Planning || unit.Silenced() || unit.Controlled())
		return false;
	const Ability* ability = unit.SpecialAbility();
	if(!ability)
		return false;
	// One free gold die covers the whole cost, whatever its size. Without it, a blue cost of 3
	// needs three free blue dice; colours are not mixed.
	if(GoldManaAvailable())
		return true;
	if(ability->manaType == ManaType::Blue)
		return BlueManaAvailable() >= unit.AbilityCost();
	if(ability->manaType == ManaType::Red)
		return RedManaAvailable() >= unit.AbilityCost();
	return false;
}

// Toggles the unit. Check the cost first: the unit is listed as readied whether or not PayAbility
// finds dice for it.
void TeamDice::ReadyAbility(UnitController& unit)
{
	if(AbilityReady(&unit))
		UnreadyAbility(unit);
	else
	{
		readiedUnits.push_back(&unit);
		PayAbility(unit);
	}
	CombatEventManager::UpdateUI();
}

bool TeamDice::AbilityReady(const UnitController* unit) const
{
	return std::find(readiedUnits.begin(), readiedUnits.end(), unit) != readiedUnits.end();
}

void TeamDice::PayAbility(UnitController& unit)
{
	const Ability* ability = unit.SpecialAbility();
	if(!ability)
		return;
	const int cost = unit.AbilityCost();
	if(ability->manaType == ManaType::Red && (RedManaAvailable() >= cost || GoldManaAvailable()))
		AssignUnitController(unit, DieResultType::RedMana);
	else if(ability->manaType == ManaType::Blue && (BlueManaAvailable() >= cost || GoldManaAvailable()))
		AssignUnitController(unit, DieResultType::BlueMana);
}

void TeamDice::AssignUnitController(UnitController& unit, DieResultType type)
{
	// Gold goes first, even when coloured dice would do: a blue cost of 2 with one gold and two
	// blue dice takes the gold and leaves both blues for another unit.
	for(Die& die : dice)
		if(!die.assigned && Shows(die, DieResultType::GoldMana))
		{
			die.AssignUnitController(&unit);
			return;
		}
	const int cost = unit.AbilityCost();
	int paid = 0;
	for(Die& die : dice)
	{
		if(paid >= cost)
			break;
		if(!die.assigned && Shows(die, type))
		{
			die.AssignUnitController(&unit);
			++paid;
		}
	}
}

void TeamDice::UnreadyAbility(UnitController& unit)
{
	readiedUnits.erase(std::remove(readiedUnits.begin(), readiedUnits.end(), &unit), readiedUnits.end());
	CombatEventManager::UpdateUI();
	for(Die& die : dice)
		if(die.unitController == &unit)
			die.RemoveUnitController();
}

bool TeamDice::GoldManaAvailable() const
{
	return std::any_of(dice.begin(), dice.end(),
		[](const Die& die) { return !die.assigned && Shows(die, DieResultType::GoldMana); });
}

int TeamDice::BlueManaAvailable() const
{
	return static_cast<int>(std::count_if(dice.begin(), dice.end(),
		[](const Die& die) { return !die.assigned && Shows(die, DieResultType::BlueMana); }));
}

int TeamDice::RedManaAvailable() const
{
	return static_cast<int>(std::count_if(dice.begin(), dice.end(),
		[](const Die& die) { return !die.assigned && Shows(die, DieResultType::RedMana); }));
}

int TeamDice::MovesAvailable() const
{
	// Assigned dice count here, unlike in the mana counts, because CanMove compares the result
	// with the full queue. With two Move dice and one move queued, 1 < 2 allows a second; counting
	// free dice would give 1 < 1 and refuse it.
	return static_cast<int>(std::count_if(dice.begin(), dice.end(),
		[](const Die& die) { return Shows(die, DieResultType::Move); }));
}

int TeamDice::BonusDiceRerolls() const
{
	return TeamEffectSum(team, EffectType::AddDieRolls);
}

int TeamDice::BonusDiceTokens() const
{
	return TeamEffectSum(team, EffectType::BonusDiceTokens);
}

bool TeamDice::CanMove(CombatPhase phase) const
{
	return (phase == CombatPhase::Roll || phase == CombatPhase::Planning)
		&& static_cast<int>(newMoveQueue.size()) < MovesAvailable();
}

void TeamDice::AddMoveOrder(MoverDropHandler& mover)
{
	newMoveQueue.push_back(&mover);
	for(Die& die : dice)
		if(Shows(die, DieResultType::Move) && !die.assigned)
		{
			// The die leaves the reroll choice before it is assigned, or a later reroll would
			// change the face that pays for the move.
			if(die.selected)
				RemoveFromReroll(die);
			die.AssignMoveDropHandler(&mover);
			break;
		}
	RefreshQueueNumbers();
	CombatEventManager::UpdateUI();
	engine::Log::Debug("MOVES AVAILABLE = {}", MovesAvailable());
}

void TeamDice::RemoveMoveOrder(MoverDropHandler& mover)
{
	newMoveQueue.erase(std::remove(newMoveQueue.begin(), newMoveQueue.end(), &mover), newMoveQueue.end());
	for(Die& die : dice)
		if(die.moveDropHandler == &mover)
			die.RemoveMoveDropHandler();
	// Renumbering closes the gap: with three moves queued, removing number 1 turns number 2 into
	// 1.
	RefreshQueueNumbers();
	CombatEventManager::UpdateUI();
}

MoverDropHandler* TeamDice::GetMoveHandler(MoveType moveType)
{
	for(MoverDropHandler& mover : moveHandlers)
		if(mover.moveType == moveType)
			return &mover;
	return nullptr;
}

int TeamDice::TokensFromUnassignedDice() const
{
	const int bonus = BonusDiceTokens();
	int total = 0;
	for(const Die& die : dice)
		if(die.dieResult && !die.assigned)
			total = engine::AddSaturating(total, engine::AddSaturating(die.dieResult->tokens, bonus));
	return total;
}

RoundPlan TeamDice::Plan() const
{
	RoundPlan plan;
	for(const Die& die : dice)
		if(die.dieResult)
			plan.dice.push_back({die.dieResult->type, die.dieResult->tokens, die.assigned});
	plan.readiedUnits = readiedUnits;
	for(const MoverDropHandler* mover : newMoveQueue)
		plan.moves.push_back(mover->moveType);
	return plan;
}

void TeamDice::RefreshQueueNumbers()
{
	for(size_t i = 0; i < newMoveQueue.size(); ++i)
	{
		// Numbers start at 0 and match the position in the queue. Listeners are told about every
		// entry, including those whose number did not change.
		newMoveQueue[i]->queueNumber = static_cast<int>(i);
		CombatEventManager::UpdateMoveQueue(newMoveQueue[i]);
	}
}
