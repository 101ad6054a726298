#include "game/model/CollectionItem.h"

CollectionItem::CollectionItem(const BattleItem* item, int itemLevel, int itemsCollected)
	: item(item), itemLevel(itemLevel), itemsCollected(itemsCollected)
{
}
