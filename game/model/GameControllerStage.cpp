// The stage attempt and the day's defense offer.
#include "game/model/GameController.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/model/EventManager.h"
#include "game/model/Globals.h"
#include "game/model/Levels.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/services/AnalyticsController.h"

#include <algorithm>

void GameController::GenerateDefenseStageAttempt()
{
	engine::Log::Info("GenerateDefenseStageAttempt");
	const DefenseStage* defenseStage = CurrentDefenseStage();
	// Without a defense stage on the current stage the previous offer stays.
	if(!defenseStage || !environment.random)
		return;
	currentDefenseStageInstance = std::make_shared<DefenseStageInstance>(defenseStage, *environment.random);
	EventManager::GenerateDefenseStage();
	InvokeSave();
}



void GameController::UpdateCurrentBattle()
{
	engine::Log::Info("UpdateCurrentBattle");
	if(stageAttempt && stageAttempt->currentEnemyGroup) {
		EnemyGroupTracker& group = *stageAttempt->currentEnemyGroup;
		group.SetBattlesCompleted(group.BattlesCompleted() + 1);
	}
	InvokeSave();
}



void GameController::DeleteStageAttempt()
{
	engine::Log::Info("DeleteStageAttempt");
	stageAttempt.reset();
	InvokeSave();
}



void GameController::CompleteStage()
{
	engine::Log::Info("CompleteStage");
	const std::vector<const Stage*>& stages = globals->stages;
	const auto current = std::find(stages.begin(), stages.end(), currentStage);
	const DefenseStage* previousDefenseStage = CurrentDefenseStage();

	if(stageAttempt && stageAttempt->stage) {
		const Stage& stage = *stageAttempt->stage;
		AnalyticsController::StageCompleted(stage.areaNumber, stage.stageNumber, stageAttempt->combatTokens);
		ReportScore(stage.id, leaderboardID);
	}

	// The last stage stays current. A current stage missing from the campaign
	// list is kept too, rather than sending the player back to the first.
	if(current != stages.end() && current + 1 != stages.end() && *(current + 1))
		currentStage = *(current + 1);

	if(CurrentDefenseStage() != previousDefenseStage)
		GenerateDefenseStageAttempt();

	EventManager::CompleteStage();
	DeleteStageAttempt();
	InvokeSave();
}



void GameController::CompleteDefenseStage()
{
	engine::Log::Info("CompleteDefenseStage");
	if(stageAttempt && stageAttempt->defenseStageInstance && stageAttempt->defenseStageInstance->defenseStage)
		AnalyticsController::DefenseStageCompleted(stageAttempt->defenseStageInstance->defenseStage->id);
	++defenseStagesCompleted;
	DeleteStageAttempt();
	EventManager::CompleteStage();
	GenerateDefenseStageAttempt();
}



bool GameController::ManualRefreshDefenseStageAttempts()
{
	// The limit and the price are tested here, where the refresh happens, so
	// a refresh is paid exactly once and a refused one costs nothing.
	if(DefenseRefreshesLeft() <= 0)
		return false;
	const Cost& price = globals->defenseRefreshCost;
	if(!CheckCurrencyCost(price)) {
		EventManager::NeedCurrency(price.currency);
		return false;
	}
	RemoveCurrency(price);

	engine::Log::Info("RefreshDefenseStageAttempts");
	defenseStagesCompleted = 0;
	++defenseRefreshesUsed;
	// The day's offer stays: a refresh restores the runs, it does not roll.
	EventManager::GenerateDefenseStage();
	InvokeSave();
	return true;
}



int GameController::DefenseRefreshesLeft() const
{
	// Never negative, even when a lower VIP level's limit meets more refreshes
	// already used today.
	const int most = vipLevel ? std::max(vipLevel->maxDefenseRefreshes, 0) : 0;
	return std::clamp(most - defenseRefreshesUsed, 0, most);
}
