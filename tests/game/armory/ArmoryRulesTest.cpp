// The stage armory's rules on their own: the candidates of an offer slot,
// the weighted draw of the next offer (seeded), the refresh prices of a visit
// and the purchase at its boundaries.
#include "game/armory/ArmoryRules.h"

#include "engine/platform/Random.h"
#include "game/model/CollectionItem.h"
#include "game/model/Content.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Rarity.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// Items of one type whose rarities carry the given armory weights.
struct Candidates {
	// Item i carries weights[i], and list keeps that same order, so a test can use an index into
	// its weights as an index into list.
	explicit Candidates(const std::vector<float>& weights)
	{
		for(size_t i = 0; i < weights.size(); ++i) {
			// Each Rarity and BattleItem gets its own heap allocation because the raw pointers in
			// item->rarity and list must stay valid while the vectors grow; elements stored by
			// value would move on reallocation.
			rarities.push_back(std::make_unique<Rarity>());
			rarities.back()->armoryWeight = weights[i];
			items.push_back(std::make_unique<BattleItem>());
			items.back()->id = 9100 + static_cast<int>(i);
			items.back()->rarity = rarities.back().get();
			list.push_back(items.back().get());
		}
	}

	std::vector<std::unique_ptr<Rarity>> rarities;
	std::vector<std::unique_ptr<BattleItem>> items;
	// Borrowed pointers into items, valid only as long as this struct lives.
	std::vector<const BattleItem*> list;
};

// How often each item came out of many draws from a slot showing nothing.
std::map<const BattleItem*, int> Frequencies(const Candidates& candidates, const StageAttempt* run, int draws)
{
	// The fixed seed gives the same draws on each run, so the tolerances checked by the caller
	// cannot pass one time and fail the next.
	engine::SeededRandom random(7);
	std::map<const BattleItem*, int> counts;
	// Nothing drawn is passed back in as the shown offer, so no item is held back and the counts
	// follow the weights alone. A draw that gave nothing would be counted under the null key.
	for(int i = 0; i < draws; ++i)
		++counts[ArmoryRules::DrawOffer(candidates.list, nullptr, run, random)];
	return counts;
}

// A run of the fixture player's first two heroes.
std::shared_ptr<StageAttempt> TwoHeroRun(GameController& game)
{
	// Tracker i wraps unit i. Tests that need a hero outside the run must therefore take a unit
	// from index 2 on.
	std::vector<std::shared_ptr<StageUnitTracker>> team;
	for(size_t i = 0; i < 2; ++i)
		team.push_back(std::make_shared<StageUnitTracker>(game.unitInstances.at(i)));
	return std::make_shared<StageAttempt>(game.GetContent().globals.stages.front(), team);
}

} // namespace



TEST(ArmoryOffers, ASlotOffersTheUnlockedItemsOfItsTypeOnly)
{
	test::GameFixture game;
	GameController& controller = game.Controller();
	const Globals& globals = controller.GetContent().globals;
	const ItemType* weapons = globals.itemTypes.at(0);
	std::vector<std::shared_ptr<CollectionItem>> collection;
	// Filled in the order of globals.battleItems, as the collection is. The vector comparison
	// below therefore also requires Candidates to keep the collection's order.
	std::vector<const BattleItem*> expected;
	int locked = 0;
	for(const BattleItem* item : globals.battleItems) {
		// Every other weapon unlocked, every armour unlocked.
		const bool weapon = item->itemType == weapons;
		// The counter moves only on weapons, since the other branch never evaluates it: weapons 0,
		// 2, 4 are unlocked and 1, 3, 5 locked, however many other items lie between them.
		const bool unlocked = weapon ? (locked++ % 2 == 0) : true;
		// Locked items are put in the collection as well, so Candidates has to filter them out
		// itself.
		collection.push_back(std::make_shared<CollectionItem>(item, unlocked ? 1 : 0, unlocked ? 1 : 0));
		if(weapon && unlocked)
			expected.push_back(item);
	}
	// Two unlocked weapons mean that a locked one lies between them, so both outcomes of the
	// filter are exercised.
	ASSERT_GE(expected.size(), 2u);
	EXPECT_EQ(ArmoryRules::Candidates(collection, weapons), expected);
	EXPECT_TRUE(ArmoryRules::Candidates(collection, nullptr).empty());
	EXPECT_TRUE(ArmoryRules::Candidates({}, weapons).empty());
}



