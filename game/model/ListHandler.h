// The orders the screens show lists in, each a three-way comparison as the
// lists' sorts take it (-1: the first before the second, 1: after, 0: tie)
// and a strict weak ordering, so that a stable sort keeps ties in list order.
#pragma once

class CollectionItem;
class ItemQuantity;
class ProbabilityReward;
class UnitInstance;

class ListHandler {
public:
	ListHandler() = delete;

	// Unlocked records before locked ones, then rarer items first, then lower
	// item ids. An empty record or one without an item comes last.
	static int SortCollectionItems(const CollectionItem* a, const CollectionItem* b);
	// Owned items: the forge's disassembly list by rarity level ascending,
	// the inventory's by rarity level descending, then lower item ids. An
	// entry without an item comes last.
	static int SortDisassembleItems(const ItemQuantity* a, const ItemQuantity* b);
	static int SortItemsByRarity(const ItemQuantity* a, const ItemQuantity* b);
	// Owned entries (quantity above 0) first, each part by rarity, highest first.
	static int SortItemsByRarityAndOwned(const ItemQuantity* a, const ItemQuantity* b);
	// The team selection's hero list: unlocked heroes first, by power, then
	// by id, both highest first; locked ones by the fewest shards still
	// missing, then by the highest id.
	static int SortTeamSelect(const UnitInstance* a, const UnitInstance* b);
	// The roster: heroes the player can unlock now first, then the unlocked
	// ones by power, then the locked ones by the fewest shards still missing;
	// equal keys put the highest id first. An empty record comes last.
	static int SortRoster(const UnitInstance* a, const UnitInstance* b);
	// A chosen team: the largest absolute melee priority first.
	static int SortUnitsByRange(const UnitInstance* a, const UnitInstance* b);
	// Owned items (at least one copy) before the rest, which includes counts
	// below zero; no order within either group. An empty record is unowned.
	static int SortItemsByOwned(const ItemQuantity* a, const ItemQuantity* b);
	// A chest's odds list: the rarest (smallest chance) first; equal chances
	// by the lower item-type id, an item without a type after those with one.
	static int SortRewardsByProbability(const ProbabilityReward& a, const ProbabilityReward& b);
};
