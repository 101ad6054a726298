// How a save record's members map to the player's state: the last column of
// the record tables in PlayerData.h. Each binding can write its member from
// the state, read it back into the state, and reset the state's side to a new
// player's value; SaveGame walks a record's table and asks each binding in
// turn, in the order the file holds the members.
//
//   Copy(&Live::field)           the same value on both sides; AtLeast and
//                                Within keep a read value
//                                inside its range (a float that is no number
//                                becomes the range's low end), noting each
//                                value they change
//   Shown(getter, &Live::field)  written as the live object's getter shows
//                                it, read straight into the field; AtLeast
//                                as for Copy
//   Ref(&Live::field, lookup)    a definition stored by its id
//   ListedRef(&Live::field)      the same, found with the lookup the list gives
//   Definition(lookup)           the record stands for a definition itself
//   Refs(&Live::list, lookup)    a list of definitions stored as ids
//   Record(&Live::field)         a record of its own, or none
//   Records(&Live::list)         a list of records; Finding gives the lookup
//                                of its ListedRef members, AlsoInto a second
//                                list that gets each entry read, Where which
//                                entries are written, Raising an event raised
//                                once when a list with entries has been read
//   Custom(write, read)          functions of the whole record
//   Unbound()                    stored, but nothing of the state's: written
//                                as its default, ignored when read
//
// Required() drops a record read whose definition the design data no longer
// has; Since and After restore a member only from files of the build that
// began to write it (or a later one).
//
// Only SaveGame.cpp includes this, after the declarations of the classes the
// bindings name.
#pragma once

#include "engine/core/Pool.h"
#include "engine/platform/Log.h"

#include <fmt/format.h>
#include "game/model/Catalog.h"
#include "game/model/PlayerData.h"
#include "game/model/Version.h"

#include <algorithm>
#include <cmath>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

class PlayerRecords;

namespace saving {

// One write or one read of a whole save.
struct Conversion {
	Conversion(const Catalog& catalog, const PlayerRecords& records);

	const Catalog& catalog;
	const PlayerRecords& records;
	// The build that wrote the file being read.
	Version version{};
	// Stored ids that the design data no longer has (an id of 0 is the file's
	// way of saying "none" and is not counted).
	int dropped = 0;
	// Set while reading a record whose required definition is gone.
	bool missing = false;
	// What each shared record was made from, so that an object met twice
	// becomes one record, and a record met twice one object.
	std::map<std::pair<std::type_index, const void*>, std::shared_ptr<void>> made;
	// The lookups of ListedRef members in force, by the type they find, the
	// innermost list's last: each a Finder of that type, owned by the list's
	// binding.
	std::vector<std::pair<std::type_index, const std::any*>> lookups;

	// Where the read is, and what it brought back into range: one line per
	// value, naming the member. Each record read and each entry of a list
	// keeps its step of the path on its own stack, the innermost here: a
	// member's name within its record (set as each member is read), or an
	// entry's index in its list.
	struct Step {
		const Step* outer = nullptr;
		const char* name = nullptr;
		std::size_t index = 0;
	};
	const Step* where = nullptr;
	std::vector<std::string> clamped;

	template <class T>
	const T* Note(const T* found, int id)
	{
		if(!found && id != 0)
			++dropped;
		return found;
	}

	// The path of the member read now ("currencies[2].quantity").
	std::string Where() const
	{
		std::vector<const Step*> steps;
		for(const Step* step = where; step; step = step->outer)
			steps.push_back(step);
		std::string path;
		for(auto step = steps.rbegin(); step != steps.rend(); ++step) {
			if(!(*step)->name) {
				path += '[';
				path += std::to_string((*step)->index);
				path += ']';
				continue;
			}
			if(!path.empty())
				path += '.';
			path += (*step)->name;
		}
		return path;
	}

