// Weighted draws: where a draw lands, that it repeats from a seed, that it
// never picks a zero weight or runs past a list, and the odds the screens
// show for nested tables.
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/model/Content.h"
#include "game/model/EconomyRecords.h"
#include "game/model/Item.h"
#include "game/model/ProbabilityController.h"
#include "game/model/RewardController.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A few items and tables built in place: a chest with two rarity tables
// weighted 9 and 1, each holding two equally weighted rewards.
class Tables : public testing::Test {
protected:
	void SetUp() override
	{
		for(int i = 0; i < 4; ++i) {
			items[i].id = i + 1;
			items[i].name = "item" + std::to_string(i + 1);
		}
		common.probabilityRewards = {Entry(items[0], 1.f), Entry(items[1], 1.f)};
		rare.probabilityRewards = {Entry(items[2], 2.f), Entry(items[3], 2.f)};
		chest.probabilityLists = {{&common, 9.f}, {&rare, 1.f}};
	}

	static ProbabilityReward Entry(const Item& item, float weight, int quantity = 1)
	{
		ProbabilityReward reward;
		reward.item = &item;
		reward.quantity = quantity;
		reward.probability = weight;
		return reward;
	}

	Item items[4];
	ProbabilityList common;
	ProbabilityList rare;
	ProbabilityList chest;
};

float Sum(const std::vector<ProbabilityReward>& rewards)
{
	float sum = 0.f;
	for(const ProbabilityReward& reward : rewards)
		sum += reward.probability;
	return sum;
}

} // namespace



TEST(ProbabilityInt, LandsWhereTheRunningSumFirstPassesTheDraw)
{
	struct Case {
		std::vector<float> weights;
		float draw;
		int expected;
	};
	const std::vector<Case> cases = {
		{{1.f, 0.f, 3.f}, 0.f, 0},
		{{1.f, 0.f, 3.f}, 0.999f, 0},
		// A tie goes on, and past the zero weight.
		{{1.f, 0.f, 3.f}, 1.f, 2},
		// A draw on the total stays on the last positive entry.
		{{1.f, 0.f, 3.f}, 4.f, 2},
		{{0.f, 0.f, 5.f}, 0.f, 2},
		{{0.f, 0.f, 5.f}, 5.f, 2},
		{{2.f, 3.f, 0.f}, 5.f, 1},
		{{2.f, 3.f, 0.f, 0.f}, 4.9f, 1},
	};
	for(const Case& c : cases) {
		engine::ScriptedRandom random;
		random.PushFloat(c.draw);
		EXPECT_EQ(ProbabilityController::GetProbabilityInt(c.weights, random), c.expected)
			<< "draw " << c.draw << " over " << c.weights.size() << " weights";
	}
}



TEST(ProbabilityInt, AnEmptyOrWeightlessListGivesZeroAndWrappersGiveNone)
{
	engine::ScriptedRandom random;
	EXPECT_EQ(ProbabilityController::GetProbabilityInt({}, random), 0);
	EXPECT_EQ(ProbabilityController::GetProbabilityInt({0.f, 0.f}, random), 0);

	EXPECT_EQ(ProbabilityController::GetShopItem(ShopItemList{}, random), nullptr);
	EXPECT_EQ(ProbabilityController::GetDungeonReward({}, random), nullptr);
	EXPECT_EQ(ProbabilityController::GetQuestRewards(QuestRarity{}, random), nullptr);
	EXPECT_EQ(ProbabilityController::GetProbabilityReward(std::vector<ProbabilityReward>{}, random), nullptr);
	EXPECT_EQ(ProbabilityController::GetGachaReward(nullptr, random), nullptr);
	ShopItem offer;
	ShopItemList weightless;
	weightless.shopItems = {{&offer, 0.f}};
	EXPECT_EQ(ProbabilityController::GetShopItem(weightless, random), nullptr);
}



TEST(ProbabilityInt, ZeroWeightsAreNeverDrawnAndTheOddsFollowTheWeights)
{
	engine::SeededRandom random(7);
	const std::vector<float> weights = {1.f, 0.f, 3.f};
	int counts[3] = {};
	const int draws = 20000;
	for(int i = 0; i < draws; ++i)
		++counts[ProbabilityController::GetProbabilityInt(weights, random)];
	EXPECT_EQ(counts[1], 0);
	EXPECT_NEAR(counts[0] / float(draws), 0.25f, 0.02f);
	EXPECT_NEAR(counts[2] / float(draws), 0.75f, 0.02f);
}



