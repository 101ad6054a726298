// How an enemy kind plans its rounds: one scoring profile for readying its
// special ability and one each for being moved along a column or a row.
// A score is a base value plus, for every condition of the list, the
// condition's true or false modifier. All of it is design data.
#pragma once

#include "game/model/CombatEnums.h"

#include <string>
#include <vector>

class Ability;
class PersistentEffect;
class StatusEffect;

// What a planner's condition tests of the enemy being scored.
enum class AiConditionType : int {
	RoundsSinceStart = 0,
	RoundsSinceLastCast = 1,
	PersistentEffectOnCaster = 2,
	PersistentEffectOnTarget = 3,
	PlayerHasInitiative = 4,
	EnemyHasInitiative = 5,
	HealthAbove = 6,
	HealthBelow = 7,
	TokenValueAbove = 8,
	TokenValueBelow = 9,
	HasValidTargets = 10,
	InRow = 11,
	InColumn = 12,
	HasStatusEffect = 13,
	ShieldAbove = 14,
	ShieldBelow = 15,
	LowestAllyHealthBelow = 16,
	LowestAllyHealthAbove = 17,
	RoundsSinceAbility = 18,
	TargetMeleePriority = 19,
	StatusEffectOnTarget = 20
};

// One scoring condition.
struct AiCondition {
	float trueModifier = 0.f;
	float falseModifier = 0.f;
	AiConditionType conditionType = AiConditionType::RoundsSinceStart;
	// No condition reads it.
	const PersistentEffect* persistentEffect = nullptr;
	const StatusEffect* statusEffect = nullptr;
	const Ability* ability = nullptr;
	// The threshold.
	float value = 0.f;
	Row row = Row::Top;
	Column column = Column::Front;
};


class EnemyAI {
public:
	// Identity.
	int id = 0;
	std::string name;

	// Readying the special ability.
	float basePriority = 0.f;
	std::vector<AiCondition> conditions;
	// Being moved along the column, and along the row.
	float baseVMovePriority = 0.f;
	float baseHMovePriority = 0.f;
	std::vector<AiCondition> verticalMoveConditions;
	std::vector<AiCondition> horizontalMoveConditions;
};
