// The vocabulary that combat effects are written in and the battle rules
// read: how effects pick their targets, when lasting effects fire, how
// modifiers and requirements read a unit, and the grid's rows, columns and
// sides. It lives with the definitions, which the rules build on. Values are
// the ones the content files and the presentation rely on; content names
// members by their names.
//
// Every enumeration has int as its underlying type so that the combat event
// bus can declare the ones it passes without this header.
#pragma once

// The grid. A side has two rows and two columns; Center exists only on a
// side that holds a large enemy.
enum class Row : int {
	Top = 0,
	Bottom = 1,
	Center = 2,
	None = 3
};

enum class Column : int {
	Front = 0,
	Back = 1,
	Center = 2,
	None = 3
};

// Any is only ever asked for by targeting, no unit stands on it.
enum class PlayerSide : int {
	Player = 0,
	Enemy = 1,
	Any = 2
};


// When a lasting effect queues itself; on a chain link OnHit makes the link
// depend on the previous link's hit.
enum class TriggerType : int {
	None = 0,
	AfterMovePhase = 1,
	AfterMoving = 2,
	BeforeMoving = 3,
	BeginningOfCombat = 4,
	BeginningOfRound = 5,
	BeginningOfTurn = 6,
	EndOfTurn = 7,
	EndOfRound = 8,
	OnAbility = 9,
	OnAbilityDamaged = 10,
	OnAdd = 11,
	OnAttackDamaged = 12,
	OnBasicAttack = 13,
	OnCriticalAbility = 14,
	OnCriticalBasicAttack = 15,
	OnCriticallyHit = 16,
	OnCritRoll = 17,
	OnDamaged = 18,
	OnDeath = 19,
	OnDodge = 20,
	OnFatalDamaged = 21,
	OnHeal = 22,
	OnHealed = 23,
	OnHit = 24,
	OnHitBy = 25,
	OnKill = 26,
	OnMiss = 27,
	OnNewEffect = 28,
	OnSlowed = 29,
	OnStunned = 30,
	OnMeleeDamagedBy = 31,
	OnRangedDamagedBy = 32,
	OnEnemyMove = 33,
	OnAllyDeath = 34,
	OnSilencedAbility = 35,
	OnEffectRemoved = 36,
	OnShieldDestroyed = 37,
	OnFatalDamage = 38,
	OnHardCCed = 39,
	EnemyMoveIntoRow = 40
};

// Which damaged-by trigger a damaging hit raises.
enum class Range : int {
	None = 0,
	Melee = 1,
	Ranged = 2
};


// Targeting: the kind of a selector, and its side, row, column and unit rules.
enum class TargetClass : int {
	GridSpace = 0,
	Unit = 1,
	PersistentEffect = 2,
	EffectType = 3,
	ReadiedAbility = 4,
	StatusEffect = 5
};

enum class TargetUnit : int {
	None = 0,
	Self = 1,
	Ally = 2,
	Enemy = 3,
	Random = 4
};

enum class TargetRow : int {
	None = 0,
	TopRow = 1,
	BotRow = 2,
	ClosestRow = 3,
	FurthestRow = 4,
	SameRow = 5,
	OppositeRow = 6,
	RandomRow = 7
};

enum class TargetColumn : int {
	None = 0,
	FrontColumn = 1,
	BackColumn = 2,
	ClosestColumn = 3,
	FurthestColumn = 4,
	SameColumn = 5,
	OppositeColumn = 6,
	OneColumnRange = 7,
	TwoColumnRange = 8,
	RandomColumn = 9,
	Behind = 10,
	InFront = 11
};

// The unit rule of a Unit selector. HighestHealth to Random have no rule:
// they select nothing.
enum class UnitType : int {
	None = 0,
	PreviousTarget = 1,
	LowestHealth = 2,
	HighestHealth = 3,
	LowestAttack = 4,
	HighestAttack = 5,
	LowestSpeed = 6,
	HighestSpeed = 7,
	Random = 8,
	HorizontalAdjacent = 9,
	VerticalAdjacent = 10,
	CastingUnit = 11,
	TriggeringUnit = 12,
	HorizontalToTriggeringUnit = 13,
	VerticalToTriggeringUnit = 14
};


// Value modifiers: which quantity is added, and whose.
enum class ModifierType : int {
	None = 0,
	Attack = 1,
	MaxHealth = 2,
	CurrentHealth = 3,
	CurrentHealthPercent = 4,
	MissingHealth = 5,
	MissingHealthPercent = 6,
	Speed = 7,
	Armor = 8,
	SpellArmor = 9,
	Tokens = 10,
	Level = 11,
	EnemyStatModifier = 12,
	DamageTaken = 13,
	StatusEffectCount = 14,
	PreviousTargets = 15,
	EffectBoost = 16,
	AbilityPower = 17
};

enum class ModifyingUnit : int {
	Caster = 0,
	Target = 1,
	CasterSpace = 2,
	TargetSpace = 3,
	Owner = 4
};

// The conditions of requirements and modifiers.
enum class RequiredCondition : int {
	None = 0,
	HealthPercentIsBelow = 1,
	HealthPercentIsAbove = 2,
	IsUnit = 3,
	HasEffectType = 4,
	HasPersistentEffect = 5,
	DoesNotHavePersistentEffect = 6,
	PreviousRequirementsMet = 7,
	InColumn = 8,
	IsBasicAttack = 9,
	IsAbility = 10,
	HasInitiative = 11,
	DoesNotHaveInitiative = 12,
	ArmorIsAbove = 13,
	ArmorIsBelow = 14,
	IsDamage = 15,
	HasPersistentEffectQuantity = 16,
	AbilityReadied = 17,
	IsAlly = 18,
	IsEnemy = 19,
	HasValidTarget = 20,
	PreviousRequirementsNotMet = 21,
	ShieldIsAbove = 22,
	ShieldIsBelow = 23,
	PersistentEffectQuantityGreaterThan = 24,
	PreviousEffectKilled = 25,
	HasStatusEffect = 26,
	PersistentEffectQuantityLessThan = 27,
	SameRow = 28,
	InRow = 29,
	HasShield = 30,
	Closest = 31,
	SameManaType = 32,
	OppositeManaType = 33,
	PercentChance = 34,
	SpeedLowerThanCaster = 35
};


// Lasting effects: reserved buff kind, decay causes and the looping visual.
enum class BuffType : int {
	Buff = 0,
	Debuff = 1
};

enum class DecayType : int {
	None = 0,
	Use = 1,
	Turn = 2,
	Move = 3,
	CasterDeath = 4
};

enum class StatusEffectType : int {
	None = 0,
	Blinded = 1,
	Wounded = 2,
	Targeted = 3,
	Poisoned = 4,
	Burning = 5,
	BurningSpace = 6
};


// Presentation of an effect: the owner's body animation and where it steps.
enum class AnimationTrigger : int {
	None = 0,
	Idle01 = 1,
	Idle02 = 2,
	Attack01 = 3,
	Attack02 = 4,
	Ability01 = 5,
	Ability02 = 6,
	Move01 = 7,
	Move02 = 8,
	Hit01 = 9,
	Hit02 = 10,
	Death01 = 11,
	Death02 = 12,
	Ability03 = 13,
	Ability04 = 14
};

enum class MoveLocation : int {
	None = 0,
	Target = 1,
	Center = 2,
	Top = 3,
	Bottom = 4
};
