// A save file is outside input: a player can edit it and a crash can cut it
// short. Whatever the bytes, the reader must come back with an error that
// says what is wrong, never crash, hang or allocate what the file merely claims.
#include "engine/platform/Log.h"
#include "engine/serial/Reader.h"
#include "engine/serial/Writer.h"
#include "tests/engine/serial/SamplePlayer.h"
#include "tests/support/StreamBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

using engine::nrbf::Read;
using engine::nrbf::ReadResult;

namespace {

// Hand-assembled streams, byte by byte.
class Stream : public test::StreamBytes<Stream> {
public:
	// The header for root id 1 and library 2 named "L".
	Stream& Start(std::int32_t root = 1)
	{
		// Takes 24 bytes: 17 for the header (a type byte, then root id, header id and version 1.0
		// as four Int32s) and 7 for the library record. The byte positions in the error table
		// count from here, so the next record starts at byte 24.
		return U8(0).I32(root).I32(-1).I32(1).I32(0).U8(12).I32(2).Text("L");
	}

	// A ClassWithMembersAndTypes of class R with one member "m" of the given
	// binary type and its extra type bytes; the member's value follows.
	Stream& Class(std::int32_t id, std::uint8_t binaryType, const std::vector<std::uint8_t>& extra = {})
	{
		// Up to the type this is 14 bytes; with the library id it is 18 plus the extra ones. After
		// Start the member's value thus begins at byte 42, or at 43 when a primitive type adds one
		// byte.
		U8(5).I32(id).Text("R").I32(1).Text("m").U8(binaryType);
		bytes.insert(bytes.end(), extra.begin(), extra.end());
		return I32(2);
	}

	// A member of class R referring to a record of class R.
	Stream& SelfClass(std::int32_t id)
	{
		// Type 4 needs a class name and a library id: a length of 1, the letter R, then 2 as a
		// little-endian Int32.
		return Class(id, 4, {1, 'R', 2, 0, 0, 0});
	}
};



std::vector<std::uint8_t> Fixture()
{
	const auto path = test::SourceDir() / "tests/engine/serial/fixtures/PlayerData.dat";
	std::ifstream in(path, std::ios::binary);
	// A file that cannot be opened gives an empty vector and no error, so the tests check the size
	// before they rely on it.
	return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}



// Rejected streams are logged as warnings; thousands of them would drown the test output.
class QuietLog {
public:
	QuietLog() { engine::Log::SetLevel(engine::LogLevel::Error); }
	// Also runs when an ASSERT leaves the test early. It sets Info whatever the level was before,
	// so two of these must not overlap: the first to end would bring the warnings back for the
	// other.
	~QuietLog() { engine::Log::SetLevel(engine::LogLevel::Info); }
};



// Small and seeded, so a failing case repeats exactly.
class XorShift {
public:
	// The seed must not be zero: shifts and XORs of zero give zero, so each draw would be 0.
	explicit XorShift(std::uint64_t seed) : state(seed) {}

	std::uint64_t Next()
	{
		// Each shift works on the result of the one before, so their order and amounts fix the
		// sequence, and with it which bytes the flip test damages.
		state ^= state << 13;
		state ^= state >> 7;
		state ^= state << 17;
		return state;
	}

private:
	std::uint64_t state;
};

} // namespace



