// Weighted tables: a table holds either weighted sub-tables or weighted
// rewards (when it holds both, draws use only the sub-tables), so that a chest
// can first pick a rarity table and then an item within it. Weights need not
// sum to 1; only their ratios matter.
#pragma once

#include "game/model/ValueRecords.h"

#include <string>
#include <vector>

class ProbabilityList;

// A weighted sub-table.
struct ProbabilityListProbability {
	const ProbabilityList* probabilityList = nullptr;
	float probability = 0.f;
};


// A weighted reward.
class ProbabilityReward : public Reward {
public:
	float probability = 0.f;
};


// A weighted bundle of rewards.
struct RewardListProbability {
	const RewardList* rewardList = nullptr;
	float probability = 0.f;
};


// A weighted drop entry: its own weight chooses it, and it grants its reward.
struct DungeonReward {
	ProbabilityReward reward;
	float probability = 0.f;
	int currentPulls = 0;
};


class ProbabilityList {
public:
	// Identity.
	int id = 0;
	std::string name;

	std::vector<ProbabilityListProbability> probabilityLists;
	std::vector<ProbabilityReward> probabilityRewards;
	bool inclusive = false;
};
