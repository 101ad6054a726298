// The day's defense offer, rolled from the current stage's defense stage: one
// of its possible stages, whose map and enemy groups a defense run borrows,
// and a condition weighted by that map's background art. The defense stage
// itself gives the levels, multipliers and rewards.
#pragma once

#include <vector>

namespace engine {
class Random;
}
class DefenseStage;
class EnemyGroup;
class ProbabilityList;
class Stage;
class StageBackground;
class Trait;

class DefenseStageInstance {
public:
	// An empty offer, as the save fills it.
	DefenseStageInstance() = default;
	// Rolls an offer: a stage picked with equal chances, then a condition by
	// the weights of its map's background traits (none when the map has none).
	DefenseStageInstance(const DefenseStage* newDefenseStage, engine::Random& random);

	// What a run of the offer is built from; empty lists and none when a part
	// of the offer is missing.
	const StageBackground* GetStageBackground() const;
	const std::vector<const EnemyGroup*>& EnemyGroups() const;
	const std::vector<const ProbabilityList*>& EnemyGroupRewards() const;
	// The defense stage's levels, or the borrowed stage's without one.
	int EnemyLevel() const;
	int EnemyEvoLevel() const;

public:
	const Trait* condition = nullptr;
	const Stage* stage = nullptr;
	// Kept with the save's layout; the groups come from stage.
	std::vector<const EnemyGroup*> enemyGroups;
	std::vector<const Trait*> conditions;
	const DefenseStage* defenseStage = nullptr;
};
