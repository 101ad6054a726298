// The small plain records that definitions embed and copy: prices, grants,
// durations, colours, positions, icons and the rungs of the cost tables. They
// hold references to definitions but own nothing.
#pragma once

#include <string>
#include <vector>

class CombatEffect;
struct CombatEffectModifier;
class Currency;
class Item;
class ItemType;
class LocaleText;
class PersistentEffect;
class Rarity;


// A colour as four floats from 0 to 1.
struct Color {
	float r = 1.f;
	float g = 1.f;
	float b = 1.f;
	float a = 1.f;
};


// Positions and offsets of art on a map or around a unit's body.
struct Vector2 {
	float x = 0.f;
	float y = 0.f;
};

struct Vector3 {
	float x = 0.f;
	float y = 0.f;
	float z = 0.f;
};


// A localised name with its normal, greyed-out and highlighted images. Images
// are paths relative to the content folder (under art/).
struct Icon {
	const LocaleText* iconName = nullptr;
	std::string sprite;
	std::string disabledSprite;
	std::string highlightedSprite;
};


// A duration; its length is days * 86400 + hours * 3600 + minutes * 60 + seconds
// seconds.
struct TimeQuantity {
	int days = 0;
	int hours = 0;
	int minutes = 0;
	int seconds = 0;

	// Length in whole seconds, computed without overflow, for the load checks.
	long long TotalSeconds() const;
};


// A price: tested before it is paid, always in a currency.
struct Cost {
	const Currency* currency = nullptr;
	int quantity = 0;
};


// A grant of an item of any kind.
class Reward {
public:
	Reward() = default;
	Reward(const Reward& other) = default;
	Reward& operator=(const Reward& other) = default;
	// A copy of another reward; a copy of no reward is an empty reward.
	explicit Reward(const Reward* other);

	const Item* item = nullptr;
	int quantity = 0;
};


// A fixed bundle of rewards granted together (battle and stage rewards).
class RewardList {
public:
	int id = 0;
	std::string name;
	std::vector<Reward> rewards;
};


// One hero level-up: the gold and the hero experience it takes.
struct LevelUpCost {
	Cost goldCost;
	Cost xpCost;
};


// One evolution step: hero shards and gold.
struct EvoCost {
	int shardQuantity = 0;
	int goldCost = 0;
};


// One rung of a rarity's collection-upgrade ladder.
struct ItemUpgrade {
	// Copies of the item the upgrade consumes.
	int requiredItems = 0;
	Cost upgradeCost;
};


// Copies of each ingredient that crafting an item of a rarity takes: of the
// recipe's base item, of its secondary item, and picks of its type and rarity.
struct CraftRequirements {
	int baseItems = 0;
	int secondaryItems = 0;
	int tertiaryItems = 0;
};

// Names the three counts.
enum class CraftRequirementType {
	Base = 0,
	Secondary = 1,
	Tertiary = 2
};


// Equipment of one type and one rarity, as a recipe's free ingredient slots
// ask for it; quantity is the number of such slots.
class ItemTypeRarity {
public:
	const ItemType* itemType = nullptr;
	const Rarity* rarity = nullptr;
	int quantity = 0;
};


// An item's replacement amounts for one modifier of an effect; type, unit and
// condition stay the base modifier's.
struct ModifierOverride {
	ModifierOverride() = default;
	explicit ModifierOverride(const CombatEffectModifier* modifier);

	const CombatEffectModifier* baseModifier = nullptr;
	float overrideModifierAmount = 0.f;
	float overrideModifierMultiplier = 0.f;
};

// An item's replacement of one lasting effect: its value and the amounts of
// its modifiers, one entry per modifier in the effect's order (none: the
// effect's own amounts).
struct EffectOverride {
	const PersistentEffect* basePersistentEffect = nullptr;
	float overrideEffectValue = 0.f;
	std::vector<ModifierOverride> modifierOverrides;
};


// Which number of a combat effect a description placeholder shows.
enum class ReplacementType {
	Value = 0,
	Duration = 1,
	TotalValue = 2,
	Percentage = 3,
	Armor = 4,
	ModifierValue = 5,
	ModifierValuePercent = 6,
	AbsoluteValue = 7,
	AbsolutePercentage = 8,
	MaxInstances = 9,
	ModifierMultiplier = 10,
	RequiredAmount = 11,
	RequiredAmountPercent = 12,
	MaxValue = 13
};


// One numbered placeholder of a description: entry i of a list fills "<i>".
// Items use the same record (their text replacements have no fields of their
// own).
struct TextReplacement {
	Color textColor;
	const CombatEffect* combatEffect = nullptr;
	ReplacementType replacementType = ReplacementType::Value;
	int modifierNum = 0;
	bool ignoreLevelBonus = false;
};
using ItemTextReplacement = TextReplacement;


// One stat line of an item's description.
struct ItemStat {
	const LocaleText* text = nullptr;
	std::vector<TextReplacement> textReplacements;
};
