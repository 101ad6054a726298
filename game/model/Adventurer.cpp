/*
 * Virtual KindName lets code that holds an Adventurer learn which class the unit is.
 */
#include "game/model/Adventurer.h"

const char* Adventurer::KindName() const
{
	return "Adventurer";
}

const EnemyUnit* Adventurer::AsEnemyUnit() const
{
	return nullptr;
}

const char* EnemyUnit::KindName() const
{
	return "EnemyUnit";
}

const EnemyUnit* EnemyUnit::AsEnemyUnit() const
{
	return this;
}
