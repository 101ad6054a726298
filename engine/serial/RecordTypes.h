// The numbers of the stream's record types, and the sizes of the primitives a
// save holds, shared by the readers of the format.
#pragma once

#include "engine/serial/Value.h"

#include <cstddef>
#include <cstdint>

namespace engine::nrbf {

enum RecordType : std::uint8_t {
	SerializationHeader = 0,
	ClassWithId = 1,
	SystemClassWithMembers = 2,
	ClassWithMembers = 3,
	SystemClassWithMembersAndTypes = 4,
	ClassWithMembersAndTypes = 5,
	BinaryObjectString = 6,
	BinaryArray = 7,
	MemberPrimitiveTyped = 8,
	MemberReference = 9,
	ObjectNull = 10,
	MessageEnd = 11,
	BinaryLibrary = 12,
	ObjectNullMultiple256 = 13,
	ObjectNullMultiple = 14,
	ArraySinglePrimitive = 15,
	ArraySingleObject = 16,
	ArraySingleString = 17,
	MethodCall = 21,
	MethodReturn = 22
};

// The bytes of a primitive of a type a save may hold; 0 for the others.
inline std::size_t PrimitiveSize(PrimitiveType type)
{
	switch(type)
	{
		case PrimitiveType::Boolean: return 1;
		case PrimitiveType::Int32:
		case PrimitiveType::Single: return 4;
		case PrimitiveType::Int64:
		case PrimitiveType::UInt64:
		case PrimitiveType::Double: return 8;
		default: return 0;
	}
}

} // namespace engine::nrbf
