// Layout groups place their active children; fitters size content to them.
#include "UITestSupport.h"

#include "engine/ui/CharacterCountTextDrawer.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using engine::testing::UITest;

namespace {

class LayoutTest : public UITest {
protected:
	// Rows of a list: fixed size children of a parent at the canvas origin.
	std::vector<RectTransform*> Rows(RectTransform* parent, int count, Vec2 size)
	{
		std::vector<RectTransform*> rows;
		for(int i = 0; i < count; ++i)
			rows.push_back(Box("Row" + std::to_string(i), parent->GetObject(), {500.f, 500.f, size.x, size.y}));
		return rows;
	}

	RectF At(RectTransform* rect)
	{
		return rect->WorldRect();
	}
};

void ExpectRect(const RectF& actual, const RectF& expected)
{
	EXPECT_FLOAT_EQ(actual.x, expected.x);
	EXPECT_FLOAT_EQ(actual.y, expected.y);
	EXPECT_FLOAT_EQ(actual.w, expected.w);
	EXPECT_FLOAT_EQ(actual.h, expected.h);
}

} // namespace



TEST_F(LayoutTest, VerticalGroupStacksActiveChildrenAndFollowsActivation)
{
	RectTransform* list = Box("List", nullptr, {0.f, 0.f, 400.f, 1000.f});
	auto* group = list->GetObject()->AddComponent<VerticalLayoutGroup>();
	group->padding = {10.f, 20.f, 30.f, 0.f};
	group->spacing = 5.f;
	group->childAlignment = Alignment::Top;
	auto rows = Rows(list, 3, {100.f, 50.f});
	rows[1]->GetObject()->SetActive(false);

	ui.ForceRebuild(list);
	// Centred across the 370 wide padded space: x = 10 + (370 - 100) / 2.
	ExpectRect(At(rows[0]), {145.f, 30.f, 100.f, 50.f});
	ExpectRect(At(rows[2]), {145.f, 85.f, 100.f, 50.f});

	// Showing the row again moves the next one down by the next frame.
	rows[1]->GetObject()->SetActive(true);
	engine.Step();
	ExpectRect(At(rows[1]), {145.f, 85.f, 100.f, 50.f});
	ExpectRect(At(rows[2]), {145.f, 140.f, 100.f, 50.f});

	// Controlling and expanding the width fills the padded space.
	group->controlChildWidth = true;
	group->expandChildWidth = true;
	ui.ForceRebuild(list);
	ExpectRect(At(rows[2]), {10.f, 140.f, 370.f, 50.f});
}



TEST_F(LayoutTest, HorizontalAndGridGroupsPlaceCells)
{
	RectTransform* bar = Box("Bar", nullptr, {0.f, 0.f, 600.f, 100.f});
	auto* row = bar->GetObject()->AddComponent<HorizontalLayoutGroup>();
	row->spacing = 10.f;
	row->childAlignment = Alignment::BottomRight;
	row->controlChildHeight = true;
	row->expandChildHeight = true;
	row->padding = {0.f, 0.f, 20.f, 0.f};
	auto icons = Rows(bar, 2, {50.f, 50.f});

	RectTransform* grid = Box("Grid", nullptr, {0.f, 200.f, 350.f, 1000.f});
	auto* cells = grid->GetObject()->AddComponent<GridLayoutGroup>();
	cells->cellSize = {100.f, 80.f};
	cells->spacing = {20.f, 10.f};
	auto items = Rows(grid, 5, {10.f, 10.f});

	engine.Step();
	// Right-aligned: 600 - 50 - 10 - 50 = 490; heights fill the padded 80.
	ExpectRect(At(icons[0]), {490.f, 20.f, 50.f, 80.f});
	ExpectRect(At(icons[1]), {550.f, 20.f, 50.f, 80.f});
	// Three 100 wide columns fit in 350 with 20 between them.
	ExpectRect(At(items[2]), {240.f, 200.f, 100.f, 80.f});
	ExpectRect(At(items[3]), {0.f, 290.f, 100.f, 80.f});
	ExpectRect(At(items[4]), {120.f, 290.f, 100.f, 80.f});

	cells->columns = 2;
	engine.Step();
	ExpectRect(At(items[4]), {0.f, 380.f, 100.f, 80.f});
}



TEST_F(LayoutTest, FitterSizesContentToItsRowsAndTexts)
{
	// A popup whose height follows a wrapped text and a button row.
	RectTransform* popup = Box("Popup", nullptr, {0.f, 0.f, 420.f, 10.f});
	auto* column = popup->GetObject()->AddComponent<VerticalLayoutGroup>();
	column->padding = {10.f, 10.f, 10.f, 10.f};
	column->spacing = 20.f;
	column->controlChildWidth = true;
	column->expandChildWidth = true;
	column->controlChildHeight = true;
	popup->GetObject()->AddComponent<ContentSizeFitter>();
	RectTransform* label = RectTransform::Create("Label", popup->GetObject());
	auto* text = label->GetObject()->AddComponent<Text>();
	text->fontSize = 40.f;
	// 20 units a character: 20 characters a line in the 400 wide column.
	text->text = "<color=#FF0000FF>one two three four</color> five six seven eight";
	auto rows = Rows(popup, 1, {100.f, 60.f});

	engine.Step();
	// "one two three four" and "five six seven eight".
	const float lines = 2.f * CharacterCountTextDrawer::lineHeight * 40.f;
	EXPECT_FLOAT_EQ(label->Size().x, 400.f);
	EXPECT_FLOAT_EQ(label->Size().y, lines);
	EXPECT_FLOAT_EQ(popup->Size().y, 10.f + lines + 20.f + 60.f + 10.f);
	ExpectRect(At(rows[0]), {10.f, 10.f + lines + 20.f, 400.f, 60.f});

	// Two lines more ("nine ten eleven" and "twelve"); the popup follows in
	// the next frame, and again when the row is hidden.
	text->text += " nine ten eleven twelve";
	engine.Step();
	EXPECT_FLOAT_EQ(popup->Size().y, 10.f + 2.f * lines + 20.f + 60.f + 10.f);
	rows[0]->GetObject()->SetActive(false);
	engine.Step();
	EXPECT_FLOAT_EQ(popup->Size().y, 10.f + 2.f * lines + 10.f);
}



TEST_F(LayoutTest, TextAutoSizePicksTheLargestSizeThatFits)
{
	auto* text = Box("Title", nullptr, {0.f, 0.f, 300.f, 100.f})->GetObject()->AddComponent<Text>();
	text->autoSize = true;
	text->minSize = 10.f;
	text->maxSize = 80.f;
	text->wrap = false;
	CharacterCountTextDrawer drawer;
	// Ten characters at half a size each fit 300 wide up to size 60; one
	// line of 1.2 sizes fits 100 high up to 83.
	text->text = "abcdefghij";
	EXPECT_FLOAT_EQ(text->ResolvedFontSize(drawer, {300.f, 100.f}), 60.f);
	text->text = "ab";
	EXPECT_FLOAT_EQ(text->ResolvedFontSize(drawer, {300.f, 100.f}), 80.f);
	text->text = std::string(100, 'x');
	EXPECT_FLOAT_EQ(text->ResolvedFontSize(drawer, {300.f, 100.f}), 10.f);
}
