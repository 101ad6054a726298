#include "engine/serial/StreamView.h"

#include "engine/serial/Reader.h"
#include "engine/serial/RecordTypes.h"

#include <algorithm>
#include <array>
#include <new>

namespace engine::nrbf {

namespace {

// Thrown inside the scanner only: the stream gets no view.
struct NoView {};

[[noreturn]] void Refuse()
{
	throw NoView{};
}

// A save names one library or two; a stream naming more is left to Read,
// as the view looks libraries up one by one.
constexpr std::size_t kMaxLibraries = 16;
// Member names of a class compared pairwise up to this many.
constexpr std::size_t kPairwiseMembers = 64;
// A reference that leads to no record or array of records.
constexpr std::uint32_t kNoEdge = ~std::uint32_t(0);

using detail::Load;



// A place in the stream and the reads made from it; each read refuses the
// stream when the bytes run out. The scanner keeps one and copies it into a
// local where it reads a run of values: kept in the scanner, it could be
// changed by any store of what was read, for all the compiler knows, and
// each read would wait for the store of the one before.
struct Cursor {
	const std::uint8_t* at = nullptr;
	const std::uint8_t* end = nullptr;

	std::size_t Left() const;
	void Need(std::size_t count) const;
	std::uint8_t Byte();
	std::int32_t Int32();
	std::int32_t Count();
	std::string_view LengthPrefixed();
	PrimitiveType PrimitiveTypeByte();
	BinaryType BinaryTypeByte();
	// Whether a whole member reference comes next.
	bool AtReference() const;
};



inline std::size_t Cursor::Left() const
{
	return std::size_t(end - at);
}



inline void Cursor::Need(std::size_t count) const
{
	if(Left() < count)
		Refuse();
}



inline std::uint8_t Cursor::Byte()
{
	Need(1);
	return *at++;
}



inline std::int32_t Cursor::Int32()
{
	Need(4);
	const auto value = Load<std::int32_t>(at);
	at += 4;
	return value;
}



inline std::int32_t Cursor::Count()
{
	const std::int32_t count = Int32();
	if(count < 0)
		Refuse();
	return count;
}



inline std::string_view Cursor::LengthPrefixed()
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
	Need(length);
	const std::string_view text(reinterpret_cast<const char*>(at), length);
	at += length;
	return text;
}



inline PrimitiveType Cursor::PrimitiveTypeByte()
{
	const std::uint8_t raw = Byte();
	const auto type = static_cast<PrimitiveType>(raw);
	if(raw == 0 || raw == 4 || raw > 18 || !PrimitiveSize(type))
		Refuse();
	return type;
}



inline BinaryType Cursor::BinaryTypeByte()
{
	const std::uint8_t raw = Byte();
	if(raw > 7)
		Refuse();
	return static_cast<BinaryType>(raw);
}



inline bool Cursor::AtReference() const
{
	return Left() >= 5 && *at == MemberReference;
}



// What a member name is first compared by: its length and outer letters.
std::uint32_t NameKey(std::string_view name)
{
	if(name.empty())
		return 0;
	return std::uint32_t(name.size()) << 16 | std::uint32_t(std::uint8_t(name.front())) << 8
		| std::uint8_t(name.back());
}

} // namespace



// One pass over the bytes, as Read makes it, noting where each object's values
// are instead of copying them out; then the references resolved, the declared
// types and the shape of the graph checked as Read checks them.
class StreamView::Scanner {
public:
	Scanner(StreamView& view, std::span<const std::uint8_t> bytes);

	void Run();

private:
	// A reference, kept until every id is known, with the object holding it
	// and the type its place declares; then the record or array of records
	// it leads to, which the graph check follows. An object's values are read
	// one after another, so the references of each object come together, in
	// the order of the objects.
	struct Reference {
		std::uint32_t slot = 0;
		std::uint32_t owner = 0;
		std::uint32_t target = kNoEdge;
		Declared type;
	};
	// What the scan keeps of a class: its members, and what Read takes for
	// each object of it.
	struct ClassScan {
		std::uint32_t firstMember = 0;
		std::uint32_t members = 0;
		// With primitive members alone, the fewest bytes of the values are
		// all their bytes.
		bool primitivesOnly = true;
		std::size_t minimumValueBytes = 0;
		std::size_t objectBytes = 0;
	};
	// What an id names: an object, and the class that came with it if one
	// did, which a ClassWithId may name.
	struct Named {
		std::int32_t object = -1;
		std::int32_t classIndex = -1;
	};

