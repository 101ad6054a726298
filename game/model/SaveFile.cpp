#include "game/model/SaveFile.h"

#include "engine/core/Pool.h"
#include "engine/serial/Lists.h"
#include "engine/serial/Reader.h"
#include "engine/serial/StreamIds.h"
#include "engine/serial/StreamView.h"
#include "engine/serial/Writer.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>

using namespace engine::nrbf;

namespace {
	using ObjectPtr = std::shared_ptr<ClassObject>;

	// Writing: each record's members in the order of its table.
	class Writer {
	public:
		template <class Data>
		ObjectPtr Object(const Data& data)
		{
			ObjectPtr* shared = nullptr;
			if constexpr(sharedRecord<Data>) {
				shared = &written[&data];
				if(*shared)
					return *shared;
			}
			auto object = std::make_shared<ClassObject>(Data::className);
			if(shared)
				*shared = object;
			std::size_t members = 0;
			Data::VisitMembers(data, [&members](const char*, const auto&) { ++members; });
			object->members.reserve(members);
			Data::VisitMembers(data, [this, &object](const char* name, const auto& value) { Add(*object, name, value); });
			return object;
		}

	private:
		template <class T>
		void Add(ClassObject& object, const char* name, const T& value)
		{
			object.Add(name, value);
		}
		void Add(ClassObject& object, const char* name, const std::vector<int>& values)
		{
			object.Add(name, ListOfInt(values));
		}
		void Add(ClassObject& object, const char* name, const PlainInts& values)
		{
			object.Add(name, IntArray(values));
		}
		// A record, or null declared as its class.
		template <class Data>
		void Add(ClassObject& object, const char* name, const std::shared_ptr<Data>& record)
		{
			if(record)
				object.Add(name, Value(Object(*record)));
			else
				object.Add(name, MemberType::Class(Data::className), Value{});
		}
		template <class Data>
		void Add(ClassObject& object, const char* name, const std::vector<std::shared_ptr<Data>>& records)
		{
			std::vector<ObjectPtr> objects;
			objects.reserve(records.size());
			for(const auto& record : records)
				objects.push_back(record ? Object(*record) : nullptr);
			object.Add(name, ListOfRecords(Data::className, std::move(objects)));
		}

		// Shared records already written, so that the stream holds each once and
		// refers to it again.
		std::map<const void*, ObjectPtr> written;
	};


	// Writing straight to the bytes: what Write makes of the records' value
	// model, without building it. Objects are written as the platform's
	// formatter writes them: each once, at the top level, in the order they are
	// first referred to, their ids from one counter with libraries and strings;
	// a class's members and types come with its first object, later objects
	// of the class point back to it.
	class StreamWriter {
	public:
		explicit StreamWriter(std::string_view libraryName)
			: libraryName(libraryName)
		{
		}

		std::vector<std::uint8_t> Run(const PlayerData& root)
		{
			// A save is some ten kilobytes: room for it at once.
			out.reserve(16 << 10);
			const std::int32_t rootId = Shared(&root, &StreamWriter::RecordOf<PlayerData>);
			Byte(0);
			Int32(rootId);
			Int32(-1);
			Int32(1);
			Int32(0);
			for(std::size_t next = 0; next < queue.size(); ++next) {
				const Queued object = queue[next];
				(this->*object.write)(object.object, object.id);
			}
			Byte(11);
			return std::move(out);
		}

	private:
		using Write = void (StreamWriter::*)(const void*, std::int32_t);
		// An object waiting for its record.
		struct Queued {
			const void* object;
			Write write;
			std::int32_t id;
		};

		void Byte(std::uint8_t value)
		{
			out.push_back(value);
		}
		void Int32(std::int32_t value)
		{
			const auto bits = static_cast<std::uint32_t>(value);
			for(int i = 0; i < 4; ++i)
				out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
		}
		void UInt64(std::uint64_t value)
		{
			for(int i = 0; i < 8; ++i)
				out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
		}
		void LengthPrefixed(std::string_view text)
		{
			std::size_t length = text.size();
			do {
				std::uint8_t part = length & 0x7F;
				length >>= 7;
				if(length)
					part |= 0x80;
				out.push_back(part);
			} while(length);
			out.insert(out.end(), text.begin(), text.end());
		}

