/*
 * Parses a binary object stream into a graph of shared objects and returns its root, or a failed
 * result with a message. Run reads the header, then records until MessageEnd; Record dispatches on
 * the type byte and recurses through Members and ObjectArrayRecord for nested values. Define files
 * each object under its id, while Place postpones references, which Resolve fills in before
 * CheckTypes and CheckGraph look at the whole. Lengths are held against the bytes left, and
 * objects and arrays against a memory budget too, before space is made for them. A bad stream
 * throws ParseError, which Read catches.
 */
#include "engine/serial/Reader.h"

#include "engine/platform/Log.h"
#include "engine/serial/RecordTypes.h"
#include "engine/serial/StreamChecks.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::nrbf {

namespace {

// Thrown inside the parser only; Read turns it into a failed result.
struct ParseError {
	std::string message;
};

// Member names and types of a class record, kept under the id of the object
// that came with them so that later objects of the class (ClassWithId) can
// refer to them.
struct ClassMetadata {
	std::string className;
	std::string libraryName;
	std::vector<std::string> memberNames;
	std::vector<MemberType> memberTypes;
	// The fewest bytes the member values of one object can take.
	std::size_t minimumValueBytes = 0;
	// Roughly what one object of the class takes in memory.
	std::size_t objectBytes = 0;
};

using Object = StreamObject;

// What is being read, for a message: "member level of class UnitData",
// "the class name of member units". The text is put together only when a
// message needs it, since most reads never fail; a What refers to the names
// it is made of, which outlive it.
class What {
public:
	What(const char* text) : kind(Kind::Text), text(text) {}
	What(std::string_view text) : kind(Kind::Text), text(text) {}
	// The prefix put before another What ("the class name of " + it).
	What(const char* prefix, const What& inner) : kind(Kind::Prefixed), text(prefix), inner(&inner) {}

	// "member NAME of class CLASS".
	static What Member(const std::string& name, const std::string& className)
	{
		What what(Kind::Member);
		what.name = &name;
		what.className = &className;
		return what;
	}
	// "member NAME".
	static What MemberNamed(const std::string& name)
	{
		What what(Kind::MemberNamed);
		what.name = &name;
		return what;
	}
	// "element INDEX of array id ID".
	static What Element(std::size_t index, std::int32_t arrayId)
	{
		What what(Kind::Element);
		what.index = index;
		what.arrayId = arrayId;
		return what;
	}

	// A prefixed What calls its inner one for the rest of the text. inner is a plain pointer, so a
	// prefixed What is good only while the one it wraps is alive; callers pass it straight on as
	// an argument and do not store it.
	std::string Text() const
	{
		switch(kind)
		{
			case Kind::Text: return std::string(text);
			case Kind::Prefixed: return std::string(text) + inner->Text();
			case Kind::Member: return "member " + *name + " of class " + *className;
			case Kind::MemberNamed: return "member " + *name;
			case Kind::Element: return "element " + std::to_string(index) + " of array id " + std::to_string(arrayId);
		}
		return {};
	}

private:
	enum class Kind { Text, Prefixed, Member, MemberNamed, Element };
	explicit What(Kind kind) : kind(kind) {}

	Kind kind;
	std::string_view text;
	const What* inner = nullptr;
	const std::string* name = nullptr;
	const std::string* className = nullptr;
	std::size_t index = 0;
	std::int32_t arrayId = 0;
};

constexpr const char* kTopLevel = "the top level";

// What one record in a member or element position stood for.
struct Slot {
	// Left at its default for nulls and references; isReference tells the two apart.
	Value value;
	bool isReference = false;
	std::int32_t referenceId = 0;
	// Nulls of an ObjectNullMultiple record; 0 for any other record.
	std::int64_t nullRun = 0;
};

// A member or array element that names an object by id, filled in once the
// whole stream has been read. Its What is a member's or an element's, whose
// names last as long as the parse.
struct Pending {
	// Points into an object's members or an array's values. Those are sized before they are filled
	// and not resized during the parse, so the address stays good until Resolve.
	Value* target;
	std::int32_t id;
	What where;
};

std::string Hex(unsigned value)
{
	char text[8];
	std::snprintf(text, sizeof(text), "0x%02X", value);
	return text;
}



class Parser {
public:
	explicit Parser(std::span<const std::uint8_t> bytes);
	~Parser();

