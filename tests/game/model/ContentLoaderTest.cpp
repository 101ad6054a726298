/*
 * Checks ContentLoader::Load by writing small JSON packs to a temporary folder, or by loading the
 * default content folder, and inspecting the LoadResult. Broken packs start from one valid
 * in-memory pack: a table row gives a text edit and the line expected for it, and a loop writes
 * the edited pack, loads it and compares. Those rows expect exactly one line, so an edit must
 * break one rule and leave the rest valid. Each test checks Ok or the problem count before it
 * reads content or problems[0], because neither can be used if that check fails.
 */
#include "game/model/ContentLoader.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {
	// The smallest pack that passes every check; each broken pack below
	// changes one thing in it.
	const std::map<std::string, std::string> minimalPack = {
		{"texts/t.json", R"({"texts": [{"id": "t", "english": "T"}]})"},
		{"languages.json", R"({"languages": [{"id": 1, "name": "English", "languageName": "t",
			"systemLanguage": 10, "font": "Noto Sans"}]})"},
		{"items.json", R"({"itemTypes": [{"id": 1, "name": "Coin", "singularName": "t"}],
			"rarities": [{"id": 1, "name": "Common", "rarityName": "t"}],
			"items": [{"id": 1, "kind": "Currency", "name": "Gold", "itemType": 1, "itemName": "t", "rarity": 1}]})"},
		{"abilities.json", R"({"abilities": [{"id": 1, "name": "Hit", "abilityName": "t"}]})"},
		{"enemies.json", R"({"enemies": [{"id": 1, "name": "Boss", "characterName": "t", "basicAttack": 1, "boss": true}]})"},
		{"stages.json", R"({"backgroundArts": [{"id": 1, "name": "Map"}],
			"stageBackgrounds": [{"id": 1, "name": "Bg", "backgroundArt": 1, "enemyGroupPositions": [{"x": 0, "y": 0}]}],
			"stages": [{"id": 1, "name": "S", "stageBackground": 1, "enemyStatsModifier": {"modifiers": [1]},
				"enemyGroups": [{"id": 1, "name": "G", "boss": 1, "enemyStatsModifier": {"modifiers": [1]},
					"battles": [{"enemies": [1]}]}]}]})"},
		{"levels.json", R"({"playerLevels": [{"id": 1, "name": "L1", "level": 1}],
			"vipLevels": [{"id": 1, "name": "V0", "vipName": "t"}]})"},
		{"globals.json", R"({"playerXP": 1, "pveEnergy": 1, "softCurrency": 1, "unitXP": 1, "vipPoints": 1,
			"combatTokens": 1, "defaultLanguage": 1, "pveEnergyRechargeRate": {"minutes": 5},
			"defaultPlayerLevel": 1, "defaultVIPLevel": 1, "maxHeroLevel": 1,
			"evoLevels": [0, 0, 0, 0, 0, 0, 0],
			"evoCosts": [{"shardQuantity": 1}, {"shardQuantity": 1}, {"shardQuantity": 1}, {"shardQuantity": 1},
				{"shardQuantity": 1}, {"shardQuantity": 1}, {"shardQuantity": 1}],
			"reviveCosts": [{"currency": 1, "quantity": 1}]})"},
	};

	// A replacement that takes the file out of the pack.
	const std::string noFile = "<no file>";

	// Writes the pack into the folder, with one file's text edited: the first
	// occurrence of find becomes replace (a file the pack lacks becomes
	// replace as a whole; noFile leaves the file out).
	void WritePack(const test::TempDir& dir, const std::string& file = {}, const std::string& find = {},
		const std::string& replace = {})
	{
		// Edits go to a copy, so minimalPack stays the same for the next case and the next test.
		std::map<std::string, std::string> pack = minimalPack;
		// Tested before the other branches, so find is ignored when a file is removed. The
		// comparison is by content, which lets a table row pass noFile.c_str() as its replacement.
		if(replace == noFile)
			pack.erase(file);
		else if(!file.empty())
		{
			// With the default arguments file is empty, this branch is skipped and the pack is
			// written unchanged.
			auto it = pack.find(file);
			if(it == pack.end())
				pack[file] = replace;
			else
			{
				// The first match counts, so find must be specific enough to hit the intended
				// place. For example, two shardQuantity objects followed by "]" match just the end
				// of evoCosts and not the pairs before it.
				size_t at = it->second.find(find);
				// A search text that no longer occurs in minimalPack must fail here, or the case
				// would load an unedited pack. The assertion returns from this function before any
				// file is written, and it compiles just because the function returns void.
				ASSERT_NE(at, std::string::npos) << file << " has no " << find;
				it->second.replace(at, find.size(), replace);
			}
		}
		std::filesystem::create_directories(dir / "texts");
		// Each stream is a temporary that is closed at the end of its statement, so the text is on
		// disk before a caller loads the folder.
		for(const auto& [name, text] : pack)
			std::ofstream(dir / name) << text;
	}

	// Formats problem lines for a failure message, each on its own indented line: "a" and "b"
	// become "\n  a\n  b", and an empty list gives an empty string.
	std::string Lines(const std::vector<std::string>& lines)
	{
		std::string all;
		for(const std::string& line : lines)
			all += "\n  " + line;
		return all;
	}
}



