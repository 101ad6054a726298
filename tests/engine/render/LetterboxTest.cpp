#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

namespace {

using engine::Letterbox;
using engine::Vec2;

constexpr Vec2 canvas{1080.f, 1920.f};

TEST(Letterbox, FitsTheCanvasWithBarsOnTheLongSides)
{
	struct Case {
		int outputWidth, outputHeight;
		float scale;
		int x, y, w, h;
	};
	const Case cases[] = {
		// The window's first size: exactly half the canvas, no bars.
		{540, 960, 0.5f, 0, 0, 540, 960},
		// A landscape desktop: bars left and right.
		{1280, 1024, 1024.f / 1920.f, 352, 0, 576, 1024},
		// A tall phone: bars above and below.
		{1080, 2400, 1.f, 0, 240, 1080, 1920},
		// An odd leftover pixel goes after the canvas, not before.
		{1081, 1920, 1.f, 0, 0, 1080, 1920},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << c.outputWidth << "x" << c.outputHeight);
		const Letterbox fit = Letterbox::Fit(c.outputWidth, c.outputHeight, canvas);
		EXPECT_FLOAT_EQ(fit.scale, c.scale);
		EXPECT_EQ(fit.x, c.x);
		EXPECT_EQ(fit.y, c.y);
		EXPECT_EQ(fit.w, c.w);
		EXPECT_EQ(fit.h, c.h);
	}
}



TEST(Letterbox, MapsOutputPixelsToTheCanvas)
{
	const Letterbox fit = Letterbox::Fit(1280, 1024, canvas);

	// The middle of the window is the middle of the canvas, its corners the
	// canvas corners.
	const Vec2 middle = fit.ToCanvas({640.f, 512.f});
	EXPECT_FLOAT_EQ(middle.x, 540.f);
	EXPECT_FLOAT_EQ(middle.y, 960.f);
	const Vec2 corner = fit.ToCanvas({352.f + 576.f, 1024.f});
	EXPECT_NEAR(corner.x, 1080.f, 0.01f);
	EXPECT_NEAR(corner.y, 1920.f, 0.01f);

	EXPECT_TRUE(fit.Contains({640.f, 512.f}));
	EXPECT_TRUE(fit.Contains({352.f, 0.f}));
	EXPECT_FALSE(fit.Contains({351.5f, 512.f}));
	EXPECT_FALSE(fit.Contains({928.f, 512.f}));
	EXPECT_FALSE(fit.Contains({640.f, -1.f}));
	EXPECT_FALSE(fit.Contains({640.f, 1024.f}));

	// Off the canvas the mapping goes on, so a drag that leaves it still moves.
	EXPECT_FLOAT_EQ(fit.ToCanvas({100.f, 512.f}).x, (100.f - 352.f) / fit.scale);
}



TEST(Letterbox, AWindowWithNoAreaHoldsNoCanvas)
{
	for(const auto& [w, h] : {std::pair{0, 0}, std::pair{540, 0}, std::pair{0, 960}, std::pair{-3, 960}}) {
		const Letterbox fit = Letterbox::Fit(w, h, canvas);
		EXPECT_EQ(fit.scale, 0.f);
		EXPECT_FALSE(fit.Contains({0.f, 0.f}));
		const Vec2 mapped = fit.ToCanvas({10.f, 10.f});
		EXPECT_EQ(mapped.x, 0.f);
		EXPECT_EQ(mapped.y, 0.f);
	}
}

} // namespace
