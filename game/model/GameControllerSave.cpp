// GameController: the save.
#include "game/model/GameController.h"

#include "game/model/PlayerData.h"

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



PlayerData GameController::MakePlayerData() const
{
	return saveGame.MakePlayerData();
}



int GameController::ApplyPlayerData(const PlayerData& playerData)
{
	return saveGame.ApplyPlayerData(playerData);
}
