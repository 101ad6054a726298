// The sample save that interop/SaveInterop.cs writes with the platform's own
// formatter, built here with our helpers, and one check of every value in it
// that holds for the formatter's file and for ours alike.
#pragma once

#include "engine/serial/Lists.h"
#include "engine/serial/Value.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace test {

// The library the C# helper's records live in, as its assembly names it.
inline constexpr const char* kInteropLibrary = "SaveInterop, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The value of a read that must succeed; a failure is reported and gives the type's default.
template <class T>
T Must(const engine::nrbf::Result<T>& result)
{
	// The failure is not fatal and the test goes on with T{}, which is a null pointer for a
	// record. Callers that dereference the result therefore need an ASSERT of their own first.
	if(!result)
	{
		ADD_FAILURE() << result.Error();
		return T{};
	}
	return *result;
}



// Add takes the member's type from the C++ value, so these arguments must stay std::int32_t for
// GetInt32 to accept them later.
inline std::shared_ptr<engine::nrbf::ClassObject> SampleItem(std::int32_t id, std::int32_t quantity)
{
	auto item = std::make_shared<engine::nrbf::ClassObject>("ItemData");
	item->Add("id", id).Add("quantity", quantity);
	return item;
}



// The modifier is a float and so becomes a Single member, which GetFloat reads back.
inline std::shared_ptr<engine::nrbf::ClassObject> SampleTracker(std::int32_t group, std::int32_t battles, float modifier)
{
	auto tracker = std::make_shared<engine::nrbf::ClassObject>("EnemyGroupTrackerData");
	tracker->Add("enemyGroupID", group).Add("battlesCompleted", battles).Add("statModifier", modifier);
	return tracker;
}



// Builds the graph from the inside out, since a record must exist before another can refer to it.
// The values are repeated in ExpectSampleValues and have to agree with the C# helper and its dump,
// so a change here must be made there too.
inline std::shared_ptr<engine::nrbf::ClassObject> SamplePlayer()
{
	using namespace engine::nrbf;
	// Kept in a variable because it is used twice, as the second entry of the tracker list and as
	// currentEnemyGroup. Two calls with equal arguments would give two objects and break the
	// identity check.
	auto current = SampleTracker(101, 0, -0.1f);
	auto unit = std::make_shared<ClassObject>("StageUnitData");
	unit->Add("unitID", 9).Add("battleItemIds", IntArray(std::vector<std::int32_t>{0, 17, 0, 4, 0}));
	auto attempt = std::make_shared<ClassObject>("StageAttemptData");
	attempt->Add("stageID", 12)
		.Add("defenseStage", false)
		.Add("enemyGroupTrackers", ListOfRecords("EnemyGroupTrackerData", {SampleTracker(100, 2, 0.5f), current}))
		.Add("currentEnemyGroup", current)
		.Add("stageUnitTrackers", ListOfRecords("StageUnitData", {unit}))
		.Add("armoryItems", ListOfInt(std::vector<std::int32_t>{17}));
	auto daily = std::make_shared<ClassObject>("DailyRewardsTrackerData");
	daily->Add("dailyRewardsID", 5).Add("currentDay", 3);

	// The values are picked at the edges: the lowest and highest Int32, the highest UInt64, an
	// empty list, a null between two list entries and text beyond ASCII. A null member such as
	// previousAttempt needs its type spelled out, because an empty Value has none to offer.
	auto player = std::make_shared<ClassObject>("PlayerData");
	player->Add("buildNumber", "1.1.0")
		.Add("playerLevel", 7)
		.Add("adsWatched", INT32_MIN)
		.Add("challengeModifier", 1.25f)
		.Add("combatDice", ListOfInt(std::vector<std::int32_t>{3, 1, INT32_MAX}))
		.Add("collection", ListOfInt({}))
		.Add("currencies", ListOfRecords("ItemData", {SampleItem(1, 250), nullptr, SampleItem(2, 0)}))
		.Add("unitShards", ListOfRecords("ItemData", {SampleItem(40, 12)}))
		.Add("items", ListOfRecords("ItemData", {}))
		.Add("dailyRewardTracker", daily)
		.Add("dailyRewardCollected", true)
		.Add("stageAttempt", attempt)
		.Add("previousAttempt", MemberType::Class("StageAttemptData"), Value{})
		.Add("lastRefreshTime", std::uint64_t{638400000000000000})
		.Add("starterPackTimer", UINT64_MAX)
		.Add("ratedApp", false)
		.Add("note", "Ünïcödé ✓ 勇者");
	return player;
}



// Reads one ItemData entry as "id quantity", or "null".
inline std::string ItemText(const std::shared_ptr<engine::nrbf::ClassObject>& item)
{
	if(!item)
		return "null";
	// Gives one string to compare, so SampleItem(1, 250) reads as "1 250".
	return std::to_string(Must(item->GetInt32("id"))) + " " + std::to_string(Must(item->GetInt32("quantity")));
}



