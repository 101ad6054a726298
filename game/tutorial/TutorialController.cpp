#include "game/tutorial/TutorialController.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "game/model/AnalyticsController.h"
#include "game/model/GameController.h"
#include "game/model/Tutorial.h"

#include <string>



const Tutorial* TutorialController::CurrentTutorial() const
{
	return currentTutorial;
}



void TutorialController::SetCurrentTutorial(const Tutorial* tutorial)
{
	currentTutorial = tutorial;
}



int TutorialController::CurrentTutorialStep() const
{
	return currentTutorialStep;
}



const TutorialStep* TutorialController::CurrentStep() const
{
	if(!currentTutorial || currentTutorialStep < 0
		|| currentTutorialStep >= static_cast<int>(currentTutorial->tutorialSteps.size()))
		return nullptr;
	return &currentTutorial->tutorialSteps[currentTutorialStep];
}



bool TutorialController::CanPress() const
{
	return canPress;
}



void TutorialController::SetCanPress(bool press)
{
	canPress = press;
	pressedDuration = 0.f;
}



void TutorialController::StartTutorial(const Tutorial* newTutorial, int initialTutorialStep)
{
	engine::Log::Info("StartTutorial, New Tutorial = {}, initial Step = {}",
		newTutorial ? newTutorial->name : std::string("none"), initialTutorialStep);
	if(GameController* game = Game())
		game->currentTutorial = newTutorial;
	currentTutorial = newTutorial;
	currentTutorialStep = initialTutorialStep;
	if(newTutorial) {
		engine::Log::Info("CurrentTutorial = {}", newTutorial->name);
		PlayAfterDelay();
		AnalyticsController::TutorialStarted(newTutorial->name);
	}
}



void TutorialController::NextTutorialStep()
{
	engine::Log::Info("NextTutorialStep!");
	++currentTutorialStep;
	PlayAfterDelay();
}



void TutorialController::PressNextTutorialStep()
{
	engine::Log::Info("PressNextTutorialStep! canPress = {}", canPress);
	if(!canPress)
		return;
	CloseGuard();
	NextTutorialStep();
}



void TutorialController::AdvanceAtOnce()
{
	if(CurrentStep())
		NextTutorialStep();
}



void TutorialController::PlayStepAt(int step)
{
	StopSequence(pendingStep);
	currentTutorialStep = step;
	PlayTutorialStep();
}



void TutorialController::CompleteTutorial()
{
	if(GameController* game = Game())
		game->CompleteTutorial(currentTutorial);
}



void TutorialController::EnableTutorialView()
{
	if(tutorialView)
		tutorialView->SetActive(true);
}



void TutorialController::DisableTutorialView()
{
	if(tutorialView)
		tutorialView->SetActive(false);
}



void TutorialController::EnableTutorialButton()
{
	if(tutorialButton)
		tutorialButton->SetInteractable(true);
}



void TutorialController::DisableTutorialButton()
{
	if(tutorialButton)
		tutorialButton->SetInteractable(false);
}



void TutorialController::PlayTutorialStep()
{
	engine::Log::Info("PlayTutorialStep(). Step = {}", currentTutorialStep);
	if(!currentTutorial)
		return;
	DisableTutorialButton();
	if(const TutorialStep* step = CurrentStep()) {
		if(!step->pointer)
			EnableTutorialButton();
		if(step->HasText())
			ShowDialog(*step);
		else
			HideDialog();
	}
	else {
		// Out of steps: without a driver entry that says otherwise, the view
		// must not keep covering the screen with nothing to press.
		HideDialog();
		DisableTutorialView();
	}
	if(engine::TweenSystem* tweens = engine::TweenSystem::Current(); tweens && pointer)
		tweens->Restart("fadein", pointer);
}



void TutorialController::Start()
{
	GameController* game = Game();
	currentTutorial = game ? game->currentTutorial : nullptr;
	engine::Log::Info("Current Tutorial = {}", currentTutorial ? currentTutorial->name : std::string("none"));
	if(pointer)
		pointer->SetActive(false);
	if(tutorialButton && !buttonBound) {
		buttonBound = true;
		tutorialButton->AddListener([this] { PressNextTutorialStep(); });
	}
}



void TutorialController::Update()
{
	if(canPress)
		return;
	pressedDuration += GetEngine().GetTime().UnscaledDeltaTime();
	if(pressedDuration >= pressGuard) {
		pressedDuration = 0.f;
		canPress = true;
	}
}



void TutorialController::ShowDialog(const TutorialStep&)
{
}



void TutorialController::HideDialog()
{
}



GameController* TutorialController::Game() const
{
	return GameController::instance.Get();
}



void TutorialController::CloseGuard()
{
	pressedDuration = 0.f;
	canPress = false;
}



void TutorialController::PlayAfterDelay()
{
	// A step still waiting is replaced: it would otherwise play the index
	// current when its wait ends, the same one this call plays.
	StopSequence(pendingStep);
	engine::Log::Info("PlayNextTutorialStep! Current Tutorial Step = {}", currentTutorialStep);
	const TutorialStep* step = CurrentStep();
	if(step && step->delay > 0.f) {
		CloseGuard();
		// Counted from the request: a sequence first runs at the next frame's pass.
		pendingStep = StartSequence(PlayNextTutorialStep(GetEngine().GetTime().UnscaledNow() + step->delay));
	}
	else
		PlayTutorialStep();
}



engine::Task<> TutorialController::PlayNextTutorialStep(double due)
{
	const engine::Time& time = GetEngine().GetTime();
	co_await engine::WaitUntil([&time, due] { return time.UnscaledNow() >= due; });
	engine::Log::Info("Delay over! About to play tutorial step!");
	PlayTutorialStep();
}
