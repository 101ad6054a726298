/*
 * Checks how GridController turns an attacker and a set of row, column and side rules into a space
 * on the grid, and how it finds the weakest unit and the neighbours of a unit. Grids builds each
 * side from five letters in the order top front, top back, bottom front, bottom back and centre: L
 * is a living unit, D a dead one and a dot an empty space. The scripted generator supplies the
 * draws for the random rules. In the larger tests spaces are compared as text, so a failure shows
 * side, row and column instead of an address.
 */
#include "game/combat/GridController.h"

#include "game/combat/BattleLayout.h"
#include "game/combat/EnemyUnitController.h"
#include "tests/game/combat/CombatTestUnits.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::Grids;
using test::Place;
using test::TF;
using test::TB;
using test::BF;
using test::BB;
using test::CC;

// Gives side, row and column as numbers, and "none" for a null space, so that a missing result
// compares like any other.
std::string Name(const GridSpace* space)
{
	if(!space)
		return "none";
	return std::to_string(static_cast<int>(space->playerSide)) + ":" + std::to_string(static_cast<int>(space->row))
		+ "," + std::to_string(static_cast<int>(space->column));
}


TEST(GridControllerTest, FindTargetSpace)
{
	struct Case {
		std::string name;
		std::string heroes, enemies;
		// The attacker stands on the player's side in all the cases, so Enemy as the target unit
		// means the other side's spaces.
		Place attacker;
		TargetRow row;
		TargetColumn column;
		TargetUnit unit;
		std::vector<int> draws;
		// Left empty where the search must return null.
		std::optional<Place> expected;
		// Comes last and has a default, so the cases that aim at the enemy's side can leave it
		// out.
		PlayerSide expectedSide = PlayerSide::Enemy;
	};
	// Take "..DL-" seen from the top back: the attacker's own row is empty, so the bottom row is
	// used, and as its front unit is dead the hit goes to the back. In ".L.L-" the front column is
	// empty, so the back column decides the row and the top wins. The column rule still asks for
	// the front, so the result is an empty space.
	const std::vector<Case> cases = {
		{"a living large enemy takes every hit on its side", "LLLL-", "...LL", TF, TargetRow::BotRow,
			TargetColumn::BackColumn, TargetUnit::Enemy, {}, CC},
		{"even behind a back-column attacker", "LLLL-", "L...L", TB, TargetRow::TopRow, TargetColumn::Behind,
			TargetUnit::Enemy, {}, CC},
		{"the player's side keeps the ordinary rules", "LLLL-", "....L", TF, TargetRow::TopRow,
			TargetColumn::BackColumn, TargetUnit::Ally, {}, TB, PlayerSide::Player},
		{"a dead large enemy no longer shields its minions", "LLLL-", "L...D", TB, TargetRow::ClosestRow,
			TargetColumn::ClosestColumn, TargetUnit::Enemy, {}, TF},
		{"closest row and column fall back past the empty and the dead", "L.L.-", "..DL-", TB,
			TargetRow::ClosestRow, TargetColumn::ClosestColumn, TargetUnit::Enemy, {}, BB},
		{"closest row keeps the attacker's own row when it has a living unit", "L.L.-", "LL.L-", TB,
			TargetRow::ClosestRow, TargetColumn::FurthestColumn, TargetUnit::Enemy, {}, TB},
		{"furthest row aims at the far row", "L.L.-", "L.L.-", BF, TargetRow::FurthestRow,
			TargetColumn::FrontColumn, TargetUnit::Enemy, {}, TF},
		{"furthest row falls back to the near row", "L.L.-", "D.L.-", BF, TargetRow::FurthestRow,
			TargetColumn::FrontColumn, TargetUnit::Enemy, {}, BF},
		{"an empty front column sends the row test to the back column", "L.L.-", ".L.L-", BF,
			TargetRow::FurthestRow, TargetColumn::FrontColumn, TargetUnit::Enemy, {}, TF},
		{"... and the near row when only its back space lives", "L.L.-", "...L-", BF, TargetRow::FurthestRow,
			TargetColumn::FrontColumn, TargetUnit::Enemy, {}, BF},
		{"same row and same column", "L.LL-", "LLLL-", BB, TargetRow::SameRow, TargetColumn::SameColumn,
			TargetUnit::Enemy, {}, BB},
		{"opposite row and opposite column", "L.LL-", "LLLL-", BB, TargetRow::OppositeRow,
			TargetColumn::OppositeColumn, TargetUnit::Enemy, {}, TF},
		{"behind a front-column attacker", "LLLL-", "LLLL-", TF, TargetRow::SameRow, TargetColumn::Behind,
			TargetUnit::Ally, {}, TB, PlayerSide::Player},
		{"nothing behind a back-column attacker", "LLLL-", "LLLL-", TB, TargetRow::SameRow, TargetColumn::Behind,
			TargetUnit::Ally, {}, std::nullopt},
		{"nothing in front of a front-column attacker", "LLLL-", "LLLL-", TF, TargetRow::SameRow,
			TargetColumn::InFront, TargetUnit::Ally, {}, std::nullopt},
		{"in front of a back-column attacker", "LLLL-", "LLLL-", BB, TargetRow::SameRow, TargetColumn::InFront,
			TargetUnit::Self, {}, BF, PlayerSide::Player},
		{"a random row of 1 takes the bottom row when it lives", "L...-", "L.L.-", TF, TargetRow::RandomRow,
			TargetColumn::FrontColumn, TargetUnit::Enemy, {1}, BF},
		{"a random row of 0 takes the bottom row when the top is empty", "L...-", "..L.-", TF,
			TargetRow::RandomRow, TargetColumn::FrontColumn, TargetUnit::Enemy, {0}, BF},
		{"a random column of 0 is the back column", "L...-", "LL..-", TF, TargetRow::TopRow,
			TargetColumn::RandomColumn, TargetUnit::Enemy, {0}, TB},
		{"a random column falls back to the other column", "L...-", "LD..-", TF, TargetRow::TopRow,
			TargetColumn::RandomColumn, TargetUnit::Enemy, {0}, TF},
		{"a random side of 1 is the player's side", "LLLL-", "LLLL-", TF, TargetRow::BotRow,
			TargetColumn::BackColumn, TargetUnit::Random, {1}, BB, PlayerSide::Player},
		{"a random side of 0 is the enemy's side", "LLLL-", "LLLL-", TF, TargetRow::BotRow,
			TargetColumn::BackColumn, TargetUnit::Random, {0}, BB},
		{"no side names no space", "LLLL-", "LLLL-", TF, TargetRow::TopRow, TargetColumn::FrontColumn,
			TargetUnit::None, {}, std::nullopt},
		{"no row rule is the top front space", "LLLL-", "LLLL-", BB, TargetRow::None, TargetColumn::BackColumn,
			TargetUnit::Enemy, {}, TF},
		{"an empty space is still a space", "LLLL-", "....-", TF, TargetRow::TopRow, TargetColumn::BackColumn,
			TargetUnit::Enemy, {}, TB},
	};
	for(const Case& c : cases)
	{
		Grids grids(c.heroes, c.enemies);
		engine::ScriptedRandom random;
		// The draws are handed out in the order they are pushed.
		for(int draw : c.draws)
			random.PushInt(draw);
		UnitController& attacker = grids.Attacker(c.attacker);
		// The false asks for the attacker's real space; the planner test below shows what true
		// changes.
		GridSpace* found = GridController::FindTargetSpace(&attacker, c.row, c.column, c.unit, false,
			grids.units.battle.layout, random);
		std::string expected = "none";
		// The expected space goes through the layout as well, so both names are made from spaces
		// of the same grid.
		if(c.expected)
			expected = Name(GridController::GetGridSpace(c.expected->first, c.expected->second,
				grids.units.battle.layout.Spaces(c.expectedSide)));
		EXPECT_EQ(Name(found), expected) << c.name;
	}
}

