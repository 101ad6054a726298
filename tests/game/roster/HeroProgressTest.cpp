// The hero screen's rules on the real pack: a level-up pays its level's
// price and stops at both caps, an evolution and an unlock pay their shards,
// nothing is paid when anything is missing, and the roster's order.
#include "game/model/Adventurer.h"
#include "game/model/Content.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/model/ListHandler.h"
#include "game/model/UnitInstance.h"
#include "game/roster/HeroProgress.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using LevelUpResult = HeroProgress::LevelUpResult;
using EvolveResult = HeroProgress::EvolveResult;

namespace {

// More than every level's price together, within what the wallet holds.
constexpr int plenty = 900000;

class HeroProgressTest : public testing::Test {
protected:
	~HeroProgressTest() override
	{
		// Test-made levels and tables go before the game: nothing is saved at quitting.
		controller.CancelInvoke("Save");
	}

	int Gold() const
	{
		return controller.GetItemQuantity(globals.softCurrency);
	}

	int Experience() const
	{
		return controller.GetItemQuantity(globals.unitXP);
	}

	void SetWallet(int gold, int experience)
	{
		controller.SetItemQuantity(globals.softCurrency, gold);
		controller.SetItemQuantity(globals.unitXP, experience);
	}

	test::GameFixture game;
	GameController& controller = game.Controller();
	const Globals& globals = test::GameFixture::Pack().globals;
};

} // namespace



TEST_F(HeroProgressTest, ALevelUpPaysItsLevelsPriceOrNothing)
{
	auto hero = controller.unitInstances.at(0);
	ASSERT_TRUE(hero->unlocked);
	// A player level that allows every level, so that the game's cap is the one met.
	PlayerLevel generous = *controller.playerLevel;
	generous.maxHeroLevel = globals.maxHeroLevel + 10;
	controller.playerLevel = &generous;
	const int last = static_cast<int>(globals.levelUpCosts.size());
	ASSERT_EQ(last, globals.maxHeroLevel - 1) << "every level below the cap has a price";
	const LevelUpCost& fifth = globals.levelUpCosts[4];
	const int gold = fifth.goldCost.quantity;
	const int experience = fifth.xpCost.quantity;
	ASSERT_NE(gold, globals.levelUpCosts[0].goldCost.quantity) << "the cases tell the rows apart";

	struct Case {
		const char* what;
		int level;
		int gold;
		int experience;
		LevelUpResult result;
	};
	const Case cases[] = {
		{"exactly the price of level 5", 5, gold, experience, LevelUpResult::LeveledUp},
		{"one gold short", 5, gold - 1, experience + 100, LevelUpResult::NeedGold},
		{"one experience short", 5, gold + 100, experience - 1, LevelUpResult::NeedExperience},
		{"short of both: gold is asked for first", 5, 0, 0, LevelUpResult::NeedGold},
		{"the last level with a price", last, plenty, plenty, LevelUpResult::LeveledUp},
		{"at the game's highest level", globals.maxHeroLevel, plenty, plenty, LevelUpResult::AtMaxLevel},
		{"a level below the table (a damaged save)", 0, plenty, plenty, LevelUpResult::NoPrice},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		hero->level = c.level;
		SetWallet(c.gold, c.experience);
		EXPECT_EQ(HeroProgress::LevelUp(controller, *hero), c.result);
		if(c.result == LevelUpResult::LeveledUp) {
			const LevelUpCost& price = globals.levelUpCosts[static_cast<size_t>(c.level - 1)];
			EXPECT_EQ(hero->level, c.level + 1);
			EXPECT_EQ(Gold(), c.gold - price.goldCost.quantity);
			EXPECT_EQ(Experience(), c.experience - price.xpCost.quantity);
		}
		else {
			EXPECT_EQ(hero->level, c.level);
			EXPECT_EQ(Gold(), c.gold);
			EXPECT_EQ(Experience(), c.experience);
		}
	}

	// A table shorter than the levels below the cap: the levels past it
	// cannot be bought, rather than read from outside the table.
	Globals shortTable = *controller.globals;
	shortTable.levelUpCosts.resize(3);
	const Globals* real = controller.globals;
	controller.globals = &shortTable;
	hero->level = 4;
	SetWallet(plenty, plenty);
	EXPECT_EQ(HeroProgress::LevelUpPrice(controller, 4), nullptr);
	EXPECT_EQ(HeroProgress::LevelUp(controller, *hero), LevelUpResult::NoPrice);
	EXPECT_EQ(hero->level, 4);
	EXPECT_EQ(Gold(), plenty);
	controller.globals = real;

	// A locked hero is not levelled, whatever the wallet holds.
	auto locked = controller.unitInstances.back();
	ASSERT_FALSE(locked->unlocked);
	EXPECT_EQ(HeroProgress::LevelUp(controller, *locked), LevelUpResult::Locked);
	EXPECT_EQ(locked->level, 1);
}



