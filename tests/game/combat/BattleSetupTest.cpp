/*
 * Builds battles from stage runs and checks the state that comes out: who stands where, what
 * items, conditions and hero levels did to the units, and which runs give no enemies or no battle
 * at all. A test makes a StageAttempt with Run, changes it if needed, and hands it to Build, which
 * stores it on the fixture's game controller and lets BattleSetup read it back from there. A later
 * Build in the same test replaces the stored run, while the test itself owns each returned
 * BattleState. Heroes and items are looked up by name, so the expected numbers depend on the
 * pack's content.
 */
#include "game/combat/BattleSetup.h"

#include "game/combat/BattleState.h"
#include "game/combat/CombatCalculator.h"
#include "game/combat/GridController.h"
#include "game/combat/PersistentEffectTracker.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/UnitInstance.h"
#include "tests/support/GameFixture.h"

#include "engine/core/Numbers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class BattleSetupTest : public ::testing::Test {
protected:
	// Initialised before `fixture`, since members are built in declaration order; this works
	// because Pack is static and needs no fixture object.
	const Content& pack = test::GameFixture::Pack();

	void SetUp() override
	{
		game = &fixture.Controller();
	}

	// An unknown name records a failure and returns null, but ADD_FAILURE does not end the test,
	// so the caller goes on with the null.
	const Adventurer* Unit(const std::string& name) const
	{
		for(const Adventurer* unit : pack.units.All())
			if(unit->name == name)
				return unit;
		ADD_FAILURE() << "no unit " << name;
		return nullptr;
	}

	// Only a missing name records a failure; an item that exists but is not a BattleItem comes
	// back null silently through the cast.
	const BattleItem* Item(const std::string& name) const
	{
		// The leading :: is needed because this method's own name hides the type Item inside the
		// class.
		for(const ::Item* item : pack.items.All())
			if(item->name == name)
				return dynamic_cast<const BattleItem*>(item);
		ADD_FAILURE() << "no item " << name;
		return nullptr;
	}

	// A run of the stage with these heroes at that level, fighting battle
	// `battle` of group `group`.
	std::shared_ptr<StageAttempt> Run(int stageId, const std::vector<std::string>& heroes, int group, int battle,
		int level = 1)
	{
		std::vector<std::shared_ptr<StageUnitTracker>> team;
		for(const std::string& hero : heroes)
		{
			// Each hero gets a fresh instance, so the level set here stays with this run and the
			// pack's shared unit is untouched.
			auto instance = std::make_shared<UnitInstance>(Unit(hero), true);
			instance->level = level;
			team.push_back(std::make_shared<StageUnitTracker>(instance));
		}
		auto run = std::make_shared<StageAttempt>(pack.stages.Find(stageId), team);
		// at() throws for a group the stage does not have, instead of reading past the end.
		run->currentEnemyGroup = run->enemyGroupTrackers.at(static_cast<size_t>(group));
		// The count of finished battles doubles as the index of the next one: 1 means the first is
		// done and the second is fought.
		run->currentEnemyGroup->battlesCompleted = battle;
		return run;
	}

	// Goes through the game controller so that FromGame is exercised too. The result is null when
	// the controller holds no run.
	std::unique_ptr<BattleState> Build(std::shared_ptr<StageAttempt> run)
	{
		game->stageAttempt = std::move(run);
		return BattleSetup::Build(BattleSetup::FromGame(*game));
	}

	// The enum values index the name tables, so the names must keep the order of the Row and
	// Column enumerators. A null unit or one without a space reads "nowhere".
	static std::string Place(const UnitController* unit)
	{
		if(!unit || !unit->gridSpace)
			return "nowhere";
		const char* rows[] = {"Top", "Bottom", "Center", "None"};
		const char* columns[] = {"Front", "Back", "Center", "None"};
		return std::string(rows[static_cast<int>(unit->gridSpace->row)]) + "/"
			+ columns[static_cast<int>(unit->gridSpace->column)];
	}

	// Counts instead of searching, so an effect applied twice shows up as 2. Trackers without an
	// effect are passed over.
	static int TrackersOf(const UnitController& unit, int effectId)
	{
		int count = 0;
		for(const auto& tracker : unit.persistentEffectTrackers)
			count += tracker->persistentEffect && tracker->persistentEffect->id == effectId ? 1 : 0;
		return count;
	}

	test::GameFixture fixture;
	// Points into `fixture`, which owns the controller; set anew for each test in SetUp.
	GameController* game = nullptr;
};


