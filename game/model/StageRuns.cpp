// Analytics hears of every completed stage and defense stage, and the
// leaderboard of the campaign's progress.
#include "game/model/StageRuns.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/model/AnalyticsController.h"
#include "game/model/EventManager.h"
#include "game/model/Globals.h"
#include "game/model/Levels.h"
#include "game/model/ModelContext.h"
#include "game/model/PlayerState.h"
#include "game/model/Social.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/Wallet.h"

#include <algorithm>

StageRuns::StageRuns(ModelContext& context, Wallet& wallet, Social& social)
	: context(context), state(context.state), wallet(wallet), social(social)
{
}



const DefenseStage* StageRuns::CurrentDefenseStage() const
{
	return state.currentStage ? state.currentStage->defenseStage : nullptr;
}



bool StageRuns::DefenseStagesUnlocked() const
{
	return state.currentStage && context.Design().defenseStageUnlock && state.currentStage->id > context.Design().defenseStageUnlock->id;
}



float StageRuns::ChallengeModifier() const
{
	if(state.currentStage && context.Design().challengeModifierUnlock
			&& state.currentStage->id < context.Design().challengeModifierUnlock->id)
		return 1.f;
	return state.challengeModifier;
}



void StageRuns::SetChallengeModifier(float value)
{
	state.challengeModifier = std::max(value, 1.f);
	context.RequestSave();
}



int StageRuns::MaxRevives() const
{
	return state.vipLevel ? state.vipLevel->maxRevives : 1;
}



void StageRuns::EnsureDefenseOffer()
{
	if(!state.currentDefenseStageInstance) {
		engine::Log::Info("Current Defense Stage Instance = null");
		if(CurrentDefenseStage())
			GenerateDefenseStageAttempt();
	}
}



void StageRuns::GenerateDefenseStageAttempt()
{
	engine::Log::Info("GenerateDefenseStageAttempt");
	const DefenseStage* defenseStage = CurrentDefenseStage();
	// Without a defense stage on the current stage the previous offer stays.
	if(!defenseStage || !context.environment.random)
		return;
	state.currentDefenseStageInstance = std::make_shared<DefenseStageInstance>(defenseStage, *context.environment.random);
	EventManager::GenerateDefenseStage();
	context.RequestSave();
}



bool StageRuns::ManualRefreshDefenseStageAttempts()
{
	// The limit and the price are tested here, where the refresh happens, so
	// a refresh is paid exactly once and a refused one costs nothing.
	if(DefenseRefreshesLeft() <= 0)
		return false;
	const Cost& price = context.Design().defenseRefreshCost;
	if(!wallet.CheckCurrencyCost(price)) {
		EventManager::NeedCurrency(price.currency);
		return false;
	}
	wallet.RemoveCurrency(price);

	engine::Log::Info("RefreshDefenseStageAttempts");
	state.defenseStagesCompleted = 0;
	++state.defenseRefreshesUsed;
	// The day's offer stays: a refresh restores the runs, it does not roll.
	EventManager::GenerateDefenseStage();
	context.RequestSave();
	return true;
}



int StageRuns::DefenseRefreshesLeft() const
{
	// Never negative, even when a lower VIP level's limit meets more refreshes
	// already used today.
	const int most = state.vipLevel ? std::max(state.vipLevel->maxDefenseRefreshes, 0) : 0;
	return std::clamp(most - state.defenseRefreshesUsed, 0, most);
}



void StageRuns::UpdateCurrentBattle()
{
	engine::Log::Info("UpdateCurrentBattle");
	if(state.stageAttempt && state.stageAttempt->currentEnemyGroup) {
		EnemyGroupTracker& group = *state.stageAttempt->currentEnemyGroup;
		group.SetBattlesCompleted(group.BattlesCompleted() + 1);
	}
	context.RequestSave();
}



void StageRuns::DeleteStageAttempt()
{
	engine::Log::Info("DeleteStageAttempt");
	state.stageAttempt.reset();
	context.RequestSave();
}



void StageRuns::CompleteStage()
{
	engine::Log::Info("CompleteStage");
	const std::vector<const Stage*>& stages = context.Design().stages;
	const auto current = std::find(stages.begin(), stages.end(), state.currentStage);
	const DefenseStage* previousDefenseStage = CurrentDefenseStage();

	if(state.stageAttempt && state.stageAttempt->stage) {
		const Stage& stage = *state.stageAttempt->stage;
		AnalyticsController::StageCompleted(stage.areaNumber, stage.stageNumber, state.stageAttempt->combatTokens);
		social.ReportScore(stage.id, state.leaderboardID);
	}

	// The last stage stays current. A current stage missing from the campaign
	// list is kept too, rather than sending the player back to the first.
	if(current != stages.end() && current + 1 != stages.end() && *(current + 1))
		state.currentStage = *(current + 1);

	if(CurrentDefenseStage() != previousDefenseStage)
		GenerateDefenseStageAttempt();

	EventManager::CompleteStage();
	DeleteStageAttempt();
	context.RequestSave();
}



void StageRuns::CompleteDefenseStage()
{
	engine::Log::Info("CompleteDefenseStage");
	if(state.stageAttempt && state.stageAttempt->defenseStageInstance && state.stageAttempt->defenseStageInstance->defenseStage)
		AnalyticsController::DefenseStageCompleted(state.stageAttempt->defenseStageInstance->defenseStage->id);
	++state.defenseStagesCompleted;
	DeleteStageAttempt();
	EventManager::CompleteStage();
	GenerateDefenseStageAttempt();
}
