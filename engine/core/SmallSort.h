// A stable sort for the short lists the battle sorts many times a round (a
// team's four slots, a handful of candidate plans, a unit's lasting effects):
// an insertion sort, which needs no buffer where std::stable_sort takes one
// from the heap on every call. Equal elements keep their order, so with a
// strict weak ordering it gives exactly what std::stable_sort gives.
#pragma once

#include <iterator>
#include <utility>

namespace engine {

template <class Iterator, class Less>
void StableSortSmall(Iterator first, Iterator last, Less less)
{
	if(first == last)
		return;
	for(Iterator next = std::next(first); next != last; ++next)
	{
		auto moving = std::move(*next);
		Iterator hole = next;
		for(Iterator before = std::prev(hole); less(moving, *before); --before)
		{
			*hole = std::move(*before);
			hole = before;
			if(before == first)
				break;
		}
		*hole = std::move(moving);
	}
}

} // namespace engine
