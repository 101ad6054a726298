/*
 * Loads pictures, hands their pixels to an upload callback and gives out ids that stay checkable
 * after a texture is destroyed. Load first tries to rasterise vector art at the pixel size the
 * window needs, looking in the memory cache, then on disk, then at the file itself; whatever that
 * path declines goes through the ordinary load, which also reports failures. Both paths put
 * textures into a shared slot table and remember them by path and size. Lookups and Destroy check
 * an id's generation against its slot, so a stale id finds nothing. Clear must run while the
 * renderer still exists, as SdlBackend's destructor arranges.
 */
#include "engine/render/TextureStore.h"

#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string_view>
#include <utility>

namespace engine {

namespace {
	// An id keeps the slot index plus one in its low 20 bits and the slot's generation in the
	// upper 12. Slot 4 at generation 3 becomes (3 << 20) | 5 = 3145733.
	constexpr std::uint32_t indexBits = 20;
	constexpr std::uint32_t indexMask = (1u << indexBits) - 1;
	constexpr std::uint32_t generationMask = (1u << (32 - indexBits)) - 1;

	struct SurfaceDeleter {
		void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
	};
	using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

	struct RWDeleter {
		void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
	};
	using RWPtr = std::unique_ptr<SDL_RWops, RWDeleter>;

	// A side of 0 is left for the rasteriser to derive from the art's aspect. The stream stays
	// open and owned by the caller, and is rewound first because type checks or an earlier attempt
	// may have moved it.
	SurfacePtr RasteriseSvg(SDL_RWops* rw, int width, int height)
	{
		SDL_RWseek(rw, 0, RW_SEEK_SET);
		return SurfacePtr(IMG_LoadSizedSVG_RW(rw, width, height));
	}

	// Both sides asked: rasterise so the art covers the whole box, then squeeze
	// the long side to fit. Squeezing only ever shrinks, which keeps edges crisp
	// where stretching a smaller raster would blur them.
	SurfacePtr RasteriseSvgExact(SDL_RWops* rw, int width, int height)
	{
		// Art of 100x50 asked as 200x200 first comes out 200x100, which is too low, so it is made
		// again by height as 400x200 and then squeezed to 200x200.
		SurfacePtr surface = RasteriseSvg(rw, width, 0);
		if(surface && surface->h < height)
			surface = RasteriseSvg(rw, 0, height);
		if(!surface || (surface->w == width && surface->h == height))
			return surface;

		// The target takes the raster's own pixel format because the stretch does not convert
		// between formats.
		SurfacePtr exact(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, surface->format->format));
		if(!exact || SDL_SoftStretchLinear(surface.get(), nullptr, exact.get(), nullptr) != 0)
			return nullptr;
		return exact;
	}

	int AskedSide(int side)
	{
		// Negative sides become 0, which means "not asked", so they also share a cache key with
		// it.
		return std::clamp(side, 0, TextureStore::maxAskedSide);
	}

	// The number of an attribute of the svg element, when it is a plain
	// number of pixels; none for anything else (units, percentages, absent).
	std::optional<float> PixelAttribute(std::string_view element, std::string_view name)
	{
		for(size_t at = element.find(name); at != std::string_view::npos; at = element.find(name, at + 1)) {
			// A whole attribute name: "width", not "stroke-width".
			const char before = at > 0 ? element[at - 1] : ' ';
			if(!(before == ' ' || before == '\t' || before == '\n' || before == '\r'))
				continue;
			size_t cursor = at + name.size();
			while(cursor < element.size() && element[cursor] == ' ')
				++cursor;
			// A longer name that merely starts the same way, or the word inside another value, is
			// passed over and the search goes on.
			if(cursor >= element.size() || element[cursor] != '=')
				continue;
			++cursor;
			while(cursor < element.size() && element[cursor] == ' ')
				++cursor;
			if(cursor >= element.size() || (element[cursor] != '"' && element[cursor] != '\''))
				return std::nullopt;
			const char quote = element[cursor++];
			const size_t close = element.find(quote, cursor);
			if(close == std::string_view::npos)
				return std::nullopt;
			std::string_view value = element.substr(cursor, close - cursor);
			if(value.ends_with("px"))
				value.remove_suffix(2);
			float number = 0.f;
			auto [end, problem] = std::from_chars(value.data(), value.data() + value.size(), number);
			// The whole value has to be a number: "100px" gives 100 once the suffix is cut, while
			// "50%" or "10em" leaves characters over and gives none. The negated comparison also
			// turns NaN away.
			if(problem != std::errc() || end != value.data() + value.size() || !(number > 0.f) || !std::isfinite(number))
				return std::nullopt;
			return number;
		}
		return std::nullopt;
	}

