// What images send to the backend: their pieces, tints, turns and clips.
#include "UITestSupport.h"

#include "engine/render/HeadlessBackend.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace engine;
using engine::testing::UITest;

namespace {

// Keeps every draw and clip; textures come from the headless backend so
// their sizes are known.
class RecordingBackend final : public RenderBackend {
public:
	// One recorded draw. An empty source means the caller passed no source rectangle; fills leave
	// the angle and flip at their defaults.
	struct Call {
		bool texture = false;
		std::optional<RectF> source;
		RectF dest;
		Color color;
		float angle = 0.f;
		bool flipX = false;
	};

	void BeginFrame(Color) override {}
	void EndFrame() override {}
	void FillRect(const RectF& rect, Color color) override
	{
		calls.push_back({false, std::nullopt, rect, color});
	}
	void DrawTexture(TextureId, const RectF* source, const RectF& dest, Color tint, float angle, Vec2, bool flipX,
		bool) override
	{
		// The source is copied, since the pointer need not stay valid after the call. The pivot
		// and the last flag are not recorded, so no test here can check them.
		calls.push_back({true, source ? std::optional<RectF>(*source) : std::nullopt, dest, tint, angle, flipX});
	}
	// Geometry is dropped, so anything drawn this way would be absent from the call counts.
	void DrawGeometry(TextureId, std::span<const Vertex>, std::span<const int>) override {}
	void SetClip(const RectF* clip) override
	{
		clips.push_back(clip ? std::optional<RectF>(*clip) : std::nullopt);
		// The number of draws so far is also the index of the first draw under the new clip. This
		// list runs parallel to clips.
		clipAtCall.push_back(calls.size());
	}
	TextureId LoadTexture(const std::filesystem::path& path, int width, int height) override
	{
		return textures.LoadTexture(path, width, height);
	}
	TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) override
	{
		return textures.CreateTexture(width, height, rgba);
	}
	TextureId CreateTexture(SDL_Surface& surface) override
	{
		return textures.CreateTexture(surface);
	}
	void DestroyTexture(TextureId texture) override
	{
		textures.DestroyTexture(texture);
	}
	Vec2 TextureSize(TextureId texture) const override
	{
		return textures.TextureSize(texture);
	}
	bool Screenshot(const std::filesystem::path&) override
	{
		return false;
	}
	bool PollEvents(std::vector<InputEvent>&) override
	{
		return true;
	}

	HeadlessBackend textures;
	std::vector<Call> calls;
	std::vector<std::optional<RectF>> clips;
	std::vector<size_t> clipAtCall;
};

void ExpectRect(const RectF& actual, const RectF& expected)
{
	EXPECT_FLOAT_EQ(actual.x, expected.x);
	EXPECT_FLOAT_EQ(actual.y, expected.y);
	EXPECT_FLOAT_EQ(actual.w, expected.w);
	EXPECT_FLOAT_EQ(actual.h, expected.h);
}

// Supplies a canvas and two textures of known size, 64x32 and 64x64, so that source rectangles can
// be worked out by hand.
class DrawTest : public UITest {
protected:
	DrawTest()
	{
		std::vector<std::uint8_t> pixels(64 * 32 * 4, 255);
		wide = backend.CreateTexture(64, 32, pixels.data());
		// Growing the buffer keeps the old bytes and fills the rest with 255, so the square
		// texture is opaque white too.
		pixels.resize(64 * 64 * 4, 255);
		square = backend.CreateTexture(64, 64, pixels.data());
		screen = Canvas::Create("Screen", 0)->GetObject();
	}

	Image* Picture(const std::string& name, RectF rect, TextureId texture)
	{
		auto* image = Box(name, screen, rect)->GetObject()->GetComponent<Image>();
		// Without a texture the image is left as a plain colour, which reaches the backend as a
		// fill.
		if(texture)
			image->SetTexture(texture);
		return image;
	}

	RecordingBackend backend;
	TextureId wide;
	TextureId square;
	Object* screen = nullptr;
};

} // namespace



