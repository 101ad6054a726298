/*
 * Turns lists of weights into picks from the design data's tables. DrawWeighted holds the
 * algorithm; the draws that pick one entry of a record list copy its weights out in list order,
 * make sure one of them is positive and use the drawn position as an index into that same list.
 * The inclusive draw stands apart and tests each reward against its own probability. No state is
 * kept here between calls, so the outcome depends on the random source and on the number and order
 * of draws made from it. The records returned belong to the caller's tables or are named by them,
 * and must outlive their use.
 */
#include "game/model/ProbabilityController.h"

#include "engine/core/Numbers.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/model/EconomyRecords.h"
#include "game/model/Item.h"

#include <algorithm>
#include <string>

namespace {
	// Keeps the order of the rewards, since the position drawn from these weights is used to index
	// the rewards.
	std::vector<float> RewardWeights(const std::vector<ProbabilityReward>& rewards)
	{
		std::vector<float> weights;
		weights.reserve(rewards.size());
		for(const ProbabilityReward& reward : rewards)
			weights.push_back(reward.probability);
		return weights;
	}
}



int ProbabilityController::GetProbabilityInt(const std::vector<float>& probabilities, engine::Random& random)
{
	return DrawWeighted(probabilities, random);
}



int ProbabilityController::DrawWeighted(std::span<const float> probabilities, engine::Random& random)
{
	// Weights below zero are refused at load; should one come through, it
	// counts as zero rather than shrinking the total under its neighbours.
	float total = 0.f;
	// Stays -1 when no weight is positive; otherwise it is the position to fall back on when the
	// draw equals the total. Weights {2, 0, 3, 0} give a total of 5 and a last positive position
	// of 2.
	int lastPositive = -1;
	for(size_t i = 0; i < probabilities.size(); ++i)
		if(probabilities[i] > 0.f) {
			total += probabilities[i];
			lastPositive = static_cast<int>(i);
		}
	// Returns before touching the random source, so a list without a positive weight does not
	// advance the stream.
	if(lastPositive < 0)
		return 0;
	float draw = random.Range(0.f, total);
	float sum = 0.f;
	for(size_t i = 0; i < probabilities.size(); ++i) {
		if(probabilities[i] <= 0.f)
			continue;
		sum += probabilities[i];
		// The comparison is strict, so a draw on a boundary belongs to the next positive weight.
		// With {2, 0, 3, 0}, a draw of 1.9 gives position 0, while 2.0 passes over it (2 > 2
		// fails) and gives position 2.
		if(sum > draw)
			return static_cast<int>(i);
	}
	// Reached when no running sum exceeded the draw, as with a draw of 5 from {2, 0, 3, 0}, which
	// gives 2 rather than the weightless position 3.
	return lastPositive;
}



std::vector<float> ProbabilityController::GetProbabilityShares(const std::vector<float>& probabilities)
{
	// The same total GetProbabilityInt draws under, so each share is the
	// width of the stretch of [0, total] that lands on its position.
	float total = 0.f;
	for(float weight : probabilities)
		if(weight > 0.f)
			total += weight;
	// Starts at zero for every position, so entries without a positive weight need no further
	// step. Weights {1, 0, 3} become {0.25, 0, 0.75}.
	std::vector<float> shares(probabilities.size(), 0.f);
	if(total <= 0.f)
		return shares;
	for(size_t i = 0; i < probabilities.size(); ++i)
		if(probabilities[i] > 0.f)
			shares[i] = probabilities[i] / total;
	return shares;
}



std::vector<GachaBranch> ProbabilityController::GetGachaBranches(const ProbabilityList& probabilityList)
{
	std::vector<GachaBranch> branches;
	// One kind of branch is listed, never a mix, so a branch has either its sub-table or its
	// reward set.
	if(!probabilityList.probabilityLists.empty()) {
		branches.reserve(probabilityList.probabilityLists.size());
		for(const ProbabilityListProbability& sub : probabilityList.probabilityLists)
			branches.push_back({sub.probabilityList, nullptr, sub.probability});
	}
	else {
		branches.reserve(probabilityList.probabilityRewards.size());
		// Iterates by reference because the branch keeps the reward's address; a copy would leave
		// it dangling.
		for(const ProbabilityReward& reward : probabilityList.probabilityRewards)
			branches.push_back({nullptr, &reward, reward.probability});
	}
	return branches;
}