	// Out of the way of the reads, which almost never clamp.
	template <class T>
	[[gnu::cold]] [[gnu::noinline]] void Clamped(const T& stored, const T& kept)
	{
		clamped.push_back(fmt::format("{} was {}, out of its range; it is {} now", Where(), stored, kept));
		engine::Log::Warning("The save's {}", clamped.back());
	}
};


// A value read inside its range: the low end for a float that is no number.
template <class T>
T Bounded(T value, const std::optional<T>& low, const std::optional<T>& high, Conversion& conversion)
{
	const T stored = value;
	bool changed = false;
	if constexpr(std::is_floating_point_v<T>) {
		if(!std::isfinite(value) && low) {
			value = *low;
			changed = true;
		}
	}
	if(low && value < *low) {
		value = *low;
		changed = true;
	}
	if(high && value > *high) {
		value = *high;
		changed = true;
	}
	if(changed) [[unlikely]]
		conversion.Clamped(stored, value);
	return value;
}


inline Conversion::Conversion(const Catalog& catalog, const PlayerRecords& records)
	: catalog(catalog), records(records)
{
	lookups.reserve(4);
}


template <class T>
int IdOf(const T* definition)
{
	return definition ? definition->id : 0;
}


// The walks over a record's table (defined in SaveGame.cpp, after the tables'
// bindings).
template <class Data, class Live>
void WriteRecord(const Live& live, Data& record, Conversion& conversion);
template <class Data, class Live>
void ReadRecord(const Data& record, Live& live, Conversion& conversion);


// The restore gate of a member.
struct Gate {
	bool any = true;
	Version first{};
	bool strictly = false;

	Gate() = default;
	Gate(const char* since, bool strictly)
		: any(false), first(Version::Parse(since).value_or(Version{})), strictly(strictly)
	{
	}
	bool Passes(const Version& version) const
	{
		if(any)
			return true;
		return strictly ? version > first : version >= first;
	}
};

template <class Self>
struct Binding {
	Gate gate;

	Self Since(const char* build) const
	{
		Self copy = static_cast<const Self&>(*this);
		copy.gate = {build, false};
		return copy;
	}
	Self After(const char* build) const
	{
		Self copy = static_cast<const Self&>(*this);
		copy.gate = {build, true};
		return copy;
	}
	// Most bindings have nothing of the state's to reset.
	template <class Live>
	void Reset(Live&) const
	{
	}
};


// A new live object for a record read. A load makes the player's records by
// the hundred, and a second load drops the first one's: their memory comes
// from the pool of small blocks.
template <class L>
std::shared_ptr<L> MakeLive()
{
	if constexpr(std::is_default_constructible_v<L>)
		return engine::MakePooled<L>();
	else
		return engine::MakePooled<L>(nullptr);
}

// The value a new player has in a field of the state.
template <class Live, class T>
T DefaultOf(T Live::* field)
{
	static const Live defaults{};
	return defaults.*field;
}


template <class Live, class T>
struct CopyBinding : Binding<CopyBinding<Live, T>> {
	T Live::* field;
	std::optional<T> low;
	std::optional<T> high;

	CopyBinding AtLeast(T value) const
	{
		CopyBinding copy = *this;
		copy.low = value;
		return copy;
	}
	CopyBinding Within(T lowest, T highest) const
	{
		CopyBinding copy = AtLeast(lowest);
		copy.high = highest;
		return copy;
	}
	template <class Data>
	void Write(const Live& live, Data& record, T Data::* member, Conversion&) const
	{
		record.*member = live.*field;
	}
	template <class Data>
	void Read(const Data& record, T Data::* member, Live& live, Conversion& conversion) const
	{
		live.*field = Bounded(record.*member, low, high, conversion);
	}
	void Reset(Live& live) const
	{
		live.*field = DefaultOf(field);
	}
};

template <class Live, class T>
CopyBinding<Live, T> Copy(T Live::* field)
{
	CopyBinding<Live, T> binding;
	binding.field = field;
	return binding;
}


template <class Live, class T>
struct ShownBinding : Binding<ShownBinding<Live, T>> {
	T (Live::*get)() const;
	T Live::* field;
	std::optional<T> low;