	// The own size of vector art as its root element gives it (the size the
	// rasteriser takes for it), read from the head of the file; none when it
	// is not given there plainly.
	std::optional<Vec2> SvgOwnSize(SDL_RWops* rw)
	{
		// Only the first 4096 bytes are searched; a root tag that does not close within them
		// counts as giving no size.
		char head[4096];
		SDL_RWseek(rw, 0, RW_SEEK_SET);
		const size_t length = SDL_RWread(rw, head, 1, sizeof(head));
		SDL_RWseek(rw, 0, RW_SEEK_SET);
		const std::string_view text(head, length);
		const size_t open = text.find("<svg");
		if(open == std::string_view::npos)
			return std::nullopt;
		const size_t close = text.find('>', open);
		if(close == std::string_view::npos)
			return std::nullopt;
		const std::string_view element = text.substr(open, close - open);
		const auto width = PixelAttribute(element, "width");
		const auto height = PixelAttribute(element, "height");
		if(!width || !height)
			return std::nullopt;
		return Vec2{*width, *height};
	}

	// The size the rasteriser gives art of this own size when asked for one
	// side or none (both asked give exactly that), in the same float steps.
	Vec2 RasterisedSize(Vec2 own, int width, int height)
	{
		// Width wins if both sides are passed. Own size 300x200 asked at width 150 gives scale 0.5
		// and a result of 150x100; fractions round up.
		float scale = 1.f;
		if(width > 0)
			scale = static_cast<float>(width) / own.x;
		else if(height > 0)
			scale = static_cast<float>(height) / own.y;
		return {std::ceil(own.x * scale), std::ceil(own.y * scale)};
	}
}



TextureStore::TextureStore(Upload upload)
	: upload(std::move(upload))
{
}



TextureStore::~TextureStore()
{
	Clear();
}



void TextureStore::SetRasterScale(float scale)
{
	// A useless scale leaves the previous one in force. The cap at 1 keeps window rasters from
	// exceeding the asked size. Textures already loaded are not redone.
	if(scale > 0.f && std::isfinite(scale))
		rasterScale = std::min(scale, 1.f);
}



void TextureStore::SetCacheFolder(std::filesystem::path folder)
{
	disk.SetFolder(std::move(folder));
}



TextureId TextureStore::Load(const std::filesystem::path& path, int width, int height, Vec2 drawn)
{
	width = AskedSide(width);
	height = AskedSide(height);
	if(upload && rasterScale > 0.f)
		if(std::optional<TextureId> id = LoadForWindow(path, width, height, drawn))
			return *id;
	return LoadAtAskedSize(path, width, height);
}



