// Small battles for the combat tests: a battle state with hand-made unit
// definitions and lasting effects, so that each case sets only the numbers
// it is about.
#pragma once

#include "game/combat/BattleState.h"
#include "game/combat/GridController.h"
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

class CombatUnits : public BattleBuilder {
public:
	// A definition with these base stats (level 1 keeps them as they are).
	const Adventurer* Definition(float health, float attack, float speed, bool enemy = false)
	{
		return &NewDefinition(enemy, "unit" + std::to_string(Definitions()), health, attack, speed);
	}

	// Hero slot i (or enemy slot i) given that definition at full health.
	UnitController& Hero(int slot, const Adventurer* definition)
	{
		return Seat(*battle.heroObjects[static_cast<size_t>(slot)], *battle.playerController, slot, definition);
	}

	EnemyUnitController& Enemy(int slot, const Adventurer* definition)
	{
		Seat(*battle.enemyObjects[static_cast<size_t>(slot)], *battle.enemyController, slot, definition);
		return *battle.enemyObjects[static_cast<size_t>(slot)];
	}

	// A lasting effect of that type and value.
	PersistentEffect& Lasting(EffectType type, float value)
	{
		return NewLasting(type, value, "effect" + std::to_string(Lastings() + 1));
	}

	// A requirement that never holds (its condition is None).
	static void NeverMet(PersistentEffect& effect)
	{
		CombatEffectRequirement requirement;
		requirement.modifyingUnit = ModifyingUnit::Owner;
		effect.requirements.push_back(requirement);
	}
};

// A battle whose sides are drawn as five letters for (Top, Front),
// (Top, Back), (Bottom, Front), (Bottom, Back) and the centre: L a living
// unit, D a dead one, . an empty space, and - for a centre the side lacks.
class Grids {
public:
	Grids(const std::string& heroes, const std::string& enemies)
	{
		Fill(units.battle.layout.gridSpaces, heroes, false);
		Fill(units.battle.layout.enemyGridSpaces, enemies, true);
	}

	UnitController* At(PlayerSide side, Place place)
	{
		GridSpace* space = GridController::GetGridSpace(place.first, place.second, units.battle.layout.Spaces(side));
		return space ? space->unitController : nullptr;
	}

	// A hero standing at that place (one is put there when the picture has none).
	UnitController& Attacker(Place place)
	{
		if(UnitController* unit = At(PlayerSide::Player, place))
			return *unit;
		UnitController& unit = units.Hero(3, units.Definition(10.f, 1.f, 1.f));
		Stand(unit, GridController::GetGridSpace(place.first, place.second, units.battle.layout.gridSpaces));
		return unit;
	}

	test::CombatUnits units;

private:
	void Fill(std::vector<GridSpace*>& spaces, const std::string& picture, bool enemy)
	{
		const Place places[] = {TF, TB, BF, BB, CC};
		int slot = 0;
		for(size_t i = 0; i < 5; ++i)
		{
			GridSpace* space = GridController::GetGridSpace(places[i].first, places[i].second, spaces);
			char mark = picture[i];
			if(mark == '-')
			{
				std::erase(spaces, space);
				continue;
			}
			if(mark == '.')
				continue;
			UnitController* unit = nullptr;
			if(slot < 3)
				unit = enemy ? static_cast<UnitController*>(&units.Enemy(slot, units.Definition(10.f, 1.f, 1.f, true)))
					: &units.Hero(slot, units.Definition(10.f, 1.f, 1.f));
			else
				unit = &extra.emplace_back();
			++slot;
			unit->playerSide = enemy ? PlayerSide::Enemy : PlayerSide::Player;
			unit->alive = mark == 'L';
			Stand(*unit, space);
		}
	}

	static void Stand(UnitController& unit, GridSpace* space)
	{
		unit.gridSpace = space;
		space->unitController = &unit;
	}

	std::deque<UnitController> extra;
};

} // namespace test
