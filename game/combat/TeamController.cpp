/*
 * Holds what both sides of a battle have in common: ordering and placing units, finding them
 * again, and adding up their values. Initialize is the step the rest relies on, since it stores
 * the space list that the place lookups read and ties units to spaces in both directions. It also
 * reorders the slots, so a slot index taken before it may name another unit afterwards. Slots may
 * be null, and the methods skip those.
 */
#include "game/combat/TeamController.h"

#include "game/combat/BattleState.h"
#include "game/combat/GridController.h"
#include "game/combat/GridSpace.h"
#include "game/combat/UnitController.h"
#include "game/model/Adventurer.h"
#include "game/model/Trait.h"

#include "engine/core/Numbers.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdlib>

namespace {
	// The sign of meleePriority chooses front or back and is dropped here, so -3 ranks above 2. A
	// missing unit or definition ranks as 0.
	int Priority(const UnitController* unit)
	{
		const Adventurer* adventurer = unit ? unit->GetAdventurer() : nullptr;
		return adventurer ? std::abs(adventurer->meleePriority) : 0;
	}

	bool IsLarge(const UnitController* unit)
	{
		const EnemyUnit* enemy = unit->GetAdventurer() ? unit->GetAdventurer()->AsEnemyUnit() : nullptr;
		return enemy && enemy->largeEnemy;
	}
} // namespace

TeamController::~TeamController() = default;

EnemyController* TeamController::AsEnemies()
{
	return nullptr;
}

const EnemyController* TeamController::AsEnemies() const
{
	return nullptr;
}

float TeamController::TeamSpeed() const
{
	float total = 0.f;
	int living = 0;
	for(const UnitController* unit : unitControllers)
		if(unit && unit->alive)
		{
			total += unit->Speed();
			++living;
		}
	// The mean is taken before rounding: speeds 2, 3 and 3 give 2.67 and so 3. Testing living
	// first avoids a division by zero.
	return living ? static_cast<float>(engine::RoundToInt(total / static_cast<float>(living))) : 0.f;
}

float TeamController::TeamMaxHealth() const
{
	float total = 0.f;
	for(const UnitController* unit : unitControllers)
		if(unit)
			total += unit->MaxHealth();
	return total;
}

float TeamController::TeamCurrentHealth() const
{
	float total = 0.f;
	for(const UnitController* unit : unitControllers)
		if(unit)
			total += unit->currentHealth;
	return total;
}

float TeamController::TeamHealthPercent() const
{
	float maxHealth = TeamMaxHealth();
	// The result is a fraction, not a number out of 100: 30 health of 40 gives 0.75. Dead units
	// still count in the maximum, so losses lower it.
	return maxHealth > 0.f ? TeamCurrentHealth() / maxHealth : 0.f;
}

void TeamController::Initialize(std::vector<GridSpace*>* newGridSpaces)
{
	gridSpaces = newGridSpaces;
	engine::Log::Debug("Initializing team of side {}, GridSpaces Count = {}", static_cast<int>(playerSide),
		gridSpaces ? gridSpaces->size() : 0);

	// Insertion sort by descending absolute melee priority: ties keep their
	// slot order, and an empty slot stops a unit moving past it.
	for(size_t i = 1; i < unitControllers.size(); ++i)
		for(size_t j = i; j > 0; --j)
		{
			UnitController* left = unitControllers[j - 1];
			UnitController* right = unitControllers[j];
			// Stopping on equal priority is what keeps ties in order. With priorities 1, -3, 2 the
			// slots become -3, 2, 1.
			if(!left || !right || Priority(right) <= Priority(left))
				break;
			std::swap(unitControllers[j - 1], unitControllers[j]);
		}

	bool largePlaced = false;
	for(UnitController* unit : unitControllers)
	{
		if(!unit)
			continue;
		// Registered before a space is sought, so a unit that finds no room still has its damage
		// entry.
		if(battle)
			battle->unitsDamage.push_back(UnitDamage{unit, 0.f});
		GridSpace* space = nullptr;
		// A second large enemy finds the centre taken and stands on an
		// ordinary space instead of becoming a unit no space names.
		if(IsLarge(unit) && gridSpaces)
		{
			GridSpace* centre = GridController::TargetSpace(Row::Center, Column::Center, *gridSpaces);
			if(centre && !centre->unitController)
				space = centre;
		}
		if(!space)
		{
			const Adventurer* adventurer = unit->GetAdventurer();
			// Zero counts as a front priority. Because the slots are already sorted, units with
			// the strongest preference choose first: of three front units, the third falls to the
			// top back space.
			space = adventurer && adventurer->meleePriority < 0 ? GetFurthestGridspace() : GetClosestGridspace();
		}
		if(!space)
		{
			engine::Log::Warning("No free space for {} on side {}", unit->Name(), static_cast<int>(playerSide));
			continue;
		}
		largePlaced = largePlaced || (space->row == Row::Center && space->column == Column::Center);
		// Both directions are set before the next unit is placed, because the free-space search
		// looks at the space's unitController to see whether it is taken.
		unit->SetGridSpace(space);
		space->SetUnit(unit);
	}

	if(!largePlaced && gridSpaces)
	{
		engine::Log::Debug("NO LARGE ENEMY! REMOVING CENTER SPACE!");
		// Done after the loop, since a large enemy has to find the centre in the list first. The
		// list is the layout's own, so other readers lose the centre too; the space object itself
		// is not deleted.
		gridSpaces->erase(std::remove_if(gridSpaces->begin(), gridSpaces->end(), [](const GridSpace* space) {
			return space && space->row == Row::Center && space->column == Column::Center;
		}), gridSpaces->end());
	}
}

