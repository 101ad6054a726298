// A save stream read in place: the objects it defines found by id, their
// members' values left in the bytes and read when asked for, with nothing
// allocated per object. Loading the player's file takes a few microseconds
// this way, where building the value model of Reader.h takes a good part of
// a millisecond.
//
// It reads streams shaped as the game's writer and the platform's formatter
// shape them (objects at the top level, strings in place, references between
// them) and holds them to every check Read makes: the same limits, the same
// declared types, no ring of references, no chain nested too deep. Anything
// else, a damaged file or merely one laid out another way, gets no view; the
// value-model reader then reads it and says what is wrong. So whatever a
// view accepts, Read accepts too, with the same values.
#pragma once

#include "engine/serial/Value.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine::nrbf {

class StreamView {
public:
	// The declared type of a member or of an array's elements.
	struct Declared {
		BinaryType kind = BinaryType::Object;
		PrimitiveType primitive = PrimitiveType::Int32;
		// A class type named as an array, such as "ItemData[]".
		bool arrayClass = false;
	};
	struct MemberInfo {
		std::string_view name;
		Declared type;
	};
	// What a member or an array element holds: a primitive in the bytes, a
	// string, another object, or null. The kinds take four bytes, which the
	// padding of their structs leaves free anyway: the compiler takes a store
	// of a single byte to change anything, and would read every position
	// and size again after each slot or object the scan makes.
	enum class SlotKind : std::uint32_t { Null, Primitive, String, Object };
	struct Slot {
		SlotKind kind = SlotKind::Null;
		// Primitive: where its bytes are; String: where its text is.
		std::uint32_t offset = 0;
		// String: the text's length; Object: the object's index; a reference's
		// id while the stream is read.
		std::int32_t value = 0;
	};
	enum class ObjectKind : std::uint32_t { Class, PrimitiveArray, ObjectArray, String };
	struct ObjectInfo {
		ObjectKind kind = ObjectKind::Class;
		// Class: its members' slots; ObjectArray: its elements' slots.
		std::uint32_t firstSlot = 0;
		std::uint32_t slots = 0;
		// Class: its class.
		std::uint32_t classIndex = 0;
		// PrimitiveArray: its element type, values and count; String: its text.
		PrimitiveType primitive = PrimitiveType::Int32;
		std::uint32_t offset = 0;
		std::uint32_t length = 0;
		// ObjectArray: its declared element type.
		Declared element;
	};

	// The view of a stream, or none when Read would refuse it or it is laid
	// out in a way the view does not read.
	static std::optional<StreamView> Of(std::span<const std::uint8_t> bytes);

	// The root class object, and every object by its index.
	std::uint32_t Root() const;
	std::size_t ObjectCount() const;
	const ObjectInfo& Object(std::uint32_t index) const;
	// The class of a class object, and its members with their slots, in the
	// order of the stream.
	std::string_view ClassName(const ObjectInfo& object) const;
	std::span<const MemberInfo> Members(const ObjectInfo& object) const;
	std::span<const Slot> Slots(const ObjectInfo& object) const;

	// Values. A primitive slot is read as the type its member declares.
	bool Bool(const Slot& slot) const;
	std::int32_t Int32(const Slot& slot) const;
	std::uint64_t UInt64(const Slot& slot) const;
	float Single(const Slot& slot) const;
	std::string_view Text(const Slot& slot) const;
	// The Int32 elements of a primitive array.
	std::int32_t Int32Element(const ObjectInfo& array, std::size_t index) const;

private:
	struct ClassInfo {
		std::string_view className;
		std::uint32_t firstMember = 0;
		std::uint32_t members = 0;
	};
	class Scanner;

	std::span<const std::uint8_t> bytes;
	std::uint32_t root = 0;
	std::vector<ClassInfo> classes;
	std::vector<MemberInfo> members;
	std::vector<ObjectInfo> objects;
	std::vector<Slot> slots;
};



// The reads of the view, inline: loading a save makes about a thousand.
namespace detail {

// A value of the stream's byte order read from where it stands.
template <class T>
T Load(const std::uint8_t* at)
{
	T value;
	std::memcpy(&value, at, sizeof(T));
	if constexpr(std::endian::native == std::endian::big)
	{
		std::uint8_t* raw = reinterpret_cast<std::uint8_t*>(&value);
		std::reverse(raw, raw + sizeof(T));
	}
	return value;
}

} // namespace detail



inline std::uint32_t StreamView::Root() const
{
	return root;
}



inline std::size_t StreamView::ObjectCount() const
{
	return objects.size();
}



inline const StreamView::ObjectInfo& StreamView::Object(std::uint32_t index) const
{
	return objects[index];
}



inline std::string_view StreamView::ClassName(const ObjectInfo& object) const
{
	return classes[object.classIndex].className;
}



inline std::span<const StreamView::MemberInfo> StreamView::Members(const ObjectInfo& object) const
{
	const ClassInfo& info = classes[object.classIndex];
	return {members.data() + info.firstMember, info.members};
}



inline std::span<const StreamView::Slot> StreamView::Slots(const ObjectInfo& object) const
{
	return {slots.data() + object.firstSlot, object.slots};
}



inline bool StreamView::Bool(const Slot& slot) const
{
	return bytes[slot.offset] == 1;
}



inline std::int32_t StreamView::Int32(const Slot& slot) const
{
	return detail::Load<std::int32_t>(bytes.data() + slot.offset);
}



inline std::uint64_t StreamView::UInt64(const Slot& slot) const
{
	return detail::Load<std::uint64_t>(bytes.data() + slot.offset);
}



inline float StreamView::Single(const Slot& slot) const
{
	return detail::Load<float>(bytes.data() + slot.offset);
}



inline std::string_view StreamView::Text(const Slot& slot) const
{
	return {reinterpret_cast<const char*>(bytes.data() + slot.offset), std::size_t(slot.value)};
}



inline std::int32_t StreamView::Int32Element(const ObjectInfo& array, std::size_t index) const
{
	return detail::Load<std::int32_t>(bytes.data() + array.offset + 4 * index);
}

} // namespace engine::nrbf