	std::shared_ptr<ClassObject> Run();
	// Empties every object read so far. After a failure the objects may refer to
	// one another in a ring, which shared pointers would never free.
	void BreakLinks();

private:
	// Raw reads; each fails with the offset and what was being read.
	[[noreturn]] void Fail(std::string message) const;
	void Need(std::size_t count, const What& what) const;
	std::size_t Left() const;
	std::uint8_t Byte(const What& what);
	std::int32_t Int32(const What& what);
	std::int32_t Count(const What& what);
	std::string LengthPrefixed(const What& what);
	Value Primitive(PrimitiveType type, const What& what);

	// Records.
	Slot Record(int depth, const What& where);
	void Library();
	PrimitiveType PrimitiveTypeByte(const What& what);
	MemberType TypeInfo(BinaryType kind, const What& what);
	BinaryType BinaryTypeByte(const What& what);
	std::shared_ptr<ClassObject> ClassRecord(std::uint8_t type, int depth);
	void Members(ClassObject& object, const ClassMetadata& metadata, std::int32_t id, int depth);
	Value PrimitiveArrayRecord(std::int32_t id, PrimitiveType type, std::int32_t length);
	Value ObjectArrayRecord(std::int32_t id, MemberType elementType, std::int32_t length, int depth);
	Value ArrayRecord(std::uint8_t type, int depth);

	void Define(std::int32_t id, Object object);
	void Spend(std::size_t memory);
	void Place(Slot slot, Value& target, const What& where);

	// After the last record.
	void Resolve();
	void CheckTypes() const;
	void CheckGraph() const;