		// Ids: a shared record may be referred to from two places, every
		// other object from one.
		std::int32_t Shared(const void* address, Write write)
		{
			const StreamIds::Id id = ids.Of(address);
			if(id.isNew)
				queue.push_back(Queued{address, write, id.id});
			return id.id;
		}
		std::int32_t Fresh(const void* object, Write write)
		{
			const std::int32_t id = ids.Once();
			queue.push_back(Queued{object, write, id});
			return id;
		}
		std::int32_t Library()
		{
			if(!library) {
				library = ids.ForLibrary();
				Byte(12);
				Int32(library);
				LengthPrefixed(libraryName);
			}
			return library;
		}

		// The declared type of a member as the value model declares it.
		static void Kind(std::vector<std::uint8_t>& kinds, int) { kinds.push_back(0); }
		static void Kind(std::vector<std::uint8_t>& kinds, std::uint64_t) { kinds.push_back(0); }
		static void Kind(std::vector<std::uint8_t>& kinds, bool) { kinds.push_back(0); }
		static void Kind(std::vector<std::uint8_t>& kinds, float) { kinds.push_back(0); }
		static void Kind(std::vector<std::uint8_t>& kinds, const std::string&) { kinds.push_back(1); }
		static void Kind(std::vector<std::uint8_t>& kinds, const std::vector<int>&) { kinds.push_back(3); }
		static void Kind(std::vector<std::uint8_t>& kinds, const PlainInts&) { kinds.push_back(7); }
		template <class Data>
		static void Kind(std::vector<std::uint8_t>& kinds, const std::shared_ptr<Data>&) { kinds.push_back(4); }
		template <class Data>
		static void Kind(std::vector<std::uint8_t>& kinds, const std::vector<std::shared_ptr<Data>>&) { kinds.push_back(3); }

		void TypeInfo(int) { Byte(static_cast<std::uint8_t>(PrimitiveType::Int32)); }
		void TypeInfo(std::uint64_t) { Byte(static_cast<std::uint8_t>(PrimitiveType::UInt64)); }
		void TypeInfo(bool) { Byte(static_cast<std::uint8_t>(PrimitiveType::Boolean)); }
		void TypeInfo(float) { Byte(static_cast<std::uint8_t>(PrimitiveType::Single)); }
		void TypeInfo(const std::string&) {}
		void TypeInfo(const std::vector<int>&) { LengthPrefixed(ListTypeName("System.Int32", kCoreLibrary)); }
		void TypeInfo(const PlainInts&) { Byte(static_cast<std::uint8_t>(PrimitiveType::Int32)); }
		template <class Data>
		void TypeInfo(const std::shared_ptr<Data>&)
		{
			LengthPrefixed(Data::className);
			Int32(Library());
		}
		template <class Data>
		void TypeInfo(const std::vector<std::shared_ptr<Data>>&)
		{
			LengthPrefixed(ListTypeName(Data::className, libraryName));
		}

		// Values in their members' places.
		void Value(int value) { Int32(value); }
		void Value(std::uint64_t value) { UInt64(value); }
		void Value(bool value) { Byte(value ? 1 : 0); }
		void Value(float value)
		{
			std::uint32_t bits;
			std::memcpy(&bits, &value, sizeof(bits));
			Int32(static_cast<std::int32_t>(bits));
		}
		void Value(const std::string& text)
		{
			// Strings go in place, each with an id of its own.
			Byte(6);
			Int32(ids.Once());
			LengthPrefixed(text);
		}
		void Value(const std::vector<int>& values)
		{
			Byte(9);
			Int32(Fresh(&values, &StreamWriter::IntList));
		}
		void Value(const PlainInts& values)
		{
			Byte(9);
			Int32(Fresh(&values, &StreamWriter::IntArray));
		}
		template <class Data>
		void Value(const std::shared_ptr<Data>& record)
		{
			if(!record)
				Byte(10);
			else {
				Byte(9);
				Int32(Reference(*record));
			}
		}
		template <class Data>
		void Value(const std::vector<std::shared_ptr<Data>>& records)
		{
			Byte(9);
			Int32(Fresh(&records, &StreamWriter::RecordList<Data>));
		}
		template <class Data>
		std::int32_t Reference(const Data& record)
		{
			if constexpr(sharedRecord<Data>)
				return Shared(&record, &StreamWriter::RecordOf<Data>);
			else
				return Fresh(&record, &StreamWriter::RecordOf<Data>);
		}

