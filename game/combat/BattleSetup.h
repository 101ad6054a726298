// Builds a battle's state from the stage run, headless: the heroes of the
// run with their items, the enemies of the current battle with the group's
// multiplier, the battle's caster unit, and the stage condition on the
// heroes, the enemies and the caster as its flags say.
//
// The design data does not name the caster unit or the effect types that
// grow with an item's level; the settings carry them, with the types the
// item texts treat as upgraded as the default list.
#pragma once

#include "game/model/DefinitionEnums.h"

#include <functional>
#include <memory>
#include <vector>

class Adventurer;
class Battle;
class BattleItem;
class BattleState;
class CombatDie;
class GameController;
class Globals;
class StageAttempt;

// What a battle is built from.
struct BattleSettings {
	const Globals* globals = nullptr;
	std::shared_ptr<StageAttempt> stageAttempt;
	// The battle the screen that launched it handed over; none: the next
	// battle of the run's current group.
	const Battle* battle = nullptr;
	// The player's dice set.
	const CombatDie* currentCombatDie = nullptr;
	float challengeModifier = 1.f;
	// The battle's caster unit; none gives a caster without a definition.
	const Adventurer* casterUnit = nullptr;
	std::vector<EffectType> upgradedEffectTypes = DefaultUpgradedEffectTypes();
	// The level bonus of the player's entry for an item; none: 1.
	std::function<float(const BattleItem*)> itemLevelBonus;

	static std::vector<EffectType> DefaultUpgradedEffectTypes();
};


class BattleSetup {
public:
	BattleSetup() = delete;

	// The settings of the game's current run.
	static BattleSettings FromGame(const GameController& game);
	// Both sides placed, their lasting effects in place; none without a run.
	static std::unique_ptr<BattleState> Build(const BattleSettings& settings);
};
