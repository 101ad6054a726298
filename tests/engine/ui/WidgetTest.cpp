// Drawing and input order across canvases, blockers, buttons and pointer events.
#include "UITestSupport.h"

#include "engine/ui/PointerHandler.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using engine::testing::UITest;

namespace {

class WidgetTest : public UITest {};

std::vector<std::string> Names(const std::vector<Graphic*>& graphics)
{
	std::vector<std::string> out;
	for(Graphic* graphic : graphics)
		out.push_back(graphic->GetObject()->Name());
	return out;
}

} // namespace



TEST_F(WidgetTest, DrawsByCanvasOrderThenTreeOrderAndHitsTheTopmost)
{
	// Made in the opposite order to their sort orders, with a nested canvas
	// that leaves its parent's drawing for its own turn.
	Canvas* top = Canvas::Create("Top", 10);
	Canvas* screen = Canvas::Create("Screen", 0);
	Box(screen->GetObject()->Name() + "Back", screen->GetObject(), {0.f, 0.f, 1080.f, 1920.f});
	RectTransform* panel = Box("Panel", screen->GetObject(), {100.f, 100.f, 400.f, 400.f});
	Box("PanelChild", panel->GetObject(), {0.f, 0.f, 100.f, 100.f});
	Canvas* nested = Canvas::Create("Nested", 5, panel->GetObject());
	Box("NestedChild", nested->GetObject(), {300.f, 300.f, 50.f, 50.f});
	Box("TopBox", top->GetObject(), {0.f, 0.f, 50.f, 50.f});
	RectTransform* hidden = Box("Hidden", screen->GetObject(), {0.f, 0.f, 1080.f, 1920.f});
	hidden->GetObject()->SetActive(false);
	RectTransform* disabled = Box("Disabled", screen->GetObject(), {0.f, 0.f, 1080.f, 1920.f});
	disabled->GetObject()->GetComponent<Image>()->SetEnabled(false);

	EXPECT_EQ(Names(ui.DrawOrder()),
		(std::vector<std::string>{"ScreenBack", "Panel", "PanelChild", "NestedChild", "TopBox"}));

	const std::vector<std::pair<Vec2, std::string>> hits = {
		{{20.f, 20.f}, "TopBox"},
		{{120.f, 120.f}, "PanelChild"},
		{{420.f, 420.f}, "NestedChild"},
		{{300.f, 150.f}, "Panel"},
		{{900.f, 1800.f}, "ScreenBack"},
	};
	for(const auto& [point, name] : hits) {
		SCOPED_TRACE(name);
		Graphic* hit = ui.HitTest(point);
		ASSERT_NE(hit, nullptr);
		EXPECT_EQ(hit->GetObject()->Name(), name);
	}

	// A graphic that is no raycast target lets the pointer through.
	panel->GetObject()->GetComponent<Image>()->raycastTarget = false;
	EXPECT_EQ(ui.HitTest({300.f, 150.f})->GetObject()->Name(), "ScreenBack");
}



TEST_F(WidgetTest, ATapUnderABlockingPanelDoesNothing)
{
	Canvas* screen = Canvas::Create("Screen", 0);
	int clicks = 0;
	CountingButton("Play", screen->GetObject(), {100.f, 100.f, 200.f, 100.f}, clicks);
	ASSERT_TRUE(driver.Tap("Play"));
	EXPECT_EQ(clicks, 1);

	// A transparent full-screen panel on a later canvas, and one inside the
	// same canvas: each blocks the button on its own.
	Canvas* popups = Canvas::Create("Popups", 1);
	RectTransform* dim = Box("Dim", popups->GetObject(), {0.f, 0.f, 1080.f, 1920.f});
	dim->GetObject()->GetComponent<Image>()->color.a = 0.f;
	EXPECT_TRUE(driver.Tap("Play"));
	EXPECT_EQ(clicks, 1);

	popups->GetObject()->SetActive(false);
	Box("Blocker", screen->GetObject(), {0.f, 0.f, 1080.f, 1920.f});
	EXPECT_TRUE(driver.Tap("Play"));
	EXPECT_EQ(clicks, 1);

	// A hidden control is not found at all.
	Object::Destroy(driver.Find("Blocker"));
	driver.Find("Play")->SetActive(false);
	EXPECT_FALSE(driver.Tap("Play"));
	EXPECT_FALSE(driver.Tap("Nothing"));
	EXPECT_EQ(clicks, 1);
}



