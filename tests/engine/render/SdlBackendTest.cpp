// The window backend under SDL's dummy video driver, which renders in
// software: repeatable pixels with no display.
#include "engine/render/SdlBackend.h"

#include "engine/platform/Log.h"
#include "engine/render/RenderBackend.h"
#include "tests/support/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using engine::Color;
using engine::InputEvent;
using engine::RectF;
using engine::SdlBackend;
using engine::Vec2;
using engine::Vertex;

struct Rgb {
	int r, g, b;
};

// A saved screenshot, read back.
class Picture {
public:
	// Converting to RGBA32 fixes the byte order that At() relies on, whatever format the PNG was
	// loaded in. If loading or converting fails, surface stays null.
	explicit Picture(const std::filesystem::path& png)
	{
		SDL_Surface* loaded = IMG_Load(png.c_str());
		if(loaded) {
			surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
			SDL_FreeSurface(loaded);
		}
	}
	// SDL_FreeSurface does nothing on null, so a picture that failed to load needs no check here.
	~Picture() { SDL_FreeSurface(surface); }

	// Must be checked before Width, Height or At, which use the surface without testing it.
	bool Loaded() const { return surface; }
	int Width() const { return surface->w; }
	int Height() const { return surface->h; }
	Rgb At(int x, int y) const
	{
		// The pitch is the length of a row in bytes and may include padding, so rows are stepped
		// by it and not by width * 4. The point must lie inside the picture.
		const auto* pixel = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
		return {pixel[0], pixel[1], pixel[2]};
	}

private:
	SDL_Surface* surface = nullptr;
};


class SdlBackendTest : public testing::Test {
protected:
	// A fatal failure in SetUp makes gtest skip the test body, so the tests can use backend
	// without checking it.
	void SetUp() override
	{
		backend = SdlBackend::Create("SdlBackendTest");
		ASSERT_NE(backend, nullptr) << SDL_GetError();
	}

	// Declared before backend, so the folder outlives it: members are destroyed in reverse order.
	test::TempDir dir;
	std::unique_ptr<SdlBackend> backend;
};


// Takes the point in canvas units and scales it to the picture: at 540 pixels wide the scale is
// 0.5, so {300, 200} reads pixel (150, 100). One scale serves both axes, so the picture must have
// the canvas's shape, without bars.
void ExpectColor(const Picture& picture, Vec2 canvasPoint, Rgb expected, int tolerance, const char* what)
{
	SCOPED_TRACE(what);
	const float scale = static_cast<float>(picture.Width()) / 1080.f;
	const Rgb got = picture.At(static_cast<int>(canvasPoint.x * scale), static_cast<int>(canvasPoint.y * scale));
	EXPECT_NEAR(got.r, expected.r, tolerance);
	EXPECT_NEAR(got.g, expected.g, tolerance);
	EXPECT_NEAR(got.b, expected.b, tolerance);
}



TEST(SdlBackendWindow, TakesTheTitleTheProgramGives)
{
	std::unique_ptr<engine::RenderBackend> backend = engine::CreateRenderBackend(false, "A dice game");
	// The cast gives null both when creation failed and when another kind of backend came back, so
	// one check covers both.
	auto* window = dynamic_cast<SdlBackend*>(backend.get());
	ASSERT_NE(window, nullptr) << SDL_GetError();
	EXPECT_STREQ(SDL_GetWindowTitle(window->Window()), "A dice game");
}



