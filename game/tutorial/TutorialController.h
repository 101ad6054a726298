// The base of every screen's tutorial driver. A screen that takes part in the
// tutorials holds one driver; the driver plays the running tutorial's steps
// over the screen: a full-screen view swallows every touch, a tap on it moves
// on (unless the step waits for a pointed-at control), and the animated hand
// points at the overlay copy of the control the player should press.
//
// Step delays and the tap guard run on real time, so a battle frozen for a
// dialog still moves its tutorial on. Only one step waits at a time: an
// advance made while a step's delay runs replaces that wait, so no step is
// ever played twice and a step's grant or chain happens once.
//
// A screen attaches its driver in its Build:
//
//     campaignTutorial = TutorialController::AttachTo<CampaignTutorial>(*this);
//
// which makes the screen's tutorial layer (a canvas above its popups and
// tooltips) holding, back to front, the view, the overlays, the hands and the
// dialog bubble, and then calls the driver's Attached with the screen. There
// the driver makes its overlays, each attached to the real control it copies
// (found anew every frame, so a scrolled list or a popup still opening is
// followed), with the hook its press runs before the tutorial moves on.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/tutorial/TutorialOverlay.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class BaseState;
class GameController;
class Globals;
class Tutorial;
class TutorialStep;
class TutorialTooltip;

namespace engine {
class Button;
class Graphic;
class Object;
}

class TutorialController : public engine::Behaviour {
public:
	// Real seconds after a closing before a tap on the view counts again.
	static constexpr float pressGuard = 0.4f;

	// Scene set-up: the full-screen view and its button, the hand, and the
	// mirrored hand for targets in a screen corner.
	engine::Object* tutorialView = nullptr;
	engine::Button* tutorialButton = nullptr;
	engine::Object* pointer = nullptr;
	engine::Object* flippedPointer = nullptr;
	// Where the overlays and the dialog bubble go (made by AttachTo).
	engine::Object* overlaysTransform = nullptr;
	engine::Object* tutorialTooltipTransform = nullptr;

	// Make a screen's tutorial layer and a driver on it (see above); the
	// view, the hands, the overlays and the bubble start hidden.
	template <class Driver>
	static Driver* AttachTo(BaseState& screen);
	// The same on a screen that is not a BaseState (its own canvas, no
	// popups): the layer goes under the screen's object, Screen() stays
	// null, and AttachedTo is called in place of Attached.
	template <class Driver>
	static Driver* AttachTo(engine::Object& screenObject);
	// The screen the driver was attached to, or null.
	BaseState* Screen() const;

	// Overlays. Make one by name under the overlays' layer, hidden, over the
	// control `target` finds. Its press, only while shown, hides it (and the
	// hand pointing at it), closes the view's tap guard, runs `hook` and
	// then, unless `advance` is false, NextTutorialStep; a second tap on the
	// same showing cannot repeat it, nor land on the view as a tap that moves
	// on. While its control is missing or hidden it takes no press.
	TutorialOverlay* MakeOverlay(std::string name, TutorialOverlay::Lookup target,
		std::function<void()> hook = {}, bool advance = true);
	// An overlay of this driver by name, or null.
	TutorialOverlay* Overlay(std::string_view name) const;
	// Show the overlay and the hand (the mirrored one when `flipped`, for
	// targets in a screen corner), the hand's tip on the overlay's centre,
	// following it while shown; the hand plays its "fadein".
	void PointAt(TutorialOverlay* overlay, bool flipped = false);
	// Hide both hands.
	void HidePointer();
	// The overlay the hand points at now, or null.
	TutorialOverlay* PointedAt() const;
	// The dialog bubble made with the layers, or null.
	TutorialTooltip* Bubble() const;

	// The tutorial this driver plays and the index of its step.
	const Tutorial* CurrentTutorial() const;
	void SetCurrentTutorial(const Tutorial* tutorial);
	int CurrentTutorialStep() const;
	// The step at the current index, or none past the end.
	const TutorialStep* CurrentStep() const;
	bool CanPress() const;
	void SetCanPress(bool canPress);

	// Make the tutorial the running one and play its step at that index
	// (after the step's delay). Showing the view is the caller's choice.
	void StartTutorial(const Tutorial* newTutorial, int initialTutorialStep);
	// Go to the next step, replacing a step still waiting for its delay.
	void NextTutorialStep();
	// The view's tap: moves on only while the guard is open.
	void PressNextTutorialStep();
	// Move on at once from a step that only shows a line; does nothing at or
	// past the end of the steps, so a table cannot advance without end.
	void AdvanceAtOnce();
	// Mark the driver's tutorial done; the driver may still play its later steps.
	void CompleteTutorial();

	void EnableTutorialView();
	void DisableTutorialView();
	void EnableTutorialButton();
	void DisableTutorialButton();

	// Plays the current step: first this base presentation, then the driver's
	// own table for the same index.
	virtual void PlayTutorialStep();

protected:
	// Called by AttachTo once the layers are made: the driver's overlays and
	// what it takes from the screen.
	virtual void Attached(BaseState& screen);
	virtual void AttachedTo(engine::Object& screenObject);
	// Start-up: take over the tutorial that runs now, hide the hand, bind the view's tap.
	void Start() override;
	// The tap guard, and the hand kept on the overlay it points at.
	void Update() override;
	// Resume a tutorial started elsewhere: set the index and play it now,
	// without its delay and without a start event.
	void PlayStepAt(int step);

	// The dialog bubble of a step (shown and given the step's line and
	// entrance), and hiding it.
	virtual void ShowDialog(const TutorialStep& step);
	virtual void HideDialog();

	GameController* Game() const;
	// The design data, or null before the game model is made.
	const Globals* GameGlobals() const;

private:
	// The layers under the screen's tutorial canvas.
	void MakeLayers(BaseState* screen);
	static engine::Object* MakeCanvas(BaseState& screen);
	static engine::Object* MakeCanvas(engine::Object& parent);
	void PressOverlay(TutorialOverlay& overlay);
	void KeepPointerOnTarget();
	void CloseGuard();
	void PlayAfterDelay();
	// Plays the step current when the real clock reaches the time due.
	engine::Task<> PlayNextTutorialStep(double due);

	const Tutorial* currentTutorial = nullptr;
	int currentTutorialStep = 0;
	float pressedDuration = 0.f;
	bool canPress = false;
	engine::SequenceHandle pendingStep;
	bool buttonBound = false;
	BaseState* screen = nullptr;
	std::vector<engine::Handle<TutorialOverlay>> overlays;
	engine::Handle<TutorialOverlay> pointedAt;
	engine::Handle<TutorialTooltip> bubble;
	bool pointerFlipped = false;
};



template <class Driver>
Driver* TutorialController::AttachTo(BaseState& screen)
{
	Driver* driver = MakeCanvas(screen)->AddComponent<Driver>();
	TutorialController& base = *driver;
	base.MakeLayers(&screen);
	base.Attached(screen);
	return driver;
}



template <class Driver>
Driver* TutorialController::AttachTo(engine::Object& screenObject)
{
	Driver* driver = MakeCanvas(screenObject)->AddComponent<Driver>();
	TutorialController& base = *driver;
	base.MakeLayers(nullptr);
	base.AttachedTo(screenObject);
	return driver;
}
