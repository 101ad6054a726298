/*
 * Flattens a weighted table and the tables below it into one list of rewards, either as the
 * design's records or as copies carrying their chance. Both public walks start with an empty path
 * and recurse over the branches ProbabilityController gives, so their results come in the same
 * order. The two weight methods stay within one table and work out a plain share themselves.
 * Nothing is kept between calls.
 */
#include "game/model/RewardController.h"

#include "game/model/ProbabilityController.h"

#include <algorithm>

namespace {
	// A loop of sub-tables is refused at load; should one come through, the
	// walk skips the table that leads back instead of recursing for ever.
	bool OnPath(const std::vector<const ProbabilityList*>& path, const ProbabilityList* table)
	{
		return std::find(path.begin(), path.end(), table) != path.end();
	}

	// One weight's chance among a list of weights, as the draw gives it.
	float ShareOf(float weight, const std::vector<float>& weights)
	{
		// Weights of 0 or less count neither here nor in the total: among 3, -1 and 1 the total is
		// 4, so 3 gets 0.75.
		if(weight <= 0.f)
			return 0.f;
		float total = 0.f;
		for(float each : weights)
			if(each > 0.f)
				total += each;
		return total > 0.f ? weight / total : 0.f;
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
	// The entry is not looked up in the table; the result is a share only if the caller passes one
	// of the table's own entries.
	std::vector<float> weights;
	for(const ProbabilityListProbability& sub : probabilityList.probabilityLists)
		weights.push_back(sub.probability);
	return ShareOf(entry.probability, weights);
}



float RewardController::GetProbabilityRewardWeight(float probability, const ProbabilityList& probabilityList)
{
	std::vector<float> weights;
	for(const ProbabilityReward& reward : probabilityList.probabilityRewards)
		weights.push_back(reward.probability);
	return ShareOf(probability, weights);
}



void RewardController::AddPossibleRewards(const ProbabilityList* table, std::vector<const ProbabilityList*>& path,
	std::vector<const Reward*>& result)
{
	if(!table || OnPath(path, table))
		return;
	path.push_back(table);
	for(const GachaBranch& branch : ProbabilityController::GetGachaBranches(*table)) {
		if(branch.reward)
			result.push_back(branch.reward);
		else
			AddPossibleRewards(branch.subTable, path, result);
	}
	// The path must hold only the tables above. Without this, a table reached again through a
	// sibling branch would be taken for a loop and left out; as it is, its rewards are listed once
	// per route.
	path.pop_back();
}



void RewardController::AddProbabilityRewards(const ProbabilityList* table, std::vector<const ProbabilityList*>& path,
	std::vector<ProbabilityReward>& result)
{
	if(!table || OnPath(path, table))
		return;
	path.push_back(table);
	// The branches and shares the draw itself picks by: a sub-table's rewards
	// get its share times their chances within it.
	const std::vector<GachaBranch> branches = ProbabilityController::GetGachaBranches(*table);
	// One weight per branch, zeros included, since shares[i] is matched to branches[i] by index.
	std::vector<float> weights;
	for(const GachaBranch& branch : branches)
		weights.push_back(branch.weight);
	const std::vector<float> shares = ProbabilityController::GetProbabilityShares(weights);
	for(size_t i = 0; i < branches.size(); ++i) {
		if(const ProbabilityReward* reward = branches[i].reward) {
			ProbabilityReward flattened;
			flattened.item = reward->item;
			flattened.quantity = reward->quantity;
			flattened.probability = shares[i];
			result.push_back(flattened);
			continue;
		}
		// A list of its own keeps the scaling below off rewards already in result. Each level
		// multiplies once: a reward with chance 0.5 in a sub-table with share 0.25 ends at 0.125.
		std::vector<ProbabilityReward> flattened;
		AddProbabilityRewards(branches[i].subTable, path, flattened);
		for(ProbabilityReward& reward : flattened) {
			reward.probability = shares[i] * reward.probability;
			result.push_back(reward);
		}
	}
	path.pop_back();
}