// An empty result means "use the ordinary path", not a recorded failure; nothing is logged or
// cached for it here.
std::optional<TextureId> TextureStore::LoadForWindow(const std::filesystem::path& path, int width, int height,
	Vec2 drawn)
{
	const Picture& picture = Inspect(path);
	if(!picture.svg || !(picture.size.x > 0.f))
		return std::nullopt;
	const Vec2 size = width > 0 && height > 0
		? Vec2{static_cast<float>(width), static_cast<float>(height)}
		: RasterisedSize(picture.size, width, height);
	// The pixels the picture covers in the window, never more than asked.
	float factor = rasterScale;
	// The larger ratio decides, so neither side gets too few pixels. Size 200x100 drawn at 100x25
	// has ratios 0.5 and 0.25; with a raster scale of 0.5 the factor is 0.25, giving 50x25 pixels.
	if(drawn.x > 0.f && drawn.y > 0.f && std::isfinite(drawn.x) && std::isfinite(drawn.y))
		factor *= std::min(1.f, std::max(drawn.x / size.x, drawn.y / size.y));
	// At least one pixel a side, since 0 would tell the rasteriser that the side was not asked.
	const int pixelWidth = std::max(1, static_cast<int>(std::ceil(size.x * factor)));
	const int pixelHeight = std::max(1, static_cast<int>(std::ceil(size.y * factor)));

	// The pixel size is part of the key, so the same art loaded after the window changed gets its
	// own texture.
	const Key key{path.string(), width, height, pixelWidth, pixelHeight};
	if(auto it = cache.find(key); it != cache.end())
		return it->second;

	const std::optional<std::string> diskKey = RasterCache::Key(path, width, height, pixelWidth, pixelHeight);
	SurfacePtr surface(diskKey ? disk.Find(*diskKey) : nullptr);
	const bool fromDisk = static_cast<bool>(surface);
	if(!surface) {
		RWPtr rw(SDL_RWFromFile(path.c_str(), "rb"));
		if(!rw)
			return std::nullopt;
		// Asked as the art itself was: both sides fill and squeeze, one side
		// or none keep the art's aspect.
		if(width > 0 && height > 0)
			surface = RasteriseSvgExact(rw.get(), pixelWidth, pixelHeight);
		else if(height > 0)
			surface = RasteriseSvg(rw.get(), 0, pixelHeight);
		else
			surface = RasteriseSvg(rw.get(), pixelWidth, 0);
	}
	// Art that does not rasterise takes the usual way, which reports it.
	if(!surface || surface->w <= 0 || surface->h <= 0)
		return std::nullopt;
	if(!fromDisk && diskKey)
		disk.Store(*diskKey, *surface);
	const TextureId id = AddSurface(*surface);
	if(!id)
		return std::nullopt;
	// AddSurface recorded the raster's pixel size; callers must see the asked size instead. A
	// 50x25 raster of 200x100 art gets a pixel scale of 0.25, which drawing uses to convert source
	// rectangles. The slot is fetched only now because adding one can move the table.
	Slot& slot = slots[(id.value & indexMask) - 1];
	slot.size = size;
	slot.pixelScale = {static_cast<float>(surface->w) / size.x, static_cast<float>(surface->h) / size.y};
	return Remember(key, id);
}



const TextureStore::Picture& TextureStore::Inspect(const std::filesystem::path& path)
{
	// Each path is examined once. A file that does not open stays marked as not SVG, which sends
	// it to the ordinary path.
	auto [it, added] = pictures.try_emplace(path.string());
	if(added) {
		RWPtr rw(SDL_RWFromFile(path.c_str(), "rb"));
		if(rw && IMG_isSVG(rw.get())) {
			it->second.svg = true;
			if(std::optional<Vec2> own = SvgOwnSize(rw.get()))
				it->second.size = *own;
		}
	}
	return it->second;
}



