// Unit definitions: heroes (Adventurer) and the enemies they fight
// (EnemyUnit, an Adventurer with enemy settings). Heroes and enemies share one
// id space, so that lists of units (a trait's targets, scripted critical hits)
// can name either.
#pragma once

#include "game/model/DefinitionEnums.h"
#include "game/model/ValueRecords.h"

#include <optional>
#include <string>
#include <vector>

class Ability;
class BattleItem;
class EnemyAI;
class ItemType;
class LocaleText;
class PersistentEffect;
class Rarity;
class UnitShard;

// A hero's special indicator in battle: an icon, greyed while one condition
// holds, and a number tied to one lasting effect or to the unit's tokens,
// green or red while its conditions hold. Conditions are tested only when
// an effect is watched.
struct UnitEffectIcon {
	Icon effectIcon;
	bool showText = false;
	EffectText effectText = EffectText::None;
	const PersistentEffect* persistentEffect = nullptr;
	EffectCondition disabledSpriteCondition = EffectCondition::None;
	float disabledSpriteValue = 0.f;
	EffectCondition greenTextCondition = EffectCondition::None;
	float greenTextValue = 0.f;
	EffectCondition redTextCondition = EffectCondition::None;
	float redTextValue = 0.f;
};

// Equipment a hero prefers for one slot, best first.
struct PreferredItems {
	const ItemType* itemType = nullptr;
	std::vector<const BattleItem*> battleItems;
};


// Equipment of one rarity suggested for a hero.
struct RecommendedItems {
	const Rarity* rarity = nullptr;
	std::vector<const BattleItem*> battleItems;
};


class Adventurer {
public:
	virtual ~Adventurer() = default;
	// The kind's name as the content files write it.
	virtual const char* KindName() const;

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

	// What the first armory screen suggests to equip: by rarity, and the
	// preferred order within each slot.
	std::vector<RecommendedItems> recommendedItems;
	std::vector<PreferredItems> preferredItems;

	// Presentation of the body in battle and on the hero screens.
	float meleeAttackOffset = 0.f;
	float healthBarVerticalOffset = 0.f;
	Vector3 combatOffset;
	Vector3 unitOffset;
	float deathTime = 1.f;
	// The special indicator; none for a unit that shows none.
	std::optional<UnitEffectIcon> unitEffectIcon;
};


class EnemyUnit : public Adventurer {
public:
	const char* KindName() const override;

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
