// The start-up top-up of one of the player's lists of records (heroes,
// inventory, quests, chests, shops, reward cards) against its design list.
// A saved game may come from a build whose design list was shorter, with
// entries added anywhere in it, so a record is matched to its design entry
// by the entry itself (loaded by id), never by position: every entry without
// a record gets one, and no entry gets two. A new record goes where a new
// player's list has it, after the records of the entries before it in the
// design list; records the design no longer lists keep their place.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

// Adds the missing records; Of(record) names a record's design entry and
// Make(entry) builds a record for it (none: the entry gets no record). The
// number of records added.
template <class Record, class Definition, class Of, class Make>
int TopUp(std::vector<std::shared_ptr<Record>>& records, const std::vector<const Definition*>& design, Of of,
	Make make);



template <class Record, class Definition, class Of, class Make>
int TopUp(std::vector<std::shared_ptr<Record>>& records, const std::vector<const Definition*>& design, Of of,
	Make make)
{
	// Entries compared as the type a record names them by.
	using Key = decltype(of(std::declval<const Record&>()));
	std::map<Key, size_t> place;
	for(size_t i = 0; i < design.size(); ++i)
		if(design[i])
			place.emplace(design[i], i);
	std::set<Key> held;
	for(const auto& record : records)
		if(record)
			held.insert(of(*record));

	int added = 0;
	for(size_t i = 0; i < design.size(); ++i) {
		const Key entry = design[i];
		if(!entry || held.count(entry))
			continue;
		std::shared_ptr<Record> record = make(design[i]);
		if(!record)
			continue;
		held.insert(entry);
		// Before the first record of an entry later in the design list.
		auto at = records.begin();
		for(; at != records.end(); ++at) {
			if(!*at)
				continue;
			const auto found = place.find(of(**at));
			if(found != place.end() && found->second > i)
				break;
		}
		records.insert(at, std::move(record));
		++added;
	}
	return added;
}
