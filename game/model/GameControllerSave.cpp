// GameController: the save.
#include "game/model/GameController.h"

#include "game/model/PlayerData.h"

#include "engine/platform/Log.h"

// Passes the save calls to the owned SaveGame and adds the two operations that replace the whole
// state in memory, Reload and StartOver. InvokeSave also hands over the controller itself; the
// waiting save is cancelled on that same object by CancelInvoke before a replacement starts.
void GameController::InvokeSave()
{
	saveGame.InvokeSave(*this);
}



std::filesystem::path GameController::SaveGameName() const
{
	return saveGame.SaveGameName();
}



std::filesystem::path GameController::BackupSaveName() const
{
	return saveGame.BackupSaveName();
}



bool GameController::Save()
{
	return saveGame.Save();
}



const std::string& GameController::SavesHeldBecause() const
{
	return saveGame.HeldBecause();
}



void GameController::Load()
{
	saveGame.Load();
}



void GameController::DeleteSave()
{
	saveGame.DeleteSave();
}



void GameController::Reload()
{
	// A save still waiting would write the state that is being replaced.
	CancelInvoke("Save");
	saveGame.ResetState();
	currentTutorial = nullptr;
	saveGame.Load();
	// Must follow the load, since the top-ups extend the lists that the load has filled.
	PrepareState();
	wallet.PrepareReserves();
}



bool GameController::StartOver()
{
	CancelInvoke("Save");
	// Deleting comes before the reset, so a refusal returns while the state in memory is still
	// whole.
	if(!saveGame.DeleteSave()) {
		engine::Log::Error("The save could not be deleted; the game goes on with the player as it was");
		return false;
	}
	saveGame.ResetState();
	currentTutorial = nullptr;
	PrepareState();
	wallet.PrepareReserves();
	return true;
}



PlayerData GameController::MakePlayerData() const
{
	return saveGame.MakePlayerData();
}



int GameController::ApplyPlayerData(const PlayerData& playerData)
{
	return saveGame.ApplyPlayerData(playerData);
}
