#include "game/model/Globals.h"

#include "game/model/Levels.h"

#include <algorithm>

int Globals::MaxPlayerLevel() const
{
	int highest = 0;
	for(const PlayerLevel* level : playerLevels)
		if(level)
			highest = std::max(highest, level->level);
	return highest;
}
