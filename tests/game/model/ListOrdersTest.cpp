// The list orders of the item lists and the chest odds: each a strict weak
// ordering (the sorts rely on it), with the groupings the screens show.
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/ItemType.h"
#include "game/model/ListHandler.h"
#include "game/model/ProbabilityList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(ListOrders, OwnedItemsComeFirstWhateverTheOtherCount)
{
	// Counts below zero (possible: removals have no lower bound) are unowned,
	// and both orders of a pair agree, so a sort never sees a contradiction.
	struct Case {
		int a;
		int b;
		int order;
	};
	const Case cases[] = {
		{1, 0, -1}, {5, -3, -1}, {0, 2, 1}, {-1, 5, 1},
		{3, 7, 0}, {0, 0, 0}, {0, -2, 0}, {-4, -1, 0},
	};
	for(const Case& c : cases) {
		const ItemQuantity a(nullptr, c.a);
		const ItemQuantity b(nullptr, c.b);
		EXPECT_EQ(ListHandler::SortItemsByOwned(&a, &b), c.order) << c.a << " vs " << c.b;
		EXPECT_EQ(ListHandler::SortItemsByOwned(&b, &a), -c.order) << c.b << " vs " << c.a;
	}
	const ItemQuantity one(nullptr, 1);
	EXPECT_EQ(ListHandler::SortItemsByOwned(&one, nullptr), -1);
}



TEST(ListOrders, ChestOddsRunFromTheRarestAndGroupEqualChancesByType)
{
	ItemType weapon;
	weapon.id = 1;
	ItemType armor;
	armor.id = 2;
	Item sword;
	sword.itemType = &weapon;
	Item plate;
	plate.itemType = &armor;
	Item gold;
	auto reward = [](const Item& item, float chance) {
		ProbabilityReward made;
		made.item = &item;
		made.probability = chance;
		return made;
	};
	std::vector<ProbabilityReward> odds = {reward(gold, 0.2f), reward(plate, 0.2f), reward(sword, 0.2f),
		reward(plate, 0.05f), reward(sword, 0.35f)};
	std::stable_sort(odds.begin(), odds.end(), [](const ProbabilityReward& a, const ProbabilityReward& b) {
		return ListHandler::SortRewardsByProbability(a, b) < 0;
	});
	// 5 % before 20 %; at 20 % the weapon, the armour, then the item without a type.
	const std::vector<std::pair<const Item*, float>> expected = {{&plate, 0.05f}, {&sword, 0.2f}, {&plate, 0.2f},
		{&gold, 0.2f}, {&sword, 0.35f}};
	ASSERT_EQ(odds.size(), expected.size());
	for(size_t i = 0; i < odds.size(); ++i) {
		EXPECT_EQ(odds[i].item, expected[i].first) << i;
		EXPECT_FLOAT_EQ(odds[i].probability, expected[i].second) << i;
	}
}
