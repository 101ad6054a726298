/*
 * Throws, rerolls and spends the hero team's dice on small battles built by DiceBattle, and reads
 * the outcome mostly as a string with one letter per die. An upper-case letter is a free die, and
 * a lower-case one is assigned to an ability or a move. Most cases set the faces with Throw and
 * ScriptedRoll, so the generator matters just where the drawing itself is tested. Readying,
 * selecting and adding moves all act on the same dice, so the order of calls within a test is part
 * of the case.
 */
#include "tests/game/combat/DiceFixture.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::DiceBattle;

// Five rolls from one generator are joined, so a comparison also covers how its state advances
// between rolls.
std::string Rolled(std::uint64_t seed)
{
	DiceBattle dice;
	engine::SeededRandom random(seed);
	std::string all;
	for(int round = 0; round < 5; ++round)
	{
		dice.heroDice.Roll(random);
		all += DiceBattle::Letters(dice.heroDice);
	}
	return all;
}

TEST(Dice, ASeededRollRepeatsAndEveryFaceComesUp)
{
	EXPECT_EQ(Rolled(11), Rolled(11));
	EXPECT_NE(Rolled(11), Rolled(12));
	DiceBattle dice;
	engine::SeededRandom random(3);
	std::string seen;
	for(int i = 0; i < 50; ++i)
	{
		dice.heroDice.Roll(random);
		seen += DiceBattle::Letters(dice.heroDice);
	}
	// No die is assigned here, so the letters stay upper case and one search per face is enough.
	for(char face : std::string("BRGMTDS"))
		EXPECT_NE(seen.find(face), std::string::npos) << face;
	EXPECT_EQ(dice.battle.playerController->rerolls, 2);
}

TEST(Dice, TheFaceShownWeighsHalfOnAReroll)
{
	// Faces A (weight 3) and B (weight 1): the draw runs over [0, total] and
	// takes the first face whose running sum passes it.
	DiceBattle dice;
	dice.combatDie.dieResults = {{dice.Face(DieResultType::RedMana), 3.f}, {dice.Face(DieResultType::Move), 1.f}};
	const DieResult* a = dice.Face(DieResultType::RedMana);
	const DieResult* b = dice.Face(DieResultType::Move);
	struct Case {
		const DieResult* old;
		float draw;
		const DieResult* face;
	};
	// With no old face the running sums are 3 and 4, so 2.99 gives A and 3.01 gives B. A draw
	// equal to the total of 4 must still give the last face. After B the sums are 3 and 3.5, which
	// leaves the border at 3.
	const Case cases[] = {
		{nullptr, 2.99f, a}, {nullptr, 3.01f, b}, {nullptr, 4.f, b},
		// After A: 1.5 against 1, so A comes back below 1.5 of 2.5.
		{a, 1.49f, a}, {a, 1.51f, b}, {a, 2.5f, b},
		{b, 2.99f, a}, {b, 3.01f, b}};
	for(const Case& c : cases)
	{
		engine::ScriptedRandom random;
		random.PushFloat(c.draw);
		EXPECT_EQ(dice.heroDice.RollDie(c.old, random), c.face) << c.draw;
	}
	// Over many rerolls of A, A comes back about 3 times in 5.
	engine::SeededRandom random(5);
	int again = 0;
	for(int i = 0; i < 10000; ++i)
		again += dice.heroDice.RollDie(a, random) == a;
	// 1.5 of 2.5 is 0.6. Without the halving the share would be 3 of 4, or 0.75, far outside the
	// tolerance.
	EXPECT_NEAR(again / 10000., 0.6, 0.02);
}

