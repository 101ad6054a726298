// Where rectangles land on the canvas under anchors, pivots, scales and parents.
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// One placement and the canvas rectangle it must give. The table fills these fields by position,
// so their order must match its rows. The tests build small parent and child trees, set anchors,
// pivot, size and scale, and compare world rectangles without stepping a frame.
struct PlaceCase {
	std::string name;
	Vec2 anchorMin;
	Vec2 anchorMax;
	Vec2 pivot;
	Vec2 anchoredPosition;
	Vec2 sizeDelta;
	Vec2 scale;
	RectF expected;
};

void ExpectRect(const RectF& actual, const RectF& expected)
{
	EXPECT_FLOAT_EQ(actual.x, expected.x);
	EXPECT_FLOAT_EQ(actual.y, expected.y);
	EXPECT_FLOAT_EQ(actual.w, expected.w);
	EXPECT_FLOAT_EQ(actual.h, expected.h);
}

} // namespace



// The anchors pick a point or span of the parent, the size delta is added to that span, and scale
// works about the pivot. For the inset case the size is 400 - 20 by 200 - 20, centred on (300,
// 400), so its corner is (300 - 190, 400 - 90) = (110, 310).
TEST(RectTransformTest, PlacesChildrenInTheParentsRectangle)
{
	Engine engine;
	// A 400x200 parent whose top-left corner is at (100, 300) on the canvas.
	RectTransform* parent = RectTransform::Create("Parent", nullptr);
	parent->SetAnchors({0.f, 0.f}, {0.f, 0.f});
	parent->pivot = {0.f, 0.f};
	parent->anchoredPosition = {100.f, 300.f};
	parent->sizeDelta = {400.f, 200.f};

	const std::vector<PlaceCase> cases = {
		{"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100.f, 50.f}, {1.f, 1.f},
			{250.f, 375.f, 100.f, 50.f}},
		{"top-left corner, moved", {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {10.f, 20.f}, {30.f, 40.f}, {1.f, 1.f},
			{110.f, 320.f, 30.f, 40.f}},
		{"bottom-right pivot on the bottom-right anchor", {1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {}, {50.f, 50.f},
			{1.f, 1.f}, {450.f, 450.f, 50.f, 50.f}},
		{"stretched with an inset", {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {}, {-20.f, -20.f}, {1.f, 1.f},
			{110.f, 310.f, 380.f, 180.f}},
		{"stretched across, fixed height at the top", {0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 5.f},
			{0.f, 60.f}, {1.f, 1.f}, {100.f, 305.f, 400.f, 60.f}},
		{"scaled about a centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100.f, 100.f},
			{2.f, 0.5f}, {200.f, 375.f, 200.f, 50.f}},
		{"scaled about a top-left pivot", {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {}, {100.f, 100.f}, {0.5f, 0.5f},
			{100.f, 300.f, 50.f, 50.f}},
		{"mirrored keeps its place", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100.f, 50.f}, {-1.f, 1.f},
			{250.f, 375.f, 100.f, 50.f}},
	};
	for(const PlaceCase& c : cases) {
		// The comparison sits in a shared helper, so the trace is what names the failing case.
		SCOPED_TRACE(c.name);
		RectTransform* child = RectTransform::Create(c.name, parent->GetObject());
		child->SetAnchors(c.anchorMin, c.anchorMax);
		child->pivot = c.pivot;
		child->anchoredPosition = c.anchoredPosition;
		child->sizeDelta = c.sizeDelta;
		child->localScale = c.scale;
		// The mirrored case expects a positive width: a negative scale does not turn the rectangle
		// inside out.
		ExpectRect(child->WorldRect(), c.expected);
	}
}



TEST(RectTransformTest, ParentsScaleCarriesChildrenAndWorldPositionMovesThePivot)
{
	Engine engine;
	RectTransform* popup = RectTransform::Create("Popup", nullptr);
	popup->sizeDelta = {400.f, 400.f};
	popup->localScale = {0.5f, 0.5f};
	RectTransform* button = RectTransform::Create("Button", popup->GetObject());
	button->SetAnchors({1.f, 1.f}, {1.f, 1.f});
	button->pivot = {1.f, 1.f};
	button->sizeDelta = {100.f, 100.f};

	// The popup is 200x200 about the canvas centre (540, 960); its button
	// shrinks with it into the bottom-right corner.
	ExpectRect(popup->WorldRect(), {440.f, 860.f, 200.f, 200.f});
	// The popup's bottom-right corner is (640, 1060) and the button is halved to 50, so it starts
	// at (590, 1010).
	ExpectRect(button->WorldRect(), {590.f, 1010.f, 50.f, 50.f});

	// Moves the pivot, here the bottom-right corner, to (100, 100), so the 50 wide button begins
	// at 50.
	button->SetWorldPosition({100.f, 100.f});
	ExpectRect(button->WorldRect(), {50.f, 50.f, 50.f, 50.f});

	// A UI object with no UI parent sits in the whole canvas.
	RectTransform* full = RectTransform::Create("Full", nullptr);
	full->Stretch();
	ExpectRect(full->WorldRect(), {0.f, 0.f, 1080.f, 1920.f});
	// On a stretched rectangle the size delta is added to the parent's size, so merely storing 200
	// there would give 1280 instead of 200.
	full->SetSize({200.f, 100.f});
	EXPECT_FLOAT_EQ(full->Size().x, 200.f);
	EXPECT_FLOAT_EQ(full->Size().y, 100.f);
}
