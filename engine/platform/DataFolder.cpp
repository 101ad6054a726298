#include "engine/platform/DataFolder.h"

#include "engine/platform/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

	constexpr const char* environmentVariable = "DICEGAME_DATA_DIR";
	constexpr const char* organisation = "DiceGame";
	constexpr const char* application = "DiceGame";

	std::filesystem::path FromSdl()
	{
		char* pref = SDL_GetPrefPath(organisation, application);
		if(!pref) {
			// No per-user folder (no home directory, say): keep the game
			// playable with a folder next to where it was started.
			Log::Error("No per-user data folder ({}); using the current folder", SDL_GetError());
			std::error_code error;
			return std::filesystem::current_path(error) / "DiceGameData";
		}
		std::filesystem::path path(pref);
		SDL_free(pref);
		// SDL ends the path with a separator; drop it so the path compares and
		// prints like any other folder.
		if(!path.has_filename() && path.has_parent_path())
			path = path.parent_path();
		return path;
	}
}



std::filesystem::path ResolveDataFolder(const std::optional<std::string>& flagValue)
{
	std::filesystem::path folder;
	const char* fromEnvironment = std::getenv(environmentVariable);
	if(flagValue && !flagValue->empty())
		folder = *flagValue;
	else if(fromEnvironment && *fromEnvironment)
		folder = fromEnvironment;
	else
		folder = FromSdl();

	std::error_code error;
	std::filesystem::create_directories(folder, error);
	if(error)
		Log::Error("Cannot create the data folder {}: {}", folder.string(), error.message());
	else
		Log::Info("Data folder: {}", folder.string());
	return folder;
}



std::filesystem::path ResolveCacheFolder(const std::optional<std::string>& flagValue,
	const std::filesystem::path& dataFolder)
{
	const char* fromEnvironment = std::getenv(environmentVariable);
	const bool chosen = (flagValue && !flagValue->empty()) || (fromEnvironment && *fromEnvironment);
	if(!chosen) {
		const char* cache = std::getenv("XDG_CACHE_HOME");
		if(cache && *cache == '/')
			return std::filesystem::path(cache) / application;
		const char* home = std::getenv("HOME");
		if(home && *home == '/')
			return std::filesystem::path(home) / ".cache" / application;
	}
	return dataFolder / "cache";
}

} // namespace engine
