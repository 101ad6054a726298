// Small battles for the dice, move and planner tests: hand-made faces, a
// dice set, unit definitions with special abilities of a mana colour and
// cost, placed on a battle state's grid.
#pragma once

#include "game/combat/BattleState.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/GridController.h"
#include "game/combat/GridSpace.h"
#include "game/combat/TeamDice.h"
#include "game/model/Ability.h"
#include "game/model/Adventurer.h"
#include "game/model/CombatDie.h"
#include "game/model/CombatEffect.h"
#include "game/model/Globals.h"
#include "game/model/StageAttempt.h"
#include "game/model/UnitInstance.h"
#include "tests/support/GridPlaces.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace test {

class DiceBattle {
public:
	DiceBattle()
	{
		globals.baseCritBonus = 1.5f;
		battle.globals = &globals;
		battle.stageAttempt = std::make_shared<StageAttempt>();
		const DieResultType types[] = {DieResultType::BlueMana, DieResultType::RedMana, DieResultType::GoldMana,
			DieResultType::Move, DieResultType::Tokens, DieResultType::DoubleTokens, DieResultType::Skull};
		for(DieResultType type : types)
		{
			DieResult& face = faces[type];
			face.type = type;
			face.tokens = type == DieResultType::DoubleTokens ? 4 : type == DieResultType::Tokens ? 2 : 1;
			combatDie.dieResults.push_back({&face, 1.f});
		}
		battle.playerController->combatDie = &combatDie;
		battle.enemyController->combatDie = &combatDie;
		heroDice.Initialize(battle.playerController.get());
		enemyDice.Initialize(battle.enemyController.get());
	}

	~DiceBattle()
	{
		CombatEventManager::ClearAll();
	}

	DieResult* Face(DieResultType type)
	{
		return &faces[type];
	}

	// A throw of the four faces named by letters: B blue, R red, G gold,
	// M move, T tokens, D double tokens, S skull.
	DiceResults Throw(const std::string& letters)
	{
		DiceResults result;
		for(size_t i = 0; i < result.diceResults.size() && i < letters.size(); ++i)
			result.diceResults[i] = Face(Letter(letters[i]));
		return result;
	}

	static DieResultType Letter(char letter)
	{
		switch(letter)
		{
			case 'B': return DieResultType::BlueMana;
			case 'R': return DieResultType::RedMana;
			case 'G': return DieResultType::GoldMana;
			case 'M': return DieResultType::Move;
			case 'T': return DieResultType::Tokens;
			case 'D': return DieResultType::DoubleTokens;
			default: return DieResultType::Skull;
		}
	}

	// A definition whose special ability is of that colour and cost.
	Adventurer* Definition(ManaType manaType, int cost, bool enemy = false)
	{
		std::unique_ptr<Adventurer> unit = enemy ? std::make_unique<EnemyUnit>() : std::make_unique<Adventurer>();
		unit->Health = 100.f;
		unit->Attack = 10.f;
		unit->Speed = 1.f;
		unit->name = (enemy ? "enemy" : "hero") + std::to_string(definitions.size());
		Ability& ability = abilities.emplace_back();
		ability.name = unit->name + ".special";
		ability.manaType = manaType;
		ability.cost = cost;
		unit->ability = &ability;
		definitions.push_back(std::move(unit));
		return definitions.back().get();
	}

	UnitController& Hero(int slot, const Adventurer* definition, Place place)
	{
		return Put(*battle.heroObjects[static_cast<size_t>(slot)], *battle.playerController, slot, definition,
			place);
	}

	EnemyUnitController& Enemy(int slot, const Adventurer* definition, Place place)
	{
		Put(*battle.enemyObjects[static_cast<size_t>(slot)], *battle.enemyController, slot, definition, place);
		return *battle.enemyObjects[static_cast<size_t>(slot)];
	}

	PersistentEffect& Lasting(EffectType type, float value)
	{
		PersistentEffect& effect = lastings.emplace_back();
		effect.effectType = type;
		effect.value = value;
		effect.name = "lasting" + std::to_string(lastings.size());
		return effect;
	}

	// The dice as letters, lower case for an assigned die.
	static std::string Letters(const TeamDice& teamDice)
	{
		std::string letters;
		for(const Die& die : teamDice.dice)
		{
			const char* all = "BRGMTDS";
			char letter = die.dieResult ? all[static_cast<int>(die.dieResult->type)] : '?';
			letters += die.assigned ? static_cast<char>(letter - 'A' + 'a') : letter;
		}
		return letters;
	}

	Globals globals;
	BattleState battle;
	CombatDie combatDie;
	TeamDice heroDice;
	TeamDice enemyDice;

private:
	UnitController& Put(UnitController& unit, TeamController& team, int slot, const Adventurer* definition,
		Place place)
	{
		unit.Initialize(&team, std::make_shared<UnitInstance>(definition, 1, 1));
		team.unitControllers[static_cast<size_t>(slot)] = &unit;
		GridSpace* space = GridController::GetGridSpace(place.first, place.second,
			battle.layout.Spaces(team.playerSide));
		space->SetUnit(&unit);
		unit.SetGridSpace(space);
		battle.unitControllers.push_back(&unit);
		return unit;
	}

	std::map<DieResultType, DieResult> faces;
	std::deque<std::unique_ptr<Adventurer>> definitions;
	std::deque<Ability> abilities;
	std::deque<PersistentEffect> lastings;
};

} // namespace test
