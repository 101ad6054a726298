/*
 * Rolls the offer once, in the constructor, and answers the getters from what that roll left
 * behind. A link missing between the defense stage and the background art ends the roll early, so
 * the members not yet set stay null and the getters fall back to empty lists, null or level 1.
 */
#include "game/model/DefenseStageInstance.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/model/ProbabilityController.h"
#include "game/model/Stage.h"

#include <algorithm>

namespace {
	// The getters return references, so the answer for a missing part has to be a list that
	// outlives the call.
	const std::vector<const EnemyGroup*> noGroups;
	const std::vector<const ProbabilityList*> noTables;
}



DefenseStageInstance::DefenseStageInstance(const DefenseStage* newDefenseStage, engine::Random& random)
	: defenseStage(newDefenseStage)
{
	engine::Log::Info("Creating new DefenseStageinstance!");
	if(!defenseStage || defenseStage->possibleStages.empty())
		return;
	const int count = static_cast<int>(defenseStage->possibleStages.size());
	// Held to the list even if the source answers outside the range it was
	// asked for.
	const int index = std::clamp(random.Range(0, count), 0, count - 1);
	stage = defenseStage->possibleStages[index];

	// stage is already set here, so an offer whose map has no background art keeps its enemy
	// groups and only lacks a condition.
	if(!stage || !stage->stageBackground || !stage->stageBackground->backgroundArt)
		return;
	const TraitProbability* rolled = ProbabilityController::GetEntry(
		stage->stageBackground->backgroundArt->backgroundTraits, random);
	condition = rolled ? rolled->trait : nullptr;
}



const StageBackground* DefenseStageInstance::GetStageBackground() const
{
	return stage ? stage->stageBackground : nullptr;
}



const std::vector<const EnemyGroup*>& DefenseStageInstance::EnemyGroups() const
{
	return stage ? stage->enemyGroups : noGroups;
}



const std::vector<const ProbabilityList*>& DefenseStageInstance::EnemyGroupRewards() const
{
	return defenseStage ? defenseStage->enemyGroupRewards : noTables;
}



int DefenseStageInstance::EnemyLevel() const
{
	if(defenseStage)
		return defenseStage->enemyLevel;
	return stage ? stage->enemyLevel : 1;
}



int DefenseStageInstance::EnemyEvoLevel() const
{
	if(defenseStage)
		return defenseStage->enemyEvoLevel;
	return stage ? stage->enemyEvoLevel : 1;
}
