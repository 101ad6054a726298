/*
 * Answers lookups by scanning the design lists from the front on each call, without caching.
 */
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

const std::string* Globals::GetStatusEffectVFX(StatusEffectType type) const
{
	// StatusEffectVFX defaults to None, so without this test an entry left untyped would match.
	if(type == StatusEffectType::None)
		return nullptr;
	// The result points into this vector, so it is valid only while the list is not changed.
	for(const StatusEffectVFX& entry : statusEffectVFX)
		if(entry.statusEffectType == type)
			return &entry.vfx;
	return nullptr;
}
