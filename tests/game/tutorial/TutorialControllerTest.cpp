#include "game/tutorial/TutorialController.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/services/AnalyticsService.h"
#include "engine/ui/Button.h"
#include "game/model/AnalyticsController.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/LocaleText.h"
#include "game/model/Tutorial.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A driver with an empty table that notes what the base plays and shows.
class RecordingDriver : public TutorialController {
public:
	void PlayTutorialStep() override
	{
		TutorialController::PlayTutorialStep();
		played.push_back(CurrentTutorialStep());
	}

	std::vector<int> played;
	std::vector<std::string> dialogs;
	int hidden = 0;

protected:
	void ShowDialog(const TutorialStep& step) override
	{
		dialogs.push_back(step.tutorialText.text->english);
	}
	void HideDialog() override
	{
		++hidden;
	}
};



TutorialStep Step(float delay, bool pointer = false, const LocaleText* text = nullptr)
{
	TutorialStep step;
	step.delay = delay;
	step.pointer = pointer;
	step.tutorialText.text = text;
	return step;
}



// A screen holding the driver, its view with the view's button, and the hand.
class TutorialControllerTest : public ::testing::Test {
protected:
	TutorialControllerTest()
	{
		game.Controller();
		screen = engine::Object::Create("Screen");
		view = engine::Object::Create("TutorialView", screen);
		auto* button = view->AddComponent<engine::Button>();
		hand = engine::Object::Create("Pointer", screen);
		driver = screen->AddComponent<RecordingDriver>();
		driver->tutorialView = view;
		driver->tutorialButton = button;
		driver->pointer = hand;
		// The first frame runs the driver's start-up.
		game.engine.Frame(0.f);
		tutorial.name = "TestTutorial";
		tutorial.id = 901;
	}

	// Real seconds in frames of at most 0.2 s.
	void Wait(float seconds)
	{
		for(; seconds > 0.2f; seconds -= 0.2f)
			game.engine.Frame(0.2f);
		game.engine.Frame(seconds);
	}

	void Tap()
	{
		driver->tutorialButton->Click();
	}

	test::GameFixture game;
	engine::Object* screen = nullptr;
	engine::Object* view = nullptr;
	engine::Object* hand = nullptr;
	RecordingDriver* driver = nullptr;
	Tutorial tutorial;
};



TEST_F(TutorialControllerTest, StepDelaysRunOnRealTimeWhateverTheGameClock)
{
	tutorial.tutorialSteps = {Step(0.f), Step(1.5f), Step(0.f)};
	for(const float scale : {1.f, 0.f, 3.f}) {
		SCOPED_TRACE(scale);
		driver->played.clear();
		game.engine.GetTime().SetTimeScale(scale);
		driver->StartTutorial(&tutorial, 0);
		// Without a delay the step plays inside the call.
		EXPECT_EQ(driver->played, std::vector<int>{0});
		driver->NextTutorialStep();
		// Quarter seconds add up exactly.
		for(int frame = 0; frame < 5; ++frame)
			game.engine.Frame(0.25f);
		EXPECT_EQ(driver->played, std::vector<int>{0});
		game.engine.Frame(0.25f);
		EXPECT_EQ(driver->played, (std::vector<int>{0, 1}));
	}
}



TEST_F(TutorialControllerTest, TheViewTakesATapOnlyOnceItsGuardHasBeenClosedForAWhile)
{
	// A step that waits 2 s after the tap that opened it.
	tutorial.tutorialSteps = {Step(0.f), Step(0.f), Step(2.f), Step(0.f)};
	struct Case {
		const char* closedBy;
		float elapsed;
		bool accepted;
	};
	const Case cases[] = {
		{"the screen opening", 0.39f, false},
		{"the screen opening", 0.4f, true},
		{"an accepted tap", 0.39f, false},
		{"an accepted tap", 0.4f, true},
		{"a step delay", 0.39f, false},
		{"a step delay", 0.4f, true},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(std::string(c.closedBy) + " " + std::to_string(c.elapsed));
		// Each case on a screen of its own, so that every guard starts closed.
		driver->DisableTutorialView();
		engine::Object::Destroy(screen);
		screen = engine::Object::Create("Screen");
		view = engine::Object::Create("TutorialView", screen);
		auto* button = view->AddComponent<engine::Button>();
		driver = screen->AddComponent<RecordingDriver>();
		driver->tutorialView = view;
		driver->tutorialButton = button;
		game.engine.Frame(0.f);

		const std::string closedBy = c.closedBy;
		const int start = closedBy == "a step delay" ? 1 : 0;
		driver->StartTutorial(&tutorial, start);
		if(closedBy != "the screen opening") {
			Wait(0.4f);
			Tap();
			ASSERT_EQ(driver->CurrentTutorialStep(), start + 1);
		}
		const int before = driver->CurrentTutorialStep();
		Wait(c.elapsed);
		Tap();
		EXPECT_EQ(driver->CurrentTutorialStep(), c.accepted ? before + 1 : before);
	}
}



