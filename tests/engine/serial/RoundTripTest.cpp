// What the writer writes, the reader reads back unchanged: every kind of value
// the save holds, bit for bit, and objects shared between members stay shared.
#include "engine/platform/Log.h"
#include "engine/serial/Lists.h"
#include "engine/serial/Reader.h"
#include "engine/serial/Writer.h"
#include "tests/engine/serial/SamplePlayer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace engine::nrbf;
using test::Must;

namespace {

// Builds object graphs in memory, passes them through Write and Read, and compares what comes back
// with what went in. The first test covers the value kinds, shared references and a second write
// of the graph read back; the next one measures string length prefixes by the size of the output.
// The others look at refusals: typed getters and list helpers that must return an error, and a
// writer that must return no bytes. This library name is the one handed to Write for records that
// do not name their own.
constexpr const char* kLibrary = "Game, Version=1.1.0.0, Culture=neutral, PublicKeyToken=null";

// Sets no library name, so the record takes the one given to Write; the first test checks this on
// the graph it reads back.
std::shared_ptr<ClassObject> Record(std::string name)
{
	return std::make_shared<ClassObject>(std::move(name));
}

} // namespace



TEST(NrbfRoundTrip, EveryKindOfValueComesBackBitForBit)
{
	// Goes into the graph four times: as first, as second, in the trackers list and in the objects
	// array. The reader has to give one object for all four, while other, of the same class, must
	// stay separate.
	auto shared = Record("EnemyGroupTrackerData");
	shared->Add("enemyGroupID", 3);
	auto other = Record("EnemyGroupTrackerData");
	other->Add("enemyGroupID", 4);
	auto objects = std::make_shared<ObjectArray>();
	objects->values = {std::int32_t{5}, std::string("x"), Value{}, shared};
	auto strings = std::make_shared<ObjectArray>();
	strings->elementType = MemberType::String();
	// Null and the empty string stand side by side because the two must not turn into each other
	// on the way.
	strings->values = {std::string("a"), Value{}, std::string()};

	// Value{} carries no type of its own, so the null members none and noText are added with an
	// explicit one. The others leave it to Add, except boxed, which is declared Object and must
	// still come back as an Int32.
	auto root = Record("PlayerData");
	root->Add("yes", true)
		.Add("no", false)
		.Add("lowest", std::numeric_limits<std::int32_t>::min())
		.Add("highest", std::numeric_limits<std::int32_t>::max())
		.Add("ticks", std::numeric_limits<std::uint64_t>::max())
		.Add("signedTicks", std::numeric_limits<std::int64_t>::min())
		.Add("quietNaN", std::bit_cast<float>(0x7FC00001u))
		.Add("minusInfinity", -std::numeric_limits<float>::infinity())
		.Add("minusZero", -0.0f)
		.Add("denormal", std::bit_cast<float>(1u))
		.Add("wide", std::bit_cast<double>(0x7FF8000000000123ull))
		.Add("empty", "")
		.Add("text", "Grüße, 勇者 🎲")
		.Add("first", shared)
		.Add("second", shared)
		.Add("none", MemberType::Class("StageAttemptData"), Value{})
		.Add("noText", MemberType::String(), Value{})
		.Add("ids", ListOfInt(std::vector<std::int32_t>{INT32_MIN, 0, INT32_MAX}))
		.Add("trackers", ListOfRecords("EnemyGroupTrackerData", {shared, nullptr, other}))
		.Add("nothing", ListOfRecords("ItemData", {}))
		.Add("nothingEither", ListOfRecords("ItemData", {}))
		.Add("slots", IntArray(std::vector<std::int32_t>{0, -1, 7}))
		.Add("boxed", MemberType::Object(), std::int32_t{9})
		.Add("objects", objects)
		.Add("strings", strings);

	// Empty lists of one element type may share their zero-length array, as the platform's do.
	Must(root->GetRecord("nothingEither"))->members[0].value = Must(root->GetRecord("nothing"))->members[0].value;

	const std::vector<std::uint8_t> bytes = Write(*root, kLibrary);
	ASSERT_FALSE(bytes.empty());
	const ReadResult read = Read(bytes);
	ASSERT_TRUE(read) << read.Error();
	const ClassObject& back = **read;

	EXPECT_TRUE(Must(back.GetBool("yes")));
	EXPECT_FALSE(Must(back.GetBool("no")));
	EXPECT_EQ(Must(back.GetInt32("lowest")), std::numeric_limits<std::int32_t>::min());
	EXPECT_EQ(Must(back.GetInt32("highest")), std::numeric_limits<std::int32_t>::max());
	EXPECT_EQ(Must(back.GetUInt64("ticks")), std::numeric_limits<std::uint64_t>::max());
	EXPECT_EQ(Must(back.GetInt64("signedTicks")), std::numeric_limits<std::int64_t>::min());
	// Floats are compared by their bits: a NaN is unequal even to itself, and -0.0f equals 0.0f,
	// so a plain comparison would fail on the first and miss a lost sign on the second.
	EXPECT_EQ(std::bit_cast<std::uint32_t>(Must(back.GetFloat("quietNaN"))), 0x7FC00001u);
	EXPECT_EQ(std::bit_cast<std::uint32_t>(Must(back.GetFloat("minusInfinity"))), 0xFF800000u);
	EXPECT_EQ(std::bit_cast<std::uint32_t>(Must(back.GetFloat("minusZero"))), 0x80000000u);
	EXPECT_EQ(std::bit_cast<std::uint32_t>(Must(back.GetFloat("denormal"))), 1u);
	EXPECT_EQ(std::bit_cast<std::uint64_t>(Must(back.GetDouble("wide"))), 0x7FF8000000000123ull);
	EXPECT_EQ(Must(back.GetString("empty")), "");
	EXPECT_EQ(Must(back.GetString("text")), "Grüße, 勇者 🎲");
	// A null record counts as a successful read that yields nullptr; Must would report a failed
	// one.
	EXPECT_EQ(Must(back.GetRecord("none")), nullptr);
	EXPECT_EQ(back.Find("noText")->value, Value{});
	// The extra parentheses keep the macro from splitting its arguments at the commas inside the
	// braces.
	EXPECT_EQ(Must(ReadIntList(back, "ids")), (std::vector<std::int32_t>{INT32_MIN, 0, INT32_MAX}));
	EXPECT_TRUE(Must(ReadRecordList(back, "nothing")).empty());
	// This list was given the array object of nothing above, so the read goes through a second
	// reference to the same array.
	EXPECT_TRUE(Must(ReadRecordList(back, "nothingEither")).empty());
	EXPECT_EQ(Must(ReadIntArray(back, "slots")), (std::vector<std::int32_t>{0, -1, 7}));
	EXPECT_EQ(back.Find("boxed")->value, Value{std::int32_t{9}});

	// The record that two members and a list entry refer to is one object.
	const auto first = Must(back.GetRecord("first"));
	// Without this check two null pointers would pass the identity comparisons below, which
	// compare addresses and not contents.
	ASSERT_TRUE(first);
	EXPECT_EQ(first, Must(back.GetRecord("second")));
	const auto trackers = Must(ReadRecordList(back, "trackers"));
	ASSERT_EQ(trackers.size(), 3u);
	EXPECT_EQ(trackers[0], first);
	EXPECT_EQ(trackers[1], nullptr);
	EXPECT_EQ(Must(trackers[2]->GetInt32("enemyGroupID")), 4);

	const auto& mixed = std::get<std::shared_ptr<ObjectArray>>(back.Find("objects")->value)->values;
	ASSERT_EQ(mixed.size(), 4u);
	EXPECT_EQ(mixed[0], Value{std::int32_t{5}});
	EXPECT_EQ(mixed[1], Value{std::string("x")});
	EXPECT_TRUE(IsNull(mixed[2]));
	EXPECT_EQ(std::get<std::shared_ptr<ClassObject>>(mixed[3]), first);
	const auto& texts = std::get<std::shared_ptr<ObjectArray>>(back.Find("strings")->value)->values;
	EXPECT_EQ(texts, (std::vector<Value>{std::string("a"), Value{}, std::string()}));

	// Records written under the library given keep it, and the graph read
	// back writes the very same bytes.
	EXPECT_EQ(back.libraryName, kLibrary);
	EXPECT_EQ(Write(back, "another library"), bytes);
}