	std::uint32_t Offset(const std::uint8_t* at) const;
	// The rest of a declared type, after its type byte (in type.kind); the
	// names it carries add to what an object of the class takes in memory.
	// Filled in place: a type put together aside and copied in stalls on
	// its single bytes.
	void TypeInfo(Cursor& in, Declared& type, std::size_t& nameBytes) const;
	std::string_view LibraryName(std::int32_t id) const;

	// Records.
	void Library();
	void TopLevel(std::uint8_t type);
	void ClassRecord(std::uint8_t type);
	// A class met for the first time, and the one a ClassWithId names.
	std::uint32_t NewClass(std::uint8_t type);
	std::uint32_t KnownClass(std::int32_t metadataId) const;
	// The object of a record of the class under the id, its slots made and
	// what it takes in memory spent: its index and its first slot.
	struct NewObject {
		std::uint32_t index = 0;
		std::uint32_t firstSlot = 0;
	};
	NewObject NewRecord(std::int32_t id, std::uint32_t classIndex, const ClassScan& scan);
	// The object of a record of a class of primitives alone, and its values.
	void PrimitivesRecord(std::int32_t id, std::uint32_t classIndex, const ClassScan& scan);
	void RefuseRepeatedNames(std::span<const MemberInfo> declared);
	void PrimitiveArrayRecord(std::int32_t id, PrimitiveType type, std::int32_t length);
	void ObjectArrayRecord(std::int32_t id, Declared element, std::int32_t length);
	void ArrayRecord(std::uint8_t type);
	// A string with an id of its own, and a slot holding it.
	Slot String();
	// The record in a member's or an element's place; a run of nulls only
	// where an array allows it.
	Slot Value(std::int64_t* nullRun);
	// A value put in its slot: a string held to the declared type at once, a
	// reference kept for Resolve. Refer reads the reference at the cursor,
	// the most common value of all, without going through Value.
	void Place(std::uint32_t owner, std::uint32_t slot, const Slot& value, const Declared& type);
	void Refer(Cursor& in, std::uint32_t owner, std::uint32_t slot, const Declared& type);

	// Slots for an object's values, null until a value comes for each. The
	// view's slots are made many at a time and cut to those used at the end:
	// growing them for each object took longer than reading its values.
	std::uint32_t NewSlots(std::size_t count);
	// A new object under the id, its index; and the object an id names (-1
	// for none).
	std::uint32_t Define(std::int32_t id, const ObjectInfo& object);
	std::int32_t IndexOf(std::int32_t id) const;
	void Spend(std::size_t memory);

	// After the last record.
	void Resolve();
	static bool Fits(const Declared& type, const ObjectInfo& target);
	void CheckGraph() const;
	void Walk() const;

	StreamView& view;
	const std::uint8_t* begin;
	Cursor in;
	std::size_t spent = 0;
	std::size_t nullAllowance = kMaxUnbackedNulls;
	std::array<std::pair<std::int32_t, std::string_view>, kMaxLibraries> libraries;
	std::size_t libraryCount = 0;
	// For each class of view.classes.
	std::vector<ClassScan> classes;
	// The class the last ClassWithId named.
	struct {
		std::int32_t metadataId = 0;
		std::uint32_t classIndex = 0;
		ClassScan scan;
	} last;
	// For each member of view.members, the bytes of its primitive; 0 for a
	// member holding a record, a string or a reference.
	std::vector<std::uint8_t> memberBytes;
	std::vector<Reference> references;
	std::size_t slotsUsed = 0;
	std::size_t slotsMade = 0;
	// By id. Every id that defines something takes five bytes of the stream
	// at least, so a writer that counts ids up from 1 stays within a fifth of
	// its size: ids are taken below maxIds, the table grown to the highest met.
	std::vector<Named> named;
	std::size_t maxIds;
	// The names of a large class's members, by their keys, while they are
	// checked.
	std::vector<std::pair<std::uint32_t, std::string_view>> sortedNames;
	std::int32_t rootId = 0;
};



