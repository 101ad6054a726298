/*
 * Defines the free-list heads, one per size class, all starting empty.
 */
#include "engine/core/Pool.h"

namespace engine::pool {

std::array<FreeBlock*, Classes> freeBlocks{};

} // namespace engine::pool