TEST_F(Tables, NestedDrawsRepeatFromASeedAndFollowTheTables)
{
	auto sequence = [&](std::uint64_t seed) {
		engine::SeededRandom random(seed);
		std::vector<const ProbabilityReward*> drawn;
		for(int i = 0; i < 200; ++i)
			drawn.push_back(ProbabilityController::GetGachaReward(&chest, random));
		return drawn;
	};
	const auto first = sequence(11);
	EXPECT_EQ(sequence(11), first);
	EXPECT_NE(sequence(12), first);

	// Each draw is one of the design data's own records, rare ones rarely.
	std::map<const ProbabilityReward*, int> counts;
	for(const ProbabilityReward* reward : first)
		++counts[reward];
	EXPECT_EQ(counts.count(nullptr), 0u);
	EXPECT_GT(counts[&common.probabilityRewards[0]] + counts[&common.probabilityRewards[1]], 150);

	// Scripted: the first draw picks the sub-table, the second the reward.
	engine::ScriptedRandom random;
	random.PushFloat(9.5f);
	random.PushFloat(4.f);
	EXPECT_EQ(ProbabilityController::GetGachaReward(&chest, random), &rare.probabilityRewards[1]);
}



TEST_F(Tables, DrawsThatReachNoRewardGiveNone)
{
	engine::SeededRandom random(3);
	ProbabilityList empty;
	ProbabilityList toEmpty;
	toEmpty.probabilityLists = {{&empty, 1.f}};
	EXPECT_EQ(ProbabilityController::GetGachaReward(&toEmpty, random), nullptr);

	// A loop of sub-tables, which the loader refuses, ends instead of hanging.
	ProbabilityList loopA;
	ProbabilityList loopB;
	loopA.probabilityLists = {{&loopB, 1.f}};
	loopB.probabilityLists = {{&loopA, 1.f}};
	EXPECT_EQ(ProbabilityController::GetGachaReward(&loopA, random), nullptr);
	EXPECT_TRUE(RewardController::GetProbabilityRewards(&loopA).empty());
	EXPECT_TRUE(RewardController::GetPossibleRewards(&loopA).empty());

	// The single-level draw ignores sub-tables.
	EXPECT_EQ(ProbabilityController::GetProbabilityReward(&chest, random), nullptr);
	EXPECT_NE(ProbabilityController::GetProbabilityReward(&common, random), nullptr);
}



TEST_F(Tables, InclusiveDrawsTestEveryRewardOnItsOwn)
{
	ProbabilityList table;
	table.probabilityRewards = {Entry(items[0], 1.f), Entry(items[1], 0.f), Entry(items[2], 0.5f)};
	table.probabilityRewards.push_back(Entry(items[3], 1.f));
	table.probabilityRewards.back().item = nullptr;
	struct Case {
		std::vector<float> draws;
		std::vector<int> expected;
	};
	const std::vector<Case> cases = {
		{{0.5f, 0.5f, 0.5f, 0.f}, {0, 2}},
		{{1.f, 0.1f, 0.6f, 0.f}, {0}},
		// Weight 0 comes only with a draw of exactly 0; no item, never.
		{{0.f, 0.f, 0.f, 0.f}, {0, 1, 2}},
	};
	for(const Case& c : cases) {
		engine::ScriptedRandom random;
		for(float draw : c.draws)
			random.PushFloat(draw);
		std::vector<const ProbabilityReward*> expected;
		for(int i : c.expected)
			expected.push_back(&table.probabilityRewards[i]);
		EXPECT_EQ(ProbabilityController::GetProbabilityRewardsInclusive(&table, random), expected);
	}
}



