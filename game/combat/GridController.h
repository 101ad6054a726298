// The targeting questions of the battle, asked of the two side lists of a
// battle layout: spaces by row and column, the one space a grid-space target
// names (closest, furthest, same, opposite, random row or column, behind, in
// front), adjacency, and the weakest unit of a side. The enemy planner asks
// the same questions of the spaces it plans to reach. Nothing here keeps
// state; the random draws come from the battle's rules stream.
//
// A large enemy stands on its side's centre space and takes every grid-space
// hit aimed at that side while it lives. Once it is dead the side's other
// units are found by the ordinary rules, so a side with minions never turns
// into one that no grid-space target can reach.
#pragma once

#include "game/model/CombatEnums.h"

#include <vector>

class BattleLayout;
class GridSpace;
class UnitController;
namespace engine { class Random; }

class GridController {
public:
	GridController() = delete;

	// The other row and column; Center and None count as the first of the pair.
	static Row GetOppositeRow(Row row);
	static Column GetOppositeColumn(Column column);

	// The first space of the list at that row and column, or none.
	static GridSpace* TargetSpace(Row row, Column column, const std::vector<GridSpace*>& spaces);
	static GridSpace* GetGridSpace(Row row, Column column, const std::vector<GridSpace*>& spaces);
	static GridSpace* GetGridSpace(Row row, Column column, PlayerSide side, const BattleLayout& layout);
	// The list of the unit's (or the space's) side: the enemy's for Enemy.
	static const std::vector<GridSpace*>& GetGridSpaces(const UnitController* unit, const BattleLayout& layout);
	static const std::vector<GridSpace*>& GetGridSpaces(const GridSpace* space, const BattleLayout& layout);

	// Whether a living unit stands in that row, at that place, or in that column.
	static bool CheckValidTarget(Row row, const std::vector<GridSpace*>& spaces);
	static bool CheckValidTarget(Row row, Column column, const std::vector<GridSpace*>& spaces);
	static bool CheckValidTarget(Column column, const std::vector<GridSpace*>& spaces);

	// The side list a target kind points to: the caster's own for Self and
	// Ally, the other side's for Enemy, none (null) for None and Random.
	static const std::vector<GridSpace*>* GetTargetSpaces(const UnitController* caster, TargetUnit targetUnit,
		const BattleLayout& layout);

	// The one space a grid-space target names, seen from the attacker (from
	// its planned space when simulated and an enemy); none when nothing fits.
	static GridSpace* FindTargetSpace(const UnitController* attacker, TargetRow targetRow,
		TargetColumn targetColumn, TargetUnit targetUnit, bool simulated, const BattleLayout& layout,
		engine::Random& random);
	// The column a target column names in a row; None gives no space.
	static Column FindTargetColumn(const GridSpace* casterGridSpace, TargetColumn targetColumn, Row row,
		const std::vector<GridSpace*>& spaces, engine::Random& random);
	// The far row of the column with living units, or the near one when that
	// column's far space is empty.
	static Row GetPreferredRow(Column preferredColumn, Row preferredRow, const std::vector<GridSpace*>& spaces);
	static Column GetPreferredColumn(Column preferredColumn, Row preferredRow, const std::vector<GridSpace*>& spaces);
	static Column GetPreferredColumn(Column preferredColumn, const std::vector<GridSpace*>& spaces);

	// The space of the living unit of lowest positive health on the chosen
	// side, the first of equals; the layout's placeholder when there is none.
	static GridSpace* GetLowestHealth(const UnitController* caster, TargetUnit targetUnit, BattleLayout& layout);

	// Adjacency: the other column in the same row, the other row in the same
	// column, and their occupants on the unit's own side.
	static GridSpace* GetHorizontalAdjacentSpace(const GridSpace* origin, const std::vector<GridSpace*>& spaces);
	static GridSpace* GetVerticalAdjacentSpace(const GridSpace* origin, const std::vector<GridSpace*>& spaces);
	static UnitController* GetHorizontalAdjacentUnit(const UnitController* unit, const BattleLayout& layout);
	static UnitController* GetVerticalAdjacentUnit(const UnitController* unit, const BattleLayout& layout);
	// The horizontal then the vertical adjacent space, those that exist.
	static std::vector<GridSpace*> GetAdjacentUnits(const UnitController* unit, const BattleLayout& layout);

	// The first enemy of the list whose planned space is at that place.
	static UnitController* SimulatedSpace(Row row, Column column, const std::vector<UnitController*>& units);
};
