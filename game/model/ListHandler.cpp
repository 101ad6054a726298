/*
 * Compares two records for sorting, mostly by building one tuple per side and comparing the
 * tuples, where the smaller one comes first. Fields that sort from high to low are negated, and a
 * leading group number separates records that have a part from those that lack it. The comparisons
 * share no state, and those that take pointers accept null on either side.
 */
#include "game/model/ListHandler.h"

#include "game/model/Adventurer.h"
#include "game/model/CollectionItem.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/ItemType.h"
#include "game/model/ProbabilityList.h"
#include "game/model/Rarity.h"
#include "game/model/UnitInstance.h"

#include <climits>
#include <cstdlib>
#include <tuple>

namespace {
	int HeroId(const UnitInstance* hero)
	{
		return hero && hero->unit ? hero->unit->id : 0;
	}

	int MeleePriority(const UnitInstance* hero)
	{
		return hero && hero->unit ? hero->unit->meleePriority : 0;
	}
}



int ListHandler::SortCollectionItems(const CollectionItem* a, const CollectionItem* b)
{
	// Tuples compare from left to right. Two unlocked items with rarity level 3, id 7 and level 2,
	// id 5 give (0, 0, -3, 7) and (0, 0, -2, 5), so the first wins on rarity and the ids are not
	// reached.
	auto key = [](const CollectionItem* record) {
		const BattleItem* item = record ? record->item : nullptr;
		int rarityLevel = item && item->rarity ? item->rarity->rarityLevel : 0;
		return std::make_tuple(record && record->Unlocked() ? 0 : 1, item ? 0 : 1, -rarityLevel,
			item ? item->id : INT_MAX);
	};
	const auto first = key(a);
	const auto second = key(b);
	return first < second ? -1 : second < first ? 1 : 0;
}



namespace {
	int ByRarity(const ItemQuantity* a, const ItemQuantity* b, int direction)
	{
		// The direction only turns the rarity part: for levels 2 and 5, a 1 puts 2 first, while -1
		// compares -2 with -5 and puts 5 first. The leading part keeps entries without an item
		// last both ways.
		auto key = [direction](const ItemQuantity* entry) {
			const Item* item = entry ? entry->item : nullptr;
			const int rarityLevel = item && item->rarity ? item->rarity->rarityLevel : 0;
			return std::make_tuple(item ? 0 : 1, direction * rarityLevel, item ? item->id : INT_MAX);
		};
		const auto first = key(a);
		const auto second = key(b);
		return first < second ? -1 : second < first ? 1 : 0;
	}
}



int ListHandler::SortDisassembleItems(const ItemQuantity* a, const ItemQuantity* b)
{
	return ByRarity(a, b, 1);
}



int ListHandler::SortItemsByRarity(const ItemQuantity* a, const ItemQuantity* b)
{
	return ByRarity(a, b, -1);
}



int ListHandler::SortItemsByRarityAndOwned(const ItemQuantity* a, const ItemQuantity* b)
{
	// Between an owned and an unowned entry the larger quantity, the owned
	// one, comes first; that makes this a plain two-part key.
	auto key = [](const ItemQuantity* entry) {
		const Item* item = entry ? entry->item : nullptr;
		const int rarityLevel = item && item->rarity ? item->rarity->rarityLevel : 0;
		// The id is left out, so two owned items of one rarity tie and keep their list order in a
		// stable sort.
		return std::make_tuple(entry && entry->quantity > 0 ? 0 : 1, -rarityLevel);
	};
	const auto first = key(a);
	const auto second = key(b);
	return first < second ? -1 : second < first ? 1 : 0;
}



int ListHandler::SortTeamSelect(const UnitInstance* a, const UnitInstance* b)
{
	const bool aUnlocked = a && a->unlocked;
	const bool bUnlocked = b && b->unlocked;
	if(aUnlocked != bUnlocked)
		return aUnlocked ? -1 : 1;
	// Both sides have the same state from here on, so an unlocked first hero means that neither
	// pointer is null.
	if(aUnlocked) {
		const float aPower = a->Power();
		const float bPower = b->Power();
		if(aPower != bPower)
			return aPower > bPower ? -1 : 1;
	}
	else if(a && b) {
		const int aLeft = a->ShardsLeft();
		const int bLeft = b->ShardsLeft();
		if(aLeft != bLeft)
			return aLeft < bLeft ? -1 : 1;
	}
	// Reached on equal power, equal shards or a null side; a missing hero takes part with id 0.
	const int aId = HeroId(a);
	const int bId = HeroId(b);
	return aId == bId ? 0 : aId > bId ? -1 : 1;
}



int ListHandler::SortRoster(const UnitInstance* a, const UnitInstance* b)
{
	// One key per hero, compared whole, so that the order is a strict weak
	// ordering even where two heroes tie on every rule but their ids.
	auto key = [](const UnitInstance* hero) {
		// The first number is the group and outranks the rest. Parts a group does not use are
		// filled with zeros, and each return must build the same tuple type, hence 0.f.
		if(!hero || !hero->unit)
			return std::make_tuple(3, 0.f, 0, INT_MAX);
		// Tested before the unlocked flag, so a hero that can be unlocked lands in group 0
		// whatever that flag says.
		if(hero->CanBeUnlocked())
			return std::make_tuple(0, 0.f, hero->ShardsLeft(), -hero->unit->id);
		if(hero->unlocked)
			return std::make_tuple(1, -hero->Power(), 0, -hero->unit->id);
		return std::make_tuple(2, 0.f, hero->ShardsLeft(), -hero->unit->id);
	};
	const auto first = key(a);
	const auto second = key(b);
	return first < second ? -1 : second < first ? 1 : 0;
}



int ListHandler::SortUnitsByRange(const UnitInstance* a, const UnitInstance* b)
{
	// The sign is dropped: priorities -3 and 3 tie, and -5 comes before 3. A missing hero counts
	// as 0.
	const int aRange = std::abs(MeleePriority(a));
	const int bRange = std::abs(MeleePriority(b));
	return aRange == bRange ? 0 : aRange > bRange ? -1 : 1;
}



int ListHandler::SortItemsByOwned(const ItemQuantity* a, const ItemQuantity* b)
{
	// Read as a key (owned or not) so that the order is a strict weak one even
	// for counts below zero, which a comparison of the two counts is not.
	const bool aOwned = a && a->quantity >= 1;
	const bool bOwned = b && b->quantity >= 1;
	return aOwned == bOwned ? 0 : aOwned ? -1 : 1;
}



int ListHandler::SortRewardsByProbability(const ProbabilityReward& a, const ProbabilityReward& b)
{
	if(a.probability != b.probability)
		return a.probability < b.probability ? -1 : 1;
	auto typeKey = [](const ProbabilityReward& reward) {
		const ItemType* type = reward.item ? reward.item->itemType : nullptr;
		// The leading 0 or 1 places a missing type after any id, so the 0 in its second part is
		// never weighed against a real one.
		return type ? std::make_tuple(0, type->id) : std::make_tuple(1, 0);
	};
	const auto first = typeKey(a);
	const auto second = typeKey(b);
	return first < second ? -1 : second < first ? 1 : 0;
}
