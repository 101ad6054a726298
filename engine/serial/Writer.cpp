/*
 * Turns a graph of class objects and arrays into one byte stream. Write runs an Emitter, which
 * gives the root an id and queues it; each record taken from the queue writes its values, where a
 * pointed-to object leaves just an id and joins the queue when first met. Libraries and class
 * layouts are remembered, so later objects refer back to them. A value that does not fit its
 * declaration throws a WriteError, which Write catches. The queue holds raw pointers, so the graph
 * must not change meanwhile.
 */
#include "engine/serial/Writer.h"

#include "engine/platform/Log.h"
#include "engine/serial/Lists.h"
#include "engine/serial/StreamIds.h"

#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>

namespace engine::nrbf {

namespace {

// A graph that cannot be written; caught in Write.
struct WriteError {
	std::string message;
};

// Where a value stands, for the message of a graph that cannot be written;
// the text is only made when there is such a message.
struct Place {
	enum class Kind { Member, ArrayValue, ArrayElement } kind = Kind::Member;
	const std::string* member = nullptr;
	const std::string* className = nullptr;
	std::int32_t arrayId = 0;
	std::size_t element = 0;

	std::string Text() const
	{
		switch(kind)
		{
			case Kind::Member:
				return "member " + *member + " of class " + *className;
			case Kind::ArrayValue:
				return "an element of array id " + std::to_string(arrayId);
			case Kind::ArrayElement:
				return "element " + std::to_string(element) + " of array id " + std::to_string(arrayId);
		}
		return {};
	}
};

// An object waiting for its record: every object is written once, at the top
// level, after the record that first referred to it, as the platform does.
using Queued = std::variant<const ClassObject*, const PrimitiveArray*, const ObjectArray*>;

// The members of a class as written the first time, which later objects of
// the class point back to with ClassWithId.
struct WrittenClass {
	// Names and types are kept as written, with libraries filled in and list names qualified, so a
	// lookup must compare in that form.
	std::string className;
	std::string libraryName;
	std::vector<std::string> memberNames;
	std::vector<MemberType> memberTypes;
	std::int32_t objectId;
};

class Emitter {
public:
	explicit Emitter(std::string_view libraryName);

	std::vector<std::uint8_t> Run(const ClassObject& root);

private:
	// Raw writes, little-endian.
	void Byte(std::uint8_t value);
	void Int32(std::int32_t value);
	void UInt64(std::uint64_t value);
	void LengthPrefixed(std::string_view text);
	void Primitive(PrimitiveType type, const Value& value, const Place& where);

	// Names as they go into the stream.
	std::string LibraryOf(const std::string& libraryName) const;
	MemberType Qualified(const MemberType& type) const;
	// Whether a declared type, qualified, is the one written.
	bool SameQualified(const MemberType& type, const MemberType& written) const;
	// The class written before with that name and those members; none when new.
	const WrittenClass* WrittenBefore(const std::string& className, std::string_view library,
		const std::vector<Member>& members) const;
	std::int32_t LibraryId(const std::string& libraryName);

	// Records.
	void ObjectRecord(const ClassObject& object, std::int32_t id);
	void TypeInfo(const MemberType& type);
	void ObjectRecord(const PrimitiveArray& array, std::int32_t id);
	void ObjectRecord(const ObjectArray& array, std::int32_t id);
	void MemberValue(const MemberType& type, const Value& value, const Place& where);
	void ObjectValue(const Value& value, const Place& where);
	void NullRun(std::size_t count);
	std::int32_t Reference(const void* address, Queued object);

