#include "game/model/RewardController.h"

#include <algorithm>

namespace {
	// A loop of sub-tables is refused at load; should one come through, the
	// walk skips the table that leads back instead of recursing for ever.
	bool OnPath(const std::vector<const ProbabilityList*>& path, const ProbabilityList* table)
	{
		return std::find(path.begin(), path.end(), table) != path.end();
	}
}



std::vector<const Reward*> RewardController::GetPossibleRewards(const ProbabilityList* probabilityList)
{
	std::vector<const Reward*> result;
	std::vector<const ProbabilityList*> path;
	AddPossibleRewards(probabilityList, path, result);
	return result;
}



std::vector<ProbabilityReward> RewardController::GetProbabilityRewards(const ProbabilityList* probabilityList)
{
	std::vector<ProbabilityReward> result;
	std::vector<const ProbabilityList*> path;
	AddProbabilityRewards(probabilityList, path, result);
	return result;
}



float RewardController::GetProbabilityListWeight(const ProbabilityListProbability& entry,
	const ProbabilityList& probabilityList)
{
	float total = 0.f;
	for(const ProbabilityListProbability& sub : probabilityList.probabilityLists)
		total += sub.probability;
	return total > 0.f ? entry.probability / total : 0.f;
}



float RewardController::GetProbabilityRewardWeight(float probability, const ProbabilityList& probabilityList)
{
	float total = 0.f;
	for(const ProbabilityReward& reward : probabilityList.probabilityRewards)
		total += reward.probability;
	return total > 0.f ? probability / total : 0.f;
}



void RewardController::AddPossibleRewards(const ProbabilityList* table, std::vector<const ProbabilityList*>& path,
	std::vector<const Reward*>& result)
{
	if(!table || OnPath(path, table))
		return;
	path.push_back(table);
	if(!table->probabilityLists.empty())
		for(const ProbabilityListProbability& sub : table->probabilityLists)
			AddPossibleRewards(sub.probabilityList, path, result);
	else
		for(const ProbabilityReward& reward : table->probabilityRewards)
			result.push_back(&reward);
	path.pop_back();
}



void RewardController::AddProbabilityRewards(const ProbabilityList* table, std::vector<const ProbabilityList*>& path,
	std::vector<ProbabilityReward>& result)
{
	if(!table || OnPath(path, table))
		return;
	path.push_back(table);
	if(!table->probabilityLists.empty())
		for(const ProbabilityListProbability& sub : table->probabilityLists) {
			// The sub-table's own chances, then scaled by its share here.
			std::vector<ProbabilityReward> flattened;
			AddProbabilityRewards(sub.probabilityList, path, flattened);
			float share = GetProbabilityListWeight(sub, *table);
			for(ProbabilityReward& reward : flattened) {
				reward.probability = share * reward.probability;
				result.push_back(reward);
			}
		}
	else
		for(const ProbabilityReward& reward : table->probabilityRewards) {
			ProbabilityReward flattened;
			flattened.item = reward.item;
			flattened.quantity = reward.quantity;
			flattened.probability = GetProbabilityRewardWeight(reward.probability, *table);
			result.push_back(flattened);
		}
	path.pop_back();
}