		// The class record of an object: its members the first time, a
		// reference to that object afterwards.
		bool SeenClass(std::string_view name, std::int32_t id)
		{
			for(const auto& [seen, first] : classes)
				if(seen == name) {
					Byte(1);
					Int32(id);
					Int32(first);
					return true;
				}
			classes.emplace_back(std::string(name), id);
			return false;
		}
		template <class Data>
		void RecordOf(const void* object, std::int32_t id)
		{
			const Data& data = *static_cast<const Data*>(object);
			if(!SeenClass(Data::className, id)) {
				const std::int32_t own = Library();
				std::int32_t members = 0;
				Data::VisitMembers(data, [&members](const char*, const auto&) { ++members; });
				Byte(5);
				Int32(id);
				LengthPrefixed(Data::className);
				Int32(members);
				Data::VisitMembers(data, [this](const char* name, const auto&) { LengthPrefixed(name); });
				kinds.clear();
				Data::VisitMembers(data, [this](const char*, const auto& value) { Kind(kinds, value); });
				out.insert(out.end(), kinds.begin(), kinds.end());
				Data::VisitMembers(data, [this](const char*, const auto& value) { TypeInfo(value); });
				Int32(own);
			}
			Data::VisitMembers(data, [this](const char*, const auto& value) { Value(value); });
		}
		// A generic list: its array, the entries in use, a version.
		void ListClass(std::string_view name, std::int32_t id, std::uint8_t itemsKind, std::string_view itemsClass)
		{
			if(SeenClass(name, id))
				return;
			if(!itemsClass.empty())
				Library();
			Byte(4);
			Int32(id);
			LengthPrefixed(name);
			Int32(3);
			LengthPrefixed("_items");
			LengthPrefixed("_size");
			LengthPrefixed("_version");
			Byte(itemsKind);
			Byte(0);
			Byte(0);
			if(itemsClass.empty())
				Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
			else {
				LengthPrefixed(itemsClass);
				Int32(Library());
			}
			Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
			Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
		}
		void IntList(const void* object, std::int32_t id)
		{
			const auto& values = *static_cast<const std::vector<int>*>(object);
			ListClass(ListTypeName("System.Int32", kCoreLibrary), id, 7, {});
			Byte(9);
			Int32(Fresh(&values, &StreamWriter::IntArray));
			Int32(static_cast<std::int32_t>(values.size()));
			Int32(0);
		}
		void IntArray(const void* object, std::int32_t id)
		{
			const auto& values = *static_cast<const std::vector<int>*>(object);
			Byte(15);
			Int32(id);
			Int32(static_cast<std::int32_t>(values.size()));
			Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
			for(const int value : values)
				Int32(value);
		}
		template <class Data>
		void RecordList(const void* object, std::int32_t id)
		{
			const auto& records = *static_cast<const std::vector<std::shared_ptr<Data>>*>(object);
			ListClass(ListTypeName(Data::className, libraryName), id, 4, std::string(Data::className) + "[]");
			Byte(9);
			Int32(Fresh(&records, &StreamWriter::RecordArray<Data>));
			Int32(static_cast<std::int32_t>(records.size()));
			Int32(0);
		}
		template <class Data>
		void RecordArray(const void* object, std::int32_t id)
		{
			const auto& records = *static_cast<const std::vector<std::shared_ptr<Data>>*>(object);
			Library();
			Byte(7);
			Int32(id);
			Byte(0);
			Int32(1);
			Int32(static_cast<std::int32_t>(records.size()));
			Byte(4);
			LengthPrefixed(Data::className);
			Int32(Library());
			std::size_t nulls = 0;
			for(const auto& record : records) {
				if(!record) {
					++nulls;
					continue;
				}
				NullRun(nulls);
				nulls = 0;
				Byte(9);
				Int32(Reference(*record));
			}
			NullRun(nulls);
		}
		void NullRun(std::size_t count)
		{
			if(count == 1)
				Byte(10);
			else if(count > 1 && count < 256) {
				Byte(13);
				Byte(static_cast<std::uint8_t>(count));
			}
			else if(count >= 256) {
				Byte(14);
				Int32(static_cast<std::int32_t>(count));
			}
		}

		std::string_view libraryName;
		std::vector<std::uint8_t> out;
		StreamIds ids;
		std::int32_t library = 0;
		std::vector<Queued> queue;
		// Classes written, by name, with the object that came with each.
		std::vector<std::pair<std::string, std::int32_t>> classes;
		std::vector<std::uint8_t> kinds;
	};