// Each case pairs a short stream with a piece of the message it must cause. Matching that text
// keeps a stream that is refused for some other reason from passing.
TEST(NrbfDamagedInput, EachGivesAClearError)
{
	struct Case {
		const char* name;
		std::vector<std::uint8_t> bytes;
		const char* error;
	};
	// Each of the 100 records stands in place as the member of the one before, so reading must
	// descend level by level until the null. They take their layout from metadata id 1, the root.
	auto deepInline = [] {
		Stream s;
		s.Start().SelfClass(1);
		for(int i = 0; i < 100; ++i)
			s.U8(1).I32(10 + i).I32(1);
		s.U8(10);
		return s.End().bytes;
	};
	// Here the records lie side by side at the top level and only their references nest: 1 names
	// 10, 10 names 11, and so on to 110, which holds null. The depth shows only when references
	// are followed, so a limit on records nested in place does not cover it.
	auto deepChain = [] {
		Stream s;
		s.Start().SelfClass(1).U8(9).I32(10);
		for(int i = 0; i < 100; ++i)
			s.U8(1).I32(10 + i).I32(1).U8(9).I32(11 + i);
		s.U8(1).I32(110).I32(1).U8(10);
		return s.End().bytes;
	};
	auto repeatedString = [] {
		// 70 KB of stream that would be 120 MB of copies.
		Stream s;
		// The length prefix carries seven bits per byte, lowest first: 0x60 + 0x54 * 128 + 3 *
		// 16384 = 96 + 10752 + 49152 = 60000. It must match the number of x bytes inserted next.
		s.Start().U8(6).I32(3).U8(0xE0).U8(0xD4).U8(0x03);
		s.bytes.insert(s.bytes.end(), 60000, 'x');
		s.U8(16).I32(4).I32(2000);
		for(int i = 0; i < 2000; ++i)
			s.U8(9).I32(3);
		return s.Class(1, 2).U8(9).I32(4).End().bytes;
	};
	// Byte positions in the expected text follow from the sizes of Start and Class. In the string
	// length case 42 bytes lead up to the member, then come a record type and an id, 5 bytes, so
	// the prefix sits at byte 47. A change to either builder shifts these numbers.
	const Case cases[] = {
		{"empty", {}, "the stream is empty"},
		{"not a header", Stream().U8(5).I32(1).bytes, "does not start with a SerializationHeader"},
		{"version 2.0", Stream().U8(0).I32(1).I32(-1).I32(2).I32(0).End().bytes, "format version 2.0 is not 1.0"},
		{"header cut short", Stream().U8(0).I32(1).U8(0xFF).bytes, "truncated at byte 5 while reading header id"},
		{"no MessageEnd", Stream().Start().Class(1, 0, {8}).I32(5).bytes, "truncated at byte 47 while reading record type"},
		{"trailing bytes", Stream().Start().Class(1, 0, {8}).I32(5).End().U8(0).bytes, "trailing bytes after MessageEnd"},
		{"unknown record type", Stream().Start().U8(0x20).bytes, "unknown record type 0x20 at byte 24"},
		{"method call", Stream().Start().U8(21).bytes, "method call record"},
		{"second header", Stream().Start().U8(0).bytes, "a second SerializationHeader"},
		{"MessageEnd for a member", Stream().Start().Class(1, 1).End().bytes, "MessageEnd at byte 42 where member m"},
		{"reference at the top level", Stream().Start().U8(9).I32(1).End().bytes, "cannot stand at the top level"},
		{"string length past the end",
			Stream().Start().Class(1, 1).U8(6).I32(3).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).End().bytes,
			"the length 2147483647 of a string at byte 47 exceeds the bytes left"},
		{"length prefix of six bytes",
			Stream().Start().Class(1, 1).U8(6).I32(3).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(1).End().bytes,
			"runs past five bytes"},
		{"member count past the end", Stream().Start().U8(5).I32(1).Text("R").I32(0x7FFFFFFF).End().bytes,
			"member count 2147483647 at byte 31 exceeds the bytes left"},
		{"negative member count", Stream().Start().U8(5).I32(1).Text("R").I32(-4).End().bytes, "is negative"},
		{"primitive array past the end", Stream().Start().U8(15).I32(3).I32(0x10000000).U8(8).End().bytes,
			"array length 268435456 of object id 3 exceeds the bytes left"},
		{"huge array of nulls", Stream().Start().U8(16).I32(3).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End().bytes,
			"array length 2147483647 of object id 3 exceeds the bytes left"},
		{"null run past its array", Stream().Start().U8(16).I32(3).I32(2).U8(13).U8(5).End().bytes,
			"a run of 5 nulls at element 0 of array id 3 runs past its end"},
		{"null run of none", Stream().Start().U8(16).I32(3).I32(2).U8(13).U8(0).End().bytes, "a run of 0 nulls"},
		{"null run for a member", Stream().Start().Class(1, 2).U8(13).U8(2).End().bytes, "only arrays hold"},
		{"array of two dimensions", Stream().Start().U8(7).I32(3).U8(2).I32(2).bytes, "only single-dimensional"},
		{"unknown primitive type", Stream().Start().Class(1, 0, {4}).I32(0).End().bytes, "unknown primitive type 4"},
		{"primitive type the save never uses", Stream().Start().Class(1, 0, {5}).End().bytes,
			"primitive type Decimal, which a save does not use"},
		{"unknown binary type", Stream().Start().Class(1, 9).End().bytes, "unknown binary type 9"},
		{"Boolean of 2", Stream().Start().Class(1, 0, {1}).U8(2).End().bytes, "is 0x02, neither 0 nor 1"},
		{"String member holding a record", Stream().Start().Class(1, 1).U8(1).I32(3).I32(1).U8(10).End().bytes,
			"member m of class R (object id 1) declared String but holds class object"},
		{"record member holding a string", Stream().Start().SelfClass(1).U8(6).I32(3).Text("x").End().bytes,
			"member m of class R (object id 1) declared class R but holds String"},
		{"Int32 array member holding a Single array",
			Stream().Start().Class(1, 7, {8}).U8(9).I32(3).U8(15).I32(3).I32(1).U8(11).I32(0).End().bytes,
			"declared Int32[] but holds primitive array"},
		{"ClassWithId before its class", Stream().Start().U8(1).I32(1).I32(9).End().bytes, "refers to metadata id 9"},
		{"undefined library", Stream().Start().U8(5).I32(1).Text("R").I32(0).I32(7).End().bytes,
			"library id 7 at byte 35 was not defined"},
		{"library defined twice", Stream().Start().U8(12).I32(2).Text("M").End().bytes, "library id 2 is defined twice"},
		{"object id defined twice", Stream().Start().U8(6).I32(3).Text("a").U8(6).I32(3).Text("b").End().bytes,
			"object id 3 is defined twice"},
		{"unresolved reference", Stream().Start().Class(1, 2).U8(9).I32(42).End().bytes,
			"unresolved reference id 42 at member m of class R"},
		{"root names nothing", Stream().Start(9).Class(1, 0, {8}).I32(0).End().bytes, "the root id 9 names no object"},
		{"root names a string", Stream().Start(3).U8(6).I32(3).Text("x").End().bytes, "not a class object"},
		{"record referring to itself", Stream().Start().SelfClass(1).U8(9).I32(1).End().bytes,
			"a reference cycle through object id"},
		{"two records referring to each other",
			Stream().Start().SelfClass(1).U8(9).I32(3).U8(1).I32(3).I32(1).U8(9).I32(1).End().bytes,
			"a reference cycle through object id"},
		{"records nested in place too deep", deepInline(), "records nested deeper than 64 levels"},
		{"one string referred to over and over", repeatedString(), "would take more than 64 MiB"},
		{"records chained by reference too deep", deepChain(), "objects nested deeper than 64 levels"},
	};
	QuietLog quiet;
	for(const Case& c : cases)
	{
		const ReadResult result = Read(c.bytes);
		ASSERT_FALSE(result) << c.name;
		EXPECT_NE(result.Error().find(c.error), std::string::npos) << c.name << ": " << result.Error();
	}
}