StreamView::Scanner::Scanner(StreamView& view, std::span<const std::uint8_t> bytes)
	: view(view), begin(bytes.data()), in{bytes.data(), bytes.data() + bytes.size()}, maxIds(bytes.size() / 4 + 16)
{
	view.bytes = bytes;
	// About what the game's files hold for their size, at the most: an
	// object for every 50 to 110 bytes, a slot for every 14 to 35.
	const std::size_t objects = bytes.size() / 40 + 8;
	view.objects.reserve(objects);
	named.resize(std::min(maxIds, objects));
	slotsMade = bytes.size() / 14 + 16;
	view.slots.resize(slotsMade);
	references.reserve(bytes.size() / 32 + 16);
	view.classes.reserve(32);
	classes.reserve(32);
	view.members.reserve(256);
	memberBytes.reserve(256);
}



void StreamView::Scanner::Run()
{
	if(in.Byte() != SerializationHeader)
		Refuse();
	rootId = in.Int32();
	in.Int32();
	const std::int32_t major = in.Int32();
	const std::int32_t minor = in.Int32();
	if(major != 1 || minor != 0)
		Refuse();
	while(true)
	{
		const std::uint8_t type = in.Byte();
		// Most records of a save are objects of a class met before.
		if(type == ClassWithId)
			ClassRecord(type);
		else if(type == MessageEnd)
			break;
		else if(type == BinaryLibrary)
			Library();
		else
			TopLevel(type);
	}
	if(in.Left())
		Refuse();
	view.slots.resize(slotsUsed);

	Resolve();
	CheckGraph();

	const std::int32_t root = IndexOf(rootId);
	if(root < 0 || view.objects[root].kind != ObjectKind::Class)
		Refuse();
	view.root = static_cast<std::uint32_t>(root);
}



inline std::uint32_t StreamView::Scanner::Offset(const std::uint8_t* at) const
{
	return static_cast<std::uint32_t>(at - begin);
}



inline void StreamView::Scanner::TypeInfo(Cursor& in, Declared& type, std::size_t& nameBytes) const
{
	switch(type.kind)
	{
		case BinaryType::Primitive:
		case BinaryType::PrimitiveArray:
			type.primitive = in.PrimitiveTypeByte();
			break;
		case BinaryType::SystemClass:
		case BinaryType::Class:
		{
			const std::string_view name = in.LengthPrefixed();
			type.arrayClass = name.ends_with("[]");
			nameBytes += name.size();
			if(type.kind == BinaryType::Class)
				nameBytes += LibraryName(in.Int32()).size();
			break;
		}
		default:
			break;
	}
}



std::string_view StreamView::Scanner::LibraryName(std::int32_t id) const
{
	for(std::size_t i = 0; i < libraryCount; ++i)
		if(libraries[i].first == id)
			return libraries[i].second;
	Refuse();
}