// Returns void because the ASSERT macros need that. A failed ASSERT leaves only this function, and
// the calling test carries on.
inline void ExpectSampleValues(const engine::nrbf::ClassObject& player)
{
	using namespace engine::nrbf;
	EXPECT_EQ(player.className, "PlayerData");
	EXPECT_EQ(Must(player.GetString("buildNumber")), "1.1.0");
	EXPECT_EQ(Must(player.GetInt32("playerLevel")), 7);
	EXPECT_EQ(Must(player.GetInt32("adsWatched")), INT32_MIN);
	// 1.25 is exact in binary: 0x3F800000 is 1.0, and a quarter of the 23-bit fraction adds
	// 0x200000, which gives 0x3FA00000.
	EXPECT_EQ(std::bit_cast<std::uint32_t>(Must(player.GetFloat("challengeModifier"))), 0x3FA00000u);
	EXPECT_EQ(Must(ReadIntList(player, "combatDice")), (std::vector<std::int32_t>{3, 1, INT32_MAX}));
	EXPECT_TRUE(Must(ReadIntList(player, "collection")).empty());

	const auto currencies = ReadRecordList(player, "currencies");
	// The list is dereferenced below, so a failed read has to stop here with its message; the size
	// check then guards the indexing.
	ASSERT_TRUE(currencies) << currencies.Error();
	ASSERT_EQ(currencies->size(), 3u);
	EXPECT_EQ(ItemText((*currencies)[0]), "1 250");
	EXPECT_EQ(ItemText((*currencies)[1]), "null");
	EXPECT_EQ(ItemText((*currencies)[2]), "2 0");
	const auto shards = ReadRecordList(player, "unitShards");
	ASSERT_TRUE(shards) << shards.Error();
	ASSERT_EQ(shards->size(), 1u);
	EXPECT_EQ(ItemText((*shards)[0]), "40 12");
	EXPECT_TRUE(Must(ReadRecordList(player, "items")).empty());

	const auto daily = Must(player.GetRecord("dailyRewardTracker"));
	ASSERT_TRUE(daily);
	EXPECT_EQ(Must(daily->GetInt32("dailyRewardsID")), 5);
	EXPECT_EQ(Must(daily->GetInt32("currentDay")), 3);
	EXPECT_TRUE(Must(player.GetBool("dailyRewardCollected")));

	const auto attempt = Must(player.GetRecord("stageAttempt"));
	ASSERT_TRUE(attempt);
	EXPECT_EQ(Must(attempt->GetInt32("stageID")), 12);
	EXPECT_FALSE(Must(attempt->GetBool("defenseStage")));
	const auto trackers = ReadRecordList(*attempt, "enemyGroupTrackers");
	ASSERT_TRUE(trackers) << trackers.Error();
	ASSERT_EQ(trackers->size(), 2u);
	EXPECT_EQ(Must((*trackers)[0]->GetInt32("enemyGroupID")), 100);
	EXPECT_EQ(Must((*trackers)[0]->GetInt32("battlesCompleted")), 2);
	EXPECT_EQ(Must((*trackers)[0]->GetFloat("statModifier")), 0.5f);
	EXPECT_EQ(Must((*trackers)[1]->GetInt32("enemyGroupID")), 101);
	// -0.1 has no exact binary form, so the test compares the bits of the nearest float:
	// 0x3DCCCCCD for 0.1 with the sign bit set.
	EXPECT_EQ(std::bit_cast<std::uint32_t>(Must((*trackers)[1]->GetFloat("statModifier"))), 0xBDCCCCCDu);
	// The current group is the list's second entry itself, not a copy of it.
	EXPECT_EQ(attempt->GetRecord("currentEnemyGroup")->get(), (*trackers)[1].get());
	const auto units = ReadRecordList(*attempt, "stageUnitTrackers");
	ASSERT_TRUE(units) << units.Error();
	ASSERT_EQ(units->size(), 1u);
	EXPECT_EQ(Must((*units)[0]->GetInt32("unitID")), 9);
	// A bare Int32 array and not a list, so it goes through ReadIntArray. Its zeros are values
	// like the others and must keep their places.
	EXPECT_EQ(Must(ReadIntArray(*(*units)[0], "battleItemIds")), (std::vector<std::int32_t>{0, 17, 0, 4, 0}));
	EXPECT_EQ(Must(ReadIntList(*attempt, "armoryItems")), std::vector<std::int32_t>{17});

	const auto previous = player.GetRecord("previousAttempt");
	// Separates a member that is present and null from a read that failed; through Must both would
	// end in nullptr.
	ASSERT_TRUE(previous) << previous.Error();
	EXPECT_EQ(*previous, nullptr);
	EXPECT_EQ(Must(player.GetUInt64("lastRefreshTime")), 638400000000000000u);
	EXPECT_EQ(Must(player.GetUInt64("starterPackTimer")), UINT64_MAX);
	EXPECT_FALSE(Must(player.GetBool("ratedApp")));
	EXPECT_EQ(Must(player.GetString("note")), "Ünïcödé ✓ 勇者");
}

} // namespace test
