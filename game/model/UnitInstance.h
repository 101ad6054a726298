// One concrete unit built from a definition: every hero the player has
// (owned or still locked) and, in battle, every enemy and the battle's caster.
//
// Stats grow from the definition's base values with one formula,
// ceil(base + (base * g) * (level - 1)) in float, where g is the growth factor
// of the evolution level (Globals::evoLevels). The order of the operations is
// part of the rule: a different order, or double precision, moves some
// results across a whole number and changes the stat shown and fought with.
//
// Paying for a level-up, an evolution or an unlock is the hero screen's
// business; the operations here only change the instance and schedule a save.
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

	// Level and evolution as the debug tools set them: each change is saved.
	int UnitLevel() const;
	void SetUnitLevel(int value);
	int EvoLevel() const;
	void SetEvoLevel(int value);

	// Stats at the current level and evolution; 0 without a definition.
	float MaxHealth() const;
	float Attack() const;
	float Speed() const;
	float AbilityPower() const;
	// For an enemy, times the stat multiplier of the battle it fights in.
	float Power() const;
	float CritChance() const;
	float CritBonus() const;
	// The stats before the last evolution, for the evolution popup.
	float OldHealth() const;
	float OldAttack() const;
	float OldSpeed() const;
	// Equipment slots the hero's level opens: 3, 4 from level 35, 5 from level 45.
	int ItemSlots() const;

	// What the hero screens offer. ShardsNeeded is the price of the next
	// evolution, or of the unlock while the hero is locked.
	bool CanBeLeveledUp() const;
	int ShardsNeeded() const;
	int ShardsLeft() const;
	bool CanBeEvolved() const;
	bool CanBeUnlocked() const;
	bool CanBeUpgraded() const;

	// Progressions, paid for by the caller.
	void LevelUp();
	void Evolve();
	void Unlock();

	// The hero's own slots, which nothing fills: equipment during a stage
	// run lives in StageUnitTracker.
	void AddBattleItem(const BattleItem* battleItem);
	void RemoveBattle(const BattleItem* battleItem);
	void ClearBattleItems();

	// The growth formula for a base value at a level and a growth factor.
	static float Grown(float base, float growth, int level);

private:
	// The growth factor of an evolution level, and a base grown with it.
	float Growth(int evolution) const;
	float GrownAt(float base, int evolution) const;

public:
	const Adventurer* unit = nullptr;
	int level = 1;
	int evoLevel = 1;
	std::array<const BattleItem*, Globals::ItemSlots> battleItems{};
	bool unlocked = false;
	// An enemy's: the stat multiplier of the battle that fields it (1 outside
	// a battle). Never saved.
	float enemyStatModifier = 1.f;
	// The pack's globals, for an instance made without a running game (the
	// battle runner's heroes, every battle's enemies); none: the game's.
	const Globals* globals = nullptr;
};
