/*
 * Keeps an index into the running tutorial's steps and turns each change of it into something on
 * the screen. StartTutorial, NextTutorialStep and a press on an advancing overlay end in
 * PlayAfterDelay, which calls the virtual PlayTutorialStep at once or leaves it to a sequence that
 * waits out the step's delay. Presses come from the view's button, which canPress filters, and
 * from overlay buttons, which ignore canPress but close it behind them. MakeLayers fills in the
 * layer pointers the other methods work on.
 */
#include "game/tutorial/TutorialController.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/model/AnalyticsController.h"
#include "game/model/GameController.h"
#include "game/model/Tutorial.h"
#include "game/tutorial/TutorialTooltip.h"
#include "game/ui/BaseState.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {
	constexpr const char* handArt = "art/ui/tutorial_hand.svg";
	constexpr engine::Vec2 handSize = {150.f, 150.f};
	// The fingertip in the hand's picture, as a fraction of it.
	constexpr engine::Vec2 handTip = {0.22f, 0.14f};
	constexpr float handFadeIn = 0.3f;
	// The bubble's text beside a speaker, "<0>" standing for the step's line.
	constexpr const char* dialogPattern = "tutorial.dialog";

	engine::Object* MakeHand(const std::string& name, engine::Object* parent, bool flipped)
	{
		engine::RectTransform* rect = UIBuilder::Rect(name, parent, handSize);
		// Positions set on the hand move its pivot, so KeepPointerOnTarget puts the fingertip on
		// the target and not the picture's middle. On a 150 by 150 picture the tip lies at 0.22 *
		// 150 = 33 and 0.14 * 150 = 21.
		rect->pivot = handTip;
		// A negative scale mirrors the picture about the tip, which stays put.
		if(flipped)
			rect->localScale = {-1.f, 1.f};
		// The hand lies over the overlay it points at and must not catch the press meant for that
		// button.
		UIBuilder::Picture(rect, handArt)->raycastTarget = false;
		rect->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Fade("fadein", 0.f, 1.f, handFadeIn)
			.WithTime(engine::TimeMode::Unscaled));
		rect->GetObject()->SetActive(false);
		return rect->GetObject();
	}
}



const Tutorial* TutorialController::CurrentTutorial() const
{
	return currentTutorial;
}



void TutorialController::SetCurrentTutorial(const Tutorial* tutorial)
{
	// Changes this driver's pointer only: the game controller's tutorial, the step index and a
	// waiting step stay as they are.
	currentTutorial = tutorial;
}



int TutorialController::CurrentTutorialStep() const
{
	return currentTutorialStep;
}



const TutorialStep* TutorialController::CurrentStep() const
{
	// With three steps, indices 0 to 2 give a step, while -1 and 3 give null. Callers take null as
	// being out of steps.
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



// The game controller's copy is what the next driver takes over in its Start. Null is accepted: it
// clears both copies, stores the index and plays nothing.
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
	// Not bounded, so the index can pass the last step. PlayAfterDelay then finds no delay and
	// plays at once, and the base PlayTutorialStep takes the view away.
	++currentTutorialStep;
	PlayAfterDelay();
}



void TutorialController::PressNextTutorialStep()
{
	engine::Log::Info("PressNextTutorialStep! canPress = {}", canPress);
	if(!canPress)
		return;
	// Closed before advancing, since a step without delay plays within this call and a quick
	// second tap would skip its line.
	CloseGuard();
	NextTutorialStep();
}



void TutorialController::AdvanceAtOnce()
{
	if(CurrentStep())
		NextTutorialStep();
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
	// Off first, so a step with a pointer and the end of the steps both leave it off. Only a step
	// without a pointer lets a tap on the view move on.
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



BaseState* TutorialController::Screen() const
{
	return screen;
}



TutorialOverlay* TutorialController::MakeOverlay(std::string name, TutorialOverlay::Lookup target,
	std::function<void()> hook, bool advance)
{
	engine::Object* parent = overlaysTransform ? overlaysTransform : GetObject();
	engine::RectTransform* rect = UIBuilder::Rect(name, parent, {0.f, 0.f});
	// Invisible, yet it takes the press over the view.
	UIBuilder::Plain(rect, {1.f, 1.f, 1.f, 0.f});
	auto* button = rect->GetObject()->AddComponent<engine::Button>();
	auto* overlay = rect->GetObject()->AddComponent<TutorialOverlay>();
	overlay->target = std::move(target);
	overlay->hook = std::move(hook);
	overlay->advance = advance;
	button->AddListener([this, overlay] { PressOverlay(*overlay); });
	rect->GetObject()->SetActive(false);
	overlays.emplace_back(overlay);
	return overlay;
}



TutorialOverlay* TutorialController::Overlay(std::string_view name) const
{
	for(const engine::Handle<TutorialOverlay>& overlay : overlays)
		if(TutorialOverlay* found = overlay.Get(); found && found->GetObject()->Name() == name)
			return found;
	return nullptr;
}



// Null leaves the present hand as it is. An overlay pointed at earlier stays shown; only the hand
// leaves it.
void TutorialController::PointAt(TutorialOverlay* overlay, bool flipped)
{
	if(!overlay)
		return;
	overlay->Show();
	engine::Object* hand = flipped ? flippedPointer : pointer;
	engine::Object* other = flipped ? pointer : flippedPointer;
	if(other)
		other->SetActive(false);
	pointedAt = overlay;
	pointerFlipped = flipped;
	if(!hand)
		return;
	const bool wasShown = hand->ActiveSelf();
	hand->SetActive(true);
	// Must come after the overlay is shown, the hand active and pointedAt and pointerFlipped set,
	// as it returns early otherwise. Placing the hand now keeps it from fading in at its old
	// position until the next Update.
	KeepPointerOnTarget();
	if(!wasShown)
		if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
			tweens->Restart("fadein", hand);
}



// Overlays stay shown and pressable; only the hands go.
void TutorialController::HidePointer()
{
	if(pointer)
		pointer->SetActive(false);
	if(flippedPointer)
		flippedPointer->SetActive(false);
	pointedAt.Reset();
}



TutorialOverlay* TutorialController::PointedAt() const
{
	return pointedAt.Get();
}



void TutorialController::Attached(BaseState&)
{
}



void TutorialController::AttachedTo(engine::Object&)
{
}



void TutorialController::PlayStepAt(int step)
{
	// Without this, a step still waiting would play the new index a second time when its delay
	// ends.
	StopSequence(pendingStep);
	currentTutorialStep = step;
	PlayTutorialStep();
}



// Takes over the tutorial but no step index, which stays as it was until a driver sets it, for
// instance through PlayStepAt.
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
	KeepPointerOnTarget();
	if(canPress)
		return;
	// canPress starts false, so the guard also holds after start-up. At 0.15 s a frame the sum
	// goes 0.15, 0.30, 0.45 and the third frame opens it.
	pressedDuration += GetEngine().GetTime().UnscaledDeltaTime();
	if(pressedDuration >= pressGuard) {
		pressedDuration = 0.f;
		canPress = true;
	}
}



