/*
 * Drives the guide by step number: Attached builds the overlays, Start chooses where to enter, and
 * PlayTutorialStep sends each step to the switch of the tutorial in progress. The unlock switch
 * hands over to the level-up tutorial at its step 7, and that one to the market tutorial at its
 * step 10. Attached has to run before any step plays, because the steps use its overlays.
 */
#include "game/roster/HeroesTutorial.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/roster/PopupHeroUnlocked.h"
#include "game/roster/UnitInfo.h"
#include "game/ui/SceneIndex.h"



void HeroesTutorial::Attached(BaseState& screen)
{
	unitInfo = dynamic_cast<UnitInfo*>(&screen);
	evoButton = MakeOverlay("TutorialEvoButton", TutorialOverlay::Find(screen, "EvolveButton"), [this] {
		// As after any press, the view waits a moment before it takes a tap.
		SetCanPress(false);
		if(UnitInfo* heroes = unitInfo.Get())
			heroes->Evolve();
	});
	levelUpButton = MakeOverlay("TutorialLevelUpButton", TutorialOverlay::Find(screen, "LevelUpButton"), [this] {
		SetCanPress(false);
		if(UnitInfo* heroes = unitInfo.Get())
			heroes->LevelUp();
	});
	homeButton = MakeOverlay("TutorialHomeButton", TutorialOverlay::Find(screen, "TopBar/BackButton"), [] {
		if(GameController* game = GameController::instance.Get())
			game->LoadScene(SceneIndex::Home);
	}, false);
	// The target is looked up through a function, since the button belongs to a popup that may not
	// be there yet; until it is, the lookup gives null.
	okButton = MakeOverlay("TutorialOkButton", [this]() -> engine::Object* {
		const PopupHeroUnlocked* popup = popupHeroUnlocked.Get();
		return popup ? popup->okButton.Get() : nullptr;
	}, [this] {
		SetCanPress(false);
		if(UnitInfo* heroes = unitInfo.Get())
			heroes->CloseHeroUnlockedPopup();
	});
	// The OK overlay is left out, as its picture comes from the popup; step 6 can dress it later.
	for(TutorialOverlay* overlay : {evoButton, levelUpButton, homeButton})
		overlay->Dress();
}



void HeroesTutorial::Start()
{
	TutorialController::Start();
	const Globals* globals = GameGlobals();
	const Tutorial* current = CurrentTutorial();
	// Tutorials are told apart by address. The unlock enters at step 4, past four steps that only
	// advance at once, and the level-up at step 3, one before the hand first points at its button.
	if(globals && current && current == globals->unlockHeroTutorial) {
		EnableTutorialView();
		PlayStepAt(4);
	}
	else if(globals && current && current == globals->levelUpHeroTutorial) {
		EnableTutorialView();
		PlayStepAt(3);
	}
	else
		DisableTutorialView();
}



void HeroesTutorial::PlayTutorialStep()
{
	TutorialController::PlayTutorialStep();
	const Globals* globals = GameGlobals();
	const Tutorial* current = CurrentTutorial();
	if(!globals || !current)
		return;
	// The market tutorial has no switch of its own: whatever its step, this screen points to the
	// home button.
	if(current == globals->unlockHeroTutorial)
		PlayUnlockHero(CurrentTutorialStep());
	else if(current == globals->levelUpHeroTutorial)
		PlayLevelUpHero(CurrentTutorialStep());
	else if(current == globals->marketTutorial)
		PointAt(homeButton, true);
}



void HeroesTutorial::PlayUnlockHero(int step)
{
	switch(step) {
		case 0:
		case 1:
		case 2:
		case 3:
			AdvanceAtOnce();
			break;
		case 5:
			// The tutorial is completed while the hand points at the button, without waiting for
			// the press; steps 6 and 7 then deal with the popup.
			PointAt(evoButton);
			CompleteTutorial();
			break;
		case 6:
			TutorialOverlay::SetShown(evoButton, false);
			// Undressed, at the popup's button, when the popup was not handed over.
			if(PopupHeroUnlocked* popup = popupHeroUnlocked.Get())
				okButton->Dress(popup->OkButtonImage());
			// The press on the evolve button hid the hand: it comes back here.
			PointAt(okButton);
			break;
		case 7:
			StartTutorial(Game()->globals->levelUpHeroTutorial, 2);
			TutorialOverlay::SetShown(okButton, false);
			HidePointer();
			break;
		default:
			break;
	}
}



void HeroesTutorial::PlayLevelUpHero(int step)
{
	switch(step) {
		case 0:
			AdvanceAtOnce();
			break;
		case 4:
			PointAt(levelUpButton);
			break;
		case 5:
			CompleteTutorial();
			break;
		case 7:
			HidePointer();
			TutorialOverlay::SetShown(levelUpButton, false);
			break;
		case 10:
			StartTutorial(Game()->globals->marketTutorial, 0);
			break;
		default:
			// Steps 1 to 3, 6, 8 and 9 need nothing from this screen; anything past the handover
			// at 10 closes the view.
			if(step > 10)
				DisableTutorialView();
			break;
	}
}
