// A small battle for the lasting-effect tests: units placed by hand on both
// sides, lasting effects made to order, and a battle controller whose queue
// receives what the triggers queue (it is never started, so nothing
// resolves unless a test says so). The bus is cleared when the battle goes.
#pragma once

#include "game/combat/BattleState.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEffectTracker.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/GridController.h"
#include "game/combat/GridSpace.h"
#include "game/combat/PersistentEffectTracker.h"
#include "game/combat/UnitController.h"
#include "game/model/Adventurer.h"
#include "game/model/CombatEffect.h"
#include "game/model/Globals.h"
#include "game/model/UnitInstance.h"
#include "tests/support/BattleBuilder.h"
#include "tests/support/GridPlaces.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace test {

class LastingBattle : public BattleBuilder {
public:
	LastingBattle()
	{
		CombatController::instance = &controller;
		PersistentEffectTracker::ResetTriggerChain();
	}

	~LastingBattle()
	{
		CombatEventManager::ClearAll();
	}

	// A unit in that slot of its side, standing at that place.
	UnitController& Hero(int slot, Place place, float health = 100.f, float speed = 5.f,
		ManaType manaType = ManaType::None)
	{
		return Put(*battle.heroObjects[static_cast<size_t>(slot)], *battle.playerController, slot, place, health,
			speed, manaType);
	}

	UnitController& Enemy(int slot, Place place, float health = 100.f, float speed = 5.f,
		ManaType manaType = ManaType::None)
	{
		return Put(*battle.enemyObjects[static_cast<size_t>(slot)], *battle.enemyController, slot, place, health,
			speed, manaType);
	}

	// The queue's records, oldest first.
	const std::deque<std::shared_ptr<CombatEffectTracker>>& Queue() const
	{
		return controller.CombatEffectQueue();
	}

	// Every queued record completes as the pump would after applying it.
	void CompleteAll(bool requirementsMet = true)
	{
		const std::deque<std::shared_ptr<CombatEffectTracker>> records = Queue();
		for(const std::shared_ptr<CombatEffectTracker>& record : records)
		{
			record->requirementsMet = requirementsMet;
			controller.RemoveCombatEffectFromQueue(record.get());
			CombatEventManager::CompleteCombatEffect(record.get());
		}
	}

	void ClearQueue()
	{
		for(const std::shared_ptr<CombatEffectTracker>& record : std::deque(Queue()))
			controller.RemoveCombatEffectFromQueue(record.get());
	}

	static PersistentEffectTracker* Tracker(const UnitController& unit, const PersistentEffect& effect)
	{
		return unit.GetPersistentEffect(&effect);
	}

	// A share of the unit's tracker of the effect, for a test that reads it
	// after it has left the unit.
	static std::shared_ptr<PersistentEffectTracker> Held(const UnitController& unit, const PersistentEffect& effect)
	{
		for(const std::shared_ptr<PersistentEffectTracker>& tracker : unit.persistentEffectTrackers)
			if(tracker->persistentEffect == &effect)
				return tracker;
		return nullptr;
	}

	CombatController controller{battle, CombatSettings{}};

private:
	UnitController& Put(UnitController& unit, TeamController& team, int slot, Place place, float health, float speed,
		ManaType manaType)
	{
		const bool enemy = team.playerSide == PlayerSide::Enemy;
		Adventurer& definition = NewDefinition(enemy, (enemy ? "enemy" : "hero") + std::to_string(slot), health, 10.f,
			speed);
		definition.manaType = manaType;
		return SeatAt(unit, team, slot, &definition, place);
	}
};

} // namespace test
