// A player in the battle scene, tutorial or not: each Act does what a player
// does next. Under the battle tutorial it taps the tutorial's view where the
// view takes a tap, taps the copy the hand points at (and holds the one that
// opens an enemy's details), closes details left open once the view is gone;
// with no view over the battle it confirms each planning as it comes and
// leaves a won battle through the victory popup's continue. It counts the
// planning frames at which the tutorial's view covered the battle with
// nothing on it to press.
//
// And, for tests about something else, a player who has done every tutorial.
#pragma once

#include "game/combat/CombatBehaviour.h"
#include "game/combat/CombatController.h"
#include "game/combat/view/BattleScreen.h"
#include "game/combat/view/BattleView.h"
#include "game/combat/view/CombatTutorial.h"
#include "game/combat/view/TrayInput.h"
#include "game/model/Content.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/ui/SceneIndex.h"
#include "tests/support/SceneHarness.h"

#include "engine/ui/Button.h"

#include <algorithm>
#include <functional>

namespace test {

inline void SkipTutorials(GameController& game)
{
	for(const Tutorial* tutorial : game.GetContent().globals.tutorials)
		if(std::find(game.completedTutorials.begin(), game.completedTutorials.end(), tutorial)
			== game.completedTutorials.end())
			game.completedTutorials.push_back(tutorial);
	game.currentTutorial = nullptr;
}



class BattlePlayer {
public:
	explicit BattlePlayer(SceneHarness& newScenes)
		: scenes(newScenes)
	{
	}

	// The battle screen while its scene is the active one.
	BattleScreen* Screen() const
	{
		engine::Object* object = scenes.game.engine.Find(SceneIndex::Name(SceneIndex::Battle));
		return object && scenes.scenes.ActiveSceneIndex() == SceneIndex::Battle
			? object->GetComponent<BattleScreen>() : nullptr;
	}

	CombatTutorial* Tutorial() const
	{
		BattleScreen* screen = Screen();
		return screen ? screen->TutorialDriver() : nullptr;
	}

	bool ViewShown() const
	{
		CombatTutorial* tutorial = Tutorial();
		return tutorial && tutorial->tutorialView && tutorial->tutorialView->ActiveInHierarchy();
	}

	bool ViewTakesTaps() const
	{
		return ViewShown() && Tutorial()->tutorialButton->Interactable();
	}

	// Whether the player can press something the tutorial shows, or the
	// battle itself.
	bool SomethingToPress() const
	{
		if(!ViewShown() || ViewTakesTaps())
			return true;
		TutorialOverlay* pointed = Tutorial()->PointedAt();
		return pointed && pointed->Shown() && pointed->Target() && pointed->Target()->ActiveInHierarchy();
	}

	void Act()
	{
		BattleScreen* screen = Screen();
		CombatTutorial* tutorial = Tutorial();
		if(!screen || !tutorial || !screen->Input()) {
			scenes.game.engine.Step();
			return;
		}
		TrayInput* input = screen->Input();
		if(input->Planning() && !SomethingToPress()) {
			++blockedFrames;
			longestBlock = std::max(longestBlock, ++block);
		}
		else
			block = 0;
		TutorialOverlay* pointed = tutorial->PointedAt();
		if(ViewShown() && pointed && pointed->Shown() && pointed->Target()) {
			if(pointed->GetObject()->Name() == CombatTutorial::unitInfoName) {
				const engine::Vec2 at = scenes.driver.CenterOf(*pointed->GetObject());
				scenes.driver.Press(at);
				scenes.game.engine.Step(static_cast<int>((CombatTutorial::longPress + 0.1f) * 60.f) + 1);
				scenes.driver.Release(at);
				scenes.game.engine.Step();
			}
			else
				scenes.Tap(*pointed->GetObject(), 1);
			return;
		}
		if(ViewTakesTaps() && tutorial->CanPress()) {
			scenes.Tap("Tutorial/TutorialView", 1);
			return;
		}
		if(ViewShown()) {
			scenes.game.engine.Step();
			return;
		}
		// Details opened under the view are closed once the view is gone.
		if(engine::Object* details = scenes.Locate("PopupUnitInfo"); details && details->ActiveInHierarchy()) {
			if(engine::Object* close = scenes.driver.Find("CloseButton", details)) {
				scenes.Tap(*close, 1);
				return;
			}
		}
		if(input->Planning()) {
			scenes.Tap("ConfirmButton", 1);
			return;
		}
		engine::Object* continueButton = screen->View() ? screen->View()->ContinueControl() : nullptr;
		auto* button = continueButton ? continueButton->GetComponent<engine::Button>() : nullptr;
		if(button && continueButton->ActiveInHierarchy() && button->Interactable()) {
			scenes.Tap(*continueButton, 1);
			return;
		}
		scenes.game.engine.Step();
	}

	// Acts until the condition holds; false when it never does.
	bool PlayUntil(const std::function<bool()>& condition, int actions = 40000)
	{
		for(int i = 0; i < actions; ++i) {
			if(condition())
				return true;
			Act();
		}
		return condition();
	}

	// Plays the battle under way until it is lost, or won and left through
	// the victory popup; the outcome.
	BattleOutcome PlayToTheEnd(int actions = 40000)
	{
		BattleScreen* screen = Screen();
		if(!screen || !screen->Combat() || !screen->Combat()->Controller())
			return BattleOutcome::None;
		BattleOutcome outcome = BattleOutcome::None;
		for(int i = 0; i < actions && Screen() == screen; ++i) {
			outcome = screen->Combat()->Controller()->Outcome();
			if(outcome == BattleOutcome::Lost)
				break;
			Act();
		}
		return outcome;
	}

	SceneHarness& scenes;
	// Planning frames with nothing to press, in all and the most in a row.
	int blockedFrames = 0;
	int longestBlock = 0;

private:
	int block = 0;
};

} // namespace test