// The order tables name the four corner spaces and leave out the centre, so an ordinary unit
// cannot take the centre and keep it from being removed.
GridSpace* TeamController::FirstFree(const std::array<std::pair<Row, Column>, 4>& order) const
{
	if(!gridSpaces)
		return nullptr;
	for(const auto& [row, column] : order)
		if(GridSpace* space = GridController::GetGridSpace(row, column, *gridSpaces); space && !space->unitController)
			return space;
	return nullptr;
}

GridSpace* TeamController::GetClosestGridspace() const
{
	return FirstFree({{{Row::Top, Column::Front}, {Row::Bottom, Column::Front}, {Row::Top, Column::Back},
		{Row::Bottom, Column::Back}}});
}

GridSpace* TeamController::GetFurthestGridspace() const
{
	return FirstFree({{{Row::Top, Column::Back}, {Row::Bottom, Column::Back}, {Row::Top, Column::Front},
		{Row::Bottom, Column::Front}}});
}

// Definitions are compared by pointer. When two units share one, the lower slot is returned, dead
// or alive.
UnitController* TeamController::GetUnitController(const Adventurer* adventurer) const
{
	for(UnitController* unit : unitControllers)
		if(unit && unit->GetAdventurer() == adventurer)
			return unit;
	return nullptr;
}

UnitController* TeamController::GetUnitController(Row row, Column column) const
{
	GridSpace* space = GetGridSpace(row, column);
	return space ? space->unitController : nullptr;
}

GridSpace* TeamController::GetGridSpace(Row row, Column column) const
{
	return gridSpaces ? GridController::GetGridSpace(row, column, *gridSpaces) : nullptr;
}

UnitController* TeamController::GetHighestHealthUnit() const
{
	UnitController* highest = nullptr;
	// The strict comparison gives a tie to the lower slot. With no living unit the result is null.
	for(UnitController* unit : unitControllers)
		if(unit && unit->alive && (!highest || unit->currentHealth > highest->currentHealth))
			highest = unit;
	return highest;
}

void TeamController::AddTrait(const Trait* trait)
{
	if(!trait)
		return;
	for(UnitController* unit : unitControllers)
	{
		if(!unit || !unit->GetAdventurer())
			continue;
		// An empty targetUnits list means no restriction, so the trait goes to the whole team.
		if(!trait->targetUnits.empty() && std::find(trait->targetUnits.begin(), trait->targetUnits.end(),
				unit->GetAdventurer()) == trait->targetUnits.end())
			continue;
		unit->AddTrait(trait);
	}
}

// The whole list is handed to each unit; targetUnits is not consulted at this level, unlike in
// AddTrait.
void TeamController::AddTraits(const std::vector<const Trait*>& traits)
{
	for(UnitController* unit : unitControllers)
		if(unit)
			unit->AddTraits(traits);
}
