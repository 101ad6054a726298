// The platform's generic list and int array as the save holds them, so that
// the save code can say ListOfInt(ids) or ReadRecordList(player, "units")
// instead of spelling out the list's inner members.
//
// A list is a system class named System.Collections.Generic.List`1[[E, L]]
// with the members _items (an array whose length is the capacity), _size (the
// entries in use) and _version. A list of records built here leaves L out of
// its name when the records belong to the library the stream is written for;
// Write fills it in.
#pragma once

#include "engine/serial/Result.h"
#include "engine/serial/Value.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// Builders. Records of a list may be null; the list's capacity is its size.
std::shared_ptr<ClassObject> ListOfInt(std::span<const std::int32_t> values);
std::shared_ptr<ClassObject> ListOfRecords(std::string_view className, std::vector<std::shared_ptr<ClassObject>> records,
	std::string_view libraryName = {});
std::shared_ptr<PrimitiveArray> IntArray(std::span<const std::int32_t> values);

// Reads of a member holding a list or an int[]. They fail, naming the member,
// when it is absent, null, not such a list, or claims more entries (_size)
// than its array holds. Records of a list may come back null.
Result<std::vector<std::int32_t>> ReadIntList(const ClassObject& record, std::string_view member);
Result<std::vector<std::shared_ptr<ClassObject>>> ReadRecordList(const ClassObject& record, std::string_view member);
Result<std::vector<std::int32_t>> ReadIntArray(const ClassObject& record, std::string_view member);

// Whether a class name is a generic list's.
bool IsListName(std::string_view name);
// The name of a generic list of the element type; an empty library leaves it out.
std::string ListTypeName(std::string_view elementClass, std::string_view elementLibrary);
// A list name whose element has no library gets the one given; other names stay as they are.
std::string QualifyListName(std::string_view name, std::string_view libraryName);

} // namespace engine::nrbf
