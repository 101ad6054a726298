// Everything one battle's rules work on, built headless by BattleSetup: the
// two sides and their four unit objects each, the spaces, the battle's
// caster unit, the list of all units, the damage-meter rows, and what the
// rules read from outside the battle (design data, the stage run, the dice
// set, item levels). The battle's flow steps this state; nothing in it draws.
//
// Units, trackers and teams answer questions on the combat event bus while
// they exist; their subscriptions end when the state is destroyed. The flow
// still clears the bus when the battle ends.
#pragma once

#include "game/combat/BattleLayout.h"
#include "game/combat/EnemyController.h"
#include "game/combat/EnemyUnitController.h"
#include "game/combat/PlayerController.h"
#include "game/combat/UnitController.h"
#include "game/model/DefinitionEnums.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class BattleItem;
class CombatDie;
class Globals;
class StageAttempt;
class Trait;

// One damage-meter row.
struct UnitDamage {
	UnitController* unitController = nullptr;
	float damage = 0.f;
};


class BattleState {
public:
	BattleState();
	~BattleState();
	BattleState(const BattleState&) = delete;
	BattleState& operator=(const BattleState&) = delete;

	// Whether an item effect of that type grows with the item's level.
	bool IsUpgradedEffectType(EffectType effectType) const;

public:
	// What the rules read from outside.
	const Globals* globals = nullptr;
	std::shared_ptr<StageAttempt> stageAttempt;
	const CombatDie* currentCombatDie = nullptr;
	// The level bonus of the player's entry for an item; 1 without one.
	std::function<float(const BattleItem*)> itemLevelBonus;
	std::vector<EffectType> upgradedEffectTypes;
	const Trait* condition = nullptr;

	// The spaces and the two sides.
	BattleLayout layout;
	std::unique_ptr<PlayerController> playerController;
	std::unique_ptr<EnemyController> enemyController;
	std::array<std::unique_ptr<UnitController>, TeamController::Slots> heroObjects;
	std::array<std::unique_ptr<EnemyUnitController>, TeamController::Slots> enemyObjects;
	// Owns the battle's own effects; in no slot and no list of units.
	std::unique_ptr<UnitController> combatCaster;

	// Heroes then enemies, in slot order after placement.
	std::vector<UnitController*> unitControllers;
	std::vector<UnitDamage> unitsDamage;
	// The team that acts first this round.
	TeamController* firstTeam = nullptr;
};