TEST(Dice, ARerollSpendsOneForAllChosenDiceAndNothingWithoutAChoice)
{
	DiceBattle dice;
	engine::SeededRandom random(9);
	dice.heroDice.ScriptedRoll(dice.Throw("SSBB"), true);
	dice.battle.playerController->rerolls = 1;
	// Nothing is selected yet, so this call must return without spending the one reroll.
	dice.heroDice.ReRoll(random);
	EXPECT_EQ(dice.battle.playerController->rerolls, 1);

	// Die 3 is tapped twice and drops out again, which leaves dice 1 and 0 in that order.
	dice.heroDice.SelectDie(dice.heroDice.dice[1]);
	dice.heroDice.SelectDie(dice.heroDice.dice[0]);
	dice.heroDice.SelectDie(dice.heroDice.dice[3]);
	dice.heroDice.SelectDie(dice.heroDice.dice[3]);
	ASSERT_EQ(dice.heroDice.selectedDice.size(), 2u);
	EXPECT_EQ(dice.heroDice.selectedDice[0], &dice.heroDice.dice[1]);
	// Scripted faces go to the chosen dice in the order they were chosen.
	const DiceResults scripted = dice.Throw("RG");
	// R goes to die 1 and G to die 0, so SSBB becomes GRBB. Two dice cost one reroll, so the count
	// ends at 0 and not below it.
	dice.heroDice.ReRoll(random, &scripted);
	EXPECT_EQ(DiceBattle::Letters(dice.heroDice), "GRBB");
	EXPECT_EQ(dice.battle.playerController->rerolls, 0);
	EXPECT_TRUE(dice.heroDice.selectedDice.empty());

	// None left: the choice is dropped and nothing changes.
	dice.heroDice.SelectDie(dice.heroDice.dice[2]);
	dice.heroDice.ReRoll(random);
	EXPECT_EQ(DiceBattle::Letters(dice.heroDice), "GRBB");
	EXPECT_EQ(dice.battle.playerController->rerolls, 0);
}

TEST(Dice, AbilitiesArePaidGoldFirstThenByColour)
{
	struct Case {
		std::string dice;
		ManaType manaType;
		int cost;
		bool silenced;
		CombatPhase phase;
		bool affordable;
		std::string afterReady;
	};
	// One gold die covers a blue cost of 2 by itself, wherever it lies; without gold, BRBB pays
	// with its first two blue dice. Two reds cannot meet a cost of 3, so RRMB keeps all its dice
	// free. Silence and the combat phase make an ability unaffordable, yet readying it still takes
	// the dice.
	const Case cases[] = {
		{"GBBM", ManaType::Blue, 2, false, CombatPhase::Planning, true, "gBBM"},
		{"BGBM", ManaType::Blue, 2, false, CombatPhase::Planning, true, "BgBM"},
		{"BRBB", ManaType::Blue, 2, false, CombatPhase::Planning, true, "bRbB"},
		{"RRMB", ManaType::Red, 3, false, CombatPhase::Planning, false, "RRMB"},
		{"RRRB", ManaType::Red, 3, false, CombatPhase::Planning, true, "rrrB"},
		{"GBBB", ManaType::Blue, 1, true, CombatPhase::Planning, false, "gBBB"},
		{"BBBB", ManaType::Blue, 1, false, CombatPhase::Combat, false, "bBBB"},
		{"GRRR", ManaType::Purple, 1, false, CombatPhase::Planning, true, "GRRR"},
		{"RRRR", ManaType::Purple, 1, false, CombatPhase::Planning, false, "RRRR"}};
	for(const Case& c : cases)
	{
		DiceBattle dice;
		UnitController& hero = dice.Hero(0, dice.Definition(c.manaType, c.cost), test::TF);
		if(c.silenced)
			hero.AddEffect(&dice.Lasting(EffectType::Silence, 1.f), &hero, 0.f);
		dice.heroDice.ScriptedRoll(dice.Throw(c.dice), true);
		EXPECT_EQ(dice.heroDice.CheckAbilityCost(hero, c.phase), c.affordable) << c.dice;
		dice.heroDice.ReadyAbility(hero);
		EXPECT_EQ(DiceBattle::Letters(dice.heroDice), c.afterReady) << c.dice;
		// This holds for the unaffordable cases too: being readied does not depend on dice having
		// been taken.
		EXPECT_TRUE(dice.heroDice.AbilityReady(&hero));
		// The toggle gives every die back.
		dice.heroDice.ReadyAbility(hero);
		EXPECT_EQ(DiceBattle::Letters(dice.heroDice), c.dice) << c.dice;
		EXPECT_FALSE(dice.heroDice.AbilityReady(&hero));
	}
}

