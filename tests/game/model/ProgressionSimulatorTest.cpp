// The developers' jump to a stage: the account it rebuilds, its chests and
// key openings, and that one seed always gives the same account.
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/model/CollectionItem.h"
#include "game/model/Content.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/Levels.h"
#include "game/model/ProgressionSimulator.h"
#include "game/model/Stage.h"
#include "game/model/UnitInstance.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SmallPack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The save a fresh game writes after jumping to a stage with a seed.
std::vector<std::uint8_t> SaveAfterJump(int stageId, std::uint64_t seed)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	game.currentStage = game.GetStage(stageId);
	engine::SeededRandom random(seed);
	EXPECT_TRUE(ProgressionSimulator::LevelToStage(game, random).ran);
	EXPECT_TRUE(game.Save());
	return engine::files::ReadAll(game.SaveGameName()).value_or(std::vector<std::uint8_t>());
}

int Owned(const GameController& game, int itemId)
{
	const Item* item = game.GetContent().items.Find(itemId);
	EXPECT_NE(item, nullptr) << itemId;
	return game.GetItemQuantity(item);
}

// The small pack with a chest opened by its key (item 8) whose one table
// gives what `chestGives` says, stage 2 moved to id 150 with a stage 160
// after it, and stage 150 rewarding three keys; each of its two enemies drops
// a pouch whose table holds only a sub-table, giving 50 gold.
std::unique_ptr<const Content> ChestPack(const std::string& chestGives)
{
	std::map<std::string, std::string> files = test::SmallPack::Files();
	const auto replace = [&files](const std::string& file, const std::string& from, const std::string& to) {
		std::string& text = files.at(file);
		const size_t at = text.find(from);
		ASSERT_NE(at, std::string::npos) << file << ": " << from;
		text.replace(at, from.size(), to);
	};
	replace("items.json", R"("items": [)", R"("itemContainers": [{"id": 1, "name": "CoinBox", "icon": {}, "rarity": 1,
		"itemType": 2}], "items": [)");
	replace("tables.json", R"("probabilityLists": [)", R"("rewardLists": [{"id": 1, "name": "Keys",
		"rewards": [{"item": 8, "quantity": 3}]}], "probabilityLists": [{"id": 2, "name": "BoxContents",
		"probabilityRewards": [)" + chestGives + R"(]}, {"id": 3, "name": "Drops",
		"probabilityRewards": [{"item": 501, "quantity": 1, "probability": 1}]}, {"id": 4, "name": "PouchTables",
		"probabilityLists": [{"probabilityList": 1, "probability": 1}]},)");
	replace("items.json", R"("name": "Pouch", "itemType": 2, "itemName": "t", "rarity": 1,
					"probabilityList": 1})", R"("name": "Pouch", "itemType": 2, "itemName": "t", "rarity": 1,
					"probabilityList": 4})");
	replace("economy.json", R"("keyCost": {"currency": 8, "quantity": 1},)",
		R"("keyCost": {"currency": 8, "quantity": 1}, "leftReward": 2,)");
	replace("globals.json", R"("combatTokens": 7,)", R"("combatTokens": 7, "basicChestKey": 8,)");
	replace("globals.json", R"("challengeModifierUnlock": 2)", R"("challengeModifierUnlock": 150)");
	replace("stages.json", R"("possibleStages": [1, 2])", R"("possibleStages": [1, 150])");
	replace("stages.json", R"({"id": 2, "name": "S2",)",
		R"({"id": 150, "name": "S2", "stageRewards": 1, "dropRewards": 3, "dropFrequency": 1,)");
	// A later stage, after the last one in play order.
	std::string& stages = files.at("stages.json");
	const size_t listEnd = stages.rfind(']', stages.find(R"("defenseStages")"));
	stages.insert(listEnd, R"(, {"id": 160, "name": "S3", "areaNumber": 1, "stageNumber": 3, "stageBackground": 1,
		"enemyLevel": 3, "enemyEvoLevel": 2, "enemyStatsModifier": {"modifiers": [1]}, "stageRewards": 1,
		"enemyGroups": [{"id": 5, "name": "S3G1", "boss": 11, "enemyStatsModifier": {"modifiers": [1]},
			"battles": [{"enemies": [11]}]}]})");
	return test::SmallPack::Load(files);
}

} // namespace