// Each prefix byte holds seven bits of the length, so the cases sit on both sides of 2^7 = 128,
// 2^14 = 16384 and 2^21 = 2097152.
TEST(NrbfRoundTrip, StringLengthPrefixGrowsAtEachSevenBits)
{
	struct Case {
		std::size_t length;
		std::size_t prefixBytes;
	};
	const Case cases[] = {{0, 1}, {1, 1}, {127, 1}, {128, 2}, {16383, 2}, {16384, 3}, {2097151, 3}, {2097152, 4}};
	// The saves differ in this one string alone, so a difference in size comes from its text and
	// its prefix.
	auto sizeFor = [](const std::string& text) {
		ClassObject root("PlayerData");
		root.Add("buildNumber", text);
		return Write(root, kLibrary).size();
	};
	// Already contains the one prefix byte of the empty string, hence the - 1 in the expected
	// size. For length 128 the growth is 128 + 2 - 1 = 129 bytes.
	const std::size_t bare = sizeFor("");
	for(const Case& c : cases)
	{
		const std::string text(c.length, 'v');
		ClassObject root("PlayerData");
		root.Add("buildNumber", text);
		const std::vector<std::uint8_t> bytes = Write(root, kLibrary);
		EXPECT_EQ(bytes.size() - bare, c.length + c.prefixBytes - 1) << "length " << c.length;
		const ReadResult read = Read(bytes);
		ASSERT_TRUE(read) << read.Error();
		EXPECT_EQ(Must((*read)->GetString("buildNumber")), text) << "length " << c.length;
	}
	EXPECT_EQ(sizeFor(std::string(200, 'v')) - bare, 201u);
}



