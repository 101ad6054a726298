#include "game/model/ListHandler.h"

#include "game/model/Adventurer.h"
#include "game/model/CollectionItem.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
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



int ListHandler::SortTeamSelect(const UnitInstance* a, const UnitInstance* b)
{
	const bool aUnlocked = a && a->unlocked;
	const bool bUnlocked = b && b->unlocked;
	if(aUnlocked != bUnlocked)
		return aUnlocked ? -1 : 1;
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
	const int aId = HeroId(a);
	const int bId = HeroId(b);
	return aId == bId ? 0 : aId > bId ? -1 : 1;
}



int ListHandler::SortUnitsByRange(const UnitInstance* a, const UnitInstance* b)
{
	const int aRange = std::abs(MeleePriority(a));
	const int bRange = std::abs(MeleePriority(b));
	return aRange == bRange ? 0 : aRange > bRange ? -1 : 1;
}