TEST_F(HeroProgressTest, TappingLevelUpAgainAndAgainStopsAtThePlayersCapAndThenAtTheGames)
{
	auto hero = controller.unitInstances.at(0);
	const int playerCap = controller.playerLevel->maxHeroLevel;
	ASSERT_LT(playerCap, globals.maxHeroLevel);
	SetWallet(plenty, plenty);
	int paidGold = 0;
	for(int level = 1; level < playerCap; ++level)
		paidGold += globals.levelUpCosts[static_cast<size_t>(level - 1)].goldCost.quantity;
	int taps = 0;
	while(HeroProgress::LevelUp(controller, *hero) == LevelUpResult::LeveledUp && taps < 1000)
		++taps;
	EXPECT_EQ(taps, playerCap - 1);
	EXPECT_EQ(hero->level, playerCap);
	EXPECT_EQ(Gold(), plenty - paidGold);
	EXPECT_EQ(HeroProgress::LevelUp(controller, *hero), LevelUpResult::AtPlayerCap);
	EXPECT_EQ(Gold(), plenty - paidGold);

	PlayerLevel generous = *controller.playerLevel;
	generous.maxHeroLevel = globals.maxHeroLevel + 10;
	controller.playerLevel = &generous;
	while(HeroProgress::LevelUp(controller, *hero) == LevelUpResult::LeveledUp && taps < 1000)
		++taps;
	EXPECT_EQ(hero->level, globals.maxHeroLevel);
	EXPECT_EQ(HeroProgress::LevelUp(controller, *hero), LevelUpResult::AtMaxLevel);
}



TEST_F(HeroProgressTest, AnEvolutionAndAnUnlockPayTheirShardsOrNothing)
{
	ASSERT_EQ(globals.evoCosts.size(), static_cast<size_t>(Globals::EvolutionLevels));
	Adventurer definition;
	definition.id = 9001;
	definition.shardType = globals.unitShards.at(0);
	definition.startingEvoLevel = 3;
	const UnitShard* shards = definition.shardType;
	const int unlockPrice = globals.evoCosts[0].shardQuantity + globals.evoCosts[1].shardQuantity
		+ globals.evoCosts[2].shardQuantity;
	const int stepPrice = globals.evoCosts[2].shardQuantity;

	struct Case {
		const char* what;
		bool unlocked;
		int evoLevel;
		int shards;
		EvolveResult result;
		int shardsLeft;
		int evoAfter;
	};
	const Case cases[] = {
		{"evolution 2 to 3 with exactly its price", true, 2, stepPrice, EvolveResult::Evolved, 0, 3},
		{"one shard short of the step", true, 2, stepPrice - 1, EvolveResult::NotEnoughShards, stepPrice - 1, 2},
		{"at the top, with shards to spare", true, 7, 100000, EvolveResult::AtMaxEvolution, 100000, 7},
		{"locked with exactly the unlock price", false, 3, unlockPrice, EvolveResult::Unlocked, 0, 3},
		{"locked with shards to spare", false, 3, unlockPrice + 5, EvolveResult::Unlocked, 5, 3},
		// Nothing may take the wallet below zero, whatever the control allowed.
		{"locked one shard short", false, 3, unlockPrice - 1, EvolveResult::NotEnoughShards, unlockPrice - 1, 3},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		UnitInstance hero(&definition, c.unlocked);
		hero.evoLevel = c.evoLevel;
		controller.SetItemQuantity(shards, c.shards);
		int unlocks = 0;
		auto connection = EventManager::OnUnitUnlocked.Subscribe([&]() { ++unlocks; });
		EXPECT_EQ(HeroProgress::Evolve(controller, hero), c.result);
		EXPECT_EQ(controller.GetItemQuantity(shards), c.shardsLeft);
		EXPECT_EQ(hero.evoLevel, c.evoAfter);
		EXPECT_EQ(hero.unlocked, c.unlocked || c.result == EvolveResult::Unlocked);
		EXPECT_EQ(unlocks, c.result == EvolveResult::Unlocked ? 1 : 0);
	}
}