TEST(GridControllerTest, PlannerAimsFromThePlannedSpace)
{
	Grids grids("LLLL-", "LLLL-");
	// The planned space belongs to EnemyUnitController, while At returns the base type.
	auto* enemy = dynamic_cast<EnemyUnitController*>(grids.At(PlayerSide::Enemy, TF));
	ASSERT_NE(enemy, nullptr);
	// Only the plan moves to the bottom back; the unit itself stays at the top front.
	enemy->simulatedGridSpace = GridController::GetGridSpace(Row::Bottom, Column::Back,
		grids.units.battle.layout.enemyGridSpaces);
	engine::ScriptedRandom random;
	const BattleLayout& layout = grids.units.battle.layout;
	// For a unit of the enemy's side, Enemy means the player's side, so both results are looked up
	// in gridSpaces below.
	GridSpace* real = GridController::FindTargetSpace(enemy, TargetRow::SameRow, TargetColumn::SameColumn,
		TargetUnit::Enemy, false, layout, random);
	GridSpace* planned = GridController::FindTargetSpace(enemy, TargetRow::SameRow, TargetColumn::SameColumn,
		TargetUnit::Enemy, true, layout, random);
	EXPECT_EQ(Name(real), Name(GridController::GetGridSpace(Row::Top, Column::Front, layout.gridSpaces)));
	// The same rules give the bottom back once the planned space is used, because row and column
	// are then read from there.
	EXPECT_EQ(Name(planned), Name(GridController::GetGridSpace(Row::Bottom, Column::Back, layout.gridSpaces)));
}