TEST_F(SdlBackendTest, DrawsRectsSpritesGradientsAndClipsIntoTheScreenshot)
{
	const Color red{1.f, 0.f, 0.f, 1.f};
	const Color green{0.f, 1.f, 0.f, 1.f};
	const Color white{1.f, 1.f, 1.f, 1.f};
	// Two texels: red on the left, green on the right.
	const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255};
	const engine::TextureId sprite = backend->CreateTexture(2, 1, pixels);
	ASSERT_TRUE(sprite);
	// Started before the missing file is loaded, so that the count after the frame includes that
	// load's warning and anything the drawing logs.
	engine::LogCapture log;
	const engine::TextureId missing = backend->LoadTexture(dir / "missing.svg", 100, 100);

	backend->BeginFrame({0.f, 0.f, 0.5f, 1.f});
	backend->FillRect({100.f, 100.f, 400.f, 200.f}, red);
	backend->FillRect({600.f, 100.f, 200.f, 200.f}, {1.f, 1.f, 1.f, 0.5f});
	backend->DrawTexture(sprite, nullptr, {100.f, 400.f, 400.f, 200.f}, white, 0.f, {0.5f, 0.5f}, true);
	// A quarter turn clockwise about the middle stands the sprite up, its
	// left end on top.
	backend->DrawTexture(sprite, nullptr, {600.f, 400.f, 400.f, 200.f}, white, 90.f);
	// Only the green texel, tinted to half brightness.
	const RectF rightTexel{1.f, 0.f, 1.f, 1.f};
	backend->DrawTexture(sprite, &rightTexel, {100.f, 1600.f, 200.f, 200.f}, {0.5f, 0.5f, 0.5f, 1.f});
	const Vertex quad[] = {
		{{100.f, 800.f}, red, {}}, {{500.f, 800.f}, red, {}},
		{{500.f, 1200.f}, {0.f, 0.f, 1.f, 1.f}, {}}, {{100.f, 1200.f}, {0.f, 0.f, 1.f, 1.f}, {}},
	};
	// Two triangles that share the diagonal from corner 0 to corner 2.
	const int corners[] = {0, 1, 2, 0, 2, 3};
	backend->DrawGeometry({}, quad, corners);
	const RectF clip{100.f, 1300.f, 200.f, 200.f};
	backend->SetClip(&clip);
	backend->FillRect({100.f, 1300.f, 400.f, 200.f}, green);
	// An empty clip hides everything (SDL alone would take it for no clip).
	const RectF empty{0.f, 0.f, 0.f, 0.f};
	backend->SetClip(&empty);
	// Covers the whole canvas, so if the empty clip let it through, the earlier shapes and the
	// background would all read white.
	backend->FillRect({0.f, 0.f, 1080.f, 1920.f}, white);
	backend->SetClip(nullptr);
	// Lies outside both clips used above, so it shows only if the null clip really removed them.
	backend->DrawTexture(missing, nullptr, {700.f, 1300.f, 100.f, 100.f}, white);

	// Taken after the last draw but before EndFrame, while the frame is still open.
	ASSERT_TRUE(backend->Screenshot(dir / "shot.png"));
	backend->EndFrame();
	EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);

	const Picture picture(dir / "shot.png");
	ASSERT_TRUE(picture.Loaded());
	EXPECT_EQ(picture.Width(), SdlBackend::initialWidth);
	EXPECT_EQ(picture.Height(), SdlBackend::initialHeight);

	// The clear colour's blue of 0.5 is 127.5 out of 255, hence 128 with a tolerance of 1.
	const Rgb background{0, 0, 128};
	ExpectColor(picture, {50.f, 50.f}, background, 1, "clear colour");
	ExpectColor(picture, {300.f, 200.f}, {255, 0, 0}, 0, "filled rect");
	// Half of white plus half of the background: red and green come to 128, and blue to (255 +
	// 128) / 2, about 191.
	ExpectColor(picture, {700.f, 200.f}, {128, 128, 191}, 2, "half-transparent white over the clear colour");
	ExpectColor(picture, {150.f, 500.f}, {0, 255, 0}, 2, "mirrored sprite, left end");
	ExpectColor(picture, {450.f, 500.f}, {255, 0, 0}, 2, "mirrored sprite, right end");
	// The 400x200 sprite turns about its middle at (800, 500), so it now covers x 700 to 900 and y
	// 300 to 700. The point at x 640 lies inside the unturned rectangle but outside the turned
	// one.
	ExpectColor(picture, {800.f, 340.f}, {255, 0, 0}, 2, "turned sprite, top");
	ExpectColor(picture, {800.f, 660.f}, {0, 255, 0}, 2, "turned sprite, bottom");
	ExpectColor(picture, {640.f, 500.f}, background, 1, "beside the turned sprite");
	ExpectColor(picture, {200.f, 1700.f}, {0, 128, 0}, 2, "tinted source texel");
	// Probed 4 units inside the edge of a 400 unit gradient, where the colour has already moved by
	// 1%, about 3 levels; the tolerance of 8 allows for that.
	ExpectColor(picture, {300.f, 804.f}, {255, 0, 0}, 8, "gradient top");
	ExpectColor(picture, {300.f, 1000.f}, {128, 0, 128}, 8, "gradient middle");
	ExpectColor(picture, {300.f, 1196.f}, {0, 0, 255}, 8, "gradient bottom");
	ExpectColor(picture, {200.f, 1400.f}, {0, 255, 0}, 0, "inside the clip");
	ExpectColor(picture, {400.f, 1400.f}, background, 0, "outside the clip");
	ExpectColor(picture, {706.f, 1306.f}, {255, 0, 255}, 0, "placeholder for the missing art");
}



