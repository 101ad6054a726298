/*
 * Holds the two small-size helpers to the behaviour of the standard library. The sort must give
 * the same result as std::stable_sort, and the list must keep its contents and order when it grows
 * past its inline capacity or is built from a vector.
 */
#include "engine/core/SmallList.h"
#include "engine/core/SmallSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Elements sorted by their key only, so that ties show whether list order is kept.
using Keyed = std::pair<int, int>;

bool ByKey(const Keyed& a, const Keyed& b)
{
	return a.first < b.first;
}

} // namespace

TEST(SmallSortTest, GivesWhatTheStandardStableSortGivesTiesIncluded)
{
	const std::vector<std::vector<int>> keys = {
		{}, {7}, {2, 1}, {1, 1, 1, 1}, {3, 1, 2, 1, 3, 2}, {5, 4, 3, 2, 1}, {1, 2, 3, 4, 5}, {2, 2, 1, 1, 0, 0, 2},
	};
	for(const std::vector<int>& list : keys)
	{
		std::vector<Keyed> items;
		// The second number records the starting place, so {2, 1} becomes (2,0), (1,1). Pair
		// equality compares both numbers, which exposes two equal keys that changed places.
		for(size_t i = 0; i < list.size(); ++i)
			items.push_back({list[i], static_cast<int>(i)});
		std::vector<Keyed> expected = items;
		std::stable_sort(expected.begin(), expected.end(), ByKey);
		engine::StableSortSmall(items.begin(), items.end(), ByKey);
		EXPECT_EQ(items, expected) << "list of " << list.size();
	}
}

TEST(SmallListTest, KeepsOrderWhenItOutgrowsItsInlineRoom)
{
	engine::SmallList<int, 3> list;
	EXPECT_TRUE(list.empty());
	// Three values fit inline, so the push of 40 is the one that outgrows the room.
	for(int value = 1; value <= 5; ++value)
		list.push_back(value * 10);
	ASSERT_EQ(list.size(), 5u);
	EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{10, 20, 30, 40, 50}));
	EXPECT_EQ(list[3], 40);

	const std::vector<int> source = {4, 5};
	const engine::SmallList<int, 3> copied(source);
	EXPECT_EQ(std::vector<int>(copied.begin(), copied.end()), source);
}
