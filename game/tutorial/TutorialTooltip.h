// The tutorial's dialog bubble: a step's line beside a speaking hero at the
// left or the right of the screen, or at the top of the screen with the hero
// beside it. Each driver has one, made hidden with its layers.
//
//   format    hero shown  background  where             text
//   None      unchanged   unchanged   unchanged         unchanged
//   Left      left        left        beside, left      the bubble's pattern, "<0>" = the line
//   Right     right       right       beside, right     the bubble's pattern, "<0>" = the line
//   LeftTop   left        top         top, left         the line alone
//   RightTop  right       top         top, right        the line alone
//
// In the pattern, "/n" in the line becomes a line break; a top layout shows
// the line as written. The first step with an entrance that a bubble shows
// plays it: the hero and the bubble come in ("entrance"), the tutorial's view
// takes no tap meanwhile, and the text shows 0.35 s of real time later
// ("entrancetext"). Later entrances stand in their final place at once.
//
// The entrance shows the newest line it was given, not the one it began
// with, and a bubble hidden during its entrance shows its text again the
// next time it is given one.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/model/Tutorial.h"

#include <string>

namespace engine {
class Image;
class Object;
}
class LocaleObject;
class LocaleText;
class TutorialController;

class TutorialTooltip : public engine::Behaviour {
public:
	// Real seconds between the entrance and its text.
	static constexpr float entranceDelay = 0.35f;

	// Show a step's line; nothing without one. With `animateEntrance` the
	// bubble plays its entrance (closing the controller's tap guard the
	// first time), otherwise the line shows at once.
	void Initialize(const TutorialText* tutorialText, bool animateEntrance, TutorialController* tutorialController);
	// Lay the bubble out for the line's format and show the line.
	void UpdateTooltip(const TutorialText& tutorialText);
	bool EntranceRunning() const;

	// The bubble under a parent (the tutorial layer), hidden, with the
	// speakers' art and the three backgrounds; `pattern` is the side
	// layouts' text, holding "<0>".
	static TutorialTooltip* Build(engine::Object* parent, const LocaleText* pattern);

public:
	engine::Handle<LocaleObject> dialogText;
	engine::Handle<engine::Object> leftHero;
	engine::Handle<engine::Object> rightHero;
	engine::Handle<engine::Image> dialogBG;
	engine::Handle<engine::Object> dialogView;
	engine::Handle<engine::Object> leftTransform;
	engine::Handle<engine::Object> rightTransform;
	engine::Handle<engine::Object> leftTopTransform;
	engine::Handle<engine::Object> rightTopTransform;
	std::string leftBG;
	std::string rightBG;
	std::string topBG;
	bool playedEntrance = false;

private:
	void ShowHero(DialogFormat format);
	void MoveView(const engine::Handle<engine::Object>& anchor);
	engine::Task<> FinishEntrance(double due);

	// The newest line given while the entrance runs.
	TutorialText latest;
	engine::SequenceHandle entrance;
};