	std::span<const std::uint8_t> bytes;
	// Offset of the next unread byte. It moves forward only past bytes already found to be there,
	// so the subtraction in Left cannot wrap.
	std::size_t position = 0;
	std::size_t spent = 0;
	std::size_t nullAllowance = kMaxUnbackedNulls;
	std::unordered_map<std::int32_t, std::string> libraries;
	std::unordered_map<std::int32_t, std::shared_ptr<const ClassMetadata>> metadata;
	std::unordered_map<std::int32_t, Object> objects;
	// Leads from the address of a class object or array back to its id, for CheckGraph.
	std::unordered_map<const void*, std::int32_t> idOf;
	std::vector<Pending> pending;
};



Parser::Parser(std::span<const std::uint8_t> bytes)
	: bytes(bytes)
{
}



Parser::~Parser()
{
	// After a successful Run, objects is empty, so this leaves the returned graph alone.
	BreakLinks();
}



// Checks the header, reads records up to MessageEnd, then resolves before it checks, because the
// checks need the real objects in place of references. The root is looked up last, by the id from
// the header, since its record may come anywhere in the stream.
std::shared_ptr<ClassObject> Parser::Run()
{
	if(bytes.empty())
		Fail("the stream is empty");
	const std::uint8_t first = Byte("record type");
	if(first != SerializationHeader)
		Fail("the stream does not start with a SerializationHeader record (record type " + Hex(first) + ")");
	const std::int32_t rootId = Int32("root id");
	// Read to step over its four bytes; the value is not used.
	Int32("header id");
	const std::int32_t major = Int32("major version");
	const std::int32_t minor = Int32("minor version");
	if(major != 1 || minor != 0)
		Fail("format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");

	while(true)
	{
		const std::size_t start = position;
		const std::uint8_t type = Byte("record type");
		if(type == MessageEnd)
			break;
		// Handled here rather than in Record, which goes on to demand a record after a library and
		// would fail if MessageEnd came next.
		if(type == BinaryLibrary)
		{
			Library();
			continue;
		}
		--position;
		// Only something an id can name stands on its own.
		const Slot slot = Record(0, kTopLevel);
		// Strings, class objects and arrays carry an id. Nulls, runs of nulls and typed primitives
		// do not, and a reference would have no target to fill.
		const bool named = !IsNull(slot.value) && (std::holds_alternative<std::string>(slot.value)
			|| std::holds_alternative<std::shared_ptr<ClassObject>>(slot.value)
			|| std::holds_alternative<std::shared_ptr<PrimitiveArray>>(slot.value)
			|| std::holds_alternative<std::shared_ptr<ObjectArray>>(slot.value));
		if(slot.isReference || !named)
			Fail("record type " + Hex(type) + " at byte " + std::to_string(start) + " cannot stand at the top level");
	}
	if(position != bytes.size())
		Fail("trailing bytes after MessageEnd: " + std::to_string(bytes.size() - position) + " at byte "
			+ std::to_string(position));

	Resolve();
	CheckTypes();
	CheckGraph();

	const auto it = objects.find(rootId);
	if(it == objects.end())
		Fail("the root id " + std::to_string(rootId) + " names no object");
	const auto* root = std::get_if<std::shared_ptr<ClassObject>>(&it->second);
	if(!root)
		Fail("the root id " + std::to_string(rootId) + " names something that is not a class object");
	// Holds the root, and through it all that it refers to, before objects lets go; anything the
	// root does not reach is freed.
	std::shared_ptr<ClassObject> result = *root;
	// The graph is sound now; nothing must be emptied on the way out.
	objects.clear();
	return result;
}



void Parser::BreakLinks()
{
	// The map still holds every defined object while the links are cut, so none is destroyed
	// inside another's clear and a long chain does not recurse.
	for(auto& [id, object] : objects)
	{
		if(auto* record = std::get_if<std::shared_ptr<ClassObject>>(&object))
			(*record)->members.clear();
		else if(auto* array = std::get_if<std::shared_ptr<ObjectArray>>(&object))
			(*array)->values.clear();
	}
	objects.clear();
}



void Parser::Fail(std::string message) const
{
	throw ParseError{std::move(message)};
}



void Parser::Need(std::size_t count, const What& what) const
{
	if(Left() < count)
		Fail("truncated at byte " + std::to_string(position) + " while reading " + what.Text());
}



std::size_t Parser::Left() const
{
	return bytes.size() - position;
}



std::uint8_t Parser::Byte(const What& what)
{
	Need(1, what);
	return bytes[position++];
}



std::int32_t Parser::Int32(const What& what)
{
	Need(4, what);
	// Lowest byte first, whatever the machine's byte order: 01 02 00 00 is 1 + 2 * 256 = 513. It
	// is built unsigned, so shifting into the top bit is well defined.
	std::uint32_t value = 0;
	for(int i = 0; i < 4; ++i)
		value |= std::uint32_t(bytes[position + i]) << (8 * i);
	position += 4;
	return static_cast<std::int32_t>(value);
}



// An Int32 that must not be negative, because callers turn it into size_t, where a negative would
// be huge. Zero is allowed.
std::int32_t Parser::Count(const What& what)
{
	const std::size_t start = position;
	const std::int32_t count = Int32(what);
	if(count < 0)
		Fail(what.Text() + " " + std::to_string(count) + " at byte " + std::to_string(start) + " is negative");
	return count;
}



std::string Parser::LengthPrefixed(const What& what)
{
	// The length is 7 bits to a byte, lowest first, in at most five bytes.
	const std::size_t start = position;
	std::uint32_t length = 0;
	// The bytes AC 02 give 0x2C, then 2 << 7: 44 + 256 = 300. A fifth byte that still says more
	// follow fails on the next turn.
	for(int shift = 0;; shift += 7)
	{
		if(shift == 35)
			Fail("the length of " + what.Text() + " at byte " + std::to_string(start) + " runs past five bytes");
		const std::uint8_t part = Byte(what);
		length |= std::uint32_t(part & 0x7F) << shift;
		if(!(part & 0x80))
		{
			// The fifth byte starts at bit 28, and 8 << 28 is already 2^31, so 7 is the most that
			// keeps the length within a signed 32-bit integer.
			if(shift == 28 && part > 0x07)
				Fail("the length of " + what.Text() + " at byte " + std::to_string(start) + " is out of range");
			break;
		}
	}
	// Checked before the string is made, so a false length cannot cause a large allocation.
	if(length > Left())
		Fail("the length " + std::to_string(length) + " of " + what.Text() + " at byte " + std::to_string(start)
			+ " exceeds the bytes left (" + std::to_string(Left()) + ")");
	std::string text(reinterpret_cast<const char*>(bytes.data() + position), length);
	position += length;
	return text;
}



// Gathers the bytes, lowest first, into one 64-bit integer and then reads it as the type asked
// for. The floating-point types go through memcpy, which keeps their exact bits.
Value Parser::Primitive(PrimitiveType type, const What& what)
{
	const std::size_t size = PrimitiveSize(type);
	Need(size, what);
	std::uint64_t raw = 0;
	for(std::size_t i = 0; i < size; ++i)
		raw |= std::uint64_t(bytes[position + i]) << (8 * i);
	const std::size_t start = position;
	position += size;
	switch(type)
	{
		case PrimitiveType::Boolean:
			if(raw > 1)
				Fail("the Boolean of " + what.Text() + " at byte " + std::to_string(start) + " is "
					+ Hex(static_cast<unsigned>(raw)) + ", neither 0 nor 1");
			return raw == 1;
		case PrimitiveType::Int32:
			return static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
		case PrimitiveType::Int64:
			return static_cast<std::int64_t>(raw);
		case PrimitiveType::UInt64:
			return raw;
		case PrimitiveType::Single:
		{
			const std::uint32_t bits = static_cast<std::uint32_t>(raw);
			float value;
			std::memcpy(&value, &bits, sizeof(value));
			return value;
		}
		case PrimitiveType::Double:
		{
			double value;
			std::memcpy(&value, &raw, sizeof(value));
			return value;
		}
		default:
			Fail("primitive type " + PrimitiveName(type) + " cannot be read");
	}
}



// Reads one record and reports what it stood for, leaving its use to the caller: a value, a
// reference still to be resolved, one null, or a run of nulls. Library records on the way are
// stored and passed over in the loop, without adding depth. Depth grows by one for each member or
// element nested inside another, and its limit bounds the recursion.
Slot Parser::Record(int depth, const What& where)
{
	if(depth > kMaxNesting)
		Fail("records nested deeper than " + std::to_string(kMaxNesting) + " levels at byte " + std::to_string(position));
	while(true)
	{
		const std::size_t start = position;
		// The message is only made when the byte is missing: this runs for
		// every record of the file.
		const std::uint8_t type = Left() ? bytes[position++] : Byte(What("a record for ", where));
		Slot slot;
		switch(type)
		{
			case BinaryLibrary:
				// A library may come just before the record that first needs it.
				Library();
				continue;
			case ClassWithId:
			case SystemClassWithMembers:
			case ClassWithMembers:
			case SystemClassWithMembersAndTypes:
			case ClassWithMembersAndTypes:
				slot.value = ClassRecord(type, depth);
				return slot;
			case BinaryObjectString:
			{
				const std::int32_t id = Int32("a string's object id");
				std::string text = LengthPrefixed("a string");
				Define(id, text);
				slot.value = std::move(text);
				return slot;
			}
			case BinaryArray:
			case ArraySinglePrimitive:
			case ArraySingleObject:
			case ArraySingleString:
				slot.value = ArrayRecord(type, depth);
				return slot;
			case MemberPrimitiveTyped:
			{
				const PrimitiveType primitive = PrimitiveTypeByte("a typed primitive");
				slot.value = Primitive(primitive, "a typed primitive");
				return slot;
			}
			case MemberReference:
				slot.isReference = true;
				slot.referenceId = Int32("a reference id");
				return slot;
			case ObjectNull:
				// A single null leaves the slot as it was made, with nullRun 0, so it is accepted
				// for a class member as well as for an array element.
				return slot;
			case ObjectNullMultiple256:
				slot.nullRun = Byte("a null count");
				break;
			case ObjectNullMultiple:
				slot.nullRun = Int32("a null count");
				break;
			case SerializationHeader:
				Fail("a second SerializationHeader at byte " + std::to_string(start));
			case MessageEnd:
				Fail("MessageEnd at byte " + std::to_string(start) + " where " + where.Text() + " was expected");
			case MethodCall:
			case MethodReturn:
				Fail("a method call record at byte " + std::to_string(start) + " has no place in a save");
			default:
				Fail("unknown record type " + Hex(type) + " at byte " + std::to_string(start));
		}
		// Only the two kinds of null run get here. A run of zero would look like an ordinary
		// single null to the callers, and a negative one would move ObjectArrayRecord's index
		// backwards.
		if(slot.nullRun < 1)
			Fail("a run of " + std::to_string(slot.nullRun) + " nulls at byte " + std::to_string(start));
		return slot;
	}
}



void Parser::Library()
{
	const std::int32_t id = Int32("a library id");
	std::string name = LengthPrefixed("a library name");
	if(!libraries.emplace(id, std::move(name)).second)
		Fail("library id " + std::to_string(id) + " is defined twice");
}



// Accepts a type only if it lies in the known range and PrimitiveSize gives it a size. That
// non-zero size matters later: PrimitiveArrayRecord multiplies by it to hold a length against the
// bytes left.
PrimitiveType Parser::PrimitiveTypeByte(const What& what)
{
	const std::size_t start = position;
	const std::uint8_t raw = Byte(what);
	const auto type = static_cast<PrimitiveType>(raw);
	if(raw == 0 || raw == 4 || raw > 18)
		Fail("unknown primitive type " + std::to_string(raw) + " of " + what.Text() + " at byte "
			+ std::to_string(start));
	if(!PrimitiveSize(type))
		Fail(what.Text() + " at byte " + std::to_string(start) + " is of primitive type " + PrimitiveName(type)
			+ ", which a save does not use");
	return type;
}



BinaryType Parser::BinaryTypeByte(const What& what)
{
	const std::size_t start = position;
	const std::uint8_t raw = Byte(what);
	if(raw > 7)
		Fail("unknown binary type " + std::to_string(raw) + " of " + what.Text() + " at byte "
			+ std::to_string(start));
	return static_cast<BinaryType>(raw);
}



// Reads what follows a binary type: a primitive type byte, a class name, a class name with a
// library id, or nothing for the remaining kinds. A library must already be defined, unlike an
// object, which may be named ahead of its record.
MemberType Parser::TypeInfo(BinaryType kind, const What& what)
{
	MemberType type;
	type.kind = kind;
	switch(kind)
	{
		case BinaryType::Primitive:
		case BinaryType::PrimitiveArray:
			type.primitive = PrimitiveTypeByte(what);
			break;
		case BinaryType::SystemClass:
			type.className = LengthPrefixed(What("the class name of ", what));
			break;
		case BinaryType::Class:
		{
			type.className = LengthPrefixed(What("the class name of ", what));
			const std::size_t start = position;
			const std::int32_t library = Int32(What("the library id of ", what));
			const auto it = libraries.find(library);
			if(it == libraries.end())
				Fail("library id " + std::to_string(library) + " at byte " + std::to_string(start)
					+ " was not defined before its use");
			type.libraryName = it->second;
			break;
		}
		default:
			break;
	}
	return type;
}



// Takes one of two routes to the metadata: ClassWithId borrows what an earlier record stored,
// while the other types read their own and store it under this object's id. Then the object is
// defined and its members are read.
std::shared_ptr<ClassObject> Parser::ClassRecord(std::uint8_t type, int depth)
{
	// Record has already taken the type byte, so the record starts one byte back.
	const std::size_t start = position - 1;
	std::int32_t id = Int32("an object id");
	std::shared_ptr<const ClassMetadata> classMetadata;
	if(type == ClassWithId)
	{
		const std::int32_t metadataId = Int32("a metadata id");
		const auto it = metadata.find(metadataId);
		if(it == metadata.end())
			Fail("ClassWithId at byte " + std::to_string(start) + " refers to metadata id " + std::to_string(metadataId)
				+ ", which no class record before it defined");
		classMetadata = it->second;
	}
	else
	{
		auto read = std::make_shared<ClassMetadata>();
		read->className = LengthPrefixed("a class name");
		const bool typed = type == SystemClassWithMembersAndTypes || type == ClassWithMembersAndTypes;
		const std::size_t countAt = position;
		const std::int32_t count = Count("a member count");
		// Each member takes a name of one byte at least, and a type byte when typed.
		if(std::size_t(count) * (typed ? 2 : 1) > Left())
			Fail("member count " + std::to_string(count) + " at byte " + std::to_string(countAt)
				+ " exceeds the bytes left (" + std::to_string(Left()) + ")");
		// Names and types are charged here, before the reserve; the objects of the class are
		// charged one by one in Members.
		Spend(std::size_t(count) * (sizeof(std::string) + sizeof(MemberType)));
		read->memberNames.reserve(std::size_t(count));
		for(std::int32_t i = 0; i < count; ++i)
			read->memberNames.push_back(LengthPrefixed("a member name"));
		read->memberTypes.resize(std::size_t(count));
		if(typed)
		{
			std::vector<BinaryType> kinds;
			kinds.reserve(std::size_t(count));
			// The stream gives all the type bytes first, then the extra information of those
			// members that have some, so this takes two passes.
			for(std::int32_t i = 0; i < count; ++i)
				kinds.push_back(BinaryTypeByte(What("the type of ", What::MemberNamed(read->memberNames[i]))));
			for(std::int32_t i = 0; i < count; ++i)
				read->memberTypes[i] = TypeInfo(kinds[i], What::MemberNamed(read->memberNames[i]));
		}
		if(type == SystemClassWithMembers || type == SystemClassWithMembersAndTypes)
			read->libraryName = std::string(kCoreLibrary);
		else
		{
			const std::size_t libraryAt = position;
			const std::int32_t library = Int32("a library id");
			const auto it = libraries.find(library);
			if(it == libraries.end())
				Fail("library id " + std::to_string(library) + " at byte " + std::to_string(libraryAt)
					+ " was not defined before its use");
			read->libraryName = it->second;
		}
		// Summed once per class, so that Members can refuse an object before filling it. An Int32,
		// a Double and a string member need at least 4 + 8 + 1 = 13 bytes, one byte being the
		// shortest record, a null.
		read->objectBytes = sizeof(ClassObject);
		for(std::size_t i = 0; i < read->memberTypes.size(); ++i)
		{
			const MemberType& memberType = read->memberTypes[i];
			read->minimumValueBytes += memberType.kind == BinaryType::Primitive ? PrimitiveSize(memberType.primitive) : 1;
			read->objectBytes += sizeof(Member) + read->memberNames[i].size() + memberType.className.size()
				+ memberType.libraryName.size();
		}
		// Stored before the members are read, so a nested object of the same class can already
		// refer to it with ClassWithId.
		if(!metadata.emplace(id, read).second)
			Fail("class metadata id " + std::to_string(id) + " is defined twice");
		classMetadata = std::move(read);
	}

	auto object = std::make_shared<ClassObject>(classMetadata->className, classMetadata->libraryName);
	// Defined before its members are filled, so that BreakLinks finds it if one of them fails.
	Define(id, object);
	Members(*object, *classMetadata, id, depth);
	return object;
}



// Fills the members in the order of the metadata. Primitive members are bare bytes whose type the
// class gave; all others are full records, which may nest.
void Parser::Members(ClassObject& object, const ClassMetadata& classMetadata, std::int32_t id, int depth)
{
	const std::size_t count = classMetadata.memberNames.size();
	if(classMetadata.minimumValueBytes > Left())
		Fail("the members of object id " + std::to_string(id) + " (" + object.className + ") need at least "
			+ std::to_string(classMetadata.minimumValueBytes) + " bytes, more than the "
			+ std::to_string(Left()) + " left");
	Spend(classMetadata.objectBytes);
	// Sized once, before the loop, because Place keeps pointers to these values for Resolve.
	object.members.resize(count);
	for(std::size_t i = 0; i < count; ++i)
	{
		Member& member = object.members[i];
		member.name = classMetadata.memberNames[i];
		member.type = classMetadata.memberTypes[i];
		// Refers to the name in the metadata, not to a local copy, because a pending reference may
		// hold it until Resolve.
		const What where = What::Member(classMetadata.memberNames[i], object.className);
		if(member.type.kind == BinaryType::Primitive)
			member.value = Primitive(member.type.primitive, where);
		else
		{
			Slot slot = Record(depth + 1, where);
			if(slot.nullRun)
				Fail(where.Text() + " is a run of nulls, which only arrays hold");
			Place(std::move(slot), member.value, where);
		}
	}
}



Value Parser::PrimitiveArrayRecord(std::int32_t id, PrimitiveType type, std::int32_t length)
{
	const std::size_t size = PrimitiveSize(type);
	// Primitive elements have no short form, so bytes must back the full length: 1000 Int32 values
	// need 4000.
	if(std::size_t(length) * size > Left())
		Fail("array length " + std::to_string(length) + " of object id " + std::to_string(id)
			+ " exceeds the bytes left (" + std::to_string(Left()) + ")");
	Spend(std::size_t(length) * sizeof(Value));
	auto array = std::make_shared<PrimitiveArray>();
	array->type = type;
	Define(id, array);
	array->values.reserve(std::size_t(length));
	for(std::int32_t i = 0; i < length; ++i)
		array->values.push_back(Primitive(type, "an array element"));
	return array;
}



Value Parser::ObjectArrayRecord(std::int32_t id, MemberType elementType, std::int32_t length, int depth)
{
	// Every element takes a byte at least, except in runs of nulls: a list's
	// spare capacity can outgrow the rest of the file. Slots beyond the bytes
	// left come out of one allowance for the whole stream.
	if(std::size_t(length) > Left())
	{
		// With 40 bytes left, a length of 100 takes 60 from the allowance. It is not given back,
		// so many arrays cannot each claim it afresh.
		const std::size_t unbacked = std::size_t(length) - Left();
		if(unbacked > nullAllowance)
			Fail("array length " + std::to_string(length) + " of object id " + std::to_string(id)
				+ " exceeds the bytes left (" + std::to_string(Left()) + ")");
		nullAllowance -= unbacked;
	}
	Spend(std::size_t(length) * sizeof(Value));
	auto array = std::make_shared<ObjectArray>();
	array->elementType = std::move(elementType);
	Define(id, array);
	// Sized before reading, both to keep the addresses given to Place stable and to make every
	// element null, so a run of nulls only has to move the index.
	array->values.resize(std::size_t(length));
	for(std::size_t i = 0; i < array->values.size();)
	{
		const What where = What::Element(i, id);
		Slot slot = Record(depth + 1, where);
		if(slot.nullRun)
		{
			// In an array of 8 with 3 elements read, a run of 5 ends it exactly and a run of 6 is
			// refused.
			if(slot.nullRun > std::int64_t(array->values.size() - i))
				Fail("a run of " + std::to_string(slot.nullRun) + " nulls at " + where.Text() + " runs past its end");
			i += std::size_t(slot.nullRun);
			continue;
		}
		Place(std::move(slot), array->values[i], where);
		++i;
	}
	return array;
}



// BinaryArray spells out its shape, rank and element type. The three short forms imply a single
// dimension, and the string and object ones imply the element type too.
Value Parser::ArrayRecord(std::uint8_t type, int depth)
{
	const std::size_t start = position - 1;
	const std::int32_t id = Int32("an array's object id");
	if(type == BinaryArray)
	{
		const std::uint8_t shape = Byte("an array's shape");
		if(shape != 0)
			Fail("BinaryArray at byte " + std::to_string(start) + " has shape " + std::to_string(shape)
				+ "; only single-dimensional arrays are read");
		const std::int32_t rank = Int32("an array's rank");
		if(rank != 1)
			Fail("BinaryArray at byte " + std::to_string(start) + " has rank " + std::to_string(rank) + ", not 1");
		const std::int32_t length = Count("an array length");
		const BinaryType kind = BinaryTypeByte("an array's element type");
		MemberType elementType = TypeInfo(kind, "an array's elements");
		// Primitive elements are bare bytes; every other kind, arrays of arrays among them, comes
		// as records.
		if(kind == BinaryType::Primitive)
			return PrimitiveArrayRecord(id, elementType.primitive, length);
		return ObjectArrayRecord(id, std::move(elementType), length, depth);
	}
	const std::int32_t length = Count("an array length");
	if(type == ArraySinglePrimitive)
	{
		const PrimitiveType primitive = PrimitiveTypeByte("an array's element type");
		return PrimitiveArrayRecord(id, primitive, length);
	}
	return ObjectArrayRecord(id, type == ArraySingleString ? MemberType::String() : MemberType::Object(), length, depth);
}



void Parser::Define(std::int32_t id, Object object)
{
	// Taken before the object is moved into the map. Strings are held by value and have no shared
	// address, so they stay out of idOf.
	const void* address = nullptr;
	if(const auto* record = std::get_if<std::shared_ptr<ClassObject>>(&object))
		address = record->get();
	else if(const auto* array = std::get_if<std::shared_ptr<PrimitiveArray>>(&object))
		address = array->get();
	else if(const auto* objectArray = std::get_if<std::shared_ptr<ObjectArray>>(&object))
		address = objectArray->get();
	if(!objects.emplace(id, std::move(object)).second)
		Fail("object id " + std::to_string(id) + " is defined twice");
	if(address)
		idOf[address] = id;
}



// Callers charge before they allocate, so the limit trips before the memory is used. The total
// only grows, and the shift by 20 turns bytes into MiB for the message.
void Parser::Spend(std::size_t memory)
{
	spent += memory;
	if(spent > kMaxGraphBytes)
		Fail("the stream would take more than " + std::to_string(kMaxGraphBytes >> 20) + " MiB to hold");
}



// The target of a reference stays null until Resolve, since the object it names may come later in
// the stream.
void Parser::Place(Slot slot, Value& target, const What& where)
{
	if(slot.isReference)
		pending.push_back(Pending{&target, slot.referenceId, where});
	else
		target = std::move(slot.value);
}



void Parser::Resolve()
{
	// A reference takes five bytes yet may copy a whole string: a thousand of them to a 1 MiB
	// string would take about 1000 MiB, hence the charge for each copy.
	for(const Pending& reference : pending)
	{
		const auto it = objects.find(reference.id);
		if(it == objects.end())
			Fail("unresolved reference id " + std::to_string(reference.id) + " at " + reference.where.Text());
		// Objects are shared; a string is copied each time it is referred to.
		if(const auto* text = std::get_if<std::string>(&it->second))
			Spend(text->size());
		std::visit([&](const auto& object) { *reference.target = object; }, it->second);
	}
	pending.clear();
}



void Parser::CheckTypes() const
{
	if(std::string problem = FirstTypeProblem(objects); !problem.empty())
		Fail(std::move(problem));
}



void Parser::CheckGraph() const
{
	if(std::string problem = FirstGraphProblem(objects, idOf); !problem.empty())
		Fail(std::move(problem));
}

} // namespace



ReadResult Read(std::span<const std::uint8_t> bytes)
{
	// Declared outside the try block, so that its objects can still be unlinked after a throw.
	Parser parser(bytes);
	std::string error;
	try
	{
		return ReadResult::Success(parser.Run());
	}
	catch(const ParseError& failure)
	{
		error = failure.message;
	}
	catch(const std::bad_alloc&)
	{
		error = "out of memory while reading the stream";
	}
	catch(const std::exception& failure)
	{
		error = std::string("reading the stream failed: ") + failure.what();
	}
	// The three handlers meet here: links are cut, the reason is logged once, and the same text
	// goes to the caller.
	parser.BreakLinks();
	Log::Warning("The save stream was rejected: {}", error);
	return ReadResult::Failure(std::move(error));
}

} // namespace engine::nrbf