const ProbabilityReward* ProbabilityController::GetGachaReward(const ProbabilityList* probabilityList,
	engine::Random& random)
{
	// The loader refuses loops of sub-tables; the walk still stops at a table
	// it has already passed, so a loop can never hang the game.
	std::vector<const ProbabilityList*> passed;
	const ProbabilityList* table = probabilityList;
	while(table) {
		if(std::find(passed.begin(), passed.end(), table) != passed.end())
			return nullptr;
		passed.push_back(table);
		const std::vector<GachaBranch> branches = GetGachaBranches(*table);
		std::vector<float> weights;
		weights.reserve(branches.size());
		for(const GachaBranch& branch : branches)
			weights.push_back(branch.weight);
		if(!HasPositiveWeight(weights))
			return nullptr;
		// The branches last for one round of the loop, but the reward and sub-table they point to
		// belong to the tables, so both may be carried out of it. The check above makes the index
		// valid.
		const GachaBranch& picked = branches[GetProbabilityInt(weights, random)];
		if(picked.reward)
			return picked.reward;
		// A branch whose sub-table is null ends the loop, and the walk gives no reward.
		table = picked.subTable;
	}
	return nullptr;
}



const ProbabilityReward* ProbabilityController::GetProbabilityReward(const ProbabilityList* probabilityList,
	engine::Random& random)
{
	engine::Log::Debug("GetProbabilityReward");
	if(!probabilityList)
		return nullptr;
	// Sub-tables are ignored here, even when the table has some. The reward drawn may lack an
	// item, so callers have to check for that.
	const std::vector<ProbabilityReward>& rewards = probabilityList->probabilityRewards;
	for(const ProbabilityReward& reward : rewards)
		engine::Log::Debug("New Probability Reward is: " + std::string(reward.item ? reward.item->name : "")
			+ ", Probability is " + engine::FormatGeneral(reward.probability));
	std::vector<float> weights = RewardWeights(rewards);
	if(!HasPositiveWeight(weights))
		return nullptr;
	int result = GetProbabilityInt(weights, random);
	engine::Log::Debug("Result = " + std::to_string(result));
	return &rewards[result];
}



const ProbabilityReward* ProbabilityController::GetProbabilityReward(
	const std::vector<ProbabilityReward>& probabilityRewards, engine::Random& random)
{
	return GetEntry(probabilityRewards, random);
}



std::vector<const ProbabilityReward*> ProbabilityController::GetProbabilityRewardsInclusive(
	const ProbabilityList* probabilityList, engine::Random& random)
{
	std::vector<const ProbabilityReward*> result;
	if(!probabilityList)
		return result;
	// Here a probability is a chance from 0 to 1, not a share of a total. Rewards at 0.5 and 0.25
	// can both come out, or neither, the latter with a chance of 0.5 * 0.75 = 0.375.
	for(const ProbabilityReward& reward : probabilityList->probabilityRewards) {
		// Every reward draws, even one without an item, so that the stream
		// advances the same whatever the table holds.
		float draw = random.Range(0.f, 1.f);
		if(draw <= reward.probability && reward.item)
			result.push_back(&reward);
	}
	return result;
}



const ProbabilityReward* ProbabilityController::GetDungeonReward(const std::vector<DungeonReward>& dungeonRewards,
	engine::Random& random)
{
	const DungeonReward* entry = GetEntry(dungeonRewards, random);
	// The entry's own probability decided the draw; the one inside its reward plays no part.
	return entry ? &entry->reward : nullptr;
}



const ShopItem* ProbabilityController::GetShopItem(const ShopItemList& list, engine::Random& random)
{
	const ShopItemProbability* entry = GetEntry(list.shopItems, random);
	// An entry without a shop item gives null, just as an empty list does, so callers cannot tell
	// the two apart.
	return entry ? entry->shopItem : nullptr;
}



const RewardList* ProbabilityController::GetQuestRewards(const QuestRarity& questRarity, engine::Random& random)
{
	const RewardListProbability* entry = GetEntry(questRarity.rewards, random);
	return entry ? entry->rewardList : nullptr;
}



const QuestRarity* ProbabilityController::GetQuestRarity(const LootLevel& lootLevel, engine::Random& random)
{
	const QuestRarityProbability* entry = GetEntry(lootLevel.questRarities, random);
	return entry ? entry->questRarity : nullptr;
}



const Quest* ProbabilityController::GetLootQuest(const QuestRarity& questRarity, engine::Random& random)
{
	const QuestProbability* entry = GetEntry(questRarity.lootQuests, random);
	return entry ? entry->quest : nullptr;
}



bool ProbabilityController::HasPositiveWeight(const std::vector<float>& probabilities)
{
	return std::any_of(probabilities.begin(), probabilities.end(), [](float weight) { return weight > 0.f; });
}
