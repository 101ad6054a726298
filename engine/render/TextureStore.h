// The textures of one backend: image loading with its cache, placeholders for
// art that does not load, and handles that go stale safely. The window backend
// gives it a function that turns a surface into a renderer texture; the
// headless one gives none, so its textures are only sizes, which is all that
// layout needs.
#pragma once

#include "engine/render/Types.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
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

	// Making and freeing, as RenderBackend describes them.
	TextureId Load(const std::filesystem::path& path, int width, int height);
	TextureId Create(SDL_Surface& surface);
	TextureId Create(int width, int height, const std::uint8_t* rgba);
	void Destroy(TextureId id);
	// Free everything now (before the renderer that made the textures goes).
	void Clear();

	// Lookups: a size of (0, 0) and a null texture for empty or stale ids.
	Vec2 Size(TextureId id) const;
	SDL_Texture* Native(TextureId id) const;
	// How many textures are alive, placeholders included.
	size_t Count() const;

private:
	struct Slot {
		SDL_Texture* texture = nullptr;
		Vec2 size;
		std::uint32_t generation = 0;
		bool used = false;
		// Placeholders share one texture, which the store frees last.
		bool ownsTexture = false;
		// Whether the load cache names this slot.
		bool cached = false;
	};
	using Key = std::tuple<std::string, int, int>;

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
	SDL_Texture* placeholderTexture = nullptr;
};

} // namespace engine