// Shows that the helpers build streams the reader accepts, so the failures in the table come from
// the damage and not from a mistake in Start or Class.
TEST(NrbfDamagedInput, TheUndamagedStreamsRead)
{
	// The table's streams differ from these only where they are damaged.
	EXPECT_TRUE(Read(Stream().Start().Class(1, 0, {8}).I32(5).End().bytes));
	EXPECT_TRUE(Read(Stream().Start().SelfClass(1).U8(10).End().bytes));
	EXPECT_TRUE(Read(Stream().Start().SelfClass(1).U8(9).I32(3).U8(1).I32(3).I32(1).U8(10).End().bytes));
	// A run of 2 fills the array of 2 exactly, where the table's run of 5 goes past it. The array
	// comes before the root, which is found by its id and not by its place.
	EXPECT_TRUE(Read(Stream().Start().U8(16).I32(3).I32(2).U8(13).U8(2).Class(1, 2).U8(9).I32(3).End().bytes));
	// Classes without member types carry their primitives typed, in place.
	for(const std::uint8_t kind : {3, 2})
	{
		Stream s;
		s.Start().U8(kind).I32(1).Text("R").I32(2).Text("a").Text("b");
		if(kind == 3)
			s.I32(2);
		// In the first value 8 stands twice: once as the record type of a typed primitive, once as
		// the code for Int32.
		const ReadResult untyped = Read(s.U8(8).U8(8).I32(7).U8(6).I32(3).Text("x").End().bytes);
		ASSERT_TRUE(untyped) << untyped.Error();
		EXPECT_EQ(test::Must((*untyped)->GetInt32("a")), 7);
		EXPECT_EQ(test::Must((*untyped)->GetString("b")), "x");
	}
	// A list's spare capacity may be larger than the rest of the file.
	const ReadResult spare = Read(Stream().Start().U8(16).I32(3).I32(1000).U8(14).I32(1000).Class(1, 2).U8(9).I32(3).End().bytes);
	// A single null run fills all 1000 entries, so a length check on object arrays must allow for
	// runs and still refuse the 2147483647 of the table.
	ASSERT_TRUE(spare) << spare.Error();
	EXPECT_EQ(std::get<std::shared_ptr<engine::nrbf::ObjectArray>>((*spare)->members[0].value)->values.size(), 1000u);
}