// Loads the content folder the program uses by default, so this test depends on the data there as
// well as on the loader. The counts and non-empty checks below must be revisited when that data
// changes on purpose.
TEST(ContentLoader, RealPackLoadsAndResolvesReferences)
{
	// The result owns the content that all the references and pointers below lead into, so it has
	// to stay alive to the end of the test.
	LoadResult result = ContentLoader::Load(ContentLoader::DefaultFolder());
	// Must be fatal: the next line dereferences result.content, which a failed load leaves null.
	ASSERT_TRUE(result.Ok()) << Lines(result.problems);
	const Content& content = *result.content;
	const Globals& globals = content.globals;

	// Lookups by id, per kind, and the lists Globals builds from the files.
	ASSERT_GE(globals.adventurers.size(), 6u);
	// Also guards the front() calls below, which would be undefined on an empty list.
	ASSERT_GE(globals.stages.size(), 6u);
	// Comparing pointers, not ids, shows that the list in Globals and the lookup by id lead to the
	// same object.
	EXPECT_EQ(globals.stages.front(), content.stages.Find(globals.stages.front()->id));
	EXPECT_EQ(globals.softCurrency, content.items.FindAs<Currency>(globals.softCurrency->id));
	// The id exists but belongs to a Currency, so a typed lookup as BattleItem has to give null
	// instead of a wrongly cast pointer.
	EXPECT_EQ(content.items.FindAs<BattleItem>(globals.softCurrency->id), nullptr);
	EXPECT_EQ(globals.itemTypes.size(), 5u);
	EXPECT_FALSE(globals.defenseStages.empty());
	// Ties the default language to the first entry of the language list, so reordering the
	// languages in the data can break this check.
	EXPECT_EQ(globals.defaultLanguage, globals.languages.front());

	// References are the definitions themselves, not copies.
	const EnemyGroup* bossGroup = globals.stages.front()->Boss();
	// The group and its boss are each checked for null before they are followed, so a stage
	// without a boss fails the test instead of crashing it.
	ASSERT_NE(bossGroup, nullptr);
	ASSERT_NE(bossGroup->boss, nullptr);
	// Looking the boss up by its own id must give back the same address; an equal copy would fail
	// here.
	EXPECT_EQ(bossGroup->boss, content.units.Find(bossGroup->boss->id));
	EXPECT_TRUE(bossGroup->boss->boss);
	EXPECT_EQ(bossGroup, content.enemyGroups.Find(bossGroup->id));

	// The pack uses what the rules read: a large enemy, starting heroes whose
	// shards exist, a shard cost of every evolution step, texts in English
	// (the translations are checked in tests/game/text/PackTextsTest.cpp).
	bool largeEnemy = false;
	// The unit table holds heroes and enemies together, so the cast picks out the enemies and
	// gives null for the rest. The flag is accumulated with |=, so a single large enemy anywhere
	// in the table is enough.
	for(const Adventurer* unit : content.units.All())
		if(auto* enemy = dynamic_cast<const EnemyUnit*>(unit))
			largeEnemy |= enemy->largeEnemy;
	EXPECT_TRUE(largeEnemy);
	for(const Adventurer* hero : globals.adventurers)
		EXPECT_NE(hero->shardType, nullptr) << hero->name;
	// One entry for each evolution step from 0 to 6, the same count the loader demands in the
	// broken pack with too short evolution costs.
	EXPECT_EQ(globals.evoCosts.size(), 7u);
	for(const LocaleText* text : content.texts.All())
		EXPECT_FALSE(text->english.empty()) << text->id;

	// Every status says what it does, every status type has its visual, and
	// a starting hero shows a special indicator.
	for(const StatusEffect* status : globals.statusEffects)
		EXPECT_NE(status->statusDescription, nullptr) << status->name;
	// Walks the enumeration by number, which relies on the status types running without gaps from
	// 1 up to BurningSpace. A type added after BurningSpace is not covered until this bound is
	// moved.
	for(int type = 1; type <= static_cast<int>(StatusEffectType::BurningSpace); ++type)
		EXPECT_NE(globals.GetStatusEffectVFX(static_cast<StatusEffectType>(type)), nullptr) << type;
	// As with the large enemy, one starting hero with an indicator satisfies the check; the others
	// may have none.
	bool indicator = false;
	for(const Adventurer* hero : globals.startingHeroes)
		indicator |= hero->unitEffectIcon.has_value();
	EXPECT_TRUE(indicator);
	// The forge, the chests, the store and the quests find their records: a
	// tab of craftable items per equipment type, a container per rarity,
	// products the purchase service names, a reward list per month, and
	// daily tasks that each advance by some rule.
	ASSERT_EQ(globals.itemTypeCollections.size(), globals.itemTypes.size());
	// The sizes were compared first, so this loop runs once per item type. Each tab must hold
	// items, and each of those items needs a recipe, since the forge has no other way to make it.
	for(const ItemTypeCollection* collection : globals.itemTypeCollections)
	{
		EXPECT_FALSE(collection->items.empty());
		for(const BattleItem* item : collection->items)
			EXPECT_NE(item->craftingRecipe, nullptr) << item->name;
	}
	// Checks the link in both directions: the rarity leads to a container, and that container
	// leads back to the same rarity object. The null check is fatal because the next line follows
	// the pointer.
	for(const Rarity* rarity : content.rarities.All())
	{
		ASSERT_NE(rarity->itemContainer, nullptr) << rarity->name;
		EXPECT_EQ(rarity->itemContainer->rarity, rarity);
	}
	EXPECT_FALSE(globals.itemShardRewards.empty());
	// Checked to be non-empty before the loop below, which would otherwise pass without looking at
	// a single row.
	EXPECT_FALSE(globals.gemStoreItems.empty());
	EXPECT_FALSE(globals.goldStoreItems.empty());
	for(const StoreItem* row : globals.gemStoreItems)
		EXPECT_NE(row->iapItem, nullptr) << row->name;
	for(const RewardList* month : globals.monthlyRewards)
		EXPECT_NE(month, nullptr);
	// A task with no type given would have QuestType::None, and nothing could advance it.
	for(const Quest* task : globals.dailyTasks)
		EXPECT_NE(task->questType, Quest::QuestType::None) << task->name;
	EXPECT_FALSE(content.lootLevels.All().empty());
	EXPECT_FALSE(content.abilityUpgrades.All().empty());
	EXPECT_FALSE(content.combatEffectUpgrades.All().empty());
	// Either list being empty fails the check: a hero needs both recommended and preferred items.
	for(const Adventurer* hero : globals.adventurers)
		EXPECT_FALSE(hero->recommendedItems.empty() || hero->preferredItems.empty()) << hero->name;
}

// Shows that the unedited pack is valid. The broken packs rely on this: if minimalPack itself had
// a problem, their single expected line would come with others.
TEST(ContentLoader, MinimalPackLoads)
{
	test::TempDir dir;
	WritePack(dir);
	LoadResult result = ContentLoader::Load(dir.Path());
	ASSERT_TRUE(result.Ok()) << Lines(result.problems);
	const Globals& globals = result.content->globals;
	// The pack's one item, Gold, is a Currency, so Globals must have collected exactly one.
	EXPECT_EQ(globals.currencies.size(), 1u);
	// Both keys of globals.json name item 1, and two references to one id must resolve to one
	// object.
	EXPECT_EQ(globals.playerXP, globals.softCurrency);
	// Follows the chain from stage to group to battle to enemy, and expects the enemy in the
	// battle to be the same object as unit 1 in the table.
	EXPECT_EQ(globals.stages.front()->enemyGroups.front()->battles.front().enemies.front(),
		result.content->units.Find(1));
	// Absent fields keep their defaults.
	EXPECT_EQ(globals.dailyDefenseStageCompletions, 2);
	// The Gold item gives no maxQuantity, so this number comes from the default and not from the
	// pack.
	EXPECT_EQ(result.content->items.Find(1)->maxQuantity, 999999);
	EXPECT_FLOAT_EQ(globals.stages.front()->dropFrequency, 1.f);
}