	ShownBinding AtLeast(T value) const
	{
		ShownBinding copy = *this;
		copy.low = value;
		return copy;
	}
	template <class Data>
	void Write(const Live& live, Data& record, T Data::* member, Conversion&) const
	{
		record.*member = (live.*get)();
	}
	template <class Data>
	void Read(const Data& record, T Data::* member, Live& live, Conversion& conversion) const
	{
		live.*field = Bounded(record.*member, low, std::optional<T>{}, conversion);
	}
};

template <class Live, class T>
ShownBinding<Live, T> Shown(T (Live::*get)() const, T Live::* field)
{
	ShownBinding<Live, T> binding;
	binding.get = get;
	binding.field = field;
	return binding;
}


// A definition found by id: a Catalog lookup, or one of its lists' lookups.
template <class Def>
using Finder = std::function<const Def*(const Catalog&, int)>;

template <class Def, class Found>
Finder<Def> Lookup(const Found* (Catalog::*lookup)(int) const)
{
	return [lookup](const Catalog& catalog, int id) -> const Def* { return (catalog.*lookup)(id); };
}


template <class Self, class Def>
struct RefBase : Binding<Self> {
	bool required = false;

	Self Required() const
	{
		Self copy = static_cast<const Self&>(*this);
		copy.required = true;
		return copy;
	}
	const Def* Find(const Finder<Def>& finder, int id, Conversion& conversion) const
	{
		const Def* found = conversion.Note(finder ? finder(conversion.catalog, id) : nullptr, id);
		if(required && !found)
			conversion.missing = true;
		return found;
	}
};

template <class Live, class Def>
struct RefBinding : RefBase<RefBinding<Live, Def>, Def> {
	const Def* Live::* field;
	Finder<Def> finder;

	template <class Data>
	void Write(const Live& live, Data& record, int Data::* member, Conversion&) const
	{
		record.*member = IdOf(live.*field);
	}
	template <class Data>
	void Read(const Data& record, int Data::* member, Live& live, Conversion& conversion) const
	{
		live.*field = this->Find(finder, record.*member, conversion);
	}
	void Reset(Live& live) const
	{
		live.*field = nullptr;
	}
};

template <class Live, class Def, class Found>
RefBinding<Live, Def> Ref(const Def* Live::* field, const Found* (Catalog::*lookup)(int) const)
{
	RefBinding<Live, Def> binding;
	binding.field = field;
	binding.finder = Lookup<Def>(lookup);
	return binding;
}


template <class Live, class Def>
struct ListedRefBinding : RefBase<ListedRefBinding<Live, Def>, Def> {
	const Def* Live::* field;

	template <class Data>
	void Write(const Live& live, Data& record, int Data::* member, Conversion&) const
	{
		record.*member = IdOf(live.*field);
	}
	template <class Data>
	void Read(const Data& record, int Data::* member, Live& live, Conversion& conversion) const
	{
		static const Finder<Def> none;
		const Finder<Def>* finder = &none;
		for(auto lookup = conversion.lookups.rbegin(); lookup != conversion.lookups.rend(); ++lookup)
			if(lookup->first == typeid(Def)) {
				if(const auto* listed = std::any_cast<Finder<Def>>(lookup->second))
					finder = listed;
				break;
			}
		live.*field = this->Find(*finder, record.*member, conversion);
	}
};

template <class Live, class Def>
ListedRefBinding<Live, Def> ListedRef(const Def* Live::* field)
{
	ListedRefBinding<Live, Def> binding;
	binding.field = field;
	return binding;
}


// The record stands for the definition; the live side is its pointer.
template <class Def>
struct DefinitionBinding : RefBase<DefinitionBinding<Def>, Def> {
	Finder<Def> finder;

	template <class Data>
	void Write(const Def* const& live, Data& record, int Data::* member, Conversion&) const
	{
		record.*member = IdOf(live);
	}
	template <class Data>
	void Read(const Data& record, int Data::* member, const Def*& live, Conversion& conversion) const
	{
		live = this->Find(finder, record.*member, conversion);
	}
};

template <class Def>
DefinitionBinding<Def> Definition(const Def* (Catalog::*lookup)(int) const)
{
	DefinitionBinding<Def> binding;
	binding.finder = Lookup<Def>(lookup);
	return binding;
}


template <class Live, class Def>
struct RefsBinding : Binding<RefsBinding<Live, Def>> {
	std::vector<const Def*> Live::* field;
	Finder<Def> finder;

