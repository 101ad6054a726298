// One concrete unit built from a definition: every hero the player has
// (owned or still locked) and, in battle, every enemy and the battle's caster.
#pragma once

#include "game/model/Globals.h"

#include <array>

class Adventurer;
class BattleItem;

class UnitInstance {
public:
	// No definition, level 1, evolution 1, locked.
	UnitInstance() = default;
	// A hero of the player's list: level 1 at the definition's starting evolution.
	UnitInstance(const Adventurer* newUnit, bool unlock);
	// An enemy or the battle's caster: the given level and evolution, unlocked.
	UnitInstance(const Adventurer* newUnit, int newLevel, int newEvoLevel);

public:
	const Adventurer* unit = nullptr;
	int level = 1;
	int evoLevel = 1;
	std::array<const BattleItem*, Globals::ItemSlots> battleItems{};
	bool unlocked = false;
};