TextureId TextureStore::LoadAtAskedSize(const std::filesystem::path& path, int width, int height)
{
	// Zero pixel sizes keep these keys apart from LoadForWindow's, whose pixel sides are at least
	// 1.
	const Key key{path.string(), width, height, 0, 0};
	if(auto it = cache.find(key); it != cache.end())
		return it->second;

	RWPtr rw(SDL_RWFromFile(path.c_str(), "rb"));
	if(!rw)
		return Failed(path, key, "Cannot open image");

	SurfacePtr surface;
	const bool svg = IMG_isSVG(rw.get());
	// The unsized key under which a bitmap's one texture is shared. The failed-path test below
	// keeps a placeholder stored there from being taken for the real picture.
	const Key natural{path.string(), 0, 0, 0, 0};
	if(svg && width > 0 && height > 0)
		surface = RasteriseSvgExact(rw.get(), width, height);
	else if(svg)
		surface = RasteriseSvg(rw.get(), width, height);
	else if(auto it = cache.find(natural); it != cache.end() && !failedPaths.contains(std::get<0>(natural))) {
		// A bitmap has one size, so every asked size shares one texture.
		return Remember(key, it->second);
	}
	else
		surface.reset(IMG_Load_RW(rw.get(), 0));

	TextureId id;
	if(surface && surface->w > 0 && surface->h > 0)
		id = AddSurface(*surface);
	if(!id)
		return Failed(path, key, "Cannot load image");
	if(!svg)
		Remember(natural, id);
	return Remember(key, id);
}



TextureId TextureStore::Create(SDL_Surface& surface)
{
	if(surface.w <= 0 || surface.h <= 0)
		return {};
	const TextureId id = AddSurface(surface);
	if(!id)
		Log::Warning("Cannot create a {}x{} texture: {}", surface.w, surface.h, SDL_GetError());
	return id;
}



// Expects packed rows of width * 4 bytes in red, green, blue, alpha order.
TextureId TextureStore::Create(int width, int height, const std::uint8_t* rgba)
{
	if(!rgba || width <= 0 || height <= 0 || width > maxAskedSide || height > maxAskedSide) {
		Log::Warning("Cannot create a {}x{} texture", width, height);
		return {};
	}
	// SDL only reads through the pointer here, whatever its signature says.
	SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba),
		width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
	if(!surface) {
		Log::Warning("Cannot create a {}x{} texture: {}", width, height, SDL_GetError());
		return {};
	}
	return Create(*surface);
}



void TextureStore::Destroy(TextureId id)
{
	const Slot* found = Find(id);
	if(!found)
		return;
	const std::uint32_t index = (id.value & indexMask) - 1;
	Slot& slot = slots[index];
	// Several keys can lead to one bitmap, so entries are removed by id; one left behind would
	// make Load return a dead id.
	if(slot.cached)
		std::erase_if(cache, [id](const auto& entry) { return entry.second == id; });
	// Placeholder slots share one texture and do not own it, so it survives here until Clear.
	if(slot.ownsTexture && slot.texture)
		SDL_DestroyTexture(slot.texture);
	slot.texture = nullptr;
	slot.size = {};
	slot.used = false;
	slot.ownsTexture = false;
	slot.cached = false;
	// Changing the generation is what makes ids already given out stale before the slot is reused.
	// The mask keeps it within its 12 bits.
	slot.generation = (slot.generation + 1) & generationMask;
	freeSlots.push_back(index);
}



void TextureStore::Clear()
{
	for(Slot& slot : slots)
		if(slot.used && slot.ownsTexture && slot.texture)
			SDL_DestroyTexture(slot.texture);
	slots.clear();
	freeSlots.clear();
	cache.clear();
	failedPaths.clear();
	if(placeholderTexture)
		SDL_DestroyTexture(placeholderTexture);
	placeholderTexture = nullptr;
}



Vec2 TextureStore::Size(TextureId id) const
{
	const Slot* slot = Find(id);
	return slot ? slot->size : Vec2{};
}



SDL_Texture* TextureStore::Native(TextureId id) const
{
	const Slot* slot = Find(id);
	return slot ? slot->texture : nullptr;
}



Vec2 TextureStore::PixelScale(TextureId id) const
{
	const Slot* slot = Find(id);
	return slot ? slot->pixelScale : Vec2{1.f, 1.f};
}



size_t TextureStore::Count() const
{
	return slots.size() - freeSlots.size();
}



