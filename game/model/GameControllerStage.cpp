// GameController: the stage runs, the defense offer, the achievements and the
// leaderboard.
#include "game/model/GameController.h"

// Passes stage-run and defense calls to stageRuns, and scores and achievements to social, so one
// controller fronts both. Arguments and results go through unchanged. No method here tests them or
// keeps state of its own, so preconditions and failure results are those of the member called, and
// a change in behaviour belongs in that member.
float GameController::ChallengeModifier() const
{
	return stageRuns.ChallengeModifier();
}



void GameController::SetChallengeModifier(float value)
{
	stageRuns.SetChallengeModifier(value);
}



const DefenseStage* GameController::CurrentDefenseStage() const
{
	return stageRuns.CurrentDefenseStage();
}



int GameController::MaxRevives() const
{
	return stageRuns.MaxRevives();
}



bool GameController::DefenseStagesUnlocked() const
{
	return stageRuns.DefenseStagesUnlocked();
}



void GameController::GenerateDefenseStageAttempt()
{
	stageRuns.GenerateDefenseStageAttempt();
}



void GameController::UpdateCurrentBattle()
{
	stageRuns.UpdateCurrentBattle();
}



void GameController::DeleteStageAttempt()
{
	stageRuns.DeleteStageAttempt();
}



void GameController::CompleteStage()
{
	stageRuns.CompleteStage();
}



void GameController::CompleteDefenseStage()
{
	stageRuns.CompleteDefenseStage();
}



// Not const, unlike DefenseRefreshesLeft: this call may change the controller, while the other
// only reads a count. The bool is handed back exactly as stageRuns gives it.
bool GameController::ManualRefreshDefenseStageAttempts()
{
	return stageRuns.ManualRefreshDefenseStageAttempts();
}



int GameController::DefenseRefreshesLeft() const
{
	return stageRuns.DefenseRefreshesLeft();
}



void GameController::ReportScore(int score, const std::string& leaderboardID)
{
	social.ReportScore(score, leaderboardID);
}



void GameController::CompleteAchievement(const Achievement* achievement)
{
	social.CompleteAchievement(achievement);
}



void GameController::CheckAchievements()
{
	social.CheckAchievements();
}



void GameController::ShowLeaderboard()
{
	social.ShowLeaderboard();
}



void GameController::ShowAchievements()
{
	social.ShowAchievements();
}
