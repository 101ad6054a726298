// A run's progress through one enemy group: how many of its battles are won,
// and the levels and multipliers its enemies get in this run. The stage it
// reads them from is the run's stage, or for a defense run the defense stage,
// whose levels and multipliers apply to the borrowed groups.
#pragma once

#include <memory>

class Battle;
class EnemyGroup;
class Globals;
class LocaleText;
class Stage;

class EnemyGroupTracker {
public:
	// An empty tracker, as the save fills it.
	EnemyGroupTracker() = default;
	// A group of a new run, at its index in the stage; none of its battles won.
	EnemyGroupTracker(const EnemyGroup* newEnemyGroup, const Stage* newStage, int newStatInt);

	// The battle to fight next: the last one stays current once all are won,
	// so the group's boss battle is what a finished group shows; none past
	// that or without battles.
	const Battle* CurrentBattle() const;
	// All battles won; never for a group without battles.
	bool Defeated() const;
	// The group's last battle, or none.
	const Battle* BossBattle() const;
	int BattlesCompleted() const;
	void SetBattlesCompleted(int value);

	// The group's id (0 without one) and its boss's own name (the run's name
	// for the boss is bossName).
	int ID() const;
	const LocaleText* BossName() const;

	// Enemy levels and multipliers: from the stage when the tracker has one,
	// else the copies taken at creation.
	int EnemyLevel() const;
	int EnemyEvoLevel() const;
	float EnemyStatModifier() const;
	float BossStatModifier() const;
	// The power the map marker and the group popup show, from the boss battle.
	float Power(const Globals& globals) const;

public:
	const EnemyGroup* enemyGroup = nullptr;
	int battlesCompleted = 0;
	int enemyLevel = 0;
	const Stage* stage = nullptr;
	int enemyEvoLevel = 0;
	int enemyStatInt = 0;
	const LocaleText* bossName = nullptr;
};
