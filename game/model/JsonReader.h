// Reading one JSON object of a content file with its path in view: every
// problem becomes one line "file: /json/path: message", values of the wrong
// type are reported instead of thrown, and keys that nothing read are
// reported as unknown when the reader goes out of scope (a misspelt key would
// otherwise silently leave a default in place).
#pragma once

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <string_view>
#include <vector>

// Where problems of one file go.
class ProblemSink {
public:
	ProblemSink(std::vector<std::string>& problems, std::string file);

	// Records "file: path: message".
	void Report(const std::string& path, const std::string& message) const;
	const std::string& File() const;

private:
	std::vector<std::string>* problems;
	std::string file;
};


// The path of an element or member below a JSON path.
std::string JsonPath(const std::string& parent, std::string_view key);
std::string JsonPath(const std::string& parent, size_t index);
// The JSON type of a value, for messages.
std::string JsonTypeName(const nlohmann::json& value);

// Converting one value; each reports a problem and leaves the output alone
// when the value has another type.
bool ReadInt(const ProblemSink& sink, const nlohmann::json& value, const std::string& path, int& out);
bool ReadFloat(const ProblemSink& sink, const nlohmann::json& value, const std::string& path, float& out);
bool ReadBool(const ProblemSink& sink, const nlohmann::json& value, const std::string& path, bool& out);
bool ReadString(const ProblemSink& sink, const nlohmann::json& value, const std::string& path, std::string& out);


class JsonObject {
public:
	// Reports a problem at once when the value is not an object.
	JsonObject(const ProblemSink& sink, const nlohmann::json& value, std::string path);
	// Reports the keys that were never asked for.
	~JsonObject();
	JsonObject(const JsonObject&) = delete;
	JsonObject& operator=(const JsonObject&) = delete;

	bool IsObject() const;
	const std::string& Path() const;
	std::string PathOf(std::string_view key) const;
	const ProblemSink& Sink() const;
	void Report(std::string_view key, const std::string& message) const;

	// The member, marked as known; none when absent. Require reports a
	// missing member.
	const nlohmann::json* Find(std::string_view key);
	const nlohmann::json* Require(std::string_view key);
	bool Has(std::string_view key) const;

	// Plain values; absent members leave the default in place.
	bool Int(std::string_view key, int& out, bool required = false);
	bool Float(std::string_view key, float& out, bool required = false);
	bool Bool(std::string_view key, bool& out);
	bool String(std::string_view key, std::string& out, bool required = false);
	// A file of the content folder: relative to it, with no ".." step out of it.
	// Any other path is reported and left unread.
	bool ContentFile(std::string_view key, std::string& out);
	void IntList(std::string_view key, std::vector<int>& out);
	void FloatList(std::string_view key, std::vector<float>& out);
	// An array member: calls read(element, path) for each element.
	template <class Read>
	void Array(std::string_view key, Read read, bool required = false);

private:
	const ProblemSink& sink;
	const nlohmann::json& value;
	std::string path;
	std::set<std::string, std::less<>> used;
	bool isObject = false;
};



template <class Read>
void JsonObject::Array(std::string_view key, Read read, bool required)
{
	const nlohmann::json* member = required ? Require(key) : Find(key);
	if(!member)
		return;
	std::string arrayPath = PathOf(key);
	if(!member->is_array())
	{
		sink.Report(arrayPath, "expected an array, found " + JsonTypeName(*member));
		return;
	}
	for(size_t i = 0; i < member->size(); ++i)
		read((*member)[i], JsonPath(arrayPath, i));
}