TEST(NrbfDamagedInput, EveryCutOfAValidStreamFails)
{
	const std::vector<std::vector<std::uint8_t>> streams = {
		Fixture(), engine::nrbf::Write(*test::SamplePlayer(), test::kInteropLibrary)};
	QuietLog quiet;
	for(const std::vector<std::uint8_t>& stream : streams)
	{
		// An empty fixture would skip the loop below and pass, and a stream that does not read
		// even when whole would fail at each cut without proving anything.
		ASSERT_GT(stream.size(), 1000u);
		ASSERT_TRUE(Read(stream));
		// Goes from the empty stream to one byte short of the whole. The last cut drops just the
		// MessageEnd, so the reader must insist on it even when all the data is there.
		for(std::size_t length = 0; length < stream.size(); ++length)
		{
			const ReadResult result = Read(std::span(stream.data(), length));
			ASSERT_FALSE(result) << "cut at " << length;
			EXPECT_FALSE(result.Error().empty()) << "cut at " << length;
		}
	}
}



TEST(NrbfDamagedInput, FlippedBytesNeverBreakTheReader)
{
	// Whatever the reader accepts must also be a graph the writer can write and
	// the reader read again.
	const std::vector<std::uint8_t> original = Fixture();
	// With no bytes, picking a position below would be a modulo by zero.
	ASSERT_FALSE(original.empty());
	XorShift random(20261226);
	QuietLog quiet;
	int accepted = 0;
	for(int round = 0; round < 3000; ++round)
	{
		std::vector<std::uint8_t> bytes = original;
		const int flips = 1 + int(random.Next() % 4);
		// The mask lies between 1 and 255, so a flip always changes its byte, though two flips on
		// the same byte can cancel out. The right side of the assignment is evaluated first, so
		// the mask is drawn before the position; drawing them the other way round would give
		// different damage.
		for(int i = 0; i < flips; ++i)
			bytes[random.Next() % bytes.size()] ^= static_cast<std::uint8_t>(1 + random.Next() % 255);
		const ReadResult result = Read(bytes);
		if(!result)
		{
			EXPECT_FALSE(result.Error().empty());
			continue;
		}
		++accepted;
		// An empty vector is how Write refuses a graph, so it would mean the reader let through a
		// value that does not fit its declared type.
		const std::vector<std::uint8_t> again = engine::nrbf::Write(**result, "L");
		ASSERT_FALSE(again.empty()) << "round " << round;
		ASSERT_TRUE(Read(again)) << "round " << round;
	}
	// Most flips land in values, which stay valid: the loop did exercise both paths.
	EXPECT_GT(accepted, 0);
	EXPECT_LT(accepted, 3000);
}
