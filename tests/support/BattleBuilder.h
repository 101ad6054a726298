// What every hand-made battle of the combat tests is built from: a battle
// state with its globals, design data made to order (unit definitions,
// abilities, effects, lasting effects) that outlives the battle, and the
// seating of a unit in a slot of its side, on a space of the grid. The
// fixtures of the combat tests derive from it and add what their cases need.
#pragma once

#include "game/combat/BattleState.h"
#include "game/combat/GridController.h"
#include "game/combat/GridSpace.h"
#include "game/combat/TeamController.h"
#include "game/combat/UnitController.h"
#include "game/model/Ability.h"
#include "game/model/Adventurer.h"
#include "game/model/CombatEffect.h"
#include "game/model/Globals.h"
#include "game/model/UnitInstance.h"
#include "tests/support/GridPlaces.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>

namespace test {

class BattleBuilder {
public:
	BattleBuilder();

	// A definition, hero or enemy, with these base stats (level 1 keeps them
	// as they are).
	Adventurer& NewDefinition(bool enemy, const std::string& name, float health, float attack, float speed);
	// Design data of the other kinds, named for messages and logs.
	CombatEffect& NewEffect(EffectType type, float value, const std::string& name);
	PersistentEffect& NewLasting(EffectType type, float value, const std::string& name);
	Ability& NewAbility(const std::string& name);
	// A lasting effect named "lasting1", "lasting2", ... in the order made.
	PersistentEffect& Lasting(EffectType type, float value = 1.f);
	// How many of each were made so far.
	size_t Definitions() const;
	size_t Lastings() const;

	// The unit in the slot of its team, given the definition at level 1 and
	// evolution 1, at full health; it stands nowhere.
	UnitController& Seat(UnitController& unit, TeamController& team, int slot, const Adventurer* definition);
	// The same, standing on that place of its side's grid and counted among
	// the battle's units.
	UnitController& SeatAt(UnitController& unit, TeamController& team, int slot, const Adventurer* definition,
		Place place);
	// A hero or an enemy in that slot, given the definition, standing at that place.
	UnitController& Hero(int slot, const Adventurer* definition, Place place);
	EnemyUnitController& Enemy(int slot, const Adventurer* definition, Place place);

private:
	// Declared first, so that the battle goes before what it refers to.
	std::deque<std::unique_ptr<Adventurer>> definitions;
	std::deque<CombatEffect> effects;
	std::deque<PersistentEffect> lastings;
	std::deque<Ability> abilities;

public:
	Globals globals;
	BattleState battle;
};



inline BattleBuilder::BattleBuilder()
{
	globals.baseCritBonus = 1.5f;
	battle.globals = &globals;
}

inline Adventurer& BattleBuilder::NewDefinition(bool enemy, const std::string& name, float health, float attack,
	float speed)
{
	std::unique_ptr<Adventurer> unit = enemy ? std::make_unique<EnemyUnit>() : std::make_unique<Adventurer>();
	unit->Health = health;
	unit->Attack = attack;
	unit->Speed = speed;
	unit->name = name;
	definitions.push_back(std::move(unit));
	return *definitions.back();
}

inline CombatEffect& BattleBuilder::NewEffect(EffectType type, float value, const std::string& name)
{
	CombatEffect& effect = effects.emplace_back();
	effect.effectType = type;
	effect.value = value;
	effect.name = name;
	return effect;
}

inline PersistentEffect& BattleBuilder::NewLasting(EffectType type, float value, const std::string& name)
{
	PersistentEffect& effect = lastings.emplace_back();
	effect.effectType = type;
	effect.value = value;
	effect.name = name;
	return effect;
}

inline Ability& BattleBuilder::NewAbility(const std::string& name)
{
	Ability& ability = abilities.emplace_back();
	ability.name = name;
	return ability;
}

inline PersistentEffect& BattleBuilder::Lasting(EffectType type, float value)
{
	return NewLasting(type, value, "lasting" + std::to_string(Lastings() + 1));
}

inline size_t BattleBuilder::Definitions() const
{
	return definitions.size();
}

inline size_t BattleBuilder::Lastings() const
{
	return lastings.size();
}

inline UnitController& BattleBuilder::Seat(UnitController& unit, TeamController& team, int slot,
	const Adventurer* definition)
{
	unit.Initialize(&team, std::make_shared<UnitInstance>(definition, 1, 1));
	team.unitControllers[static_cast<size_t>(slot)] = &unit;
	return unit;
}

inline UnitController& BattleBuilder::SeatAt(UnitController& unit, TeamController& team, int slot,
	const Adventurer* definition, Place place)
{
	Seat(unit, team, slot, definition);
	GridSpace* space = GridController::GetGridSpace(place.first, place.second, battle.layout.Spaces(team.playerSide));
	space->SetUnit(&unit);
	unit.SetGridSpace(space);
	battle.unitControllers.push_back(&unit);
	return unit;
}

inline UnitController& BattleBuilder::Hero(int slot, const Adventurer* definition, Place place)
{
	return SeatAt(*battle.heroObjects[static_cast<size_t>(slot)], *battle.playerController, slot, definition, place);
}

inline EnemyUnitController& BattleBuilder::Enemy(int slot, const Adventurer* definition, Place place)
{
	SeatAt(*battle.enemyObjects[static_cast<size_t>(slot)], *battle.enemyController, slot, definition, place);
	return *battle.enemyObjects[static_cast<size_t>(slot)];
}

} // namespace test
