// Vector art rasterised for the window it is shown in, and kept on disk
// between runs: a texture store with a real (software) renderer behind it.
#include "engine/render/RasterCache.h"
#include "engine/render/TextureStore.h"

#include "tests/support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::RasterCache;
using engine::TextureId;
using engine::TextureStore;
using engine::Vec2;

// A square picture, filled red.
const char* const squareSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128" width="128" height="128">
<rect x="0" y="0" width="128" height="128" fill="#f00"/></svg>)";

void WriteText(const std::filesystem::path& path, const std::string& text)
{
	std::ofstream(path, std::ios::binary) << text;
}


class WindowPictures : public testing::Test {
protected:
	void SetUp() override
	{
		target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
		ASSERT_NE(target, nullptr);
		renderer = SDL_CreateSoftwareRenderer(target);
		ASSERT_NE(renderer, nullptr);
		WriteText(dir / "square.svg", squareSvg);
	}
	void TearDown() override
	{
		stores.clear();
		SDL_DestroyRenderer(renderer);
		SDL_FreeSurface(target);
	}

	// A store as the window backend makes it, noting the first pixel of
	// every surface it uploads.
	TextureStore& NewStore(float rasterScale, const std::filesystem::path& cache = {})
	{
		stores.push_back(std::make_unique<TextureStore>([this](SDL_Surface& surface) {
			SDL_Surface* rgba = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0);
			if(rgba)
				std::memcpy(firstPixel.data(), rgba->pixels, 4);
			SDL_FreeSurface(rgba);
			return SDL_CreateTextureFromSurface(renderer, &surface);
		}));
		stores.back()->SetRasterScale(rasterScale);
		stores.back()->SetCacheFolder(cache);
		return *stores.back();
	}

	static Vec2 Pixels(const TextureStore& store, TextureId id)
	{
		int w = 0;
		int h = 0;
		SDL_QueryTexture(store.Native(id), nullptr, nullptr, &w, &h);
		return {static_cast<float>(w), static_cast<float>(h)};
	}

	test::TempDir dir;
	SDL_Surface* target = nullptr;
	SDL_Renderer* renderer = nullptr;
	std::vector<std::unique_ptr<TextureStore>> stores;
	std::array<std::uint8_t, 4> firstPixel = {};
};



// The picture keeps the size it was asked at, for layout and source
// rectangles, but has only the pixels it covers in the window.
TEST_F(WindowPictures, VectorArtHasThePixelsItCoversInTheWindow)
{
	struct Case {
		float rasterScale;
		int askedWidth, askedHeight;
		Vec2 drawn;
		Vec2 size, pixels;
	};
	const Case cases[] = {
		{0.5f, 400, 400, {}, {400.f, 400.f}, {200.f, 200.f}},
		{0.5f, 400, 0, {}, {400.f, 400.f}, {200.f, 200.f}},
		{0.5f, 0, 0, {}, {128.f, 128.f}, {64.f, 64.f}},
		// Drawn smaller than asked: smaller still; drawn larger: never finer than asked.
		{0.5f, 400, 400, {100.f, 100.f}, {400.f, 400.f}, {50.f, 50.f}},
		{1.f, 400, 400, {800.f, 800.f}, {400.f, 400.f}, {400.f, 400.f}},
		{2.f, 300, 150, {}, {300.f, 150.f}, {300.f, 150.f}},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << c.rasterScale << " " << c.askedWidth << "x" << c.askedHeight);
		TextureStore& store = NewStore(c.rasterScale);
		const TextureId id = store.Load(dir / "square.svg", c.askedWidth, c.askedHeight, c.drawn);
		ASSERT_TRUE(id);
		EXPECT_EQ(store.Size(id).x, c.size.x);
		EXPECT_EQ(store.Size(id).y, c.size.y);
		EXPECT_EQ(Pixels(store, id).x, c.pixels.x);
		EXPECT_EQ(Pixels(store, id).y, c.pixels.y);
		EXPECT_FLOAT_EQ(store.PixelScale(id).x, c.pixels.x / c.size.x);
	}
}



// A second start finds the rasterisation on disk; an edited picture or a
// damaged entry is rasterised afresh.
TEST_F(WindowPictures, RasterisationsAreKeptOnDiskByFileAndSize)
{
	const std::filesystem::path cache = dir / "cache";
	const std::filesystem::path picture = dir / "square.svg";
	{
		TextureStore& first = NewStore(0.5f, cache);
		ASSERT_TRUE(first.Load(picture, 400, 400));
		ASSERT_TRUE(first.Load(picture, 100, 100));
	}
	const auto key = RasterCache::Key(picture, 400, 400, 200, 200);
	ASSERT_TRUE(key);
	const std::filesystem::path entry = RasterCache(cache).EntryPath(*key);
	ASSERT_TRUE(std::filesystem::exists(entry));
	EXPECT_NE(entry, RasterCache(cache).EntryPath(*RasterCache::Key(picture, 100, 100, 50, 50)));

	// Paint the stored pixels green: a store that reads them shows green.
	{
		std::fstream file(entry, std::ios::in | std::ios::out | std::ios::binary);
		const std::uint32_t size = static_cast<std::uint32_t>(std::filesystem::file_size(entry));
		const std::uint32_t pixels = 200 * 200 * 4;
		file.seekp(static_cast<std::streamoff>(size - pixels));
		for(std::uint32_t i = 0; i < pixels / 4; ++i)
			file.write("\x00\xff\x00\xff", 4);
	}
	const std::array<std::uint8_t, 4> green = {0, 255, 0, 255};
	NewStore(0.5f, cache).Load(picture, 400, 400);
	EXPECT_EQ(firstPixel, green) << "read from the disk cache";

	// A damaged entry is not used.
	std::filesystem::resize_file(entry, std::filesystem::file_size(entry) - 10);
	NewStore(0.5f, cache).Load(picture, 400, 400);
	EXPECT_NE(firstPixel, green) << "a damaged entry is rasterised again";

	// An edited picture is a new entry.
	WriteText(picture, std::string(squareSvg) + "\n");
	const auto edited = RasterCache::Key(picture, 400, 400, 200, 200);
	ASSERT_TRUE(edited);
	EXPECT_NE(*edited, *key);
}

} // namespace