// A frame that draws what the last one drew is neither drawn nor presented;
// any change, a texture leaving the screen or the window being exposed
// draws again, and a screenshot of an unchanged frame still has its picture.
TEST_F(SdlBackendTest, AFrameLikeTheLastIsNotDrawnAgain)
{
	const std::uint8_t pixels[] = {255, 0, 0, 255};
	const engine::TextureId sprite = backend->CreateTexture(1, 1, pixels);
	ASSERT_TRUE(sprite);
	std::vector<InputEvent> events;
	// Takes whatever creating the window queued, so that the later poll picks up just the exposure
	// pushed there.
	backend->PollEvents(events);
	// Draws the same calls for the same arguments and tells whether that frame was presented. The
	// answer is read after EndFrame, once the frame is complete.
	auto frame = [&](Color fill, bool withSprite) {
		backend->BeginFrame({0.f, 0.f, 0.f, 1.f});
		backend->FillRect({100.f, 100.f, 400.f, 400.f}, fill);
		if(withSprite)
			backend->DrawTexture(sprite, nullptr, {600.f, 100.f, 200.f, 200.f}, {1.f, 1.f, 1.f, 1.f});
		backend->EndFrame();
		return backend->FramePresented();
	};
	const Color green{0.f, 1.f, 0.f, 1.f};
	EXPECT_TRUE(frame(green, true)) << "the first frame";
	EXPECT_FALSE(frame(green, true));
	// Asked twice, because a skipped frame must still leave the next one something to compare
	// with.
	EXPECT_FALSE(frame(green, true));
	EXPECT_TRUE(frame({0.f, 0.f, 1.f, 1.f}, true)) << "another colour";
	// The comparison is with the last frame only: this picture was shown before, but blue came in
	// between.
	EXPECT_TRUE(frame(green, true)) << "back again";
	EXPECT_FALSE(frame(green, true));
	backend->DestroyTexture(sprite);
	// The calls are the same as before, but the sprite's handle is now dead and draws nothing, so
	// the picture differs once and then settles.
	EXPECT_TRUE(frame(green, true)) << "the texture left the screen";
	EXPECT_FALSE(frame(green, true));

	SDL_Event exposed{};
	exposed.type = SDL_WINDOWEVENT;
	exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
	SDL_PushEvent(&exposed);
	// The backend learns of the exposure only by polling, so this must come before the frame.
	backend->PollEvents(events);
	EXPECT_TRUE(frame(green, true)) << "the window was exposed";

	// Spelled out instead of calling frame(), because the screenshot has to fall between the last
	// draw and EndFrame. The content equals the last presented frame, so the picture must be there
	// although nothing needs presenting.
	backend->BeginFrame({0.f, 0.f, 0.f, 1.f});
	backend->FillRect({100.f, 100.f, 400.f, 400.f}, green);
	backend->DrawTexture(sprite, nullptr, {600.f, 100.f, 200.f, 200.f}, {1.f, 1.f, 1.f, 1.f});
	ASSERT_TRUE(backend->Screenshot(dir / "same.png"));
	backend->EndFrame();
	const Picture picture(dir / "same.png");
	ASSERT_TRUE(picture.Loaded());
	ExpectColor(picture, {300.f, 300.f}, {0, 255, 0}, 0, "the unchanged frame's picture");
	ExpectColor(picture, {700.f, 200.f}, {0, 0, 0}, 0, "the destroyed texture draws nothing");

	// Drawing every frame when asked to.
	backend->SetSkipUnchangedFrames(false);
	EXPECT_TRUE(frame(green, false));
	// Identical to the frame before it, so only the switched-off skipping lets it be presented.
	EXPECT_TRUE(frame(green, false));
}



