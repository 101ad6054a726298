// The roster's guide: while the player is on the way to unlock a hero or to
// level one up, the hand points at the first card (the hero the chests have
// just made ready heads the list), and a press on it opens that hero.
#pragma once

#include "engine/core/Handle.h"
#include "game/tutorial/TutorialController.h"

class Roster;

class RosterTutorial : public TutorialController {
public:
	void PlayTutorialStep() override;

public:
	TutorialOverlay* heroEntryButton = nullptr;

protected:
	// The overlay over the first card shown.
	void AttachedTo(engine::Object& screenObject) override;
	void Start() override;

private:
	bool Guiding() const;

	engine::Handle<Roster> roster;
};
