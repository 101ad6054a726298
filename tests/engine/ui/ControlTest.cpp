// Scroll views against the buttons in them, sliders and toggles.
#include "UITestSupport.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Slider.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace engine;
using engine::testing::UITest;

namespace {

// A 400x600 list at (100, 100) holding 20 rows of 100, each with a button.
class ScrollTest : public UITest {
protected:
	void SetUp() override
	{
		Canvas* screen = Canvas::Create("Screen", 0);
		RectTransform* view = Box("List", screen->GetObject(), {100.f, 100.f, 400.f, 600.f});
		scroll = view->GetObject()->AddComponent<ScrollRect>();
		content = RectTransform::Create("Content", view->GetObject());
		content->SetAnchors({0.f, 0.f}, {1.f, 0.f});
		content->pivot = {0.f, 0.f};
		content->sizeDelta = {0.f, 0.f};
		content->GetObject()->AddComponent<VerticalLayoutGroup>();
		content->GetObject()->AddComponent<ContentSizeFitter>();
		for(int i = 0; i < 20; ++i)
			CountingButton("Row" + std::to_string(i), content->GetObject(), {0.f, 0.f, 400.f, 100.f}, clicks[i]);
		scroll->SetContent(content);
		scroll->SetViewport(view);
		ui.ForceRebuild(view);
	}

	ScrollRect* scroll = nullptr;
	RectTransform* content = nullptr;
	int clicks[20] = {};
};

} // namespace



TEST_F(ScrollTest, ADragDoesNotClickTheButtonItStartedOnAndAShortTapDoes)
{
	int begun = 0;
	int ended = 0;
	ConnectionList connections;
	connections += scroll->onBeginDrag.Subscribe([&](const PointerEventData&) { ++begun; });
	connections += scroll->onEndDrag.Subscribe([&](const PointerEventData&) { ++ended; });

	// Under the threshold: still a tap.
	driver.Drag({300.f, 150.f}, {300.f, 165.f}, 3);
	EXPECT_EQ(clicks[0], 1);
	EXPECT_EQ(begun, 0);

	// Past it: the list moves with the finger and the row is not clicked.
	scroll->inertia = false;
	driver.Press({300.f, 450.f});
	auto* row = driver.Find("Row3")->GetComponent<Button>();
	EXPECT_TRUE(row->Pressed());
	for(int i = 1; i <= 10; ++i)
		driver.Move({300.f, 450.f - 20.f * static_cast<float>(i)});
	EXPECT_FALSE(row->Pressed());
	EXPECT_TRUE(ui.Dragging());
	driver.Release({300.f, 250.f});
	EXPECT_EQ(clicks[3], 0);
	EXPECT_EQ(begun, 1);
	EXPECT_EQ(ended, 1);
	// The list follows the finger from where the drag began, past the threshold.
	EXPECT_FLOAT_EQ(content->anchoredPosition.y, -180.f);

	// Row 5 is now where row 3 was, and a tap there clicks it.
	driver.Press({300.f, 450.f});
	driver.Release({300.f, 450.f});
	EXPECT_EQ(clicks[5], 1);

	// A row scrolled out of the viewport takes no tap, not even at its place.
	EXPECT_EQ(ui.HitTest({300.f, 50.f}), nullptr);
}



