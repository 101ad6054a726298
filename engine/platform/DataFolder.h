// The folder that holds everything the game writes: save file, preferences,
// analytics lines. Tests and tools point it elsewhere so that they never touch
// a player's data.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The data folder, created if missing: the command-line flag's value if given
// and non-empty, else the environment variable DICEGAME_DATA_DIR if set and
// non-empty, else SDL's per-user folder for the game. A folder that cannot be
// created is logged; the path is returned all the same, so the writes that
// follow fail with their own clear messages.
std::filesystem::path ResolveDataFolder(const std::optional<std::string>& flagValue);

// The folder for files the game can always make again (pictures rasterised
// for the window): a "cache" folder inside the data folder when that was
// chosen by flag or environment (tests and tools keep to their folder), else
// the user's cache folder ($XDG_CACHE_HOME, or ~/.cache) under the game's
// name, else the data folder's "cache". Not created here.
std::filesystem::path ResolveCacheFolder(const std::optional<std::string>& flagValue,
	const std::filesystem::path& dataFolder);

} // namespace engine