void StreamView::Scanner::Library()
{
	const std::int32_t id = in.Int32();
	const std::string_view name = in.LengthPrefixed();
	if(libraryCount == kMaxLibraries)
		Refuse();
	for(std::size_t i = 0; i < libraryCount; ++i)
		if(libraries[i].first == id)
			Refuse();
	libraries[libraryCount++] = {id, name};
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
	const std::int32_t id = in.Int32();
	const bool known = type == ClassWithId;
	std::uint32_t classIndex = 0;
	if(known)
	{
		// Records of one class mostly come one after another, the items of a
		// list: the class of the last is kept at hand, so that where the
		// next record starts need not wait for looking its class up.
		const std::int32_t metadataId = in.Int32();
		if(metadataId <= 0 || metadataId != last.metadataId)
		{
			last.classIndex = KnownClass(metadataId);
			last.scan = classes[last.classIndex];
			last.metadataId = metadataId;
		}
		classIndex = last.classIndex;
	}
	else
		classIndex = NewClass(type);
	const ClassScan& scan = known ? last.scan : classes[classIndex];
	if(scan.primitivesOnly)
	{
		PrimitivesRecord(id, classIndex, scan);
		if(!known)
			named[id].classIndex = static_cast<std::int32_t>(classIndex);
		else
		{
			// The records of the same class that follow, read here in a row.
			while(in.Left() >= 9 && in.at[0] == ClassWithId && Load<std::int32_t>(in.at + 5) == last.metadataId)
			{
				const auto next = Load<std::int32_t>(in.at + 1);
				in.at += 9;
				PrimitivesRecord(next, classIndex, scan);
			}
		}
		return;
	}
	const auto [index, first] = NewRecord(id, classIndex, scan);
	if(!known)
		named[id].classIndex = static_cast<std::int32_t>(classIndex);
	const std::uint8_t* sizes = memberBytes.data() + scan.firstMember;
	const MemberInfo* members = view.members.data() + scan.firstMember;
	Slot* slots = view.slots.data() + first;
	Cursor values = in;
	for(std::uint32_t i = 0; i < scan.members; ++i)
	{
		if(const std::uint8_t size = sizes[i])
		{
			values.Need(size);
			// A boolean is the one primitive of a single byte.
			if(size == 1 && *values.at > 1)
				Refuse();
			slots[i] = Slot{SlotKind::Primitive, Offset(values.at), 0};
			values.at += size;
		}
		else if(values.AtReference())
			Refer(values, index, first + i, members[i].type);
		else
		{
			in = values;
			Place(index, first + i, Value(nullptr), members[i].type);
			values = in;
		}
	}
	in = values;
}



inline StreamView::Scanner::NewObject StreamView::Scanner::NewRecord(std::int32_t id, std::uint32_t classIndex,
	const ClassScan& scan)
{
	if(scan.minimumValueBytes > in.Left())
		Refuse();
	Spend(scan.objectBytes);
	ObjectInfo object;
	object.kind = ObjectKind::Class;
	object.firstSlot = NewSlots(scan.members);
	object.slots = scan.members;
	object.classIndex = classIndex;
	return NewObject{Define(id, object), object.firstSlot};
}



inline void StreamView::Scanner::PrimitivesRecord(std::int32_t id, std::uint32_t classIndex, const ClassScan& scan)
{
	// The values take their fewest bytes: where the next record starts is
	// known without reading them.
	const std::uint32_t first = NewRecord(id, classIndex, scan).firstSlot;
	const std::uint8_t* sizes = memberBytes.data() + scan.firstMember;
	const std::uint8_t* value = in.at;
	in.at += scan.minimumValueBytes;
	Slot* slots = view.slots.data() + first;
	for(std::uint32_t i = 0; i < scan.members; ++i)
	{
		// A boolean is the one primitive of a single byte.
		if(sizes[i] == 1 && *value > 1)
			Refuse();
		slots[i] = Slot{SlotKind::Primitive, Offset(value), 0};
		value += sizes[i];
	}
}



std::uint32_t StreamView::Scanner::KnownClass(std::int32_t metadataId) const
{
	// The class came with the object of that id, defined before.
	if(metadataId <= 0 || std::size_t(metadataId) >= named.size() || named[metadataId].classIndex < 0)
		Refuse();
	return static_cast<std::uint32_t>(named[metadataId].classIndex);
}



std::uint32_t StreamView::Scanner::NewClass(std::uint8_t type)
{
	Cursor metadata = in;
	ClassInfo info;
	info.className = metadata.LengthPrefixed();
	const std::int32_t count = metadata.Count();
	if(std::size_t(count) * 2 > metadata.Left())
		Refuse();
	Spend(std::size_t(count) * (sizeof(std::string) + sizeof(MemberType)));
	info.firstMember = static_cast<std::uint32_t>(view.members.size());
	info.members = static_cast<std::uint32_t>(count);
	view.members.resize(info.firstMember + info.members);
	memberBytes.resize(view.members.size());
	const std::span<MemberInfo> declared(view.members.data() + info.firstMember, info.members);
	for(MemberInfo& member : declared)
		member.name = metadata.LengthPrefixed();
	RefuseRepeatedNames(declared);
	for(MemberInfo& member : declared)
		member.type.kind = metadata.BinaryTypeByte();

	ClassScan scan;
	scan.firstMember = info.firstMember;
	scan.members = info.members;
	scan.objectBytes = sizeof(ClassObject);
	std::uint8_t* sizes = memberBytes.data() + info.firstMember;
	for(std::uint32_t i = 0; i < info.members; ++i)
	{
		MemberInfo& member = declared[i];
		std::size_t nameBytes = 0;
		TypeInfo(metadata, member.type, nameBytes);
		sizes[i] = member.type.kind == BinaryType::Primitive
			? static_cast<std::uint8_t>(PrimitiveSize(member.type.primitive)) : 0;
		scan.minimumValueBytes += sizes[i] ? sizes[i] : 1;
		scan.primitivesOnly = scan.primitivesOnly && sizes[i];
		scan.objectBytes += sizeof(Member) + member.name.size() + nameBytes;
	}
	if(type == ClassWithMembersAndTypes)
		LibraryName(metadata.Int32());
	in = metadata;
	// A second class under an id would come with a second object under it,
	// which Define refuses.
	view.classes.push_back(info);
	classes.push_back(scan);
	return static_cast<std::uint32_t>(view.classes.size() - 1);
}