// Stage 1-4 has the condition Frenzy (enemies +20% attack). Its first group's
// second battle fights two goblins, a shaman and an archer at 2.08 times
// their stats: the stage's 1.6 for its first group times the battle's 1.3.
TEST_F(BattleSetupTest, BothSidesFromTheRunWithItemsAndCondition)
{
	auto run = Run(4, {"Brann", "Oriel", "Tamsin", "Moss"}, 0, 1);
	StageUnitTracker& brann = *run->stageUnitTrackers[0];
	// A negative result means the item was not put on. Both items must be on before Build, as the
	// stats checked below are those of the built battle.
	ASSERT_GE(brann.EquipItem(Item("OakCudgel")), 0);
	ASSERT_GE(brann.EquipItem(Item("PaddedJerkin")), 0);
	std::unique_ptr<BattleState> battle = Build(run);
	ASSERT_NE(battle, nullptr);

	// Heroes: descending absolute melee priority, the ranged ones at the back.
	const PlayerController& heroes = *battle->playerController;
	std::vector<std::string> heroPlaces;
	for(const UnitController* unit : heroes.unitControllers)
		heroPlaces.push_back(unit->Name() + "@" + Place(unit));
	// Comparing whole lists checks the order of the controllers as well as their spaces: within
	// the front and within the back, Top is filled before Bottom.
	EXPECT_EQ(heroPlaces, (std::vector<std::string>{"Brann@Top/Front", "Oriel@Top/Back", "Tamsin@Bottom/Front",
		"Moss@Bottom/Back"}));
	EXPECT_EQ(battle->layout.gridSpaces.size(), 4u);
	// The link has to hold both ways, from unit to space and from space back to unit.
	for(const UnitController* unit : heroes.unitControllers)
		EXPECT_EQ(unit->gridSpace->unitController, unit);

	const EnemyController& enemies = *battle->enemyController;
	std::vector<std::string> enemyPlaces;
	for(const UnitController* unit : enemies.unitControllers)
		enemyPlaces.push_back(unit->Name() + "@" + Place(unit));
	EXPECT_EQ(enemyPlaces, (std::vector<std::string>{"BogGoblin@Top/Front", "BogGoblin@Bottom/Front",
		"MireShaman@Top/Back", "ReedArcher@Bottom/Back"}));
	EXPECT_EQ(battle->layout.enemyGridSpaces.size(), 4u);
	// The battle's multiplier times the stage's, as the set-up multiplies them.
	const float multiplier = 1.3f * 1.6f;
	EXPECT_FLOAT_EQ(enemies.EnemyStatMultiplier(), 2.08f);
	// An enemy's power is its grown power at the battle's multiplier.
	for(const UnitController* unit : enemies.unitControllers)
	{
		// The same unit at the same level and evolution, but without the battle's multiplier,
		// serves as the baseline.
		const UnitInstance plain(unit->GetAdventurer(), unit->unitInstance->level, unit->unitInstance->evoLevel);
		// A power of zero would satisfy the next check whatever the multiplier was.
		EXPECT_GT(plain.Power(), 0.f) << unit->Name();
		EXPECT_FLOAT_EQ(unit->unitInstance->Power(), plain.Power() * multiplier) << unit->Name();
	}

	// Items: +10% attack and +10% health, on full health.
	const UnitController& hero = *heroes.unitControllers[0];
	const UnitInstance& instance = *hero.unitInstance;
	// 20 steps of 0.005 make 0.1. The raised stat is then rounded up to a whole number: an attack
	// of 11 becomes 12.1 and so 13.
	float itemBonus = 20.f * 0.005f;
	EXPECT_EQ(hero.Attack(), static_cast<float>(engine::CeilToInt(instance.Attack() * (1.f + itemBonus))));
	EXPECT_EQ(hero.MaxHealth(), static_cast<float>(engine::CeilToInt(instance.MaxHealth() * (1.f + itemBonus))));
	// Rules out a base health of zero, with which the rounding check above would pass without any
	// bonus.
	EXPECT_GT(hero.MaxHealth(), instance.MaxHealth());
	EXPECT_EQ(hero.currentHealth, hero.MaxHealth());
	for(const auto& tracker : hero.persistentEffectTrackers)
		EXPECT_NE(tracker->battleItem, nullptr) << tracker->persistentEffect->name;
	// This hero wears nothing, so an unchanged attack shows that item bonuses stay with their
	// wearer.
	const UnitController& oriel = *heroes.unitControllers[1];
	EXPECT_EQ(oriel.Attack(), oriel.unitInstance->Attack());

	// The condition reaches the enemies only, cast by the battle's caster.
	for(const UnitController* unit : heroes.unitControllers)
		EXPECT_EQ(TrackersOf(*unit, 3040), 0);
	for(const UnitController* unit : enemies.unitControllers)
	{
		// Exactly one tracker is required before the effect is looked up and its caster read
		// through the returned pointer.
		ASSERT_EQ(TrackersOf(*unit, 3040), 1) << unit->Name();
		EXPECT_EQ(unit->GetPersistentEffect(pack.effects.FindAs<PersistentEffect>(3040))->caster,
			battle->combatCaster.get());
		// The condition's 20% is rounded up first and the multiplier comes after, with no second
		// rounding: 11 gives 13.2, then 14, then 29.12.
		float expected = static_cast<float>(engine::CeilToInt(unit->unitInstance->Attack() * 1.2f)) * multiplier;
		EXPECT_EQ(unit->Attack(), expected) << unit->Name();
		EXPECT_EQ(unit->currentHealth, unit->MaxHealth());
	}

	// The caster stands for the enemy side without taking a space.
	const UnitController& caster = *battle->combatCaster;
	EXPECT_EQ(caster.playerSide, PlayerSide::Enemy);
	// The caster points at the enemies' Top/Front space, yet that space names another unit as its
	// occupant, so the link is one-way here.
	EXPECT_EQ(caster.gridSpace, GridController::GetGridSpace(Row::Top, Column::Front, battle->layout.enemyGridSpaces));
	EXPECT_NE(caster.gridSpace->unitController, &caster);
	// Four heroes and four enemies; the caster is not in this list.
	EXPECT_EQ(battle->unitControllers.size(), 8u);
	EXPECT_EQ(battle->unitsDamage.size(), 8u);
	EXPECT_GT(heroes.TeamSpeed(), 0.f);
	EXPECT_FLOAT_EQ(heroes.TeamHealthPercent(), 1.f);
}

