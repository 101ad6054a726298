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
#include "tests/support/BattleBuilder.h"
#include "tests/support/GridPlaces.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace test {

class DiceBattle : public BattleBuilder {
public:
	DiceBattle()
	{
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
		Adventurer& unit = NewDefinition(enemy, (enemy ? "enemy" : "hero") + std::to_string(Definitions()), 100.f,
			10.f, 1.f);
		Ability& ability = NewAbility(unit.name + ".special");
		ability.manaType = manaType;
		ability.cost = cost;
		unit.ability = &ability;
		return &unit;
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

	CombatDie combatDie;
	TeamDice heroDice;
	TeamDice enemyDice;

private:
	std::map<DieResultType, DieResult> faces;
};

} // namespace test
