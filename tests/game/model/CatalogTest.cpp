// The catalog's lookups by id: the first definition of the list with the id,
// whatever the list holds (repeats, gaps, nulls, ids far apart), and still so
// once the design data is replaced or changed after the first lookup.
#include "game/model/Catalog.h"

#include "engine/platform/Log.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Battle items with the given ids, owned by the fixture; a null stands where
// an id is 0.
struct Items {
	std::vector<std::unique_ptr<BattleItem>> owned;

	std::vector<const BattleItem*> With(const std::vector<int>& ids)
	{
		std::vector<const BattleItem*> list;
		for(int id : ids) {
			if(!id) {
				list.push_back(nullptr);
				continue;
			}
			auto& item = owned.emplace_back(std::make_unique<BattleItem>());
			item->id = id;
			list.push_back(item.get());
		}
		return list;
	}
};

} // namespace



TEST(Catalog, ALookupFindsTheFirstDefinitionWithTheId)
{
	struct Case {
		const char* what;
		std::vector<int> ids;
		int asked;
		// The position of the definition found, or -1 for none.
		int found;
	};
	const Case cases[] = {
		{"the only one", {1, 2, 3}, 2, 1},
		{"the first of a repeated id", {4, 7, 4, 7}, 7, 1},
		{"the first of a repeated id, far from the others", {1, 9000, 2, 9000}, 9000, 1},
		{"past a null", {0, 5, 0, 6}, 6, 3},
		{"below the lowest", {10, 11, 12}, 9, -1},
		{"above the highest", {10, 11, 12}, 13, -1},
		{"in a gap", {1, 2, 8}, 5, -1},
		{"a negative id", {-3, 1, 2}, -3, 0},
		{"0, which no definition has", {1, 2, 3}, 0, -1},
		{"ids too far apart to index", {1, 1000000, 2000000000}, 2000000000, 2},
		{"in an empty list", {}, 1, -1},
		{"in a list of nulls", {0, 0}, 1, -1},
	};
	for(const Case& c : cases) {
		Items items;
		Globals globals;
		globals.battleItems = items.With(c.ids);
		const Globals* design = &globals;
		const Catalog catalog(design);
		// Twice: the index made on the first lookup answers the second.
		for(int round = 0; round < 2; ++round) {
			const BattleItem* expected = c.found < 0 ? nullptr : globals.battleItems[static_cast<size_t>(c.found)];
			EXPECT_EQ(catalog.GetBattleItem(c.asked), expected) << c.what << ", lookup " << round + 1;
		}
	}
}



TEST(Catalog, ALookupReadsTheDesignDataAsItIsNow)
{
	Items items;
	Globals first;
	first.battleItems = items.With({1, 2, 3});
	Globals second;
	second.battleItems = items.With({3, 2, 1});
	const Globals* design = &first;
	const Catalog catalog(design);
	ASSERT_EQ(catalog.GetBattleItem(1), first.battleItems[0]);

	// Another pack in its place.
	design = &second;
	EXPECT_EQ(catalog.GetBattleItem(1), second.battleItems[2]);
	EXPECT_EQ(catalog.GetBattleItem(3), second.battleItems[0]);

	// The list given other entries, or more of them.
	second.battleItems = items.With({7, 1});
	EXPECT_EQ(catalog.GetBattleItem(1), second.battleItems[1]);
	EXPECT_EQ(catalog.GetBattleItem(3), nullptr);
	second.battleItems.insert(second.battleItems.begin(), items.With({3}).front());
	EXPECT_EQ(catalog.GetBattleItem(3), second.battleItems[0]);

	// A definition given another id after the list was read.
	auto* renamed = const_cast<BattleItem*>(second.battleItems[1]);
	renamed->id = 40;
	EXPECT_EQ(catalog.GetBattleItem(7), nullptr);
	EXPECT_EQ(catalog.GetBattleItem(40), renamed);

	// No design data at all.
	design = nullptr;
	EXPECT_EQ(catalog.GetBattleItem(40), nullptr);
}



TEST(Catalog, EachListIsReadOnItsOwnAndAMissIsLogged)
{
	Items items;
	Globals globals;
	globals.battleItems = items.With({1, 2});
	auto stage = std::make_unique<Stage>();
	stage->id = 1;
	globals.stages = {stage.get()};
	const Globals* design = &globals;
	const Catalog catalog(design);

	engine::LogCapture log;
	EXPECT_EQ(catalog.GetStage(1), stage.get());
	EXPECT_EQ(catalog.GetBattleItem(1), globals.battleItems[0]);
	EXPECT_EQ(catalog.GetStage(2), nullptr);
	EXPECT_TRUE(log.Contains("Stage ID not found!"));
	// Battle items are asked for by kind, so a miss is no news.
	log.Clear();
	EXPECT_EQ(catalog.GetBattleItem(3), nullptr);
	EXPECT_TRUE(log.Lines().empty());
}