// A texture destroyed in the middle of a frame after it was drawn still
// shows in that frame.
TEST_F(SdlBackendTest, ATextureDestroyedMidFrameStillShowsWhereItWasDrawn)
{
	const std::uint8_t pixels[] = {255, 0, 0, 255};
	const engine::TextureId sprite = backend->CreateTexture(1, 1, pixels);
	backend->BeginFrame({0.f, 0.f, 0.f, 1.f});
	backend->DrawTexture(sprite, nullptr, {100.f, 100.f, 200.f, 200.f}, {1.f, 1.f, 1.f, 1.f});
	// The handle is already dead when the screenshot is taken, so the earlier draw must not depend
	// on looking it up again at that point.
	backend->DestroyTexture(sprite);
	backend->FillRect({400.f, 100.f, 200.f, 200.f}, {0.f, 0.f, 1.f, 1.f});
	ASSERT_TRUE(backend->Screenshot(dir / "mid.png"));
	backend->EndFrame();
	const Picture picture(dir / "mid.png");
	ASSERT_TRUE(picture.Loaded());
	ExpectColor(picture, {200.f, 200.f}, {255, 0, 0}, 0, "drawn before it was destroyed");
	ExpectColor(picture, {500.f, 200.f}, {0, 0, 255}, 0, "drawn after");
}



// Compares positions in canvas units with a small tolerance, since they come from dividing window
// pixels by the letterbox scale.
void ExpectEvent(const InputEvent& event, InputEvent::Type type, int pointer, Vec2 position)
{
	EXPECT_EQ(event.type, type);
	EXPECT_EQ(event.pointerId, pointer);
	EXPECT_NEAR(event.position.x, position.x, 0.01f);
	EXPECT_NEAR(event.position.y, position.y, 0.01f);
}


// The window is made wider than the canvas: bars left and right.
class SdlInputTest : public SdlBackendTest {
protected:
	void SetUp() override
	{
		SdlBackendTest::SetUp();
		// The ASSERT in the base SetUp returns only from that function, so the pointer is checked
		// again before it is used here.
		ASSERT_NE(backend, nullptr);
		// The scale is 1024 / 1920, so the canvas is 576 wide and leaves bars of (1280 - 576) / 2
		// = 352 on either side.
		SDL_SetWindowSize(backend->Window(), 1280, 1024);
		// Lets the backend process the resize before the letterbox is read, and leaves no resize
		// events for the tests to trip over.
		Poll();
		ASSERT_EQ(backend->CurrentLetterbox().x, 352);
		ASSERT_EQ(backend->CurrentLetterbox().w, 576);
	}

	// Returns only the events of this one call, and keeps the backend's answer on whether to go on
	// running in open.
	std::vector<InputEvent> Poll()
	{
		std::vector<InputEvent> events;
		open = backend->PollEvents(events);
		return events;
	}

	// Queues a left-button or motion event at window pixels. SDL_Event is a union, so only the
	// part matching the type is filled in; buttonHeld counts for motion alone.
	void Mouse(Uint32 type, int x, int y, bool buttonHeld = false)
	{
		SDL_Event event{};
		event.type = type;
		if(type == SDL_MOUSEMOTION) {
			event.motion.x = x;
			event.motion.y = y;
			event.motion.state = buttonHeld ? SDL_BUTTON_LMASK : 0;
		}
		else {
			event.button.button = SDL_BUTTON_LEFT;
			event.button.x = x;
			event.button.y = y;
		}
		SDL_PushEvent(&event);
	}

	// Unlike Mouse, this takes x and y as fractions of the window, as SDL reports touches: {0.5,
	// 0.25} is pixel (640, 256), or (540, 480) on the canvas.
	void Finger(Uint32 type, SDL_FingerID finger, float x, float y)
	{
		SDL_Event event{};
		event.type = type;
		event.tfinger.touchId = 1;
		event.tfinger.fingerId = finger;
		event.tfinger.x = x;
		event.tfinger.y = y;
		SDL_PushEvent(&event);
	}

	void Key(SDL_Keycode key)
	{
		SDL_Event event{};
		event.type = SDL_KEYDOWN;
		event.key.keysym.sym = key;
		SDL_PushEvent(&event);
	}

	bool open = true;
};