// Takes over an owned texture even on failure: with the table full it is destroyed and the id is
// empty.
TextureId TextureStore::Add(SDL_Texture* texture, Vec2 size, bool ownsTexture)
{
	std::uint32_t index;
	if(!freeSlots.empty()) {
		index = freeSlots.back();
		freeSlots.pop_back();
	}
	else {
		// The index plus one must fit in 20 bits, which limits the table to 1048575 slots.
		if(slots.size() >= indexMask) {
			if(ownsTexture && texture)
				SDL_DestroyTexture(texture);
			return {};
		}
		index = static_cast<std::uint32_t>(slots.size());
		slots.emplace_back();
	}
	Slot& slot = slots[index];
	slot.texture = texture;
	slot.size = size;
	slot.pixelScale = {1.f, 1.f};
	slot.used = true;
	slot.ownsTexture = ownsTexture;
	slot.cached = false;
	return TextureId{(slot.generation << indexBits) | (index + 1)};
}



TextureId TextureStore::AddSurface(SDL_Surface& surface)
{
	const Vec2 size{static_cast<float>(surface.w), static_cast<float>(surface.h)};
	// Without an upload callback pictures still get ids and sizes, just no native texture.
	if(!upload)
		return Add(nullptr, size, false);
	SDL_Texture* texture = upload(surface);
	if(!texture)
		return {};
	return Add(texture, size, true);
}



// A magenta and black checkerboard, drawn with hard edges at any size: nobody
// takes it for real art.
TextureId TextureStore::Placeholder(int width, int height)
{
	// Made on first need and shared afterwards; if the upload fails, the next placeholder tries
	// again.
	if(upload && !placeholderTexture) {
		constexpr int side = 8;
		std::uint8_t pixels[side * side * 4];
		for(int y = 0; y < side; ++y)
			for(int x = 0; x < side; ++x) {
				// Halving the coordinates makes cells of 2x2 pixels: x 0 and 1 in the top row are
				// lit, x 2 and 3 are black.
				const bool lit = ((x / 2) + (y / 2)) % 2 == 0;
				std::uint8_t* pixel = pixels + (y * side + x) * 4;
				pixel[0] = lit ? 255 : 0;
				pixel[1] = 0;
				pixel[2] = lit ? 255 : 0;
				pixel[3] = 255;
			}
		SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels, side, side, 32, side * 4,
			SDL_PIXELFORMAT_RGBA32));
		if(surface)
			placeholderTexture = upload(*surface);
		if(placeholderTexture)
			SDL_SetTextureScaleMode(placeholderTexture, SDL_ScaleModeNearest);
	}

	if(width <= 0 && height <= 0)
		width = height = placeholderSide;
	else if(width <= 0)
		width = height;
	else if(height <= 0)
		height = width;
	return Add(placeholderTexture, {static_cast<float>(width), static_cast<float>(height)}, false);
}



// Failures are cached like successes, and reported once per file: a missing
// file would otherwise flood the log every time a screen asks for it.
TextureId TextureStore::Failed(const std::filesystem::path& path, const Key& key, const char* problem)
{
	if(failedPaths.insert(std::get<0>(key)).second)
		Log::Warning("{} {}: {}", problem, path.string(), SDL_GetError());
	// Each failed key gets its own slot with the asked size, so layout that relies on the size
	// still works.
	return Remember(key, Placeholder(std::get<1>(key), std::get<2>(key)));
}



TextureId TextureStore::Remember(const Key& key, TextureId id)
{
	// An empty id is not cached, so the next load tries again.
	if(!id)
		return id;
	cache[key] = id;
	slots[(id.value & indexMask) - 1].cached = true;
	return id;
}



const TextureStore::Slot* TextureStore::Find(TextureId id) const
{
	if(!id)
		return nullptr;
	// If the low bits are 0 the subtraction wraps to the largest value, which the range check
	// below rejects.
	const std::uint32_t index = (id.value & indexMask) - 1;
	if(index >= slots.size())
		return nullptr;
	const Slot& slot = slots[index];
	if(!slot.used || slot.generation != (id.value >> indexBits))
		return nullptr;
	return &slot;
}

} // namespace engine
