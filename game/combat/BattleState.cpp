/*
 * Creates the two teams and all eight unit objects up front, each pointing back to this state,
 * which is why the state must stay at one address.
 */
#include "game/combat/BattleState.h"

#include <algorithm>

BattleState::BattleState()
	: playerController(std::make_unique<PlayerController>()), enemyController(std::make_unique<EnemyController>())
{
	playerController->battle = this;
	enemyController->battle = this;
	for(auto& hero : heroObjects)
	{
		hero = std::make_unique<UnitController>();
		hero->battle = this;
	}
	for(auto& enemy : enemyObjects)
	{
		enemy = std::make_unique<EnemyUnitController>();
		enemy->battle = this;
		enemy->playerSide = PlayerSide::Enemy;
	}
}

// Units go before the teams they point to.
BattleState::~BattleState()
{
	// These resets run before member destruction begins, so both teams still exist while the units
	// are torn down.
	combatCaster.reset();
	for(auto& enemy : enemyObjects)
		enemy.reset();
	for(auto& hero : heroObjects)
		hero.reset();
}

bool BattleState::IsUpgradedEffectType(EffectType effectType) const
{
	return std::find(upgradedEffectTypes.begin(), upgradedEffectTypes.end(), effectType)
		!= upgradedEffectTypes.end();
}
