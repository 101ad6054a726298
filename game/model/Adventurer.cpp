#include "game/model/Adventurer.h"

const char* Adventurer::KindName() const
{
	return "Adventurer";
}

const char* EnemyUnit::KindName() const
{
	return "EnemyUnit";
}
