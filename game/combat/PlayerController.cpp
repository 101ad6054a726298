/*
 * Fills the side's slots from the stage trackers, takes over the battle's current dice set and
 * leaves ordering and placement to the base class. battle must be set before Initialize, or the
 * side gets no dice set and its units no damage entries.
 */
#include "game/combat/PlayerController.h"

#include "game/combat/BattleState.h"
#include "game/combat/UnitController.h"
#include "game/model/StageAttempt.h"

PlayerController::PlayerController()
{
	playerSide = PlayerSide::Player;
}

void PlayerController::Initialize(const StageAttempt& newStageAttempt,
	const std::array<UnitController*, Slots>& unitObjects, std::vector<GridSpace*>* newGridSpaces)
{
	const auto& trackers = newStageAttempt.stageUnitTrackers;
	for(size_t i = 0; i < trackers.size() && i < unitObjects.size(); ++i)
	{
		const std::shared_ptr<StageUnitTracker>& tracker = trackers[i];
		UnitController* unit = unitObjects[i];
		// A skipped entry leaves its slot empty rather than moving later heroes up.
		if(!unit || !tracker || !tracker->unitInstance || !tracker->unitInstance->unit)
			continue;
		unit->Activate();
		unit->Initialize(this, tracker);
		unitControllers[i] = unit;
	}
	if(battle)
		combatDie = battle->currentCombatDie;
	TeamController::Initialize(newGridSpaces);
}

void PlayerController::AddToStash(const std::vector<const Item*>& items)
{
	for(const Item* item : items)
		if(item)
			stash.push_back(item);
}