	template <class Data>
	void Write(const Live& live, Data& record, std::vector<int> Data::* member, Conversion&) const
	{
		for(const Def* definition : live.*field)
			if(definition)
				(record.*member).push_back(definition->id);
	}
	template <class Data>
	void Read(const Data& record, std::vector<int> Data::* member, Live& live, Conversion& conversion) const
	{
		for(int id : record.*member)
			if(const Def* found = conversion.Note(finder(conversion.catalog, id), id))
				(live.*field).push_back(found);
	}
	void Reset(Live& live) const
	{
		(live.*field).clear();
	}
};

template <class Live, class Def, class Found>
RefsBinding<Live, Def> Refs(std::vector<const Def*> Live::* field, const Found* (Catalog::*lookup)(int) const)
{
	RefsBinding<Live, Def> binding;
	binding.field = field;
	binding.finder = Lookup<Def>(lookup);
	return binding;
}


template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};

// The record of a live object; for a shared record, made once however often
// the object is met.
template <class Data, class L>
std::shared_ptr<Data> WriteShared(const std::shared_ptr<L>& live, Conversion& conversion)
{
	const std::pair<std::type_index, const void*> key{typeid(L), live.get()};
	if constexpr(sharedRecord<Data>)
		if(const auto found = conversion.made.find(key); found != conversion.made.end())
			return std::static_pointer_cast<Data>(found->second);
	auto record = std::make_shared<Data>();
	if constexpr(sharedRecord<Data>)
		conversion.made[key] = record;
	WriteRecord(*live, *record, conversion);
	return record;
}

// The live object of a record (for a shared record, made once however often
// the record is met); none when its required definition is gone.
template <class L, class Data>
std::shared_ptr<L> ReadShared(const std::shared_ptr<Data>& record, Conversion& conversion)
{
	const std::pair<std::type_index, const void*> key{typeid(Data), record.get()};
	if constexpr(sharedRecord<Data>)
		if(const auto found = conversion.made.find(key); found != conversion.made.end())
			return std::static_pointer_cast<L>(found->second);
	auto live = MakeLive<L>();
	const bool outer = std::exchange(conversion.missing, false);
	ReadRecord(*record, *live, conversion);
	if(std::exchange(conversion.missing, outer))
		return nullptr;
	if constexpr(sharedRecord<Data>)
		conversion.made[key] = live;
	return live;
}


template <class Live, class L>
struct RecordBinding : Binding<RecordBinding<Live, L>> {
	std::shared_ptr<L> Live::* field;
	const char* noneLine = nullptr;

	// A log line when the file holds none.
	RecordBinding AnnouncingNone(const char* line) const
	{
		RecordBinding copy = *this;
		copy.noneLine = line;
		return copy;
	}
	template <class Data, class D>
	void Write(const Live& live, Data& record, std::shared_ptr<D> Data::* member, Conversion& conversion) const
	{
		if(const auto& object = live.*field)
			record.*member = WriteShared<D>(object, conversion);
	}
	template <class Data, class D>
	void Read(const Data& record, std::shared_ptr<D> Data::* member, Live& live, Conversion& conversion) const
	{
		if(const auto& stored = record.*member)
			live.*field = ReadShared<L>(stored, conversion);
		else if(noneLine)
			engine::Log::Info(std::string_view(noneLine));
	}
	void Reset(Live& live) const
	{
		(live.*field).reset();
	}
};

template <class Live, class L>
RecordBinding<Live, L> Record(std::shared_ptr<L> Live::* field)
{
	RecordBinding<Live, L> binding;
	binding.field = field;
	return binding;
}


// Entries are live objects held by shared pointer, or definitions.
template <class Live, class Entry>
struct RecordsBinding : Binding<RecordsBinding<Live, Entry>> {
	std::vector<Entry> Live::* field;
	std::vector<Entry> Live::* alsoInto = nullptr;
	bool (*where)(const Entry&) = nullptr;
	std::type_index lookupType = typeid(void);
	std::any lookup;
	const char* line = nullptr;
	void (*raise)() = nullptr;