TEST_F(TutorialControllerTest, ATapDuringADelayPlaysTheNextStepOnceAndTheWaitingOneNever)
{
	// Step 1 waits 2 s; step 2 would grant something, so it must play once.
	tutorial.tutorialSteps = {Step(0.f), Step(2.f), Step(0.f), Step(0.f)};
	driver->StartTutorial(&tutorial, 0);
	Wait(0.4f);
	Tap();
	// The view still takes taps while step 1 waits (step 0 left it pressable).
	Wait(0.5f);
	Tap();
	EXPECT_EQ(driver->played, (std::vector<int>{0, 2}));
	Wait(3.f);
	EXPECT_EQ(driver->played, (std::vector<int>{0, 2}));
	EXPECT_EQ(driver->CurrentTutorialStep(), 2);
}



TEST_F(TutorialControllerTest, PointerStepsTextAndTheEndOfTheSteps)
{
	LocaleText hello;
	hello.english = "Hello";
	tutorial.tutorialSteps = {Step(0.f, false, &hello), Step(0.f, true), Step(0.f, false)};
	driver->EnableTutorialView();
	driver->StartTutorial(&tutorial, 0);
	EXPECT_TRUE(driver->tutorialButton->Interactable());
	EXPECT_EQ(driver->dialogs, std::vector<std::string>{"Hello"});
	EXPECT_EQ(driver->hidden, 0);

	// A pointer step waits for its overlay: taps on the view do nothing.
	Wait(0.4f);
	Tap();
	ASSERT_EQ(driver->CurrentTutorialStep(), 1);
	EXPECT_FALSE(driver->tutorialButton->Interactable());
	EXPECT_EQ(driver->hidden, 1);
	for(int i = 0; i < 2; ++i) {
		Wait(0.5f);
		Tap();
		EXPECT_EQ(driver->CurrentTutorialStep(), 1);
	}
	// The overlay's press moves on.
	driver->NextTutorialStep();
	EXPECT_TRUE(driver->tutorialButton->Interactable());
	EXPECT_TRUE(view->ActiveSelf());

	// Past the last step nothing is left to press, so the view gives the screen back.
	Wait(0.4f);
	Tap();
	EXPECT_EQ(driver->CurrentTutorialStep(), 3);
	EXPECT_FALSE(driver->tutorialButton->Interactable());
	EXPECT_FALSE(view->ActiveSelf());
	EXPECT_EQ(driver->hidden, 3);
	// A table's advance at once stops there.
	driver->AdvanceAtOnce();
	driver->AdvanceAtOnce();
	EXPECT_EQ(driver->CurrentTutorialStep(), 3);
	EXPECT_EQ(driver->played, (std::vector<int>{0, 1, 2, 3}));
}



TEST_F(TutorialControllerTest, StartingReportsTheTutorialToAnalytics)
{
	engine::RecordingAnalytics analytics;
	AnalyticsController::SetService(&analytics);
	tutorial.tutorialSteps = {Step(0.f)};
	driver->StartTutorial(&tutorial, 0);
	driver->StartTutorial(nullptr, 0);
	AnalyticsController::SetService(nullptr);
	ASSERT_EQ(analytics.Events().size(), 1u);
	EXPECT_EQ(analytics.Events()[0], (engine::AnalyticsEvent{"tutorial_start", {{"tutorial_id", "TestTutorial"}}}));
	EXPECT_EQ(game.Controller().currentTutorial, nullptr);
	EXPECT_EQ(driver->played, std::vector<int>{0});
}



TEST(TutorialCompletionTest, CompletionsSurviveARestartAndTheRunningTutorialDoesNot)
{
	const Globals& globals = test::GameFixture::Pack().globals;
	test::TempDir folder;
	{
		test::GameFixture game;
		game.environment.dataFolder = folder.Path();
		GameController& controller = game.Controller();
		engine::Object* screen = engine::Object::Create("Screen");
		auto* driver = screen->AddComponent<RecordingDriver>();
		game.engine.Frame(0.f);
		driver->StartTutorial(globals.stageTutorial, 1);
		driver->CompleteTutorial();
		// Completing ends the running tutorial for the game, not for this screen's driver.
		EXPECT_EQ(controller.currentTutorial, nullptr);
		EXPECT_EQ(driver->CurrentTutorial(), globals.stageTutorial);
		driver->NextTutorialStep();
		EXPECT_EQ(driver->played, (std::vector<int>{1, 2}));
		// A screen opened now sees no tutorial running.
		auto* next = engine::Object::Create("NextScreen")->AddComponent<RecordingDriver>();
		game.engine.Frame(0.f);
		EXPECT_EQ(next->CurrentTutorial(), nullptr);

		driver->StartTutorial(globals.marketTutorial, 0);
		driver->CompleteTutorial();
		driver->CompleteTutorial();
		driver->StartTutorial(globals.inventoryTutorial, 1);
		// The completion's save is written within a few real frames.
		game.engine.Step(3);
	}
	test::GameFixture game;
	game.environment.dataFolder = folder.Path();
	GameController& controller = game.Controller();
	EXPECT_TRUE(controller.saveLoadProblem.empty()) << controller.saveLoadProblem;
	EXPECT_EQ(controller.completedTutorials,
		(std::vector<const Tutorial*>{globals.stageTutorial, globals.marketTutorial}));
	EXPECT_EQ(controller.currentTutorial, nullptr);
}

} // namespace
