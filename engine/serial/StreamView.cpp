#include "engine/serial/StreamView.h"

#include "engine/serial/Reader.h"
#include "engine/serial/RecordTypes.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace engine::nrbf {

namespace {

// Thrown inside the scanner only: the stream gets no view.
struct NoView {};

[[noreturn]] void Refuse()
{
	throw NoView{};
}

bool EndsWithBrackets(std::string_view name)
{
	return name.ends_with("[]");
}

// A save names one library or two; a stream naming more is left to Read,
// as the view looks libraries up one by one.
constexpr std::size_t kMaxLibraries = 16;
// Member names of a class are compared pairwise up to this many, sorted beyond.
constexpr std::int32_t kPairwiseMembers = 32;

} // namespace



// One pass over the bytes, as Read makes it, noting where each object's values
// are instead of copying them out; then the references resolved, the declared
// types and the shape of the graph checked as Read checks them.
class StreamView::Scanner {
public:
	Scanner(StreamView& view, std::span<const std::uint8_t> bytes);

	void Run();

private:
	// Raw reads; each refuses the stream when the bytes run out.
	std::size_t Left() const;
	void Need(std::size_t count) const;
	std::uint8_t Byte();
	std::int32_t Int32();
	std::int32_t Count();
	std::string_view LengthPrefixed();
	PrimitiveType PrimitiveTypeByte();
	BinaryType BinaryTypeByte();
	// The declared type that follows a type byte; the names it carries add to
	// what an object of the class takes in memory.
	Declared TypeInfo(BinaryType kind, std::size_t& nameBytes);
	std::string_view LibraryName(std::int32_t id) const;

	// Records.
	void Library();
	void TopLevel(std::uint8_t type);
	void ClassRecord(std::uint8_t type);
	void PrimitiveArrayRecord(std::int32_t id, PrimitiveType type, std::int32_t length);
	void ObjectArrayRecord(std::int32_t id, Declared element, std::int32_t length);
	void ArrayRecord(std::uint8_t type);
	// A string with an id of its own, and a slot holding it.
	Slot String();
	// The record in a member's or an element's place; a run of nulls only
	// where an array allows it.
	Slot Value(std::int64_t* nullRun);

	// A new object under the id.
	ObjectInfo& Define(std::int32_t id, ObjectKind kind);
	void Spend(std::size_t memory);

	// After the last record.
	void Resolve();
	void Resolve(Slot& slot, const Declared& type);
	bool Fits(const Declared& type, const Slot& slot) const;
	void CheckGraph() const;

	// What Read keeps of a class the first time it comes.
	struct ClassCost {
		// The id of the object that came with it, which ClassWithId names.
		std::int32_t id = 0;
		std::size_t minimumValueBytes = 0;
		std::size_t objectBytes = 0;
	};

	StreamView& view;
	std::span<const std::uint8_t> bytes;
	std::size_t position = 0;
	std::size_t spent = 0;
	std::size_t nullAllowance = kMaxUnbackedNulls;
	std::vector<std::pair<std::int32_t, std::string_view>> libraries;
	std::vector<ClassCost> costs;
	// Object index by id; every id that defines something takes five bytes of
	// the stream at least, so a writer that counts ids up from 1 stays within
	// a fifth of its size.
	std::vector<std::int32_t> indexOf;
	std::int32_t rootId = 0;
};



StreamView::Scanner::Scanner(StreamView& view, std::span<const std::uint8_t> bytes)
	: view(view), bytes(bytes), indexOf(bytes.size() / 4 + 16, -1)
{
	view.bytes = bytes;
	// About what the game's files hold for their size.
	view.objects.reserve(bytes.size() / 40 + 8);
	view.slots.reserve(bytes.size() / 10 + 16);
	view.classes.reserve(32);
	view.members.reserve(256);
	costs.reserve(32);
}



