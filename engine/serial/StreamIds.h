// The object ids of a stream as the platform's formatter gives them, for the
// writers of the format: one counter for objects, libraries and strings. A
// look-up of an object takes a number from the counter every time, even for
// an object that has an id already, except a repeat of the look-up just
// before; doing the same keeps the ids where the formatter's would be.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace engine::nrbf {

class StreamIds {
public:
	struct Id {
		std::int32_t id;
		// Seen for the first time: its record is still to be written.
		bool isNew;
	};

	// The id of the object at the address.
	Id Of(const void* address);
	// A number for what is never looked up again: a string in place, or an
	// object that nothing else refers to.
	std::int32_t Once();
	// A number for a library.
	std::int32_t ForLibrary();

private:
	std::int32_t next = 1;
	// The object of the last look-up.
	const void* previous = nullptr;
	std::unordered_map<const void*, std::int32_t> ids;
};



inline StreamIds::Id StreamIds::Of(const void* address)
{
	if(address == previous)
		return {ids.at(address), false};
	previous = address;
	const std::int32_t counter = next++;
	const auto [it, added] = ids.emplace(address, counter);
	return {it->second, added};
}



inline std::int32_t StreamIds::Once()
{
	previous = nullptr;
	return next++;
}



inline std::int32_t StreamIds::ForLibrary()
{
	return next++;
}

} // namespace engine::nrbf
