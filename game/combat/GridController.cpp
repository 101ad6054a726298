/*
 * Answers where an ability lands and who stands next to whom on the battle grid. FindTargetSpace
 * is the main path: it takes the caster's position, picks one side's list of spaces, settles a row
 * and a column, and looks the pair up. The CheckValidTarget overloads supply the test for a living
 * unit behind the fallbacks. Nothing is stored between calls, but random targets draw from the
 * caller's stream, so adding or reordering draws changes later results.
 */
#include "game/combat/GridController.h"

#include "game/combat/BattleLayout.h"
#include "game/combat/EnemyUnitController.h"
#include "game/combat/GridSpace.h"
#include "game/combat/UnitController.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace {
	Row RowOf(const GridSpace* space)
	{
		return space ? space->row : Row::None;
	}

	Column ColumnOf(const GridSpace* space)
	{
		return space ? space->column : Column::None;
	}

	// FindTargetSpace keeps a pointer to this list, so it has to outlive the call; a static one
	// does.
	const std::vector<GridSpace*>& NoSpaces()
	{
		static const std::vector<GridSpace*> none;
		return none;
	}

	bool Living(const GridSpace* space)
	{
		return space && space->HasLivingUnit();
	}
} // namespace



// Row::Bottom gives Top and any other value gives Bottom, Center and None included.
Row GridController::GetOppositeRow(Row row)
{
	return row == Row::Bottom ? Row::Top : Row::Bottom;
}

// Column::Back gives Front and any other value gives Back, Center and None included.
Column GridController::GetOppositeColumn(Column column)
{
	return column == Column::Back ? Column::Front : Column::Back;
}

// A result says only that the space exists, not that a living unit stands on it.
GridSpace* GridController::TargetSpace(Row row, Column column, const std::vector<GridSpace*>& spaces)
{
	GridSpace* space = GetGridSpace(row, column, spaces);
	if(!space)
		engine::Log::Debug("TargetSpace - ROW: {}, COLUMN: {}, LENGTH: {}: Returning null", static_cast<int>(row),
			static_cast<int>(column), spaces.size());
	return space;
}

GridSpace* GridController::GetGridSpace(Row row, Column column, const std::vector<GridSpace*>& spaces)
{
	for(GridSpace* space : spaces)
		if(space && space->row == row && space->column == column)
			return space;
	return nullptr;
}

GridSpace* GridController::GetGridSpace(Row row, Column column, PlayerSide side, const BattleLayout& layout)
{
	return GetGridSpace(row, column, layout.Spaces(side));
}

// A null unit counts as the player's side; the overload for spaces treats a null space the same
// way.
const std::vector<GridSpace*>& GridController::GetGridSpaces(const UnitController* unit, const BattleLayout& layout)
{
	return layout.Spaces(unit && unit->playerSide == PlayerSide::Enemy ? PlayerSide::Enemy : PlayerSide::Player);
}

const std::vector<GridSpace*>& GridController::GetGridSpaces(const GridSpace* space, const BattleLayout& layout)
{
	return layout.Spaces(space && space->playerSide == PlayerSide::Enemy ? PlayerSide::Enemy : PlayerSide::Player);
}

bool GridController::CheckValidTarget(Row row, const std::vector<GridSpace*>& spaces)
{
	for(const GridSpace* space : spaces)
		if(space && space->row == row && Living(space))
			return true;
	return false;
}

bool GridController::CheckValidTarget(Row row, Column column, const std::vector<GridSpace*>& spaces)
{
	for(const GridSpace* space : spaces)
		if(space && space->row == row && space->column == column && Living(space))
			return true;
	return false;
}

bool GridController::CheckValidTarget(Column column, const std::vector<GridSpace*>& spaces)
{
	for(const GridSpace* space : spaces)
		if(space && space->column == column && Living(space))
			return true;
	return false;
}

// The side is relative to the caster: for an enemy caster, Enemy means the player's spaces. Random
// gives null here, because FindTargetSpace draws that side itself before it would call this.
const std::vector<GridSpace*>* GridController::GetTargetSpaces(const UnitController* caster, TargetUnit targetUnit,
	const BattleLayout& layout)
{
	if(!caster)
		return nullptr;
	switch(targetUnit)
	{
		case TargetUnit::Enemy:
			return &layout.Spaces(caster->OpposingSide());
		case TargetUnit::Self:
		case TargetUnit::Ally:
			return &GetGridSpaces(caster, layout);
		default:
			return nullptr;
	}
}

