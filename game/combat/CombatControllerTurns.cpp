// Team and unit turns: a team's queued moves one at a time, then its units
// in position order, each step handing control to the pump, which calls
// NextTurn again once the queue has drained and nobody died.
#include "game/combat/CombatController.h"

#include "game/combat/BattleState.h"
#include "game/combat/CombatEffectTracker.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/GridSpace.h"
#include "game/combat/TeamController.h"
#include "game/combat/UnitController.h"
#include "game/model/Ability.h"
#include "game/model/CombatEffect.h"

#include "engine/core/Pool.h"
#include "engine/core/SmallSort.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace {
	// Front before the centre before the back; top before bottom.
	int ColumnRank(Column column)
	{
		switch(column)
		{
			// Lower ranks act first. A value outside the three named columns gets 3: after the
			// back, yet still ahead of the 4 that SortUnitsByPosition gives units without a space.
			case Column::Front: return 0;
			case Column::Center: return 1;
			case Column::Back: return 2;
			default: return 3;
		}
	}

	int RowRank(Row row)
	{
		switch(row)
		{
			case Row::Top: return 0;
			case Row::Center: return 1;
			case Row::Bottom: return 2;
			default: return 3;
		}
	}
}

// Rewinds the team to its first slot and reopens its move phase, so NextAction begins with the
// queued moves even if the team has fought before.
void CombatController::TeamStartCombat(TeamController* team)
{
	engine::Log::Debug("Team {} starting combat!", static_cast<int>(team->playerSide));
	team->turnCounter = 0;
	team->movePhaseOver = false;
	NextAction(team);
}

void CombatController::NextAction(TeamController* team)
{
	if(team->movePhaseOver)
		TeamNextTurn(team);
	else
		NextMove(team);
}

void CombatController::NextMove(TeamController* team)
{
	// The pause comes before the queue is read, so even an empty queue costs one movePause before
	// the first unit acts.
	clock.After(settings.movePause, [this, team]() {
		// Both a win and a loss set teamDefeated, and either may happen while the clock waits, so
		// it is checked again when the wait ends.
		if(teamDefeated)
			return;
		std::vector<MoveType>& queue = MoveQueue(team);
		if(queue.empty())
		{
			team->movePhaseOver = true;
			// Sorted once the queued moves are done, because turnCounter indexes this array:
			// sorting between unit turns could skip one unit and give another a second turn.
			SortByPosition(*team);
			NextAction(team);
			return;
		}
		// Copied by value, since the erase below shifts the queue's elements. The entry is gone
		// before the raise, whose handlers run at once.
		const MoveType moveType = queue.front();
		queue.erase(queue.begin());
		switch(moveType)
		{
			case MoveType::Top:
				CombatEventManager::TriggerHorizontalMove(Row::Top, team->playerSide, false);
				break;
			case MoveType::Bottom:
				CombatEventManager::TriggerHorizontalMove(Row::Bottom, team->playerSide, false);
				break;
			case MoveType::Front:
				CombatEventManager::TriggerVerticalMove(Column::Front, team->playerSide, false);
				break;
			case MoveType::Back:
				CombatEventManager::TriggerVerticalMove(Column::Back, team->playerSide, false);
				break;
			// An unlisted move type raises no move, but its entry is still used up and the wait
			// below still follows, so the turn goes on.
			default:
				break;
		}
		CombatEventManager::UpdateUI();
		clock.After(settings.moveTime + 0.025f, [this]() {
			if(!teamDefeated)
				TriggerNextCombatEffect();
		});
	});
}

// Walks the slots from turnCounter until a unit can act. With slot 0 stunned, slot 1 empty and
// slot 2 fit, one call steps the counter to 3 and starts slot 2; the next call resumes at slot 3.
void CombatController::TeamNextTurn(TeamController* team)
{
	while(true)
	{
		if(team->turnCounter >= TeamController::Slots)
		{
			EndCombat(team);
			team->turnCounter = 0;
			return;
		}
		UnitController* unit = team->unitControllers[static_cast<size_t>(team->turnCounter)];
		if(unit)
		{
			if(unit->alive && !unit->Stunned())
			{
				// Advanced before the turn starts, so the next call resumes behind this unit
				// instead of starting it again.
				++team->turnCounter;
				StartTurn(unit);
				return;
			}
			// A unit that cannot act gives back the die of its readied
			// ability, the dead as well as the stunned: a die kept by a
			// dead unit would stay taken for the rest of the battle.
			if(!unit->alive)
				engine::Log::Debug("SOMETHING ELSE??");
			// A stunned unit goes through this even with nothing readied; a dead one that is not
			// stunned only when its ability is still ready.
			if(unit->Stunned() || unit->abilityReady)
				GiveBackAbility(unit);
		}
		++team->turnCounter;
	}
}