TEST(ProgressionSimulatorTest, OneSeedGivesOneAccountAndAnotherSeedAnother)
{
	const std::vector<std::uint8_t> first = SaveAfterJump(15, 7);
	ASSERT_FALSE(first.empty());
	EXPECT_EQ(SaveAfterJump(15, 7), first);
	EXPECT_NE(SaveAfterJump(15, 8), first);
}



TEST(ProgressionSimulatorTest, StageFifteenOpensSixBasicAndTwoPremiumChestsAndGrantsFifteenStages)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	const Stage* stage = game.GetStage(15);
	ASSERT_NE(stage, nullptr);
	game.currentStage = stage;
	engine::SeededRandom random(3);
	engine::LogCapture log;
	const ProgressionSimulator::Result result = ProgressionSimulator::LevelToStage(game, random);

	EXPECT_EQ(result.basicChests, 6);
	EXPECT_EQ(result.premiumChests, 2);
	EXPECT_TRUE(log.Contains("Expected Basic Chests = 6"));
	EXPECT_TRUE(log.Contains("Expected Premium Chests = 2"));
	EXPECT_EQ(result.stagesGranted, 15);
	for(const auto& hero : game.unitInstances)
		if(hero->unlocked) {
			EXPECT_EQ(hero->level, stage->enemyLevel) << hero->unit->name;
			EXPECT_EQ(hero->evoLevel, stage->enemyEvoLevel) << hero->unit->name;
		}
	EXPECT_EQ(game.playerLevel->level, stage->enemyLevel);
	// Every key held at the end was opened.
	EXPECT_EQ(game.GetItemQuantity(game.globals->basicChestKey), 0);
	EXPECT_EQ(game.GetItemQuantity(game.globals->premiumChestKey), 0);
}



TEST(ProgressionSimulatorTest, StageOneWipesAndSetsLevelsButGrantsNothing)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	// A richer account than stage 1's: a higher player level, gold, a
	// collection item raised, a hero above the stage's level.
	for(int i = 0; i < 4; ++i)
		game.PlayerLevelUp();
	const PlayerLevel* reached = game.playerLevel;
	ASSERT_EQ(reached->level, 5);
	game.AddItemQuantity(game.globals->softCurrency, 5000);
	ASSERT_FALSE(game.collectionItems.empty());
	game.collectionItems.front()->SetItemLevel(3);
	std::shared_ptr<UnitInstance> hero;
	for(const auto& each : game.unitInstances)
		if(each->unlocked)
			hero = each;
	ASSERT_NE(hero, nullptr);
	hero->SetUnitLevel(12);
	hero->SetEvoLevel(3);

	game.currentStage = game.GetStage(1);
	engine::SeededRandom random(1);
	const ProgressionSimulator::Result result = ProgressionSimulator::LevelToStage(game, random);

	EXPECT_TRUE(result.ran);
	EXPECT_EQ(result.basicChests + result.premiumChests + result.basicKeyChests + result.premiumKeyChests, 0);
	EXPECT_EQ(result.stagesGranted, 0);
	for(const auto* list : {&game.battleItems, &game.currencies, &game.unitShards, &game.itemShards})
		for(const auto& entry : *list)
			EXPECT_EQ(entry->quantity, 0) << entry->item->name;
	for(const auto& record : game.collectionItems)
		EXPECT_EQ(record->itemLevel, 0) << record->item->name;
	EXPECT_EQ(hero->level, game.currentStage->enemyLevel);
	EXPECT_EQ(hero->evoLevel, game.currentStage->enemyEvoLevel);
	EXPECT_EQ(game.playerLevel, reached);
}



