// The stage attempt and the day's defense offer.
#include "game/model/GameController.h"

void GameController::GenerateDefenseStageAttempt()
{
}



void GameController::UpdateCurrentBattle()
{
	InvokeSave();
}
