#include "game/model/ProbabilityController.h"

#include "engine/platform/Random.h"
#include "game/model/EconomyRecords.h"

int ProbabilityController::GetProbabilityInt(const std::vector<float>& weights, engine::Random& random)
{
	float total = 0.f;
	int lastPositive = -1;
	for(size_t i = 0; i < weights.size(); ++i)
		if(weights[i] > 0.f) {
			total += weights[i];
			lastPositive = static_cast<int>(i);
		}
	if(lastPositive < 0)
		return 0;
	float draw = random.Range(0.f, total);
	float sum = 0.f;
	for(size_t i = 0; i < weights.size(); ++i) {
		if(weights[i] <= 0.f)
			continue;
		sum += weights[i];
		if(sum > draw)
			return static_cast<int>(i);
	}
	return lastPositive;
}



const ShopItem* ProbabilityController::GetShopItem(const ShopItemList& list, engine::Random& random)
{
	if(list.shopItems.empty())
		return nullptr;
	std::vector<float> weights;
	weights.reserve(list.shopItems.size());
	for(const auto& entry : list.shopItems)
		weights.push_back(entry.probability);
	return list.shopItems[GetProbabilityInt(weights, random)].shopItem;
}
