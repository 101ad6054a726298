/*
 * Each class returns its own literal through a virtual call, so an ItemShard held as a Currency
 * pointer still answers "ItemShard". A new subclass without an override would report its base's
 * name.
 */
#include "game/model/Item.h"

const char* Item::KindName() const
{
	return "Item";
}

const char* BattleItem::KindName() const
{
	return "BattleItem";
}

const char* Currency::KindName() const
{
	return "Currency";
}

const char* Shard::KindName() const
{
	return "Shard";
}

const char* ItemShard::KindName() const
{
	return "ItemShard";
}

const char* UnitShard::KindName() const
{
	return "UnitShard";
}

const char* DiceItem::KindName() const
{
	return "DiceItem";
}

const char* DropReward::KindName() const
{
	return "DropReward";
}

const char* ShardItem::KindName() const
{
	return "ShardItem";
}

const char* ItemShardReward::KindName() const
{
	return "ItemShardReward";
}
