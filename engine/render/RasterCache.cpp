/*
 * Keeps one file per rasterised picture, named by a hash of its key. Key describes the picture and
 * its sizes, Find reads an entry back into a new surface, and Store writes one through a temporary
 * file. Both agree on the layout: magic, key length, key, width, height, then tightly packed RGBA
 * rows. A 50-character key with a 2x2 picture therefore takes 12 + 50 + 8 + 16 = 86 bytes.
 */
#include "engine/render/RasterCache.h"

#include "engine/platform/Log.h"

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace engine {

namespace {
	constexpr std::array<char, 8> magic = {'D', 'H', 'R', 'A', 'S', 'T', '0', '1'};
	// Keys are a path and a few numbers; a longer one means a damaged file.
	constexpr std::uint32_t maxKeyLength = 8192;

	// FNV-1a, written out here because entry names must come out the same on the next run, which
	// std::hash does not promise.
	std::uint64_t Fnv1a(const std::string& text)
	{
		std::uint64_t hash = 14695981039346656037ull;
		for(unsigned char c : text) {
			hash ^= c;
			hash *= 1099511628211ull;
		}
		return hash;
	}

	// Lowest byte first whatever the machine's byte order: 4096 is stored as 00 10 00 00.
	void PutU32(std::vector<char>& out, std::uint32_t value)
	{
		for(int i = 0; i < 4; ++i)
			out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
	}

	std::uint32_t GetU32(const char* at)
	{
		std::uint32_t value = 0;
		for(int i = 0; i < 4; ++i)
			value |= static_cast<std::uint32_t>(static_cast<unsigned char>(at[i])) << (8 * i);
		return value;
	}
}



RasterCache::RasterCache(std::filesystem::path folder)
	: folder(std::move(folder))
{
}



void RasterCache::SetFolder(std::filesystem::path newFolder)
{
	folder = std::move(newFolder);
}



bool RasterCache::Enabled() const
{
	return !folder.empty();
}



std::optional<std::string> RasterCache::Key(const std::filesystem::path& picture, int askedWidth, int askedHeight,
	int pixelWidth, int pixelHeight)
{
	std::error_code error;
	const auto size = std::filesystem::file_size(picture, error);
	if(error)
		return std::nullopt;
	const auto time = std::filesystem::last_write_time(picture, error);
	if(error)
		return std::nullopt;
	const std::filesystem::path absolute = std::filesystem::absolute(picture, error);
	// An absolute path makes the key independent of the working directory; if it cannot be found,
	// the path as given still serves.
	std::string key = (error ? picture : absolute).string();
	key += '|' + std::to_string(time.time_since_epoch().count()) + '|' + std::to_string(size) + '|'
		+ std::to_string(askedWidth) + 'x' + std::to_string(askedHeight) + '|' + std::to_string(pixelWidth) + 'x'
		+ std::to_string(pixelHeight);
	return key;
}



std::filesystem::path RasterCache::EntryPath(const std::string& key) const
{
	char name[32];
	// Sixteen hex digits, the extension and the terminator take 24 of the 32 bytes.
	std::snprintf(name, sizeof(name), "%016llx.raster", static_cast<unsigned long long>(Fnv1a(key)));
	return folder / name;
}



SDL_Surface* RasterCache::Find(const std::string& key) const
{
	if(!Enabled())
		return nullptr;
	std::ifstream in(EntryPath(key), std::ios::binary);
	if(!in)
		return nullptr;
	// magic, key length, key, width, height, pixels
	char header[12];
	if(!in.read(header, sizeof(header)) || std::memcmp(header, magic.data(), magic.size()) != 0)
		return nullptr;
	const std::uint32_t keyLength = GetU32(header + 8);
	// Compared before the string is allocated, so a damaged length cannot ask for a huge buffer.
	if(keyLength != key.size() || keyLength > maxKeyLength)
		return nullptr;
	std::string stored(keyLength, '\0');
	char sizes[8];
	// Two keys may hash to the same file name, so the full key in the file decides whether the
	// entry belongs to this one.
	if(!in.read(stored.data(), keyLength) || stored != key || !in.read(sizes, sizeof(sizes)))
		return nullptr;
	const std::uint32_t width = GetU32(sizes);
	const std::uint32_t height = GetU32(sizes + 4);
	// Bounding both sides first keeps the allocation below at no more than 4096 x 4096 x 4 bytes,
	// 64 MiB.
	if(width == 0 || height == 0 || width > maxSide || height > maxSide)
		return nullptr;
	SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32,
		SDL_PIXELFORMAT_RGBA32);
	if(!surface)
		return nullptr;
	const std::streamsize row = static_cast<std::streamsize>(width) * 4;
	bool complete = true;
	// Rows are packed in the file but may be padded in the surface, so each one is placed by the
	// pitch.
	for(std::uint32_t y = 0; y < height && complete; ++y)
		complete = static_cast<bool>(in.read(static_cast<char*>(surface->pixels) + y * surface->pitch, row));
	// Exactly that many pixels and nothing after: anything else was not written by Store.
	if(!complete || in.peek() != std::ifstream::traits_type::eof()) {
		SDL_FreeSurface(surface);
		return nullptr;
	}
	return surface;
}



void RasterCache::Store(const std::string& key, SDL_Surface& surface) const
{
	// The same limits as in Find, so nothing is written that could not be read back.
	if(!Enabled() || surface.w <= 0 || surface.h <= 0 || surface.w > maxSide || surface.h > maxSide
		|| key.size() > maxKeyLength)
		return;
	SDL_Surface* converted = nullptr;
	SDL_Surface* rgba = &surface;
	if(surface.format->format != SDL_PIXELFORMAT_RGBA32) {
		converted = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0);
		if(!converted)
			return;
		rgba = converted;
	}
	std::vector<char> bytes(magic.begin(), magic.end());
	PutU32(bytes, static_cast<std::uint32_t>(key.size()));
	bytes.insert(bytes.end(), key.begin(), key.end());
	PutU32(bytes, static_cast<std::uint32_t>(rgba->w));
	PutU32(bytes, static_cast<std::uint32_t>(rgba->h));
	const size_t row = static_cast<size_t>(rgba->w) * 4;
	for(int y = 0; y < rgba->h; ++y) {
		const char* pixels = static_cast<const char*>(rgba->pixels) + y * rgba->pitch;
		bytes.insert(bytes.end(), pixels, pixels + row);
	}
	if(converted)
		SDL_FreeSurface(converted);

	// Written aside and renamed, so a reader never sees half an entry; not
	// synced, since losing a cache entry costs only a rasterisation.
	std::error_code error;
	// A failure here is not checked, because opening the file below then fails and is logged.
	std::filesystem::create_directories(folder, error);
	const std::filesystem::path target = EntryPath(key);
	// Named for this write alone, should two games start at once.
	std::filesystem::path temporary = target;
	temporary += '.';
	temporary += std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
	temporary += ".tmp";
	{
		// The inner block closes the stream, flushing it, before the file is renamed.
		std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
		if(!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
			Log::Debug("Cannot keep a rasterised picture in {}", folder.string());
			std::filesystem::remove(temporary, error);
			return;
		}
	}
	std::filesystem::rename(temporary, target, error);
	if(error) {
		// The message is taken before the removal below reuses the same error code.
		Log::Debug("Cannot keep a rasterised picture in {}: {}", folder.string(), error.message());
		std::filesystem::remove(temporary, error);
	}
}

} // namespace engine
