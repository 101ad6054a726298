// The odds a chest shows are those of its draw: the popup's rows against
// 100,000 seeded draws of each table, a nested table worked by hand, and the
// popup's tabs as a player taps them.
#include "tests/game/campaign/CampaignTestSupport.h"

#include "engine/platform/Random.h"
#include "game/chests/ChestRules.h"
#include "game/chests/Gacha.h"
#include "game/chests/PopupGachaItems.h"
#include "game/items/ItemEntry.h"
#include "game/model/EconomyRecords.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ProbabilityController.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

using test::CampaignScenes;

namespace {

using RewardKey = std::pair<const Item*, int>;

constexpr int draws = 100000;

// How often each reward comes out of a table in 100,000 seeded draws.
std::map<RewardKey, double> Sampled(const ProbabilityList* table, std::uint64_t seed)
{
	engine::SeededRandom random(seed);
	std::map<RewardKey, int> counts;
	for(int i = 0; i < draws; ++i)
		if(const ProbabilityReward* reward = ProbabilityController::GetGachaReward(table, random))
			++counts[{reward->item, reward->quantity}];
	std::map<RewardKey, double> shares;
	for(const auto& [key, count] : counts)
		shares[key] = static_cast<double>(count) / draws;
	return shares;
}

// Listed chances against sampled shares: the same rewards, each within five
// standard errors of its chance (a seeded run, so a pass repeats).
void ExpectMatches(const std::vector<std::pair<RewardKey, float>>& listed, const std::map<RewardKey, double>& sampled)
{
	std::set<RewardKey> listedKeys;
	double sum = 0.;
	for(const auto& [key, chance] : listed) {
		listedKeys.insert(key);
		sum += chance;
		const auto found = sampled.find(key);
		const double share = found == sampled.end() ? 0. : found->second;
		const double tolerance = 5. * std::sqrt(chance * (1. - chance) / draws) + 1e-4;
		EXPECT_NEAR(share, chance, tolerance) << (key.first ? key.first->name : "none") << " x" << key.second;
	}
	EXPECT_NEAR(sum, 1., 1e-5);
	std::set<RewardKey> sampledKeys;
	for(const auto& entry : sampled)
		sampledKeys.insert(entry.first);
	EXPECT_EQ(listedKeys, sampledKeys) << "every reward drawn is listed, and every one listed is drawn";
}

std::vector<std::pair<RewardKey, float>> Listed(const std::vector<ProbabilityReward>& odds)
{
	std::vector<std::pair<RewardKey, float>> listed;
	for(const ProbabilityReward& reward : odds)
		listed.push_back({{reward.item, reward.quantity}, reward.probability});
	return listed;
}

// The rows the popup shows now, in order.
std::vector<std::pair<RewardKey, float>> Rows(const PopupGachaItems& popup)
{
	std::vector<std::pair<RewardKey, float>> rows;
	for(const engine::Handle<engine::Object>& row : popup.gachaItems.objects)
		if(row && row->ActiveSelf())
			if(auto* entry = row->GetComponent<ItemEntry>())
				rows.push_back({{entry->CurrentItem(), entry->CurrentReward() ? entry->CurrentReward()->quantity : 0},
					entry->probability});
	return rows;
}

ProbabilityReward Weighted(const Item& item, float weight)
{
	ProbabilityReward reward;
	reward.item = &item;
	reward.quantity = 1;
	reward.probability = weight;
	return reward;
}

} // namespace



