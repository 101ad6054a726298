// The save records through the file format: every member comes back as it
// was written, the stream has the layout the platform's formatter gives these
// classes, a file that formatter wrote loads, and broken files are refused.
#include "engine/platform/Log.h"
#include "engine/serial/Lists.h"
#include "engine/serial/Reader.h"
#include "engine/serial/Writer.h"
#include "game/model/PlayerData.h"
#include "game/model/SaveFile.h"
#include "tests/support/StreamBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace engine::nrbf;

template <class T, class... Args>
std::shared_ptr<T> Make(Args... args)
{
	return std::make_shared<T>(T{args...});
}



// Records with every list filled, nulls where the format allows them, the
// extremes of every number and text outside ASCII.
PlayerData FullRecords()
{
	PlayerData data;
	data.buildNumber = "1.1.0 Ünïcödé ✓ 勇者";
	data.playerLevel = INT_MAX;
	data.vipLevel = INT_MIN;
	data.currentStageID = 12;
	data.currentDefenseStageID = 3;
	data.currentCombatDie = 2;
	data.adsWatched = -1;
	data.defenseStagesCompleted = 4;
	data.defenseRefreshesUsed = 5;
	data.challengeModifier = 1.0000001f;
	data.combatDice = {1, INT_MAX, INT_MIN};
	data.collectionItems = {Make<CollectionItemData>(10, 3, 7), nullptr};
	data.battleItems = {Make<ItemData>(10, INT_MAX), Make<ItemData>(11, INT_MIN)};
	data.currencies = {Make<ItemData>(1, 250), nullptr, Make<ItemData>(2, 0)};
	data.itemShards = {Make<ItemData>(30, 1)};
	data.unitShards = {Make<ItemData>(40, 12)};
	data.units = {Make<UnitData>(100, 45, 7, true), Make<UnitData>(101, 1, 1, false)};
	data.dailyTasks = {Make<QuestData>(1, 0, 3, true, std::uint64_t{0})};
	data.achievements = {Make<QuestData>(2, 9, INT_MAX, false, UINT64_MAX)};
	data.gachaItems = {Make<GachaItemData>(1, UINT64_MAX - 1)};
	auto shop = std::make_shared<ShopData>();
	shop->shopId = 5;
	shop->lastRefresh = 638400000000000000;
	shop->shopItems = {Make<ShopItemData>(50, true, 0), Make<ShopItemData>(51, false, INT_MIN)};
	auto emptyShop = std::make_shared<ShopData>();
	emptyShop->shopId = 6;
	emptyShop->lastRefresh = 1;
	data.shops = {shop, emptyShop};
	data.rewardCardTrackers = {Make<RewardCardTrackerData>(29, 1, std::uint64_t{42})};
	data.completedTutorials = {1, 2, 17};
	data.dailyRewardTracker = Make<DailyRewardsTrackerData>(2, 6);
	data.dailyRewardCollected = true;
	data.defenseStageInstance = Make<DefenseStageInstanceData>(3, 12, 7);

	auto attempt = std::make_shared<StageAttemptData>();
	attempt->stageID = 12;
	attempt->defenseStage = true;
	attempt->revivesUsed = 1;
	attempt->combatTokens = INT_MAX;
	attempt->showArmory = true;
	attempt->enemyGroupTrackers = {Make<EnemyGroupTrackerData>(100, 0, 3, 0, 0, 1.5f, 0),
		Make<EnemyGroupTrackerData>(101, 2, 0, 0, 0, -0.1f, 1)};
	attempt->currentEnemyGroup = attempt->enemyGroupTrackers[1];
	attempt->defenseStageInstance = Make<DefenseStageInstanceData>(3, 12, 0);
	attempt->valid = true;
	attempt->teamDefeated = true;
	auto unit = std::make_shared<StageUnitData>();
	unit->unitID = 100;
	unit->battleItemIds = {0, 17, 0, 4, INT_MAX};
	attempt->stageUnitTrackers = {unit, std::make_shared<StageUnitData>()};
	attempt->dropRewards = {Make<DropRewardData>(8)};
	attempt->enemyTraits = {Make<EnemyTraitData>(3)};
	attempt->currentArmoryUnit = 100;
	attempt->armoryItems = {17};
	attempt->discardedItems = {4, 5};
	data.stageAttempt = attempt;

	data.lootLastCollected = 0;
	data.pveEnergyLastGenerated = 638400000000000000;
	data.dailyTasksGenerated = UINT64_MAX;
	data.starterPackTimer = 1;
	data.defensesRefreshedTimer = 638400864000000000;
	data.ratingRequestTimer = 0;
	data.lastRefreshTime = 638400000000000000;
	data.starterPackShowed = true;
	data.starterPackPurchased = false;
	data.ratedApp = true;
	return data;
}