// Table test for single faults: each row edits one place of the minimal pack, and the loader must
// answer with exactly the row's line. Because the wording is compared too, changing a message in
// the loader means changing the row here.
TEST(ContentLoader, EachBrokenPackGivesItsOneLine)
{
	// One row of the table. It is filled by position, so the order of the fields matters, and the
	// two fields for an extra file may be left off the end.
	struct Case {
		// Label shown with a failure, since the rows share the same assertions.
		const char* what;
		// File to edit. It may be one that minimalPack lacks, such as tables.json; the replacement
		// is then the whole text of the new file.
		const char* file;
		// Text to look for, taken at its first occurrence. It stays empty when the file is new to
		// the pack or is removed.
		const char* find;
		// Text put in its place, the full text of a new file, or noFile to leave the file out.
		const char* replace;
		// The expected line without the folder name and its slash; "{dir}"
		// stands for the folder name. A line that ends in "..." is matched
		// as a prefix.
		const char* problem;
		// A file added to the pack for the case.
		const char* extraFile = nullptr;
		// Whole content of the extra file; set together with extraFile, because the loop tests
		// just the name.
		const char* extraText = nullptr;
	};
	// Paths in the expected lines count from 0: in enemies [1, 47] the bad id is at /enemies/1.
	// Some rows sit just past a limit. With maxHeroLevel 3 there are two level-ups, 1 to 2 and 2
	// to 3, so two costs are needed and none is found. The malformed text breaks at column 23
	// because 22 characters precede the stray brace. A row that needs valid surroundings brings
	// them along, such as the table that a drop reward or chest refers to.
	const Case cases[] = {
		{"unknown reference", "stages.json", R"("enemies": [1])", R"("enemies": [1, 47])",
			"stages.json: /stages/0/enemyGroups/0/battles/0/enemies/1: unknown enemy id 47"},
		{"duplicate id", "abilities.json", R"("abilityName": "t"})", R"("abilityName": "t"}, {"id": 1, "name": "Kick", "abilityName": "t"})",
			"abilities.json: /abilities/1/id: duplicate id 1 (already used at {dir}/abilities.json: /abilities/0)"},
		{"wrong type", "levels.json", R"("level": 1)", R"("level": "one")",
			"levels.json: /playerLevels/0/level: expected an integer, found a string"},
		{"fractional integer", "levels.json", R"("level": 1)", R"("level": 1.5)",
			"levels.json: /playerLevels/0/level: expected an integer, found a number with a fraction"},
		{"missing required field", "abilities.json", R"("name": "Hit", )", "",
			"abilities.json: /abilities/0: missing required key \"name\""},
		{"unknown key", "items.json", R"("rarityName": "t")", R"("rarityName": "t", "colour": 1)",
			"items.json: /rarities/0/colour: unknown key \"colour\""},
		{"unknown text", "abilities.json", R"("abilityName": "t")", R"("abilityName": "hit.name")",
			"abilities.json: /abilities/0/abilityName: unknown text id \"hit.name\""},
		{"enemy where a hero belongs", "globals.json", R"("maxHeroLevel": 1)", R"("maxHeroLevel": 1, "startingHeroes": [1])",
			"globals.json: /startingHeroes/0: unit id 1 is an enemy, expected a hero"},
		{"item of the wrong kind", "globals.json", R"("maxHeroLevel": 1)", R"("maxHeroLevel": 1, "startingItems": [1])",
			"globals.json: /startingItems/0: item id 1 is a Currency, expected a BattleItem"},
		{"unknown enumeration member", "abilities.json", R"("abilityName": "t")", R"("abilityName": "t", "manaType": "Green")",
			"abilities.json: /abilities/0/manaType: unknown value \"Green\" (expected one of Blue, Red, Purple, All, None)"},
		{"evolution costs too short", "globals.json", R"({"shardQuantity": 1}, {"shardQuantity": 1}])", R"({"shardQuantity": 1}])",
			"globals.json: /evoCosts: needs an entry for each evolution step from 0 to 6 (7 entries), found 6"},
		{"growth factors not seven", "globals.json", "[0, 0, 0, 0, 0, 0, 0]", "[0, 0, 0, 0, 0, 0]",
			"globals.json: /evoLevels: needs exactly 7 entries, one per evolution level, found 6"},
		{"hero level costs too short", "globals.json", R"("maxHeroLevel": 1)", R"("maxHeroLevel": 3)",
			"globals.json: /levelUpCosts: needs an entry for each hero level-up up to maxHeroLevel 3 (2 entries), found 0"},
		{"battle modifiers too short", "stages.json", R"("battles": [{"enemies": [1]}])",
			R"("battles": [{"enemies": [1]}, {"enemies": [1]}])",
			"stages.json: /stages/0/enemyGroups/0/enemyStatsModifier: needs a multiplier for each of the group's 2 battles, found 1"},
		{"group without battles", "stages.json", R"("battles": [{"enemies": [1]}])", R"("battles": [])",
			"stages.json: /stages/0/enemyGroups/0/battles: an enemy group needs at least one battle; the last one is its boss battle"},
		{"defense stage without stages", "stages.json", R"("stages": [)",
			R"("defenseStages": [{"id": 1, "name": "D"}], "stages": [)",
			"stages.json: /defenseStages/0/possibleStages: a defense stage needs at least one possible stage to borrow"},
		{"level chain loops", "levels.json", R"("level": 1)", R"("level": 1, "nextLevel": 1)",
			"levels.json: /playerLevels/0/nextLevel: the chain of player levels loops (ids 1 -> 1)"},
		{"table loops", "tables.json", "", R"({"probabilityLists": [
			{"id": 1, "name": "A", "probabilityLists": [{"probabilityList": 2, "probability": 1}]},
			{"id": 2, "name": "B", "probabilityLists": [{"probabilityList": 1, "probability": 1}]}]})",
			"tables.json: /probabilityLists/1/probabilityLists/0: sub-table id 1 leads back to this table: the nested draw would never end"},
		{"table without positive weight", "tables.json", "", R"({"probabilityLists": [
			{"id": 1, "name": "A", "probabilityRewards": [{"item": 1, "quantity": 5, "probability": 0}]}]})",
			"tables.json: /probabilityLists/0/probabilityRewards: no reward has a positive weight, so no draw can pick one"},
		{"negative weight", "tables.json", "", R"({"probabilityLists": [
			{"id": 1, "name": "A", "probabilityRewards": [{"item": 1, "probability": 2}, {"item": 1, "probability": -1}]}]})",
			"tables.json: /probabilityLists/0/probabilityRewards/1/probability: weight must not be negative"},
		{"drop table without loot", "stages.json", R"("name": "S", )", R"("name": "S", "dropRewards": 1, )",
			"stages.json: /stages/0/dropRewards: table id 1 can give item id 1, which is a Currency, not a DropReward: nothing would drop",
			"tables.json", R"({"probabilityLists": [
				{"id": 1, "name": "Drops", "probabilityRewards": [{"item": 1, "quantity": 5, "probability": 1}]}]})"},
		{"non-positive period", "globals.json", R"({"minutes": 5})", R"({"minutes": 0})",
			"globals.json: /pveEnergyRechargeRate: the time to regenerate one energy point must be positive"},
		{"starting evolution 0", "heroes.json", "", R"({"heroes": [{"id": 2, "name": "H", "characterName": "t", "basicAttack": 1}]})",
			"heroes.json: /heroes/0/startingEvoLevel: must be from 1 to 7: a newly unlocked hero starts at this evolution level"},
		{"stage ids out of play order", "stages.json", R"("stages": [)",
			R"("stages": [{"id": 5, "name": "S0", "stageBackground": 1, "enemyStatsModifier": {"modifiers": [1]},
				"enemyGroups": [{"id": 9, "name": "G", "boss": 1, "enemyStatsModifier": {"modifiers": [1]},
				"battles": [{"enemies": [1]}]}]}, )",
			"stages.json: /stages/1/id: stage ids must rise in play order, since unlocks compare them (the stage before has id 5)"},
		{"empty English text", "texts/t.json", R"("english": "T")", R"("english": "")",
			"texts/t.json: /texts/0/english: the English text is empty; every other language falls back on it"},
		{"translation without a placeholder", "texts/t.json", R"("english": "T")",
			R"("english": "Win <0> of <1>", "french": "Gagnez <1>", "german": "Gewinne <1> von <0>")",
			"texts/t.json: /texts/0/french: text \"t\" in French has the placeholders <1> where the English has <0>, <1>"},
		{"malformed JSON", "tables.json", "", "{\"probabilityLists\": [}",
			"tables.json: malformed JSON: parse error at line 1, column 23: ..."},
		{"file that is not an object", "tutorials.json", "", "[]",
			"tutorials.json: /: expected an object, found an array"},
		{"tutorial step with an unknown layout", "tutorials.json", "",
			R"({"tutorials": [{"id": 1, "name": "First", "tutorialSteps": [{"delay": 1.5}, {"pointer": true, "dialogFormat": "Middle"}]}]})",
			"tutorials.json: /tutorials/0/tutorialSteps/1/dialogFormat: unknown value \"Middle\" (expected one of None, "
			"Left, Right, LeftTop, RightTop)"},
		{"tutorial step with an unknown key", "tutorials.json", "",
			R"({"tutorials": [{"id": 1, "name": "First", "tutorialSteps": [{"delay": 1.5, "wait": 2}]}]})",
			"tutorials.json: /tutorials/0/tutorialSteps/0/wait: unknown key \"wait\""},
		{"art path out of the folder", "items.json", R"("rarityName": "t")",
			R"("rarityName": "t", "frame": {"sprite": "art/../../../../etc/passwd"})",
			"items.json: /rarities/0/frame/sprite: \"art/../../../../etc/passwd\" is not a file of the content folder "
			"(paths are relative to it, with no \"..\" out of it)"},
		{"absolute art path", "items.json", R"("itemName": "t", )", R"("itemName": "t", "icon": {"sprite": "/etc/passwd"}, )",
			"items.json: /items/0/icon/sprite: \"/etc/passwd\" is not a file of the content folder "
			"(paths are relative to it, with no \"..\" out of it)"},
		{"negative health", "enemies.json", R"("boss": true)", R"("boss": true, "Health": -5)",
			"enemies.json: /enemies/0/Health: must be above 0"},
		{"enemy level past any campaign", "stages.json", R"("name": "S", )", R"("name": "S", "enemyLevel": 2147483647, )",
			"stages.json: /stages/0/enemyLevel: must be from 1 to 1000"},
		{"missing family file", "abilities.json", "", noFile.c_str(),
			"abilities.json: file is missing, and the pack refers to what it holds 1 time"},
		{"quest without the filter its type counts", "economy.json", "",
			R"({"dailyTasks": [{"id": 1, "name": "Open", "questType": "DoGacha", "questDesc": "t", "quantity": 1}]})",
			"economy.json: /dailyTasks/0/gachaItem: a quest of this type needs a chest to count"},
		{"threshold of a daily task", "economy.json", "",
			R"({"dailyTasks": [{"id": 1, "name": "Reach", "questType": "UnlockHeroes", "questDesc": "t", "quantity": 3}]})",
			"economy.json: /dailyTasks/0/questType: a daily task of this type never advances: only achievements reach such a threshold"},
		{"loot levels that loop", "economy.json", "", R"({"lootLevels": [{"id": 1, "name": "A", "levelName": "t",
			"level": 1, "nextLevel": 2}, {"id": 2, "name": "B", "levelName": "t", "level": 2, "nextLevel": 1}]})",
			"economy.json: /lootLevels/1/nextLevel: the chain of loot levels loops (ids 1 -> 2 -> 1)"},
		{"two products one identifier", "economy.json", "", R"({"iapItems": [
			{"id": 1, "name": "A", "iapName": "t", "androidPurchaseId": "gems"},
			{"id": 2, "name": "B", "iapName": "t", "androidPurchaseId": "gems"}]})",
			"economy.json: /iapItems/1/androidPurchaseId: the identifier \"gems\" is also that of product id 1: a purchase could not tell them apart"},
		{"store row without a price", "economy.json", "",
			R"({"storeItems": [{"id": 1, "name": "Free", "shopItemName": "t", "rewards": [{"item": 1, "quantity": 5}]}]})",
			"economy.json: /storeItems/0/cost: a store row needs an in-app product or a price in a currency"},
		{"chest reward without a container", "economy.json", "", R"({"gachaItems": [{"id": 1, "name": "C",
			"gachaName": "t", "keyCost": {"currency": 1, "quantity": 1}, "centerReward": 1}]})",
			"economy.json: /gachaItems/0/centerReward: table id 1 can give item id 1, and no item container has its rarity and item type: the reward could not be revealed",
			"tables.json", R"({"probabilityLists": [
				{"id": 1, "name": "Loot", "probabilityRewards": [{"item": 1, "quantity": 5, "probability": 1}]}]})"},
	};

	for(const Case& c : cases)
	{
		// Adds the row's label to any failure below, including one raised inside WritePack.
		SCOPED_TRACE(c.what);
		// A new folder for each row, so an extra file of one case cannot leak into the next.
		test::TempDir dir;
		WritePack(dir, c.file, c.find, c.replace);
		// Written after the pack, and as a whole, so it would replace a pack file of the same
		// name.
		if(c.extraFile)
			std::ofstream(dir / c.extraFile) << c.extraText;
		// Declared outside the assertion because the checks below still need it; ASSERT_NO_THROW
		// just wraps the assignment.
		LoadResult result;
		ASSERT_NO_THROW(result = ContentLoader::Load(dir.Path()));
		EXPECT_FALSE(result.Ok());
		// A pack with a problem gives no content at all, not a partly filled one that a caller
		// could use by mistake.
		EXPECT_EQ(result.content, nullptr);
		// Fatal, since problems[0] is read below. It also catches follow-up errors: one broken
		// place must not be reported twice or drag valid references down with it.
		ASSERT_EQ(result.problems.size(), 1u) << Lines(result.problems);

		// Problem lines begin with the last component of the folder's path, which differs from
		// case to case, so it is added at run time.
		std::string folder = dir.Path().filename().string();
		std::string expected = folder + "/" + c.problem;
		// Replaces one placeholder per pass until none is left; 5 is the length of "{dir}". The
		// duplicate id row needs this because its message names a second place, again with the
		// folder in front.
		for(size_t at; (at = expected.find("{dir}")) != std::string::npos; )
			expected.replace(at, 5, folder);
		// The length is tested first, because the subtraction is unsigned and would wrap for a
		// shorter string. In the malformed JSON row the comparison stops after "column 23: ",
		// which leaves the parser's own wording open.
		if(expected.size() > 3 && expected.compare(expected.size() - 3, 3, "...") == 0)
			EXPECT_EQ(result.problems[0].substr(0, expected.size() - 3), expected.substr(0, expected.size() - 3));
		else
			EXPECT_EQ(result.problems[0], expected);
	}
}

