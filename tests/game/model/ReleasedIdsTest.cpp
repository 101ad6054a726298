// The ledger of released ids: a pack that drops, renumbers or reuses an id
// that saves hold is named; recording adds new ids and changes none.
#include "game/model/Content.h"
#include "game/model/ReleasedIds.h"
#include "tests/support/SmallPack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// Puts each problem on its own indented line for the failure message; no problems give an empty
// string.
std::string Lines(const std::vector<std::string>& lines)
{
	std::string all;
	for(const std::string& line : lines)
		all += "\n  " + line;
	return all;
}

} // namespace



// Starts from a ledger that fits the pack, spoils one entry per case and compares the complete
// list of problems, wording and order included.
TEST(ReleasedIdsTest, APackThatChangesAReleasedIdIsNamed)
{
	const Content& pack = test::SmallPack::Default();
	// Recording on an empty ledger takes the pack's ids as they stand. It must pass the check
	// first, or its own problems would be mixed into each case's.
	const Json recorded = ReleasedIds::Record(pack, Json::object());
	ASSERT_TRUE(ReleasedIds::Check(pack, recorded, "ids").empty())
		<< Lines(ReleasedIds::Check(pack, recorded, "ids"));

	struct Case {
		const char* what;
		const char* family;
		// Null makes the case add an empty list under the family's name instead of an entry, which
		// is how a family that saves do not refer to is tried.
		const char* id;
		const char* name;
		std::vector<std::string> problems;
	};
	const Case cases[] = {
		{"an id the pack no longer has", "items", "999", "Ghost",
			{"ids: items: id 999 was released as \"Ghost\" and the pack no longer has it: saves holding 999 would lose it"}},
		// The pack gave Stick's id to Axe; Axe's old id is free.
		{"an id given to another definition", "items", "103", "Stick",
			{"ids: items: id 103 was released as \"Stick\" and now names \"Axe\": saves holding 103 would read it as \"Axe\"",
				"ids: items: id 103 was released as \"Stick\", which is now id 101: saves holding 103 would lose it; ids "
				"never change once released"}},
		{"a definition moved to a free id", "tutorials", "7", "Second",
			{"ids: tutorials: id 7 was released as \"Second\", which is now id 2: saves holding 7 would lose it; ids never "
				"change once released"}},
		{"a list saves do not refer to", "dragons", nullptr, nullptr,
			{"ids: \"dragons\" is no list that saves refer to"}},
		{"an entry that is no id", "heroes", "first", "Ada",
			{"ids: heroes: \"first\": expected an id and the name it was released with"}},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// A copy for each case, so that one spoiled entry does not carry over into the next.
		Json ledger = recorded;
		if(c.id)
			ledger[c.family][c.id] = c.name;
		else
			ledger[c.family] = Json::object();
		EXPECT_EQ(ReleasedIds::Check(pack, ledger, "ids"), c.problems);
	}
}



// Renumbers one tutorial to 0 and checks it against an empty ledger, so the pack's own ids are the
// sole cause of the problem.
TEST(ReleasedIdsTest, IdsThatSavesHoldStartAtOne)
{
	std::map<std::string, std::string> files = test::SmallPack::Files();
	std::string& tutorials = files.at("tutorials.json");
	const size_t at = tutorials.find(R"({"id": 3,)");
	// Replacing at npos would throw, so a pack whose text has changed stops here with a clear
	// failure.
	ASSERT_NE(at, std::string::npos);
	// Nine is the length of the text searched for, and the new text is just as long.
	tutorials.replace(at, 9, R"({"id": 0,)");
	const std::unique_ptr<const Content> pack = test::SmallPack::Load(files);
	// The pack still loads with the id 0; it is the ledger's check that refuses it.
	ASSERT_NE(pack, nullptr);
	EXPECT_EQ(ReleasedIds::Check(*pack, Json::object(), "ids"), std::vector<std::string>{
		"ids: tutorials: id 0 (\"Third\") is below 1: saves write 0 for none, so ids in this list start at 1"});
}



TEST(ReleasedIdsTest, RecordingAddsTheNewIdsAndKeepsEveryRecordedOne)
{
	const Content& pack = test::SmallPack::Default();
	// Released before: Stick, and an id since retired from the pack.
	Json ledger = Json::object();
	// Entered before 101 on purpose: the ordered JSON keeps the order of entry, so the id order
	// checked below has to come from Record.
	ledger["items"]["999"] = "Ghost";
	ledger["items"]["101"] = "Stick";

	const Json once = ReleasedIds::Record(pack, ledger);
	EXPECT_EQ(once["items"]["101"], "Stick");
	EXPECT_EQ(once["items"]["999"], "Ghost");
	EXPECT_EQ(once["items"]["102"], "Sword");
	EXPECT_EQ(once["heroes"]["2"], "Bo");
	EXPECT_EQ(once["enemies"]["11"], "Boss");
	EXPECT_EQ(once["stages"]["2"], "S2");
	EXPECT_EQ(once["languages"]["2"], "French");
	// In id order, the retired id last.
	std::vector<std::string> order;
	for(const auto& [id, name] : once["items"].items())
		order.push_back(id);
	EXPECT_EQ(order.front(), "1");
	EXPECT_EQ(order.back(), "999");
	// Recording again changes nothing.
	EXPECT_EQ(ReleasedIds::Record(pack, once), once);
}
