// The stream view takes a stream only where Read takes it too: a class naming
// a member twice, a record naming a class it cannot have and a ring of
// references get no view, however the file orders its records; what it
// takes, it reads as written.
#include "engine/platform/Log.h"
#include "engine/serial/Reader.h"
#include "engine/serial/StreamView.h"
#include "tests/support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using engine::nrbf::StreamView;

namespace {

class Stream : public test::StreamBytes<Stream> {
public:
	// The header for root id 1 and library 2.
	Stream& Start()
	{
		return U8(0).I32(1).I32(-1).I32(1).I32(0).U8(12).I32(2).Text("L");
	}

	// Record 1 of a class of Int32 members named so, holding 1, 2, 3...
	Stream& Numbers(const std::vector<std::string>& names)
	{
		U8(5).I32(1).Text("R").I32(static_cast<std::int32_t>(names.size()));
		for(const std::string& name : names)
			Text(name);
		for(std::size_t i = 0; i < names.size(); ++i)
			U8(0);
		for(std::size_t i = 0; i < names.size(); ++i)
			U8(8);
		I32(2);
		for(std::size_t i = 0; i < names.size(); ++i)
			I32(static_cast<std::int32_t>(i + 1));
		return *this;
	}

	// A record of class Link, whose one member refers to another record of
	// it (0: null); the record under classId brings the class, the others
	// name it.
	Stream& Link(std::int32_t id, std::int32_t next, std::int32_t classId)
	{
		if(id == classId)
			U8(5).I32(id).Text("Link").I32(1).Text("next").U8(4).Text("Link").I32(2).I32(2);
		else
			U8(1).I32(id).I32(classId);
		return next ? U8(9).I32(next) : U8(10);
	}
};

} // namespace



TEST(StreamViewScanTest, AClassNamingAMemberTwiceGetsNoView)
{
	std::vector<std::string> many;
	for(int i = 0; i < 60; ++i)
		many.push_back("m" + std::to_string(i));
	std::vector<std::string> manyTwice = many;
	manyTwice.push_back("m37");
	struct Case {
		const char* name;
		std::vector<std::string> members;
		bool view;
	};
	const std::vector<Case> cases{
		{"distinct names", {"a", "b", "c"}, true},
		{"a name twice", {"a", "b", "a"}, false},
		{"names of one length and the same outer letters", {"axb", "ayb", "azb", "ab"}, true},
		{"one of those twice", {"axb", "ayb", "azb", "ayb"}, false},
		{"the empty name twice", {"", "a", ""}, false},
		{"many names", many, true},
		{"many names, one twice", manyTwice, false},
	};
	for(const Case& test : cases) {
		const std::vector<std::uint8_t> bytes = Stream().Start().Numbers(test.members).End().bytes;
		// Read takes each of them: it finds a member by its first name.
		ASSERT_TRUE(engine::nrbf::Read(bytes)) << test.name;
		const std::optional<StreamView> view = StreamView::Of(bytes);
		ASSERT_EQ(view.has_value(), test.view) << test.name;
		if(!view)
			continue;
		const StreamView::ObjectInfo& root = view->Object(view->Root());
		const auto members = view->Members(root);
		const auto slots = view->Slots(root);
		ASSERT_EQ(members.size(), test.members.size()) << test.name;
		for(std::size_t i = 0; i < members.size(); ++i) {
			EXPECT_EQ(members[i].name, test.members[i]) << test.name;
			EXPECT_EQ(view->Int32(slots[i]), std::int32_t(i + 1)) << test.name;
		}
	}
}