std::vector<std::string> MemberNames(const ClassObject& object)
{
	std::vector<std::string> names;
	for(const Member& member : object.members)
		names.push_back(member.name);
	return names;
}



std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

} // namespace



TEST(SaveRecordsTest, EveryMemberComesBackAsWritten)
{
	const PlayerData original = FullRecords();
	const std::vector<std::uint8_t> bytes = SaveFile::Encode(original);
	ASSERT_FALSE(bytes.empty());
	const auto read = SaveFile::Decode(bytes);
	ASSERT_TRUE(read) << read.Error();

	// Written again, the records give the same bytes: nothing was lost or changed.
	EXPECT_EQ(SaveFile::Encode(*read), bytes);

	EXPECT_EQ(read->buildNumber, original.buildNumber);
	EXPECT_EQ(read->vipLevel, INT_MIN);
	EXPECT_EQ(read->challengeModifier, 1.0000001f);
	EXPECT_EQ(read->dailyTasksGenerated, UINT64_MAX);
	ASSERT_EQ(read->currencies.size(), 3u);
	EXPECT_EQ(read->currencies[1], nullptr);
	EXPECT_EQ(read->battleItems[1]->quantity, INT_MIN);
	ASSERT_EQ(read->shops.size(), 2u);
	EXPECT_EQ(read->shops[0]->shopItems[1]->currentPurchases, INT_MIN);
	EXPECT_EQ(read->achievements[0]->startTime, UINT64_MAX);

	const auto& attempt = read->stageAttempt;
	ASSERT_TRUE(attempt);
	ASSERT_EQ(attempt->enemyGroupTrackers.size(), 2u);
	// One record, referred to from the list and from the attempt.
	EXPECT_EQ(attempt->currentEnemyGroup, attempt->enemyGroupTrackers[1]);
	EXPECT_EQ(attempt->stageUnitTrackers[0]->battleItemIds, (std::vector<int>{0, 17, 0, 4, INT_MAX}));
	EXPECT_EQ(attempt->discardedItems, (std::vector<int>{4, 5}));
	EXPECT_EQ(attempt->enemyTraits[0]->traitID, 3);
}



