/*
 * Makes declared types, appends members to class objects, reads them back by name and judges
 * whether a value may stand under a declared type. Adding a member either takes its declared type
 * or derives it from the kind of value given. Typed reads look the member up first and report a
 * missing or unsuitable one as a failed Result. Mismatch rests on IsNull, HoldsPrimitive and the
 * declared kind, and words its answer with Describe and KindName.
 */
#include "engine/serial/Value.h"

#include <utility>

namespace engine::nrbf {

namespace {

// Matches the exact alternative of the variant, with no conversion: an Int32 member read as Int64
// fails. The type argument just names the wanted kind in the message, so it must agree with T.
template <class T>
Result<T> GetAs(const ClassObject& object, std::string_view name, PrimitiveType type)
{
	const Member* member = object.Find(name);
	if(!member)
		return Result<T>::Failure("class " + object.className + " has no member " + std::string(name));
	if(const T* value = std::get_if<T>(&member->value))
		return Result<T>::Success(*value);
	return Result<T>::Failure("member " + std::string(name) + " of class " + object.className + " is "
		+ KindName(member->value) + ", not " + PrimitiveName(type));
}



// The size test comes first because size() - 2 would wrap around for a shorter name and compare
// would then throw.
bool EndsWithBrackets(const std::string& name)
{
	return name.size() >= 2 && name.compare(name.size() - 2, 2, "[]") == 0;
}

} // namespace



MemberType MemberType::Primitive(PrimitiveType primitive)
{
	MemberType type;
	type.kind = BinaryType::Primitive;
	type.primitive = primitive;
	return type;
}



MemberType MemberType::String()
{
	MemberType type;
	type.kind = BinaryType::String;
	return type;
}



MemberType MemberType::Object()
{
	return MemberType();
}



MemberType MemberType::Class(std::string className, std::string libraryName)
{
	MemberType type;
	type.kind = BinaryType::Class;
	type.className = std::move(className);
	type.libraryName = std::move(libraryName);
	return type;
}



MemberType MemberType::SystemClass(std::string className)
{
	MemberType type;
	type.kind = BinaryType::SystemClass;
	type.className = std::move(className);
	return type;
}



MemberType MemberType::PrimitiveArrayOf(PrimitiveType primitive)
{
	MemberType type;
	type.kind = BinaryType::PrimitiveArray;
	type.primitive = primitive;
	return type;
}



std::string MemberType::Describe() const
{
	switch(kind)
	{
		case BinaryType::Primitive:
			return PrimitiveName(primitive);
		case BinaryType::String:
			return "String";
		case BinaryType::Object:
			return "Object";
		case BinaryType::SystemClass:
			return "system class " + className;
		case BinaryType::Class:
			return "class " + className;
		case BinaryType::ObjectArray:
			return "Object[]";
		case BinaryType::StringArray:
			return "String[]";
		case BinaryType::PrimitiveArray:
			return PrimitiveName(primitive) + "[]";
	}
	// Reached by a number cast to the enum that no case covers; 9 gives "type 9".
	return "type " + std::to_string(static_cast<int>(kind));
}



ClassObject::ClassObject(std::string className, std::string libraryName)
	: className(std::move(className)), libraryName(std::move(libraryName))
{
}



// Tests the alternatives one by one for the declared type, then hands over to the three-argument
// form. A null value, an empty pointer included, matches no branch and keeps the default type
// Object.
ClassObject& ClassObject::Add(std::string name, Value value)
{
	MemberType type;
	if(const auto* record = std::get_if<std::shared_ptr<ClassObject>>(&value); record && *record)
	{
		if((*record)->IsSystemClass())
			type = MemberType::SystemClass((*record)->className);
		else
			type = MemberType::Class((*record)->className, (*record)->libraryName);
	}
	else if(const auto* array = std::get_if<std::shared_ptr<PrimitiveArray>>(&value); array && *array)
		type = MemberType::PrimitiveArrayOf((*array)->type);
	else if(const auto* objects = std::get_if<std::shared_ptr<ObjectArray>>(&value); objects && *objects)
	{
		// An array's declared type follows from its elements: records of class "ItemData" give the
		// class "ItemData[]" with the same library, which Mismatch later knows as an array by its
		// brackets.
		const MemberType& element = (*objects)->elementType;
		if(element.kind == BinaryType::String)
			type.kind = BinaryType::StringArray;
		else if(element.kind == BinaryType::Class)
			type = MemberType::Class(element.className + "[]", element.libraryName);
		else if(element.kind == BinaryType::SystemClass)
			type = MemberType::SystemClass(element.className + "[]");
		else
			type.kind = BinaryType::ObjectArray;
	}
	else if(std::holds_alternative<std::string>(value))
		type = MemberType::String();
	else if(std::holds_alternative<bool>(value))
		type = MemberType::Primitive(PrimitiveType::Boolean);
	else if(std::holds_alternative<std::int32_t>(value))
		type = MemberType::Primitive(PrimitiveType::Int32);
	else if(std::holds_alternative<std::uint64_t>(value))
		type = MemberType::Primitive(PrimitiveType::UInt64);
	else if(std::holds_alternative<std::int64_t>(value))
		type = MemberType::Primitive(PrimitiveType::Int64);
	else if(std::holds_alternative<float>(value))
		type = MemberType::Primitive(PrimitiveType::Single);
	else if(std::holds_alternative<double>(value))
		type = MemberType::Primitive(PrimitiveType::Double);
	return Add(std::move(name), std::move(type), std::move(value));
}



// Nothing is checked here: a value that does not fit its type is refused when the writer calls
// Mismatch, and a second member of the same name is stored as well. Members keep the order of
// their adding, which is also the order they are written in.
ClassObject& ClassObject::Add(std::string name, MemberType type, Value value)
{
	members.push_back(Member{std::move(name), std::move(type), std::move(value)});
	return *this;
}



// The first of two equal names wins. The pointer leads into the members vector, so a later Add may
// move the elements and leave it dangling.
const Member* ClassObject::Find(std::string_view name) const
{
	for(const Member& member : members)
		if(member.name == name)
			return &member;
	return nullptr;
}



// Compares the whole library name, version and key included; an object with an empty library name
// is not a system class.
bool ClassObject::IsSystemClass() const
{
	return libraryName == kCoreLibrary;
}



Result<bool> ClassObject::GetBool(std::string_view name) const
{
	return GetAs<bool>(*this, name, PrimitiveType::Boolean);
}



Result<std::int32_t> ClassObject::GetInt32(std::string_view name) const
{
	return GetAs<std::int32_t>(*this, name, PrimitiveType::Int32);
}



Result<std::int64_t> ClassObject::GetInt64(std::string_view name) const
{
	return GetAs<std::int64_t>(*this, name, PrimitiveType::Int64);
}



Result<std::uint64_t> ClassObject::GetUInt64(std::string_view name) const
{
	return GetAs<std::uint64_t>(*this, name, PrimitiveType::UInt64);
}



Result<float> ClassObject::GetFloat(std::string_view name) const
{
	return GetAs<float>(*this, name, PrimitiveType::Single);
}



Result<double> ClassObject::GetDouble(std::string_view name) const
{
	return GetAs<double>(*this, name, PrimitiveType::Double);
}



// Unlike GetRecord, this fails on a null member, since null is not held as a std::string.
Result<std::string> ClassObject::GetString(std::string_view name) const
{
	return GetAs<std::string>(*this, name, PrimitiveType::String);
}



// Null is a success here, however it is held: the first test returns an empty record pointer as it
// is, and the IsNull test turns a monostate or an empty array pointer into nullptr. Callers must
// test the pointer even after a success.
Result<std::shared_ptr<ClassObject>> ClassObject::GetRecord(std::string_view name) const
{
	using Record = std::shared_ptr<ClassObject>;
	const Member* member = Find(name);
	if(!member)
		return Result<Record>::Failure("class " + className + " has no member " + std::string(name));
	if(const Record* record = std::get_if<Record>(&member->value))
		return Result<Record>::Success(*record);
	if(IsNull(member->value))
		return Result<Record>::Success(nullptr);
	return Result<Record>::Failure("member " + std::string(name) + " of class " + className + " is "
		+ KindName(member->value) + ", not a record");
}



std::string PrimitiveName(PrimitiveType type)
{
	switch(type)
	{
		case PrimitiveType::Boolean: return "Boolean";
		case PrimitiveType::Byte: return "Byte";
		case PrimitiveType::Char: return "Char";
		case PrimitiveType::Decimal: return "Decimal";
		case PrimitiveType::Double: return "Double";
		case PrimitiveType::Int16: return "Int16";
		case PrimitiveType::Int32: return "Int32";
		case PrimitiveType::Int64: return "Int64";
		case PrimitiveType::SByte: return "SByte";
		case PrimitiveType::Single: return "Single";
		case PrimitiveType::TimeSpan: return "TimeSpan";
		case PrimitiveType::DateTime: return "DateTime";
		case PrimitiveType::UInt16: return "UInt16";
		case PrimitiveType::UInt32: return "UInt32";
		case PrimitiveType::UInt64: return "UInt64";
		case PrimitiveType::Null: return "Null";
		case PrimitiveType::String: return "String";
	}
	return "type " + std::to_string(static_cast<int>(type));
}



// The null test has to come first, or an empty record pointer would be reported as "class object".
// The last return needs no test because the object array is the one alternative left.
std::string KindName(const Value& value)
{
	if(IsNull(value))
		return "null";
	if(std::holds_alternative<bool>(value))
		return "Boolean";
	if(std::holds_alternative<std::int32_t>(value))
		return "Int32";
	if(std::holds_alternative<std::uint64_t>(value))
		return "UInt64";
	if(std::holds_alternative<std::int64_t>(value))
		return "Int64";
	if(std::holds_alternative<float>(value))
		return "Single";
	if(std::holds_alternative<double>(value))
		return "Double";
	if(std::holds_alternative<std::string>(value))
		return "String";
	if(std::holds_alternative<std::shared_ptr<ClassObject>>(value))
		return "class object";
	if(std::holds_alternative<std::shared_ptr<PrimitiveArray>>(value))
		return "primitive array";
	return "object array";
}



// An empty pointer is null, but false, 0 and an empty string are values.
bool IsNull(const Value& value)
{
	if(std::holds_alternative<std::monostate>(value))
		return true;
	if(const auto* record = std::get_if<std::shared_ptr<ClassObject>>(&value))
		return !*record;
	if(const auto* array = std::get_if<std::shared_ptr<PrimitiveArray>>(&value))
		return !*array;
	if(const auto* objects = std::get_if<std::shared_ptr<ObjectArray>>(&value))
		return !*objects;
	return false;
}



bool HoldsPrimitive(const Value& value, PrimitiveType type)
{
	switch(type)
	{
		case PrimitiveType::Boolean: return std::holds_alternative<bool>(value);
		case PrimitiveType::Int32: return std::holds_alternative<std::int32_t>(value);
		case PrimitiveType::Int64: return std::holds_alternative<std::int64_t>(value);
		case PrimitiveType::UInt64: return std::holds_alternative<std::uint64_t>(value);
		case PrimitiveType::Single: return std::holds_alternative<float>(value);
		case PrimitiveType::Double: return std::holds_alternative<double>(value);
		// Kinds without an alternative in Value, such as Byte or Char, do not match. String lands
		// here too, so strings are recognised by their declared kind, as Mismatch does.
		default: return false;
	}
}



// Compares kinds, not class names: a record of one class fits a member declared as another. fits
// starts as false, so a kind number outside the enum is refused.
std::string Mismatch(const MemberType& type, const Value& value)
{
	bool fits = false;
	switch(type.kind)
	{
		case BinaryType::Primitive:
			fits = HoldsPrimitive(value, type.primitive);
			break;
		case BinaryType::String:
			fits = IsNull(value) || std::holds_alternative<std::string>(value);
			break;
		case BinaryType::Object:
			fits = true;
			break;
		case BinaryType::SystemClass:
		case BinaryType::Class:
			// An array type such as "ItemData[]" is declared as a class too.
			if(EndsWithBrackets(type.className))
				fits = IsNull(value) || std::holds_alternative<std::shared_ptr<ObjectArray>>(value)
					|| std::holds_alternative<std::shared_ptr<PrimitiveArray>>(value);
			else
				fits = IsNull(value) || std::holds_alternative<std::shared_ptr<ClassObject>>(value);
			break;
		// The element type is not looked at, so an array of strings or records fits too.
		case BinaryType::ObjectArray:
			fits = IsNull(value) || std::holds_alternative<std::shared_ptr<ObjectArray>>(value);
			break;
		case BinaryType::StringArray:
		{
			const auto* array = std::get_if<std::shared_ptr<ObjectArray>>(&value);
			// IsNull has already accepted an empty pointer, so the right side dereferences one
			// that points to an array.
			fits = IsNull(value) || (array && (*array)->elementType.kind == BinaryType::String);
			break;
		}
		case BinaryType::PrimitiveArray:
		{
			const auto* array = std::get_if<std::shared_ptr<PrimitiveArray>>(&value);
			// An Int32 array does not fit a member declared "Single[]".
			fits = IsNull(value) || (array && (*array)->type == type.primitive);
			break;
		}
	}
	if(fits)
		return {};
	return "declared " + type.Describe() + " but holds " + KindName(value);
}

} // namespace engine::nrbf