TEST(NrbfRoundTrip, TypedReadsSayWhyTheyFail)
{
	auto root = Record("PlayerData");
	root->Add("playerLevel", 2.0f)
		.Add("units", ListOfRecords("UnitData", {}))
		.Add("combatDice", ListOfInt(std::vector<std::int32_t>{1, 2}))
		.Add("stageAttempt", MemberType::Class("StageAttemptData"), Value{});
	// The byte vector is a temporary that is gone after this statement, so the graph Read returns
	// must not point into it.
	const ReadResult read = Read(Write(*root, kLibrary));
	ASSERT_TRUE(read) << read.Error();
	const ClassObject& back = **read;

	EXPECT_EQ(back.GetInt32("playerLevel").Error(), "member playerLevel of class PlayerData is Single, not Int32");
	EXPECT_EQ(back.GetInt32("vipLevel").Error(), "class PlayerData has no member vipLevel");
	EXPECT_EQ(back.GetBool("units").Error(), "member units of class PlayerData is class object, not Boolean");
	// The list helpers must fail rather than return an empty list: here for records read as
	// numbers, for numbers read as records, for a null record, and for a list read as a bare
	// array.
	EXPECT_FALSE(ReadIntList(back, "units"));
	EXPECT_FALSE(ReadRecordList(back, "combatDice"));
	EXPECT_FALSE(ReadIntList(back, "stageAttempt"));
	EXPECT_FALSE(ReadIntArray(back, "combatDice"));
}



TEST(NrbfRoundTrip, ListReadsRejectASizeTheArrayCannotHold)
{
	// A list claims its first _size entries; a damaged _size must not reach past its array.
	const std::int32_t sizes[] = {3, -1};
	for(const std::int32_t size : sizes)
	{
		auto root = Record("PlayerData");
		root->Add("combatDice", ListOfInt(std::vector<std::int32_t>{1, 2}))
			.Add("units", ListOfRecords("UnitData", {Record("UnitData"), nullptr}));
		for(const char* name : {"combatDice", "units"})
		{
			// The pointer refers to the record inside the graph, so the change reaches what root
			// writes.
			auto list = Must(root->GetRecord(name));
			for(Member& member : list->members)
				if(member.name == "_size")
					member.value = size;
		}
		// The changed _size is still an Int32, as declared, so writing and reading succeed; the
		// mismatch with the array is for the list helpers to find.
		const ReadResult read = Read(Write(*root, kLibrary));
		ASSERT_TRUE(read) << read.Error();
		const auto ints = ReadIntList(**read, "combatDice");
		const auto records = ReadRecordList(**read, "units");
		EXPECT_FALSE(ints) << "size " << size;
		EXPECT_FALSE(records) << "size " << size;
		EXPECT_NE(ints.Error().find("_size"), std::string::npos) << ints.Error();
		EXPECT_NE(records.Error().find("_size"), std::string::npos) << records.Error();
	}
}



TEST(NrbfWriter, RefusesValuesThatDoNotFitTheirDeclaration)
{
	auto wrongArray = std::make_shared<PrimitiveArray>();
	// The misfit comes second, after an element that fits, so checking only the first element
	// would miss it.
	wrongArray->values = {std::int32_t{1}, true};
	auto stringsWithARecord = std::make_shared<ObjectArray>();
	stringsWithARecord->elementType = MemberType::String();
	stringsWithARecord->values = {Record("ItemData")};

	std::vector<ClassObject> cases(4, ClassObject("PlayerData"));
	// The first two cases clash with the type declared for the member itself. In the other two the
	// member fits and the clash lies inside the array, so Write has to look at the elements as
	// well.
	cases[0].Add("playerLevel", MemberType::Primitive(PrimitiveType::Int32), 1.0f);
	cases[1].Add("buildNumber", MemberType::String(), std::int32_t{1});
	cases[2].Add("slots", wrongArray);
	cases[3].Add("names", stringsWithARecord);
	for(const ClassObject& root : cases)
	{
		// Made anew for each case, so the single error counted below belongs to this one Write.
		engine::LogCapture log;
		EXPECT_TRUE(Write(root, kLibrary).empty()) << root.members[0].name;
		EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << root.members[0].name;
	}
}