// Loading goes on after a problem. One edited battle holds three: the unknown enemy id 47, the
// string "x" where an id belongs, and the unknown key "extra". Just the count is checked, so
// neither order nor wording matters here.
TEST(ContentLoader, ReportsEveryProblemNotJustTheFirst)
{
	test::TempDir dir;
	WritePack(dir, "stages.json", R"("enemies": [1])", R"("enemies": [1, 47, "x"], "extra": true)");
	LoadResult result = ContentLoader::Load(dir.Path());
	EXPECT_EQ(result.problems.size(), 3u) << Lines(result.problems);
}

// Three loads that share one folder and depend on their order: first a folder that does not exist,
// then the still empty one, then a full pack with an empty globals.json.
TEST(ContentLoader, MissingOrEmptyInputIsAProblemNotACrash)
{
	test::TempDir dir;
	LoadResult missingFolder;
	// The path lies inside the temporary folder but is not created, so the loader has to notice
	// that by itself and report it without throwing.
	ASSERT_NO_THROW(missingFolder = ContentLoader::Load(dir / "nowhere"));
	ASSERT_EQ(missingFolder.problems.size(), 1u);
	EXPECT_NE(missingFolder.problems[0].find("content folder not found"), std::string::npos);

	// An empty folder: globals.json is the one file that must exist.
	LoadResult empty = ContentLoader::Load(dir.Path());
	EXPECT_FALSE(empty.Ok());
	// Searches all the lines together, so the test holds even if the empty folder gives other
	// problems as well.
	EXPECT_NE(Lines(empty.problems).find("globals.json: file is missing"), std::string::npos) << Lines(empty.problems);

	WritePack(dir);
	// Truncates the file just written to zero bytes. It still exists, so the loader must call it
	// malformed and not missing.
	std::ofstream(dir / "globals.json", std::ios::trunc) << "";
	LoadResult emptyFile;
	ASSERT_NO_THROW(emptyFile = ContentLoader::Load(dir.Path()));
	ASSERT_EQ(emptyFile.problems.size(), 1u) << Lines(emptyFile.problems);
	EXPECT_NE(emptyFile.problems[0].find("globals.json: malformed JSON"), std::string::npos);
}

