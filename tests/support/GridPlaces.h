// Short names for the spaces of a side's grid, as the combat tests place
// units and read them back: top or bottom row, front or back column, and the
// centre space of a large enemy.
#pragma once

#include "game/model/CombatEnums.h"

#include <utility>

namespace test {

using Place = std::pair<Row, Column>;
constexpr Place TF{Row::Top, Column::Front};
constexpr Place TB{Row::Top, Column::Back};
constexpr Place BF{Row::Bottom, Column::Front};
constexpr Place BB{Row::Bottom, Column::Back};
constexpr Place CC{Row::Center, Column::Center};

} // namespace test
