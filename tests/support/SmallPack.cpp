/*
 * Builds game content from JSON held in the source and runs it through the real content loader, so
 * that tests can count on fixed numbers. Files() gives the text of each file by its relative path,
 * Load() writes such a map into a temporary folder and hands that folder to ContentLoader, and
 * Default() does both once and keeps the result. A test that needs a variation takes its own map
 * from Files(), edits an entry and passes it to Load(), which leaves the shared pack untouched.
 */
#include "tests/support/SmallPack.h"

#include "game/model/ContentLoader.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace test {

// The map is built anew on each call and returned by value, so an edit by one test never reaches
// another. Keys are paths below the pack's folder and must be unique: a second entry under the
// same key in this list would be dropped without an error, as a map keeps the first. The texts are
// raw string literals, which end at the first closing parenthesis followed by a double quote, so
// no JSON value may contain that pair.
std::map<std::string, std::string> SmallPack::Files()
{
	// Records refer to each other by id, and ids are numbered per table: 1 is an item, an ability
	// and a hero at once. An id therefore has to be changed in every file that uses it. Item 3,
	// for example, is the playerXP of globals.json and also the currency of each player level's
	// requirement, 100 of it for level 2. Stages 1 and 2 both name defense stage 101, whose
	// possibleStages lists the two in turn. Most display names share the one text "t"; the boss
	// has two texts of its own.
	return {
		{"texts/t.json", R"({"texts": [{"id": "t", "english": "T"}, {"id": "boss.first", "english": "Grim"},
			{"id": "boss.second", "english": "Grimmer"}]})"},
		{"languages.json", R"({"languages": [
			{"id": 1, "name": "English", "languageName": "t", "systemLanguage": 10, "font": "Noto Sans"},
			{"id": 2, "name": "French", "languageName": "t", "systemLanguage": 14, "font": "Noto Sans"}]})"},
		{"items.json", R"({"itemTypes": [{"id": 1, "name": "Weapon", "singularName": "t"},
				{"id": 2, "name": "Coin", "singularName": "t"}],
			"rarities": [{"id": 1, "name": "Common", "rarityName": "t", "rarityLevel": 1},
				{"id": 2, "name": "Rare", "rarityName": "t", "rarityLevel": 2}],
			"items": [
				{"id": 1, "kind": "Currency", "name": "Gold", "itemType": 2, "itemName": "t", "rarity": 1},
				{"id": 2, "kind": "Currency", "name": "Gems", "itemType": 2, "itemName": "t", "rarity": 1},
				{"id": 3, "kind": "Currency", "name": "PlayerXP", "itemType": 2, "itemName": "t", "rarity": 1},
				{"id": 4, "kind": "Currency", "name": "Energy", "itemType": 2, "itemName": "t", "rarity": 1},
				{"id": 5, "kind": "Currency", "name": "HeroXP", "itemType": 2, "itemName": "t", "rarity": 1},
				{"id": 6, "kind": "Currency", "name": "VipPoints", "itemType": 2, "itemName": "t", "rarity": 1},
				{"id": 7, "kind": "Currency", "name": "Tokens", "itemType": 2, "itemName": "t", "rarity": 1},
				{"id": 8, "kind": "Currency", "name": "Key", "itemType": 2, "itemName": "t", "rarity": 1},
				{"id": 21, "kind": "UnitShard", "name": "AdaShard", "itemType": 2, "itemName": "t", "rarity": 1},
				{"id": 22, "kind": "UnitShard", "name": "BoShard", "itemType": 2, "itemName": "t", "rarity": 1},
				{"id": 101, "kind": "BattleItem", "name": "Stick", "itemType": 1, "itemName": "t", "rarity": 1},
				{"id": 102, "kind": "BattleItem", "name": "Sword", "itemType": 1, "itemName": "t", "rarity": 2},
				{"id": 103, "kind": "BattleItem", "name": "Axe", "itemType": 1, "itemName": "t", "rarity": 1},
				{"id": 201, "kind": "ItemShard", "name": "SwordPiece", "itemType": 2, "itemName": "t", "rarity": 1},
				{"id": 401, "kind": "DiceItem", "name": "RedDiceBox", "itemType": 2, "itemName": "t", "rarity": 1,
					"combatDie": 2},
				{"id": 501, "kind": "DropReward", "name": "Pouch", "itemType": 2, "itemName": "t", "rarity": 1,
					"probabilityList": 1},
				{"id": 502, "kind": "DropReward", "name": "Chest", "itemType": 2, "itemName": "t", "rarity": 1,
					"probabilityList": 1}]})"},
		{"abilities.json", R"({"abilities": [{"id": 1, "name": "Hit", "abilityName": "t"}]})"},
		{"heroes.json", R"({"heroes": [
			{"id": 1, "name": "Ada", "characterName": "t", "basicAttack": 1, "startingEvoLevel": 1, "shardType": 21},
			{"id": 2, "name": "Bo", "characterName": "t", "basicAttack": 1, "startingEvoLevel": 2, "shardType": 22}]})"},
		{"enemies.json", R"({"enemies": [{"id": 11, "name": "Boss", "characterName": "t", "basicAttack": 1,
			"boss": true, "enemyNames": ["boss.first", "boss.second"]}]})"},
		{"traits.json", R"({"traits": [{"id": 1, "name": "Fog", "traitName": "t"},
			{"id": 2, "name": "Rain", "traitName": "t"}]})"},
		{"dice.json", R"({"dieResults": [{"id": 1, "name": "Mana", "resultName": "t"}],
			"combatDice": [{"id": 1, "name": "Plain", "diceName": "t", "dieResults": [{"dieResult": 1, "weight": 1}]},
				{"id": 2, "name": "Red", "diceName": "t", "dieResults": [{"dieResult": 1, "weight": 1}]}]})"},
		{"tables.json", R"({"probabilityLists": [{"id": 1, "name": "PouchContents",
			"probabilityRewards": [{"item": 1, "quantity": 50, "probability": 1}]}]})"},
		{"levels.json", R"({"playerLevels": [
				{"id": 1, "name": "L1", "level": 1, "maxEnergy": 20, "unlockRequirement": {"currency": 3, "quantity": 0},
					"nextLevel": 2},
				{"id": 2, "name": "L2", "level": 2, "maxEnergy": 25, "unlockRequirement": {"currency": 3, "quantity": 100},
					"unlockRewards": [{"item": 2, "quantity": 10}], "nextLevel": 3},
				{"id": 3, "name": "L3", "level": 3, "maxEnergy": 30, "unlockRequirement": {"currency": 3, "quantity": 200},
					"unlockRewards": [{"item": 1, "quantity": 500}]}],
			"vipLevels": [
				{"id": 1, "name": "V0", "vipName": "t", "unlockRequirements": {"currency": 6, "quantity": 0},
					"maxRevives": 1, "maxDefenseRefreshes": 0, "nextLevel": 2},
				{"id": 2, "name": "V1", "vipName": "t", "unlockRequirements": {"currency": 6, "quantity": 50},
					"maxRevives": 2, "maxDefenseRefreshes": 2, "unlockRewards": [{"item": 1, "quantity": 100}],
					"rewardCardBonuses": [{"rewardCard": 1, "rewards": [{"item": 2, "quantity": 5}]}]}]})"},
		{"stages.json", R"({"backgroundArts": [{"id": 1, "name": "Map",
				"backgroundTraits": [{"trait": 1, "probability": 1}, {"trait": 2, "probability": 1}]}],
			"stageBackgrounds": [{"id": 1, "name": "Bg", "backgroundArt": 1,
				"enemyGroupPositions": [{"x": 0, "y": 0}, {"x": 1, "y": 0}]}],
			"stages": [
				{"id": 1, "name": "S1", "areaNumber": 1, "stageNumber": 1, "stageBackground": 1, "enemyLevel": 2,
					"enemyEvoLevel": 1, "enemyStatsModifier": {"modifiers": [1, 1.5]}, "defenseStage": 101,
					"enemyGroups": [
						{"id": 1, "name": "S1G1", "boss": 11, "enemyStatsModifier": {"modifiers": [1, 1]},
							"battles": [{"enemies": [11]}, {"enemies": [11]}]},
						{"id": 2, "name": "S1G2", "boss": 11, "enemyStatsModifier": {"modifiers": [1, 1.25]},
							"battles": [{"enemies": [11]}, {"enemies": [11]}]}]},
				{"id": 2, "name": "S2", "areaNumber": 1, "stageNumber": 2, "stageBackground": 1, "enemyLevel": 3,
					"enemyEvoLevel": 2, "enemyStatsModifier": {"modifiers": [1, 2]}, "defenseStage": 101,
					"enemyGroups": [
						{"id": 3, "name": "S2G1", "boss": 11, "enemyStatsModifier": {"modifiers": [1]},
							"battles": [{"enemies": [11]}]},
						{"id": 4, "name": "S2G2", "boss": 11, "enemyStatsModifier": {"modifiers": [1]},
							"battles": [{"enemies": [11]}]}]}],
			"defenseStages": [{"id": 101, "name": "D1", "enemyLevel": 5, "enemyEvoLevel": 1,
				"enemyStatsModifier": {"modifiers": [1, 1.1]}, "possibleStages": [1, 2]}]})"},
		{"economy.json", R"({
			"gachaItems": [{"id": 1, "name": "Box", "gachaName": "t", "cost": {"currency": 2, "quantity": 30},
				"keyCost": {"currency": 8, "quantity": 1}, "freePullFrequency": {"hours": 4}}],
			"shopItems": [{"id": 1, "name": "GoldForGems", "cost": {"currency": 2, "quantity": 5},
					"reward": {"item": 1, "quantity": 100}},
				{"id": 2, "name": "KeyForGold", "cost": {"currency": 1, "quantity": 50},
					"reward": {"item": 8, "quantity": 1}}],
			"shops": [{"id": 1, "name": "Market", "refreshTime": {"days": 1}, "shopItemLists": [
				{"shopItems": [{"shopItem": 1, "probability": 1}]},
				{"shopItems": [{"shopItem": 2, "probability": 1}]}]}],
			"rewardCards": [{"id": 1, "name": "GemCard", "cardName": "t", "rewardQuantity": 3,
				"rewardFrequency": {"days": 1}, "rewards": [{"item": 2, "quantity": 10}]}],
			"dailyRewards": [{"id": 1, "name": "WeekOne", "rewards": [{"item": 1, "quantity": 10},
					{"item": 2, "quantity": 1}]},
				{"id": 2, "name": "WeekTwo", "rewards": [{"item": 1, "quantity": 20}]}],
			"dailyTasks": [{"id": 1, "name": "Win", "questDesc": "t", "quantity": 3},
				{"id": 2, "name": "Spend", "questDesc": "t", "quantity": 5}],
			"achievements": [{"id": 1, "name": "First", "questDesc": "t", "quantity": 1, "achievementId": "first"},
				{"id": 2, "name": "Tenth", "questDesc": "t", "quantity": 10, "achievementId": "tenth"}],
			"questRarities": [{"id": 1, "name": "Common"}]})"},
		{"tutorials.json", R"({"tutorials": [{"id": 1, "name": "First"}, {"id": 2, "name": "Second"},
			{"id": 3, "name": "Third"}]})"},
		{"globals.json", R"({"itemTypes": [1], "startingItems": [101], "startingHeroes": [1], "startingDice": 1,
			"playerXP": 3, "pveEnergy": 4, "hardCurrency": 2, "softCurrency": 1, "unitXP": 5, "vipPoints": 6,
			"combatTokens": 7, "defaultLanguage": 1, "pveEnergyRechargeRate": {"minutes": 5},
			"dailyTasksRefreshTime": {"days": 1}, "defenseStageTimer": {"days": 1},
			"starterPackDuration": {"days": 3}, "requestReviewDuration": {"days": 2},
			"defaultPlayerLevel": 1, "defaultVIPLevel": 1, "maxHeroLevel": 1, "dailyMaxAds": 5,
			"defenseStageUnlock": 1, "challengeModifierUnlock": 2,
			"defenseRefreshCost": {"currency": 2, "quantity": 20},
			"evoLevels": [0, 0, 0, 0, 0, 0, 0],
			"evoCosts": [{"shardQuantity": 10}, {"shardQuantity": 20}, {"shardQuantity": 30}, {"shardQuantity": 40},
				{"shardQuantity": 50}, {"shardQuantity": 60}, {"shardQuantity": 70}],
			"reviveCosts": [{"currency": 2, "quantity": 10}]})"},
	};
}