// Rules the pack carries that would never act in play, and item overrides
// that would never apply: each pack loads the minimal one with a few files
// edited and gives one line naming the file and the key.
TEST(ContentLoader, EachRuleThatNeverActsInPlayGivesItsOneLine)
{
	// One text edit. Cases here may need several, even in the same file, which WritePack cannot
	// do, so this test has its own writer below.
	struct Edit {
		const char* file;
		// Empty: the file is replaced as a whole.
		const char* find;
		const char* replace;
	};
	// A row with its list of edits. They are applied in order, and a later edit sees the text the
	// earlier ones left.
	struct Case {
		const char* what;
		std::vector<Edit> edits;
		// As in the broken packs above: without the folder, "..." a prefix.
		const char* problem;
	};
	// This and the next string are search texts that must match minimalPack letter for letter;
	// when the pack's ability or enemy changes, they have to change with it.
	const char* hitAbility = R"({"id": 1, "name": "Hit", "abilityName": "t"})";
	const char* enemy = R"("basicAttack": 1, "boss": true)";
	// An item of an equipment type; its lasting effects are given per case.
	auto item = [](const std::string& more) {
		// The result replaces the final "]}" of items.json. That is why it starts with a comma, to
		// continue the items list, and ends by closing the item, the list and the file. The given
		// text has to hold at least one key, since a comma stands before it.
		return std::string(R"(, {"id": 2, "kind": "BattleItem", "name": "Buckler", "itemType": 2, "itemName": "t",
			"rarity": 1, )") + more + "}]}";
	};
	// The valid form of the item: it wears effect 1 and overrides nothing. It is loaded before the
	// cases to show that the shared parts are correct.
	const std::string wornShield = item(R"("persistentEffects": [1])");
	// Effect 2 has one modifier but gets two overrides here. The item reaches effect 2 through
	// effect 1, so the count is the one thing wrong.
	const std::string overriddenCount = item(R"("persistentEffects": [1], "applyEffectOverrides": [{"basePersistentEffect": 2,
		"modifierOverrides": [{"overrideModifierAmount": 0.2}, {"overrideModifierAmount": 0.3}]}])");
	// The cost is there just to give the template the key it needs; the item has no lasting
	// effects.
	const std::string plainItem = item(R"("cost": 0)");
	// Overrides effect 3, which exists but is not put on by the item: effect 1 leads to effect 2
	// and no further.
	const std::string overriddenOther = item(R"("persistentEffects": [1], "applyEffectOverrides": [{"basePersistentEffect": 3}])");
	// Effect 1 is worn by the item and applies effect 2 when its holder is damaged. Effect 2 has a
	// single modifier, and effect 3 is referred to by neither, which gives the override cases one
	// valid and one unreachable target.
	const char* shieldEffects = R"({"effects": [
		{"id": 1, "name": "Bark", "kind": "PersistentEffect", "effectType": "ApplyPersistentEffect", "triggerType": "OnDamaged",
			"persistentEffects": [2], "targets": [{"targetParameters": "Unit", "targetUnit": "Self"}], "permanent": true},
		{"id": 2, "name": "Shield", "kind": "PersistentEffect", "effectType": "Shield", "turns": 1,
			"modifiers": [{"modifierType": "MaxHealth", "modifyingUnit": "Caster", "modifierAmount": 0.1}]},
		{"id": 3, "name": "Other", "kind": "PersistentEffect", "effectType": "Shield", "turns": 1}]})";
	// A craftable item 2 and its recipe: base, secondary and the number of picks.
	auto recipe = [](int base, int baseCount, int secondary, int secondaryCount, int picks) {
		// Gives the item text for an ingredient, or nothing for id 2, since the Club below already
		// has that id and a second one would add a duplicate id problem.
		auto ingredient = [](int id) {
			return id == 2 ? std::string() : R"(, {"id": )" + std::to_string(id)
				+ R"(, "kind": "BattleItem", "name": "I)" + std::to_string(id) + R"(", "itemType": 2, "itemName": "t", "rarity": 1})";
		};
		// Like the item text, this replaces the final "]}" of items.json, but it closes the items
		// list in the middle and opens craftingRecipes behind it. The secondary item is left out
		// when it equals the base, again to avoid a duplicate id. The closing text ends the picks,
		// the recipe, the list and the file.
		return R"(, {"id": 2, "kind": "BattleItem", "name": "Club", "itemType": 2, "itemName": "t", "rarity": 1,
			"craftingRecipe": 1})" + ingredient(base) + (secondary == base ? std::string() : ingredient(secondary))
			+ R"(], "craftingRecipes": [{"id": 1, "name": "R", "cost": {"currency": 1, "quantity": 5},
				"baseItem": {"item": )" + std::to_string(base) + R"(, "quantity": )" + std::to_string(baseCount)
			+ R"(}, "secondaryItem": {"item": )" + std::to_string(secondary) + R"(, "quantity": )"
			+ std::to_string(secondaryCount) + R"(}, "itemTypeRarity": {"itemType": 2, "rarity": 1, "quantity": )"
			+ std::to_string(picks) + "}}]}";
	};
	// The rarity's own counts, as the recipes above ask for them.
	const Edit craftCounts = {"items.json", R"("rarityName": "t"})", R"("rarityName": "t",
		"craftRequirements": {"baseItems": 1, "secondaryItems": 1, "tertiaryItems": 0}})"};
	// Item 2 is the crafted item and also the base. The counts 1, 1 and 0 agree with craftCounts,
	// so the self-reference is the one fault.
	const std::string ownItem = recipe(2, 1, 3, 1, 0);
	// Asks for two base items where the rarity asks for one.
	const std::string unlikeRarity = recipe(3, 2, 4, 1, 0);
	// Item 3 is both base and secondary, with counts that agree with the rarity.
	const std::string sameIngredient = recipe(3, 1, 3, 1, 0);
	// Asks for five picks, one above the picker's four. Its case sets the rarity's tertiaryItems
	// to 5 instead of using craftCounts, because a mismatch of 5 and 0 would be a second problem.
	const std::string manyPicks = recipe(3, 1, 4, 1, 5);
	// Most edits here add valid records around one that cannot act. For the shard item, item 4
	// draws from table 2, table 2 from table 3, and table 3 gives item 2, a loot container; the
	// line names table 3, where the item is found. For the collection ladder, levels 1 to 5 have
	// four steps between them, so the fifth rung is one too many.
	const Case cases[] = {
		{"selector without a unit rule", {{"effects.json", "", R"({"effects": [{"id": 1, "name": "Zap",
			"effectType": "AbilityDamage", "targets": [{"targetParameters": "Unit", "targetUnit": "Enemy", "unitType": "Random"}]}]})"}},
			"effects.json: /effects/0/targets/0: selects nothing: the selector is a unit selector without a unit rule..."},
		{"holder aimed at after its death", {{"effects.json", "", R"({"effects": [{"id": 1, "name": "Burst",
			"kind": "PersistentEffect", "effectType": "AbilityDamage", "triggerType": "OnDeath",
			"targets": [{"targetParameters": "Unit", "targetUnit": "Self"}]}]})"}},
			"effects.json: /effects/0/targets/0: selects nothing: the selector aims at its own holder when the holder dies..."},
		{"special paid with mana of no type", {{"enemies.json", enemy, R"("basicAttack": 1, "ability": 2, "boss": true)"},
			{"abilities.json", hitAbility, R"({"id": 1, "name": "Hit", "abilityName": "t"},
				{"id": 2, "name": "Steal", "abilityName": "t", "manaType": "None", "cost": 2})"}},
			"enemies.json: /enemies/0/ability: unit 1 Boss can never pay for ability 2 Steal: it costs 2 mana of no type, which no die gives"},
		{"critical basic attack of a unit whose basic attack deals no attack damage",
			{{"enemies.json", enemy, R"("basicAttack": 1, "passiveAbility": 2, "boss": true)"},
			{"abilities.json", hitAbility, R"({"id": 1, "name": "Hit", "abilityName": "t"},
				{"id": 2, "name": "Rally", "abilityName": "t", "combatEffects": [1]})"},
			{"effects.json", "", R"({"effects": [{"id": 1, "name": "Rally", "kind": "PersistentEffect",
				"effectType": "QueueBasicAttack", "triggerType": "OnCriticalBasicAttack",
				"targets": [{"targetParameters": "Unit", "targetUnit": "Ally", "unitType": "LowestHealth"}]}]})"}},
			"effects.json: /effects/0/triggerType: unit 1 Boss holds it and never sees its trigger: a critical basic attack..."},
		{"trigger no battle raises", {{"effects.json", "", R"({"effects": [{"id": 1, "name": "Late", "kind": "PersistentEffect",
			"effectType": "Heal", "triggerType": "EndOfTurn", "targets": [{"targetParameters": "Unit", "targetUnit": "Self"}]}]})"}},
			"effects.json: /effects/0/triggerType: no holder ever sees this trigger: the battle never raises it"},
		{"trait no stage uses", {{"traits.json", "", R"({"traits": [{"id": 1, "name": "Fog", "traitName": "t"}]})"}},
			"traits.json: /traits/0: trait 1 Fog is used by no stage..."},
		{"modifier overrides not one per modifier", {{"items.json", "]}", overriddenCount.c_str()},
			{"effects.json", "", shieldEffects}},
			"items.json: /items/1/applyEffectOverrides/0/modifierOverrides: gives 2 modifier overrides for the 1 modifiers of effect 2 Shield: one per modifier, in its order"},
		{"override of an effect the item never puts on", {{"items.json", "]}", overriddenOther.c_str()},
			{"effects.json", "", shieldEffects}},
			"items.json: /items/1/applyEffectOverrides/0/basePersistentEffect: effect 3 Other is put on a unit by none of the item's lasting effects, so the override never acts"},
		{"forge tab item without a recipe", {{"items.json", "]}", R"(, {"id": 2, "kind": "BattleItem", "name": "Club",
			"itemType": 2, "itemName": "t", "rarity": 1}], "itemTypeCollections": [{"itemType": 2, "items": [2]}]})"}},
			"items.json: /itemTypeCollections/0/items/0: item id 2 has no crafting recipe, so the forge could not make it"},
		{"recipe that takes its own item", {{"items.json", "]}", ownItem.c_str()}, craftCounts},
			"items.json: /items/1/craftingRecipe: its crafting recipe id 1 takes the item itself as an ingredient"},
		{"recipe counts unlike its rarity's", {{"items.json", "]}", unlikeRarity.c_str()}, craftCounts},
			"items.json: /craftingRecipes/0/baseItem/quantity: is 2 but the crafted item id 2's rarity id 1 asks for 1 in craftRequirements"},
		{"recipe with one item as base and secondary", {{"items.json", "]}", sameIngredient.c_str()}, craftCounts},
			"items.json: /craftingRecipes/0/secondaryItem: the base and the secondary ingredient are the same item id 3; the forge counts each on its own"},
		{"recipe with more picks than the picker holds", {{"items.json", "]}", manyPicks.c_str()},
			{"items.json", R"("rarityName": "t"})", R"("rarityName": "t",
				"craftRequirements": {"baseItems": 1, "secondaryItems": 1, "tertiaryItems": 5}})"}},
			"items.json: /craftingRecipes/0/itemTypeRarity/quantity: asks for 5 picks; the forge's picker holds at most 4"},
		{"collection ladder past level 5", {{"items.json", R"("rarityName": "t"})", R"("rarityName": "t", "itemUpgrades": [
				{"requiredItems": 1}, {"requiredItems": 2}, {"requiredItems": 3}, {"requiredItems": 4}, {"requiredItems": 5}]})"}},
			"items.json: /rarities/0/itemUpgrades: has 5 upgrade rungs; collection levels stop at 5, so at most 4"},
		{"shard item that can give a loot container", {{"items.json", "]}", R"(,
			{"id": 2, "kind": "DropReward", "name": "Sack", "itemType": 1, "itemName": "t", "rarity": 1, "probabilityList": 1},
			{"id": 3, "kind": "ItemShard", "name": "Bit", "itemType": 1, "itemName": "t", "rarity": 1, "shardItem": 4},
			{"id": 4, "kind": "ShardItem", "name": "Relic", "itemType": 1, "itemName": "t", "rarity": 1,
				"cost": {"currency": 3, "quantity": 5}, "probabilityList": 2}]})"},
			{"tables.json", "", R"({"probabilityLists": [{"id": 1, "name": "T", "probabilityRewards": [{"item": 1, "probability": 1}]},
				{"id": 2, "name": "U", "probabilityLists": [{"probabilityList": 3, "probability": 1}]},
				{"id": 3, "name": "V", "probabilityRewards": [{"item": 2, "probability": 1}]}]})"}},
			"items.json: /items/3/probabilityList: table id 3 can give the loot container item id 2, which is lost outside a stage run"},
		{"suggested item of another rarity", {{"items.json", "]}", plainItem.c_str()},
			{"items.json", R"("rarities": [)", R"("rarities": [{"id": 2, "name": "Rare", "rarityName": "t"}, )"},
			{"heroes.json", "", R"({"heroes": [{"id": 2, "name": "H", "characterName": "t", "basicAttack": 1,
				"startingEvoLevel": 1, "recommendedItems": [{"rarity": 2, "battleItems": [2]}]}]})"}},
			"heroes.json: /heroes/0/recommendedItems/0/battleItems/0: item id 2 is not of the rarity it is listed under"},
		{"shard reward that takes no shards", {{"items.json", "]}", R"(,
			{"id": 2, "kind": "ItemShard", "name": "Bit", "itemType": 1, "itemName": "t", "rarity": 1},
			{"id": 3, "kind": "ItemShardReward", "name": "Cache", "itemType": 1, "itemName": "t", "rarity": 1,
				"probabilityRewardList": 1, "itemShards": {"itemShard": 2, "quantity": 0}}]})"},
			{"tables.json", "", R"({"probabilityLists": [{"id": 1, "name": "T", "probabilityRewards": [{"item": 1, "probability": 1}]}]})"}},
			"items.json: /items/2/itemShards/quantity: must be at least 1"},
	};
	// The item cases need an equipment type for the item, and that pack alone loads.
	const Edit equipmentType = {"items.json", R"("itemTypes": [)", R"("itemTypes": [{"id": 2, "name": "Armor", "singularName": "t"}, )"};
	// Lists the added equipment type in Globals as well; it goes in together with equipmentType,
	// never alone.
	const Edit slot = {"globals.json", R"("maxHeroLevel": 1)", R"("maxHeroLevel": 1, "itemTypes": [2])"};
	// Builds a pack from minimalPack and the edits and writes it. Unlike WritePack it takes the
	// last match instead of the first, and an empty find replaces the whole file even when the
	// pack already has one.
	auto write = [&](const test::TempDir& dir, const std::vector<Edit>& edits, bool withEquipment) {
		std::map<std::string, std::string> pack = minimalPack;
		std::vector<Edit> all = edits;
		// Placed before the case's own edits, so those work on a pack that already knows item type
		// 2.
		if(withEquipment)
			all.insert(all.begin(), {equipmentType, slot});
		for(const Edit& edit : all)
		{
			auto it = pack.find(edit.file);
			// The second test looks at the first character, so it is true for an empty search
			// text.
			if(it == pack.end() || !*edit.find)
			{
				pack[edit.file] = edit.replace;
				continue;
			}
			// The last match makes "]}" mean the end of the file, whatever lists are closed before
			// it.
			const size_t at = it->second.rfind(edit.find);
			// As in WritePack, a stale search text fails here instead of quietly leaving the pack
			// unedited; the lambda must return void for this.
			ASSERT_NE(at, std::string::npos) << edit.file << " has no " << edit.find;
			it->second.replace(at, std::string(edit.find).size(), edit.replace);
		}
		// Needed before the text file is opened, since the stream would not create the folder.
		std::filesystem::create_directories(dir / "texts");
		for(const auto& [name, text] : pack)
			std::ofstream(dir / name) << text;
	};
	{
		// Control for the item cases: equipment type, worn item and effects load together without
		// a problem, so a line reported below comes from the part a case changes.
		test::TempDir dir;
		write(dir, {{"items.json", "]}", wornShield.c_str()}, {"effects.json", "", shieldEffects}}, true);
		LoadResult result = ContentLoader::Load(dir.Path());
		ASSERT_TRUE(result.Ok()) << Lines(result.problems);
	}
	for(const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		test::TempDir dir;
		// Decides by the text of the edits whether the pack needs the equipment type: a case that
		// adds a BattleItem uses item type 2. The search is case-sensitive, so the key
		// "battleItems" alone does not count.
		const bool withEquipment = std::any_of(c.edits.begin(), c.edits.end(),
			[](const Edit& edit) { return std::string(edit.replace).find("BattleItem") != std::string::npos; });
		write(dir, c.edits, withEquipment);
		LoadResult result;
		ASSERT_NO_THROW(result = ContentLoader::Load(dir.Path()));
		EXPECT_FALSE(result.Ok());
		ASSERT_EQ(result.problems.size(), 1u) << Lines(result.problems);
		const std::string expected = dir.Path().filename().string() + "/" + c.problem;
		// No length test is needed here, as the folder, the slash and the message together are
		// longer than three characters.
		if(expected.compare(expected.size() - 3, 3, "...") == 0)
			EXPECT_EQ(result.problems[0].substr(0, expected.size() - 3), expected.substr(0, expected.size() - 3));
		else
			EXPECT_EQ(result.problems[0], expected);
	}
}

