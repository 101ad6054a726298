// One run of the player's team through a stage or the day's defense stage,
// from its start on the Campaign screen until it is completed or abandoned.
#pragma once

#include "game/model/DefinitionEnums.h"
#include "game/model/Globals.h"
#include "game/model/UnitInstance.h"

#include <array>
#include <memory>
#include <vector>

class BattleItem;
class CollectionItem;
class DefenseStage;
class DropReward;
class EnemyGroup;
class Item;
class ItemType;
class LocaleText;
class Stage;
class Trait;


// One hero of a run with the equipment bought for it in the stage armory
// (StageUnitTracker.cpp). Slot k holds an item whose type is entry k of
// Globals::itemTypes, so a hero wears at most one item of each type. The
// stats here are the preview the armory and the hero panels show; the
// battle applies the items to its units itself.
class StageUnitTracker {
public:
	StageUnitTracker() = default;
	explicit StageUnitTracker(std::shared_ptr<UnitInstance> newUnitInstance);

	// Values no rule reads.
	int Tokens() const;
	void SetTokens(int value);
	float CurrentHealth() const;
	void SetCurrentHealth(float value);

	// The hero's power and stats with the equipped items' bonuses: health,
	// attack and speed bonuses multiply, the others add; 0 without a hero.
	float Power() const;
	float MaxHealth() const;
	float Attack() const;
	float AbilityPower() const;
	float Speed() const;
	float Armor() const;
	float CriticalChance() const;
	float CriticalPotency() const;

	// Bonus of one effect type: over the equipped items, each item's own
	// value, or its value times its collection level bonus.
	float GetTotalEffectTypeValue(EffectType effectType) const;
	static float GetItemEffectValue(const CollectionItem* collectionItem, EffectType effectType);
	static float GetItemEffectValue(const BattleItem* battleItem, EffectType effectType);

	// Slots: the price of the next item by the number equipped, what is worn,
	// and equipping into the slot of the item's type (-1: the type has no slot).
	int NextItemCost() const;
	bool ItemTypeAlreadyEquipped(const ItemType* itemType) const;
	bool ItemTypeAlreadyEquipped(const BattleItem* battleItem) const;
	const BattleItem* ItemTypeItem(const ItemType* itemType) const;
	bool ItemAlreadyEquipped(const BattleItem* battleItem) const;
	bool HasOpenSlot() const;
	bool NeedsMoreSlots() const;
	const BattleItem* GetCurrentItem(const BattleItem* battleItem) const;
	int EquipItem(const BattleItem* battleItem);
	// The slot of an item type: its index in Globals::itemTypes, -1 when absent.
	static int SlotOf(const ItemType* itemType);

public:
	std::shared_ptr<UnitInstance> unitInstance;
	std::array<const BattleItem*, Globals::ItemSlots> battleItems{};
	int tokens = 0;
	float currentHealth = 0.f;
};


// Progress through one enemy group of a run.
class EnemyGroupTracker {
public:
	const EnemyGroup* enemyGroup = nullptr;
	int battlesCompleted = 0;
	int enemyLevel = 0;
	const Stage* stage = nullptr;
	int enemyEvoLevel = 0;
	int enemyStatInt = 0;
	const LocaleText* bossName = nullptr;
};


// The day's defense offer: a rolled stage map and condition.
class DefenseStageInstance {
public:
	const Trait* condition = nullptr;
	const Stage* stage = nullptr;
	std::vector<const EnemyGroup*> enemyGroups;
	std::vector<const Trait*> conditions;
	const DefenseStage* defenseStage = nullptr;
};


// Records of the run are shared: the save refers to one from several places,
// and screens keep them while the run changes.
class StageAttempt {
public:
	bool valid = false;
	const Stage* stage = nullptr;
	std::shared_ptr<DefenseStageInstance> defenseStageInstance;
	// Trackers are shared: the current group is one of them.
	std::vector<std::shared_ptr<EnemyGroupTracker>> enemyGroupTrackers;
	std::shared_ptr<EnemyGroupTracker> currentEnemyGroup;
	int maxHeroDeaths = 0;
	int revivesUsed = 0;
	std::vector<std::shared_ptr<StageUnitTracker>> stageUnitTrackers;
	std::shared_ptr<StageUnitTracker> currentArmoryUnit;
	int combatTokens = 0;
	std::vector<const DropReward*> dropRewards;
	bool showArmory = false;
	std::vector<const Item*> armoryItems;
	std::vector<const Item*> discardedItems;
	bool teamDefeated = false;
	std::vector<const Trait*> enemyTraits;
};