void StreamView::Scanner::RefuseRepeatedNames(std::span<const MemberInfo> declared)
{
	// Read finds a member by its first name; a class naming one twice is left
	// to it. Names are compared only where their lengths and outer letters
	// agree, which in the game's classes they never do: the names of a small
	// class pairwise, those of a larger one sorted, so that no class takes
	// time growing with the square of its names.
	if(declared.size() <= kPairwiseMembers)
	{
		std::array<std::uint32_t, kPairwiseMembers> keys;
		for(std::size_t i = 0; i < declared.size(); ++i)
		{
			keys[i] = NameKey(declared[i].name);
			for(std::size_t j = 0; j < i; ++j)
				if(keys[j] == keys[i] && declared[j].name == declared[i].name)
					Refuse();
		}
		return;
	}
	sortedNames.clear();
	for(const MemberInfo& member : declared)
		sortedNames.emplace_back(NameKey(member.name), member.name);
	std::sort(sortedNames.begin(), sortedNames.end());
	if(std::adjacent_find(sortedNames.begin(), sortedNames.end()) != sortedNames.end())
		Refuse();
}



void StreamView::Scanner::PrimitiveArrayRecord(std::int32_t id, PrimitiveType type, std::int32_t length)
{
	const std::size_t size = PrimitiveSize(type);
	if(std::size_t(length) * size > in.Left())
		Refuse();
	Spend(std::size_t(length) * sizeof(nrbf::Value));
	ObjectInfo array;
	array.kind = ObjectKind::PrimitiveArray;
	array.primitive = type;
	array.offset = Offset(in.at);
	array.length = static_cast<std::uint32_t>(length);
	Define(id, array);
	if(type == PrimitiveType::Boolean)
		for(std::int32_t i = 0; i < length; ++i)
			if(in.at[i] > 1)
				Refuse();
	in.at += std::size_t(length) * size;
}



void StreamView::Scanner::ObjectArrayRecord(std::int32_t id, Declared element, std::int32_t length)
{
	if(std::size_t(length) > in.Left())
	{
		const std::size_t unbacked = std::size_t(length) - in.Left();
		if(unbacked > nullAllowance)
			Refuse();
		nullAllowance -= unbacked;
	}
	Spend(std::size_t(length) * sizeof(nrbf::Value));
	const std::uint32_t first = NewSlots(std::size_t(length));
	ObjectInfo array;
	array.kind = ObjectKind::ObjectArray;
	array.firstSlot = first;
	array.slots = static_cast<std::uint32_t>(length);
	array.element = element;
	const std::uint32_t index = Define(id, array);
	Cursor values = in;
	for(std::size_t i = 0; i < std::size_t(length);)
	{
		const auto slot = first + static_cast<std::uint32_t>(i);
		if(values.AtReference())
		{
			Refer(values, index, slot, element);
			++i;
			continue;
		}
		in = values;
		std::int64_t run = 0;
		const Slot value = Value(&run);
		values = in;
		if(run)
		{
			if(run > std::int64_t(std::size_t(length) - i))
				Refuse();
			i += std::size_t(run);
			continue;
		}
		Place(index, slot, value, element);
		++i;
	}
	in = values;
}