// A hero's special indicator and the looping visuals of the status types
// read as written, and each one that could never show gives one line.
TEST(ContentLoader, TheSpecialIndicatorAndTheStatusVisualsReadAsWrittenOrSayWhyTheyNeverShow)
{
	// The one lasting effect that an indicator can watch, as id 1. It is written for each pack in
	// this test, whether the indicator refers to it or not.
	const std::string effects = R"({"effects": [{"id": 1, "name": "Grit", "kind": "PersistentEffect",
		"effectType": "BuffArmor", "turns": 1, "maxInstances": 3}]})";
	// Wraps an indicator's JSON in a hero that is otherwise valid. The hero has id 2 because the
	// minimal pack's enemy already is unit 1, and startingEvoLevel is given because a hero without
	// it is a problem of its own.
	auto hero = [](const std::string& indicator) {
		return R"({"heroes": [{"id": 2, "name": "H", "characterName": "t", "basicAttack": 1, "startingEvoLevel": 1,
			"unitEffectIcon": )" + indicator + "}]}";
	};
	// The visuals go into globals.json by an edit, and the two other files are added whole.
	// WritePack runs first, since it creates the folders and writes the base pack.
	auto write = [&](const test::TempDir& dir, const std::string& heroes, const std::string& visuals) {
		WritePack(dir, "globals.json", R"("maxHeroLevel": 1)", R"("maxHeroLevel": 1, "statusEffectVFX": )" + visuals);
		std::ofstream(dir / "heroes.json") << heroes;
		std::ofstream(dir / "effects.json") << effects;
	};

	{
		test::TempDir dir;
		// Sets each key to a recognisable value. The three thresholds 1, 0.5 and 2 differ, as do
		// the three conditions, so a value read into the wrong field would show.
		write(dir, hero(R"({"effectIcon": {"sprite": "a.svg", "disabledSprite": "b.svg"}, "showText": true,
			"effectText": "Value", "persistentEffect": 1, "disabledSpriteCondition": "InstancesLessThan",
			"disabledSpriteValue": 1, "greenTextCondition": "ValueGreaterThan", "greenTextValue": 0.5,
			"redTextCondition": "DoesNotHaveInitiative", "redTextValue": 2})"),
			R"([{"vfx": "Status_Burning", "statusEffectType": "Burning"}, {"vfx": "Status_Blinded", "statusEffectType": "Blinded"}])");
		LoadResult result = ContentLoader::Load(dir.Path());
		ASSERT_TRUE(result.Ok()) << Lines(result.problems);
		const Adventurer* loaded = result.content->units.Find(2);
		// Covers two steps: the unit was found, and its optional indicator has a value. Without
		// both, the reference below would be invalid.
		ASSERT_TRUE(loaded && loaded->unitEffectIcon);
		const UnitEffectIcon& indicator = *loaded->unitEffectIcon;
		EXPECT_EQ(indicator.effectIcon.sprite, "a.svg");
		EXPECT_EQ(indicator.effectIcon.disabledSprite, "b.svg");
		EXPECT_TRUE(indicator.showText);
		EXPECT_EQ(indicator.effectText, EffectText::Value);
		// The watched effect must be the loaded definition itself, so the addresses are compared.
		EXPECT_EQ(indicator.persistentEffect, result.content->effects.Find(1));
		EXPECT_EQ(indicator.disabledSpriteCondition, EffectCondition::InstancesLessThan);
		EXPECT_FLOAT_EQ(indicator.disabledSpriteValue, 1.f);
		EXPECT_EQ(indicator.greenTextCondition, EffectCondition::ValueGreaterThan);
		EXPECT_FLOAT_EQ(indicator.greenTextValue, 0.5f);
		EXPECT_EQ(indicator.redTextCondition, EffectCondition::DoesNotHaveInitiative);
		EXPECT_FLOAT_EQ(indicator.redTextValue, 2.f);
		// The first visual of a type is its visual; a type without one shows none.
		const Globals& globals = result.content->globals;
		// The lookup returns a pointer to the name, so it is tested for null before it is followed
		// below.
		ASSERT_NE(globals.GetStatusEffectVFX(StatusEffectType::Blinded), nullptr);
		// Blinded is the second entry of the list, which shows that the lookup goes by type and
		// not by position.
		EXPECT_EQ(*globals.GetStatusEffectVFX(StatusEffectType::Blinded), "Status_Blinded");
		EXPECT_EQ(*globals.GetStatusEffectVFX(StatusEffectType::Burning), "Status_Burning");
		// A type without an entry, and None as well, gives null, so callers must test the pointer
		// before they use it.
		EXPECT_EQ(globals.GetStatusEffectVFX(StatusEffectType::Poisoned), nullptr);
		EXPECT_EQ(globals.GetStatusEffectVFX(StatusEffectType::None), nullptr);
	}

	// A row breaks either the indicator or the visuals and passes a valid text for the other, so
	// that the single line can come from one place.
	struct Case {
		const char* what;
		const char* indicator;
		const char* visuals;
		// Without the folder and its slash.
		const char* problem;
	};
	// The valid visuals, used by the rows that break the indicator.
	const char* burning = R"([{"vfx": "Status_Burning", "statusEffectType": "Burning"}])";
	// The valid indicator, used by the rows that break the visuals: just an icon, with no text,
	// condition or effect to check.
	const char* plain = R"({"effectIcon": {"sprite": "a.svg"}})";
	// The rows keep their neighbouring rules satisfied. For the colour tested on no effect,
	// effectText is TokenValue, which needs no watched effect, so the condition alone is reported.
	// For the second visual of a type, the line names entry 1, the later one, because the first
	// entry keeps the type.
	const Case cases[] = {
		{"a count of no effect", R"({"showText": true, "effectText": "Instances"})", burning,
			"heroes.json: /heroes/0/unitEffectIcon/effectText: counts the watched effect, but the indicator watches no persistentEffect"},
		{"tokens beside a watched effect", R"({"showText": true, "effectText": "StolenTokens", "persistentEffect": 1})", burning,
			"heroes.json: /heroes/0/unitEffectIcon/effectText: tokens are shown only by an indicator that watches no persistentEffect"},
		{"a colour tested on no effect", R"({"effectText": "TokenValue", "redTextCondition": "HasInitiative"})", burning,
			"heroes.json: /heroes/0/unitEffectIcon/redTextCondition: is never tested: the indicator watches no persistentEffect"},
		{"a number of nothing", R"({"showText": true})", burning,
			"heroes.json: /heroes/0/unitEffectIcon/showText: shows a number, but effectText names none"},
		{"an unknown condition", R"({"persistentEffect": 1, "greenTextCondition": "Sometimes"})", burning,
			"heroes.json: /heroes/0/unitEffectIcon/greenTextCondition: unknown value \"Sometimes\" (expected one of None, ..."},
		{"a visual of no type", plain, R"([{"vfx": "Status_Burning"}])",
			"globals.json: /statusEffectVFX/0/statusEffectType: needs a status type: a lasting effect of no type shows no visual"},
		{"a second visual of a type", plain,
			R"([{"vfx": "Status_Burning", "statusEffectType": "Burning"}, {"vfx": "Fire", "statusEffectType": "Burning"}])",
			"globals.json: /statusEffectVFX/1/statusEffectType: an earlier entry already gives this type its visual"},
		{"a visual without its name", plain, R"([{"vfx": "", "statusEffectType": "Burning"}])",
			"globals.json: /statusEffectVFX/0/vfx: names no visual"},
	};
	for(const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		test::TempDir dir;
		write(dir, hero(c.indicator), c.visuals);
		LoadResult result;
		ASSERT_NO_THROW(result = ContentLoader::Load(dir.Path()));
		// Fatal, because the comparison below reads problems[0].
		ASSERT_EQ(result.problems.size(), 1u) << Lines(result.problems);
		const std::string expected = dir.Path().filename().string() + "/" + c.problem;
		// For the unknown condition the expected line stops after "None, ", so adding a condition
		// to the enumeration does not break this row.
		if(expected.compare(expected.size() - 3, 3, "...") == 0)
			EXPECT_EQ(result.problems[0].substr(0, expected.size() - 3), expected.substr(0, expected.size() - 3));
		else
			EXPECT_EQ(result.problems[0], expected);
	}
}
