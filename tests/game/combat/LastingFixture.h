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
#include "tests/support/GridPlaces.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace test {

class LastingBattle {
public:
	LastingBattle()
	{
		globals.baseCritBonus = 1.5f;
		battle.globals = &globals;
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

	PersistentEffect& Lasting(EffectType type, float value = 1.f)
	{
		PersistentEffect& effect = effects.emplace_back();
		effect.effectType = type;
		effect.value = value;
		effect.name = "lasting" + std::to_string(effects.size());
		return effect;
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

	Globals globals;
	BattleState battle;
	CombatController controller{battle, CombatSettings{}};
	std::deque<std::unique_ptr<Adventurer>> definitions;

private:
	UnitController& Put(UnitController& unit, TeamController& team, int slot, Place place, float health, float speed,
		ManaType manaType)
	{
		std::unique_ptr<Adventurer> definition = team.playerSide == PlayerSide::Enemy
			? std::make_unique<EnemyUnit>() : std::make_unique<Adventurer>();
		definition->Health = health;
		definition->Attack = 10.f;
		definition->Speed = speed;
		definition->manaType = manaType;
		definition->name = (team.playerSide == PlayerSide::Enemy ? "enemy" : "hero") + std::to_string(slot);
		definitions.push_back(std::move(definition));
		unit.Initialize(&team, std::make_shared<UnitInstance>(definitions.back().get(), 1, 1));
		team.unitControllers[static_cast<size_t>(slot)] = &unit;
		GridSpace* space = GridController::GetGridSpace(place.first, place.second, battle.layout.Spaces(team.playerSide));
		space->SetUnit(&unit);
		unit.SetGridSpace(space);
		battle.unitControllers.push_back(&unit);
		return unit;
	}

	std::deque<PersistentEffect> effects;
};

} // namespace test