void TutorialController::ShowDialog(const TutorialStep& step)
{
	TutorialTooltip* shown = bubble.Get();
	if(!shown)
		return;
	shown->GetObject()->SetActive(true);
	shown->Initialize(&step.tutorialText, step.animateEntrance, this);
}



void TutorialController::HideDialog()
{
	if(TutorialTooltip* shown = bubble.Get())
		shown->GetObject()->SetActive(false);
}



TutorialTooltip* TutorialController::Bubble() const
{
	return bubble.Get();
}



GameController* TutorialController::Game() const
{
	return GameController::instance.Get();
}



const Globals* TutorialController::GameGlobals() const
{
	const GameController* game = Game();
	return game ? game->globals : nullptr;
}



engine::Object* TutorialController::MakeCanvas(BaseState& screen)
{
	return MakeCanvas(*screen.GetObject());
}



engine::Object* TutorialController::MakeCanvas(engine::Object& parent)
{
	engine::Canvas* canvas = engine::Canvas::Create("Tutorial", BaseState::tutorialOrder, &parent);
	return canvas->GetObject();
}



void TutorialController::MakeLayers(BaseState* onScreen)
{
	screen = onScreen;
	engine::Object* layer = GetObject();
	// The view: a full-screen press that moves on, blocking what lies under
	// it also while its press is off. It stays clear, and looks the same
	// pressable or not.
	engine::RectTransform* view = UIBuilder::Fill("TutorialView", layer);
	UIBuilder::Plain(view, {0.f, 0.f, 0.f, 0.f});
	auto* button = view->GetObject()->AddComponent<engine::Button>();
	button->pressedTint = button->disabledTint = button->normalTint;
	view->GetObject()->SetActive(false);
	tutorialView = view->GetObject();
	tutorialButton = button;
	// Made after the view, so that overlay buttons lie above it and get the press first.
	overlaysTransform = UIBuilder::Fill("Overlays", layer)->GetObject();
	pointer = MakeHand("Pointer", layer, false);
	flippedPointer = MakeHand("FlippedPointer", layer, true);
	tutorialTooltipTransform = UIBuilder::Fill("Dialog", layer)->GetObject();
	bubble = TutorialTooltip::Build(tutorialTooltipTransform, UIBuilder::FindText(dialogPattern));
}



void TutorialController::PressOverlay(TutorialOverlay& overlay)
{
	// Only a shown overlay over its control counts, and only once: it hides
	// before its hook runs, so a second tap in the same showing finds
	// nothing to press, and the guard keeps it from pressing the view.
	if(!overlay.Shown() || !overlay.Follow())
		return;
	overlay.Hide();
	CloseGuard();
	// Done before the hook, which may point the hand at another overlay; hiding it afterwards
	// would undo that.
	if(pointedAt.Get() == &overlay)
		HidePointer();
	if(overlay.hook)
		overlay.hook();
	if(overlay.advance)
		NextTutorialStep();
}



void TutorialController::KeepPointerOnTarget()
{
	TutorialOverlay* overlay = pointedAt.Get();
	engine::Object* hand = pointerFlipped ? flippedPointer : pointer;
	if(!overlay || !hand || !hand->ActiveSelf() || !overlay->Shown())
		return;
	// Followed here too, so the hand does not depend on whether the overlay's own Update has run
	// this frame. If the control is gone, the hand stays on the last rectangle.
	overlay->Follow();
	const engine::RectTransform* target = engine::RectTransform::Of(overlay->GetObject());
	if(engine::RectTransform* rect = engine::RectTransform::Of(hand); rect && target)
		rect->SetWorldPosition(target->WorldCenter());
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
		// Covers only the first 0.4 s of the wait. With a delay of 1 s, a later tap on a view that
		// is still enabled goes on to the following step and replaces this wait.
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
	// Compared with an absolute time, so a late first pass adds nothing: asked for at 12.0 with a
	// delay of 0.5, the step plays on the first pass at or after 12.5.
	co_await engine::WaitUntil([&time, due] { return time.UnscaledNow() >= due; });
	engine::Log::Info("Delay over! About to play tutorial step!");
	PlayTutorialStep();
}
