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

// What a combat effect does; a lasting effect's type also names the stat or
// rule it changes (BuffAttack, Stun, ...). Equipment bonuses are lasting
// effects of the Buff types.
enum class EffectType {
	None = 0,
	AbilityArmor = 1,
	AbilityDamage = 2,
	AddDie = 3,
	AddDieRolls = 4,
	AddTokens = 5,
	ApplyPersistentEffect = 6,
	AttackArmor = 7,
	AttackDamage = 8,
	Blind = 9,
	BuffAbilityPower = 10,
	BuffArmor = 11,
	BuffAttack = 12,
	BuffCriticalChance = 13,
	BuffCriticalPotency = 14,
	BuffHealGiven = 15,
	BuffHealingReceived = 16,
	BuffMaxHealth = 17,
	BuffShield = 18,
	BuffSpeed = 19,
	CameraShake = 20,
	Cleanse = 21,
	Crit = 22,
	CritArmor = 23,
	CritImmune = 24,
	Damage = 25,
	DamageBonus = 26,
	DamageImmune = 27,
	DamageShield = 28,
	DestroyPersistentEffect = 29,
	Dodge = 30,
	EffectBoost = 31,
	EffectMitigation = 32,
	EffectTypeImmune = 33,
	Escape = 34,
	Heal = 35,
	IgnoreAbilityArmor = 36,
	IgnoreArmor = 37,
	IgnoreAttackArmor = 38,
	IncreaseValue = 39,
	Kill = 40,
	LifeSteal = 41,
	Miss = 42,
	MoveHorizontal = 43,
	MoveVertical = 44,
	Pull = 45,
	Push = 46,
	QueueAbility = 47,
	ReduceManaCost = 48,
	RemoveTokens = 49,
	Root = 50,
	SendTarget = 51,
	SendTargetGridSpace = 52,
	Shield = 53,
	Silence = 54,
	Slow = 55,
	SpellVamp = 56,
	Stun = 57,
	TriggerPersistentEffect = 58,
	TriggerPersistentEffectOn = 59,
	Unkillable = 60,
	Unstoppable = 61,
	UpgradeAbility = 62,
	UpgradeCombatEffect = 63,
	Steal = 64,
	NextAbility = 65,
	BonusDiceTokens = 66,
	BuffEffectDuration = 67,
	Slide = 68,
	ReduceBlueManaCost = 69,
	ReduceRedManaCost = 70,
	Move = 71,
	QueueBasicAttack = 72,
	Controlled = 73,
	NonCritArmor = 74,
	SameManaImmune = 75,
	OppositeManaImmune = 76
};

// What a hero's special indicator counts: the instances or the value of the
// lasting effect it watches, or, when it watches none, the unit's token
// value or the tokens it has stolen.
enum class EffectText {
	None = 0,
	Instances = 1,
	Value = 2,
	TokenValue = 3,
	StolenTokens = 4
};

// When a special indicator greys its icon or colours its number: a test of
// the watched effect's instances or value against a threshold, or of whether
// the unit's side acts first this round.
enum class EffectCondition {
	None = 0,
	InstancesGreaterThan = 1,
	InstancesEquals = 2,
	InstancesLessThan = 3,
	ValueGreaterThan = 4,
	ValueEquals = 5,
	ValueLessThan = 6,
	HasInitiative = 7,
	DoesNotHaveInitiative = 8
};
