// The tutorial's layers on a real screen: the view over the screen's popups,
// overlays lying on the controls they copy and following them, the hand on
// the overlay, and an overlay's press running the control's action and then
// the next step, once however often the player taps.
#include "game/tutorial/TutorialController.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/model/Tutorial.h"
#include "game/ui/BaseState.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/UITemplates.h"
#include "tests/support/SceneHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes what it plays and what the overlay's press does, in order.
class ToolkitDriver : public TutorialController {
public:
	void PlayTutorialStep() override
	{
		TutorialController::PlayTutorialStep();
		log.push_back("step " + std::to_string(CurrentTutorialStep()));
		if(CurrentTutorialStep() == 0)
			PointAt(Overlay("RealOverlay"), flipped);
	}

	std::vector<std::string> log;
	bool flipped = false;

protected:
	void Attached(BaseState& screen) override
	{
		MakeOverlay("RealOverlay", TutorialOverlay::Find(screen, "Holder/Real"), [this] { log.push_back("hook"); });
	}
};



// A screen with one real control in a holder that a test moves and scales
// (a scrolled list, a popup opening).
class ToolkitScreen : public BaseState {
public:
	ToolkitDriver* tutorial = nullptr;
	int realPressed = 0;

protected:
	void Build() override
	{
		engine::RectTransform* holder = UIBuilder::Rect("Holder", canvas.Get(), {600.f, 400.f});
		engine::RectTransform* real = UIBuilder::Rect("Real", holder->GetObject(), {200.f, 100.f}, {0.f, 0.f},
			{50.f, 60.f});
		UIBuilder::Button(real, UIBuilder::primaryButton, nullptr)->AddListener([this] { ++realPressed; });
		tutorial = TutorialController::AttachTo<ToolkitDriver>(*this);
	}
};



TutorialStep PointerStep(bool pointer = true)
{
	TutorialStep step;
	step.pointer = pointer;
	return step;
}



// A driver on a screen of its own making, without the screen base.
class PlainScreenDriver : public TutorialController {
protected:
	void AttachedTo(engine::Object& screenObject) override
	{
		PointAt(MakeOverlay("TargetOverlay", TutorialOverlay::Find(&screenObject, "Target")));
	}
};



class TutorialOverlayTest : public ::testing::Test {
protected:
	TutorialOverlayTest()
	{
		harness.game.Controller();
		engine::Object* object = engine::Object::Create("ToolkitScreen");
		object->SetActive(false);
		screen = object->AddComponent<ToolkitScreen>();
		screen->templates = &templates;
		object->SetActive(true);
		harness.game.engine.Step(2);
		tutorial.name = "ToolkitTutorial";
		tutorial.tutorialSteps = {PointerStep(), PointerStep(), PointerStep()};
	}

	ToolkitDriver& Driver() const
	{
		return *screen->tutorial;
	}

	engine::Object& Real() const
	{
		return *screen->GetObject()->Find("Holder")->Find("Real");
	}

	TutorialOverlay& Overlay() const
	{
		return *Driver().Overlay("RealOverlay");
	}

	void Begin(bool flipped = false)
	{
		Driver().flipped = flipped;
		Driver().EnableTutorialView();
		Driver().StartTutorial(&tutorial, 0);
		harness.game.engine.Step();
	}

	static void ExpectRect(const engine::RectF& rect, const engine::RectF& expected)
	{
		EXPECT_NEAR(rect.x, expected.x, 0.01f);
		EXPECT_NEAR(rect.y, expected.y, 0.01f);
		EXPECT_NEAR(rect.w, expected.w, 0.01f);
		EXPECT_NEAR(rect.h, expected.h, 0.01f);
	}

	static engine::RectF WorldRect(engine::Object& object)
	{
		return engine::RectTransform::Of(&object)->WorldRect();
	}

	test::SceneHarness harness;
	UITemplates templates;
	ToolkitScreen* screen = nullptr;
	Tutorial tutorial;
};