TEST_F(WidgetTest, ButtonRunsListenersInOrderAndShowsItsStateOnASwappableGraphic)
{
	Canvas* screen = Canvas::Create("Screen", 0);
	RectTransform* box = Box("Buy", screen->GetObject(), {100.f, 100.f, 200.f, 100.f});
	Box("Label", box->GetObject(), {0.f, 0.f, 200.f, 100.f});
	auto* button = box->GetObject()->AddComponent<Button>();
	Image* own = box->GetObject()->GetComponent<Image>();
	button->SetTargetGraphic(own);
	std::vector<std::string> calls;
	button->AddListener([&]() { calls.push_back("pay"); });
	button->AddListener([&]() { calls.push_back("next step"); });

	// The press lands on the label and goes up to the button.
	driver.Press(box->WorldCenter());
	EXPECT_TRUE(button->Pressed());
	EXPECT_FLOAT_EQ(own->Tint().r, button->pressedTint.r);
	driver.Release(box->WorldCenter());
	EXPECT_EQ(calls, (std::vector<std::string>{"pay", "next step"}));
	EXPECT_FLOAT_EQ(own->Tint().r, 1.f);

	// Released elsewhere: no click.
	driver.Press(box->WorldCenter());
	driver.Release({900.f, 1800.f});
	EXPECT_EQ(calls.size(), 2u);

	// A press whose release was lost ends without a click when the next one comes.
	driver.Press(box->WorldCenter());
	driver.Press(box->WorldCenter());
	EXPECT_TRUE(button->Pressed());
	driver.Release(box->WorldCenter());
	EXPECT_EQ(calls.size(), 4u);

	// Not interactable: still takes the press, runs nothing, looks disabled.
	button->SetInteractable(false);
	EXPECT_FLOAT_EQ(own->Tint().a, button->disabledTint.a);
	driver.Tap("Buy");
	EXPECT_EQ(calls.size(), 4u);
	button->SetInteractable(true);

	// Another widget's graphic: the old one gets its normal look back; a
	// destroyed target is simply gone.
	RectTransform* other = Box("Real", screen->GetObject(), {500.f, 500.f, 100.f, 100.f});
	Image* real = other->GetObject()->GetComponent<Image>();
	button->SetInteractable(false);
	button->SetTargetGraphic(real);
	EXPECT_FLOAT_EQ(own->Tint().a, 1.f);
	EXPECT_FLOAT_EQ(real->Tint().a, button->disabledTint.a);
	Object::Destroy(other->GetObject());
	EXPECT_EQ(button->TargetGraphic(), nullptr);
	button->SetInteractable(true);
	driver.Tap("Buy");
	EXPECT_EQ(calls.size(), 6u);
}



TEST_F(WidgetTest, LongPressGivesNoClickAndAShortTapDoesToEveryTargetOfTheObject)
{
	Canvas* screen = Canvas::Create("Screen", 0);
	RectTransform* box = Box("Hero", screen->GetObject(), {100.f, 100.f, 200.f, 200.f});
	auto* handler = box->GetObject()->AddComponent<PointerHandler>();
	handler->holdTime = 0.5f;
	std::vector<std::string> log;
	ConnectionList connections;
	connections += handler->onPress.Subscribe([&](const PointerEventData&) { log.push_back("press"); });
	connections += handler->onRelease.Subscribe([&](const PointerEventData&) { log.push_back("release"); });
	connections += handler->onClick.Subscribe([&](const PointerEventData&) { log.push_back("click"); });
	connections += handler->onLongPress.Subscribe([&](const PointerEventData&) { log.push_back("long"); });
	// The card is a button too: both get the pointer.
	box->GetObject()->AddComponent<Button>()->AddListener([&]() { log.push_back("button"); });

	driver.LongPress("Hero", 0.3f);
	EXPECT_EQ(log, (std::vector<std::string>{"press", "release", "click", "button"}));
	log.clear();
	driver.LongPress("Hero", 0.7f);
	EXPECT_EQ(log, (std::vector<std::string>{"press", "long", "release"}));
	log.clear();

	// Long presses follow real time: they still come while the game is paused.
	engine.GetTime().SetTimeScale(0.f);
	driver.LongPress("Hero", 0.7f);
	EXPECT_EQ(log, (std::vector<std::string>{"press", "long", "release"}));
	log.clear();

	// A disabled handler leaves the press to the button.
	handler->SetEnabled(false);
	driver.LongPress("Hero", 0.7f);
	EXPECT_EQ(log, (std::vector<std::string>{"button"}));
}