// Works on any map shaped like the one from Files(), and loads afresh on every call, so the caller
// owns a pack that nobody else shares. Failure is reported in two ways: the running test is marked
// as failed, and the returned pointer is null, which a caller must check before using it.
std::unique_ptr<const Content> SmallPack::Load(const std::map<std::string, std::string>& files)
{
	// Lives until the function returns, so the files are still there while the loader reads them
	// and are deleted afterwards, whether or not the load succeeded.
	TempDir dir;
	for(const auto& [name, text] : files) {
		const std::filesystem::path path = dir / name;
		// Needed for a key with a folder in it: "texts/t.json" needs "texts" made first, since
		// opening a file for writing does not create its folder. For a plain name such as
		// "items.json" the parent is the temporary folder itself, which exists already, and the
		// call does nothing.
		std::filesystem::create_directories(path.parent_path());
		// The stream is a temporary, destroyed at the end of this statement. That flushes and
		// closes the file before the loader opens it; a named stream kept open past the load could
		// leave text in its buffer.
		std::ofstream(path) << text;
	}
	LoadResult result = ContentLoader::Load(dir.Path());
	std::string problems;
	// Each problem goes on a line of its own, indented by two spaces, so one failure message shows
	// the whole list.
	for(const std::string& problem : result.problems)
		problems += "\n  " + problem;
	// EXPECT rather than ASSERT: the ASSERT macros return without a value, which does not compile
	// in a function that returns a pointer. The test goes on after a failure here, with the null
	// result.
	EXPECT_TRUE(result.Ok()) << "the small pack does not load:" << problems;
	// The move has to be written out, because a member of a local variable is not moved implicitly
	// on return and a unique_ptr cannot be copied.
	return std::move(result.content);
}



// The reference stays valid until the program's static objects are destroyed, so fixtures and
// models may keep pointers into the pack. All callers share the one object, which is why it is
// const.
const Content& SmallPack::Default()
{
	// Loaded on the first call only; the language makes calls from other threads wait until that
	// load is done.
	static const std::unique_ptr<const Content> pack = Load(Files());
	// There is no pack to refer to, and a reference cannot be null, so the whole test program
	// stops here.
	if(!pack)
		std::abort();
	return *pack;
}

} // namespace test
