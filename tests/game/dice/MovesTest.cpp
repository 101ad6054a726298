#include "tests/game/dice/DiceFixture.h"

#include "game/combat/BattleClock.h"
#include "game/combat/GridMover.h"
#include "game/combat/IBattleView.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using test::DiceBattle;

class TextView : public IBattleView {
public:
	void ShowText(const UnitController& unit, const LocaleText* text) override
	{
		texts.push_back(unit.Name() + (text ? " text" : " none"));
	}

	std::vector<std::string> texts;
};

// The player's grid as four letters for (Top, Front), (Top, Back),
// (Bottom, Front), (Bottom, Back): the unit's letter, or '.' for an empty space.
std::string Grid(DiceBattle& dice, const std::vector<std::pair<UnitController*, char>>& names)
{
	std::string picture;
	for(test::Place place : {test::TF, test::TB, test::BF, test::BB})
	{
		const GridSpace* space = GridController::GetGridSpace(place.first, place.second,
			dice.battle.layout.gridSpaces);
		char letter = '.';
		for(const auto& [unit, name] : names)
			if(space->unitController == unit)
			{
				letter = name;
				// The unit and its space agree once the walk is over.
				EXPECT_EQ(unit->gridSpace, space);
			}
		picture += letter;
	}
	return picture;
}

TEST(Moves, ExchangesOfARowOrAColumnHappenWhollyOrNotAtAll)
{
	// a stands at (Top, Front), b at (Bottom, Front) unless the case leaves
	// it out; statuses: s stunned, r rooted, - none.
	struct Case {
		bool vertical;
		bool withB;
		char aStatus;
		bool forced;
		std::string after;
		int texts;
	};
	const Case cases[] = {
		{false, false, '-', false, ".a..", 0},  // lone unit into the empty back space
		{true, true, '-', false, "b.a.", 0},    // two units trade places
		{true, true, 'r', false, "a.b.", 1},    // rooted: nothing moves, one text
		{true, true, 's', false, "a.b.", 1},    // an unforced move effect on a stunned unit
		{true, true, 's', true, "b.a.", 0},     // a forced slide moves it all the same
		{false, true, 'r', true, ".ab.", 0}};   // a forced push of a rooted unit
	for(const Case& c : cases)
	{
		DiceBattle dice;
		BattleClock clock;
		TextView view;
		GridMover mover(dice.battle, clock, &view);
		UnitController& a = dice.Hero(0, dice.Definition(ManaType::Blue, 1), test::TF);
		UnitController* b = c.withB ? &dice.Hero(1, dice.Definition(ManaType::Blue, 1), test::BF) : nullptr;
		if(c.aStatus != '-')
			a.AddEffect(&dice.Lasting(c.aStatus == 's' ? EffectType::Stun : EffectType::Root, 1.f), &a, 0.f);
		if(c.vertical)
			CombatEventManager::TriggerVerticalMove(Column::Front, PlayerSide::Player, c.forced);
		else
			CombatEventManager::TriggerHorizontalMove(Row::Top, PlayerSide::Player, c.forced);
		clock.RunUntilIdle();
		std::vector<std::pair<UnitController*, char>> names{{&a, 'a'}};
		if(b)
			names.push_back({b, 'b'});
		EXPECT_EQ(Grid(dice, names), c.after) << c.after;
		EXPECT_EQ(static_cast<int>(view.texts.size()), c.texts) << c.after;
	}
	// Two empty spaces stay empty; the other side is not touched.
	DiceBattle dice;
	BattleClock clock;
	GridMover mover(dice.battle, clock, nullptr);
	UnitController& a = dice.Hero(0, dice.Definition(ManaType::Blue, 1), test::TF);
	CombatEventManager::TriggerHorizontalMove(Row::Bottom, PlayerSide::Player, false);
	CombatEventManager::TriggerHorizontalMove(Row::Top, PlayerSide::Enemy, false);
	clock.RunUntilIdle();
	EXPECT_EQ(Grid(dice, {{&a, 'a'}}), "a...");
}

