// The stage armory's rules, apart from its widgets: which items a slot can
// offer, the weighted draw of the next offer, the price of refreshing the
// offers within one visit and the purchase of an offer into a hero's slot.
//
// An offer slot stands for one equipment type. Its candidates are the items of
// that type the player has unlocked in the collection. Each draw weighs a
// candidate by its rarity's armory weight, shrunk by repeatFactor for every
// copy the heroes of the run already wear, and never repeats the slot's
// current offer while another candidate exists.
//
// Buying re-tests everything it relies on (the hero belongs to the run, the
// item has a price, the tokens cover it, the type has a slot), so that no
// caller, tap or tutorial, can equip for less than the price.
#pragma once

#include <memory>
#include <vector>

namespace engine {
class Random;
}
class BattleItem;
class CollectionItem;
class ItemType;
class StageAttempt;
class StageUnitTracker;

// The refresh price of one visit: free refreshes first, then a price that
// rises by a fixed step with every paid refresh. A visit starts a new one.
struct ArmoryRefreshes {
	int freeRefreshes = 0;
	int refreshCost = 0;
	int refreshCostIncrease = 0;

	// What the next refresh costs: 0 while free ones are left.
	int Price() const;
	// Whether the refresh shows as free: free ones left, or a price of 0.
	bool ShownFree() const;
	// Count one refresh as done.
	void Advance();
};


class ArmoryRules {
public:
	// The weight of an offer falls by this factor per copy the run wears.
	static constexpr float repeatFactor = 0.375f;

	// What a purchase did, or why it did nothing.
	enum class Purchase {
		Bought,
		Replaced,
		NoHero,
		NoItem,
		NotForSale,
		TooFewTokens,
		NoSlot,
		AlreadyWorn,
	};

	ArmoryRules() = delete;

	// The unlocked items of a type in the collection, in its order.
	static std::vector<const BattleItem*> Candidates(const std::vector<std::shared_ptr<CollectionItem>>& collection,
		const ItemType* itemType);
	// Copies of the item the run's heroes wear, over every hero and slot.
	static int TimesEquipped(const StageAttempt* run, const BattleItem* item);
	// A candidate's weight in the draw.
	static float OfferWeight(const BattleItem* item, const StageAttempt* run);
	// The next offer of a slot that shows current: drawn among the other
	// candidates when there are any that can be drawn, else among all of
	// them; none without candidates.
	static const BattleItem* DrawOffer(const std::vector<const BattleItem*>& candidates, const BattleItem* current,
		const StageAttempt* run, engine::Random& random);

	// The price of an item in tokens; 0 means it is not for sale.
	static int EquipCost(const BattleItem* item);
	// Whether the run's tokens buy the item.
	static bool CanAfford(const StageAttempt* run, const BattleItem* item);
	// Pay for the item and put it into the hero's slot for its type; the item
	// it replaces is gone, with nothing given back. The very item the hero
	// already wears there is not sold again.
	static Purchase Buy(StageAttempt& run, StageUnitTracker* hero, const BattleItem* item);
	// Whether the purchase changed the run.
	static bool Done(Purchase purchase);
};