void StreamView::Scanner::Run()
{
	if(Byte() != SerializationHeader)
		Refuse();
	rootId = Int32();
	Int32();
	const std::int32_t major = Int32();
	const std::int32_t minor = Int32();
	if(major != 1 || minor != 0)
		Refuse();
	while(true)
	{
		const std::uint8_t type = Byte();
		if(type == MessageEnd)
			break;
		if(type == BinaryLibrary)
			Library();
		else
			TopLevel(type);
	}
	if(position != bytes.size())
		Refuse();

	Resolve();
	CheckGraph();

	if(rootId <= 0 || std::size_t(rootId) >= indexOf.size() || indexOf[rootId] < 0)
		Refuse();
	view.root = static_cast<std::uint32_t>(indexOf[rootId]);
	if(view.objects[view.root].kind != ObjectKind::Class)
		Refuse();
}



std::size_t StreamView::Scanner::Left() const
{
	return bytes.size() - position;
}



void StreamView::Scanner::Need(std::size_t count) const
{
	if(Left() < count)
		Refuse();
}



std::uint8_t StreamView::Scanner::Byte()
{
	Need(1);
	return bytes[position++];
}



std::int32_t StreamView::Scanner::Int32()
{
	Need(4);
	std::uint32_t value;
	std::memcpy(&value, bytes.data() + position, 4);
	position += 4;
	if constexpr(std::endian::native == std::endian::big)
		value = __builtin_bswap32(value);
	return static_cast<std::int32_t>(value);
}



std::int32_t StreamView::Scanner::Count()
{
	const std::int32_t count = Int32();
	if(count < 0)
		Refuse();
	return count;
}



std::string_view StreamView::Scanner::LengthPrefixed()
{
	std::uint32_t length = 0;
	for(int shift = 0;; shift += 7)
	{
		if(shift == 35)
			Refuse();
		const std::uint8_t part = Byte();
		length |= std::uint32_t(part & 0x7F) << shift;
		if(!(part & 0x80))
		{
			if(shift == 28 && part > 0x07)
				Refuse();
			break;
		}
	}
	if(length > Left())
		Refuse();
	const std::string_view text(reinterpret_cast<const char*>(bytes.data() + position), length);
	position += length;
	return text;
}



PrimitiveType StreamView::Scanner::PrimitiveTypeByte()
{
	const std::uint8_t raw = Byte();
	const auto type = static_cast<PrimitiveType>(raw);
	if(raw == 0 || raw == 4 || raw > 18 || !PrimitiveSize(type))
		Refuse();
	return type;
}



BinaryType StreamView::Scanner::BinaryTypeByte()
{
	const std::uint8_t raw = Byte();
	if(raw > 7)
		Refuse();
	return static_cast<BinaryType>(raw);
}



StreamView::Declared StreamView::Scanner::TypeInfo(BinaryType kind, std::size_t& nameBytes)
{
	Declared type;
	type.kind = kind;
	switch(kind)
	{
		case BinaryType::Primitive:
		case BinaryType::PrimitiveArray:
			type.primitive = PrimitiveTypeByte();
			break;
		case BinaryType::SystemClass:
		case BinaryType::Class:
		{
			const std::string_view name = LengthPrefixed();
			type.arrayClass = EndsWithBrackets(name);
			nameBytes += name.size();
			if(kind == BinaryType::Class)
				nameBytes += LibraryName(Int32()).size();
			break;
		}
		default:
			break;
	}
	return type;
}



std::string_view StreamView::Scanner::LibraryName(std::int32_t id) const
{
	for(const auto& [known, name] : libraries)
		if(known == id)
			return name;
	Refuse();
}



void StreamView::Scanner::Library()
{
	const std::int32_t id = Int32();
	const std::string_view name = LengthPrefixed();
	if(libraries.size() == kMaxLibraries)
		Refuse();
	for(const auto& library : libraries)
		if(library.first == id)
			Refuse();
	libraries.emplace_back(id, name);
}



void StreamView::Scanner::TopLevel(std::uint8_t type)
{
	switch(type)
	{
		case ClassWithId:
		case SystemClassWithMembersAndTypes:
		case ClassWithMembersAndTypes:
			ClassRecord(type);
			return;
		case BinaryArray:
		case ArraySinglePrimitive:
		case ArraySingleObject:
		case ArraySingleString:
			ArrayRecord(type);
			return;
		case BinaryObjectString:
			String();
			return;
		default:
			// Classes without member types, and what Read refuses here.
			Refuse();
	}
}