	// Reading. A fault anywhere ends the decoding with a message naming the
	// member's path; Decode turns it into a failed result. A member the file
	// lacks keeps the value the record starts with, the same default its
	// table gives every other reader.

	struct DecodeError {
		std::string message;
	};

	// Where the reading is: "PlayerData.units[2].level". The text is only
	// made for a message, which most reads never need.
	struct Path {
		const Path* parent = nullptr;
		const char* name = nullptr;
		// For an entry of a list (name null).
		std::size_t index = 0;

		std::string Text() const
		{
			std::string text = parent ? parent->Text() : std::string();
			if(name) {
				if(parent)
					text += '.';
				text += name;
			}
			else {
				text += '[';
				text += std::to_string(index);
				text += ']';
			}
			return text;
		}
	};

	[[noreturn]] void Fail(const Path& where, const std::string& what)
	{
		throw DecodeError{where.Text() + ": " + what};
	}

	template <class T>
	T Must(const Result<T>& result, const Path& where)
	{
		if(!result)
			Fail(where, result.Error());
		return *result;
	}

	void CheckClass(const ClassObject* record, const char* className, const Path& where)
	{
		if(record && record->className != className)
			Fail(where, "holds a " + record->className + ", not a " + className);
	}

	// A value of the member's own kind, read in place; anything else goes
	// through the typed read of the value model, which gives the message.
	template <class T>
	const T* Held(const Member& member)
	{
		return std::get_if<T>(&member.value);
	}

	class Reader {
	public:
		explicit Reader(std::vector<std::string>* unknownMembers)
			: unknownMembers(unknownMembers)
		{
		}

		template <class Data>
		std::shared_ptr<Data> Object(const ClassObject& object, const Path& where)
		{
			std::shared_ptr<void>* shared = nullptr;
			if constexpr(sharedRecord<Data>) {
				shared = &read[&object];
				if(*shared)
					return std::static_pointer_cast<Data>(*shared);
			}
			if(++made > SaveFile::maxRecords)
				Fail(where, "the file refers to its records from more places than a save has records ("
					+ std::to_string(SaveFile::maxRecords) + ")");
			auto data = std::make_shared<Data>();
			Fill(object, *data, where);
			if(shared)
				*shared = data;
			return data;
		}

		template <class Data>
		void Fill(const ClassObject& object, Data& data, const Path& where)
		{
			Data::VisitMembers(data, [this, &object, &where](const char* name, auto& value) {
				if(const Member* member = object.Find(name))
					Get(object, *member, name, Path{&where, name}, value);
			});
			if(unknownMembers)
				for(const Member& member : object.members) {
					bool known = false;
					Data::VisitMembers(data, [&known, &member](const char* name, const auto&) {
						known = known || member.name == name;
					});
					if(!known)
						unknownMembers->push_back(where.Text() + "." + member.name);
				}
		}

