// Small battles for the combat tests: a battle state with hand-made unit
// definitions and lasting effects, so that each case sets only the numbers
// it is about. Definitions live in the fixture and outlive the battle.
#pragma once

#include "game/combat/BattleState.h"
#include "game/combat/UnitController.h"
#include "game/model/Adventurer.h"
#include "game/model/CombatEffect.h"
#include "game/model/Globals.h"
#include "game/model/UnitInstance.h"

#include <deque>
#include <memory>

namespace test {

class CombatUnits {
public:
	CombatUnits()
	{
		globals.baseCritBonus = 1.5f;
		battle.globals = &globals;
	}

	// A definition with these base stats (level 1 keeps them as they are).
	const Adventurer* Definition(float health, float attack, float speed, bool enemy = false)
	{
		std::unique_ptr<Adventurer> unit = enemy ? std::make_unique<EnemyUnit>() : std::make_unique<Adventurer>();
		unit->Health = health;
		unit->Attack = attack;
		unit->Speed = speed;
		unit->name = "unit" + std::to_string(definitions.size());
		definitions.push_back(std::move(unit));
		return definitions.back().get();
	}

	// Hero slot i (or enemy slot i) given that definition at full health.
	UnitController& Hero(int slot, const Adventurer* definition)
	{
		return Place(*battle.heroObjects[static_cast<size_t>(slot)], *battle.playerController, slot, definition);
	}

	EnemyUnitController& Enemy(int slot, const Adventurer* definition)
	{
		Place(*battle.enemyObjects[static_cast<size_t>(slot)], *battle.enemyController, slot, definition);
		return *battle.enemyObjects[static_cast<size_t>(slot)];
	}

	// A lasting effect of that type and value.
	PersistentEffect& Lasting(EffectType type, float value)
	{
		auto& effect = effects.emplace_back();
		effect.effectType = type;
		effect.value = value;
		effect.name = "effect" + std::to_string(effects.size());
		return effect;
	}

	// A requirement that never holds (its condition is None).
	static void NeverMet(PersistentEffect& effect)
	{
		CombatEffectRequirement requirement;
		requirement.modifyingUnit = ModifyingUnit::Owner;
		effect.requirements.push_back(requirement);
	}

	Globals globals;
	BattleState battle;

private:
	UnitController& Place(UnitController& unit, TeamController& team, int slot, const Adventurer* definition)
	{
		unit.Initialize(&team, std::make_shared<UnitInstance>(definition, 1, 1));
		team.unitControllers[static_cast<size_t>(slot)] = &unit;
		return unit;
	}

	std::deque<std::unique_ptr<Adventurer>> definitions;
	std::deque<PersistentEffect> effects;
};

} // namespace test