	template <class Def>
	RecordsBinding Finding(Finder<Def> finder) const
	{
		RecordsBinding copy = *this;
		copy.lookupType = typeid(Def);
		copy.lookup = std::move(finder);
		return copy;
	}
	RecordsBinding AlsoInto(std::vector<Entry> Live::* list) const
	{
		RecordsBinding copy = *this;
		copy.alsoInto = list;
		return copy;
	}
	RecordsBinding Where(bool (*written)(const Entry&)) const
	{
		RecordsBinding copy = *this;
		copy.where = written;
		return copy;
	}
	// A log line before the list is read.
	RecordsBinding Announcing(const char* text) const
	{
		RecordsBinding copy = *this;
		copy.line = text;
		return copy;
	}
	// An event raised once the list is read, when it held entries: what the
	// entries' own setters would announce one by one.
	RecordsBinding Raising(void (*event)()) const
	{
		RecordsBinding copy = *this;
		copy.raise = event;
		return copy;
	}

	template <class Data, class D>
	void Write(const Live& live, Data& record, std::vector<std::shared_ptr<D>> Data::* member,
		Conversion& conversion) const
	{
		for(const Entry& entry : live.*field) {
			if(!entry || (where && !where(entry)))
				continue;
			if constexpr(IsShared<Entry>::value)
				(record.*member).push_back(WriteShared<D>(entry, conversion));
			else {
				auto stored = std::make_shared<D>();
				WriteRecord(entry, *stored, conversion);
				(record.*member).push_back(stored);
			}
		}
	}
	template <class Data, class D>
	void Read(const Data& record, std::vector<std::shared_ptr<D>> Data::* member, Live& live,
		Conversion& conversion) const
	{
		if(line)
			engine::Log::Info(std::string_view(line));
		if(lookup.has_value())
			conversion.lookups.emplace_back(lookupType, &lookup);
		const auto& list = record.*member;
		(live.*field).reserve((live.*field).size() + list.size());
		if(alsoInto)
			(live.*alsoInto).reserve((live.*alsoInto).size() + list.size());
		bool read = false;
		for(size_t index = 0; index < list.size(); ++index) {
			const auto& stored = list[index];
			if(!stored)
				continue;
			read = true;
			const Conversion::Step entryStep{conversion.where, nullptr, index};
			conversion.where = &entryStep;
			Entry entry{};
			if constexpr(IsShared<Entry>::value)
				entry = ReadShared<typename Entry::element_type>(stored, conversion);
			else {
				const bool outer = std::exchange(conversion.missing, false);
				ReadRecord(*stored, entry, conversion);
				if(std::exchange(conversion.missing, outer))
					entry = nullptr;
			}
			conversion.where = entryStep.outer;
			if(!entry)
				continue;
			(live.*field).push_back(std::move(entry));
			if(alsoInto)
				(live.*alsoInto).push_back((live.*field).back());
		}
		if(lookup.has_value())
			conversion.lookups.pop_back();
		if(raise && read)
			raise();
	}
	void Reset(Live& live) const
	{
		(live.*field).clear();
		if(alsoInto)
			(live.*alsoInto).clear();
	}
};

template <class Live, class Entry>
RecordsBinding<Live, Entry> Records(std::vector<Entry> Live::* field)
{
	RecordsBinding<Live, Entry> binding;
	binding.field = field;
	return binding;
}


template <class WriteMember, class ReadMember>
struct CustomBinding : Binding<CustomBinding<WriteMember, ReadMember>> {
	WriteMember write;
	ReadMember read;

	template <class Live, class Data, class T>
	void Write(const Live& live, Data& record, T Data::*, Conversion& conversion) const
	{
		write(live, record, conversion);
	}
	template <class Live, class Data, class T>
	void Read(const Data& record, T Data::*, Live& live, Conversion& conversion) const
	{
		read(record, live, conversion);
	}
};

template <class WriteMember, class ReadMember>
CustomBinding<WriteMember, ReadMember> Custom(WriteMember write, ReadMember read)
{
	CustomBinding<WriteMember, ReadMember> binding;
	binding.write = write;
	binding.read = read;
	return binding;
}

// The read side of a member that is only ever written.
inline constexpr struct {
	template <class... Any>
	void operator()(const Any&...) const
	{
	}
} ReadNothing{};


struct UnboundBinding : Binding<UnboundBinding> {
	template <class Live, class Data, class T>
	void Write(const Live&, Data&, T Data::*, Conversion&) const
	{
	}
	template <class Live, class Data, class T>
	void Read(const Data&, T Data::*, Live&, Conversion&) const
	{
	}
};

inline UnboundBinding Unbound()
{
	return {};
}

} // namespace saving