TEST_F(SdlInputTest, APressOnABarIsDroppedWithEverythingItDoes)
{
	// x = 100 is on the left bar, which ends at 352, and the finger at 0.05 is at pixel 64. The
	// moves and releases that follow are on the canvas, yet are dropped because their press was
	// not.
	Mouse(SDL_MOUSEBUTTONDOWN, 100, 500);
	Mouse(SDL_MOUSEMOTION, 640, 500, true);
	Mouse(SDL_MOUSEBUTTONUP, 640, 512);
	Finger(SDL_FINGERDOWN, 4, 0.05f, 0.5f);
	Finger(SDL_FINGERMOTION, 4, 0.5f, 0.5f);
	Finger(SDL_FINGERUP, 4, 0.5f, 0.5f);
	EXPECT_TRUE(Poll().empty());

	// Without a button the mouse hovers, but only over the canvas.
	Mouse(SDL_MOUSEMOTION, 100, 500);
	Mouse(SDL_MOUSEMOTION, 640, 512);
	const std::vector<InputEvent> events = Poll();
	ASSERT_EQ(events.size(), 1u);
	ExpectEvent(events[0], InputEvent::Type::PointerMove, 0, {540.f, 960.f});
}



TEST_F(SdlInputTest, PointersArriveInCanvasCoordinatesAndAreFollowedOffTheCanvas)
{
	const float scale = 1024.f / 1920.f;
	Mouse(SDL_MOUSEBUTTONDOWN, 640, 512);
	Mouse(SDL_MOUSEMOTION, 100, 512, true);
	Mouse(SDL_MOUSEBUTTONUP, 100, 512);
	// A finger at a quarter of the height, in the middle; a second one
	// touches down on the bar and is ignored, a third gets the next pointer.
	Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
	Finger(SDL_FINGERDOWN, 78, 0.01f, 0.25f);
	Finger(SDL_FINGERDOWN, 79, 0.5f, 0.5f);
	Finger(SDL_FINGERUP, 77, 0.5f, 0.75f);
	Finger(SDL_FINGERUP, 79, 0.5f, 0.5f);

	const std::vector<InputEvent> events = Poll();
	// Eight events were pushed; only finger 78's press on the bar is missing.
	ASSERT_EQ(events.size(), 7u);
	using Type = InputEvent::Type;
	ExpectEvent(events[0], Type::PointerDown, 0, {540.f, 960.f});
	// The pointer has left the canvas and its position is not clamped: (100 - 352) / scale is
	// -472.5.
	ExpectEvent(events[1], Type::PointerMove, 0, {(100.f - 352.f) / scale, 960.f});
	ExpectEvent(events[2], Type::PointerUp, 0, {(100.f - 352.f) / scale, 960.f});
	ExpectEvent(events[3], Type::PointerDown, 1, {540.f, 480.f});
	// The mouse is pointer 0 and fingers count from 1. Finger 79 gets 2, so the ignored finger 78
	// used up no number.
	ExpectEvent(events[4], Type::PointerDown, 2, {540.f, 960.f});
	// The release carries the place where the finger lifted, 0.75 of the height or 1440, although
	// no motion event led there.
	ExpectEvent(events[5], Type::PointerUp, 1, {540.f, 1440.f});
	ExpectEvent(events[6], Type::PointerUp, 2, {540.f, 960.f});
	EXPECT_TRUE(open);
}



TEST_F(SdlInputTest, EscapeIsBackAndClosingIsQuit)
{
	Key(SDLK_ESCAPE);
	Key(SDLK_AC_BACK);
	// An ordinary key gives no event, so three presses yield two.
	Key(SDLK_a);
	std::vector<InputEvent> events = Poll();
	ASSERT_EQ(events.size(), 2u);
	EXPECT_EQ(events[0].type, InputEvent::Type::Back);
	EXPECT_EQ(events[1].type, InputEvent::Type::Back);
	EXPECT_TRUE(open);

	SDL_Event quit{};
	quit.type = SDL_QUIT;
	SDL_PushEvent(&quit);
	events = Poll();
	ASSERT_EQ(events.size(), 1u);
	EXPECT_EQ(events[0].type, InputEvent::Type::Quit);
	EXPECT_FALSE(open);
	// Nothing is queued any more, yet the answer must stay false: once quit, the backend does not
	// report itself open again.
	Poll();
	EXPECT_FALSE(open);
}

} // namespace
