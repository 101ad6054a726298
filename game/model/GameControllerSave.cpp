// Saving and loading the player's state.
#include "game/model/GameController.h"

#include "game/model/EventManager.h"

void GameController::InvokeSave()
{
	// Bursts of changes write the file once. Real time, so that a paused
	// battle still saves.
	CancelInvoke("Save");
	Invoke("Save", 0.01f, [this]() { Save(); }, engine::TimeMode::Unscaled);
}



void GameController::Save()
{
}



void GameController::Load()
{
	EventManager::QuantityUpdated();
}



void GameController::DeleteSave()
{
}
