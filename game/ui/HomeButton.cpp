/*
 * Routes a button press to the controller's scene loading, if one exists.
 */
#include "game/ui/HomeButton.h"

#include "game/model/GameController.h"
#include "game/ui/SceneIndex.h"

void HomeButton::LoadHome()
{
	if(GameController* controller = GameController::instance.Get())
		controller->LoadScene(SceneIndex::Home);
}
