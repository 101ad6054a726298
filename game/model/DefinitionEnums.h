// The enumerations that design data sets, with the values the save file and
// the content files use. Content files name members by their names.
#pragma once

// Mana colour of a unit or an ability; only Blue and Red abilities are paid
// with dice.
enum class ManaType {
	Blue = 0,
	Red = 1,
	Purple = 2,
	All = 3,
	None = 4
};

// Whether a unit fights in melee or at range; None means any.
enum class RangeType {
	None = 0,
	Melee = 1,
	Ranged = 2
};

enum class AbilityType {
	None = 0,
	PassiveAbility = 1,
	SpecialAbility = 2,
	CriticalAbility = 3
};

enum class DamageType {
	None = 0,
	Physical = 1,
	Magical = 2,
	Healing = 3,
	Shields = 4
};

// The stat a stat tooltip describes.
enum class StatType {
	None = 0,
	Health = 1,
	Attack = 2,
	Speed = 3,
	Armor = 4,
	AbilityPower = 5,
	CriticalChance = 6
};

// Tile art of the parts of a stage map.
enum class TileType {
	None = 0,
	Castle = 1,
	Desert = 2,
	Forest = 3,
	Hills = 4,
	Ice = 5,
	Mountain = 6,
	Pond = 7,
	River = 8,
	RiverBed = 9,
	Road = 10,
	Ruins = 11,
	Village = 12,
	Cave = 13,
	Field = 14,
	Town = 15,
	Volcano = 16
};

// The faces a combat die can show.
enum class DieResultType {
	BlueMana = 0,
	RedMana = 1,
	GoldMana = 2,
	Move = 3,
	Tokens = 4,
	DoubleTokens = 5,
	Skull = 6
};
