// Everything the player can own. The kinds form a class hierarchy because the
// rules tell them apart by class, in a fixed order: equipment (BattleItem)
// first, then the shard kinds, then every other Currency (the wallet); the
// content files name the kind of each entry. All kinds share one id space in
// content/items.json, so that a reward or a table entry names its item by id
// alone.
#pragma once

#include "game/model/DefinitionEnums.h"
#include "game/model/ValueRecords.h"

#include <string>
#include <vector>

class AbilityUpgrade;
class Adventurer;
class CombatDie;
class CombatEffectUpgrade;
class CraftingRecipe;
class ItemType;
class LocaleText;
class PersistentEffect;
class ProbabilityList;
class Rarity;
class ShardItem;


class Item {
public:
	// The largest amount one grant, removal or setting applies.
	static constexpr int DefaultMaxQuantity = 999999;

	virtual ~Item() = default;
	// The kind's name as the content files write it.
	virtual const char* KindName() const;

	// Identity.
	int id = 0;
	std::string name;

	// What the player sees: type, texts, icon, rarity.
	const ItemType* itemType = nullptr;
	const LocaleText* itemName = nullptr;
	const LocaleText* itemDescription = nullptr;
	std::vector<ItemTextReplacement> textReplacements;
	Icon icon;
	const Rarity* rarity = nullptr;

	int maxQuantity = DefaultMaxQuantity;
};


// An equipment item: worn by a hero during a stage run.
class BattleItem : public Item {
public:
	const char* KindName() const override;

	// A variant of another item, whose lasting effects its overrides replace.
	const BattleItem* clonedItem = nullptr;
	std::vector<EffectOverride> effectOverrides;
	// Replacements of the lasting effects that the item's own lasting effects
	// put on units when they act.
	std::vector<EffectOverride> applyEffectOverrides;
	// Price shown in item information panels.
	int cost = 0;
	// Share of the hero's power that the equipped item adds.
	float PowerModifier = 0.f;
	RangeType rangeRestriction = RangeType::None;
	DamageType damageTypeRestriction = DamageType::None;
	std::vector<ItemStat> itemStats;
	// Units the item is tied to.
	std::vector<const Adventurer*> requiredUnits;
	// The lasting effects the item gives its wearer in battle.
	std::vector<const PersistentEffect*> persistentEffects;
	// Granted when the item's collection entry reaches its top level.
	Reward maxLevelReward;
	// What the forge takes to make it; none when it cannot be crafted.
	const CraftingRecipe* craftingRecipe = nullptr;
	// Changes to an ability or a combat effect that the item stands for. No
	// rule applies them yet; the records keep the design data's shape.
	const AbilityUpgrade* abilityUpgrade = nullptr;
	const CombatEffectUpgrade* combatEffectUpgrade = nullptr;
};


// A wallet entry: gold, gems, energy, experience, points, tokens, keys.
class Currency : public Item {
public:
	const char* KindName() const override;
};


// Base of the shard kinds.
class Shard : public Currency {
public:
	const char* KindName() const override;
};


// Shards that complete an openable shard item.
class ItemShard : public Shard {
public:
	const char* KindName() const override;

	const ShardItem* shardItem = nullptr;
};


// A hero's shards: they unlock and evolve the hero whose shardType they are.
class UnitShard : public Shard {
public:
	const char* KindName() const override;
};


// Owning it gives a dice set.
class DiceItem : public Item {
public:
	const char* KindName() const override;

	const CombatDie* combatDie = nullptr;
};


// A loot container that enemies drop during a stage run, opened into a reward
// from its table at the end of the stage.
class DropReward : public Item {
public:
	const char* KindName() const override;

	std::string highlightedSprite;
	const ProbabilityList* probabilityList = nullptr;
};


// An item opened with shards: it names the equipment it stands for and is
// opened into a reward from its table.
class ShardItem : public Item {
public:
	const char* KindName() const override;

	const BattleItem* battleItem = nullptr;
	// An item-shard currency and the number of shards needed.
	Cost cost;
	const ProbabilityList* probabilityList = nullptr;
};


// Item shards and how many of them a shard reward takes.
struct ItemShardCost {
	const ItemShard* itemShard = nullptr;
	int quantity = 0;
};


// A reward opened with item shards: the shards it takes and the table it is
// opened from. An item entry can show one; no screen opens it yet.
class ItemShardReward : public Item {
public:
	const char* KindName() const override;

	const ProbabilityList* probabilityRewardList = nullptr;
	ItemShardCost itemShards;
};
