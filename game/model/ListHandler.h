// The orders the screens show lists in, each a three-way comparison as the
// lists' sorts take it (-1: the first before the second, 1: after, 0: tie)
// and a strict weak ordering, so that a stable sort keeps ties in list order.
#pragma once

class CollectionItem;

class ListHandler {
public:
	ListHandler() = delete;

	// Unlocked records before locked ones, then rarer items first, then lower
	// item ids. An empty record or one without an item comes last.
	static int SortCollectionItems(const CollectionItem* a, const CollectionItem* b);
};
