/*
 * Builds list objects out of their inner members and reads them back into plain vectors. Both list
 * builders end in MakeList, and both list readers start with ListMember, which checks the wrapper
 * and hands back pointers into it; each reader then checks the kind of array and that _size fits
 * before it copies. Failures come back as a Result whose message names the member and its class.
 * The name functions work on text alone and share one prefix and suffix.
 */
#include "engine/serial/Lists.h"

#include <utility>

namespace engine::nrbf {

namespace {

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kListSuffix = "]]";

// The size must not exceed the length of the array in items, or the readers here will refuse the
// list.
std::shared_ptr<ClassObject> MakeList(std::string className, MemberType itemsType, Value items, std::int32_t size)
{
	auto list = std::make_shared<ClassObject>(std::move(className), std::string(kCoreLibrary));
	list->Add("_items", std::move(itemsType), std::move(items));
	list->Add("_size", size);
	list->Add("_version", std::int32_t(0));
	return list;
}



// The list a member holds and the number of its entries in use.
struct ListView {
	// Both pointers borrow from the record that was read, so a view must not outlive it or a
	// change to its members.
	const ClassObject* list = nullptr;
	const Value* items = nullptr;
	std::int32_t size = 0;
};

// "member units of class PlayerData", for a message: made only when one is.
std::string Where(const ClassObject& record, std::string_view member)
{
	return "member " + std::string(member) + " of class " + record.className;
}



// Checks from the outside in: the member exists, holds a non-null class object with a list's name,
// and has a readable _size and an _items. The kind of _items is left to the caller, since int and
// record lists differ there.
Result<ListView> ListMember(const ClassObject& record, std::string_view member)
{
	const Member* found = record.Find(member);
	if(!found)
		return Result<ListView>::Failure("class " + record.className + " has no member " + std::string(member));
	const auto* list = std::get_if<std::shared_ptr<ClassObject>>(&found->value);
	if(!list || !*list)
		return Result<ListView>::Failure(Where(record, member) + " is " + KindName(found->value) + ", not a list");
	if(!IsListName((*list)->className))
		return Result<ListView>::Failure(Where(record, member) + " is a " + (*list)->className + ", not a list");
	const Result<std::int32_t> size = (*list)->GetInt32("_size");
	if(!size)
		return Result<ListView>::Failure(Where(record, member) + ": " + size.Error());
	const Member* items = (*list)->Find("_items");
	if(!items)
		return Result<ListView>::Failure(Where(record, member) + " has no _items");
	// The readers cast the size to size_t, where -1 would turn into a huge count, so negatives are
	// refused first.
	if(*size < 0)
		return Result<ListView>::Failure(Where(record, member) + " has a negative _size " + std::to_string(*size));
	return Result<ListView>::Success(ListView{list->get(), &items->value, *size});
}

} // namespace



std::shared_ptr<ClassObject> ListOfInt(std::span<const std::int32_t> values)
{
	return MakeList(ListTypeName("System.Int32", kCoreLibrary), MemberType::PrimitiveArrayOf(PrimitiveType::Int32),
		IntArray(values), static_cast<std::int32_t>(values.size()));
}



std::shared_ptr<ClassObject> ListOfRecords(std::string_view className, std::vector<std::shared_ptr<ClassObject>> records,
	std::string_view libraryName)
{
	auto items = std::make_shared<ObjectArray>();
	items->elementType = MemberType::Class(std::string(className), std::string(libraryName));
	items->values.reserve(records.size());
	// A null record still takes an entry, so it counts towards _size.
	for(std::shared_ptr<ClassObject>& record : records)
		items->values.emplace_back(std::move(record));
	// Taken before the call below, which moves items away.
	const auto size = static_cast<std::int32_t>(items->values.size());
	return MakeList(ListTypeName(className, libraryName),
		MemberType::Class(std::string(className) + "[]", std::string(libraryName)), std::move(items), size);
}



std::shared_ptr<PrimitiveArray> IntArray(std::span<const std::int32_t> values)
{
	auto array = std::make_shared<PrimitiveArray>();
	array->type = PrimitiveType::Int32;
	array->values.assign(values.begin(), values.end());
	return array;
}



Result<std::vector<std::int32_t>> ReadIntList(const ClassObject& record, std::string_view member)
{
	using Ints = std::vector<std::int32_t>;
	const Result<ListView> view = ListMember(record, member);
	if(!view)
		return Result<Ints>::Failure(view.Error());
	const auto* items = std::get_if<std::shared_ptr<PrimitiveArray>>(view->items);
	if(!items || !*items || (*items)->type != PrimitiveType::Int32)
		return Result<Ints>::Failure(Where(record, member) + " holds " + KindName(*view->items)
			+ " as _items, not an Int32 array");
	const std::vector<Value>& values = (*items)->values;
	// The size may be below the capacity: 3 in use of an array of 4 copies the first three, while
	// 5 of 4 is refused.
	if(std::size_t(view->size) > values.size())
		return Result<Ints>::Failure(Where(record, member) + " has _size " + std::to_string(view->size) + " but only "
			+ std::to_string(values.size()) + " items");
	Ints result;
	result.reserve(std::size_t(view->size));
	// std::get throws if an element is of another type, so this relies on the array's values
	// matching the Int32 type checked above.
	for(std::int32_t i = 0; i < view->size; ++i)
		result.push_back(std::get<std::int32_t>(values[i]));
	return Result<Ints>::Success(std::move(result));
}



Result<std::vector<std::shared_ptr<ClassObject>>> ReadRecordList(const ClassObject& record, std::string_view member)
{
	using Records = std::vector<std::shared_ptr<ClassObject>>;
	const Result<ListView> view = ListMember(record, member);
	if(!view)
		return Result<Records>::Failure(view.Error());
	const auto* items = std::get_if<std::shared_ptr<ObjectArray>>(view->items);
	if(!items || !*items)
		return Result<Records>::Failure(Where(record, member) + " holds " + KindName(*view->items)
			+ " as _items, not an array of records");
	const std::vector<Value>& values = (*items)->values;
	if(std::size_t(view->size) > values.size())
		return Result<Records>::Failure(Where(record, member) + " has _size " + std::to_string(view->size) + " but only "
			+ std::to_string(values.size()) + " items");
	Records result;
	result.reserve(std::size_t(view->size));
	for(std::int32_t i = 0; i < view->size; ++i)
	{
		// A null entry keeps its place as an empty pointer, so indexes match the stored list.
		// Other entries share the record rather than copy it.
		if(IsNull(values[i]))
			result.emplace_back();
		else if(const auto* entry = std::get_if<std::shared_ptr<ClassObject>>(&values[i]))
			result.push_back(*entry);
		else
			return Result<Records>::Failure(Where(record, member) + " holds " + KindName(values[i]) + " at entry "
				+ std::to_string(i)
				+ ", not a record");
	}
	return Result<Records>::Success(std::move(result));
}



Result<std::vector<std::int32_t>> ReadIntArray(const ClassObject& record, std::string_view member)
{
	using Ints = std::vector<std::int32_t>;
	const Member* found = record.Find(member);
	if(!found)
		return Result<Ints>::Failure("class " + record.className + " has no member " + std::string(member));
	const auto* array = std::get_if<std::shared_ptr<PrimitiveArray>>(&found->value);
	if(!array || !*array || (*array)->type != PrimitiveType::Int32)
		return Result<Ints>::Failure("member " + std::string(member) + " of class " + record.className + " is "
			+ KindName(found->value) + ", not an Int32 array");
	// A plain array has no separate count of entries in use, so its full length is copied.
	Ints result;
	result.reserve((*array)->values.size());
	for(const Value& value : (*array)->values)
		result.push_back(std::get<std::int32_t>(value));
	return Result<Ints>::Success(std::move(result));
}



bool IsListName(std::string_view name)
{
	// Only the opening is tested; QualifyListName asks for the closing brackets as well.
	return name.starts_with(kListPrefix);
}



std::string ListTypeName(std::string_view elementClass, std::string_view elementLibrary)
{
	std::string name(kListPrefix);
	name += elementClass;
	if(!elementLibrary.empty())
	{
		name += ", ";
		name += elementLibrary;
	}
	name += kListSuffix;
	return name;
}



std::string QualifyListName(std::string_view name, std::string_view libraryName)
{
	// The length test keeps the subtraction below from wrapping around.
	if(!name.starts_with(kListPrefix) || !name.ends_with(kListSuffix)
			|| name.size() < kListPrefix.size() + kListSuffix.size())
		return std::string(name);
	const std::string_view element = name.substr(kListPrefix.size(), name.size() - kListPrefix.size() - kListSuffix.size());
	// A comma anywhere in the element counts as a library already given. With the library Game,
	// the element UnitData becomes "UnitData, Game"; an empty library leaves the name as it was.
	if(element.find(',') != std::string_view::npos)
		return std::string(name);
	return ListTypeName(element, libraryName);
}

} // namespace engine::nrbf
