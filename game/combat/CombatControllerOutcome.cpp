// The end of a battle: the last hero's death loses it, the last enemy's
// death or escape wins it, and the first of the two stands. Victory hands
// the drops to the run and grants the battle's rewards before the battle is
// counted as won, so the save that counting asks for already holds them: a
// game closed at any moment after it finds either the battle not won or its
// rewards granted. The victory popup only shows them.
#include "game/combat/CombatController.h"

#include "game/combat/BattleState.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/EnemyUnitController.h"
#include "game/combat/IBattleView.h"
#include "game/combat/TeamController.h"
#include "game/combat/UnitController.h"
#include "game/model/AnalyticsController.h"
#include "game/model/EnemyGroup.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ProbabilityController.h"
#include "game/model/ProbabilityList.h"
#include "game/model/SceneParameters.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/ValueRecords.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
	int Living(const TeamController* team)
	{
		int living = 0;
		if(team)
			for(const UnitController* unit : team->unitControllers)
				if(unit && unit->alive)
					++living;
		return living;
	}

	void ResetTimeScale()
	{
		if(engine::Engine* engine = engine::Engine::TryCurrent())
			engine->GetTime().SetTimeScale(1.f);
	}

	bool BossGroup(const StageAttempt* run)
	{
		return run && run->currentEnemyGroup && run->currentEnemyGroup == run->BossTracker();
	}

	// Battles have no asset name of their own: the analytics name the group
	// and the battle's place in it.
	std::string BattleName(const StageAttempt* run)
	{
		const ::Battle* current = run ? run->CurrentBattle() : nullptr;
		const EnemyGroup* group = run && run->currentEnemyGroup ? run->currentEnemyGroup->enemyGroup : nullptr;
		if(!current || !group)
			return {};
		for(size_t i = 0; i < group->battles.size(); ++i)
			if(&group->battles[i] == current)
				return group->name + "/" + std::to_string(i + 1);
		return group->name;
	}

	// From the unlock stage on; never without one in the design data.
	bool ChallengeUnlocked(const Globals* globals, const StageAttempt* run)
	{
		return globals && globals->challengeModifierUnlock && run && run->stage
			&& run->stage->id >= globals->challengeModifierUnlock->id;
	}
}

void CombatController::HeroDefeated()
{
	auto* player = battle->playerController.get();
	++player->heroesDefeated;
	if(Living(player) <= 0)
		BattleLost();
}

void CombatController::EnemyKilled(EnemyUnitController* enemyUnitController)
{
	if(!enemyUnitController)
		return;
	ShowDropReward(enemyUnitController);
	AddTokens(enemyUnitController->TokenValue());
}

void CombatController::ShowDropReward(EnemyUnitController* enemyUnitController)
{
	const int remaining = Living(EnemyTeam());
	engine::Log::Debug("SHOW DROP REWARD! Enemies remainnig = {}", remaining);
	StageAttempt* run = battle->stageAttempt.get();
	if(!run)
		return;
	const DropReward* drop = nullptr;
	const EnemyGroup* group = run->currentEnemyGroup ? run->currentEnemyGroup->enemyGroup : nullptr;
	if(remaining <= 1 && BossGroup(run) && group && group->dropReward)
	{
		engine::Log::Debug("SHOW DROP REWARD! Enemies remaining <= 1");
		const ProbabilityReward* reward = ProbabilityController::GetGachaReward(group->dropReward, random);
		const Item* item = reward ? reward->item : nullptr;
		engine::Log::Debug("Drop Reward = {}", item ? std::string_view(item->name) : "none");
		drop = dynamic_cast<const DropReward*>(item);
		if(drop)
			engine::Log::Debug("SHOW DROP REWARD! DropReward != null");
	}
	else
		drop = run->GetDropReward(random);
	if(!drop)
		return;
	view->ShowDropReward(*enemyUnitController, drop);
	dropRewards.push_back(drop);
}

void CombatController::EnemyDefeated()
{
	if(Living(EnemyTeam()) <= 0)
		StageComplete();
}

bool CombatController::DecideOutcome(BattleOutcome newOutcome)
{
	// The last enemy's own death triggers can still kill the last hero, and
	// the other way round; the battle ends once, as it first ended.
	if(outcome != BattleOutcome::None)
	{
		engine::Log::Debug("The battle is already over; a later outcome is ignored");
		return false;
	}
	outcome = newOutcome;
	return true;
}