GridSpace* GridController::FindTargetSpace(const UnitController* attacker, TargetRow targetRow,
	TargetColumn targetColumn, TargetUnit targetUnit, bool simulated, const BattleLayout& layout,
	engine::Random& random)
{
	// The planner aims from where it expects its unit to stand.
	const GridSpace* position = attacker ? attacker->gridSpace : nullptr;
	// A caster that is not an enemy keeps its real space. An enemy without a simulated space gets
	// a null position, which reads as Row::None and Column::None below.
	if(simulated)
		if(const EnemyUnitController* enemy = attacker ? attacker->AsEnemy() : nullptr)
			position = enemy->simulatedGridSpace;

	// When no side can be found the list stays empty, so the lookups below end in null instead of
	// needing a check of their own.
	const std::vector<GridSpace*>* list = &NoSpaces();
	// The drawn side does not depend on which side the caster is on.
	if(targetUnit == TargetUnit::Random)
		list = &layout.Spaces(random.Range(0, 2) == 1 ? PlayerSide::Player : PlayerSide::Enemy);
	else if(const std::vector<GridSpace*>* sideList = GetTargetSpaces(attacker, targetUnit, layout))
		list = sideList;
	const std::vector<GridSpace*>& spaces = *list;

	// A living unit in the centre takes the hit whatever row and column were asked for. Returning
	// here also skips the row and column draws.
	if(GridSpace* centre = GetGridSpace(Row::Center, Column::Center, spaces); centre && centre->HasLivingUnit())
		return centre;

	Row ownRow = RowOf(position);
	Row row = Row::Top;
	Column column = Column::Front;
	switch(targetRow)
	{
		case TargetRow::TopRow:
			row = Row::Top;
			column = FindTargetColumn(position, targetColumn, row, spaces, random);
			break;
		case TargetRow::BotRow:
			row = Row::Bottom;
			column = FindTargetColumn(position, targetColumn, row, spaces, random);
			break;
		case TargetRow::ClosestRow:
			// The other row is taken without a check. From Row::Center with no living unit in that
			// row, the fallback is Bottom.
			row = CheckValidTarget(ownRow, spaces) ? ownRow : GetOppositeRow(ownRow);
			column = FindTargetColumn(position, targetColumn, row, spaces, random);
			break;
		case TargetRow::FurthestRow:
			// The column is chosen for the far row; the row then falls back to
			// the near one when the far space of that column is empty.
			if(ownRow == Row::Center)
			{
				row = Row::Top;
				column = Column::Front;
			}
			else
			{
				Row farRow = ownRow == Row::Bottom ? Row::Top : Row::Bottom;
				column = FindTargetColumn(position, targetColumn, farRow, spaces, random);
				// Example: a caster in Bottom aims at the closest column and only Bottom Back
				// holds a living unit. Top Front is empty, so the column becomes Back; Top Back is
				// empty too, so the row falls back to Bottom and the unit is hit.
				row = GetPreferredRow(column, farRow, spaces);
			}
			break;
		case TargetRow::SameRow:
			// Unlike ClosestRow, this keeps the row even when it holds no living unit; any
			// position outside Bottom counts as Top.
			row = ownRow == Row::Bottom ? Row::Bottom : Row::Top;
			column = FindTargetColumn(position, targetColumn, row, spaces, random);
			break;
		case TargetRow::OppositeRow:
			row = ownRow == Row::Bottom ? Row::Top : Row::Bottom;
			column = FindTargetColumn(position, targetColumn, row, spaces, random);
			break;
		case TargetRow::RandomRow:
			// The draw only sets which row is tried first. It comes before any draw for the
			// column.
			if(random.Range(0, 2) == 1)
				row = CheckValidTarget(Row::Bottom, spaces) ? Row::Bottom : Row::Top;
			else
				row = CheckValidTarget(Row::Top, spaces) ? Row::Top : Row::Bottom;
			column = FindTargetColumn(position, targetColumn, row, spaces, random);
			break;
		default:
			break;
	}
	return TargetSpace(row, column, spaces);
}

// The closest, furthest and random choices look for a living unit in the given row and swap
// columns when the first one has none. The others follow from the caster's column or are fixed, so
// they can point at an empty space.
Column GridController::FindTargetColumn(const GridSpace* casterGridSpace, TargetColumn targetColumn, Row row,
	const std::vector<GridSpace*>& spaces, engine::Random& random)
{
	Column own = ColumnOf(casterGridSpace);
	switch(targetColumn)
	{
		case TargetColumn::BackColumn:
			return Column::Back;
		case TargetColumn::ClosestColumn:
			// Front counts as the closest whatever column the caster is in; with no living unit in
			// the row the answer is Back.
			return CheckValidTarget(row, Column::Front, spaces) ? Column::Front : Column::Back;
		case TargetColumn::FurthestColumn:
			return CheckValidTarget(row, Column::Back, spaces) ? Column::Back : Column::Front;
		case TargetColumn::SameColumn:
			return own == Column::Back ? Column::Back : Column::Front;
		case TargetColumn::OppositeColumn:
			return own == Column::Back ? Column::Front : Column::Back;
		case TargetColumn::RandomColumn:
		{
			Column picked = random.Range(0, 2) == 0 ? Column::Back : Column::Front;
			return CheckValidTarget(row, picked, spaces) ? picked : GetOppositeColumn(picked);
		}
		case TargetColumn::Behind:
			// Nothing lies behind the back column. Column::None then matches only a space stored
			// with that column, so the lookup normally ends in null; InFront does the same from
			// the front.
			return own == Column::Front ? Column::Back : Column::None;
		case TargetColumn::InFront:
			return own == Column::Back ? Column::Front : Column::None;
		default:
			return Column::Front;
	}
}