TEST(Dice, TappingADieThatPaysForAnAbilityFreesAllItsDice)
{
	// BBRR pays for x with two dice, so tapping one must also free its partner. In GRBB the gold
	// die pays for x alone.
	for(const std::string& throwLetters : {std::string("BBRR"), std::string("GRBB")})
	{
		DiceBattle dice;
		UnitController& x = dice.Hero(0, dice.Definition(ManaType::Blue, 2), test::TF);
		UnitController& y = dice.Hero(1, dice.Definition(ManaType::Red, 2), test::BF);
		dice.heroDice.ScriptedRoll(dice.Throw(throwLetters), true);
		dice.heroDice.ReadyAbility(x);
		dice.heroDice.ReadyAbility(y);
		Die* paying = nullptr;
		for(Die& die : dice.heroDice.dice)
			if(die.unitController == &x && !paying)
				paying = &die;
		ASSERT_NE(paying, nullptr);
		// On an assigned die SelectDie releases the ability instead of marking the die for a
		// reroll.
		dice.heroDice.SelectDie(*paying);
		EXPECT_FALSE(dice.heroDice.AbilityReady(&x));
		EXPECT_TRUE(dice.heroDice.AbilityReady(&y));
		for(const Die& die : dice.heroDice.dice)
		{
			EXPECT_NE(die.unitController, &x);
			EXPECT_EQ(die.assigned, die.unitController == &y);
			EXPECT_FALSE(die.assigned && die.selected);
		}
		// A free die is chosen for a reroll, and taken out again.
		dice.heroDice.SelectDie(*paying);
		EXPECT_TRUE(paying->selected);
		dice.heroDice.SelectDie(*paying);
		EXPECT_FALSE(paying->selected);
	}
}

TEST(Dice, FreeDiceYieldTheirTokensAndTheTeamsBonus)
{
	DiceBattle dice;
	UnitController& hero = dice.Hero(0, dice.Definition(ManaType::Blue, 1), test::TF);
	hero.AddEffect(&dice.Lasting(EffectType::BonusDiceTokens, 1.f), &hero, 0.f);
	dice.Face(DieResultType::Tokens)->tokens = 1;
	dice.heroDice.ScriptedRoll(dice.Throw("SMBT"), true);
	dice.heroDice.GetMoveHandler(MoveType::Top)->AddMove();
	EXPECT_EQ(DiceBattle::Letters(dice.heroDice), "SmBT");
	// S, B and T are free and give 1 token each plus the bonus of 1 each, so 3 + 3 = 6. The die
	// spent on the move gives nothing.
	EXPECT_EQ(dice.heroDice.TokensFromUnassignedDice(), 6);
	const RoundPlan plan = dice.heroDice.Plan();
	ASSERT_EQ(plan.dice.size(), 4u);
	int free = 0;
	for(const PlannedDie& die : plan.dice)
		free += die.assigned ? 0 : 1;
	EXPECT_EQ(free, 3);
	EXPECT_EQ(plan.moves, std::vector<MoveType>{MoveType::Top});
}

TEST(Dice, ANewFaceDropsTheLinksOfEarlierRounds)
{
	// A die that paid for an ability that was then cast keeps no link into
	// the next round: giving that unit back later frees nothing else.
	DiceBattle dice;
	UnitController& x = dice.Hero(0, dice.Definition(ManaType::Blue, 1), test::TF);
	dice.heroDice.ScriptedRoll(dice.Throw("BSSS"), true);
	dice.heroDice.ReadyAbility(x);
	ASSERT_EQ(dice.heroDice.dice[0].unitController, &x);
	// Emptying the list stands for the cast: the unit is no longer readied, but die 0 still points
	// to it.
	dice.heroDice.readiedUnits.clear();
	dice.heroDice.ScriptedRoll(dice.Throw("MBSS"), true);
	dice.heroDice.GetMoveHandler(MoveType::Front)->AddMove();
	// The first call pays with the B on die 1 and the second gives it back. Had die 0 kept its old
	// link to x, the second call would also free the move die, giving MBSS and 4 tokens.
	dice.heroDice.ReadyAbility(x);
	dice.heroDice.ReadyAbility(x);
	EXPECT_EQ(DiceBattle::Letters(dice.heroDice), "mBSS");
	EXPECT_EQ(dice.heroDice.TokensFromUnassignedDice(), 3);
}

} // namespace
