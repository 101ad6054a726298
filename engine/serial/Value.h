// The value model of a save stream: class objects with named, typed members,
// arrays, strings and primitives. The reader builds it from bytes and the
// writer turns it back into bytes; the save code maps it onto the game's own
// records and never sees a byte of the format.
//
// Objects are held by shared pointer, so an object that two members refer to
// (the running stage attempt's current enemy group is also one of its list's
// entries) stays one object through a read and a write.
#pragma once

#include "engine/serial/Result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::nrbf {

// The core library's full name, which qualifies system types such as the
// generic list and its int elements.
inline constexpr std::string_view kCoreLibrary =
	"mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Primitive kinds with the format's numbers. Only the ones the value model can
// hold are read or written; the others are named for error messages.
enum class PrimitiveType : std::uint8_t {
	Boolean = 1,
	Byte = 2,
	Char = 3,
	Decimal = 5,
	Double = 6,
	Int16 = 7,
	Int32 = 8,
	Int64 = 9,
	SByte = 10,
	Single = 11,
	TimeSpan = 12,
	DateTime = 13,
	UInt16 = 14,
	UInt32 = 15,
	UInt64 = 16,
	Null = 17,
	String = 18
};

// How a member is declared, with the format's numbers.
enum class BinaryType : std::uint8_t {
	Primitive = 0,
	String = 1,
	Object = 2,
	SystemClass = 3,
	Class = 4,
	ObjectArray = 5,
	StringArray = 6,
	PrimitiveArray = 7
};

struct ClassObject;
struct PrimitiveArray;
struct ObjectArray;

// One value: null, a primitive, a string, or an object held by shared pointer
// (an empty pointer also counts as null).
using Value = std::variant<std::monostate, bool, std::int32_t, std::uint64_t, std::int64_t, float, double,
	std::string, std::shared_ptr<ClassObject>, std::shared_ptr<PrimitiveArray>, std::shared_ptr<ObjectArray>>;

// The declared type of a member or of an array's elements.
struct MemberType {
	// Factories for the declarations the save uses.
	static MemberType Primitive(PrimitiveType primitive);
	static MemberType String();
	static MemberType Object();
	// A record class; an empty library stands for the library the stream is written for.
	static MemberType Class(std::string className, std::string libraryName = {});
	// A type of the core library, such as a generic list.
	static MemberType SystemClass(std::string className);
	static MemberType PrimitiveArrayOf(PrimitiveType primitive);

	// A short text such as "Int32" or "class ItemData", for messages.
	std::string Describe() const;

	bool operator==(const MemberType& other) const = default;

	BinaryType kind = BinaryType::Object;
	// For Primitive and PrimitiveArray.
	PrimitiveType primitive = PrimitiveType::Int32;
	// For Class and SystemClass.
	std::string className;
	// For Class only.
	std::string libraryName;
};

struct Member {
	std::string name;
	MemberType type;
	Value value;
};

// An object of a class: a record of the game (its library is the game's, or
// empty for "the library the stream is written for") or a system class such as
// a generic list (library kCoreLibrary).
struct ClassObject {
	ClassObject() = default;
	explicit ClassObject(std::string className, std::string libraryName = {});

	// Append a member whose declared type follows from the value: bool, int32,
	// float, uint64, int64, double, string, a record, a list or an array. A null
	// value needs the explicit form, since nothing says what it would hold.
	ClassObject& Add(std::string name, Value value);
	ClassObject& Add(std::string name, MemberType type, Value value);

	// The member of that name, or nullptr.
	const Member* Find(std::string_view name) const;
	bool IsSystemClass() const;

	// Typed reads of a member; they fail, naming the member, when it is absent
	// or holds a value of another kind. A record member may be null (an empty pointer).
	Result<bool> GetBool(std::string_view name) const;
	Result<std::int32_t> GetInt32(std::string_view name) const;
	Result<std::int64_t> GetInt64(std::string_view name) const;
	Result<std::uint64_t> GetUInt64(std::string_view name) const;
	Result<float> GetFloat(std::string_view name) const;
	Result<double> GetDouble(std::string_view name) const;
	Result<std::string> GetString(std::string_view name) const;
	Result<std::shared_ptr<ClassObject>> GetRecord(std::string_view name) const;

	std::string className;
	std::string libraryName;
	std::vector<Member> members;
};

// An array of one primitive type; every value holds that type.
struct PrimitiveArray {
	PrimitiveType type = PrimitiveType::Int32;
	std::vector<Value> values;
};

// An array of objects, strings or records; elements may be null.
struct ObjectArray {
	MemberType elementType;
	std::vector<Value> values;
};

// The format's name of a primitive type, e.g. "Int32"; "type 4" for numbers it does not define.
std::string PrimitiveName(PrimitiveType type);
// What a value holds, e.g. "Single" or "class object", for messages.
std::string KindName(const Value& value);
bool IsNull(const Value& value);
// Whether the value holds exactly the primitive type.
bool HoldsPrimitive(const Value& value, PrimitiveType type);
// Empty when the value may stand in a member declared so, else why not.
std::string Mismatch(const MemberType& type, const Value& value);

} // namespace engine::nrbf
