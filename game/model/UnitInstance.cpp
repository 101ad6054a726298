#include "game/model/UnitInstance.h"

#include "game/model/Adventurer.h"

UnitInstance::UnitInstance(const Adventurer* newUnit, bool unlock)
	: unit(newUnit), evoLevel(newUnit ? newUnit->startingEvoLevel : 1), unlocked(unlock)
{
}



UnitInstance::UnitInstance(const Adventurer* newUnit, int newLevel, int newEvoLevel)
	: unit(newUnit), level(newLevel), evoLevel(newEvoLevel), unlocked(true)
{
}
