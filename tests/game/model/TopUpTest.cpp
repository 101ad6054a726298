// The start-up top-ups of the player's records against the design lists: a
// save from a build whose design lists lacked an entry in the middle loads
// with one record for every entry, in the design's order, the saved records
// as they were and the new entry's record as a new player's.
#include "engine/platform/Clock.h"
#include "game/model/Content.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/ItemQuantity.h"
#include "game/model/PlayerData.h"
#include "game/model/SaveFile.h"
#include "game/model/UnitInstance.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// A stamp that many seconds before the fixture's start.
std::uint64_t StepsBack(int steps)
{
	return test::GameFixture::DefaultStart() - static_cast<std::uint64_t>(steps) * engine::TicksPerSecond;
}

// One of the player's lists: what its records name in order, a value each
// record carries and a change of it by some steps (a stamp set that many
// seconds back, never into the future), and how to lose the record of one entry from the saved data.
struct ListCase {
	std::string name;
	std::vector<const void*> design;
	std::function<std::vector<const void*>(GameController&)> named;
	std::function<std::int64_t(GameController&, size_t)> get;
	std::function<void(GameController&, size_t, int)> change;
	std::function<void(PlayerData&, const void*)> drop;
};

template <class Record, class Definition, class Data, class Of, class Get, class Set, class DataOf>
ListCase Case(std::string name, std::vector<std::shared_ptr<Record>> PlayerState::*list,
	const std::vector<const Definition*>& design, std::vector<std::shared_ptr<Data>> PlayerData::*saved, Of of,
	Get get, Set set, DataOf dataOf)
{
	ListCase row;
	row.name = std::move(name);
	row.design.assign(design.begin(), design.end());
	row.named = [list, of](GameController& game) {
		std::vector<const void*> names;
		for(const auto& record : game.*list)
			names.push_back(of(*record));
		return names;
	};
	row.get = [list, get](GameController& game, size_t i) { return get(*(game.*list)[i]); };
	row.change = [list, set](GameController& game, size_t i, int steps) { set(*(game.*list)[i], steps); };
	row.drop = [saved, dataOf](PlayerData& data, const void* entry) {
		auto& records = data.*saved;
		std::erase_if(records, [&](const auto& record) { return dataOf(*record) == entry; });
	};
	return row;
}

} // namespace