TEST_F(ScrollTest, ElasticSpringsBackClampedStopsAndNormalisedPositionMapsTheRange)
{
	// Dragged down past the top, then let go: it springs back to the top.
	driver.Drag({300.f, 200.f}, {300.f, 500.f}, 10);
	EXPECT_GT(content->anchoredPosition.y, 0.f);
	EXPECT_LT(content->anchoredPosition.y, 300.f);
	engine.Step(120);
	EXPECT_NEAR(content->anchoredPosition.y, 0.f, 0.01f);

	// A throw keeps going after the release, then stops inside the range.
	driver.Drag({300.f, 600.f}, {300.f, 300.f}, 5);
	const float released = content->anchoredPosition.y;
	engine.Step(2);
	EXPECT_LT(content->anchoredPosition.y, released);
	engine.Step(600);
	EXPECT_FLOAT_EQ(scroll->Velocity().y, 0.f);
	EXPECT_GE(content->anchoredPosition.y, -1400.001f);

	scroll->movement = ScrollRect::Movement::Clamped;
	scroll->inertia = false;
	scroll->SetVerticalNormalizedPosition(1.f);
	driver.Drag({300.f, 200.f}, {300.f, 500.f}, 10);
	engine.Step(30);
	EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0.f);
	EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.f);

	// 2000 of content in a 600 view: 1400 hidden.
	scroll->SetVerticalNormalizedPosition(0.f);
	EXPECT_FLOAT_EQ(content->anchoredPosition.y, -1400.f);
	scroll->SetVerticalNormalizedPosition(0.75f);
	EXPECT_FLOAT_EQ(content->anchoredPosition.y, -350.f);
	EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.75f);
	scroll->SetNormalizedPosition({0.f, 1.f});
	EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0.f);
}



TEST(SliderTest, ClampsItsValueAndReadsNaNAsZero)
{
	Engine engine;
	RectTransform* bar = RectTransform::Create("Bar", nullptr);
	auto* slider = bar->GetObject()->AddComponent<Slider>();
	RectTransform* fill = RectTransform::Create("Fill", bar->GetObject());
	slider->SetFillRect(fill);
	std::vector<float> heard;
	auto connection = slider->onValueChanged.Subscribe([&](float v) { heard.push_back(v); });

	const float nan = std::numeric_limits<float>::quiet_NaN();
	const float inf = std::numeric_limits<float>::infinity();
	const std::vector<std::pair<float, float>> cases = {
		{0.25f, 0.25f}, {1.5f, 1.f}, {-2.f, 0.f}, {nan, 0.f}, {inf, 1.f}, {-inf, 0.f}, {0.999f, 0.999f}};
	for(const auto& [in, out] : cases) {
		SCOPED_TRACE(in);
		slider->SetValue(in);
		EXPECT_FLOAT_EQ(slider->Value(), out);
		EXPECT_FLOAT_EQ(fill->anchorMax.x, out);
	}
	// Only changes are told.
	EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.f, 0.f, 1.f, 0.f, 0.999f}));
}



TEST_F(ScrollTest, SliderFollowsThePointerAndTogglesInAGroupKeepOneOn)
{
	Canvas* top = Canvas::Create("Top", 1);
	RectTransform* bar = Box("Volume", top->GetObject(), {100.f, 1000.f, 400.f, 50.f});
	auto* slider = bar->GetObject()->AddComponent<Slider>();
	driver.Press({200.f, 1025.f});
	EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
	for(int i = 1; i <= 4; ++i)
		driver.Move({200.f + 50.f * static_cast<float>(i), 1025.f});
	driver.Release({400.f, 1025.f});
	EXPECT_FLOAT_EQ(slider->Value(), 0.75f);

	auto* group = top->GetObject()->AddComponent<ToggleGroup>();
	std::vector<Toggle*> tabs;
	for(int i = 0; i < 3; ++i) {
		RectTransform* tab = Box("Tab" + std::to_string(i), top->GetObject(),
			{100.f + 150.f * static_cast<float>(i), 1200.f, 100.f, 100.f});
		RectTransform* mark = Box("Mark", tab->GetObject(), {0.f, 0.f, 20.f, 20.f});
		auto* toggle = tab->GetObject()->AddComponent<Toggle>();
		toggle->SetGraphic(mark->GetObject()->GetComponent<Image>());
		toggle->SetGroup(group);
		tabs.push_back(toggle);
	}
	tabs[0]->SetIsOn(true);
	driver.Tap("Tab2");
	EXPECT_FALSE(tabs[0]->IsOn());
	EXPECT_TRUE(tabs[2]->IsOn());
	EXPECT_EQ(group->ActiveToggle(), tabs[2]);
	EXPECT_FALSE(driver.Find("Mark", tabs[0]->GetObject())->GetComponent<Image>()->Enabled());
	driver.Tap("Tab2");
	EXPECT_TRUE(tabs[2]->IsOn());
}