Row GridController::GetPreferredRow(Column preferredColumn, Row preferredRow, const std::vector<GridSpace*>& spaces)
{
	// The column settled here serves only the row check. The caller gets the row alone and keeps
	// its own column.
	Column column = CheckValidTarget(preferredColumn, spaces) ? preferredColumn : GetOppositeColumn(preferredColumn);
	return CheckValidTarget(preferredRow, column, spaces) ? preferredRow : GetOppositeRow(preferredRow);
}

Column GridController::GetPreferredColumn(Column preferredColumn, Row preferredRow,
	const std::vector<GridSpace*>& spaces)
{
	// The fallback is not checked in turn: with both columns empty, the opposite of the preferred
	// one comes back.
	return CheckValidTarget(preferredRow, preferredColumn, spaces) ? preferredColumn
		: GetOppositeColumn(preferredColumn);
}

Column GridController::GetPreferredColumn(Column preferredColumn, const std::vector<GridSpace*>& spaces)
{
	return CheckValidTarget(preferredColumn, spaces) ? preferredColumn : GetOppositeColumn(preferredColumn);
}

GridSpace* GridController::GetLowestHealth(const UnitController* caster, TargetUnit targetUnit, BattleLayout& layout)
{
	GridSpace* lowest = nullptr;
	float lowestHealth = 0.f;
	if(const std::vector<GridSpace*>* spaces = GetTargetSpaces(caster, targetUnit, layout))
		for(GridSpace* space : *spaces)
		{
			if(!Living(space))
				continue;
			float health = space->unitController->currentHealth;
			// The strict comparison keeps the first of equals: healths of 12, 5 and 5 give the
			// second space.
			if(health > 0.f && (!lowest || health < lowestHealth))
			{
				lowest = space;
				lowestHealth = health;
			}
		}
	// The result is never null, so callers must tell the placeholder from a real target. It points
	// into the layout, which is why the layout is taken as non-const.
	return lowest ? lowest : &layout.placeholderSpace;
}

// The same row in the other column. A null or centre origin is read as Top and Front, which gives
// Top Back.
GridSpace* GridController::GetHorizontalAdjacentSpace(const GridSpace* origin, const std::vector<GridSpace*>& spaces)
{
	Row row = RowOf(origin) == Row::Bottom ? Row::Bottom : Row::Top;
	Column column = ColumnOf(origin) == Column::Back ? Column::Front : Column::Back;
	return GetGridSpace(row, column, spaces);
}

// The same column in the other row. A null or centre origin gives Bottom Front.
GridSpace* GridController::GetVerticalAdjacentSpace(const GridSpace* origin, const std::vector<GridSpace*>& spaces)
{
	Row row = RowOf(origin) == Row::Bottom ? Row::Top : Row::Bottom;
	Column column = ColumnOf(origin) == Column::Back ? Column::Back : Column::Front;
	return GetGridSpace(row, column, spaces);
}

UnitController* GridController::GetHorizontalAdjacentUnit(const UnitController* unit, const BattleLayout& layout)
{
	if(!unit)
		return nullptr;
	GridSpace* space = GetHorizontalAdjacentSpace(unit->gridSpace, GetGridSpaces(unit, layout));
	// The unit is not tested for being alive, and an existing space without a unit gives null; the
	// vertical version behaves alike.
	return space ? space->unitController : nullptr;
}

UnitController* GridController::GetVerticalAdjacentUnit(const UnitController* unit, const BattleLayout& layout)
{
	if(!unit)
		return nullptr;
	GridSpace* space = GetVerticalAdjacentSpace(unit->gridSpace, GetGridSpaces(unit, layout));
	return space ? space->unitController : nullptr;
}

// Returns spaces, not units, the horizontal neighbour first. Empty spaces are included, so callers
// must check for a unit.
std::vector<GridSpace*> GridController::GetAdjacentUnits(const UnitController* unit, const BattleLayout& layout)
{
	std::vector<GridSpace*> spaces;
	if(!unit)
		return spaces;
	const std::vector<GridSpace*>& side = GetGridSpaces(unit, layout);
	for(GridSpace* space : {GetHorizontalAdjacentSpace(unit->gridSpace, side),
			GetVerticalAdjacentSpace(unit->gridSpace, side)})
		if(space)
			spaces.push_back(space);
	return spaces;
}

// Looks at where the planner expects enemies to stand, not at the real grid. Units that are not
// enemies or have no simulated space are skipped, and if two share a space the first in the list
// wins.
UnitController* GridController::SimulatedSpace(Row row, Column column, const std::vector<UnitController*>& units)
{
	for(UnitController* unit : units)
		if(const EnemyUnitController* enemy = unit ? unit->AsEnemy() : nullptr)
			if(enemy->simulatedGridSpace && enemy->simulatedGridSpace->row == row
				&& enemy->simulatedGridSpace->column == column)
				return unit;
	return nullptr;
}
