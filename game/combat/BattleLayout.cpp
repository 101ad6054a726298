/*
 * Builds both sides' five spaces from one shared table and lists them by pointer. The lists point
 * into this object's own arrays, so erasing a list entry leaves the space itself alive.
 */
#include "game/combat/BattleLayout.h"

#include <cstddef>
#include <utility>

BattleLayout::BattleLayout()
{
	const std::array<std::pair<Row, Column>, 5> places = {{{Row::Top, Column::Front}, {Row::Top, Column::Back},
		{Row::Bottom, Column::Front}, {Row::Bottom, Column::Back}, {Row::Center, Column::Center}}};
	// Storage and list share index i only at construction; once set-up removes a space, list
	// positions shift.
	for(std::size_t i = 0; i < places.size(); ++i)
	{
		playerStorage[i] = GridSpace(PlayerSide::Player, places[i].first, places[i].second);
		enemyStorage[i] = GridSpace(PlayerSide::Enemy, places[i].first, places[i].second);
		gridSpaces.push_back(&playerStorage[i]);
		enemyGridSpaces.push_back(&enemyStorage[i]);
	}
}

std::vector<GridSpace*>& BattleLayout::Spaces(PlayerSide side)
{
	return side == PlayerSide::Player ? gridSpaces : enemyGridSpaces;
}

const std::vector<GridSpace*>& BattleLayout::Spaces(PlayerSide side) const
{
	return side == PlayerSide::Player ? gridSpaces : enemyGridSpaces;
}