TEST(StreamViewScanTest, ARingGetsNoViewWhereverItsRecordsStand)
{
	// Links by id: {id, next} in the order written; the first brings the class.
	struct Case {
		const char* name;
		std::vector<std::pair<std::int32_t, std::int32_t>> links;
		bool view;
	};
	const std::vector<Case> cases{
		{"a record referring to itself", {{1, 1}}, false},
		{"two referring to each other", {{1, 3}, {3, 1}}, false},
		{"three in a ring, written from its middle", {{3, 4}, {4, 1}, {1, 3}}, false},
		{"a chain written from its top", {{1, 3}, {3, 4}, {4, 0}}, true},
		{"a chain written from its end", {{4, 0}, {3, 4}, {1, 3}}, true},
		{"two referring to a third", {{1, 3}, {3, 5}, {5, 0}, {6, 5}, {7, 6}}, true},
	};
	engine::Log::SetLevel(engine::LogLevel::Error);
	for(const Case& test : cases) {
		Stream stream;
		stream.Start();
		for(const auto& [id, next] : test.links)
			stream.Link(id, next, test.links.front().first);
		const std::vector<std::uint8_t> bytes = stream.End().bytes;
		const std::optional<StreamView> view = StreamView::Of(bytes);
		ASSERT_EQ(view.has_value(), test.view) << test.name;
		ASSERT_EQ(engine::nrbf::Read(bytes).Ok(), test.view) << test.name;
		if(!view)
			continue;
		// Each link's slot leads to the object written under its next id.
		for(std::size_t i = 0; i < test.links.size(); ++i) {
			const StreamView::Slot& slot = view->Slots(view->Object(std::uint32_t(i)))[0];
			const std::int32_t next = test.links[i].second;
			if(!next) {
				EXPECT_EQ(slot.kind, StreamView::SlotKind::Null) << test.name;
				continue;
			}
			ASSERT_EQ(slot.kind, StreamView::SlotKind::Object) << test.name;
			ASSERT_LT(std::size_t(slot.value), test.links.size()) << test.name;
			EXPECT_EQ(test.links[std::size_t(slot.value)].first, next) << test.name;
		}
	}
	engine::Log::SetLevel(engine::LogLevel::Info);
}



TEST(StreamViewScanTest, ARecordNamingAClassItCannotHaveGetsNoView)
{
	// Records {id, class id} in the order written; record 1 brings the class,
	// and a string comes under id 2. The records are links referring to none,
	// or of a class without members, so that a record read as of a class of
	// no members, by mistake, reads as well as any.
	struct Case {
		const char* name;
		std::vector<std::pair<std::int32_t, std::int32_t>> records;
		bool view;
	};
	const std::vector<Case> cases{
		{"records of the class, one after another", {{1, 1}, {3, 1}, {4, 1}, {5, 1}}, true},
		{"a record naming class id 0", {{1, 1}, {3, 0}}, false},
		{"a record naming it after one naming 0", {{1, 1}, {3, 0}, {4, 1}}, false},
		{"a record naming the id of a string", {{1, 1}, {3, 2}}, false},
		{"a record naming a record that only named the class", {{1, 1}, {3, 1}, {4, 3}}, false},
		{"a record naming a record written after it", {{1, 1}, {3, 4}, {4, 1}}, false},
	};
	engine::Log::SetLevel(engine::LogLevel::Error);
	for(const bool empty : {false, true}) {
		for(const Case& test : cases) {
			Stream stream;
			stream.Start().U8(6).I32(2).Text("s");
			for(const auto& [id, classId] : test.records) {
				if(!empty)
					stream.Link(id, 0, classId);
				else if(id == classId)
					stream.U8(5).I32(id).Text("Empty").I32(0).I32(2);
				else
					stream.U8(1).I32(id).I32(classId);
			}
			const std::vector<std::uint8_t> bytes = stream.End().bytes;
			const std::string name = std::string(test.name) + (empty ? ", no members" : "");
			const std::optional<StreamView> view = StreamView::Of(bytes);
			EXPECT_EQ(view.has_value(), test.view) << name;
			EXPECT_EQ(engine::nrbf::Read(bytes).Ok(), test.view) << name;
			if(view) {
				EXPECT_EQ(view->ObjectCount(), test.records.size() + 1) << name;
			}
		}
	}
	engine::Log::SetLevel(engine::LogLevel::Info);
}



TEST(StreamViewScanTest, AStreamCutShortAnywhereGetsNoView)
{
	// Runs of records of one class, of primitives alone and of references;
	// each cut is copied to a buffer of its own length, so that a read past
	// its end is caught by the address checker.
	Stream primitives;
	primitives.Start().U8(5).I32(1).Text("Pair").I32(2).Text("a").Text("b").U8(0).U8(0).U8(8).U8(1).I32(2).I32(7).U8(1);
	for(std::int32_t id = 3; id < 8; ++id)
		primitives.U8(1).I32(id).I32(1).I32(id).U8(0);
	Stream links;
	links.Start();
	for(std::int32_t id = 1; id < 6; ++id)
		links.Link(id, id + 1, 1);
	links.Link(6, 0, 1);
	for(const std::vector<std::uint8_t>& whole : {primitives.End().bytes, links.End().bytes}) {
		ASSERT_TRUE(StreamView::Of(whole));
		for(std::size_t length = 0; length < whole.size(); ++length) {
			const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(length));
			EXPECT_FALSE(StreamView::Of(cut)) << length << " of " << whole.size();
		}
	}
}
