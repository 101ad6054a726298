// The textures of one backend: image loading with its cache, placeholders for
// art that does not load, and handles that go stale safely. The window backend
// gives it a function that turns a surface into a renderer texture; the
// headless one gives none, so its textures are only sizes, which is all that
// layout needs.
//
// With a raster scale (the window's pixels per canvas unit), vector art is
// rasterised at the size it covers in the window instead of the size asked in
// canvas units: a full-canvas picture in a half-size window takes a quarter of
// the pixels and of the time. Its reported size stays the asked one, so
// layout and source rectangles read the same in any window; PixelScale says
// how the texture's pixels relate to it. Rasterisations may also be kept on
// disk between runs (RasterCache).
#pragma once

#include "engine/render/RasterCache.h"
#include "engine/render/Types.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class TextureStore {
public:
	// Makes the renderer's copy of a surface; null on failure.
	using Upload = std::function<SDL_Texture*(SDL_Surface&)>;

	// An asked side above this is taken as this: no art needs more, and a
	// wrong number in a content file must not rasterise gigabytes.
	static constexpr int maxAskedSide = 4096;
	// The side of a placeholder whose size was not asked.
	static constexpr int placeholderSide = 64;

	// An empty upload keeps sizes only.
	explicit TextureStore(Upload upload);
	~TextureStore();
	TextureStore(const TextureStore&) = delete;
	TextureStore& operator=(const TextureStore&) = delete;

	// Rasterise vector art for this many window pixels per canvas unit (0,
	// the default, rasterises at the asked size; more than 1 counts as 1:
	// never finer than asked).
	void SetRasterScale(float scale);
	// Keep rasterisations in this folder between runs (empty: nowhere).
	void SetCacheFolder(std::filesystem::path folder);

	// Making and freeing, as RenderBackend describes them. A picture that
	// will be drawn over a known size in canvas units (drawn) is rasterised
	// no finer than that size needs.
	TextureId Load(const std::filesystem::path& path, int width, int height, Vec2 drawn = {});
	TextureId Create(SDL_Surface& surface);
	TextureId Create(int width, int height, const std::uint8_t* rgba);
	void Destroy(TextureId id);
	// Free everything now (before the renderer that made the textures goes).
	void Clear();

	// Lookups: a size of (0, 0) and a null texture for empty or stale ids.
	Vec2 Size(TextureId id) const;
	SDL_Texture* Native(TextureId id) const;
	// The texture's pixels per unit of its size: (1, 1) except for pictures
	// rasterised for a smaller window.
	Vec2 PixelScale(TextureId id) const;
	// How many textures are alive, placeholders included.
	size_t Count() const;

private:
	struct Slot {
		SDL_Texture* texture = nullptr;
		Vec2 size;
		Vec2 pixelScale = {1.f, 1.f};
		std::uint32_t generation = 0;
		bool used = false;
		// Placeholders share one texture, which the store frees last.
		bool ownsTexture = false;
		// Whether the load cache names this slot.
		bool cached = false;
	};
	// A file's path and asked size, with the size of its pixels when they
	// were rasterised for the window (0 when at the asked size).
	using Key = std::tuple<std::string, int, int, int, int>;
	// What a first look at a file found: whether it is vector art and, when
	// its root element says so plainly, its own size.
	struct Picture {
		bool svg = false;
		Vec2 size;
	};

	// At the asked size, as without a raster scale.
	TextureId LoadAtAskedSize(const std::filesystem::path& path, int width, int height);
	// Vector art at the size of its pixels in the window, from the disk cache
	// when it holds them; none for anything else (then it loads at the asked
	// size, which also reports what is wrong with the file).
	std::optional<TextureId> LoadForWindow(const std::filesystem::path& path, int width, int height, Vec2 drawn);
	const Picture& Inspect(const std::filesystem::path& path);
	TextureId Add(SDL_Texture* texture, Vec2 size, bool ownsTexture);
	TextureId AddSurface(SDL_Surface& surface);
	TextureId Placeholder(int width, int height);
	TextureId Remember(const Key& key, TextureId id);
	// A placeholder for a file that failed, warning the first time only.
	TextureId Failed(const std::filesystem::path& path, const Key& key, const char* problem);
	const Slot* Find(TextureId id) const;

	Upload upload;
	std::vector<Slot> slots;
	std::vector<std::uint32_t> freeSlots;
	std::map<Key, TextureId> cache;
	std::set<std::string> failedPaths;
	std::map<std::string, Picture> pictures;
	SDL_Texture* placeholderTexture = nullptr;
	float rasterScale = 0.f;
	RasterCache disk;
};

} // namespace engine