	private:
		void Get(const ClassObject& object, const Member& member, const char* name, const Path& path, int& value)
		{
			const std::int32_t* held = Held<std::int32_t>(member);
			value = held ? *held : Must(object.GetInt32(name), path);
		}
		void Get(const ClassObject& object, const Member& member, const char* name, const Path& path,
			std::uint64_t& value)
		{
			const std::uint64_t* held = Held<std::uint64_t>(member);
			value = held ? *held : Must(object.GetUInt64(name), path);
		}
		void Get(const ClassObject& object, const Member& member, const char* name, const Path& path, bool& value)
		{
			const bool* held = Held<bool>(member);
			value = held ? *held : Must(object.GetBool(name), path);
		}
		void Get(const ClassObject& object, const Member& member, const char* name, const Path& path, float& value)
		{
			const float* held = Held<float>(member);
			value = held ? *held : Must(object.GetFloat(name), path);
		}
		void Get(const ClassObject& object, const Member& member, const char* name, const Path& path,
			std::string& value)
		{
			if(IsNull(member.value))
				value.clear();
			else if(const std::string* held = Held<std::string>(member))
				value = *held;
			else
				value = Must(object.GetString(name), path);
		}
		// A list held as null is an empty list.
		void Get(const ClassObject& object, const Member& member, const char* name, const Path& path,
			std::vector<int>& values)
		{
			values = IsNull(member.value) ? std::vector<int>() : Must(ReadIntList(object, name), path);
		}
		void Get(const ClassObject& object, const Member& member, const char* name, const Path& path,
			PlainInts& values)
		{
			if(!IsNull(member.value))
				values = Must(ReadIntArray(object, name), path);
		}
		template <class Data>
		void Get(const ClassObject& object, const Member& member, const char* name, const Path& path,
			std::shared_ptr<Data>& record)
		{
			const ClassObject* stored = nullptr;
			if(const ObjectPtr* held = Held<ObjectPtr>(member); held && *held)
				stored = held->get();
			else if(!IsNull(member.value))
				Must(object.GetRecord(name), path);
			CheckClass(stored, Data::className, path);
			record = stored ? Object<Data>(*stored, path) : nullptr;
		}
		template <class Data>
		void Get(const ClassObject& object, const Member& member, const char* name, const Path& path,
			std::vector<std::shared_ptr<Data>>& records)
		{
			records.clear();
			if(IsNull(member.value))
				return;
			const auto stored = Must(ReadRecordList(object, name), path);
			records.reserve(stored.size());
			for(size_t i = 0; i < stored.size(); ++i) {
				const Path entry{&path, nullptr, i};
				CheckClass(stored[i].get(), Data::className, entry);
				records.push_back(stored[i] ? Object<Data>(*stored[i], entry) : nullptr);
			}
		}

		// Shared records by the stream object they came from.
		std::map<const ClassObject*, std::shared_ptr<void>> read;
		std::vector<std::string>* unknownMembers;
		std::size_t made = 0;
	};


	// Reading in place: the same records straight from a view of the bytes.
	// Whatever Reader would refuse, or read otherwise, ends the reading without
	// records, and Decode hands the file to Reader, which says what is wrong.
	struct NotInPlace {};

	[[noreturn]] void Refuse()
	{
		throw NotInPlace{};
	}

	class InPlaceReader {
	public:
		InPlaceReader(const StreamView& view, std::vector<std::string>* unknownMembers)
			: view(view), unknownMembers(unknownMembers)
		{
			// Room for the classes of a save and the tables of its records at
			// once: a save has some twenty classes.
			plans.reserve(32);
			places.reserve(128);
		}

		template <class Data>
		void Fill(const StreamView::ObjectInfo& object, Data& data, const Path& where)
		{
			Fill(object, RecordPlan<Data>(object), data, where);
		}

	private:
		using Slot = StreamView::Slot;
		using SlotKind = StreamView::SlotKind;
		using ObjectKind = StreamView::ObjectKind;
		using MemberInfo = StreamView::MemberInfo;

		// What a class of the file was found to be when its first object was
		// read: the same for every object of the class, so that each object
		// is read without looking at names or declared types again.
		struct ClassPlan {
			// The record class it holds (its className), listClass for a
			// generic list, null while none of its objects has been read.
			const char* matched = nullptr;
			// A record: its first entry in places, one for each member of the
			// table; how many of those the class has; whether it has others;
			// whether it has the table's members alone, in the table's order,
			// as this game writes them.
			std::uint32_t firstPlace = 0;
			std::uint32_t found = 0;
			bool others = false;
			bool inOrder = false;
			// A list: the places of its size and of its items among its slots.
			std::uint32_t sizeSlot = 0;
			std::uint32_t itemsSlot = 0;
		};
		static constexpr const char* listClass = "a generic list";

		template <class Data>
		std::shared_ptr<Data> Object(std::uint32_t index, const StreamView::ObjectInfo& object, const ClassPlan& plan,
			const Path& where)
		{
			if constexpr(sharedRecord<Data>) {
				if(sharedAt.empty())
					sharedAt.resize(view.ObjectCount());
				if(const std::uint32_t at = sharedAt[index])
					return std::static_pointer_cast<Data>(shared[at - 1]);
			}
			if(++made > SaveFile::maxRecords)
				Refuse();
			// The records live only until the state is rebuilt from them.
			auto data = engine::MakePooled<Data>();
			Fill(object, plan, *data, where);
			if constexpr(sharedRecord<Data>) {
				shared.push_back(data);
				sharedAt[index] = static_cast<std::uint32_t>(shared.size());
			}
			return data;
		}