TEST(ArmoryOffers, TheDrawNeverRepeatsTheOfferWhileAnotherCanBeDrawn)
{
	struct Case {
		const char* name;
		std::vector<float> weights;
		// Position of the offer shown before the draws; -1 for none.
		int shown;
		// What every draw gives when it is fixed; -2 for "alternates".
		int expected;
	};
	const std::vector<Case> cases = {
		{"no candidates", {}, -1, -1},
		{"one candidate, nothing shown", {50.f}, -1, 0},
		{"one candidate stays", {50.f}, 0, 0},
		{"two candidates alternate", {50.f, 1.f}, 0, -2},
		{"the other has no weight: the offer stays", {50.f, 0.f}, 0, 0},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Candidates candidates(c.weights);
		// A new generator for each case keeps its draws independent of the cases before it.
		engine::SeededRandom random(3);
		// The sign is tested before the cast, because -1 as a size_t would index far outside the
		// list.
		const BattleItem* shown = c.shown >= 0 ? candidates.list[static_cast<size_t>(c.shown)] : nullptr;
		for(int draw = 0; draw < 20; ++draw) {
			const BattleItem* next = ArmoryRules::DrawOffer(candidates.list, shown, nullptr, random);
			if(c.expected == -2)
				EXPECT_NE(next, shown);
			else if(c.expected == -1)
				EXPECT_EQ(next, nullptr);
			else
				EXPECT_EQ(next, candidates.list[static_cast<size_t>(c.expected)]);
			// The result becomes the shown offer of the next draw. With weights 50 and 1 starting
			// at item 0 the draws must go 1, 0, 1, 0; if the shown item could be drawn again, item
			// 0 would follow itself about 50 times in 51.
			shown = next;
		}
	}
}



TEST(ArmoryOffers, RaritiesWeighTheDrawAndEveryCopyWornShrinksAnItemsWeight)
{
	test::GameFixture game;
	std::shared_ptr<StageAttempt> run = TwoHeroRun(game.Controller());
	Candidates candidates({50.f, 30.f, 20.f});
	const BattleItem* worn = candidates.list[0];

	// The weights: 50 at first, times 0.375 for each copy the heroes wear.
	EXPECT_FLOAT_EQ(ArmoryRules::OfferWeight(worn, run.get()), 50.f);
	run->stageUnitTrackers[0]->battleItems[0] = worn;
	EXPECT_EQ(ArmoryRules::TimesEquipped(run.get(), worn), 1);
	EXPECT_FLOAT_EQ(ArmoryRules::OfferWeight(worn, run.get()), 50.f * 0.375f);
	// The factor applies once per copy across the whole team: 0.375 * 0.375 = 0.140625, which
	// takes 50 down to about 7.03.
	run->stageUnitTrackers[1]->battleItems[0] = worn;
	EXPECT_EQ(ArmoryRules::TimesEquipped(run.get(), worn), 2);
	EXPECT_FLOAT_EQ(ArmoryRules::OfferWeight(worn, run.get()), 50.f * 0.140625f);

	// The draws follow: 7.03 : 30 : 20 with both copies worn.
	constexpr int draws = 40000;
	std::map<const BattleItem*, int> counts = Frequencies(candidates, run.get(), draws);
	// The total is about 57.03, giving shares near 0.123, 0.526 and 0.351. Over 40000 draws the
	// standard deviation of a share is at most 0.0025, so the 0.01 tolerance leaves four of them.
	const float total = 50.f * 0.140625f + 30.f + 20.f;
	const std::vector<float> expected = {50.f * 0.140625f / total, 30.f / total, 20.f / total};
	for(size_t i = 0; i < expected.size(); ++i)
		EXPECT_NEAR(static_cast<float>(counts[candidates.list[i]]) / draws, expected[i], 0.01f) << i;

	// Nothing worn: 50 : 30 : 20.
	run->stageUnitTrackers[0]->battleItems[0] = nullptr;
	// Both copies have to go: with one still worn the weight would be 18.75 and the share about
	// 0.27 instead of 0.5.
	run->stageUnitTrackers[1]->battleItems[0] = nullptr;
	counts = Frequencies(candidates, run.get(), draws);
	EXPECT_NEAR(static_cast<float>(counts[worn]) / draws, 0.5f, 0.01f);
	EXPECT_EQ(counts.count(nullptr), 0u);
}



TEST(ArmoryRefreshPrices, FreeRefreshesFirstThenARisingPrice)
{
	struct Case {
		const char* name;
		ArmoryRefreshes start;
		std::vector<int> prices;
		std::vector<bool> shownFree;
	};
	// Each start value lists the free refreshes, the first price and the rise. Free refreshes do
	// not raise the price, so {2, 10, 5} still charges 10 on the third. A price of 0 with no free
	// refreshes left is also shown as free, then rises to 5.
	const std::vector<Case> cases = {
		{"two free, then 10 rising by 5", {2, 10, 5}, {0, 0, 10, 15, 20}, {true, true, false, false, false}},
		{"none free, price 0", {0, 0, 5}, {0, 5, 10}, {true, false, false}},
		{"none free, price 10", {0, 10, 5}, {10, 15}, {false, false}},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// Works on a copy because Advance changes the state and the cases are const.
		ArmoryRefreshes refreshes = c.start;
		for(size_t i = 0; i < c.prices.size(); ++i) {
			EXPECT_EQ(refreshes.Price(), c.prices[i]) << i;
			EXPECT_EQ(refreshes.ShownFree(), c.shownFree[i]) << i;
			refreshes.Advance();
		}
	}
}



