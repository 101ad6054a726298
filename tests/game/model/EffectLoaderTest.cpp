/*
 * Checks that effect entries in the pack's JSON become linked records and that faulty ones are
 * reported with their place in the file. Both tests splice entries into a temporary copy of the
 * real pack and load the whole folder, so ids can refer to the pack's own effects as well as to
 * the new ones. The first test reads the linked records back. The second compares the full list of
 * problems, so one line too many fails it as surely as one missing.
 */
#include "game/model/EffectLoader.h"

#include "game/model/Content.h"
#include "game/model/ContentLoader.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The real pack in a temporary folder with entries put in front of its
// effects, so that they are /effects/0, /effects/1, ...
LoadResult LoadWithEffects(const test::TempDir& dir, const std::string& entries)
{
	// Working on a copy leaves the real pack unchanged for the other tests.
	std::filesystem::copy(ContentLoader::DefaultFolder(), dir.Path(), std::filesystem::copy_options::recursive);
	std::filesystem::path file = dir / "effects.json";
	std::stringstream text;
	// The input stream is a temporary and closes at the end of this statement, before the same
	// file is opened again for writing.
	text << std::ifstream(file).rdbuf();
	std::string all = text.str();
	// The spacing must match the file exactly: if the text is not found, replace throws
	// std::out_of_range. The comma added after the entries joins them to the first existing
	// effect, so the pack's list must not be empty.
	const std::string head = "\"effects\": [";
	all.replace(all.find(head), head.size(), head + entries + ",");
	// This stream is a temporary too, so the text is flushed and the file closed before the loader
	// reads it.
	std::ofstream(file, std::ios::trunc) << all;
	return ContentLoader::Load(dir.Path());
}

// Puts each problem on its own indented line, for the message of a failed check.
std::string Lines(const std::vector<std::string>& lines)
{
	std::string all;
	for(const std::string& line : lines)
		all += "\n  " + line;
	return all;
}


TEST(EffectLoaderTest, EveryFieldIsRead)
{
	test::TempDir dir;
	// Entry 90002 names 90003, which comes after it, so links must resolve whatever the order in
	// the file. Ids such as 2 refer to records the pack already has.
	LoadResult result = LoadWithEffects(dir, R"(
		{"id": 90001, "name": "test.Mark", "kind": "PersistentEffect", "effectType": "BuffArmor", "value": 0.25,
			"triggerType": "OnHitBy", "triggeringEffect": 2, "turns": 2, "uses": 1, "instances": 2, "maxInstances": 0,
			"decayInstances": true, "statusEffect": 2, "statusEffectType": "Poisoned", "removeOnEffectRemoved": 2,
			"globalInstance": true, "exclusiveRequirements": true,
			"requirements": [{"modifyingUnit": "Owner", "requiredCondition": "InRow", "requiredRow": "Bottom"}],
			"modifiers": [{"modifierType": "MissingHealth", "modifyingUnit": "Target", "modifierAmount": 0.5,
				"requiredCondition": "IsUnit", "requiredUnits": [1, 101]}],
			"icon": {"sprite": "art/x.svg"}},
		{"id": 90002, "name": "test.Strike", "effectType": "AttackDamage", "value": 3, "canMiss": true,
			"range": "Ranged", "nextCombatEffect": 90003, "persistentEffects": [90001], "removeDuplicateTargets": true,
			"targets": [{"targetParameters": "GridSpace", "targetRow": "FurthestRow", "targetColumn": "Behind",
				"targetUnit": "Enemy"}, {"targetParameters": "EffectType", "targetUnit": "Ally",
				"targetEffectType": "Shield", "targetPersistentEffectCount": 2}],
			"animationTrigger": "Ability03", "moveLocation": "Top", "effectDelay": 0.4, "castVfx": "Fire_Pillar_Orange"},
		{"id": 90003, "name": "test.Follow", "triggerType": "OnHit", "effectType": "Heal", "targetType": "GridSpace",
			"targets": [{"targetParameters": "Unit", "unitType": "PreviousTarget"}]})");
	// Stops here on any problem, since the content is dereferenced next.
	ASSERT_TRUE(result.Ok()) << Lines(result.problems);
	const Content& pack = *result.content;

	// The entry's "kind" makes it a PersistentEffect. The two entries without one load as plain
	// combat effects.
	const auto* mark = pack.effects.FindAs<PersistentEffect>(90001);
	ASSERT_NE(mark, nullptr);
	EXPECT_EQ(mark->triggerType, TriggerType::OnHitBy);
	// Ids in the file become pointers to the pack's own records, so the links are compared by
	// address.
	EXPECT_EQ(mark->triggeringEffect, pack.effects.Find(2));
	EXPECT_EQ(mark->removeOnEffectRemoved, pack.effects.Find(2));
	EXPECT_EQ(mark->instances, 2);
	// The limit of 0 is kept as written, even with 2 instances; the loader does not raise it to
	// fit.
	EXPECT_EQ(mark->maxInstances, 0);
	EXPECT_TRUE(mark->decayInstances && mark->globalInstance && mark->exclusiveRequirements);
	EXPECT_EQ(mark->statusEffect, pack.statusEffects.Find(2));
	EXPECT_EQ(mark->statusEffectType, StatusEffectType::Poisoned);
	ASSERT_EQ(mark->requirements.size(), 1u);
	EXPECT_EQ(mark->requirements[0].requiredCondition, RequiredCondition::InRow);
	EXPECT_EQ(mark->requirements[0].requiredRow, Row::Bottom);
	ASSERT_EQ(mark->modifiers.size(), 1u);
	EXPECT_EQ(mark->modifiers[0].modifierType, ModifierType::MissingHealth);
	EXPECT_EQ(mark->modifiers[0].requiredUnits.size(), 2u);
	EXPECT_EQ(mark->icon.sprite, "art/x.svg");

	const CombatEffect* strike = pack.effects.Find(90002);
	ASSERT_NE(strike, nullptr);
	EXPECT_EQ(strike->range, Range::Ranged);
	EXPECT_EQ(strike->nextCombatEffect, pack.effects.Find(90003));
	EXPECT_EQ(strike->persistentEffects, (std::vector<const PersistentEffect*>{mark}));
	ASSERT_EQ(strike->targets.size(), 2u);
	EXPECT_EQ(strike->targets[0].targetRow, TargetRow::FurthestRow);
	EXPECT_EQ(strike->targets[0].targetColumn, TargetColumn::Behind);
	EXPECT_EQ(strike->targets[1].targetParameters, TargetClass::EffectType);
	EXPECT_EQ(strike->targets[1].targetEffectType, EffectType::Shield);
	EXPECT_EQ(strike->targets[1].targetPersistentEffectCount, 2);
	EXPECT_EQ(strike->animationTrigger, AnimationTrigger::Ability03);
	EXPECT_EQ(strike->moveLocation, MoveLocation::Top);
	EXPECT_FLOAT_EQ(strike->effectDelay, 0.4f);
	EXPECT_EQ(strike->castVfx, "Fire_Pillar_Orange");
	EXPECT_TRUE(strike->canMiss && strike->removeDuplicateTargets);
	// The entry gives no targetType, so this is the default, unaffected by the GridSpace and
	// EffectType entries in its targets.
	EXPECT_EQ(strike->targetType, TargetClass::Unit);
	// PreviousTarget is found through the entry's targets list, although its targetType says
	// GridSpace.
	EXPECT_TRUE(pack.effects.Find(90003)->HasTargetType(UnitType::PreviousTarget));
}

