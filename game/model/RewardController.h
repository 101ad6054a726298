// The odds of a weighted table, for the screens that show them: every reward
// a table can give, and the chance that one draw gives it.
//
// The flattening walks the branches the nested draw picks among
// (ProbabilityController::GetGachaBranches) with the draw's own shares, so
// what is shown is what is drawn: a table with sub-tables is drawn through
// its sub-tables only, so its own rewards, which no draw can reach, are
// neither listed nor given a chance, and the chances of a table always sum
// to 1 (less only where a branch leads to a table without rewards, which the
// content loader refuses). A weight of 0 or less is listed with chance 0.
#pragma once

#include "game/model/ProbabilityList.h"

#include <vector>

class RewardController {
public:
	RewardController() = delete;

	// Every reward reachable from the table, sub-tables first in order, each
	// the design data's own record.
	static std::vector<const Reward*> GetPossibleRewards(const ProbabilityList* probabilityList);
	// The same rewards as new records whose probability is the chance that
	// one draw from the table gives them.
	static std::vector<ProbabilityReward> GetProbabilityRewards(const ProbabilityList* probabilityList);

	// A sub-table's or a reward's weight as a share of its table's total; 0
	// when the table has no such entries or their weights sum to 0.
	static float GetProbabilityListWeight(const ProbabilityListProbability& entry,
		const ProbabilityList& probabilityList);
	static float GetProbabilityRewardWeight(float probability, const ProbabilityList& probabilityList);

private:
	// The walks under a table; path holds the tables above, so none repeats.
	static void AddPossibleRewards(const ProbabilityList* table, std::vector<const ProbabilityList*>& path,
		std::vector<const Reward*>& result);
	static void AddProbabilityRewards(const ProbabilityList* table, std::vector<const ProbabilityList*>& path,
		std::vector<ProbabilityReward>& result);
};
