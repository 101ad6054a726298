// Weighted draws over the design data's tables. A draw takes a uniform float
// in [0, total] with both ends included and picks the entry at which the
// running sum of weights first exceeds it; a draw that lands on the total
// picks the last entry with a positive weight, never one past the end.
#pragma once

#include <vector>

namespace engine {
class Random;
}
class ShopItem;
struct ShopItemList;

class ProbabilityController {
public:
	// The position drawn from a list of weights; 0 for an empty list or one
	// without a positive weight (the loader refuses such tables).
	static int GetProbabilityInt(const std::vector<float>& weights, engine::Random& random);

	// One offer drawn from a shop's slot; none for an empty slot.
	static const ShopItem* GetShopItem(const ShopItemList& list, engine::Random& random);
};
