// Weighted draws over the design data's tables: chest contents, enemy drops,
// rewards of beaten enemy groups, market offers, the defense condition. Every
// draw turns a list of weights into a position with GetProbabilityInt; the
// other operations apply it to one kind of weighted list each.
//
// A draw takes a uniform float in [0, total] with both ends included and picks
// the entry at which the running sum of weights first exceeds it, so an entry
// of weight 0 is never picked. A draw that lands on the total picks the last
// entry with a positive weight, never one past the end. The content loader
// refuses tables without a positive weight and loops of sub-tables; the draws
// still give none for such a table rather than reading past a list.
//
// Draws take the random source as a parameter: the model's stream in the
// game, a seeded or scripted one in tests.
#pragma once

#include "game/model/ProbabilityList.h"

#include <span>
#include <vector>

namespace engine {
class Random;
}
class LootLevel;
class Quest;
class QuestRarity;
class RewardList;
class ShopItem;
struct ShopItemList;

// One entry a table's nested draw picks among: a sub-table to descend into or
// a reward, with its weight.
struct GachaBranch {
	const ProbabilityList* subTable = nullptr;
	const ProbabilityReward* reward = nullptr;
	float weight = 0.f;
};


class ProbabilityController {
public:
	ProbabilityController() = delete;

	// The position drawn from a list of weights; 0 for an empty list or one
	// without a positive weight, which callers must check before indexing.
	static int GetProbabilityInt(const std::vector<float>& probabilities, engine::Random& random);
	// The same draw over weights held anywhere (the dice keep theirs on the stack).
	static int DrawWeighted(std::span<const float> probabilities, engine::Random& random);
	// The chance that GetProbabilityInt lands on each position of the list:
	// a positive weight's share of the positive weights, 0 for the others
	// and for every entry of a list without a positive weight.
	static std::vector<float> GetProbabilityShares(const std::vector<float>& probabilities);
	// The entry of a list drawn by its probability field; none for an empty
	// list or one without a positive weight.
	template <class Entry>
	static const Entry* GetEntry(const std::vector<Entry>& entries, engine::Random& random);

	// Tables: the nested draw descends through sub-tables to a reward; the
	// single-level draws pick among a table's own rewards; the inclusive draw
	// tests every reward on its own. Rewards are the design data's records.
	//
	// What one step of the nested draw picks among is GetGachaBranches: the
	// table's sub-tables when it has any (its own rewards then never come
	// out), else its rewards. The odds the screens show are worked out from
	// the same branches and GetProbabilityShares, so they cannot drift from
	// the draw.
	static std::vector<GachaBranch> GetGachaBranches(const ProbabilityList& probabilityList);
	static const ProbabilityReward* GetGachaReward(const ProbabilityList* probabilityList, engine::Random& random);
	static const ProbabilityReward* GetProbabilityReward(const ProbabilityList* probabilityList,
		engine::Random& random);
	static const ProbabilityReward* GetProbabilityReward(const std::vector<ProbabilityReward>& probabilityRewards,
		engine::Random& random);
	static std::vector<const ProbabilityReward*> GetProbabilityRewardsInclusive(
		const ProbabilityList* probabilityList, engine::Random& random);

	// Other weighted lists: drop entries, a shop's offer slot, a quest
	// rarity's reward bundles. None for an empty list.
	static const ProbabilityReward* GetDungeonReward(const std::vector<DungeonReward>& dungeonRewards,
		engine::Random& random);
	static const ShopItem* GetShopItem(const ShopItemList& list, engine::Random& random);
	static const RewardList* GetQuestRewards(const QuestRarity& questRarity, engine::Random& random);
	// A loot level's quest rarity and a rarity's quest, by their weights.
	static const QuestRarity* GetQuestRarity(const LootLevel& lootLevel, engine::Random& random);
	static const Quest* GetLootQuest(const QuestRarity& questRarity, engine::Random& random);

private:
	// True when some weight is positive, so that a draw picks a real entry.
	static bool HasPositiveWeight(const std::vector<float>& probabilities);
};



template <class Entry>
const Entry* ProbabilityController::GetEntry(const std::vector<Entry>& entries, engine::Random& random)
{
	std::vector<float> probabilities;
	probabilities.reserve(entries.size());
	for(const Entry& entry : entries)
		probabilities.push_back(entry.probability);
	if(!HasPositiveWeight(probabilities))
		return nullptr;
	return &entries[GetProbabilityInt(probabilities, random)];
}