void StreamView::Scanner::ClassRecord(std::uint8_t type)
{
	const std::int32_t id = Int32();
	std::uint32_t classIndex = 0;
	if(type == ClassWithId)
	{
		// The class came with the object of that id, defined before.
		const std::int32_t metadataId = Int32();
		if(metadataId <= 0 || std::size_t(metadataId) >= indexOf.size() || indexOf[metadataId] < 0)
			Refuse();
		const ObjectInfo& first = view.objects[std::size_t(indexOf[metadataId])];
		if(first.kind != ObjectKind::Class || costs[first.classIndex].id != metadataId)
			Refuse();
		classIndex = first.classIndex;
	}
	else
	{
		ClassInfo info;
		info.className = LengthPrefixed();
		const std::int32_t count = Count();
		if(std::size_t(count) * 2 > Left())
			Refuse();
		Spend(std::size_t(count) * (sizeof(std::string) + sizeof(MemberType)));
		info.firstMember = static_cast<std::uint32_t>(view.members.size());
		info.members = static_cast<std::uint32_t>(count);
		for(std::int32_t i = 0; i < count; ++i)
		{
			MemberInfo member;
			member.name = LengthPrefixed();
			// Read finds a member by its first name; a class naming one twice is
			// left to it.
			if(count <= kPairwiseMembers)
				for(std::uint32_t j = info.firstMember; j < view.members.size(); ++j)
					if(view.members[j].name == member.name)
						Refuse();
			view.members.push_back(member);
		}
		const std::span<MemberInfo> declared(view.members.data() + info.firstMember, info.members);
		if(count > kPairwiseMembers)
		{
			std::vector<std::string_view> names;
			names.reserve(declared.size());
			for(const MemberInfo& member : declared)
				names.push_back(member.name);
			std::sort(names.begin(), names.end());
			if(std::adjacent_find(names.begin(), names.end()) != names.end())
				Refuse();
		}
		for(MemberInfo& member : declared)
			member.type.kind = BinaryTypeByte();
		ClassCost cost;
		cost.id = id;
		cost.objectBytes = sizeof(ClassObject);
		for(MemberInfo& member : declared)
		{
			std::size_t nameBytes = 0;
			member.type = TypeInfo(member.type.kind, nameBytes);
			cost.minimumValueBytes += member.type.kind == BinaryType::Primitive ? PrimitiveSize(member.type.primitive) : 1;
			cost.objectBytes += sizeof(Member) + member.name.size() + nameBytes;
		}
		if(type == ClassWithMembersAndTypes)
			LibraryName(Int32());
		// A second class under an id would come with a second object under it,
		// which Define refuses.
		info.firstObjectMember = static_cast<std::uint32_t>(view.objectMembers.size());
		for(std::uint32_t i = 0; i < info.members; ++i)
			if(declared[i].type.kind != BinaryType::Primitive)
				view.objectMembers.push_back(i);
		info.objectMembers = static_cast<std::uint32_t>(view.objectMembers.size()) - info.firstObjectMember;
		classIndex = static_cast<std::uint32_t>(view.classes.size());
		view.classes.push_back(info);
		costs.push_back(cost);
	}

	const ClassInfo& info = view.classes[classIndex];
	const ClassCost& cost = costs[classIndex];
	ObjectInfo& object = Define(id, ObjectKind::Class);
	object.classIndex = classIndex;
	object.firstSlot = static_cast<std::uint32_t>(view.slots.size());
	object.slots = info.members;
	if(cost.minimumValueBytes > Left())
		Refuse();
	Spend(cost.objectBytes);
	for(std::uint32_t i = 0; i < info.members; ++i)
	{
		const Declared& declared = view.members[info.firstMember + i].type;
		if(declared.kind == BinaryType::Primitive)
		{
			const std::size_t size = PrimitiveSize(declared.primitive);
			Need(size);
			if(declared.primitive == PrimitiveType::Boolean && bytes[position] > 1)
				Refuse();
			view.slots.push_back(Slot{SlotKind::Primitive, static_cast<std::uint32_t>(position), 0});
			position += size;
		}
		else
			view.slots.push_back(Value(nullptr));
	}
}