void CombatController::StageComplete()
{
	if(!DecideOutcome(BattleOutcome::Won))
		return;
	engine::Log::Debug("Stage complete");
	StageAttempt* run = battle->stageAttempt.get();
	if(run)
	{
		run->teamDefeated = false;
		run->SetMaxHeroDeaths(battle->playerController->heroesDefeated);
	}
	teamDefeated = true;
	ResetTimeScale();

	GameController* game = settings.game;
	if(game && ChallengeUnlocked(battle->globals, run) && run->BossTracker()
			&& run->CurrentBattle() == run->BossTracker()->BossBattle())
	{
		const float health = battle->playerController->TeamHealthPercent();
		if(health >= 0.75f)
			game->SetChallengeModifier(game->ChallengeModifier() + 0.02f);
		else if(health >= 0.6f)
			game->SetChallengeModifier(game->ChallengeModifier() + 0.01f);
	}

	// Into the run and the wallet before the battle counts as won and is saved.
	AddRewardsToStash();
	GrantBattleRewards();
	const float delay = run && run->stage ? run->stage->stageCompleteDelay : 1.f;
	clock.After(delay, [this]() {
		engine::Log::Debug("OpenStageCompletePopup");
		clock.After(0.4f, [this]() { view->ShowStageComplete(roundCounter); });
	});
	EventManager::CompleteBattle();
}

void CombatController::BattleLost()
{
	if(!DecideOutcome(BattleOutcome::Lost))
		return;
	StageAttempt* run = battle->stageAttempt.get();
	GameController* game = settings.game;
	if(game && ChallengeUnlocked(battle->globals, run) && !run->defenseStageInstance)
		game->SetChallengeModifier(game->ChallengeModifier() - 0.015f);
	if(run)
		run->teamDefeated = true;
	AnalyticsController::BattleLost(BattleName(run));
	teamDefeated = true;
	clock.After(1.f, [this]() { view->ShowBattleLost(); });
}

void CombatController::AddRewardsToStash()
{
	if(battle->stageAttempt)
		for(const DropReward* drop : dropRewards)
			battle->stageAttempt->dropRewards.push_back(drop);
}

void CombatController::GrantBattleRewards()
{
	const Globals* globals = battle->globals;
	if(!globals)
		return;
	// The first bound the rounds fit under gives 3 stars less its place. A
	// battle longer than every bound earns what the last bound earns: it
	// never earns more than a quicker one.
	const std::vector<int>& bounds = globals->battleMaxRounds;
	size_t place = bounds.empty() ? 0 : bounds.size() - 1;
	for(size_t i = 0; i < bounds.size(); ++i)
		if(bounds[i] >= roundCounter)
		{
			place = i;
			break;
		}
	stars = std::max(3 - static_cast<int>(place), 0);
	GameController* game = settings.game;
	if(!game)
		return;
	if(const RewardList* rewards = battle->stageAttempt ? battle->stageAttempt->BattleRewards() : nullptr)
		for(const Reward& reward : rewards->rewards)
			game->AddItemQuantity(reward);
	if(place < globals->battleTokenRewards.size())
	{
		tokenReward = &globals->battleTokenRewards[place];
		game->AddItemQuantity(*tokenReward);
	}
}

void CombatController::ExitCombat()
{
	if(BossGroup(battle->stageAttempt.get()))
		LoadCampaign();
	else
	{
		ResetTimeScale();
		LoadArmory();
	}
}

void CombatController::QuitCombat()
{
	if(battle->stageAttempt)
		battle->stageAttempt->SetMaxHeroDeaths(battle->playerController->heroesDefeated);
	ResetTimeScale();
	AnalyticsController::BattleLost(BattleName(battle->stageAttempt.get()));
	LoadCampaign();
}

void CombatController::LoadArmory()
{
	LoadScene(10);
}

void CombatController::LoadCampaign()
{
	LoadScene(3);
}

void CombatController::LoadScene(int sceneNum)
{
	if(leavingTo >= 0)
		return;
	leavingTo = sceneNum;
	view->FadeOut();
	clock.After(settings.fadeOutTime, [this, sceneNum]() {
		SceneParameters::exitFromCombat = true;
		// Nothing of this battle may answer the bus in the next one.
		clock.Clear();
		combatEffectQueue.clear();
		connections.DisconnectAll();
		CombatEventManager::ClearAll();
		if(settings.game)
			settings.game->LoadScene(sceneNum);
	});
}
