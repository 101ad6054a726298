/*
 * Decides what an armory slot offers and carries out a purchase, working on the run and collection
 * passed in and keeping no state of its own. Candidates filters the collection once, and DrawOffer
 * weighs that list anew at each draw, so copies equipped since the last draw already count.
 * EquipCost is the single source of the price for CanAfford and Buy. ArmoryRefreshes separately
 * tracks the refresh price: read Price before Advance, which moves on to the next one.
 */
#include "game/armory/ArmoryRules.h"

#include "engine/platform/Log.h"
#include "game/model/CollectionItem.h"
#include "game/model/Item.h"
#include "game/model/ProbabilityController.h"
#include "game/model/Rarity.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"

#include <algorithm>
#include <cmath>

int ArmoryRefreshes::Price() const
{
	return freeRefreshes > 0 ? 0 : refreshCost;
}



bool ArmoryRefreshes::ShownFree() const
{
	return freeRefreshes > 0 || refreshCost == 0;
}



void ArmoryRefreshes::Advance()
{
	// A free refresh leaves the price untouched. With 1 free, a cost of 10 and a step of 5,
	// successive refreshes cost 0, 10 and 15.
	if(freeRefreshes > 0)
		--freeRefreshes;
	else
		refreshCost += refreshCostIncrease;
}



std::vector<const BattleItem*> ArmoryRules::Candidates(const std::vector<std::shared_ptr<CollectionItem>>& collection,
	const ItemType* itemType)
{
	std::vector<const BattleItem*> candidates;
	if(!itemType)
		return candidates;
	// An item recorded twice is taken once; a second copy would double its chance in the draw.
	for(const std::shared_ptr<CollectionItem>& record : collection)
		if(record && record->item && record->item->itemType == itemType && record->Unlocked()
				&& std::find(candidates.begin(), candidates.end(), record->item) == candidates.end())
			candidates.push_back(record->item);
	return candidates;
}



int ArmoryRules::TimesEquipped(const StageAttempt* run, const BattleItem* item)
{
	int times = 0;
	if(run && item)
		for(const std::shared_ptr<StageUnitTracker>& hero : run->stageUnitTrackers)
			if(hero)
				times += static_cast<int>(std::count(hero->battleItems.begin(), hero->battleItems.end(), item));
	return times;
}



float ArmoryRules::OfferWeight(const BattleItem* item, const StageAttempt* run)
{
	if(!item || !item->rarity)
		return 0.f;
	// Each worn copy multiplies the weight again: a weight of 8 with two copies worn becomes 8 *
	// 0.375 * 0.375 = 1.125.
	return item->rarity->armoryWeight * std::pow(repeatFactor, static_cast<float>(TimesEquipped(run, item)));
}



const BattleItem* ArmoryRules::DrawOffer(const std::vector<const BattleItem*>& candidates, const BattleItem* current,
	const StageAttempt* run, engine::Random& random)
{
	// Drawing among the others alone gives each the chance it has when draws
	// of the current offer are thrown back, without the chance of drawing
	// forever when the others cannot be drawn.
	std::vector<const BattleItem*> pool;
	std::vector<float> weights;
	// The first pass leaves out the current offer. The second runs only if that pool was empty, so
	// a lone candidate can be offered again.
	for(const bool othersOnly : {true, false}) {
		pool.clear();
		weights.clear();
		for(const BattleItem* candidate : candidates) {
			const float weight = OfferWeight(candidate, run);
			// Zero weights are left out, which covers items without a rarity and keeps a pool of
			// nothing but zeros from reaching the draw.
			if(candidate && weight > 0.f && (!othersOnly || candidate != current)) {
				pool.push_back(candidate);
				weights.push_back(weight);
			}
		}
		// Both lists grow in step, so an index drawn from the weights names the matching item in
		// the pool.
		if(!pool.empty())
			return pool[static_cast<size_t>(ProbabilityController::GetProbabilityInt(weights, random))];
	}
	return nullptr;
}



int ArmoryRules::EquipCost(const BattleItem* item)
{
	return item && item->rarity ? item->rarity->equipCost : 0;
}



bool ArmoryRules::CanAfford(const StageAttempt* run, const BattleItem* item)
{
	const int cost = EquipCost(item);
	// An item without a price is refused however many tokens there are, so 0 does not mean free.
	return run && cost > 0 && run->combatTokens >= cost;
}



ArmoryRules::Purchase ArmoryRules::Buy(StageAttempt& run, StageUnitTracker* hero, const BattleItem* item)
{
	const auto& team = run.stageUnitTrackers;
	// Membership is tested by pointer identity, so a tracker of another run is refused even if it
	// describes the same unit.
	if(!hero || !hero->unitInstance || std::none_of(team.begin(), team.end(),
			[hero](const std::shared_ptr<StageUnitTracker>& member) { return member.get() == hero; }))
		return Purchase::NoHero;
	if(!item)
		return Purchase::NoItem;
	if(EquipCost(item) <= 0)
		return Purchase::NotForSale;
	if(!CanAfford(&run, item))
		return Purchase::TooFewTokens;
	const int slot = StageUnitTracker::SlotOf(item->itemType);
	// A negative slot must be caught before the casts below, which would turn it into a huge
	// index.
	if(slot < 0)
		return Purchase::NoSlot;
	if(hero->battleItems[static_cast<size_t>(slot)] == item)
		return Purchase::AlreadyWorn;
	// Read before EquipItem fills the slot; afterwards Replaced and Bought could not be told
	// apart.
	const bool occupied = hero->battleItems[static_cast<size_t>(slot)] != nullptr;
	// Every refusal has returned by now, so a failed purchase leaves both tokens and equipment
	// unchanged.
	run.RemoveTokens(EquipCost(item));
	hero->EquipItem(item);
	engine::Log::Info("Equipped {} for {} tokens", item->name, EquipCost(item));
	return occupied ? Purchase::Replaced : Purchase::Bought;
}



bool ArmoryRules::Done(Purchase purchase)
{
	return purchase == Purchase::Bought || purchase == Purchase::Replaced;
}
