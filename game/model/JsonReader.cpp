/*
 * Turns JSON values into typed fields and collects what is wrong as text lines. The Read functions
 * test type and range before they write, so a false result means the output still holds its
 * default. JsonObject builds on them: its typed readers look a member up through Find or Require,
 * which also notes the key, and the destructor compares the object's keys with those notes. All
 * reads of an object must therefore be done before its reader goes out of scope, and the sink and
 * the JSON value, both held by reference, must outlive it.
 */
#include "game/model/JsonReader.h"

#include "engine/platform/ContentPath.h"

#include <cmath>
#include <limits>

using nlohmann::json;

ProblemSink::ProblemSink(std::vector<std::string>& problems, std::string file)
	: problems(&problems), file(std::move(file))
{
}

void ProblemSink::Report(const std::string& path, const std::string& message) const
{
	// The path of a file's root is empty and is shown as "/", so the line keeps its three parts.
	problems->push_back(file + ": " + (path.empty() ? "/" : path) + ": " + message);
}

const std::string& ProblemSink::File() const
{
	return file;
}



std::string JsonPath(const std::string& parent, std::string_view key)
{
	// JSON pointer escaping, so that any key gives an unambiguous path.
	std::string result = parent + "/";
	for(char c : key)
	{
		// The tilde is escaped too because it starts the escapes: key "a/b" gives "a~1b" while key
		// "a~1b" gives "a~01b", so the two stay apart.
		if(c == '~')
			result += "~0";
		else if(c == '/')
			result += "~1";
		else
			result += c;
	}
	return result;
}

std::string JsonPath(const std::string& parent, size_t index)
{
	return parent + "/" + std::to_string(index);
}

std::string JsonTypeName(const json& value)
{
	switch(value.type())
	{
		case json::value_t::null: return "null";
		case json::value_t::object: return "an object";
		case json::value_t::array: return "an array";
		case json::value_t::string: return "a string";
		case json::value_t::boolean: return "a boolean";
		case json::value_t::number_integer:
		case json::value_t::number_unsigned: return "an integer";
		case json::value_t::number_float: return "a number with a fraction";
		default: return "an unsupported value";
	}
}