TEST(ProgressionSimulatorTest, WithoutACurrentStageNothingChanges)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	game.AddItemQuantity(game.globals->softCurrency, 700);
	const int gold = game.GetItemQuantity(game.globals->softCurrency);
	game.currentStage = nullptr;
	engine::SeededRandom random(1);
	EXPECT_FALSE(ProgressionSimulator::LevelToStage(game, random).ran);
	EXPECT_EQ(game.GetItemQuantity(game.globals->softCurrency), gold);
}



TEST(ProgressionSimulatorTest, HeroLevelsStayInsideTheGrowthTables)
{
	// The loader refuses such stages; a stage made in code still never sets a
	// hero past the evolution factors or the level cap.
	struct Case {
		int enemyLevel;
		int enemyEvoLevel;
		int level;
		int evolution;
	};
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	const int cap = game.globals->maxHeroLevel;
	const Case cases[] = {{0, 0, 1, 1}, {cap + 20, 9, cap, 7}, {-3, -1, 1, 1}, {5, 4, 5, 4}};
	for(const Case& c : cases) {
		SCOPED_TRACE(std::to_string(c.enemyLevel) + "/" + std::to_string(c.enemyEvoLevel));
		Stage stage = *game.GetStage(1);
		stage.enemyLevel = c.enemyLevel;
		stage.enemyEvoLevel = c.enemyEvoLevel;
		game.currentStage = &stage;
		engine::SeededRandom random(1);
		ProgressionSimulator::LevelToStage(game, random);
		for(const auto& hero : game.unitInstances)
			if(hero->unlocked) {
				EXPECT_EQ(hero->level, c.level);
				EXPECT_EQ(hero->evoLevel, c.evolution);
				EXPECT_GT(hero->MaxHealth(), 0.f);
			}
		game.currentStage = nullptr;
	}
}



TEST(ProgressionSimulatorTest, HeldKeysAreOpenedAndTheStagesUpToTheCurrentOneGrantedWithTheirDrops)
{
	// Each chest gives 50 gold. Stage 150 (stage ids with gaps) opens no chest
	// from the table, which expects none past stage 100.
	const std::unique_ptr<const Content> pack = ChestPack(R"({"item": 1, "quantity": 50, "probability": 1})");
	ASSERT_NE(pack, nullptr);
	test::GameFixture fixture(1, *pack);
	GameController& game = fixture.Controller();
	game.currentStage = game.GetStage(150);
	ASSERT_NE(game.currentStage, nullptr);
	engine::SeededRandom random(1);
	const ProgressionSimulator::Result result = ProgressionSimulator::LevelToStage(game, random);

	EXPECT_EQ(result.basicChests, 0);
	// Stages 1 and 150, not stage 160 after it: its keys are not granted.
	EXPECT_EQ(result.stagesGranted, 2);
	EXPECT_EQ(result.basicKeyChests, 3);
	EXPECT_FALSE(result.keyChestsCapped);
	EXPECT_EQ(Owned(game, 8), 0);
	// The three chests' gold, level 3's 500 (the stage's enemies are level 3)
	// and the two pouches' gold, drawn through their sub-table.
	EXPECT_EQ(game.playerLevel->level, 3);
	EXPECT_EQ(Owned(game, 1), 3 * 50 + 500 + 2 * 50);
}



TEST(ProgressionSimulatorTest, AChestThatGivesBackItsKeyStopsAtTheCap)
{
	const std::unique_ptr<const Content> pack = ChestPack(R"({"item": 8, "quantity": 1, "probability": 1})");
	ASSERT_NE(pack, nullptr);
	test::GameFixture fixture(1, *pack);
	GameController& game = fixture.Controller();
	game.currentStage = game.GetStage(150);
	engine::SeededRandom random(1);
	const ProgressionSimulator::Result result = ProgressionSimulator::LevelToStage(game, random);

	EXPECT_TRUE(result.keyChestsCapped);
	EXPECT_EQ(result.basicKeyChests, ProgressionSimulator::maxKeyChests);
	EXPECT_EQ(Owned(game, 8), 0);
}
