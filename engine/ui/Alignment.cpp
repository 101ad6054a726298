/*
 * Splits the enum's row-by-row order into column and row: Right, 5, gives (1, 0.5).
 */
#include "engine/ui/Alignment.h"

namespace engine {

Vec2 AlignmentFraction(Alignment alignment)
{
	const int index = static_cast<int>(alignment);
	return {0.5f * static_cast<float>(index % 3), 0.5f * static_cast<float>(index / 3)};
}

} // namespace engine