TEST(SaveRecordsTest, TheStreamHasTheFormattersLayout)
{
	PlayerData data = FullRecords();
	data.achievements.clear();
	const std::vector<std::uint8_t> bytes = SaveFile::Encode(data);
	ASSERT_GE(bytes.size(), 17u);
	// Header first (root id, header id -1, version 1.0), MessageEnd last and nothing after it.
	EXPECT_EQ(bytes[0], 0);
	EXPECT_EQ(bytes[5], 0xFF);
	EXPECT_EQ(bytes[9], 1);
	EXPECT_EQ(bytes[13], 0);
	EXPECT_EQ(bytes.back(), 11);

	const auto root = Read(bytes);
	ASSERT_TRUE(root) << root.Error();
	const ClassObject& player = **root;
	EXPECT_EQ(player.className, "PlayerData");
	EXPECT_EQ(player.libraryName, SaveFile::libraryName);
	const std::vector<std::string> declared{"buildNumber", "playerLevel", "vipLevel", "currentStageID",
		"currentDefenseStageID", "currentCombatDie", "adsWatched", "defenseStagesCompleted", "defenseRefreshesUsed",
		"challengeModifier", "combatDice", "collection", "collectionItems", "items", "battleItems", "currencies",
		"itemShards", "unitShards", "units", "dailyTasks", "achievements", "gachaItems", "shops", "rewardCardTrackers",
		"completedTutorials", "dailyRewardTracker", "dailyRewardCollected", "defenseStageInstance", "stageAttempt",
		"lootLastCollected", "pveEnergyLastGenerated", "dailyTasksGenerated", "starterPackTimer",
		"defensesRefreshedTimer", "ratingRequestTimer", "lastRefreshTime", "starterPackShowed", "starterPackPurchased",
		"ratedApp"};
	EXPECT_EQ(MemberNames(player), declared);

	// Member types as the formatter declares them.
	auto type = [&player](const char* name) { return player.Find(name)->type; };
	EXPECT_EQ(type("buildNumber"), MemberType::String());
	EXPECT_EQ(type("playerLevel"), MemberType::Primitive(PrimitiveType::Int32));
	EXPECT_EQ(type("challengeModifier"), MemberType::Primitive(PrimitiveType::Single));
	EXPECT_EQ(type("ratedApp"), MemberType::Primitive(PrimitiveType::Boolean));
	EXPECT_EQ(type("lastRefreshTime"), MemberType::Primitive(PrimitiveType::UInt64));
	EXPECT_EQ(type("combatDice"), MemberType::SystemClass(ListTypeName("System.Int32", kCoreLibrary)));
	EXPECT_EQ(type("currencies"), MemberType::SystemClass(ListTypeName("ItemData", SaveFile::libraryName)));
	EXPECT_EQ(type("dailyRewardTracker"), MemberType::Class("DailyRewardsTrackerData", std::string(SaveFile::libraryName)));
	EXPECT_EQ(type("stageAttempt"), MemberType::Class("StageAttemptData", std::string(SaveFile::libraryName)));

	const auto attempt = *player.GetRecord("stageAttempt");
	EXPECT_EQ(MemberNames(*attempt),
		(std::vector<std::string>{"stageID", "defenseStage", "revivesUsed", "combatTokens", "maxHeroDeaths", "showArmory",
			"enemyGroupTrackers", "currentEnemyGroup", "defenseStageInstance", "valid", "teamDefeated", "stageUnitTrackers",
			"dropRewards", "enemyTraits", "currentArmoryUnit", "armoryItems", "discardedItems"}));
	const auto trackers = ReadRecordList(*attempt, "enemyGroupTrackers");
	ASSERT_TRUE(trackers);
	EXPECT_EQ(attempt->GetRecord("currentEnemyGroup")->get(), (*trackers)[1].get());
	EXPECT_EQ(MemberNames(*(*trackers)[0]), (std::vector<std::string>{"enemyGroupID", "enemyBossName",
		"battlesCompleted", "enemyLevel", "enemyEvoLevel", "statModifier", "statModifierInt"}));
	const auto units = ReadRecordList(*attempt, "stageUnitTrackers");
	ASSERT_TRUE(units);
	EXPECT_EQ((*units)[0]->Find("battleItemIds")->type, MemberType::PrimitiveArrayOf(PrimitiveType::Int32));
}



TEST(SaveRecordsTest, ASaveShapedFileThePlatformsFormatterWroteLoads)
{
	// Written by the formatter itself (tests/engine/serial/interop): fewer
	// members than the game writes, two it does not know, a null list entry.
	const auto bytes = ReadBytes(test::SourceDir() / "tests/engine/serial/fixtures/PlayerData.dat");
	ASSERT_FALSE(bytes.empty());
	const auto read = SaveFile::Decode(bytes);
	ASSERT_TRUE(read) << read.Error();
	EXPECT_EQ(read->buildNumber, "1.1.0");
	EXPECT_EQ(read->playerLevel, 7);
	EXPECT_EQ(read->adsWatched, INT_MIN);
	EXPECT_EQ(read->challengeModifier, 1.25f);
	EXPECT_EQ(read->combatDice, (std::vector<int>{3, 1, INT_MAX}));
	ASSERT_EQ(read->currencies.size(), 3u);
	EXPECT_EQ(read->currencies[0]->quantity, 250);
	EXPECT_EQ(read->currencies[1], nullptr);
	ASSERT_TRUE(read->dailyRewardTracker);
	EXPECT_EQ(read->dailyRewardTracker->currentDay, 3);
	EXPECT_EQ(read->starterPackTimer, UINT64_MAX);
	// Members the file lacks keep their defaults.
	EXPECT_EQ(read->vipLevel, 0);
	EXPECT_TRUE(read->units.empty());
	ASSERT_TRUE(read->stageAttempt);
	const auto& attempt = *read->stageAttempt;
	ASSERT_EQ(attempt.enemyGroupTrackers.size(), 2u);
	EXPECT_EQ(attempt.currentEnemyGroup, attempt.enemyGroupTrackers[1]);
	EXPECT_EQ(attempt.enemyGroupTrackers[0]->battlesCompleted, 2);
	EXPECT_EQ(attempt.stageUnitTrackers[0]->battleItemIds, (std::vector<int>{0, 17, 0, 4, 0}));
}