TEST(GridControllerTest, LowestHealthSkipsTheDeadAndKeepsTheFirstOfEquals)
{
	Grids grids("LLLL-", "LLLD-");
	BattleLayout& layout = grids.units.battle.layout;
	// Top back and bottom front tie at 5, and the top back wins because it comes first. The bottom
	// back has the lowest number, 1, but was set up as dead, so it must be passed over.
	grids.At(PlayerSide::Enemy, TF)->currentHealth = 7.f;
	grids.At(PlayerSide::Enemy, TB)->currentHealth = 5.f;
	grids.At(PlayerSide::Enemy, BF)->currentHealth = 5.f;
	grids.At(PlayerSide::Enemy, BB)->currentHealth = 1.f;
	UnitController& hero = *grids.At(PlayerSide::Player, TF);
	EXPECT_EQ(GridController::GetLowestHealth(&hero, TargetUnit::Enemy, layout),
		GridController::GetGridSpace(Row::Top, Column::Back, layout.enemyGridSpaces));
	// No side list, or nobody alive: the placeholder, which holds no unit.
	GridSpace* none = GridController::GetLowestHealth(&hero, TargetUnit::Random, layout);
	EXPECT_EQ(none, &layout.placeholderSpace);
	EXPECT_EQ(none->unitController, nullptr);
	// The units are present here but all dead, which must end in the same placeholder as having no
	// list.
	Grids empty("L...-", "DD..-");
	EXPECT_EQ(GridController::GetLowestHealth(empty.At(PlayerSide::Player, TF), TargetUnit::Enemy,
		empty.units.battle.layout), &empty.units.battle.layout.placeholderSpace);
}

TEST(GridControllerTest, Adjacency)
{
	// The player's bottom front is empty, which gives the hero at the top front a neighbour in its
	// row but none in its column.
	Grids grids("LL.L-", "LLLLL");
	const BattleLayout& layout = grids.units.battle.layout;
	UnitController& hero = *grids.At(PlayerSide::Player, TF);
	EXPECT_EQ(GridController::GetHorizontalAdjacentUnit(&hero, layout), grids.At(PlayerSide::Player, TB));
	EXPECT_EQ(GridController::GetVerticalAdjacentUnit(&hero, layout), nullptr);
	EXPECT_EQ(GridController::GetAdjacentUnits(&hero, layout).size(), 2u);
	UnitController& back = *grids.At(PlayerSide::Player, BB);
	EXPECT_EQ(GridController::GetVerticalAdjacentUnit(&back, layout), grids.At(PlayerSide::Player, TB));
	// The space is found although no unit stands on it. The unit searches above return null for an
	// empty neighbour, so callers must know which of the two they are using.
	EXPECT_EQ(GridController::GetHorizontalAdjacentSpace(back.gridSpace, layout.gridSpaces),
		GridController::GetGridSpace(Row::Bottom, Column::Front, layout.gridSpaces));
	// A side made of its centre alone has no neighbours.
	std::vector<GridSpace*> centreOnly = {GridController::GetGridSpace(Row::Center, Column::Center,
		layout.enemyGridSpaces)};
	// The search keeps to the list it is given, so the result is null although the layout has more
	// spaces on that side.
	EXPECT_EQ(GridController::GetHorizontalAdjacentSpace(centreOnly.front(), centreOnly), nullptr);
}

} // namespace