TEST_F(Tables, OtherWeightedListsDrawByTheirWeights)
{
	ShopItem first;
	ShopItem second;
	ShopItemList slot;
	slot.shopItems = {{&first, 1.f}, {&second, 3.f}};
	DungeonReward drops[2];
	drops[0].reward = Entry(items[0], 1.f, 5);
	drops[0].probability = 0.f;
	drops[1].reward = Entry(items[1], 1.f, 7);
	drops[1].probability = 2.f;
	RewardList bundleA;
	RewardList bundleB;
	QuestRarity rarity;
	rarity.rewards = {{&bundleA, 2.f}, {&bundleB, 2.f}};

	engine::ScriptedRandom random;
	random.PushFloat(0.5f);
	EXPECT_EQ(ProbabilityController::GetShopItem(slot, random), &first);
	random.PushFloat(1.f);
	EXPECT_EQ(ProbabilityController::GetShopItem(slot, random), &second);
	random.PushFloat(0.f);
	EXPECT_EQ(ProbabilityController::GetDungeonReward({drops[0], drops[1]}, random)->quantity, 7);
	random.PushFloat(2.f);
	EXPECT_EQ(ProbabilityController::GetQuestRewards(rarity, random), &bundleB);

	// A loot level draws a quest rarity, a rarity one of its quests.
	Quest quick;
	Quest long_;
	rarity.lootQuests = {{&quick, 0.f}, {&long_, 1.f}};
	QuestRarity other;
	LootLevel level;
	level.questRarities = {{&rarity, 3.f}, {&other, 1.f}};
	random.PushFloat(2.9f);
	EXPECT_EQ(ProbabilityController::GetQuestRarity(level, random), &rarity);
	random.PushFloat(3.f);
	EXPECT_EQ(ProbabilityController::GetQuestRarity(level, random), &other);
	random.PushFloat(0.f);
	EXPECT_EQ(ProbabilityController::GetLootQuest(rarity, random), &long_);
	EXPECT_EQ(ProbabilityController::GetLootQuest(other, random), nullptr);
}



TEST_F(Tables, TheShownOddsAreTheChancesOfOneDraw)
{
	const std::vector<ProbabilityReward> odds = RewardController::GetProbabilityRewards(&chest);
	ASSERT_EQ(odds.size(), 4u);
	const float expected[] = {0.45f, 0.45f, 0.05f, 0.05f};
	for(int i = 0; i < 4; ++i) {
		EXPECT_EQ(odds[i].item, &items[i]);
		EXPECT_FLOAT_EQ(odds[i].probability, expected[i]);
	}
	EXPECT_EQ(RewardController::GetPossibleRewards(&chest),
		(std::vector<const Reward*>{&common.probabilityRewards[0], &common.probabilityRewards[1],
			&rare.probabilityRewards[0], &rare.probabilityRewards[1]}));

	// A deeper table, with a zero-weight branch and rewards beside its
	// sub-tables that no draw reaches: the odds still sum to 1, and the
	// unreachable rewards are not shown.
	ProbabilityList deep;
	deep.probabilityLists = {{&chest, 3.f}, {&common, 1.f}, {&rare, 0.f}};
	deep.probabilityRewards = {Entry(items[0], 5.f)};
	const std::vector<ProbabilityReward> deepOdds = RewardController::GetProbabilityRewards(&deep);
	EXPECT_EQ(deepOdds.size(), 8u);
	EXPECT_FLOAT_EQ(Sum(deepOdds), 1.f);
	EXPECT_FLOAT_EQ(deepOdds[0].probability, 0.75f * 0.45f);
	EXPECT_EQ(RewardController::GetPossibleRewards(&deep).size(), 8u);

	// A table whose weights sum to 0 shares nothing rather than dividing by 0.
	ProbabilityList weightless;
	weightless.probabilityLists = {{&common, 0.f}};
	weightless.probabilityRewards = {Entry(items[0], 0.f)};
	EXPECT_EQ(RewardController::GetProbabilityListWeight(weightless.probabilityLists[0], weightless), 0.f);
	EXPECT_EQ(RewardController::GetProbabilityRewardWeight(0.f, weightless), 0.f);
	EXPECT_EQ(RewardController::GetProbabilityRewardWeight(1.f, common), 0.5f);
}



TEST(RealTables, EveryTableOfThePackShowsOddsThatSumToOne)
{
	const Content& pack = test::GameFixture::Pack();
	int nested = 0;
	for(const ProbabilityList* table : pack.probabilityLists.All()) {
		nested += !table->probabilityLists.empty();
		EXPECT_NEAR(Sum(RewardController::GetProbabilityRewards(table)), 1.f, 1e-5f) << "table " << table->id;
	}
	EXPECT_GT(nested, 0) << "the pack should hold at least one nested table";
}
