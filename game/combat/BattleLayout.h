// The spaces of a battle in place of a scene: five per side, (Top, Front),
// (Top, Back), (Bottom, Front), (Bottom, Back) and (Center, Center), listed in
// that order. The lists hand out the spaces a side really has: team set-up
// takes the centre out of a side without a large enemy. Lookups search a list
// from its start and take the first match, so the order is part of the rules.
//
// The placeholder space belongs to no grid and never holds a unit: the
// lowest-health selector answers with it when it finds nobody, and a chain
// link may inherit it, so it lives as long as the layout.
#pragma once

#include "game/combat/GridSpace.h"

#include <array>
#include <vector>

class BattleLayout {
public:
	BattleLayout();
	BattleLayout(const BattleLayout&) = delete;
	BattleLayout& operator=(const BattleLayout&) = delete;

	// The list of a side: the player's for Player, the enemy's otherwise.
	std::vector<GridSpace*>& Spaces(PlayerSide side);
	const std::vector<GridSpace*>& Spaces(PlayerSide side) const;

public:
	std::vector<GridSpace*> gridSpaces;
	std::vector<GridSpace*> enemyGridSpaces;
	GridSpace placeholderSpace{PlayerSide::Any, Row::None, Column::None};

private:
	std::array<GridSpace, 5> playerStorage;
	std::array<GridSpace, 5> enemyStorage;
};