// Stage 2-2's second group opens with the large Slag Brute alone, under
// Scorching Heat, which burns heroes and enemies alike.
TEST_F(BattleSetupTest, LargeEnemyTakesTheCentre)
{
	std::unique_ptr<BattleState> battle = Build(Run(10, {"Garrow", "Kestrel"}, 1, 0));
	ASSERT_NE(battle, nullptr);
	const UnitController& brute = *battle->enemyController->unitControllers[0];
	EXPECT_EQ(brute.Name(), "SlagBrute");
	EXPECT_EQ(Place(&brute), "Center/Center");
	// One space more than in the battle of four small enemies, while the heroes' side keeps its
	// four.
	EXPECT_EQ(battle->layout.enemyGridSpaces.size(), 5u);
	EXPECT_EQ(battle->layout.gridSpaces.size(), 4u);
	// The enemy list can hold null entries, so code that walks it has to check each one.
	EXPECT_EQ(battle->enemyController->unitControllers[1], nullptr);
	EXPECT_EQ(TrackersOf(brute, 3030), 1);
	EXPECT_EQ(TrackersOf(*battle->playerController->unitControllers[0], 3030), 1);
	EXPECT_EQ(Place(battle->playerController->unitControllers[0]), "Top/Front");
	EXPECT_EQ(Place(battle->playerController->unitControllers[1]), "Top/Back");
}

