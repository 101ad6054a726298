/*
 * Checks the content records on their own, without loading a pack. The tests build records as
 * locals, link them by raw pointer and compare what the records answer. The first pins the values
 * a new record starts with; the others cover the enemy queries, where a group combines its
 * battles' lists and a stage combines its groups'. Enemies are matched by address, so the locals
 * must stay in scope as long as the records that point at them.
 */
#include "game/model/Content.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Definitions, FreshRecordsCarryTheirDefaults)
{
	Globals globals;
	EXPECT_FLOAT_EQ(globals.itemLevelStatBonus, 0.05f);
	EXPECT_EQ(globals.dailyDefenseStageCompletions, 2);
	EXPECT_FLOAT_EQ(globals.minFontSize, 10.f);
	EXPECT_FLOAT_EQ(globals.maxFontSize, 18.f);
	EXPECT_FLOAT_EQ(globals.baseMinDamage, 90.f);
	EXPECT_FLOAT_EQ(globals.baseMaxDamage, 700.f);
	EXPECT_FLOAT_EQ(globals.turnPause, 1.f);
	EXPECT_FLOAT_EQ(globals.moveTime, 0.25f);
	EXPECT_FLOAT_EQ(globals.movePause, 0.5f);
	EXPECT_FLOAT_EQ(globals.movePhasePause, 0.5f);
	EXPECT_EQ(globals.forgeUnlockLevel, 1);
	EXPECT_EQ(globals.evoLevels.size(), 7u);
	for(float factor : globals.evoLevels)
		EXPECT_EQ(factor, 0.f);
	EXPECT_TRUE(globals.stages.empty());
	EXPECT_TRUE(globals.currencies.empty());

	BattleItem battleItem;
	UnitShard shard;
	EXPECT_EQ(battleItem.maxQuantity, 999999);
	EXPECT_EQ(shard.maxQuantity, 999999);
	EXPECT_TRUE(battleItem.textReplacements.empty());

	VIPLevel vip;
	EXPECT_EQ(vip.maxRevives, 1);
	EXPECT_EQ(vip.maxEnergyRefreshes, 3);
	Rarity rarity;
	EXPECT_EQ(rarity.color.r, 1.f);
	EXPECT_EQ(rarity.color.g, 1.f);
	EXPECT_EQ(rarity.color.b, 1.f);
	EXPECT_EQ(rarity.color.a, 1.f);

	Adventurer hero;
	EXPECT_FLOAT_EQ(hero.critChance, 0.1f);
	EXPECT_FLOAT_EQ(hero.critBonus, 1.5f);
	EXPECT_FLOAT_EQ(hero.deathTime, 1.f);
	Stage stage;
	EXPECT_EQ(stage.enemyLevel, 1);
	EXPECT_EQ(stage.enemyEvoLevel, 1);
	EXPECT_FLOAT_EQ(stage.stageCompleteDelay, 1.f);
	EXPECT_FLOAT_EQ(stage.dropFrequency, 1.f);
	CombatDie dice;
	EXPECT_EQ(dice.baseRerolls, 2);

	// The cast gives the null its pointer type. Building from a null source yields an empty reward
	// instead of reading through the pointer.
	Reward fromNothing(static_cast<const Reward*>(nullptr));
	EXPECT_EQ(fromNothing.item, nullptr);
	EXPECT_EQ(fromNothing.quantity, 0);
	Currency gold;
	Reward original;
	original.item = &gold;
	original.quantity = 5;
	Reward copy(&original);
	EXPECT_EQ(copy.item, &gold);
	EXPECT_EQ(copy.quantity, 5);
}