TEST(SaveRecordsTest, EveryCutOfAFileIsRefusedAndFlippedBytesNeverCrash)
{
	// Every refusal is logged; thousands of them are noise here.
	engine::Log::SetLevel(engine::LogLevel::Error);
	const std::vector<std::uint8_t> bytes = SaveFile::Encode(FullRecords());
	for(size_t length = 0; length < bytes.size(); ++length)
		EXPECT_FALSE(SaveFile::Decode(std::span(bytes.data(), length))) << "cut at " << length;

	std::mt19937 random(7);
	for(int round = 0; round < 2000; ++round) {
		std::vector<std::uint8_t> damaged = bytes;
		for(int flips = 0; flips < 3; ++flips)
			damaged[random() % damaged.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
		// Either refused or read as some records; never a crash.
		(void)SaveFile::Decode(damaged);
	}
	engine::Log::SetLevel(engine::LogLevel::Info);
}



TEST(SaveRecordsTest, GraphsThatAreNoSaveAreRefusedSayingWhere)
{
	struct Case {
		const char* name;
		std::function<void(ClassObject&)> change;
		const char* message;
	};
	const std::vector<Case> cases{
		{"a member of another type",
			[](ClassObject& player) { player.members[1] = Member{"playerLevel", MemberType::String(), std::string("7")}; },
			"PlayerData.playerLevel"},
		{"a list whose size exceeds its array",
			[](ClassObject& player) {
				auto list = std::get<std::shared_ptr<ClassObject>>(player.Find("combatDice")->value);
				for(Member& member : list->members)
					if(member.name == "_size")
						member.value = std::int32_t{9};
			},
			"PlayerData.combatDice"},
		{"a record of another class in a list",
			[](ClassObject& player) {
				for(Member& member : player.members)
					if(member.name == "currencies")
						member.value = ListOfRecords("UnitData", {std::make_shared<ClassObject>("UnitData")});
			},
			"PlayerData.currencies"},
		{"a member of another type in a list's record",
			[](ClassObject& player) {
				auto list = std::get<std::shared_ptr<ClassObject>>(player.Find("currencies")->value);
				auto items = std::get<std::shared_ptr<ObjectArray>>(list->Find("_items")->value);
				auto third = std::get<std::shared_ptr<ClassObject>>(items->values.at(2));
				for(Member& member : third->members)
					if(member.name == "quantity")
						member = Member{"quantity", MemberType::String(), std::string("7")};
			},
			"PlayerData.currencies[2].quantity: member quantity of class ItemData is String, not Int32"},
		{"a record of another class in a member",
			[](ClassObject& player) {
				for(Member& member : player.members)
					if(member.name == "stageAttempt")
						member = Member{"stageAttempt", MemberType::Class("ItemData"), std::make_shared<ClassObject>("ItemData")};
			},
			"PlayerData.stageAttempt"},
		{"a root of another class", [](ClassObject& player) { player.className = "ShopData"; }, "PlayerData"},
	};
	for(const Case& test : cases) {
		auto player = SaveFile::ToValue(FullRecords());
		test.change(*player);
		const auto bytes = Write(*player, SaveFile::libraryName);
		ASSERT_FALSE(bytes.empty()) << test.name;
		const auto read = SaveFile::Decode(bytes);
		ASSERT_FALSE(read) << test.name;
		EXPECT_NE(read.Error().find(test.message), std::string::npos) << test.name << ": " << read.Error();
	}
}



namespace {

// The records of a file through the value model alone, and the members it
// did not know.
struct ModelRead {
	bool ok = false;
	std::vector<std::uint8_t> encoded;
	std::vector<std::string> unknown;
};

ModelRead ThroughTheValueModel(std::span<const std::uint8_t> bytes)
{
	ModelRead read;
	const ReadResult root = Read(bytes);
	if(!root)
		return read;
	const auto records = SaveFile::FromValue(**root, &read.unknown);
	read.ok = static_cast<bool>(records);
	if(records)
		read.encoded = SaveFile::Encode(*records);
	return read;
}

} // namespace



TEST(SaveRecordsTest, FilesAreReadInPlaceAsTheValueModelReadsThem)
{
	// The game's own files, the same every time, and one the platform's
	// formatter wrote, with members the game does not know.
	const std::filesystem::path fixtures = test::SourceDir() / "tests/game/model/fixtures";
	std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files{{"full records", SaveFile::Encode(FullRecords())}};
	for(const char* name : {"new-player.dat", "full-player.dat", "defense-run.dat"})
		files.emplace_back(name, ReadBytes(fixtures / name));
	files.emplace_back("formatter", ReadBytes(test::SourceDir() / "tests/engine/serial/fixtures/PlayerData.dat"));
	for(const auto& [name, bytes] : files) {
		ASSERT_FALSE(bytes.empty()) << name;
		std::vector<std::string> unknown;
		const std::optional<PlayerData> inPlace = SaveFile::ReadInPlace(bytes, &unknown);
		ASSERT_TRUE(inPlace) << name << " is not read in place";
		const ModelRead model = ThroughTheValueModel(bytes);
		ASSERT_TRUE(model.ok) << name;
		EXPECT_EQ(SaveFile::Encode(*inPlace), model.encoded) << name;
		EXPECT_EQ(unknown, model.unknown) << name;
	}
	// The one record two members share stays one record.
	const auto full = SaveFile::ReadInPlace(files[0].second);
	ASSERT_TRUE(full && full->stageAttempt && full->stageAttempt->currentEnemyGroup);
	EXPECT_TRUE(std::find(full->stageAttempt->enemyGroupTrackers.begin(), full->stageAttempt->enemyGroupTrackers.end(),
		full->stageAttempt->currentEnemyGroup) != full->stageAttempt->enemyGroupTrackers.end());
}



TEST(SaveRecordsTest, RecordsWrittenWithTheirMembersInAnotherOrderAreReadAlike)
{
	// Another writer may hold a class's members in any order: every record,
	// and every list, with its members reversed reads as the same records,
	// in place and through the value model.
	const PlayerData records = FullRecords();
	auto player = SaveFile::ToValue(records);
	std::vector<const ClassObject*> reversed;
	std::function<void(const Value&)> reverse = [&](const Value& value) {
		if(const auto* object = std::get_if<std::shared_ptr<ClassObject>>(&value); object && *object) {
			if(std::find(reversed.begin(), reversed.end(), object->get()) != reversed.end())
				return;
			reversed.push_back(object->get());
			std::reverse((*object)->members.begin(), (*object)->members.end());
			for(const Member& member : (*object)->members)
				reverse(member.value);
		}
		else if(const auto* array = std::get_if<std::shared_ptr<ObjectArray>>(&value); array && *array)
			for(const Value& element : (*array)->values)
				reverse(element);
	};
	reverse(Value(player));
	ASSERT_EQ(player->members.front().name, "ratedApp");
	const auto bytes = Write(*player, SaveFile::libraryName);
	ASSERT_FALSE(bytes.empty());
	const std::optional<PlayerData> inPlace = SaveFile::ReadInPlace(bytes);
	ASSERT_TRUE(inPlace);
	EXPECT_EQ(SaveFile::Encode(*inPlace), SaveFile::Encode(records));
	const ModelRead model = ThroughTheValueModel(bytes);
	ASSERT_TRUE(model.ok);
	EXPECT_EQ(model.encoded, SaveFile::Encode(records));
}



TEST(SaveRecordsTest, WhatIsReadInPlaceFromADamagedFileTheValueModelReadsAlike)
{
	// A damaged file either gets no in-place reading, and the value model
	// says what is wrong, or both read the very same records.
	engine::Log::SetLevel(engine::LogLevel::Error);
	const std::vector<std::uint8_t> bytes = SaveFile::Encode(FullRecords());
	std::mt19937 random(11);
	int readInPlace = 0;
	for(int round = 0; round < 4000; ++round) {
		std::vector<std::uint8_t> damaged = bytes;
		const int flips = 1 + round % 3;
		for(int flip = 0; flip < flips; ++flip)
			damaged[random() % damaged.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
		std::vector<std::string> unknown;
		const std::optional<PlayerData> inPlace = SaveFile::ReadInPlace(damaged, &unknown);
		if(!inPlace)
			continue;
		++readInPlace;
		const ModelRead model = ThroughTheValueModel(damaged);
		ASSERT_TRUE(model.ok) << "round " << round;
		ASSERT_EQ(SaveFile::Encode(*inPlace), model.encoded) << "round " << round;
		ASSERT_EQ(unknown, model.unknown) << "round " << round;
	}
	// Most flips land in numbers, which both read alike.
	EXPECT_GT(readInPlace, 1000);
	engine::Log::SetLevel(engine::LogLevel::Info);
}



TEST(SaveRecordsTest, WhatNoMemberOfTheGameHoldsIsCheckedAllTheSame)
{
	// Members the game does not know are not read, yet a ring of references,
	// a chain too deep or a value of another type than declared in one makes
	// the file no save, read in place or not.
	using ObjectPtr = std::shared_ptr<ClassObject>;
	struct Case {
		const char* name;
		// Adds to the player; gives back what breaks a ring once written.
		std::function<std::function<void()>(const ObjectPtr&)> change;
		const char* message;
		// Changes the bytes once written, given the player's member count.
		std::function<void(std::vector<std::uint8_t>&, std::size_t)> patch;
	};
	const std::vector<Case> cases{
		{"a ring through the root",
			[](const ObjectPtr& player) -> std::function<void()> {
				auto attempt = std::get<ObjectPtr>(player->Find("stageAttempt")->value);
				attempt->Add("owner", Value(player));
				return [attempt] { attempt->members.pop_back(); };
			},
			"a reference cycle", {}},
		{"a chain of 70 records",
			[](const ObjectPtr& player) -> std::function<void()> {
				auto link = std::make_shared<ClassObject>("Link");
				for(int i = 0; i < 70; ++i) {
					auto outer = std::make_shared<ClassObject>("Link");
					outer->Add("next", Value(link));
					link = outer;
				}
				player->Add("chain", Value(link));
				return {};
			},
			"nested deeper than 64", {}},
		{"an array declared but a string held",
			[](const ObjectPtr& player) -> std::function<void()> {
				player->Add("note", std::string("7"));
				return {};
			},
			"declared Object[] but holds String",
			// The writer holds to the declared types: the last member's type
			// byte, after the last member name, is made an array's.
			[](std::vector<std::uint8_t>& bytes, std::size_t members) {
				const std::string name = "\x04note";
				const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
				ASSERT_NE(at, bytes.end());
				std::uint8_t& type = *(at + std::ptrdiff_t(name.size() + members - 1));
				ASSERT_EQ(type, static_cast<std::uint8_t>(BinaryType::String));
				type = static_cast<std::uint8_t>(BinaryType::ObjectArray);
			}},
	};
	for(const Case& test : cases) {
		auto player = SaveFile::ToValue(FullRecords());
		const std::function<void()> unlink = test.change(player);
		auto bytes = Write(*player, SaveFile::libraryName);
		if(unlink)
			unlink();
		ASSERT_FALSE(bytes.empty()) << test.name;
		if(test.patch)
			test.patch(bytes, player->members.size());
		EXPECT_FALSE(SaveFile::ReadInPlace(bytes)) << test.name;
		const auto read = SaveFile::Decode(bytes);
		ASSERT_FALSE(read) << test.name;
		EXPECT_NE(read.Error().find(test.message), std::string::npos) << test.name << ": " << read.Error();
	}
}



namespace {

// A stream assembled byte by byte, for layouts the writer never makes.
struct Stream : test::StreamBytes<Stream> {
	// The header for root id 1, and library 2.
	Stream& Start()
	{
		return U8(0).I32(1).I32(-1).I32(1).I32(0).U8(12).I32(2).Text(SaveFile::libraryName);
	}
	// A player with the members named, all Int32 and counted up from 1.
	Stream& Player(const std::vector<std::string>& members)
	{
		U8(5).I32(1).Text("PlayerData").I32(static_cast<std::int32_t>(members.size()));
		for(const std::string& member : members)
			Text(member);
		for(std::size_t i = 0; i < members.size(); ++i)
			U8(static_cast<std::uint8_t>(BinaryType::Primitive));
		for(std::size_t i = 0; i < members.size(); ++i)
			U8(static_cast<std::uint8_t>(PrimitiveType::Int32));
		I32(2);
		for(std::size_t i = 0; i < members.size(); ++i)
			I32(static_cast<std::int32_t>(i + 1));
		return *this;
	}
};

} // namespace



TEST(SaveRecordsTest, AChainTooDeepIsNoSaveInWhateverOrderTheFileHoldsIt)
{
	// Records no member of the game holds, each referring to the next: 64 in
	// a row are a save, 65 are not, also when the file holds the lower part
	// of the chain first and the rest after it.
	engine::Log::SetLevel(engine::LogLevel::Error);
	for(const int length : {64, 65, 100}) {
		for(const int split : {1, length / 3, length / 2, length - 10}) {
			Stream stream;
			stream.Start().Player({"playerLevel"});
			// Link k has the id 10 + k; the first one written brings the class.
			const std::int32_t classId = 10 + split;
			auto link = [&](int k) {
				if(k == split)
					stream.U8(5).I32(10 + k).Text("Link").I32(1).Text("next").U8(2).I32(2);
				else
					stream.U8(1).I32(10 + k).I32(classId);
				if(k == length)
					stream.U8(10);
				else
					stream.U8(9).I32(10 + k + 1);
			};
			for(int k = split; k <= length; ++k)
				link(k);
			for(int k = 1; k < split; ++k)
				link(k);
			stream.U8(11);
			const std::string name = std::to_string(length) + " split at " + std::to_string(split);
			const std::optional<PlayerData> inPlace = SaveFile::ReadInPlace(stream.bytes);
			const auto decoded = SaveFile::Decode(stream.bytes);
			if(length == 64) {
				ASSERT_TRUE(inPlace) << name;
				ASSERT_TRUE(decoded) << name << ": " << decoded.Error();
				EXPECT_EQ(inPlace->playerLevel, 1) << name;
			}
			else {
				EXPECT_FALSE(inPlace) << name;
				ASSERT_FALSE(decoded) << name;
				EXPECT_NE(decoded.Error().find("nested deeper than 64"), std::string::npos) << name << ": " << decoded.Error();
			}
		}
	}
	engine::Log::SetLevel(engine::LogLevel::Info);
}



TEST(SaveRecordsTest, FilesOfManyNamesAreReadInPlaceOrNotAsTheValueModelReadsThem)
{
	// A player of many members the game does not know, the same with one name
	// twice, and a file naming many libraries: the in-place reading stays quick
	// on each, and whatever it reads the value model reads alike.
	std::vector<std::string> many{"playerLevel"};
	for(int i = 0; i < 40000; ++i)
		many.push_back("extra" + std::to_string(i));
	std::vector<std::string> twice = many;
	twice.push_back("extra17");
	Stream libraries;
	libraries.Start();
	for(int i = 0; i < 100000; ++i)
		libraries.U8(12).I32(100 + i).Text("");
	libraries.Player({"playerLevel", "vipLevel"}).U8(11);
	struct Case {
		const char* name;
		std::vector<std::uint8_t> bytes;
		bool inPlace;
	};
	const std::vector<Case> cases{
		{"many members", Stream().Start().Player(many).U8(11).bytes, true},
		{"a member named twice", Stream().Start().Player(twice).U8(11).bytes, false},
		{"many libraries", libraries.bytes, false},
	};
	for(const Case& test : cases) {
		std::vector<std::string> unknown;
		const std::optional<PlayerData> inPlace = SaveFile::ReadInPlace(test.bytes, &unknown);
		EXPECT_EQ(inPlace.has_value(), test.inPlace) << test.name;
		const ModelRead model = ThroughTheValueModel(test.bytes);
		ASSERT_TRUE(model.ok) << test.name;
		if(inPlace) {
			EXPECT_EQ(SaveFile::Encode(*inPlace), model.encoded) << test.name;
			EXPECT_EQ(unknown, model.unknown) << test.name;
		}
		const auto decoded = SaveFile::Decode(test.bytes);
		ASSERT_TRUE(decoded) << test.name;
		EXPECT_EQ(decoded->playerLevel, 1) << test.name;
	}
}



TEST(SaveRecordsTest, ASaveReferringToOneRecordFromManyPlacesIsRefused)
{
	// Shops that all are one shop, whose items all are one item: a few
	// kilobytes that would make millions of records, one for each place.
	constexpr int places = 300;
	auto item = std::make_shared<ClassObject>("ShopItemData");
	item->Add("shopItemId", std::int32_t{1});
	auto shop = std::make_shared<ClassObject>("ShopData");
	shop->Add("shopId", std::int32_t{1});
	shop->Add("shopItems", Value(ListOfRecords("ShopItemData", std::vector(places, item))));
	auto player = SaveFile::ToValue(FullRecords());
	for(Member& member : player->members)
		if(member.name == "shops")
			member.value = ListOfRecords("ShopData", std::vector(places, shop));
	const auto bytes = Write(*player, SaveFile::libraryName);
	ASSERT_LT(bytes.size(), 16u << 10);
	const auto read = SaveFile::Decode(bytes);
	ASSERT_FALSE(read);
	EXPECT_NE(read.Error().find("records"), std::string::npos) << read.Error();

	// The same shop in two places is still two shops.
	for(Member& member : player->members)
		if(member.name == "shops")
			member.value = ListOfRecords("ShopData", std::vector(2, shop));
	const auto twice = SaveFile::Decode(Write(*player, SaveFile::libraryName));
	ASSERT_TRUE(twice) << twice.Error();
	ASSERT_EQ(twice->shops.size(), 2u);
	EXPECT_NE(twice->shops[0], twice->shops[1]);
	EXPECT_EQ(twice->shops[1]->shopItems.size(), std::size_t(places));
}



namespace {

// Records shaken at random: numbers, texts of every length the length
// prefix has, records and list entries left out, made null, repeated or
// added, the current enemy group one of the run's or another.
class Shaker {
public:
	explicit Shaker(unsigned seed) : random(seed) {}

	template <class Data>
	void Shake(Data& data, int depth)
	{
		Data::VisitMembers(data, [this, depth](const char*, auto& value) { Change(value, depth); });
	}

private:
	bool OneIn(unsigned n) { return random() % n == 0; }

	void Change(int& value, int) { if(OneIn(3)) value = static_cast<int>(random()); }
	void Change(std::uint64_t& value, int) { if(OneIn(3)) value = (std::uint64_t(random()) << 32) | random(); }
	void Change(bool& value, int) { if(OneIn(3)) value = !value; }
	void Change(float& value, int) { if(OneIn(3)) value = static_cast<float>(random()) / 7.f; }
	void Change(std::string& text, int)
	{
		static constexpr std::size_t lengths[] = {0, 1, 127, 128, 300, 16383, 16384, 20000};
		if(OneIn(2))
			text.assign(lengths[random() % std::size(lengths)], static_cast<char>('a' + random() % 26));
	}
	void Change(std::vector<int>& values, int)
	{
		if(OneIn(2))
			values.assign(random() % 6, static_cast<int>(random()));
	}
	template <class Data>
	void Change(std::shared_ptr<Data>& record, int depth)
	{
		if(OneIn(4))
			record = nullptr;
		else if(!record && OneIn(2))
			record = std::make_shared<Data>();
		if(record && depth < 4)
			Shake(*record, depth + 1);
	}
	template <class Data>
	void Change(std::vector<std::shared_ptr<Data>>& records, int depth)
	{
		const unsigned how = random() % 6;
		if(how == 0)
			records.clear();
		else if(how == 1)
			records.insert(records.begin() + random() % (records.size() + 1), random() % 300, nullptr);
		else if(how == 2 && !records.empty())
			records.push_back(records[random() % records.size()]);
		else if(how == 3)
			records.push_back(std::make_shared<Data>());
		for(auto& record : records)
			if(record && depth < 4 && OneIn(2))
				Shake(*record, depth + 1);
	}

	std::mt19937 random;
};

} // namespace



TEST(SaveRecordsTest, TheFileIsWrittenAsTheValueModelWritesIt)
{
	// The writer that goes straight to the bytes, against the value model's.
	const std::filesystem::path fixtures = test::SourceDir() / "tests/game/model/fixtures";
	std::vector<PlayerData> records{PlayerData{}, FullRecords()};
	for(const char* name : {"new-player.dat", "full-player.dat", "defense-run.dat"})
		records.push_back(*SaveFile::Decode(ReadBytes(fixtures / name)));
	records.push_back(*SaveFile::Decode(ReadBytes(test::SourceDir() / "tests/engine/serial/fixtures/PlayerData.dat")));
	for(unsigned seed = 0; seed < 300; ++seed) {
		PlayerData shaken = FullRecords();
		Shaker(seed).Shake(shaken, 0);
		if(shaken.stageAttempt && seed % 3 == 0)
			shaken.stageAttempt->currentEnemyGroup = std::make_shared<EnemyGroupTrackerData>();
		records.push_back(std::move(shaken));
	}
	for(std::size_t i = 0; i < records.size(); ++i) {
		const std::vector<std::uint8_t> bytes = SaveFile::Encode(records[i]);
		ASSERT_EQ(bytes, Write(*SaveFile::ToValue(records[i]), SaveFile::libraryName)) << "records " << i;
	}
}
