/*
 * Stores a factory that gives Home its tutorial driver; a screen of another type is left alone.
 */
#include "game/tutorial/TutorialScreens.h"

#include "game/tutorial/HomeTutorial.h"
#include "game/ui/Home.h"
#include "game/ui/UITemplates.h"

void RegisterTutorialScreens()
{
	UITemplates::Shared().homeTutorial = [](BaseState& screen) {
		if(auto* home = dynamic_cast<Home*>(&screen))
			home->homeTutorial = TutorialController::AttachTo<HomeTutorial>(*home);
	};
}