		template <class Data>
		void Fill(const StreamView::ObjectInfo& object, const ClassPlan& plan, Data& data, const Path& where)
		{
			const Slot* slots = view.Slots(object).data();
			// A class as the table has it is read slot by slot.
			if(plan.inOrder)
				Data::VisitMembers(data, [&](const char* name, auto& value) { Get(*slots++, where, name, value); });
			else {
				std::size_t k = plan.firstPlace;
				Data::VisitMembers(data, [&](const char* name, auto& value) {
					if(const std::int32_t i = places[k++]; i >= 0)
						Get(slots[i], where, name, value);
				});
			}
			if(unknownMembers && plan.others)
				for(const StreamView::MemberInfo& member : view.Members(object)) {
					bool known = false;
					Data::VisitMembers(data, [&known, &member](const char* name, const auto&) {
						known = known || member.name == name;
					});
					if(!known)
						unknownMembers->push_back(where.Text() + "." + std::string(member.name));
				}
		}

		// A member of a record's table as a class of the file must declare it:
		// a primitive as itself; the others are judged by what each object
		// holds.
		struct TableMember {
			std::string_view name;
			std::optional<PrimitiveType> primitive;
		};
		static std::optional<PrimitiveType> PrimitiveOf(const int&) { return PrimitiveType::Int32; }
		static std::optional<PrimitiveType> PrimitiveOf(const std::uint64_t&) { return PrimitiveType::UInt64; }
		static std::optional<PrimitiveType> PrimitiveOf(const bool&) { return PrimitiveType::Boolean; }
		static std::optional<PrimitiveType> PrimitiveOf(const float&) { return PrimitiveType::Single; }
		template <class T>
		static std::optional<PrimitiveType> PrimitiveOf(const T&) { return std::nullopt; }
		// The record's table, walked once for the whole program.
		template <class Data>
		static const std::vector<TableMember>& Table()
		{
			static const std::vector<TableMember> table = [] {
				std::vector<TableMember> members;
				const Data sample{};
				Data::VisitMembers(sample, [&members](const char* name, const auto& value) {
					members.push_back(TableMember{name, PrimitiveOf(value)});
				});
				return members;
			}();
			return table;
		}
		// Names compared eight bytes at a time: matching the classes of a file
		// to the records compares a hundred short names on every load, and a
		// library call for each was a good part of it.
		static std::uint64_t Word(const char* at)
		{
			std::uint64_t word;
			std::memcpy(&word, at, sizeof(word));
			return word;
		}
		static bool Same(std::string_view a, std::string_view b)
		{
			const std::size_t n = a.size();
			if(n != b.size())
				return false;
			if(n < 8)
				return std::memcmp(a.data(), b.data(), n) == 0;
			for(std::size_t i = 0; i + 8 < n; i += 8)
				if(Word(a.data() + i) != Word(b.data() + i))
					return false;
			return Word(a.data() + n - 8) == Word(b.data() + n - 8);
		}
		static bool Declared(const MemberInfo& member, PrimitiveType type)
		{
			return member.type.kind == BinaryType::Primitive && member.type.primitive == type;
		}

		ClassPlan& PlanSlot(const StreamView::ObjectInfo& object)
		{
			if(object.classIndex >= plans.size()) [[unlikely]]
				MakeRoom(object.classIndex);
			return plans[object.classIndex];
		}
		[[gnu::noinline]] void MakeRoom(std::uint32_t classIndex)
		{
			plans.resize(classIndex + 1);
		}