TEST(ArmoryPurchase, TheTokensAreTestedAtTheBoundaryAndAReplacedItemIsNotRefunded)
{
	test::GameFixture game;
	GameController& controller = game.Controller();
	const Globals& globals = controller.GetContent().globals;
	std::vector<const BattleItem*> weapons;
	for(const BattleItem* item : globals.battleItems)
		if(item->itemType == globals.itemTypes[0])
			weapons.push_back(item);
	ASSERT_GE(weapons.size(), 2u);
	const BattleItem* first = weapons[0];
	const BattleItem* second = weapons[1];
	const int firstCost = ArmoryRules::EquipCost(first);
	const int secondCost = ArmoryRules::EquipCost(second);
	// With a price above zero, one token short is still a valid balance of zero or more.
	ASSERT_GT(firstCost, 0);
	ASSERT_GT(secondCost, 0);
	// Must outlive unpriced, which keeps a plain pointer to it.
	Rarity free;
	BattleItem unpriced;
	unpriced.itemType = globals.itemTypes[0];
	unpriced.rarity = &free;
	// Borrows a priced weapon's rarity, so the missing item type is what sets it apart.
	BattleItem typeless;
	typeless.rarity = first->rarity;
	// Built from the third unit, while TwoHeroRun takes the first two, so no run in this test
	// contains it.
	StageUnitTracker stranger(controller.unitInstances.at(2));

	using Purchase = ArmoryRules::Purchase;
	struct Case {
		const char* name;
		int tokens;
		bool outsider;
		const BattleItem* item;
		Purchase expected;
		int tokensLeft;
		// What the hero wears in the item's slot before.
		const BattleItem* worn = nullptr;
	};
	const std::vector<Case> cases = {
		{"exactly the price", firstCost, false, first, Purchase::Bought, 0},
		{"one token short", firstCost - 1, false, first, Purchase::TooFewTokens, firstCost - 1},
		{"an item without a price", 1000, false, &unpriced, Purchase::NotForSale, 1000},
		{"an item of a type without a slot", 1000, false, &typeless, Purchase::NoSlot, 1000},
		{"no item", 1000, false, nullptr, Purchase::NoItem, 1000},
		{"a hero of no run", 1000, true, first, Purchase::NoHero, 1000},
		{"the very item the hero wears", 1000, false, first, Purchase::AlreadyWorn, 1000, first},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// A new run per case, so tokens and worn items do not carry over.
		std::shared_ptr<StageAttempt> run = TwoHeroRun(controller);
		run->combatTokens = c.tokens;
		StageUnitTracker* hero = c.outsider ? &stranger : run->stageUnitTrackers[0].get();
		hero->battleItems[0] = c.worn;
		// A copy of all the slots, so a refused purchase is shown to leave every one of them
		// alone, not just slot 0.
		const auto before = hero->battleItems;
		EXPECT_EQ(ArmoryRules::Buy(*run, hero, c.item), c.expected);
		EXPECT_EQ(run->combatTokens, c.tokensLeft);
		if(c.expected == Purchase::Bought)
			EXPECT_EQ(hero->battleItems[0], c.item);
		else
			EXPECT_EQ(hero->battleItems, before);
	}

	// Over an occupied slot: the new item takes it, the old one's price stays paid.
	std::shared_ptr<StageAttempt> run = TwoHeroRun(controller);
	// The 3 extra tokens make the final balance telling: a refund of the first item would leave
	// firstCost + 3.
	run->combatTokens = firstCost + secondCost + 3;
	StageUnitTracker* hero = run->stageUnitTrackers[1].get();
	EXPECT_EQ(ArmoryRules::Buy(*run, hero, first), Purchase::Bought);
	EXPECT_EQ(ArmoryRules::Buy(*run, hero, second), Purchase::Replaced);
	EXPECT_EQ(hero->battleItems[0], second);
	EXPECT_EQ(ArmoryRules::TimesEquipped(run.get(), first), 0);
	EXPECT_EQ(run->combatTokens, 3);
	// The purchases went to the second hero, so the first hero's weapon slot must still be empty.
	EXPECT_EQ(run->stageUnitTrackers[0]->battleItems[0], nullptr);
}
