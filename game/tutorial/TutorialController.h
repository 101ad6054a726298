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
#pragma once

#include "engine/core/Behaviour.h"

class GameController;
class Tutorial;
class TutorialStep;

namespace engine {
class Button;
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
	// Resume the driver's tutorial at a step, played at once: no delay, and
	// no new start reported.
	void PlayStepAt(int step);

	void EnableTutorialView();
	void DisableTutorialView();
	void EnableTutorialButton();
	void DisableTutorialButton();

	// Plays the current step: first this base presentation, then the driver's
	// own table for the same index.
	virtual void PlayTutorialStep();

protected:
	// Start-up: take over the tutorial that runs now, hide the hand, bind the view's tap.
	void Start() override;
	// The tap guard.
	void Update() override;

	// The dialog bubble of a step, and hiding it.
	virtual void ShowDialog(const TutorialStep& step);
	virtual void HideDialog();

	GameController* Game() const;

private:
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
};
