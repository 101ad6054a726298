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

	[[noreturn]] void Fail(const std::string& where, const std::string& what)
	{
		throw DecodeError{where + ": " + what};
	}

	template <class T>
	T Must(const Result<T>& result, const std::string& where)
	{
		if(!result)
			Fail(where, result.Error());
		return *result;
	}

	void CheckClass(const ObjectPtr& record, const char* className, const std::string& where)
	{
		if(record && record->className != className)
			Fail(where, "holds a " + record->className + ", not a " + className);
	}

	class Reader {
	public:
		explicit Reader(std::vector<std::string>* unknownMembers)
			: unknownMembers(unknownMembers)
		{
		}

		template <class Data>
		std::shared_ptr<Data> Object(const ClassObject& object, const std::string& where)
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
		void Fill(const ClassObject& object, Data& data, const std::string& where)
		{
			std::vector<std::string_view> known;
			Data::VisitMembers(data, [this, &object, &where, &known](const char* name, auto& value) {
				known.push_back(name);
				if(const Member* member = object.Find(name))
					Get(object, *member, name, where + "." + name, value);
			});
			if(unknownMembers)
				for(const Member& member : object.members)
					if(std::find(known.begin(), known.end(), member.name) == known.end())
						unknownMembers->push_back(where + "." + member.name);
		}

	private:
		void Get(const ClassObject& object, const Member&, const char* name, const std::string& path, int& value)
		{
			value = Must(object.GetInt32(name), path);
		}
		void Get(const ClassObject& object, const Member&, const char* name, const std::string& path,
			std::uint64_t& value)
		{
			value = Must(object.GetUInt64(name), path);
		}
		void Get(const ClassObject& object, const Member&, const char* name, const std::string& path, bool& value)
		{
			value = Must(object.GetBool(name), path);
		}
		void Get(const ClassObject& object, const Member&, const char* name, const std::string& path, float& value)
		{
			value = Must(object.GetFloat(name), path);
		}
		void Get(const ClassObject& object, const Member& member, const char* name, const std::string& path,
			std::string& value)
		{
			value = IsNull(member.value) ? std::string() : Must(object.GetString(name), path);
		}
		// A list held as null is an empty list.
		void Get(const ClassObject& object, const Member& member, const char* name, const std::string& path,
			std::vector<int>& values)
		{
			values = IsNull(member.value) ? std::vector<int>() : Must(ReadIntList(object, name), path);
		}
		void Get(const ClassObject& object, const Member& member, const char* name, const std::string& path,
			PlainInts& values)
		{
			if(!IsNull(member.value))
				values = Must(ReadIntArray(object, name), path);
		}
		template <class Data>
		void Get(const ClassObject& object, const Member&, const char* name, const std::string& path,
			std::shared_ptr<Data>& record)
		{
			const ObjectPtr stored = Must(object.GetRecord(name), path);
			CheckClass(stored, Data::className, path);
			record = stored ? Object<Data>(*stored, path) : nullptr;
		}
		template <class Data>
		void Get(const ClassObject& object, const Member& member, const char* name, const std::string& path,
			std::vector<std::shared_ptr<Data>>& records)
		{
			records.clear();
			if(IsNull(member.value))
				return;
			const auto stored = Must(ReadRecordList(object, name), path);
			records.reserve(stored.size());
			for(size_t i = 0; i < stored.size(); ++i) {
				const std::string entry = path + "[" + std::to_string(i) + "]";
				CheckClass(stored[i], Data::className, entry);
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
			Fail("the root", "is a " + root.className + ", not a PlayerData");
		PlayerData data;
		Reader(unknownMembers).Fill(root, data, PlayerData::className);
		return Result<PlayerData>::Success(std::move(data));
	}
	catch(const DecodeError& error) {
		return Result<PlayerData>::Failure(error.message);
	}
}
