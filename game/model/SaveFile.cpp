#include "game/model/SaveFile.h"

#include "engine/serial/Lists.h"
#include "engine/serial/Reader.h"
#include "engine/serial/Writer.h"

#include <algorithm>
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
	};
}



std::vector<std::uint8_t> SaveFile::Encode(const PlayerData& playerData)
{
	return Write(*ToValue(playerData), libraryName);
}



Result<PlayerData> SaveFile::Decode(std::span<const std::uint8_t> bytes, std::vector<std::string>* unknownMembers)
{
	const ReadResult root = Read(bytes);
	if(!root)
		return Result<PlayerData>::Failure(root.Error());
	return FromValue(**root, unknownMembers);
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