		// A class of the file as the record, never as another.
		template <class Data>
		ClassPlan RecordPlan(const StreamView::ObjectInfo& object)
		{
			ClassPlan& known = PlanSlot(object);
			if(known.matched == Data::className)
				return known;
			if(known.matched || !Same(view.ClassName(object), Data::className))
				Refuse();
			known = NewPlan<Data>(object);
			return known;
		}
		// Where each member of the record's table stands among the class's
		// members. The file holds them in the order of the table; a file
		// written otherwise is searched.
		template <class Data>
		ClassPlan NewPlan(const StreamView::ObjectInfo& object)
		{
			ClassPlan plan;
			plan.matched = Data::className;
			plan.firstPlace = static_cast<std::uint32_t>(places.size());
			const auto members = view.Members(object);
			const std::vector<TableMember>& table = Table<Data>();
			plan.inOrder = members.size() == table.size();
			std::size_t next = 0;
			for(const TableMember& wanted : table) {
				std::size_t i = next;
				if(i >= members.size() || !Same(members[i].name, wanted.name))
					for(i = 0; i < members.size() && !Same(members[i].name, wanted.name);)
						++i;
				if(i == members.size()) {
					places.push_back(-1);
					plan.inOrder = false;
					continue;
				}
				plan.inOrder = plan.inOrder && i == places.size() - plan.firstPlace;
				if(wanted.primitive && !Declared(members[i], *wanted.primitive))
					Refuse();
				places.push_back(static_cast<std::int32_t>(i));
				next = i + 1;
				++plan.found;
			}
			plan.others = plan.found < members.size();
			return plan;
		}
		// A class of the file as a generic list: its size, declared an int,
		// and its items.
		ClassPlan ListPlan(const StreamView::ObjectInfo& list)
		{
			ClassPlan& known = PlanSlot(list);
			if(known.matched == listClass)
				return known;
			if(known.matched || !IsListName(view.ClassName(list)))
				Refuse();
			const auto members = view.Members(list);
			bool size = false;
			bool items = false;
			for(std::size_t i = 0; i < members.size(); ++i) {
				if(members[i].name == "_size") {
					if(!Declared(members[i], PrimitiveType::Int32))
						Refuse();
					known.sizeSlot = static_cast<std::uint32_t>(i);
					size = true;
				}
				else if(members[i].name == "_items") {
					known.itemsSlot = static_cast<std::uint32_t>(i);
					items = true;
				}
			}
			if(!size || !items)
				Refuse();
			known.matched = listClass;
			return known;
		}

		// The object a slot refers to, of the kind asked for.
		const StreamView::ObjectInfo& Target(const Slot& slot, ObjectKind kind) const
		{
			if(slot.kind != SlotKind::Object)
				Refuse();
			const StreamView::ObjectInfo& object = view.Object(std::uint32_t(slot.value));
			if(object.kind != kind)
				Refuse();
			return object;
		}
		// The array behind the generic list a slot refers to, and the entries
		// of it in use.
		const StreamView::ObjectInfo& ListItems(const Slot& slot, ObjectKind kind, std::size_t& size)
		{
			const StreamView::ObjectInfo& list = Target(slot, ObjectKind::Class);
			const ClassPlan plan = ListPlan(list);
			const Slot* slots = view.Slots(list).data();
			const std::int32_t count = view.Int32(slots[plan.sizeSlot]);
			if(count < 0)
				Refuse();
			const StreamView::ObjectInfo& array = Target(slots[plan.itemsSlot], kind);
			size = std::size_t(count);
			if(size > (kind == ObjectKind::PrimitiveArray ? array.length : array.slots))
				Refuse();
			return array;
		}
		const StreamView::ObjectInfo& Ints(const Slot& slot) const
		{
			const StreamView::ObjectInfo& array = Target(slot, ObjectKind::PrimitiveArray);
			if(array.primitive != PrimitiveType::Int32)
				Refuse();
			return array;
		}