TEST(EffectLoaderTest, BrokenEntriesGiveTheirLines)
{
	struct Case {
		const char* what;
		const char* entries;
		std::vector<std::string> problems;
	};
	// The expected paths start at /effects/0 because the entries go in front of the pack's own. In
	// the looping chain, 90001 leads to 90002 and back, so both entries are reported, each naming
	// itself as the point of return.
	const std::vector<Case> cases = {
		{"unknown key in a target", R"({"id": 90001, "name": "a", "targets": [{"targetRaw": 1}]})",
			{"effects.json: /effects/0/targets/0/targetRaw: unknown key \"targetRaw\""}},
		{"unknown member", R"({"id": 90001, "name": "a", "targets": [{"targetRow": "Middle"}]})",
			{"effects.json: /effects/0/targets/0/targetRow: unknown value \"Middle\" (expected one of None, TopRow, "
				"BotRow, ClosestRow, FurthestRow, SameRow, OppositeRow, RandomRow)"}},
		{"a combat effect where a lasting one belongs", R"({"id": 90001, "name": "a", "persistentEffects": [11]})",
			{"effects.json: /effects/0/persistentEffects/0: effect id 11 is a CombatEffect, expected a PersistentEffect"}},
		{"unknown next effect", R"({"id": 90001, "name": "a", "nextCombatEffect": 99999})",
			{"effects.json: /effects/0/nextCombatEffect: unknown effect id 99999"}},
		{"proc chance out of range", R"({"id": 90001, "name": "a", "procChance": 1.5})",
			{"effects.json: /effects/0/procChance: must be between 0 and 1"}},
		{"lasting fields on a plain effect", R"({"id": 90001, "name": "a", "turns": 2})",
			{"effects.json: /effects/0/turns: unknown key \"turns\""}},
		{"a chain that loops", R"({"id": 90001, "name": "a", "nextCombatEffect": 90002},
			{"id": 90002, "name": "b", "nextCombatEffect": 90001})",
			{"effects.json: /effects/0/nextCombatEffect: the chain of next effects loops back to effect id 90001",
				"effects.json: /effects/1/nextCombatEffect: the chain of next effects loops back to effect id 90002"}},
		{"a recomputed shield", R"({"id": 90001, "name": "a", "kind": "PersistentEffect", "effectType": "Shield",
			"updateValue": true})",
			{"effects.json: /effects/0/updateValue: a Shield must not recompute its value: it would never run down"}},
		{"a recomputed buff that reads itself", R"({"id": 90001, "name": "a", "kind": "PersistentEffect",
			"effectType": "BuffAttack", "updateValue": true,
			"modifiers": [{"modifierType": "Attack", "modifyingUnit": "Target", "modifierAmount": 0.1}]})",
			{"effects.json: /effects/0/updateValue: a recomputed value with this modifier reads its own stat"}},
	};
	for(const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		// A fresh copy for each case keeps one case's entries from staying in the file and
		// shifting the indexes of the next.
		test::TempDir dir;
		LoadResult result = LoadWithEffects(dir, c.entries);
		EXPECT_FALSE(result.Ok());
		// The loader starts each line with the name of the pack's folder. Here that is the
		// temporary folder, known only at run time, so the table leaves it out and it is added
		// below.
		std::string folder = dir.Path().filename().string();
		std::vector<std::string> expected;
		for(const std::string& problem : c.problems)
			expected.push_back(folder + "/" + problem);
		EXPECT_EQ(result.problems, expected) << Lines(result.problems);
	}
}

} // namespace
