/*
 * Checks how textures are loaded, sized, cached and destroyed, using the backend that needs no
 * window. The tests write small pictures into a temporary folder, load them by path and asked
 * size, and judge the result by the handle and the size reported for it. Bitmaps keep their own
 * size, vector art takes the asked one, and files that can't be read become placeholders. Handles
 * are compared to tell a cached texture from a new one.
 */
#include "engine/render/HeadlessBackend.h"
#include "engine/render/TextureStore.h"

#include "engine/platform/Log.h"
#include "tests/support/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::HeadlessBackend;
using engine::TextureId;
using engine::Vec2;

void WriteText(const std::filesystem::path& path, const std::string& text)
{
	// The temporary stream closes at the end of the statement, so the file is complete before a
	// test loads it.
	std::ofstream(path, std::ios::binary) << text;
}

// A failed ASSERT here returns from this helper only; the calling test goes on and then fails at
// its own load.
void WritePng(const std::filesystem::path& path, int width, int height)
{
	SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
	ASSERT_NE(surface, nullptr);
	SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
	ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
	SDL_FreeSurface(surface);
}

// A 2:1 banner.
const char* const wideSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50">
<rect x="0" y="0" width="100" height="50" rx="8" fill="#3a6"/></svg>)";

void ExpectSize(Vec2 size, float width, float height)
{
	EXPECT_FLOAT_EQ(size.x, width);
	EXPECT_FLOAT_EQ(size.y, height);
}


// Built anew for each test, so no cached texture carries over. The backend is declared after the
// folder and is therefore destroyed before it.
class HeadlessTextures : public testing::Test {
protected:
	test::TempDir dir;
	HeadlessBackend backend;
};



TEST_F(HeadlessTextures, APngHasItsOwnSizeWhateverSizeIsAsked)
{
	WritePng(dir / "icon.png", 30, 20);

	const TextureId id = backend.LoadTexture(dir / "icon.png");
	ASSERT_TRUE(id);
	ExpectSize(backend.TextureSize(id), 30.f, 20.f);
	// A bitmap is not resampled on load, so asking a size shares the texture.
	EXPECT_EQ(backend.LoadTexture(dir / "icon.png", 100, 0), id);
	EXPECT_EQ(backend.LoadTexture(dir / "icon.png", 60, 40), id);
}



TEST_F(HeadlessTextures, AnSvgIsRasterisedAtTheAskedSize)
{
	WriteText(dir / "banner.svg", wideSvg);
	struct Case {
		int askedWidth, askedHeight;
		float width, height;
	};
	// With one side asked, the other follows the 2:1 shape: 33 wide gives 16.5 high, expected as
	// 17. The cap keeps the shape too, so 100000 wide becomes 4096 by 2048.
	const Case cases[] = {
		{0, 0, 100.f, 50.f},
		{400, 0, 400.f, 200.f},
		{0, 100, 200.f, 100.f},
		{33, 0, 33.f, 17.f},
		// Both sides asked: exactly that, even against the art's aspect.
		{300, 50, 300.f, 50.f},
		{30, 60, 30.f, 60.f},
		// Nonsense sizes from a content file: negative is unasked, huge is capped.
		{-5, 0, 100.f, 50.f},
		{100000, 0, 4096.f, 2048.f},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << c.askedWidth << "x" << c.askedHeight);
		const TextureId id = backend.LoadTexture(dir / "banner.svg", c.askedWidth, c.askedHeight);
		ASSERT_TRUE(id);
		ExpectSize(backend.TextureSize(id), c.width, c.height);
	}
}



TEST_F(HeadlessTextures, LoadsAreCachedByPathAndSize)
{
	WriteText(dir / "banner.svg", wideSvg);
	const TextureId small = backend.LoadTexture(dir / "banner.svg", 40, 0);
	const TextureId large = backend.LoadTexture(dir / "banner.svg", 400, 0);
	EXPECT_NE(small, large);
	// Asked again after the large one was loaded, so a second size must not push the first out of
	// the cache.
	EXPECT_EQ(backend.LoadTexture(dir / "banner.svg", 40, 0), small);

	// Once destroyed, the handle reads as empty and a new load makes a new
	// texture instead of handing back the dead one.
	backend.DestroyTexture(small);
	ExpectSize(backend.TextureSize(small), 0.f, 0.f);
	const TextureId again = backend.LoadTexture(dir / "banner.svg", 40, 0);
	ASSERT_TRUE(again);
	EXPECT_NE(again, small);
	ExpectSize(backend.TextureSize(again), 40.f, 20.f);
	// Destroying one size leaves the other size of the same file alive.
	ExpectSize(backend.TextureSize(large), 400.f, 200.f);
}



TEST_F(HeadlessTextures, AMissingOrBrokenFileGivesAPlaceholderAndOneWarning)
{
	WriteText(dir / "broken.png", "this is not a picture");
	// Well-formed SVG, but with no size and nothing to draw, which must count as broken just like
	// unreadable bytes.
	WriteText(dir / "broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>");
	for(const char* name : {"missing.png", "broken.png", "broken.svg"}) {
		SCOPED_TRACE(name);
		// Made afresh for each name, so the single warning expected below stands for all four
		// loads of that file, whatever size they ask.
		engine::LogCapture log;
		const TextureId unsized = backend.LoadTexture(dir / name);
		ASSERT_TRUE(unsized);
		ExpectSize(backend.TextureSize(unsized), engine::TextureStore::placeholderSide,
			engine::TextureStore::placeholderSide);
		EXPECT_EQ(backend.LoadTexture(dir / name), unsized);
		// The placeholder takes the size the art was asked at, so the layout
		// around it holds.
		ExpectSize(backend.TextureSize(backend.LoadTexture(dir / name, 20, 10)), 20.f, 10.f);
		// With no art there is no aspect to follow, so the unasked side copies the asked one: 0x32
		// becomes 32x32.
		ExpectSize(backend.TextureSize(backend.LoadTexture(dir / name, 0, 32)), 32.f, 32.f);
		EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
		EXPECT_TRUE(log.Contains(name));
	}
}



TEST_F(HeadlessTextures, CreatedTexturesNeedPixels)
{
	// Four bytes per pixel, so a 2x3 texture needs 24 bytes.
	const std::uint8_t pixels[2 * 3 * 4] = {};
	const TextureId id = backend.CreateTexture(2, 3, pixels);
	ASSERT_TRUE(id);
	ExpectSize(backend.TextureSize(id), 2.f, 3.f);

	engine::LogCapture log;
	EXPECT_FALSE(backend.CreateTexture(2, 3, nullptr));
	EXPECT_FALSE(backend.CreateTexture(0, 3, pixels));
	EXPECT_FALSE(backend.CreateTexture(-2, 3, pixels));
	EXPECT_FALSE(backend.TextureSize(TextureId{}).x > 0.f);
	// Handles that never existed are ignored.
	backend.DestroyTexture(TextureId{12345});
	// Neither the unknown handle nor the empty one may disturb the texture that does exist, whose
	// size is read once more below.
	backend.DestroyTexture(TextureId{});
	ExpectSize(backend.TextureSize(id), 2.f, 3.f);
}

} // namespace