TEST(ChestOdds, ANestedTableListsTheChancesItsDrawGives)
{
	Item items[6];
	for(int i = 0; i < 6; ++i) {
		items[i].id = i + 1;
		items[i].name = "item" + std::to_string(i + 1);
	}
	// Two sub-tables weighted 1 and 3, two equal rewards in each; beside them
	// the table's own rewards, which the draw never reaches, and in the
	// second sub-table a reward of weight 0.
	ProbabilityList light;
	light.probabilityRewards = {Weighted(items[0], 2.f), Weighted(items[1], 2.f)};
	ProbabilityList heavy;
	heavy.probabilityRewards = {Weighted(items[2], 1.f), Weighted(items[3], 1.f), Weighted(items[4], 0.f)};
	ProbabilityList table;
	table.probabilityLists = {{&light, 1.f}, {&heavy, 3.f}};
	table.probabilityRewards = {Weighted(items[5], 10.f)};

	const std::vector<ProbabilityReward> odds = ChestRules::Odds(&table);
	const std::vector<std::pair<RewardKey, float>> expected = {
		{{&items[0], 1}, 0.125f}, {{&items[1], 1}, 0.125f}, {{&items[2], 1}, 0.375f}, {{&items[3], 1}, 0.375f}};
	ASSERT_EQ(odds.size(), expected.size());
	for(size_t i = 0; i < odds.size(); ++i) {
		EXPECT_EQ(odds[i].item, expected[i].first.first) << i;
		EXPECT_FLOAT_EQ(odds[i].probability, expected[i].second) << i;
	}
	ExpectMatches(Listed(odds), Sampled(&table, 17));
}



TEST(ChestOdds, ThePopupShowsEachTableAsTheDrawGivesIt)
{
	CampaignScenes scenes;
	scenes.Load(SceneIndex::Home);
	ASSERT_TRUE(scenes.Tap("ChestsButton", 10));
	scenes.Seconds(0.5f);
	engine::Object* screenObject = scenes.game.engine.Find(SceneIndex::Name(SceneIndex::Chests));
	ASSERT_NE(screenObject, nullptr);
	auto* screen = screenObject->GetComponent<Gacha>();
	ASSERT_NE(screen, nullptr);
	auto* popup = screen->popupGachaItemsInstance->GetComponent<PopupGachaItems>();
	const std::vector<const GachaItem*>& chests = scenes.game.Controller().globals->gachaItems;
	ASSERT_FALSE(chests.empty());

	const char* tabs[] = {"LeftTab", "CenterTab", "RightTab"};
	std::map<const ProbabilityList*, std::map<RewardKey, double>> sampled;
	for(size_t c = 0; c < chests.size(); ++c) {
		SCOPED_TRACE(chests[c]->name);
		ASSERT_TRUE(scenes.Tap("GachaEntry" + std::to_string(c + 1) + "/OddsButton", 30));
		ASSERT_TRUE(scenes.Shown("PopupGachaItems"));
		EXPECT_EQ(popup->gachaItem, chests[c]);
		const std::array<const ProbabilityList*, 3> tables = ChestRules::Tables(*chests[c]);
		// It opens on the left tab, whatever was selected when it last closed.
		EXPECT_EQ(popup->selectedTab, ChestTab::LeftTab);
		for(int t : {2, 1, 0}) {
			ASSERT_TRUE(scenes.Tap(tabs[t], 2));
			EXPECT_EQ(popup->selectedTab, static_cast<ChestTab>(t));
			const std::vector<std::pair<RewardKey, float>> rows = Rows(*popup);
			ASSERT_FALSE(rows.empty()) << tabs[t];
			for(size_t i = 1; i < rows.size(); ++i)
				EXPECT_LE(rows[i - 1].second, rows[i].second) << "rarest first";
			if(!sampled.count(tables[t]))
				sampled[tables[t]] = Sampled(tables[t], 1000 + t);
			ExpectMatches(rows, sampled[tables[t]]);
			// The selected tab again changes nothing.
			ASSERT_TRUE(scenes.Tap(tabs[t], 2));
			EXPECT_EQ(Rows(*popup), rows);
		}
		ASSERT_TRUE(scenes.Tap("PopupGachaItems/Window/CloseButton", 10));
		EXPECT_FALSE(scenes.Shown("PopupGachaItems"));
		EXPECT_EQ(popup->selectedTab, ChestTab::None);
		// Opened again from the card: the left table.
		ASSERT_TRUE(scenes.Tap("GachaEntry" + std::to_string(c + 1) + "/OddsButton", 30));
		EXPECT_EQ(popup->selectedTab, ChestTab::LeftTab);
		ASSERT_TRUE(scenes.Tap("RightTab", 2));
		ASSERT_TRUE(scenes.Tap("PopupGachaItems/Window/CloseButton", 10));
	}
}