TEST_F(HeroProgressTest, TheShardBarStaysWithinItsEnds)
{
	const struct {
		int owned;
		int needed;
		float progress;
	} cases[] = {
		{0, 10, 0.f}, {5, 10, 0.5f}, {10, 10, 1.f}, {15, 10, 1.f},
		// Nothing needed: full, never infinite or not a number.
		{3, 0, 1.f}, {0, 0, 1.f}, {-2, 10, 0.f}, {4, -1, 1.f},
	};
	for(const auto& c : cases)
		EXPECT_EQ(HeroProgress::ShardProgress(c.owned, c.needed), c.progress) << c.owned << "/" << c.needed;
}



TEST_F(HeroProgressTest, TheRosterOrder)
{
	// Heroes of our own, each with a shard item of its own so that their
	// counts differ; the pack's base values give the power.
	struct Hero {
		int id;
		bool unlocked;
		float basePower;
		int level;
		int missing;
	};
	const int unlockPrice = globals.evoCosts[0].shardQuantity;
	const Hero heroes[] = {
		{1, true, 150.f, 1, 0},
		{2, true, 150.f, 1, 0},
		{3, true, 160.f, 1, 0},
		{4, true, 100.f, 20, 0},
		{5, false, 500.f, 1, 10},
		{6, false, 500.f, 1, 3},
		{7, false, 500.f, 1, 3},
		{8, false, 100.f, 1, 0},
		{9, false, 100.f, 1, -4},
	};
	ASSERT_GE(globals.unitShards.size(), std::size(heroes));
	std::vector<std::unique_ptr<Adventurer>> definitions;
	std::vector<std::shared_ptr<UnitInstance>> list;
	for(size_t i = 0; i < std::size(heroes); ++i) {
		auto definition = std::make_unique<Adventurer>();
		definition->id = heroes[i].id;
		definition->basePower = heroes[i].basePower;
		definition->startingEvoLevel = 1;
		definition->shardType = globals.unitShards[i];
		controller.SetItemQuantity(definition->shardType,
			heroes[i].unlocked ? 0 : unlockPrice - heroes[i].missing);
		auto hero = std::make_shared<UnitInstance>(definition.get(), heroes[i].unlocked);
		hero->level = heroes[i].level;
		list.push_back(hero);
		definitions.push_back(std::move(definition));
	}
	// Those that can be unlocked now come first (9 and 8, the fewer missing
	// first), then the unlocked by power (4 grew to the most), equal power
	// by the higher id (2 before 1), then the locked by shards missing
	// (7 and 6 miss 3: the higher id first; 5 misses 10).
	const std::vector<int> expected = {9, 8, 4, 3, 2, 1, 7, 6, 5};
	// Whatever order the list comes in.
	for(int rotation = 0; rotation < static_cast<int>(list.size()); ++rotation) {
		std::vector<std::shared_ptr<UnitInstance>> sorted = list;
		std::rotate(sorted.begin(), sorted.begin() + rotation, sorted.end());
		std::reverse(sorted.begin(), sorted.end());
		std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
			return ListHandler::SortRoster(a.get(), b.get()) < 0;
		});
		std::vector<int> ids;
		for(const auto& hero : sorted)
			ids.push_back(hero->unit->id);
		EXPECT_EQ(ids, expected) << "rotation " << rotation;
	}
	for(const auto& hero : list)
		EXPECT_EQ(ListHandler::SortRoster(hero.get(), hero.get()), 0);
}
