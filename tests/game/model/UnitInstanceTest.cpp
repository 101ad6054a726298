// Hero instances: the growth formula in single precision, slots by level,
// the shard economy with the ends of the cost table, and the progressions.
#include "engine/core/Event.h"
#include "game/model/Adventurer.h"
#include "game/model/Content.h"
#include "game/model/EventManager.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/model/UnitInstance.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class UnitInstanceTest : public testing::Test {
protected:
	// The evolution level whose growth factor is the given one in the pack.
	int EvolutionWithGrowth(float growth) const
	{
		for(int e = 1; e <= Globals::EvolutionLevels; ++e)
			if(globals.evoLevels[e - 1] == growth)
				return e;
		ADD_FAILURE() << "no evolution level grows by " << growth;
		return 1;
	}

	test::GameFixture game;
	GameController& controller = game.Controller();
	const Globals& globals = test::GameFixture::Pack().globals;
};

} // namespace



TEST_F(UnitInstanceTest, GrowthFormulaInSinglePrecision)
{
	struct Case {
		float base;
		float growth;
		int level;
		float expected;
	};
	const Case cases[] = {
		{100.f, 0.1f, 1, 100.f},
		{100.f, 0.1f, 5, 140.f},
		{99.5f, 0.1f, 1, 100.f},
		{100.f, 0.07f, 2, 107.f},
		{50.f, 0.07f, 21, 120.f},
		{84.f, 0.1f, 16, 210.f},
		{0.f, 0.12f, 50, 0.f},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << c.base << " " << c.growth << " " << c.level);
		EXPECT_EQ(UnitInstance::Grown(c.base, c.growth, c.level), c.expected);
	}

	// 0.1f is a little above a tenth. In float the excess is lost when
	// 100 * 0.1f rounds to 10; carried in double it pushes 140 over the
	// whole number and the ceiling to 141.
	const double inDouble = 100.0 + (100.0 * static_cast<double>(0.1f)) * 4.0;
	EXPECT_EQ(std::ceil(inDouble), 141.0);
	// A fused multiply-add skips the rounding of the product by the levels
	// gained: 84 * 0.1f * 15 + 84 lands just above 210.
	EXPECT_EQ(std::ceil(std::fmaf(84.f * 0.1f, 15.f, 84.f)), 211.f);
}



TEST_F(UnitInstanceTest, StatsGrowWithTheEvolutionsFactor)
{
	Adventurer hero;
	hero.Health = 100.f;
	hero.Attack = 99.5f;
	hero.Speed = 50.f;
	hero.abilityPower = 84.f;
	hero.basePower = 200.f;
	hero.critChance = 0.2f;
	hero.critBonus = 1.75f;
	const int tenPercent = EvolutionWithGrowth(0.1f);

	UnitInstance unit(&hero, 5, tenPercent);
	EXPECT_EQ(unit.MaxHealth(), 140.f);
	EXPECT_EQ(unit.Attack(), 140.f);
	EXPECT_EQ(unit.Power(), 280.f);
	EXPECT_EQ(unit.CritChance(), 0.2f);
	EXPECT_EQ(unit.CritBonus(), 1.75f);
	UnitInstance first(&hero, 1, tenPercent);
	EXPECT_EQ(first.Attack(), 100.f);

	// The values before the last evolution use the factor one below.
	const float below = globals.evoLevels[tenPercent - 2];
	EXPECT_EQ(unit.OldSpeed(), UnitInstance::Grown(50.f, below, 5));
	EXPECT_EQ(unit.OldHealth(), UnitInstance::Grown(100.f, below, 5));

	// Evolution levels outside 1 to 7 (the definition default 0, a damaged
	// save) grow as the nearest level instead of reading outside the table.
	UnitInstance zero(&hero, 5, 0);
	EXPECT_EQ(zero.MaxHealth(), UnitInstance::Grown(100.f, globals.evoLevels[0], 5));
	UnitInstance eleven(&hero, 5, 11);
	EXPECT_EQ(eleven.MaxHealth(), UnitInstance::Grown(100.f, globals.evoLevels[6], 5));
	EXPECT_EQ(UnitInstance(&hero, 5, 1).OldHealth(), UnitInstance(&hero, 5, 1).MaxHealth());

	// No definition, no stats.
	UnitInstance none;
	EXPECT_EQ(none.MaxHealth(), 0.f);
	EXPECT_EQ(none.Speed(), 0.f);
	EXPECT_EQ(none.CritChance(), 0.f);
}



TEST_F(UnitInstanceTest, ItemSlotsOpenWithLevel)
{
	struct Case {
		int level;
		int slots;
	};
	for(const Case& c : {Case{1, 3}, Case{34, 3}, Case{35, 4}, Case{44, 4}, Case{45, 5}, Case{50, 5}}) {
		UnitInstance unit(nullptr, c.level, 1);
		EXPECT_EQ(unit.ItemSlots(), c.slots) << c.level;
	}
}