// Sets up one image of each sort under a half-transparent group, draws once and reads the calls in
// the order the images were created.
TEST_F(DrawTest, ImagesDrawTheirTypes)
{
	Image* plain = Picture("Dim", {0.f, 0.f, 1080.f, 1920.f}, {});
	plain->color = {0.f, 0.f, 0.f, 0.8f};
	screen->AddComponent<CanvasGroup>()->alpha = 0.5f;
	Image* fitted = Picture("Fitted", {100.f, 100.f, 200.f, 200.f}, wide);
	fitted->preserveAspect = true;
	Image* right = Picture("Right", {0.f, 400.f, 400.f, 40.f}, wide);
	right->type = Image::Type::Filled;
	right->fillOrigin = Image::FillOrigin::Right;
	right->SetFillAmount(0.25f);
	Image* top = Picture("Top", {0.f, 500.f, 40.f, 400.f}, wide);
	top->type = Image::Type::Filled;
	top->fillOrigin = Image::FillOrigin::Top;
	top->SetFillAmount(0.5f);
	Image* sliced = Picture("Sliced", {500.f, 500.f, 200.f, 100.f}, square);
	sliced->type = Image::Type::Sliced;
	sliced->borders = {16.f, 16.f, 16.f, 16.f};
	Image* turned = Picture("Turned", {0.f, 1000.f, 100.f, 100.f}, square);
	RectTransform::Of(turned->GetObject())->rotation = 30.f;
	RectTransform::Of(turned->GetObject())->localScale = {-1.f, 1.f};
	// Adds no call: an image with zero alpha is skipped, which the count below depends on.
	Picture("Invisible", {0.f, 0.f, 10.f, 10.f}, square)->color.a = 0.f;

	ui.Draw(backend);
	const auto& calls = backend.calls;
	// An assertion that ends the test, because the checks below index up to call 13.
	ASSERT_EQ(calls.size(), 1u + 1u + 1u + 1u + 9u + 1u);
	EXPECT_FALSE(calls[0].texture);
	// The image's 0.8 times the group's 0.5.
	EXPECT_FLOAT_EQ(calls[0].color.a, 0.4f);
	// A 2:1 sprite fitted into a square: full width, centred vertically.
	ExpectRect(calls[1].dest, {100.f, 150.f, 200.f, 100.f});
	// The scale is the smaller of 200 / 64 and 200 / 32, giving 200x100, and half of the spare 100
	// goes above it: y = 150.
	EXPECT_FLOAT_EQ(calls[1].color.a, 0.5f);
	// A quarter filled from the right: the right quarter of both.
	ExpectRect(calls[2].dest, {300.f, 400.f, 100.f, 40.f});
	// A quarter of the 64 wide texture is 16, starting at 64 - 16 = 48.
	ExpectRect(*calls[2].source, {48.f, 0.f, 16.f, 32.f});
	// Half filled from the top.
	ExpectRect(calls[3].dest, {0.f, 500.f, 40.f, 200.f});
	ExpectRect(*calls[3].source, {0.f, 0.f, 64.f, 16.f});
	// Nine pieces: the corners keep their size, the middle stretches.
	ExpectRect(calls[4].dest, {500.f, 500.f, 16.f, 16.f});
	ExpectRect(*calls[4].source, {0.f, 0.f, 16.f, 16.f});
	// The pieces go row by row from call 4, so the fifth, call 8, is the middle: 200 - 2 * 16 =
	// 168 wide and 100 - 2 * 16 = 68 high.
	ExpectRect(calls[8].dest, {516.f, 516.f, 168.f, 68.f});
	ExpectRect(*calls[8].source, {16.f, 16.f, 32.f, 32.f});
	// The last piece is the bottom-right corner: 500 + 200 - 16 = 684 and 500 + 100 - 16 = 584.
	ExpectRect(calls[12].dest, {684.f, 584.f, 16.f, 16.f});
	// Turned, and mirrored about its pivot, the top-left corner.
	ExpectRect(calls[13].dest, {-100.f, 1000.f, 100.f, 100.f});
	EXPECT_FLOAT_EQ(calls[13].angle, 30.f);
	EXPECT_TRUE(calls[13].flipX);
}



TEST_F(DrawTest, AMaskClipsItsSubtreeOnly)
{
	Picture("Before", {0.f, 0.f, 10.f, 10.f}, square);
	RectTransform* view = Box("View", screen, {100.f, 100.f, 300.f, 300.f});
	view->GetObject()->AddComponent<RectMask>();
	// Reaches from x = 100 to 600, well past the mask's right edge at 400.
	Box("Inside", view->GetObject(), {0.f, 0.f, 500.f, 50.f});
	Picture("After", {0.f, 0.f, 10.f, 10.f}, square);

	ui.Draw(backend);
	// The view has an image of its own, so the draws are Before, View, Inside and After, numbered
	// 0 to 3.
	ASSERT_EQ(backend.calls.size(), 4u);
	// On before the view draws, off again before the next one.
	ASSERT_EQ(backend.clips.size(), 2u);
	ExpectRect(*backend.clips[0], {100.f, 100.f, 300.f, 300.f});
	EXPECT_EQ(backend.clipAtCall[0], 1u);
	EXPECT_FALSE(backend.clips[1].has_value());
	EXPECT_EQ(backend.clipAtCall[1], 3u);
	// Hits follow the clip too.
	EXPECT_EQ(ui.HitTest({350.f, 120.f})->GetObject()->Name(), "Inside");
	// This point is within the inner box but 50 beyond the mask, so nothing is hit.
	EXPECT_EQ(ui.HitTest({450.f, 120.f}), nullptr);
}
