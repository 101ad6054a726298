/*
 * Passes a button's tap to the game controller as a scene change, and does nothing while there is
 * no controller.
 */
#include "game/ui/BackButton.h"

#include "game/model/GameController.h"

BackButton::BackButton(int targetScene)
	: targetScene(targetScene)
{
}



void BackButton::LoadLastScene()
{
	if(GameController* controller = GameController::instance.Get())
		controller->LoadLastScene();
}



void BackButton::LoadScene()
{
	if(GameController* controller = GameController::instance.Get())
		controller->LoadScene(targetScene);
}