		// A member's value, its declared type already found fitting.
		void Get(const Slot& slot, const Path&, const char*, int& value)
		{
			value = view.Int32(slot);
		}
		void Get(const Slot& slot, const Path&, const char*, std::uint64_t& value)
		{
			value = view.UInt64(slot);
		}
		void Get(const Slot& slot, const Path&, const char*, bool& value)
		{
			value = view.Bool(slot);
		}
		void Get(const Slot& slot, const Path&, const char*, float& value)
		{
			value = view.Single(slot);
		}
		void Get(const Slot& slot, const Path&, const char*, std::string& value)
		{
			if(slot.kind == SlotKind::Null)
				value.clear();
			else if(slot.kind == SlotKind::String)
				value = view.Text(slot);
			else
				Refuse();
		}
		// A list held as null is an empty list.
		void Get(const Slot& slot, const Path&, const char*, std::vector<int>& values)
		{
			values.clear();
			if(slot.kind == SlotKind::Null)
				return;
			std::size_t size = 0;
			const StreamView::ObjectInfo& items = ListItems(slot, ObjectKind::PrimitiveArray, size);
			if(items.primitive != PrimitiveType::Int32)
				Refuse();
			Elements(items, size, values);
		}
		void Get(const Slot& slot, const Path&, const char*, PlainInts& values)
		{
			if(slot.kind == SlotKind::Null)
				return;
			const StreamView::ObjectInfo& array = Ints(slot);
			Elements(array, array.length, values);
		}
		void Elements(const StreamView::ObjectInfo& array, std::size_t size, std::vector<int>& values) const
		{
			values.resize(size);
			for(std::size_t i = 0; i < size; ++i)
				values[i] = view.Int32Element(array, i);
		}
		template <class Data>
		void Get(const Slot& slot, const Path& where, const char* name, std::shared_ptr<Data>& record)
		{
			record = slot.kind == SlotKind::Null ? nullptr : Record<Data>(slot, Path{&where, name});
		}
		template <class Data>
		void Get(const Slot& slot, const Path& where, const char* name, std::vector<std::shared_ptr<Data>>& records)
		{
			records.clear();
			if(slot.kind == SlotKind::Null)
				return;
			std::size_t size = 0;
			const StreamView::ObjectInfo& items = ListItems(slot, ObjectKind::ObjectArray, size);
			const Slot* entries = view.Slots(items).data();
			const Path path{&where, name};
			records.reserve(size);
			for(std::size_t i = 0; i < size; ++i)
				records.push_back(entries[i].kind == SlotKind::Null ? nullptr
					: Record<Data>(entries[i], Path{&path, nullptr, i}));
		}
		// A record of the class, never one of another.
		template <class Data>
		std::shared_ptr<Data> Record(const Slot& slot, const Path& path)
		{
			const StreamView::ObjectInfo& object = Target(slot, ObjectKind::Class);
			return Object<Data>(std::uint32_t(slot.value), object, RecordPlan<Data>(object), path);
		}

		const StreamView& view;
		std::vector<std::string>* unknownMembers;
		// Shared records, and by the index of the stream object each came
		// from, one more than its place among them (0 for none yet).
		std::vector<std::shared_ptr<void>> shared;
		std::vector<std::uint32_t> sharedAt;
		std::size_t made = 0;
		// By the index of the class in the stream.
		std::vector<ClassPlan> plans;
		// Where each member of a record's table stands among the members of a
		// class, -1 for one the class lacks.
		std::vector<std::int32_t> places;
	};
}



std::vector<std::uint8_t> SaveFile::Encode(const PlayerData& playerData)
{
	return StreamWriter(libraryName).Run(playerData);
}



Result<PlayerData> SaveFile::Decode(std::span<const std::uint8_t> bytes, std::vector<std::string>* unknownMembers)
{
	if(std::optional<PlayerData> data = ReadInPlace(bytes, unknownMembers))
		return Result<PlayerData>::Success(std::move(*data));
	const ReadResult root = Read(bytes);
	if(!root)
		return Result<PlayerData>::Failure(root.Error());
	return FromValue(**root, unknownMembers);
}



std::optional<PlayerData> SaveFile::ReadInPlace(std::span<const std::uint8_t> bytes,
	std::vector<std::string>* unknownMembers)
{
	// The records are filled where they are handed back.
	std::optional<PlayerData> data;
	const std::optional<StreamView> view = StreamView::Of(bytes);
	if(!view)
		return data;
	const StreamView::ObjectInfo& root = view->Object(view->Root());
	if(view->ClassName(root) != PlayerData::className)
		return data;
	std::vector<std::string> unknown;
	try {
		InPlaceReader(*view, unknownMembers ? &unknown : nullptr)
			.Fill(root, data.emplace(), Path{nullptr, PlayerData::className});
	}
	catch(const NotInPlace&) {
		data.reset();
		return data;
	}
	if(unknownMembers)
		unknownMembers->insert(unknownMembers->end(), unknown.begin(), unknown.end());
	return data;
}



std::shared_ptr<ClassObject> SaveFile::ToValue(const PlayerData& data)
{
	return Writer().Object(data);
}



Result<PlayerData> SaveFile::FromValue(const ClassObject& root, std::vector<std::string>* unknownMembers)
{
	try {
		if(root.className != PlayerData::className)
			throw DecodeError{"the root: is a " + root.className + ", not a PlayerData"};
		PlayerData data;
		Reader(unknownMembers).Fill(root, data, Path{nullptr, PlayerData::className});
		return Result<PlayerData>::Success(std::move(data));
	}
	catch(const DecodeError& error) {
		return Result<PlayerData>::Failure(error.message);
	}
}