TEST(TopUpTest, ADesignListGrownInTheMiddleGivesTheNewEntryItsRecordAndNoDuplicate)
{
	const Content& pack = test::GameFixture::Pack();
	const Globals& globals = pack.globals;
	auto item = [&pack](const ItemData& data) -> const void* {
		const Item* found = pack.items.Find(data.id);
		return found;
	};
	auto quantity = [](const ItemQuantity& entry) { return entry.quantity; };
	auto addQuantity = [](ItemQuantity& entry, int steps) { entry.quantity += steps; };
	auto itemOf = [](const ItemQuantity& entry) -> const void* { return entry.item; };
	auto questOf = [](const QuestTracker& tracker) -> const void* { return tracker.quest; };
	auto questCount = [](const QuestTracker& tracker) { return tracker.quantity; };
	auto addQuestCount = [](QuestTracker& tracker, int steps) { tracker.quantity += steps; };
	auto dailyTask = [&pack](const QuestData& data) -> const void* { return pack.dailyTasks.Find(data.questId); };
	auto achievement = [&pack](const QuestData& data) -> const void* { return pack.achievements.Find(data.questId); };
	const std::vector<ListCase> lists{
		Case("heroes", &PlayerState::unitInstances, globals.adventurers, &PlayerData::units,
			[](const UnitInstance& hero) -> const void* { return hero.unit; },
			[](const UnitInstance& hero) { return hero.level; },
			[](UnitInstance& hero, int steps) { hero.level += steps; },
			[&pack](const UnitData& data) -> const void* { return pack.units.Find(data.id); }),
		Case("battle items", &PlayerState::battleItems, globals.battleItems, &PlayerData::battleItems, itemOf, quantity,
			addQuantity, item),
		Case("item shards", &PlayerState::itemShards, globals.itemShards, &PlayerData::itemShards, itemOf, quantity,
			addQuantity, item),
		Case("hero shards", &PlayerState::unitShards, globals.unitShards, &PlayerData::unitShards, itemOf, quantity,
			addQuantity, item),
		Case("currencies", &PlayerState::currencies, globals.currencies, &PlayerData::currencies, itemOf, quantity,
			addQuantity, item),
		Case("daily tasks", &PlayerState::dailyTasks, globals.dailyTasks, &PlayerData::dailyTasks, questOf, questCount,
			addQuestCount, dailyTask),
		Case("achievements", &PlayerState::achievements, globals.achievements, &PlayerData::achievements, questOf,
			questCount, addQuestCount, achievement),
		Case("chests", &PlayerState::gachaItemTrackers, globals.gachaItems, &PlayerData::gachaItems,
			[](const GachaItemTracker& tracker) -> const void* { return tracker.gachaItem; },
			[](const GachaItemTracker& tracker) { return static_cast<std::int64_t>(tracker.lastFreePull); },
			[](GachaItemTracker& tracker, int steps) { tracker.lastFreePull = StepsBack(steps); },
			[&pack](const GachaItemData& data) -> const void* { return pack.gachaItems.Find(data.gachaItemId); }),
		Case("shops", &PlayerState::shopTrackers, globals.shops, &PlayerData::shops,
			[](const ShopTracker& tracker) -> const void* { return tracker.shop; },
			[](const ShopTracker& tracker) { return static_cast<std::int64_t>(tracker.lastRefresh); },
			[](ShopTracker& tracker, int steps) { tracker.lastRefresh = StepsBack(steps); },
			[&pack](const ShopData& data) -> const void* { return pack.shops.Find(data.shopId); }),
		Case("reward cards", &PlayerState::rewardCardTrackers, globals.rewardCards, &PlayerData::rewardCardTrackers,
			[](const RewardCardTracker& tracker) -> const void* { return tracker.rewardCard; },
			[](const RewardCardTracker& tracker) { return static_cast<std::int64_t>(tracker.rewardsLeft); },
			[](RewardCardTracker& tracker, int steps) { tracker.rewardsLeft += steps; },
			[&pack](const RewardCardTrackerData& data) -> const void* { return pack.rewardCards.Find(data.rewardCardId); }),
	};

	test::TempDir folder;
	// Per list: the values the first run saved, and a new player's value of
	// the middle entry.
	std::vector<std::vector<std::int64_t>> saved(lists.size());
	std::vector<std::int64_t> fresh(lists.size());
	PlayerData stored;
	{
		test::GameFixture game;
		game.environment.dataFolder = folder.Path();
		GameController& controller = game.Controller();
		for(size_t k = 0; k < lists.size(); ++k) {
			const ListCase& list = lists[k];
			SCOPED_TRACE(list.name);
			ASSERT_GE(list.design.size(), 3u);
			ASSERT_EQ(list.named(controller), list.design);
			const size_t middle = list.design.size() / 2;
			fresh[k] = list.get(controller, middle);
			for(size_t i = 0; i < list.design.size(); ++i) {
				// Distinct from each other and from what a new player has.
				list.change(controller, i, 7 + static_cast<int>(i));
				saved[k].push_back(list.get(controller, i));
			}
		}
		stored = controller.MakePlayerData();
	}
	// The build that wrote the save had no middle entry in any list.
	for(const ListCase& list : lists)
		list.drop(stored, list.design[list.design.size() / 2]);
	{
		const std::vector<std::uint8_t> bytes = SaveFile::Encode(stored);
		std::ofstream out(folder.Path() / "playerInfo.dat", std::ios::binary);
		out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
	}

	// Loaded twice: the second start-up adds nothing more.
	for(int start = 0; start < 2; ++start) {
		test::GameFixture game;
		game.environment.dataFolder = folder.Path();
		GameController& controller = game.Controller();
		ASSERT_TRUE(controller.saveLoadProblem.empty()) << controller.saveLoadProblem;
		for(size_t k = 0; k < lists.size(); ++k) {
			const ListCase& list = lists[k];
			SCOPED_TRACE(list.name + (start ? " after a second start" : ""));
			ASSERT_EQ(list.named(controller), list.design);
			const size_t middle = list.design.size() / 2;
			for(size_t i = 0; i < list.design.size(); ++i)
				EXPECT_EQ(list.get(controller, i), i == middle && start == 0 ? fresh[k] : saved[k][i]) << i;
			// What the second start reads back is the first start's record.
			if(start == 0)
				saved[k][middle] = list.get(controller, middle);
		}
		EXPECT_EQ(controller.activeQuests.size(), controller.dailyTasks.size() + controller.achievements.size());
		controller.Save();
	}
}