TEST_F(TutorialOverlayTest, TheLayersLieAbovePopupsAndTooltipsAndBelowThePurchaseBlocker)
{
	const auto order = [this](const char* name) {
		return screen->GetObject()->Find(name)->GetComponent<engine::Canvas>()->sortOrder;
	};
	EXPECT_GT(order("Tutorial"), order("Popups"));
	EXPECT_GT(order("Tutorial"), order("Tooltips"));
	EXPECT_LT(order("Tutorial"), order("PurchaseBlocker"));
	// Hidden until a tutorial shows them.
	EXPECT_FALSE(Driver().tutorialView->ActiveSelf());
	EXPECT_FALSE(Overlay().Shown());
	EXPECT_FALSE(Driver().pointer->ActiveSelf());
	EXPECT_FALSE(Driver().flippedPointer->ActiveSelf());
}



TEST_F(TutorialOverlayTest, AnOverlayLiesOnItsControlAndFollowsItWhereverItGoes)
{
	Begin();
	ASSERT_TRUE(Overlay().Shown());
	const engine::RectF start = WorldRect(Real());
	ExpectRect(WorldRect(*Overlay().GetObject()), start);
	EXPECT_EQ(start.w, 200.f);

	engine::RectTransform* holder = engine::RectTransform::Of(screen->GetObject()->Find("Holder"));
	struct Case {
		const char* what;
		engine::Vec2 offset;
		float scale;
	};
	const Case cases[] = {
		{"scrolled", {120.f, -80.f}, 1.f},
		{"a popup half open", {0.f, 0.f}, 0.5f},
		{"both", {-300.f, 250.f}, 0.8f},
	};
	for(const Case& row : cases) {
		SCOPED_TRACE(row.what);
		holder->anchoredPosition = row.offset;
		holder->localScale = {row.scale, row.scale};
		harness.game.engine.Step();
		const engine::RectF now = WorldRect(Real());
		EXPECT_NEAR(now.w, 200.f * row.scale, 0.01f);
		ExpectRect(WorldRect(*Overlay().GetObject()), now);
		// The hand's tip on the overlay's centre.
		const engine::RectF hand = WorldRect(*Driver().pointer);
		EXPECT_NEAR(hand.x + hand.w * 0.22f, now.x + now.w * 0.5f, 0.5f);
		EXPECT_NEAR(hand.y + hand.h * 0.14f, now.y + now.h * 0.5f, 0.5f);
	}
}



TEST_F(TutorialOverlayTest, TheMirroredHandPointsWithItsTipToo)
{
	Begin(true);
	EXPECT_TRUE(Driver().flippedPointer->ActiveSelf());
	EXPECT_FALSE(Driver().pointer->ActiveSelf());
	const engine::RectF real = WorldRect(Real());
	const engine::RectF hand = WorldRect(*Driver().flippedPointer);
	EXPECT_NEAR(hand.x + hand.w * (1.f - 0.22f), real.x + real.w * 0.5f, 0.5f);
	EXPECT_NEAR(hand.y + hand.h * 0.14f, real.y + real.h * 0.5f, 0.5f);
	Driver().HidePointer();
	EXPECT_FALSE(Driver().flippedPointer->ActiveSelf());
	EXPECT_EQ(Driver().PointedAt(), nullptr);
}



TEST_F(TutorialOverlayTest, APressRunsTheControlsActionThenTheNextStepOnceHoweverOftenTapped)
{
	Begin();
	// Tapped twice, as an impatient player does: the second tap finds the
	// overlay gone and the view's press off on a pointer step.
	const engine::RectF at = WorldRect(*Overlay().GetObject());
	for(int tap = 0; tap < 2; ++tap) {
		harness.driver.Press({at.x + at.w / 2.f, at.y + at.h / 2.f});
		harness.driver.Release({at.x + at.w / 2.f, at.y + at.h / 2.f});
	}
	harness.game.engine.Step();
	EXPECT_EQ(Driver().log, (std::vector<std::string>{"step 0", "hook", "step 1"}));
	EXPECT_EQ(Driver().CurrentTutorialStep(), 1);
	EXPECT_FALSE(Overlay().Shown());
	EXPECT_FALSE(Driver().pointer->ActiveSelf());
	// The view blocks the real control beneath it the whole time.
	EXPECT_EQ(screen->realPressed, 0);
	EXPECT_TRUE(harness.Tap(Real()));
	EXPECT_EQ(screen->realPressed, 0);
	// Without the view the control is the player's again.
	Driver().DisableTutorialView();
	EXPECT_TRUE(harness.Tap(Real()));
	EXPECT_EQ(screen->realPressed, 1);
}