// Takes one of three ways: the controlled attack, the readied special ability, or the basic
// attack. Each passes through QueueAbility, which sets the pump going again.
void CombatController::StartTurn(UnitController* unit)
{
	clock.After(settings.turnPause, [this, unit]() {
		if(teamDefeated)
			return;
		engine::Log::Debug("Starting turn! UnitController: {}", unit->Name());
		if(unit->Controlled())
		{
			QueueAbility(unit, unit->ControlledAttack());
			GiveBackAbility(unit);
			return;
		}
		if(unit->abilityReady && !unit->Silenced())
		{
			const Ability* ability = unit->SpecialAbility();
			engine::Log::Debug("Using special ability: {}", ability ? std::string_view(ability->name) : "none");
			// Cleared before the refresh and the queueing, so handlers already see the ability as
			// spent. This way raises UseAbility and not UnreadyAbility.
			unit->abilityReady = false;
			CombatEventManager::UpdateUI();
			QueueAbility(unit, ability);
			unit->roundsSinceAbility = 0;
			CombatEventManager::UseAbility(unit);
			return;
		}
		// Still ready at this point means silenced, as the branch above took every other readied
		// unit. The basic attack replaces the ability, which is then given back.
		if(unit->abilityReady)
		{
			engine::Log::Debug("Unit is silenced!");
			CombatEventManager::CheckTriggeringUnit(TriggerType::OnSilencedAbility, nullptr, unit);
		}
		QueueAbility(unit, unit->BasicAttack());
		GiveBackAbility(unit);
	});
}

void CombatController::QueueAbility(UnitController* unit, const Ability* ability)
{
	engine::Log::Debug("UnitController - QueueAbility");
	if(ability)
		for(const CombatEffect* effect : ability->combatEffects)
		{
			auto tracker = engine::MakePooled<CombatEffectTracker>(effect, unit, unit);
			tracker->manaType = ability->manaType;
			QueueCombatEffect(std::move(tracker));
		}
	// Called even for a null ability or one without effects; otherwise nothing would move the
	// battle on from this turn.
	TriggerNextCombatEffect();
}

// Raises UnreadyAbility whether or not anything was readied, but refreshes the screen only when
// the flag really changed.
void CombatController::GiveBackAbility(UnitController* unit)
{
	const bool wasReady = unit->abilityReady;
	unit->abilityReady = false;
	CombatEventManager::UnreadyAbility(unit);
	if(wasReady)
		CombatEventManager::UpdateUI();
}

void CombatController::TeamUnitKilled(TeamController* team, UnitController* deadUnit)
{
	engine::Log::Debug("Team Controller UnitKilled!");
	if(!team || std::find(team->unitControllers.begin(), team->unitControllers.end(), deadUnit)
			== team->unitControllers.end())
		return;
	// Dead units still in their slots are raised for too, the one that just died included, so
	// there target and triggering unit can be the same.
	for(UnitController* unit : team->unitControllers)
		if(unit)
			CombatEventManager::CheckTriggeringUnit(TriggerType::OnAllyDeath, unit, deadUnit);
}

std::vector<MoveType>& CombatController::MoveQueue(const TeamController* team)
{
	return moveQueues[static_cast<size_t>(Side(team))];
}

// Compares column first and row second: front bottom (0, 2) acts before centre top (1, 0).
bool CombatController::SortUnitsByPosition(const UnitController* unit1, const UnitController* unit2)
{
	// Empty slots, and units without a space, go last; among placed units the
	// front column acts first, then the top row.
	auto key = [](const UnitController* unit) {
		if(!unit || !unit->gridSpace)
			return std::pair<int, int>(4, 4);
		return std::pair<int, int>(ColumnRank(unit->gridSpace->column), RowRank(unit->gridSpace->row));
	};
	return key(unit1) < key(unit2);
}

// Reorders unitControllers itself, so an index taken before this call may name another unit after
// it.
void CombatController::SortByPosition(TeamController& team)
{
	engine::StableSortSmall(team.unitControllers.begin(), team.unitControllers.end(), SortUnitsByPosition);
}