void StreamView::Scanner::PrimitiveArrayRecord(std::int32_t id, PrimitiveType type, std::int32_t length)
{
	const std::size_t size = PrimitiveSize(type);
	if(std::size_t(length) * size > Left())
		Refuse();
	Spend(std::size_t(length) * sizeof(nrbf::Value));
	ObjectInfo& array = Define(id, ObjectKind::PrimitiveArray);
	array.primitive = type;
	array.offset = static_cast<std::uint32_t>(position);
	array.length = static_cast<std::uint32_t>(length);
	if(type == PrimitiveType::Boolean)
		for(std::int32_t i = 0; i < length; ++i)
			if(bytes[position + std::size_t(i)] > 1)
				Refuse();
	position += std::size_t(length) * size;
}



void StreamView::Scanner::ObjectArrayRecord(std::int32_t id, Declared element, std::int32_t length)
{
	if(std::size_t(length) > Left())
	{
		const std::size_t unbacked = std::size_t(length) - Left();
		if(unbacked > nullAllowance)
			Refuse();
		nullAllowance -= unbacked;
	}
	Spend(std::size_t(length) * sizeof(nrbf::Value));
	ObjectInfo& array = Define(id, ObjectKind::ObjectArray);
	array.element = element;
	array.firstSlot = static_cast<std::uint32_t>(view.slots.size());
	array.slots = static_cast<std::uint32_t>(length);
	for(std::size_t i = 0; i < std::size_t(length);)
	{
		std::int64_t run = 0;
		const Slot slot = Value(&run);
		if(run)
		{
			if(run > std::int64_t(std::size_t(length) - i))
				Refuse();
			view.slots.insert(view.slots.end(), std::size_t(run), Slot{});
			i += std::size_t(run);
			continue;
		}
		view.slots.push_back(slot);
		++i;
	}
}



void StreamView::Scanner::ArrayRecord(std::uint8_t type)
{
	const std::int32_t id = Int32();
	if(type == BinaryArray)
	{
		if(Byte() != 0 || Int32() != 1)
			Refuse();
		const std::int32_t length = Count();
		const BinaryType kind = BinaryTypeByte();
		std::size_t nameBytes = 0;
		const Declared element = TypeInfo(kind, nameBytes);
		if(kind == BinaryType::Primitive)
			PrimitiveArrayRecord(id, element.primitive, length);
		else
			ObjectArrayRecord(id, element, length);
		return;
	}
	const std::int32_t length = Count();
	if(type == ArraySinglePrimitive)
	{
		const PrimitiveType primitive = PrimitiveTypeByte();
		PrimitiveArrayRecord(id, primitive, length);
		return;
	}
	Declared element;
	element.kind = type == ArraySingleString ? BinaryType::String : BinaryType::Object;
	ObjectArrayRecord(id, element, length);
}



StreamView::Slot StreamView::Scanner::String()
{
	const std::int32_t id = Int32();
	const std::string_view text = LengthPrefixed();
	ObjectInfo& string = Define(id, ObjectKind::String);
	string.offset = static_cast<std::uint32_t>(position - text.size());
	string.length = static_cast<std::uint32_t>(text.size());
	return Slot{SlotKind::String, string.offset, static_cast<std::int32_t>(string.length)};
}



StreamView::Slot StreamView::Scanner::Value(std::int64_t* nullRun)
{
	while(true)
	{
		switch(Byte())
		{
			case BinaryLibrary:
				// A library may come just before the record that first needs it.
				Library();
				continue;
			case BinaryObjectString:
				return String();
			case MemberReference:
				return Slot{SlotKind::Object, 0, Int32()};
			case ObjectNull:
				return Slot{};
			case ObjectNullMultiple256:
				if(!nullRun)
					Refuse();
				*nullRun = Byte();
				break;
			case ObjectNullMultiple:
				if(!nullRun)
					Refuse();
				*nullRun = Int32();
				break;
			default:
				// Objects written in place, typed primitives, and what Read refuses.
				Refuse();
		}
		if(*nullRun < 1)
			Refuse();
		return Slot{};
	}
}



