// One side of a battle: its space list, its four unit slots (in acting
// order once the moves are done), its dice set and round counters, and the
// side's aggregate values. A plain rule object; PlayerController and
// EnemyController build their sides from the stage run.
#pragma once

#include "game/model/CombatEnums.h"

#include <array>
#include <vector>

class Adventurer;
class BattleState;
class CombatDie;
class EnemyController;
class GridSpace;
class Trait;
class UnitController;

class TeamController {
public:
	static constexpr int Slots = 4;

	virtual ~TeamController();
	// The side as the enemies' side; null for the heroes'.
	virtual EnemyController* AsEnemies();
	virtual const EnemyController* AsEnemies() const;

	// The mean speed of the living units, rounded half to even; 0 when none lives.
	float TeamSpeed() const;
	// Over every filled slot, dead units included.
	float TeamMaxHealth() const;
	float TeamCurrentHealth() const;
	float TeamHealthPercent() const;

	// Takes the side's space list, orders the slots by descending absolute
	// melee priority and places the units: a large enemy on the centre,
	// negative priorities from the back, the others from the front. A side
	// without a large enemy loses its centre space.
	void Initialize(std::vector<GridSpace*>* newGridSpaces);
	// The first free space, front first or back first; none when all are taken.
	GridSpace* GetClosestGridspace() const;
	GridSpace* GetFurthestGridspace() const;

	// Lookups by definition, by place, and by health.
	UnitController* GetUnitController(const Adventurer* adventurer) const;
	UnitController* GetUnitController(Row row, Column column) const;
	GridSpace* GetGridSpace(Row row, Column column) const;
	UnitController* GetHighestHealthUnit() const;

	// A trait for every unit with a definition, or only for the units it names.
	void AddTrait(const Trait* trait);
	void AddTraits(const std::vector<const Trait*>& traits);

private:
	GridSpace* FirstFree(const std::array<std::pair<Row, Column>, 4>& order) const;

public:
	BattleState* battle = nullptr;
	// The layout's list of the side, which placement may shorten.
	std::vector<GridSpace*>* gridSpaces = nullptr;
	PlayerSide playerSide = PlayerSide::Player;
	std::array<UnitController*, Slots> unitControllers{};
	const CombatDie* combatDie = nullptr;
	int rerolls = 0;
	int turnCounter = 0;
	bool movePhaseOver = false;
};