void StreamView::Scanner::ArrayRecord(std::uint8_t type)
{
	const std::int32_t id = in.Int32();
	if(type == BinaryArray)
	{
		if(in.Byte() != 0 || in.Int32() != 1)
			Refuse();
		const std::int32_t length = in.Count();
		Declared element;
		element.kind = in.BinaryTypeByte();
		std::size_t nameBytes = 0;
		TypeInfo(in, element, nameBytes);
		if(element.kind == BinaryType::Primitive)
			PrimitiveArrayRecord(id, element.primitive, length);
		else
			ObjectArrayRecord(id, element, length);
		return;
	}
	const std::int32_t length = in.Count();
	if(type == ArraySinglePrimitive)
	{
		const PrimitiveType primitive = in.PrimitiveTypeByte();
		PrimitiveArrayRecord(id, primitive, length);
		return;
	}
	Declared element;
	element.kind = type == ArraySingleString ? BinaryType::String : BinaryType::Object;
	ObjectArrayRecord(id, element, length);
}



StreamView::Slot StreamView::Scanner::String()
{
	const std::int32_t id = in.Int32();
	const std::string_view text = in.LengthPrefixed();
	const std::uint32_t offset = Offset(reinterpret_cast<const std::uint8_t*>(text.data()));
	const auto length = static_cast<std::uint32_t>(text.size());
	ObjectInfo string;
	string.kind = ObjectKind::String;
	string.offset = offset;
	string.length = length;
	Define(id, string);
	return Slot{SlotKind::String, offset, static_cast<std::int32_t>(length)};
}