bool ReadInt(const ProblemSink& sink, const json& value, const std::string& path, int& out)
{
	// True for signed and unsigned values alike. A number written as 3.0 is a float to the library
	// and ends at the type message below.
	if(value.is_number_integer())
	{
		// Unsigned values above the signed range come through as unsigned.
		if(value.is_number_unsigned())
		{
			auto number = value.get<std::uint64_t>();
			if(number > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
			{
				sink.Report(path, "integer " + value.dump() + " is out of range");
				return false;
			}
			out = static_cast<int>(number);
			return true;
		}
		auto number = value.get<std::int64_t>();
		// The comparison is made in 64 bits, before the cast could change the number: -2147483649
		// is reported here, -2147483648 still passes.
		if(number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
		{
			sink.Report(path, "integer " + value.dump() + " is out of range");
			return false;
		}
		out = static_cast<int>(number);
		return true;
	}
	sink.Report(path, "expected an integer, found " + JsonTypeName(value));
	return false;
}

bool ReadFloat(const ProblemSink& sink, const json& value, const std::string& path, float& out)
{
	// Integers count as numbers too, so a field may be written as 2 instead of 2.0.
	if(!value.is_number())
	{
		sink.Report(path, "expected a number, found " + JsonTypeName(value));
		return false;
	}
	double number = value.get<double>();
	// The range is tested on the double, since casting a value beyond the float range is
	// undefined; 1e39 is a fine double but is reported here.
	if(!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
	{
		sink.Report(path, "number " + value.dump() + " is out of range");
		return false;
	}
	out = static_cast<float>(number);
	return true;
}

bool ReadBool(const ProblemSink& sink, const json& value, const std::string& path, bool& out)
{
	if(!value.is_boolean())
	{
		sink.Report(path, "expected true or false, found " + JsonTypeName(value));
		return false;
	}
	out = value.get<bool>();
	return true;
}

bool ReadString(const ProblemSink& sink, const json& value, const std::string& path, std::string& out)
{
	if(!value.is_string())
	{
		sink.Report(path, "expected a string, found " + JsonTypeName(value));
		return false;
	}
	out = value.get<std::string>();
	return true;
}



JsonObject::JsonObject(const ProblemSink& sink, const json& value, std::string path)
	: sink(sink), value(value), path(std::move(path)), isObject(value.is_object())
{
	// The message needs this->path, because the parameter of the same name has been moved from by
	// now.
	if(!isObject)
		sink.Report(this->path, "expected an object, found " + JsonTypeName(value));
}

JsonObject::~JsonObject()
{
	// A value that is no object was reported by the constructor, and the iterator's key() throws
	// for it.
	if(!isObject)
		return;
	for(auto it = value.begin(); it != value.end(); ++it)
		if(!used.count(it.key()))
			sink.Report(JsonPath(path, it.key()), "unknown key \"" + it.key() + "\"");
}

bool JsonObject::IsObject() const
{
	return isObject;
}

const std::string& JsonObject::Path() const
{
	return path;
}

std::string JsonObject::PathOf(std::string_view key) const
{
	return JsonPath(path, key);
}

const ProblemSink& JsonObject::Sink() const
{
	return sink;
}

void JsonObject::Report(std::string_view key, const std::string& message) const
{
	sink.Report(key.empty() ? path : PathOf(key), message);
}

const json* JsonObject::Find(std::string_view key)
{
	if(!isObject)
		return nullptr;
	// The key is noted before its value is looked at, so a member of the wrong type gives one
	// message and is not called unknown as well.
	used.emplace(key);
	auto it = value.find(key);
	return it == value.end() ? nullptr : &*it;
}

const json* JsonObject::Require(std::string_view key)
{
	// Silent for a non-object: one message from the constructor replaces one for each required
	// key.
	if(!isObject)
		return nullptr;
	const json* member = Find(key);
	if(!member)
		sink.Report(path, "missing required key \"" + std::string(key) + "\"");
	return member;
}

bool JsonObject::Has(std::string_view key) const
{
	// Does not note the key. A member only tested here is still reported as unknown unless Find or
	// Require also asks for it.
	return isObject && value.contains(key);
}

bool JsonObject::Int(std::string_view key, int& out, bool required)
{
	const json* member = required ? Require(key) : Find(key);
	// False stands for both an absent member and a rejected one; the caller can't tell them apart
	// from the result.
	return member && ReadInt(sink, *member, PathOf(key), out);
}

bool JsonObject::Float(std::string_view key, float& out, bool required)
{
	const json* member = required ? Require(key) : Find(key);
	return member && ReadFloat(sink, *member, PathOf(key), out);
}

bool JsonObject::Bool(std::string_view key, bool& out)
{
	const json* member = Find(key);
	return member && ReadBool(sink, *member, PathOf(key), out);
}

bool JsonObject::String(std::string_view key, std::string& out, bool required)
{
	const json* member = required ? Require(key) : Find(key);
	return member && ReadString(sink, *member, PathOf(key), out);
}

bool JsonObject::ContentFile(std::string_view key, std::string& out)
{
	// Read into a local first, so that a rejected path never reaches the caller's field.
	std::string path;
	if(!String(key, path))
		return false;
	// An empty string skips the folder test and is stored as it is.
	if(!path.empty() && !engine::StaysInContentFolder(path)) {
		Report(key, "\"" + path + "\" is not a file of the content folder (paths are relative to it, with no \"..\" "
			"out of it)");
		return false;
	}
	out = std::move(path);
	return true;
}

void JsonObject::IntList(std::string_view key, std::vector<int>& out)
{
	// Values are appended to what the list already holds. A rejected element is reported and left
	// out, so later ones move up: [1, "x", 3] adds 1 and 3.
	Array(key, [&](const json& element, const std::string& elementPath)
	{
		int number = 0;
		if(ReadInt(sink, element, elementPath, number))
			out.push_back(number);
	});
}

void JsonObject::FloatList(std::string_view key, std::vector<float>& out)
{
	Array(key, [&](const json& element, const std::string& elementPath)
	{
		float number = 0.f;
		if(ReadFloat(sink, element, elementPath, number))
			out.push_back(number);
	});
}
