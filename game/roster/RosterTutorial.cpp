#include "game/roster/RosterTutorial.h"

#include "engine/core/Object.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/roster/Roster.h"



void RosterTutorial::AttachedTo(engine::Object& screenObject)
{
	roster = screenObject.GetComponent<Roster>();
	// The first card shown, as the roster's own choice of it; opening its
	// hero leaves the screen, where the hero screen's guide goes on.
	heroEntryButton = MakeOverlay("TutorialHeroEntry", [this]() -> engine::Object* {
		const Roster* screen = roster.Get();
		if(!screen)
			return nullptr;
		for(const engine::Handle<engine::Object>& card : screen->unitEntries)
			if(engine::Object* object = card.Get(); object && object->ActiveInHierarchy())
				return object;
		return nullptr;
	}, [this] {
		if(Roster* screen = roster.Get())
			screen->SelectFirstUnit();
	}, false);
}



void RosterTutorial::Start()
{
	TutorialController::Start();
	if(!Guiding()) {
		DisableTutorialView();
		return;
	}
	EnableTutorialView();
	PlayStepAt(0);
}



void RosterTutorial::PlayTutorialStep()
{
	TutorialController::PlayTutorialStep();
	// Whatever step the tutorial stands at, the same card, drawn with the
	// card's own frame once the cards are made.
	if(Guiding()) {
		heroEntryButton->Dress();
		PointAt(heroEntryButton);
	}
}



bool RosterTutorial::Guiding() const
{
	const Globals* globals = GameGlobals();
	const Tutorial* current = CurrentTutorial();
	return globals && current
		&& (current == globals->unlockHeroTutorial || current == globals->levelUpHeroTutorial);
}