StreamView::ObjectInfo& StreamView::Scanner::Define(std::int32_t id, ObjectKind kind)
{
	if(id <= 0 || std::size_t(id) >= indexOf.size() || indexOf[id] >= 0)
		Refuse();
	indexOf[id] = static_cast<std::int32_t>(view.objects.size());
	ObjectInfo& object = view.objects.emplace_back();
	object.kind = kind;
	return object;
}



void StreamView::Scanner::Spend(std::size_t memory)
{
	spent += memory;
	if(spent > kMaxGraphBytes)
		Refuse();
}



void StreamView::Scanner::Resolve()
{
	// Each reference made the index of its object, every value held to the
	// type its member or array declares.
	for(const ObjectInfo& object : view.objects)
	{
		Slot* slots = view.slots.data() + object.firstSlot;
		if(object.kind == ObjectKind::Class)
		{
			const ClassInfo& info = view.classes[object.classIndex];
			const MemberInfo* members = view.members.data() + info.firstMember;
			const std::uint32_t* held = view.objectMembers.data() + info.firstObjectMember;
			for(std::uint32_t i = 0; i < info.objectMembers; ++i)
				Resolve(slots[held[i]], members[held[i]].type);
		}
		else if(object.kind == ObjectKind::ObjectArray)
			for(std::uint32_t i = 0; i < object.slots; ++i)
				Resolve(slots[i], object.element);
	}
}



void StreamView::Scanner::Resolve(Slot& slot, const Declared& type)
{
	if(slot.kind == SlotKind::Object)
	{
		if(slot.value <= 0 || std::size_t(slot.value) >= indexOf.size() || indexOf[slot.value] < 0)
			Refuse();
		const std::int32_t index = indexOf[slot.value];
		const ObjectInfo& target = view.objects[index];
		if(target.kind == ObjectKind::String)
		{
			// Read copies a string for each reference to it.
			Spend(target.length);
			slot = Slot{SlotKind::String, target.offset, static_cast<std::int32_t>(target.length)};
		}
		else
			slot.value = index;
	}
	if(!Fits(type, slot))
		Refuse();
}



bool StreamView::Scanner::Fits(const Declared& type, const Slot& slot) const
{
	if(slot.kind == SlotKind::Null || type.kind == BinaryType::Object)
		return true;
	const ObjectInfo* target = slot.kind == SlotKind::Object ? &view.objects[slot.value] : nullptr;
	switch(type.kind)
	{
		case BinaryType::Primitive:
			return slot.kind == SlotKind::Primitive;
		case BinaryType::String:
			return slot.kind == SlotKind::String;
		case BinaryType::SystemClass:
		case BinaryType::Class:
			if(!target)
				return false;
			if(type.arrayClass)
				return target->kind == ObjectKind::ObjectArray || target->kind == ObjectKind::PrimitiveArray;
			return target->kind == ObjectKind::Class;
		case BinaryType::ObjectArray:
			return target && target->kind == ObjectKind::ObjectArray;
		case BinaryType::StringArray:
			return target && target->kind == ObjectKind::ObjectArray && target->element.kind == BinaryType::String;
		case BinaryType::PrimitiveArray:
			return target && target->kind == ObjectKind::PrimitiveArray && target->primitive == type.primitive;
		default:
			return false;
	}
}