TEST_F(TutorialOverlayTest, DressingTintsTheRealImageAndClearingGivesItBack)
{
	Begin();
	auto* image = Real().GetComponent<engine::Graphic>();
	Overlay().Dress();
	EXPECT_EQ(Overlay().Dressing(), image);
	Overlay().ClearDressing();
	EXPECT_EQ(Overlay().Dressing(), nullptr);
	// A control that is gone leaves the overlay undressed rather than failing.
	Overlay().target = TutorialOverlay::Find(*screen, "Holder/Missing");
	Overlay().Dress();
	EXPECT_EQ(Overlay().Dressing(), nullptr);
	EXPECT_FALSE(Overlay().Follow());
}



TEST_F(TutorialOverlayTest, AnOverlayTakesNoPressWhileItsControlIsAwayAndItsPressHoldsOffTheView)
{
	tutorial.tutorialSteps = {PointerStep(), PointerStep(false), PointerStep(false)};
	// The screen has been open a while: the view's guard is open.
	harness.game.engine.Step(40);
	Begin();
	const engine::RectF at = WorldRect(*Overlay().GetObject());
	const engine::Vec2 centre = {at.x + at.w / 2.f, at.y + at.h / 2.f};
	// The control goes away (a list rebuilt, contents still to come): a tap
	// on the overlay's place does nothing, and nothing beneath gets it.
	Real().SetActive(false);
	harness.game.engine.Step();
	harness.driver.Press(centre);
	harness.driver.Release(centre);
	EXPECT_EQ(Driver().log, std::vector<std::string>{"step 0"});
	EXPECT_TRUE(Overlay().Shown());
	// Back again, the press counts; a tap on the view right after it is
	// held off by the guard, so the line of step 1 is not skipped.
	Real().SetActive(true);
	harness.game.engine.Step();
	harness.driver.Press(centre);
	harness.driver.Release(centre);
	harness.driver.Press({40.f, 40.f});
	harness.driver.Release({40.f, 40.f});
	EXPECT_EQ(Driver().log, (std::vector<std::string>{"step 0", "hook", "step 1"}));
	EXPECT_EQ(screen->realPressed, 0);
}



TEST_F(TutorialOverlayTest, AScreenWithoutTheScreenBaseGetsTheSameLayers)
{
	engine::RectTransform* root = engine::RectTransform::Create("PlainScreen", nullptr);
	engine::Canvas::Create("Canvas", 0, root->GetObject());
	engine::RectTransform* target = UIBuilder::Rect("Target", root->GetObject()->Find("Canvas"), {300.f, 120.f},
		{1.f, 1.f}, {-40.f, -60.f});
	UIBuilder::Plain(target, {1.f, 0.f, 0.f, 1.f});
	auto* plain = TutorialController::AttachTo<PlainScreenDriver>(*root->GetObject());
	harness.game.engine.Step(2);
	EXPECT_EQ(plain->Screen(), nullptr);
	EXPECT_EQ(plain->GetObject()->Parent(), root->GetObject());
	EXPECT_EQ(plain->GetObject()->GetComponent<engine::Canvas>()->sortOrder, BaseState::tutorialOrder);
	ASSERT_NE(plain->PointedAt(), nullptr);
	ExpectRect(WorldRect(*plain->PointedAt()->GetObject()), WorldRect(*target->GetObject()));
}

} // namespace
