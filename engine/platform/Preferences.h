// Small settings that live outside the save file: the chosen language, sound
// volumes and the like, as integers by string key.
//
// They are kept in one small JSON file, read once by the constructor and
// written atomically after every change, so a setting survives a crash the
// moment it is set. A file that is missing gives no keys. A file that is torn or
// malformed also gives no keys, with one warning in the log; it is left as it
// is until the next change replaces it, so nothing is lost by merely starting.
//
// The program keeps one Preferences per file and hands it around by reference:
// a second object over the same file would not see the first one's changes and
// would write its stale copy over them.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
	explicit Preferences(std::filesystem::path file);

	// Reading: a missing key gives the default.
	bool HasKey(std::string_view key) const;
	int GetInt(std::string_view key, int defaultValue = 0) const;

	// Changing: each change that alters anything is written at once.
	void SetInt(std::string_view key, int value);
	void DeleteKey(std::string_view key);
	void DeleteAll();

private:
	void Load();
	void Save() const;

private:
	std::filesystem::path file;
	std::map<std::string, int, std::less<>> values;
};

} // namespace engine