TEST(Definitions, BattleAndGroupQueries)
{
	EnemyUnit goblin, archer;
	goblin.id = 1;
	goblin.basePower = 60.f;
	goblin.rangeType = RangeType::Melee;
	goblin.manaType = ManaType::Red;
	archer.id = 2;
	archer.basePower = 40.f;
	archer.rangeType = RangeType::Ranged;
	archer.manaType = ManaType::Blue;

	Battle battle;
	battle.enemies = {&goblin, &archer, &goblin, &goblin};
	// Power adds basePower for every entry, repeats included: three goblins at 60 and one archer
	// at 40 give 220.
	EXPECT_FLOAT_EQ(battle.Power(), 220.f);
	EXPECT_EQ(battle.UniqueEnemies(), (std::vector<const EnemyUnit*>{&goblin, &archer}));
	EXPECT_EQ(battle.EnemyCount(&goblin), 3);
	EXPECT_EQ(battle.MeleeEnemies(), 3);
	EXPECT_EQ(battle.RangedEnemies(), 1);
	EXPECT_EQ(battle.RedEnemies(), 3);
	EXPECT_EQ(battle.BlueEnemies(), 1);
	EXPECT_FLOAT_EQ(Battle().Power(), 0.f);

	EnemyGroup group;
	group.battles.resize(2);
	group.battles[0].enemies = {&archer};
	group.battles[1] = battle;
	// The order is that of first appearance across the battles: battle 0 brings the archer, battle
	// 1 then adds only the goblin. The archer's count is summed over both, 1 + 1.
	EXPECT_EQ(group.UniqueEnemies(), (std::vector<const EnemyUnit*>{&archer, &goblin}));
	EXPECT_EQ(group.EnemyCount(&archer), 2);
	EXPECT_EQ(group.GetBattle(1), &group.battles[1]);
	EXPECT_EQ(group.GetBattle(2), nullptr);
	EXPECT_EQ(group.GetBattle(-1), nullptr);
}

TEST(Definitions, StageEnemiesPutBossesFirstThenCountThenId)
{
	EnemyUnit boss, henchman, imp, hound;
	boss.id = 1;
	boss.boss = true;
	henchman.id = 2;
	imp.id = 3;
	hound.id = 4;

	// The boss is listed once, the henchman six times; imp and hound twice
	// each, so the higher id comes first between them.
	EnemyGroup first, last;
	first.battles.resize(2);
	first.battles[0].enemies = {&henchman, &henchman, &imp, &hound};
	first.battles[1].enemies = {&henchman, &henchman, &imp};
	last.battles.resize(1);
	last.battles[0].enemies = {&henchman, &henchman, &boss, &hound};
	Stage stage;
	stage.enemyGroups = {&first, &last};

	EXPECT_EQ(stage.UniqueEnemies(), (std::vector<const EnemyUnit*>{&boss, &henchman, &hound, &imp}));
	EXPECT_EQ(stage.EnemyCount(&henchman), 6);
	// Every listed entry counts, repeats included: 4 + 3 in the first group and 4 in the last.
	EXPECT_EQ(stage.TotalEnemies(), 11);
	// Boss returns the group that holds the boss unit, not the unit itself.
	EXPECT_EQ(stage.Boss(), &last);

	Stage empty;
	EXPECT_EQ(empty.Boss(), nullptr);
	EXPECT_TRUE(empty.UniqueEnemies().empty());
	EXPECT_EQ(empty.TotalEnemies(), 0);
}

TEST(Definitions, EnemyGroupStatReadsOneOutsideTheList)
{
	Stage stage;
	// Without a modifier list, and for an index past its end or below 0, the stat reads 1. Only 0
	// to 2 reach the three values set below.
	EXPECT_FLOAT_EQ(stage.GetEnemyGroupStat(0), 1.f);
	stage.enemyStatsModifier = EnemyStatsModifier{{1.f, 1.2f, 1.5f}};
	EXPECT_FLOAT_EQ(stage.GetEnemyGroupStat(2), 1.5f);
	EXPECT_FLOAT_EQ(stage.GetEnemyGroupStat(5), 1.f);
	EXPECT_FLOAT_EQ(stage.GetEnemyGroupStat(-1), 1.f);
}