StreamView::Slot StreamView::Scanner::Value(std::int64_t* nullRun)
{
	while(true)
	{
		switch(in.Byte())
		{
			case BinaryLibrary:
				// A library may come just before the record that first needs it.
				Library();
				continue;
			case BinaryObjectString:
				return String();
			case MemberReference:
				return Slot{SlotKind::Object, 0, in.Int32()};
			case ObjectNull:
				return Slot{};
			case ObjectNullMultiple256:
				if(!nullRun)
					Refuse();
				*nullRun = in.Byte();
				break;
			case ObjectNullMultiple:
				if(!nullRun)
					Refuse();
				*nullRun = in.Int32();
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



inline void StreamView::Scanner::Place(std::uint32_t owner, std::uint32_t slot, const Slot& value, const Declared& type)
{
	if(value.kind == SlotKind::Object)
		references.push_back(Reference{slot, owner, kNoEdge, type});
	else if(value.kind == SlotKind::String && type.kind != BinaryType::Object && type.kind != BinaryType::String)
		Refuse();
	view.slots[slot] = value;
}



inline void StreamView::Scanner::Refer(Cursor& in, std::uint32_t owner, std::uint32_t slot, const Declared& type)
{
	view.slots[slot] = Slot{SlotKind::Object, 0, Load<std::int32_t>(in.at + 1)};
	references.push_back(Reference{slot, owner, kNoEdge, type});
	in.at += 5;
}



inline std::uint32_t StreamView::Scanner::NewSlots(std::size_t count)
{
	if(slotsMade - slotsUsed < count)
	{
		slotsMade = std::max(2 * slotsMade, slotsUsed + count);
		view.slots.resize(slotsMade);
	}
	const auto first = static_cast<std::uint32_t>(slotsUsed);
	slotsUsed += count;
	return first;
}



inline std::uint32_t StreamView::Scanner::Define(std::int32_t id, const ObjectInfo& object)
{
	if(id <= 0 || std::size_t(id) >= maxIds)
		Refuse();
	if(std::size_t(id) >= named.size())
		named.resize(std::min(maxIds, std::max(std::size_t(id) + 1, named.size() * 2)));
	if(named[id].object >= 0)
		Refuse();
	const auto index = static_cast<std::uint32_t>(view.objects.size());
	named[id].object = static_cast<std::int32_t>(index);
	view.objects.push_back(object);
	return index;
}



inline std::int32_t StreamView::Scanner::IndexOf(std::int32_t id) const
{
	if(id <= 0 || std::size_t(id) >= named.size())
		return -1;
	return named[id].object;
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
	for(Reference& reference : references)
	{
		Slot& slot = view.slots[reference.slot];
		const std::int32_t index = IndexOf(slot.value);
		if(index < 0)
			Refuse();
		const ObjectInfo& target = view.objects[std::size_t(index)];
		if(target.kind == ObjectKind::String)
		{
			// Read copies a string for each reference to it.
			Spend(target.length);
			slot = Slot{SlotKind::String, target.offset, static_cast<std::int32_t>(target.length)};
			if(reference.type.kind != BinaryType::Object && reference.type.kind != BinaryType::String)
				Refuse();
			continue;
		}
		if(!Fits(reference.type, target))
			Refuse();
		slot.value = index;
		if(target.kind != ObjectKind::PrimitiveArray)
			reference.target = static_cast<std::uint32_t>(index);
	}
}



bool StreamView::Scanner::Fits(const Declared& type, const ObjectInfo& target)
{
	switch(type.kind)
	{
		case BinaryType::Object:
			return true;
		case BinaryType::SystemClass:
		case BinaryType::Class:
			if(type.arrayClass)
				return target.kind == ObjectKind::ObjectArray || target.kind == ObjectKind::PrimitiveArray;
			return target.kind == ObjectKind::Class;
		case BinaryType::ObjectArray:
			return target.kind == ObjectKind::ObjectArray;
		case BinaryType::StringArray:
			return target.kind == ObjectKind::ObjectArray && target.element.kind == BinaryType::String;
		case BinaryType::PrimitiveArray:
			return target.kind == ObjectKind::PrimitiveArray && target.primitive == type.primitive;
		default:
			// A primitive or a string held as a reference to an object.
			return false;
	}
}



void StreamView::Scanner::CheckGraph() const
{
	// No ring, and no chain of more than kMaxNesting records and arrays. A
	// writer that puts every object after those referring to it, as the
	// game's does, leaves no ring possible; then the references, taken from
	// the last back, meet every chain from its end, and one sweep measures
	// them all. Any other graph is walked depth first.
	// For each object, the longest chain below it.
	std::vector<std::uint8_t> below(view.objects.size(), 0);
	for(std::size_t k = references.size(); k-- > 0;)
	{
		const Reference& reference = references[k];
		if(reference.target == kNoEdge)
			continue;
		if(reference.target <= reference.owner)
			return Walk();
		const std::uint8_t chain = below[reference.target] + 1;
		if(chain + 1 > kMaxNesting)
			Refuse();
		below[reference.owner] = std::max(below[reference.owner], chain);
	}
}



void StreamView::Scanner::Walk() const
{
	// The references each object holds, a range of the list.
	struct Held {
		std::uint32_t first = 0;
		std::uint32_t end = 0;
	};
	std::vector<Held> held(view.objects.size());
	for(std::uint32_t k = static_cast<std::uint32_t>(references.size()); k-- > 0;)
	{
		Held& owner = held[references[k].owner];
		if(!owner.end)
			owner.end = k + 1;
		owner.first = k;
	}

	// The longest chain from each object, found depth first with an explicit
	// stack.
	constexpr std::uint8_t open = 0xFF;
	std::vector<std::uint8_t> height(view.objects.size(), 0);
	struct Frame {
		std::uint32_t object;
		// Its next reference to follow.
		std::uint32_t next;
		// The tallest chain below it found so far.
		std::uint8_t below;
	};
	std::vector<Frame> stack;
	stack.reserve(kMaxNesting);
	for(std::uint32_t start = 0; start < view.objects.size(); ++start)
	{
		const ObjectKind kind = view.objects[start].kind;
		if(height[start] || (kind != ObjectKind::Class && kind != ObjectKind::ObjectArray))
			continue;
		height[start] = open;
		stack.push_back(Frame{start, held[start].first, 0});
		while(!stack.empty())
		{
			Frame& top = stack.back();
			if(top.next == held[top.object].end)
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
			const std::uint32_t target = references[top.next].target;
			++top.next;
			if(target == kNoEdge)
				continue;
			const std::uint8_t below = height[target];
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
			height[target] = open;
			stack.push_back(Frame{target, held[target].first, 0});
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

} // namespace engine::nrbf
