// A well-formed save with hostile values: each member of a full save, one at
// a time, set to the extremes a damaged or edited file may hold. The start-up
// must stay defined (the sanitizer build stops at undefined behaviour) and
// leave every quantity inside its range, saying which members it brought back.
#include "engine/platform/Files.h"
#include "engine/serial/Reader.h"
#include "engine/serial/Writer.h"
#include "game/model/CollectionItem.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/SaveFile.h"
#include "game/model/StageAttempt.h"
#include "game/model/UnitInstance.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SmallPack.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace files = engine::files;
using namespace engine::nrbf;

// One number of the stream: where it is, for messages, and the value itself.
struct Leaf {
	std::string where;
	Value* value;
};

void Collect(ClassObject& object, const std::string& where, std::set<const void*>& seen, std::vector<Leaf>& leaves);

void Collect(Value& value, const std::string& where, std::set<const void*>& seen, std::vector<Leaf>& leaves)
{
	if(std::holds_alternative<std::int32_t>(value) || std::holds_alternative<float>(value)
			|| std::holds_alternative<std::uint64_t>(value))
		leaves.push_back({where, &value});
	else if(auto* record = std::get_if<std::shared_ptr<ClassObject>>(&value); record && *record)
		Collect(**record, where, seen, leaves);
	else if(auto* ints = std::get_if<std::shared_ptr<PrimitiveArray>>(&value); ints && *ints && seen.insert(ints->get()).second)
		for(std::size_t i = 0; i < (*ints)->values.size(); ++i)
			Collect((*ints)->values[i], where + "[" + std::to_string(i) + "]", seen, leaves);
	else if(auto* records = std::get_if<std::shared_ptr<ObjectArray>>(&value); records && *records
			&& seen.insert(records->get()).second)
		for(std::size_t i = 0; i < (*records)->values.size(); ++i)
			Collect((*records)->values[i], where + "[" + std::to_string(i) + "]", seen, leaves);
}

void Collect(ClassObject& object, const std::string& where, std::set<const void*>& seen, std::vector<Leaf>& leaves)
{
	// The current enemy group is one record referred to twice.
	if(!seen.insert(&object).second)
		return;
	for(Member& member : object.members)
		Collect(member.value, where + "." + member.name, seen, leaves);
}

// The hostile values of a number of the leaf's type.
std::vector<Value> HostileValues(const Value& value)
{
	if(std::holds_alternative<std::int32_t>(value))
		return {std::int32_t{INT_MIN}, std::int32_t{-1}, std::int32_t{INT_MAX}};
	if(std::holds_alternative<float>(value))
		return {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
			-std::numeric_limits<float>::infinity(), -1.f, static_cast<float>(INT_MIN), static_cast<float>(INT_MAX)};
	return {std::uint64_t(-1), std::uint64_t(INT_MAX), static_cast<std::uint64_t>(std::int64_t{INT_MIN})};
}

std::string Shown(const Value& value)
{
	return std::visit([](const auto& held) -> std::string {
		if constexpr(std::is_arithmetic_v<std::decay_t<decltype(held)>>)
			return std::to_string(held);
		else
			return "?";
	}, value);
}

// What every start-up must leave, whatever the file held.
void ExpectSane(const GameController& game)
{
	auto quantities = [](const std::vector<std::shared_ptr<ItemQuantity>>& list) {
		for(const auto& entry : list) {
			ASSERT_NE(entry, nullptr);
			ASSERT_NE(entry->item, nullptr);
			EXPECT_GE(entry->quantity, 0) << entry->item->name;
		}
	};
	quantities(game.currencies);
	quantities(game.battleItems);
	quantities(game.itemShards);
	quantities(game.unitShards);
	for(const auto& hero : game.unitInstances) {
		EXPECT_GE(hero->level, 1);
		EXPECT_GE(hero->evoLevel, 1);
		EXPECT_LE(hero->evoLevel, Globals::EvolutionLevels);
	}
	for(const auto& entry : game.collectionItems) {
		EXPECT_GE(entry->itemLevel, 0);
		EXPECT_GE(entry->itemsCollected, 0);
	}
	for(const auto& quest : game.activeQuests)
		EXPECT_GE(quest->Quantity(), 0);
	for(const auto& card : game.rewardCardTrackers)
		EXPECT_GE(card->rewardsLeft, 0);
	EXPECT_TRUE(std::isfinite(game.challengeModifier));
	EXPECT_GE(game.challengeModifier, 1.f);
	EXPECT_GE(game.adsWatched, 0);
	EXPECT_GE(game.defenseStagesCompleted, 0);
	EXPECT_GE(game.defenseRefreshesUsed, 0);
	if(game.stageAttempt) {
		EXPECT_GE(game.stageAttempt->combatTokens, 0);
		EXPECT_GE(game.stageAttempt->revivesUsed, 0);
	}
}

} // namespace



TEST(HostileSaveTest, EachMemberOfAFullSaveAtEachExtremeStartsDefinedAndSane)
{
	const auto original = files::ReadAll(test::SourceDir() / "tests/game/model/fixtures/full-player.dat");
	ASSERT_TRUE(original);
	ReadResult root = Read(*original);
	ASSERT_TRUE(root) << root.Error();
	std::vector<Leaf> all;
	std::set<const void*> seen;
	Collect(**root, "PlayerData", seen, all);
	// Each member once: the first entry of every list stands for the others.
	std::vector<Leaf> leaves;
	std::set<std::string> members;
	const std::regex index(R"(\[[0-9]+\])");
	for(const Leaf& leaf : all)
		if(members.insert(std::regex_replace(leaf.where, index, "[]")).second)
			leaves.push_back(leaf);
	ASSERT_GT(leaves.size(), 60u);

	int clampedStarts = 0;
	for(const Leaf& leaf : leaves) {
		const Value kept = *leaf.value;
		for(const Value& hostile : HostileValues(kept)) {
			SCOPED_TRACE(leaf.where + " = " + Shown(hostile));
			*leaf.value = hostile;
			const std::vector<std::uint8_t> bytes = Write(**root, SaveFile::libraryName);
			*leaf.value = kept;

			test::GameFixture game(1, test::SmallPack::Default());
			ASSERT_TRUE(files::WriteAtomic(game.dir / "playerInfo.dat", bytes));
			GameController& controller = game.Controller();
			game.engine.Step(3);
			ExpectSane(controller);
			clampedStarts += !controller.loadClamped.empty();
			if(HasFailure())
				return;
		}
	}
	// Not every member has a range (ids and stamps are judged elsewhere), but
	// the quantities do.
	EXPECT_GT(clampedStarts, 20);
}
