// Rasterised pictures kept on disk between runs, so a start does not draw
// the same vector art again. An entry is named by its key: the picture's
// file, its modification time and size, the size it was asked at and the
// size of its pixels, so an edited file or another window size makes a new
// entry instead of reading a stale one. The folder is the user's cache
// folder: anything in it may vanish or be damaged, and a file that does not
// read back exactly as written is ignored and rasterised again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct SDL_Surface;

namespace engine {

class RasterCache {
public:
	// Entries larger than this a side are never read.
	static constexpr int maxSide = 4096;

	// An empty folder keeps nothing.
	explicit RasterCache(std::filesystem::path folder = {});

	void SetFolder(std::filesystem::path folder);
	bool Enabled() const;

	// The key of a picture file as it is now asked at a size and rasterised
	// at another; none when the file cannot be looked at.
	static std::optional<std::string> Key(const std::filesystem::path& picture, int askedWidth, int askedHeight,
		int pixelWidth, int pixelHeight);

	// The stored pixels (RGBA, rows top to bottom) of a key, as a new
	// surface the caller frees; null when there are none or they are damaged.
	SDL_Surface* Find(const std::string& key) const;
	// Keep a surface's pixels under a key; failures only mean the next start
	// rasterises again, so they are logged at debug level.
	void Store(const std::string& key, SDL_Surface& surface) const;

	// The file an entry is kept in.
	std::filesystem::path EntryPath(const std::string& key) const;

private:
	std::filesystem::path folder;
};

} // namespace engine
