// The battle cheats on a battle of the pack, on the real battle screen:
// winning at once ends the battle as a victory with its ordinary rewards and
// leaves the dead alone; wounding leaves every living unit at a fifth to
// three tenths of its health, the dead and the damage meter as they were.
#include "game/combat/BattleState.h"
#include "game/combat/CombatBehaviour.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/view/BattleScreen.h"
#include "game/debug/CombatCheats.h"
#include "game/debug/CombatDebugPopup.h"
#include "game/model/GameController.h"
#include "game/model/Item.h"
#include "game/model/StageAttempt.h"
#include "game/model/ValueRecords.h"
#include "game/screens/GameScreens.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"
#include "tests/support/SceneHarness.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class CombatCheatsTest : public ::testing::Test {
protected:
	CombatCheatsTest()
	{
		RegisterGameScreens();
		ScreenRegistry::RegisterScenes(scene.scenes, scene.game.environment);
	}

	~CombatCheatsTest() override
	{
		CombatEventManager::ClearAll();
	}

	// The first battle of the second stage (three enemies), as a run reaches it; one enemy
	// and, when asked, one hero already dead.
	CombatController& Battle(bool heroDead)
	{
		EXPECT_TRUE(BattleScreen::StartDeveloperRun(scene.game.Controller(), 2));
		scene.Load(SceneIndex::Battle);
		scene.game.engine.Step(20);
		engine::Object* object = scene.game.engine.Find(SceneIndex::Name(SceneIndex::Battle));
		auto* screen = object ? object->GetComponent<BattleScreen>() : nullptr;
		CombatController* combat = screen && screen->Combat() ? screen->Combat()->Controller() : nullptr;
		EXPECT_NE(combat, nullptr);
		BattleState& battle = combat->Battle();
		std::vector<UnitController*> enemies = Living(battle.enemyController.get());
		EXPECT_GE(enemies.size(), 2u);
		dead.push_back(enemies.front());
		if(heroDead)
			dead.push_back(Living(battle.playerController.get()).front());
		for(UnitController* unit : dead)
			combat->Die(*unit);
		return *combat;
	}

	static std::vector<UnitController*> Living(const TeamController* team)
	{
		std::vector<UnitController*> living;
		for(UnitController* unit : team->unitControllers)
			if(unit && unit->alive)
				living.push_back(unit);
		return living;
	}

	test::SceneHarness scene;
	std::vector<UnitController*> dead;
};

} // namespace



TEST_F(CombatCheatsTest, WinningAtOnceKillsOnlyTheLivingEnemiesAndPaysTheBattlesOrdinaryRewards)
{
	CombatController& combat = Battle(false);
	GameController& game = scene.game.Controller();
	const std::vector<UnitController*> living = Living(combat.Battle().enemyController.get());
	std::vector<UnitController*> killed;
	engine::Connection listening = CombatEventManager::OnUnitKilled.Subscribe(
		[&killed](UnitController* unit) { killed.push_back(unit); });
	int battlesWon = 0;
	engine::Connection counting = EventManager::OnBattleCompleted.Subscribe([&battlesWon]() { ++battlesWon; });

	EXPECT_EQ(CombatCheats::WinBattle(combat), living);
	EXPECT_EQ(killed, living);
	EXPECT_EQ(combat.Outcome(), BattleOutcome::Won);
	EXPECT_EQ(battlesWon, 1);
	EXPECT_FALSE(game.stageAttempt->teamDefeated);
	ASSERT_NE(combat.TokenReward(), nullptr);
	EXPECT_GT(combat.Stars(), 0);

	// Once over, nothing more dies and nothing is paid again.
	EXPECT_TRUE(CombatCheats::WinBattle(combat).empty());
	scene.game.engine.Step(60);
	EXPECT_EQ(battlesWon, 1);
}



TEST_F(CombatCheatsTest, WoundingLeavesTheLivingAtAFifthToThreeTenthsAndTheDeadAndTheMeterAsTheyWere)
{
	CombatController& combat = Battle(true);
	BattleState& battle = combat.Battle();
	std::vector<float> meter;
	for(const UnitDamage& row : battle.unitsDamage)
		meter.push_back(row.damage);
	std::vector<float> deadHealth;
	for(UnitController* unit : dead)
		deadHealth.push_back(unit->currentHealth);
	int damaged = 0;
	engine::Connection listening = CombatEventManager::OnUnitDamaged.Subscribe(
		[&damaged](UnitController*, float) { ++damaged; });

	engine::SeededRandom random(7);
	const std::vector<UnitController*> wounded = CombatCheats::WoundAll(combat, random);
	std::vector<UnitController*> living = Living(battle.enemyController.get());
	for(UnitController* hero : Living(battle.playerController.get()))
		living.push_back(hero);
	EXPECT_EQ(wounded, living);
	for(UnitController* unit : living) {
		SCOPED_TRACE(unit->Name());
		EXPECT_TRUE(unit->alive);
		EXPECT_GE(unit->currentHealth, CombatCheats::woundLow * unit->MaxHealth());
		EXPECT_LE(unit->currentHealth, CombatCheats::woundHigh * unit->MaxHealth());
	}
	for(size_t i = 0; i < dead.size(); ++i) {
		EXPECT_FALSE(dead[i]->alive);
		EXPECT_EQ(dead[i]->currentHealth, deadHealth[i]);
	}
	for(size_t i = 0; i < meter.size(); ++i)
		EXPECT_EQ(battle.unitsDamage[i].damage, meter[i]);
	EXPECT_EQ(damaged, 0);

	// Won, the battle is left as it ended.
	CombatCheats::WinBattle(combat);
	EXPECT_TRUE(CombatCheats::WoundAll(combat, random).empty());
}



TEST(CombatDebugPopup, MultipliersShowAtMostFourDecimalsWithoutTrailingZeros)
{
	const std::pair<float, const char*> cases[] = {
		{1.f, "1"}, {1.25f, "1.25"}, {1.23456f, "1.2346"}, {0.1f, "0.1"}, {2.5f, "2.5"}};
	for(const auto& [value, shown] : cases)
		EXPECT_EQ(CombatDebugPopup::Multiplier(value), shown) << value;
}