TEST(Moves, AUnitKilledOnItsWayIsNotPutBackOnTheGrid)
{
	DiceBattle dice;
	BattleClock clock;
	GridMover mover(dice.battle, clock, nullptr);
	UnitController& a = dice.Hero(0, dice.Definition(ManaType::Blue, 1), test::TF);
	CombatEventManager::TriggerHorizontalMove(Row::Top, PlayerSide::Player, true);
	clock.After(0.1f, [&]() {
		a.alive = false;
		a.gridSpace->SetUnit(nullptr);
	});
	clock.RunUntilIdle();
	EXPECT_EQ(Grid(dice, {{&a, 'a'}}), "....");
}

// Two units trade places and one of them dies on the way, as the battle
// kills it: off the grid at once, its space emptied when it still names it.
// The survivor ends on its new space, the dead unit on none, and no space
// names a unit twice, whichever of the two dies and whichever arrives first.
TEST(Moves, AUnitThatDiesDuringAnExchangeLeavesItsPartnerOnOneSpace)
{
	struct Case {
		bool vertical;
		bool firstDies;  // the unit at (Top, Front); else its partner
		const char* after;
	};
	// a at (Top, Front); b at (Top, Back) for a row, (Bottom, Front) for a column.
	const Case cases[] = {
		{false, true, "b..."},
		{false, false, ".a.."},
		{true, true, "b..."},
		{true, false, "..a."}};
	for(const Case& c : cases)
	{
		DiceBattle dice;
		BattleClock clock;
		GridMover mover(dice.battle, clock, nullptr, 0.25f);
		UnitController& a = dice.Hero(0, dice.Definition(ManaType::Blue, 1), test::TF);
		UnitController& b = dice.Hero(1, dice.Definition(ManaType::Blue, 1), c.vertical ? test::BF : test::TB);
		if(c.vertical)
			CombatEventManager::TriggerVerticalMove(Column::Front, PlayerSide::Player, false);
		else
			CombatEventManager::TriggerHorizontalMove(Row::Top, PlayerSide::Player, false);
		UnitController& dying = c.firstDies ? a : b;
		clock.After(0.1f, [&dying]() {
			dying.alive = false;
			if(dying.gridSpace && dying.gridSpace->unitController == &dying)
				dying.gridSpace->SetUnit(nullptr);
		});
		clock.RunUntilIdle();
		UnitController& survivor = c.firstDies ? b : a;
		EXPECT_EQ(Grid(dice, {{&a, 'a'}, {&b, 'b'}}), c.after) << c.after;
		int held = 0;
		for(const GridSpace* space : dice.battle.layout.gridSpaces)
		{
			EXPECT_NE(space->unitController, &dying) << c.after;
			held += space->unitController == &survivor;
		}
		EXPECT_EQ(held, 1) << c.after;
		EXPECT_EQ(survivor.nextGridSpace, nullptr) << c.after;
	}
}

