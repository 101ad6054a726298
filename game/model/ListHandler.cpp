#include "game/model/ListHandler.h"

#include "game/model/CollectionItem.h"
#include "game/model/Item.h"
#include "game/model/Rarity.h"

#include <climits>
#include <tuple>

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