TEST_F(BattleSetupTest, CriticalAbilityFromItsUnlockLevel)
{
	const int unlock = pack.globals.criticalAbilityUnlockLevel;
	// One level below the unlock and the unlock level itself pin down the boundary, whatever
	// number the pack sets.
	std::unique_ptr<BattleState> low = Build(Run(1, {"Brann"}, 0, 0, unlock - 1));
	EXPECT_EQ(TrackersOf(*low->playerController->unitControllers[0], 121), 0);
	std::unique_ptr<BattleState> high = Build(Run(1, {"Brann"}, 0, 0, unlock));
	const UnitController& brann = *high->playerController->unitControllers[0];
	EXPECT_EQ(TrackersOf(brann, 121), 1);
	// Its armour counts only while a critical is pending.
	EXPECT_EQ(brann.Armor(), 0.f);
}

TEST_F(BattleSetupTest, ItemLevelRaisesUpgradedTypes)
{
	auto run = Run(1, {"Tamsin"}, 0, 0);
	run->stageUnitTrackers[0]->EquipItem(Item("FlintCharm"));
	// Stored by hand instead of through Build, because the settings are changed between FromGame
	// and the set-up.
	game->stageAttempt = run;
	BattleSettings settings = BattleSetup::FromGame(*game);
	settings.itemLevelBonus = [](const BattleItem*) { return 1.05f; };
	std::unique_ptr<BattleState> leveled = BattleSetup::Build(settings);
	const UnitController& hero = *leveled->playerController->unitControllers[0];
	// 0.05 x 1.05 is 21 steps of 0.0025.
	EXPECT_FLOAT_EQ(hero.CriticalChance(), hero.GetAdventurer()->critChance + 21.f * 0.0025f);
	// The 1.05 bonus function is still set, but with no upgraded types it has no effect and the
	// item gives its plain 0.05.
	settings.upgradedEffectTypes.clear();
	std::unique_ptr<BattleState> plain = BattleSetup::Build(settings);
	EXPECT_FLOAT_EQ(plain->playerController->unitControllers[0]->CriticalChance(),
		hero.GetAdventurer()->critChance + 0.05f);
}

TEST_F(BattleSetupTest, RunsTheRulesCannotFight)
{
	// Five heroes: the first four fight.
	std::unique_ptr<BattleState> crowded = Build(Run(1, {"Brann", "Tamsin", "Oriel", "Moss", "Pip"}, 0, 0));
	// The enemy count is read from the pack, so only the limit of four heroes is fixed here.
	EXPECT_EQ(crowded->unitControllers.size(), 4u + pack.stages.Find(1)->enemyGroups[0]->battles[0].enemies.size());
	for(const UnitController* unit : crowded->playerController->unitControllers)
		EXPECT_NE(unit->Name(), "Pip");

	// No current group: heroes but no enemies.
	auto run = Run(1, {"Brann"}, 0, 0);
	run->currentEnemyGroup = nullptr;
	std::unique_ptr<BattleState> empty = Build(run);
	ASSERT_NE(empty, nullptr);
	EXPECT_EQ(empty->unitControllers.size(), 1u);
	// An empty team reports 0 for speed and health share, not the NaN that dividing by no units
	// would give.
	EXPECT_EQ(empty->enemyController->TeamSpeed(), 0.f);
	EXPECT_EQ(empty->enemyController->TeamHealthPercent(), 0.f);

	// FromGame still returns settings when there is no run; it is the set-up that answers with
	// null.
	game->stageAttempt = nullptr;
	EXPECT_EQ(BattleSetup::Build(BattleSetup::FromGame(*game)), nullptr);
}

} // namespace
