// Unit definitions: heroes (Adventurer) and the enemies they fight
// (EnemyUnit, an Adventurer with enemy settings). Heroes and enemies share one
// id space, so that lists of units (a trait's targets, scripted critical hits)
// can name either.
#pragma once

#include "game/model/DefinitionEnums.h"
#include "game/model/ValueRecords.h"

#include <string>
#include <vector>

class Ability;
class EnemyUnit;
class EnemyAI;
class LocaleText;
class UnitShard;

class Adventurer {
public:
	virtual ~Adventurer() = default;
	// The kind's name as the content files write it.
	virtual const char* KindName() const;
	// The definition as an enemy's; null for a hero's.
	virtual const EnemyUnit* AsEnemyUnit() const;

	// Identity.
	int id = 0;
	std::string name;

	// Display.
	const LocaleText* characterName = nullptr;
	const LocaleText* characterDescription = nullptr;
	const LocaleText* title = nullptr;
	Icon icon;

	// Base values at level 1; the growth formula raises them with level and
	// evolution.
	float basePower = 0.f;
	float Health = 0.f;
	float Attack = 0.f;
	float abilityPower = 0.f;
	float Speed = 0.f;
	float critChance = 0.1f;
	float critBonus = 1.5f;

	ManaType manaType = ManaType::Blue;
	RangeType rangeType = RangeType::None;
	// Order in which the units of a side take their places on the grid.
	int meleePriority = 0;

	// Abilities: the turn's default attack, the attack under control effects,
	// the passive, the main special, the critical one and further specials.
	const Ability* basicAttack = nullptr;
	const Ability* controlledAttack = nullptr;
	const Ability* passiveAbility = nullptr;
	const Ability* ability = nullptr;
	const Ability* criticalAbility = nullptr;
	std::vector<const Ability*> secondaryAbilities;

	// Evolution level of a newly unlocked hero, and the shards that unlock and
	// evolve it.
	int startingEvoLevel = 0;
	const UnitShard* shardType = nullptr;

	// Presentation of the body in battle and on the hero screens.
	float meleeAttackOffset = 0.f;
	float healthBarVerticalOffset = 0.f;
	Vector3 combatOffset;
	Vector3 unitOffset;
	float deathTime = 1.f;
};


class EnemyUnit : public Adventurer {
public:
	const char* KindName() const override;
	const EnemyUnit* AsEnemyUnit() const override;

	// Names the unit can bear as a group boss; a run keeps the chosen index.
	std::vector<const LocaleText*> enemyNames;
	// Takes the centre space of the enemy grid.
	bool largeEnemy = false;
	// Bosses lead a stage's enemy list.
	bool boss = false;
	// Tips the defeat popup shows.
	std::vector<const LocaleText*> enemyTips;

	// How the enemy planner scores this kind; none: it never readies its
	// ability and never asks to be moved.
	const EnemyAI* enemyAi = nullptr;
};


// A list of units: the units that score a critical hit in one round of a
// scripted battle.
struct Adventurers {
	std::vector<const Adventurer*> adventurers;
};
