#include "game/combat/EnemyController.h"

#include "game/combat/BattleState.h"
#include "game/combat/EnemyUnitController.h"
#include "game/model/EnemyGroup.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/UnitInstance.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdlib>

EnemyController::EnemyController()
{
	playerSide = PlayerSide::Enemy;
}

void EnemyController::Initialize(const StageAttempt& stageAttempt,
	const std::array<UnitController*, Slots>& unitObjects, std::vector<GridSpace*>* newGridSpaces,
	const Battle* handedOver)
{
	const EnemyGroupTracker* group = stageAttempt.currentEnemyGroup.get();
	const Battle* current = group ? group->CurrentBattle() : nullptr;
	// The group's multiplier is by the battle's place in it, so only one of
	// its own battles can stand in for the current one.
	if(handedOver && group && group->enemyGroup) {
		const std::vector<Battle>& own = group->enemyGroup->battles;
		if(std::any_of(own.begin(), own.end(), [handedOver](const Battle& each) { return &each == handedOver; }))
			current = handedOver;
		else
			engine::Log::Warning("The battle handed over is not one of the current group's: its next battle is fought");
	}
	if(!current || !group->enemyGroup)
	{
		engine::Log::Warning("The run has no battle to fight: the enemy side stays empty");
		TeamController::Initialize(newGridSpaces);
		return;
	}
	const std::vector<Battle>& battles = group->enemyGroup->battles;
	size_t index = static_cast<size_t>(current - battles.data());

	if(current->enemyCombatDice)
		combatDie = current->enemyCombatDice;
	else if(stageAttempt.stage && stageAttempt.stage->combatDice)
		combatDie = stageAttempt.stage->combatDice;

	const auto& modifier = group->enemyGroup->enemyStatsModifier;
	if(modifier && index < modifier->modifiers.size())
	{
		// A multiplier of nothing would leave the enemies without health;
		// such a group keeps its enemies as they are.
		float value = modifier->modifiers[index] * group->EnemyStatModifier();
		if(value > 0.f)
			enemyStatModifier = value;
		else
			engine::Log::Warning("Enemy group {} gives battle {} a stat multiplier of {}; using 1",
				group->enemyGroup->name, index, value);
	}

	std::vector<const EnemyUnit*> enemies = SortedEnemies(current->enemies);
	for(size_t i = 0; i < enemies.size() && i < unitObjects.size(); ++i)
	{
		UnitController* unit = unitObjects[i];
		if(!unit || !enemies[i])
			continue;
		unit->Activate();
		auto instance = std::make_shared<UnitInstance>(enemies[i], group->EnemyLevel(), group->EnemyEvoLevel());
		instance->enemyStatModifier = enemyStatModifier;
		instance->globals = battle ? battle->globals : nullptr;
		unit->Initialize(this, std::move(instance));
		unitControllers[i] = unit;
	}
	TeamController::Initialize(newGridSpaces);
}

float EnemyController::BaseEnemyStatMultiplier() const
{
	return enemyStatModifier;
}

float EnemyController::EnemyStatMultiplier() const
{
	return enemyStatModifier * challengeModifier;
}

void EnemyController::SetEnemyStatMultiplier(float value)
{
	enemyStatModifier = value;
}

std::vector<const EnemyUnit*> EnemyController::SortedEnemies(const std::vector<const EnemyUnit*>& enemies)
{
	// Descending absolute melee priority with the battle's own small sorts:
	// two enemies swap only when the second is stronger; three go through
	// the compare-and-swaps (first, second), (first, third), (second, third),
	// which can reorder tied enemies; four or more are insertion sorted,
	// which keeps ties in list order.
	std::vector<const EnemyUnit*> sorted = enemies;
	auto priority = [](const EnemyUnit* enemy) { return enemy ? std::abs(enemy->meleePriority) : 0; };
	auto swapIfStronger = [&](size_t a, size_t b) {
		if(priority(sorted[b]) > priority(sorted[a]))
			std::swap(sorted[a], sorted[b]);
	};
	if(sorted.size() == 2)
		swapIfStronger(0, 1);
	else if(sorted.size() == 3)
	{
		swapIfStronger(0, 1);
		swapIfStronger(0, 2);
		swapIfStronger(1, 2);
	}
	else
		for(size_t i = 1; i < sorted.size(); ++i)
			for(size_t j = i; j > 0 && priority(sorted[j]) > priority(sorted[j - 1]); --j)
				std::swap(sorted[j - 1], sorted[j]);
	return sorted;
}
