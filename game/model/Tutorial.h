// One scripted tutorial: the steps a tutorial driver plays in order over the
// real screens. Which tutorials are done is part of the player's record; the
// one running is kept in memory only.
#pragma once

#include <string>
#include <vector>

class LocaleText;

// Where the dialog bubble sits and on which side its speaker stands.
enum class DialogFormat {
	None = 0,
	Left = 1,
	Right = 2,
	LeftTop = 3,
	RightTop = 4
};


// The line a step says, and how the bubble lays it out.
class TutorialText {
public:
	DialogFormat dialogFormat = DialogFormat::None;
	const LocaleText* text = nullptr;
};


class TutorialStep {
public:
	// Seconds of real time (the game clock's scale does not slow them) before
	// the step plays; 0 or less plays it at once.
	float delay = 0.f;
	// The step waits for a pointed-at control, so a tap on the tutorial view
	// does not move on.
	bool pointer = false;
	// The step's line; without a text the bubble is hidden.
	TutorialText tutorialText;
	// The bubble plays its entrance for this step.
	bool animateEntrance = false;

	bool HasText() const { return tutorialText.text; }
};


class Tutorial {
public:
	// Identity: the value saved for a completed tutorial.
	int id = 0;
	std::string name;
	// In play order; a step's number is its index from 0.
	std::vector<TutorialStep> tutorialSteps;
};