TEST(Moves, EachQueuedMoveHoldsItsOwnMoveDie)
{
	DiceBattle dice;
	dice.heroDice.ScriptedRoll(dice.Throw("MBMS"), true);
	EXPECT_TRUE(dice.heroDice.CanMove(CombatPhase::Planning));
	EXPECT_FALSE(dice.heroDice.CanMove(CombatPhase::Combat));
	dice.heroDice.SelectDie(dice.heroDice.dice[2]);
	dice.heroDice.GetMoveHandler(MoveType::Back)->SelectMove(true);
	dice.heroDice.GetMoveHandler(MoveType::Top)->SelectMove(true);
	EXPECT_EQ(DiceBattle::Letters(dice.heroDice), "mBmS");
	// The chosen move die left the reroll choice when a move took it.
	EXPECT_TRUE(dice.heroDice.selectedDice.empty());
	EXPECT_FALSE(dice.heroDice.CanMove(CombatPhase::Planning));
	EXPECT_EQ(dice.heroDice.Plan().moves, (std::vector<MoveType>{MoveType::Back, MoveType::Top}));
	EXPECT_EQ(dice.heroDice.GetMoveHandler(MoveType::Top)->QueueNumber(), 1);

	// Taking back the die of the first move unqueues that move only.
	dice.heroDice.SelectDie(dice.heroDice.dice[0]);
	EXPECT_EQ(DiceBattle::Letters(dice.heroDice), "MBmS");
	EXPECT_FALSE(dice.heroDice.GetMoveHandler(MoveType::Back)->MoveQueued());
	EXPECT_EQ(dice.heroDice.Plan().moves, std::vector<MoveType>{MoveType::Top});
	EXPECT_EQ(dice.heroDice.GetMoveHandler(MoveType::Top)->QueueNumber(), 0);
	EXPECT_TRUE(dice.heroDice.CanMove(CombatPhase::Planning));
	// A tap outside planning does nothing.
	dice.heroDice.GetMoveHandler(MoveType::Front)->SelectMove(false);
	EXPECT_EQ(dice.heroDice.Plan().moves, std::vector<MoveType>{MoveType::Top});
}

TEST(Moves, NoDieIsEverUsedTwiceWhateverIsTapped)
{
	// Random taps, readies, queued moves and rerolls over many rounds: every
	// die pays for at most one thing, every queued move has its own die,
	// and no die is both chosen and taken.
	DiceBattle dice;
	UnitController* heroes[] = {&dice.Hero(0, dice.Definition(ManaType::Blue, 1), test::TF),
		&dice.Hero(1, dice.Definition(ManaType::Red, 2), test::TB),
		&dice.Hero(2, dice.Definition(ManaType::Blue, 3), test::BF)};
	engine::SeededRandom random(21);
	for(int round = 0; round < 300; ++round)
	{
		dice.heroDice.Roll(random);
		for(int step = 0; step < 12; ++step)
		{
			switch(random.Range(0, 4))
			{
				case 0:
					dice.heroDice.SelectDie(dice.heroDice.dice[static_cast<size_t>(random.Range(0, 4))]);
					break;
				case 1:
				{
					UnitController& hero = *heroes[random.Range(0, 3)];
					if(dice.heroDice.AbilityReady(&hero) || dice.heroDice.CheckAbilityCost(hero, CombatPhase::Planning))
						dice.heroDice.ReadyAbility(hero);
					break;
				}
				case 2:
				{
					MoverDropHandler& move = dice.heroDice.moveHandlers[static_cast<size_t>(random.Range(0, 4))];
					if(move.moveQueued || dice.heroDice.CanMove(CombatPhase::Planning))
						move.SelectMove(true);
					break;
				}
				default:
					dice.heroDice.ReRoll(random);
					break;
			}
			std::set<const MoverDropHandler*> paidMoves;
			for(const Die& die : dice.heroDice.dice)
			{
				ASSERT_FALSE(die.assigned && die.selected);
				ASSERT_FALSE(die.unitController && die.moveDropHandler);
				ASSERT_EQ(die.assigned, die.unitController || die.moveDropHandler);
				if(die.moveDropHandler)
				{
					ASSERT_TRUE(paidMoves.insert(die.moveDropHandler).second);
					ASSERT_TRUE(die.moveDropHandler->moveQueued);
				}
				if(die.unitController)
				{
					ASSERT_TRUE(dice.heroDice.AbilityReady(die.unitController));
				}
			}
			ASSERT_LE(dice.heroDice.newMoveQueue.size(), static_cast<size_t>(dice.heroDice.MovesAvailable()));
			ASSERT_GE(dice.battle.playerController->rerolls, 0);
			for(const MoverDropHandler* queued : dice.heroDice.newMoveQueue)
				ASSERT_TRUE(paidMoves.count(queued));
		}
	}
}

} // namespace
