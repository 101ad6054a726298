// The battle's effect definitions. Every action of a battle is a list of
// combat effects: what happens (type and value), to whom (target selectors),
// under which conditions (requirements, a proc chance), what follows it (the
// next link of a chain) and how it is shown. A lasting effect is a combat
// effect that stays on a unit. Abilities, items and traits refer to effects
// by id; all effect kinds share one id space in content/effects.json, whose
// fields game/model/EffectLoader.cpp reads.
//
// Definitions are design data: the battle never changes them. Its run-time
// records (CombatEffectTracker, PersistentEffectTracker) carry what changes.
#pragma once

#include "game/model/CombatEnums.h"
#include "game/model/DefinitionEnums.h"
#include "game/model/ValueRecords.h"

#include <string>
#include <vector>

class Ability;
class Adventurer;
class LocaleText;
class PersistentEffect;
class StatusEffect;

// One target selector of an effect, resolved in list order.
struct Target {
	TargetClass targetParameters = TargetClass::GridSpace;
	TargetColumn targetColumn = TargetColumn::None;
	TargetRow targetRow = TargetRow::None;
	TargetUnit targetUnit = TargetUnit::None;
	UnitType unitType = UnitType::None;
	const PersistentEffect* targetPersistentEffect = nullptr;
	const StatusEffect* targetStatusEffect = nullptr;
	EffectType targetEffectType = EffectType::None;
	// Least number of instances for the lasting-effect count query.
	int targetPersistentEffectCount = 1;
};


// A condition an effect tests per target, or a lasting effect on its holder.
struct CombatEffectRequirement {
	ModifyingUnit modifyingUnit = ModifyingUnit::Caster;
	RequiredCondition requiredCondition = RequiredCondition::None;
	const Adventurer* requiredUnit = nullptr;
	EffectType requiredEffectType = EffectType::None;
	const StatusEffect* statusEffect = nullptr;
	const PersistentEffect* requiredPersistentEffect = nullptr;
	// Threshold of the comparisons, probability of PercentChance.
	float requiredValue = 0.f;
	Column requiredColumn = Column::Front;
	Row requiredRow = Row::Top;
};


// Adds a share of some quantity of the caster or the target to an effect's
// value, or scales it, when its own simple condition holds.
struct CombatEffectModifier {
	ModifierType modifierType = ModifierType::None;
	ModifyingUnit modifyingUnit = ModifyingUnit::Caster;
	float modifierAmount = 0.f;
	float modifierMultiplier = 0.f;
	RequiredCondition requiredCondition = RequiredCondition::None;
	float requiredAmount = 0.f;
	std::vector<const Adventurer*> requiredUnits;
	EffectType requiredEffectType = EffectType::None;
	const PersistentEffect* requiredPersistentEffect = nullptr;
};


// What an action does in battle (damage, heal, shield, ...).
class CombatEffect {
public:
	virtual ~CombatEffect() = default;
	// The kind's name as the content files write it.
	virtual const char* KindName() const;

	// Whether one of the targets has that unit rule.
	bool HasTargetType(UnitType type) const;

public:
	// Identity.
	int id = 0;
	std::string name;

	// Triggering (lasting effects; OnHit on a chain link) and requirements.
	TriggerType triggerType = TriggerType::None;
	const PersistentEffect* triggeringEffect = nullptr;
	int triggerQuantity = 0;
	std::vector<CombatEffectRequirement> requirements;
	// False: every requirement must hold; true: one suffices.
	bool exclusiveRequirements = false;
	bool chanceToProc = false;
	float procChance = 0.f;

	// What the effect does and by how much.
	EffectType effectType = EffectType::None;
	float value = 0.f;
	float maxValue = 0.f;
	Range range = Range::None;
	std::vector<CombatEffectModifier> modifiers;
	// Applied, destroyed or triggered; for EffectTypeImmune the examples
	// whose types are blocked.
	std::vector<const PersistentEffect*> persistentEffects;
	// The next link of a chain, queued right behind this one.
	const CombatEffect* nextCombatEffect = nullptr;
	const Ability* overrideAbility = nullptr;
	// Units or spaces: what a chain link inherits and HasValidTarget tests.
	TargetClass targetType = TargetClass::Unit;

	// Which hit rules and triggers an application takes part in.
	bool canMiss = false;
	bool appliesOnBasicAttack = false;
	bool AppliesOnHit = false;
	bool AppliesOnDamage = false;
	bool appliesOnAbility = false;
	bool ignoreCrits = false;
	bool ignoreAbilityPower = false;
	bool ignoreStatModifier = false;
	bool zoomCamera = false;
	bool cameraShake = false;

	// Target selectors, in resolution order.
	std::vector<Target> targets;
	bool removeDuplicateTargets = false;

	// Presentation: the owner's animation, where it steps, the timings (the
	// queue also waits effectDelay after the effect), visuals and sounds by
	// name.
	AnimationTrigger animationTrigger = AnimationTrigger::None;
	MoveLocation moveLocation = MoveLocation::None;
	float moveDelay = 0.f;
	float moveTime = 0.f;
	float animationDelay = 0.f;
	float animationTime = 0.f;
	float castVfxDelay = 0.f;
	float effectDelay = 0.f;
	float projectileDelay = 0.f;
	float projectileMoveTime = 0.f;
	bool interrupts = false;
	bool gridspaceVfx = false;
	std::string projectile;
	const LocaleText* effectText = nullptr;
	std::string castVfx;
	std::string castSfx;
	std::string impactVfx;
	std::string impactSfx;
	std::string critVfx;
	std::string critSfx;
};


// A lasting effect: a combat effect that stays on a unit and reacts to
// triggers (shields, buffs, stuns, damage over time).
class PersistentEffect : public CombatEffect {
public:
	const char* KindName() const override;

public:
	// Display on the unit's effect bar and when added.
	Icon icon;
	const LocaleText* combatText = nullptr;

	// Lifetime: rounds and uses (0: no decay of that kind), instances.
	int turns = 0;
	int lifeSpan = 0;
	int uses = 0;
	bool decayByUse = false;
	bool decayByTime = false;
	int instances = 1;
	// 0: no cap.
	int maxInstances = 1;
	int decayValue = 1;
	bool decayInstances = false;

	BuffType buffType = BuffType::Buff;
	StatusEffectType statusEffectType = StatusEffectType::None;
	const StatusEffect* statusEffect = nullptr;

	// Stacking and removal rules.
	bool refreshesLifespan = false;
	bool removeOnCleanse = false;
	bool removeOnMove = false;
	bool removeOnCasterMove = false;
	bool removeOnCasterDeath = false;
	const PersistentEffect* removeOnEffectRemoved = nullptr;
	bool globalInstance = false;
	bool isVisible = false;
	bool showOnTrigger = false;
	bool permanent = false;
	// Recomputed on every read and every change of the holder.
	bool updateValue = false;
	// For an item variant, the effect it varies.
	const PersistentEffect* basePersistentEffect = nullptr;
};


// The display identity of a status (stunned, poisoned, ...).
class StatusEffect {
public:
	// Identity.
	int id = 0;
	std::string name;

	const LocaleText* statusName = nullptr;
	const LocaleText* statusDescription = nullptr;
	// The colour its name is shown in on a unit.
	Color color;
	Icon icon;
};