void StreamView::Scanner::CheckGraph() const
{
	// No ring, and no chain of more than kMaxNesting records and arrays: the
	// longest chain below each object, found depth first with an explicit stack.
	constexpr std::uint8_t open = 0xFF;
	std::vector<std::uint8_t> height(view.objects.size(), 0);
	struct Frame {
		std::uint32_t object;
		std::uint32_t next;
		// The tallest chain below it found so far.
		std::uint8_t below;
	};
	std::vector<Frame> stack;
	stack.reserve(kMaxNesting);
	// The slots of an object that may refer to another: a record's members of
	// no primitive type, an array's elements.
	auto referring = [this](const ObjectInfo& object) -> std::uint32_t {
		return object.kind == ObjectKind::Class ? view.classes[object.classIndex].objectMembers : object.slots;
	};
	auto slotAt = [this](const ObjectInfo& object, std::uint32_t k) -> const Slot& {
		if(object.kind != ObjectKind::Class)
			return view.slots[object.firstSlot + k];
		return view.slots[object.firstSlot + view.objectMembers[view.classes[object.classIndex].firstObjectMember + k]];
	};
	for(std::uint32_t start = 0; start < view.objects.size(); ++start)
	{
		const ObjectKind kind = view.objects[start].kind;
		if(height[start] || (kind != ObjectKind::Class && kind != ObjectKind::ObjectArray))
			continue;
		height[start] = open;
		stack.push_back(Frame{start, 0, 0});
		while(!stack.empty())
		{
			Frame& top = stack.back();
			const ObjectInfo& object = view.objects[top.object];
			if(top.next == referring(object))
			{
				// Every chain is held to the limit, wherever the walk entered it:
				// Read walks the objects in another order and may meet a chain
				// from its top where this walk met its lower part first.
				const std::uint8_t done = top.below + 1;
				if(done > kMaxNesting)
					Refuse();
				height[top.object] = done;
				stack.pop_back();
				if(!stack.empty())
					stack.back().below = std::max(stack.back().below, done);
				continue;
			}
			const Slot& slot = slotAt(object, top.next);
			++top.next;
			if(slot.kind != SlotKind::Object || view.objects[slot.value].kind == ObjectKind::PrimitiveArray)
				continue;
			const std::uint8_t below = height[slot.value];
			if(below == open)
				Refuse();
			if(below)
			{
				if(below + 1 > kMaxNesting)
					Refuse();
				top.below = std::max(top.below, below);
				continue;
			}
			if(stack.size() >= std::size_t(kMaxNesting))
				Refuse();
			height[slot.value] = open;
			stack.push_back(Frame{static_cast<std::uint32_t>(slot.value), 0, 0});
		}
	}
}



std::optional<StreamView> StreamView::Of(std::span<const std::uint8_t> bytes)
{
	// Offsets are kept in 32 bits; no save comes near that.
	if(bytes.size() >= (std::size_t(1) << 31))
		return std::nullopt;
	std::optional<StreamView> view(std::in_place);
	try
	{
		Scanner(*view, bytes).Run();
	}
	catch(const NoView&)
	{
		return std::nullopt;
	}
	catch(const std::bad_alloc&)
	{
		return std::nullopt;
	}
	return view;
}



std::uint32_t StreamView::Root() const
{
	return root;
}



std::size_t StreamView::ObjectCount() const
{
	return objects.size();
}



const StreamView::ObjectInfo& StreamView::Object(std::uint32_t index) const
{
	return objects[index];
}



std::string_view StreamView::ClassName(const ObjectInfo& object) const
{
	return classes[object.classIndex].className;
}



std::span<const StreamView::MemberInfo> StreamView::Members(const ObjectInfo& object) const
{
	const ClassInfo& info = classes[object.classIndex];
	return {members.data() + info.firstMember, info.members};
}



std::span<const StreamView::Slot> StreamView::Slots(const ObjectInfo& object) const
{
	return {slots.data() + object.firstSlot, object.slots};
}



namespace {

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

} // namespace



bool StreamView::Bool(const Slot& slot) const
{
	return bytes[slot.offset] == 1;
}



std::int32_t StreamView::Int32(const Slot& slot) const
{
	return Load<std::int32_t>(bytes.data() + slot.offset);
}



std::uint64_t StreamView::UInt64(const Slot& slot) const
{
	return Load<std::uint64_t>(bytes.data() + slot.offset);
}



float StreamView::Single(const Slot& slot) const
{
	return Load<float>(bytes.data() + slot.offset);
}



std::string_view StreamView::Text(const Slot& slot) const
{
	return {reinterpret_cast<const char*>(bytes.data() + slot.offset), std::size_t(slot.value)};
}



std::int32_t StreamView::Int32Element(const ObjectInfo& array, std::size_t index) const
{
	return Load<std::int32_t>(bytes.data() + array.offset + 4 * index);
}

} // namespace engine::nrbf