TEST_F(UnitInstanceTest, LevelUpStopsAtTheLowerCap)
{
	auto hero = controller.unitInstances.at(0);
	ASSERT_TRUE(hero->unlocked);
	const int playerCap = controller.playerLevel->maxHeroLevel;
	ASSERT_LT(playerCap, globals.maxHeroLevel);
	hero->level = playerCap - 1;
	EXPECT_TRUE(hero->CanBeLeveledUp());
	hero->LevelUp();
	EXPECT_EQ(hero->level, playerCap);
	EXPECT_FALSE(hero->CanBeLeveledUp());

	// The game's cap holds even when the player level allows more.
	PlayerLevel generous = *controller.playerLevel;
	generous.maxHeroLevel = globals.maxHeroLevel + 10;
	controller.playerLevel = &generous;
	hero->level = globals.maxHeroLevel;
	EXPECT_FALSE(hero->CanBeLeveledUp());
	hero->level = globals.maxHeroLevel - 1;
	EXPECT_TRUE(hero->CanBeLeveledUp());

	// A locked hero levels up never.
	auto locked = controller.unitInstances.back();
	ASSERT_FALSE(locked->unlocked);
	EXPECT_FALSE(locked->CanBeLeveledUp());
	// The test's player level goes before the game: it is not saved at quitting.
	controller.CancelInvoke("Save");
}



TEST_F(UnitInstanceTest, ShardsUnlockAndEvolve)
{
	Adventurer definition;
	definition.shardType = globals.unitShards.at(0);
	definition.startingEvoLevel = 3;
	const UnitShard* shards = definition.shardType;
	ASSERT_EQ(globals.evoCosts.size(), 7u);
	const int unlockPrice = globals.evoCosts[0].shardQuantity + globals.evoCosts[1].shardQuantity
		+ globals.evoCosts[2].shardQuantity;

	UnitInstance hero(&definition, false);
	EXPECT_EQ(hero.evoLevel, 3);
	EXPECT_EQ(hero.ShardsNeeded(), unlockPrice);
	EXPECT_EQ(hero.ShardsLeft(), unlockPrice);
	EXPECT_FALSE(hero.CanBeUnlocked());
	EXPECT_FALSE(hero.CanBeEvolved());

	controller.AddCurrency(shards, unlockPrice + 10);
	EXPECT_EQ(hero.ShardsLeft(), -10);
	EXPECT_TRUE(hero.CanBeUnlocked());
	EXPECT_TRUE(hero.CanBeUpgraded());

	int unlocks = 0;
	auto connection = EventManager::OnUnitUnlocked.Subscribe([&]() { ++unlocks; });
	controller.RemoveItemQuantity(shards, unlockPrice);
	hero.Unlock();
	EXPECT_EQ(unlocks, 1);
	EXPECT_TRUE(hero.unlocked);
	EXPECT_FALSE(hero.CanBeUnlocked());

	// After unlocking at evolution 3 the next step costs entry 3.
	EXPECT_EQ(hero.ShardsNeeded(), globals.evoCosts[3].shardQuantity);
	EXPECT_FALSE(hero.CanBeEvolved());
	controller.AddCurrency(shards, globals.evoCosts[3].shardQuantity);
	EXPECT_TRUE(hero.CanBeEvolved());
	hero.Evolve();
	EXPECT_EQ(hero.evoLevel, 4);

	// The top: nothing needed, nothing to evolve, and Evolve keeps 7.
	hero.evoLevel = 7;
	controller.AddCurrency(shards, 100000);
	EXPECT_EQ(hero.ShardsNeeded(), 0);
	EXPECT_FALSE(hero.CanBeEvolved());
	hero.Evolve();
	EXPECT_EQ(hero.evoLevel, 7);

	// No shard item: no price, no progress by shards.
	Adventurer plain;
	UnitInstance shardless(&plain, false);
	EXPECT_EQ(shardless.ShardsNeeded(), 0);
	EXPECT_EQ(shardless.ShardsLeft(), 0);
	EXPECT_FALSE(shardless.CanBeUnlocked());
}



TEST_F(UnitInstanceTest, AnEvolutionPastTheCostTableIsNotFree)
{
	// A table shorter than the seven steps leaves the last evolutions without
	// a price: they cannot be bought, rather than costing nothing.
	Globals shortTable = *controller.globals;
	shortTable.evoCosts.resize(4);
	const Globals* real = controller.globals;
	controller.globals = &shortTable;

	Adventurer definition;
	definition.shardType = globals.unitShards.at(0);
	UnitInstance hero(&definition, 3, 3);
	controller.AddCurrency(definition.shardType, 1000);
	EXPECT_EQ(hero.ShardsNeeded(), shortTable.evoCosts[3].shardQuantity);
	EXPECT_TRUE(hero.CanBeEvolved());
	hero.Evolve();
	EXPECT_EQ(hero.ShardsNeeded(), 0);
	EXPECT_FALSE(hero.CanBeEvolved());

	// The unlock price sums only the steps the table has.
	definition.startingEvoLevel = 6;
	UnitInstance locked(&definition, false);
	int sum = 0;
	for(const EvoCost& cost : shortTable.evoCosts)
		sum += cost.shardQuantity;
	EXPECT_EQ(locked.ShardsNeeded(), sum);
	controller.globals = real;
}



TEST_F(UnitInstanceTest, HeroSlotsFillInOrder)
{
	const BattleItem* a = globals.battleItems.at(0);
	const BattleItem* b = globals.battleItems.at(1);
	UnitInstance hero;
	for(int i = 0; i < Globals::ItemSlots + 1; ++i)
		hero.AddBattleItem(a);
	EXPECT_EQ(std::count(hero.battleItems.begin(), hero.battleItems.end(), a), Globals::ItemSlots);
	hero.RemoveBattle(a);
	EXPECT_EQ(hero.battleItems[0], nullptr);
	hero.AddBattleItem(b);
	EXPECT_EQ(hero.battleItems[0], b);
	hero.ClearBattleItems();
	EXPECT_EQ(std::count(hero.battleItems.begin(), hero.battleItems.end(), nullptr), Globals::ItemSlots);
}