	// A view, so the caller's text must outlive the Emitter.
	std::string_view libraryName;
	std::vector<std::uint8_t> out;
	StreamIds ids;
	std::unordered_map<std::string, std::int32_t> libraryIds;
	std::vector<WrittenClass> classes;
	std::deque<std::pair<Queued, std::int32_t>> queue;
};



Emitter::Emitter(std::string_view libraryName)
	: libraryName(libraryName)
{
}



std::vector<std::uint8_t> Emitter::Run(const ClassObject& root)
{
	// A save is some ten kilobytes: room for it at once.
	out.reserve(16 << 10);
	// The root is registered like other objects, so a member that points back to it gets the same
	// id and does not queue it again.
	const std::int32_t rootId = Reference(&root, &root);
	Byte(0);
	Int32(rootId);
	Int32(-1);
	Int32(1);
	Int32(0);
	while(!queue.empty())
	{
		// Copied before the pop, which destroys the front entry. Writing the record may add
		// further entries, and the loop runs until none are left.
		const auto [object, id] = queue.front();
		queue.pop_front();
		std::visit([&](const auto* target) { if(target) ObjectRecord(*target, id); }, object);
	}
	Byte(11);
	return std::move(out);
}



void Emitter::Byte(std::uint8_t value)
{
	out.push_back(value);
}



void Emitter::Int32(std::int32_t value)
{
	// Shifts work on the unsigned form, lowest byte first: 258 goes out as 02 01 00 00, and -1 as
	// four bytes FF.
	const auto bits = static_cast<std::uint32_t>(value);
	for(int i = 0; i < 4; ++i)
		out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}



void Emitter::UInt64(std::uint64_t value)
{
	for(int i = 0; i < 8; ++i)
		out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}



// The length in bytes goes first, seven bits at a time from the low end, with the high bit set
// while more follow. For 300 the low seven bits are 2C, written as AC, then 02. An empty text
// still writes one zero byte, hence the do loop.
void Emitter::LengthPrefixed(std::string_view text)
{
	std::size_t length = text.size();
	do
	{
		std::uint8_t part = length & 0x7F;
		length >>= 7;
		if(length)
			part |= 0x80;
		out.push_back(part);
	}
	while(length);
	out.insert(out.end(), text.begin(), text.end());
}



void Emitter::Primitive(PrimitiveType type, const Value& value, const Place& where)
{
	// Ensures that the std::get calls below find their alternative. Kinds that HoldsPrimitive does
	// not know, such as Byte, are refused here too.
	if(!HoldsPrimitive(value, type))
		throw WriteError{where.Text() + " is declared " + PrimitiveName(type) + " but holds " + KindName(value)};
	switch(type)
	{
		case PrimitiveType::Boolean:
			Byte(std::get<bool>(value) ? 1 : 0);
			break;
		case PrimitiveType::Int32:
			Int32(std::get<std::int32_t>(value));
			break;
		case PrimitiveType::Int64:
			UInt64(static_cast<std::uint64_t>(std::get<std::int64_t>(value)));
			break;
		case PrimitiveType::UInt64:
			UInt64(std::get<std::uint64_t>(value));
			break;
		case PrimitiveType::Single:
		{
			std::uint32_t bits;
			const float number = std::get<float>(value);
			// Copies the bits instead of converting the number: 1.0f goes out as 00 00 80 3F.
			std::memcpy(&bits, &number, sizeof(bits));
			Int32(static_cast<std::int32_t>(bits));
			break;
		}
		case PrimitiveType::Double:
		{
			std::uint64_t bits;
			const double number = std::get<double>(value);
			std::memcpy(&bits, &number, sizeof(bits));
			UInt64(bits);
			break;
		}
		default:
			throw WriteError{where.Text() + " has primitive type " + PrimitiveName(type) + ", which cannot be written"};
	}
}



std::string Emitter::LibraryOf(const std::string& name) const
{
	return name.empty() ? std::string(libraryName) : name;
}



// Gives a declared type the form in which it is written. SameQualified applies the same rules
// during comparison, so the two must change together, or objects would miss their stored class or
// match a wrong one.
MemberType Emitter::Qualified(const MemberType& type) const
{
	MemberType result = type;
	if(result.kind == BinaryType::Class)
		result.libraryName = LibraryOf(result.libraryName);
	else if(result.kind == BinaryType::SystemClass)
		result.className = QualifyListName(result.className, libraryName);
	return result;
}



bool Emitter::SameQualified(const MemberType& type, const MemberType& written) const
{
	if(type.kind != written.kind || type.primitive != written.primitive)
		return false;
	if(type.kind == BinaryType::Class)
		return type.className == written.className
			&& (type.libraryName.empty() ? std::string_view(libraryName) : std::string_view(type.libraryName))
				== written.libraryName;
	if(type.kind == BinaryType::SystemClass)
		return QualifyListName(type.className, libraryName) == written.className
			&& type.libraryName == written.libraryName;
	return type.className == written.className && type.libraryName == written.libraryName;
}



// Class, library and the members' names, declared types and order must agree; values play no part.
// Objects of one class with different members thus get a full record each. The pointer leads into
// classes and may dangle after the next push_back.
const WrittenClass* Emitter::WrittenBefore(const std::string& className, std::string_view library,
	const std::vector<Member>& members) const
{
	for(const WrittenClass& other : classes)
	{
		if(other.className != className || other.libraryName != library || other.memberNames.size() != members.size())
			continue;
		bool same = true;
		for(std::size_t i = 0; same && i < members.size(); ++i)
			same = other.memberNames[i] == members[i].name && SameQualified(members[i].type, other.memberTypes[i]);
		if(same)
			return &other;
	}
	return nullptr;
}



// The first call for a name writes the library's record as a side effect; later calls just look up
// the id. That first call must therefore come between records, never inside one.
std::int32_t Emitter::LibraryId(const std::string& name)
{
	const auto it = libraryIds.find(name);
	if(it != libraryIds.end())
		return it->second;
	const std::int32_t id = ids.ForLibrary();
	libraryIds.emplace(name, id);
	Byte(12);
	Int32(id);
	LengthPrefixed(name);
	return id;
}



void Emitter::ObjectRecord(const ClassObject& object, std::int32_t id)
{
	const bool system = object.IsSystemClass();
	const std::string className = system ? QualifyListName(object.className, libraryName) : object.className;
	const std::string_view library = system ? std::string_view()
		: object.libraryName.empty() ? libraryName : std::string_view(object.libraryName);
	// Classes are compared without copying their members: most objects are
	// of a class already written.
	if(const WrittenClass* before = WrittenBefore(className, library, object.members))
	{
		// The short form names the earlier object that carried the layout, and the values follow
		// as in the long form.
		Byte(1);
		Int32(id);
		Int32(before->objectId);
	}
	else
	{
		WrittenClass written;
		written.className = className;
		written.libraryName = std::string(library);
		written.memberNames.reserve(object.members.size());
		written.memberTypes.reserve(object.members.size());
		for(const Member& member : object.members)
		{
			written.memberNames.push_back(member.name);
			written.memberTypes.push_back(Qualified(member.type));
		}
		// Every library the record names is announced before the record.
		std::int32_t library = 0;
		if(!system)
			library = LibraryId(written.libraryName);
		for(const MemberType& type : written.memberTypes)
			if(type.kind == BinaryType::Class)
				LibraryId(type.libraryName);

		// The long form holds the id, class name, member count, all names, all kind bytes, all
		// type details and, for classes outside the core library, the library id. A reader takes
		// them in that order, so the two loops over the types cannot be merged.
		Byte(system ? 4 : 5);
		Int32(id);
		LengthPrefixed(written.className);
		Int32(static_cast<std::int32_t>(written.memberNames.size()));
		for(const std::string& name : written.memberNames)
			LengthPrefixed(name);
		for(const MemberType& type : written.memberTypes)
			Byte(static_cast<std::uint8_t>(type.kind));
		for(const MemberType& type : written.memberTypes)
			TypeInfo(type);
		if(!system)
			Int32(library);
		written.objectId = id;
		classes.push_back(std::move(written));
	}

	Place where;
	where.className = &object.className;
	for(const Member& member : object.members)
	{
		where.member = &member.name;
		MemberValue(member.type, member.value, where);
	}
}



// Writes what the kind byte leaves open. Strings, objects and arrays of them need nothing more,
// hence the empty default.
void Emitter::TypeInfo(const MemberType& type)
{
	switch(type.kind)
	{
		case BinaryType::Primitive:
		case BinaryType::PrimitiveArray:
			Byte(static_cast<std::uint8_t>(type.primitive));
			break;
		case BinaryType::SystemClass:
			LengthPrefixed(type.className);
			break;
		case BinaryType::Class:
			LengthPrefixed(type.className);
			// Both callers have announced this library already, so the call finds its id and
			// writes no record here.
			Int32(LibraryId(type.libraryName));
			break;
		default:
			break;
	}
}



// The type is written once, ahead of the values, which follow bare. A null among them makes
// Primitive throw.
void Emitter::ObjectRecord(const PrimitiveArray& array, std::int32_t id)
{
	Byte(15);
	Int32(id);
	Int32(static_cast<std::int32_t>(array.values.size()));
	Byte(static_cast<std::uint8_t>(array.type));
	Place where;
	where.kind = Place::Kind::ArrayValue;
	where.arrayId = id;
	for(const Value& value : array.values)
		Primitive(array.type, value, where);
}



void Emitter::ObjectRecord(const ObjectArray& array, std::int32_t id)
{
	const MemberType elementType = Qualified(array.elementType);
	const auto length = static_cast<std::int32_t>(array.values.size());
	switch(elementType.kind)
	{
		case BinaryType::Object:
			Byte(16);
			Int32(id);
			Int32(length);
			break;
		case BinaryType::String:
			Byte(17);
			Int32(id);
			Int32(length);
			break;
		case BinaryType::Primitive:
			throw WriteError{"array id " + std::to_string(id) + " of primitives must be a PrimitiveArray"};
		default:
			if(elementType.kind == BinaryType::Class)
				LibraryId(elementType.libraryName);
			Byte(7);
			Int32(id);
			Byte(0);
			Int32(1);
			Int32(length);
			Byte(static_cast<std::uint8_t>(elementType.kind));
			TypeInfo(elementType);
			break;
	}

	// Nulls are counted and written as one run when the next value comes. For a, null, null, b,
	// null the stream gets a, the bytes 13 and 2, b, and 10 from the call after the loop.
	std::size_t nulls = 0;
	for(std::size_t i = 0; i < array.values.size(); ++i)
	{
		const Value& value = array.values[i];
		if(IsNull(value))
		{
			++nulls;
			continue;
		}
		NullRun(nulls);
		nulls = 0;
		Place where;
		where.kind = Place::Kind::ArrayElement;
		where.arrayId = id;
		where.element = i;
		const std::string problem = Mismatch(array.elementType, value);
		if(!problem.empty())
			throw WriteError{where.Text() + " " + problem};
		ObjectValue(value, where);
	}
	NullRun(nulls);
}



void Emitter::MemberValue(const MemberType& type, const Value& value, const Place& where)
{
	const std::string problem = Mismatch(type, value);
	if(!problem.empty())
		throw WriteError{where.Text() + " " + problem};
	// A declared primitive goes out bare, since the class layout already tells its type; other
	// values start with a byte that says what follows.
	if(type.kind == BinaryType::Primitive)
		Primitive(type.primitive, value, where);
	else
		ObjectValue(value, where);
}



void Emitter::ObjectValue(const Value& value, const Place& where)
{
	// Tested first, so that the pointers further down are not empty and Reference gets a real
	// object.
	if(IsNull(value))
		Byte(10);
	else if(const auto* text = std::get_if<std::string>(&value))
	{
		// Strings go in place, each with an id of its own.
		Byte(6);
		Int32(ids.Once());
		LengthPrefixed(*text);
	}
	else if(const auto* record = std::get_if<std::shared_ptr<ClassObject>>(&value))
	{
		Byte(9);
		Int32(Reference(record->get(), record->get()));
	}
	else if(const auto* array = std::get_if<std::shared_ptr<PrimitiveArray>>(&value))
	{
		Byte(9);
		Int32(Reference(array->get(), array->get()));
	}
	else if(const auto* objects = std::get_if<std::shared_ptr<ObjectArray>>(&value))
	{
		Byte(9);
		Int32(Reference(objects->get(), objects->get()));
	}
	else
	{
		// A primitive where an object is declared carries its type with it.
		PrimitiveType type = PrimitiveType::Double;
		// Null, strings and pointers are handled above, so a value that matches none of these is a
		// double. An Int32 of 5 goes out as 8, 8, 05 00 00 00: the marker, the type's number and
		// the value.
		for(const PrimitiveType kind : {PrimitiveType::Boolean, PrimitiveType::Int32, PrimitiveType::UInt64,
				PrimitiveType::Int64, PrimitiveType::Single})
			if(HoldsPrimitive(value, kind))
				type = kind;
		Byte(8);
		Byte(static_cast<std::uint8_t>(type));
		Primitive(type, value, where);
	}
}



// One null is a single byte, up to 255 take a count byte, and from 256, which no longer fits a
// byte, the count takes four: 300 becomes 14, then 2C 01 00 00. Zero writes nothing.
void Emitter::NullRun(std::size_t count)
{
	if(count == 1)
		Byte(10);
	else if(count > 1 && count < 256)
	{
		Byte(13);
		Byte(static_cast<std::uint8_t>(count));
	}
	else if(count >= 256)
	{
		Byte(14);
		Int32(static_cast<std::int32_t>(count));
	}
}



// The address is the object's identity: the first call queues it, later ones return the same id.
// The id exists before the record does, so objects may refer to each other in a circle without
// endless recursion.
std::int32_t Emitter::Reference(const void* address, Queued object)
{
	const StreamIds::Id id = ids.Of(address);
	if(id.isNew)
		queue.emplace_back(object, id.id);
	return id.id;
}

} // namespace



// An empty vector means failure, as a finished stream holds at least its header. Bytes written
// before the error are lost with the Emitter. Exceptions other than WriteError, such as a failed
// allocation, pass on to the caller.
std::vector<std::uint8_t> Write(const ClassObject& root, std::string_view libraryName)
{
	try
	{
		return Emitter(libraryName).Run(root);
	}
	catch(const WriteError& error)
	{
		Log::Error("The save stream could not be written: {}", error.message);
		return {};
	}
}

} // namespace engine::nrbf
