// The hero screen's guide: the player unlocks the hero the chests made ready,
// closes the popup that welcomes it, then levels a hero up, and is sent home
// on the way to the market.
//
// Every control it points at is an overlay copy of the real one, drawn with
// the real control's picture; a press does what the real control does and
// moves the guide on, once: the overlay takes no second press until a later
// step shows it again.
#pragma once

#include "engine/core/Handle.h"
#include "game/tutorial/TutorialController.h"

class PopupHeroUnlocked;
class UnitInfo;

class HeroesTutorial : public TutorialController {
public:
	void PlayTutorialStep() override;

public:
	TutorialOverlay* evoButton = nullptr;
	TutorialOverlay* levelUpButton = nullptr;
	TutorialOverlay* homeButton = nullptr;
	TutorialOverlay* okButton = nullptr;
	// Handed over when the screen makes its popups; the OK overlay wears its
	// button's picture.
	engine::Handle<PopupHeroUnlocked> popupHeroUnlocked;

protected:
	// The overlays, over the screen's controls.
	void Attached(BaseState& screen) override;
	void Start() override;

private:
	void PlayUnlockHero(int step);
	void PlayLevelUpHero(int step);

	engine::Handle<UnitInfo> unitInfo;
};
