#include "game/model/EnemyGroupTracker.h"

#include "engine/core/Numbers.h"
#include "engine/platform/Log.h"
#include "game/model/Adventurer.h"
#include "game/model/EnemyGroup.h"
#include "game/model/Globals.h"
#include "game/model/Stage.h"

#include <algorithm>
#include <string>

namespace {
	std::string StageName(const Stage* stage)
	{
		return stage ? stage->name : "null";
	}
}



EnemyGroupTracker::EnemyGroupTracker(const EnemyGroup* newEnemyGroup, const Stage* newStage, int newStatInt)
{
	if(!newEnemyGroup)
		return;
	engine::Log::Info("Creating New Enemy Group Tracker! Stage = " + StageName(newStage));
	enemyGroup = newEnemyGroup;
	stage = newStage;
	if(stage) {
		enemyLevel = stage->enemyLevel;
		enemyEvoLevel = stage->enemyEvoLevel;
	}
	enemyStatInt = newStatInt;
	battlesCompleted = 0;
	// The run's name for the boss is the one a saved run restores when it
	// named none, so the name shown stays the same across a save and a load.
	if(enemyGroup->boss && !enemyGroup->boss->enemyNames.empty())
		bossName = enemyGroup->boss->enemyNames.front();
}



const Battle* EnemyGroupTracker::CurrentBattle() const
{
	if(!enemyGroup || enemyGroup->battles.empty())
		return nullptr;
	const int count = static_cast<int>(enemyGroup->battles.size());
	// A negative count can only come from a damaged save: read it as no win.
	const int won = std::max(battlesCompleted, 0);
	if(won < count)
		return &enemyGroup->battles[won];
	if(won == count)
		return &enemyGroup->battles.back();
	return nullptr;
}



bool EnemyGroupTracker::Defeated() const
{
	return enemyGroup && !enemyGroup->battles.empty()
		&& battlesCompleted >= static_cast<int>(enemyGroup->battles.size());
}



const Battle* EnemyGroupTracker::BossBattle() const
{
	if(!enemyGroup || enemyGroup->battles.empty())
		return nullptr;
	return &enemyGroup->battles.back();
}



int EnemyGroupTracker::BattlesCompleted() const
{
	return battlesCompleted;
}



void EnemyGroupTracker::SetBattlesCompleted(int value)
{
	battlesCompleted = value;
	engine::Log::Info("Battles Completed now equals " + std::to_string(value));
}



int EnemyGroupTracker::ID() const
{
	return enemyGroup ? enemyGroup->id : 0;
}



const LocaleText* EnemyGroupTracker::BossName() const
{
	return enemyGroup && enemyGroup->boss ? enemyGroup->boss->characterName : nullptr;
}



int EnemyGroupTracker::EnemyLevel() const
{
	if(!stage)
		return enemyLevel;
	engine::Log::Debug("Enemy level = " + std::to_string(stage->enemyLevel) + ", stage = " + stage->name);
	return stage->enemyLevel;
}



int EnemyGroupTracker::EnemyEvoLevel() const
{
	if(!stage)
		return enemyEvoLevel;
	engine::Log::Debug("Enemy evo level = " + std::to_string(stage->enemyEvoLevel) + ", stage = " + stage->name);
	return stage->enemyEvoLevel;
}



float EnemyGroupTracker::EnemyStatModifier() const
{
	return stage ? stage->GetEnemyGroupStat(enemyStatInt) : 0.f;
}



float EnemyGroupTracker::BossStatModifier() const
{
	if(!enemyGroup || !enemyGroup->enemyStatsModifier || enemyGroup->enemyStatsModifier->modifiers.empty())
		return 0.f;
	return enemyGroup->enemyStatsModifier->modifiers.back();
}



float EnemyGroupTracker::Power(const Globals& globals) const
{
	engine::Log::Debug("Getting EnemyGroupTracker Power!");
	const Battle* bossBattle = BossBattle();
	if(!bossBattle) {
		engine::Log::Debug("EnemyGroup Battles.Count <= 0");
		return 0.f;
	}
	const float p = bossBattle->Power();
	// The loader keeps stage evolution levels in range; a copy restored from
	// a damaged save is held to the table instead of reading past it.
	const int evoIndex = std::clamp(EnemyEvoLevel(), 1, Globals::EvolutionLevels) - 1;
	const float g = globals.evoLevels[evoIndex];
	const float level = static_cast<float>(EnemyLevel() - 1);
	const float a = static_cast<float>(engine::CeilToInt(p + (p * g) * level));
	return static_cast<float>(engine::CeilToInt((EnemyStatModifier() * a) * BossStatModifier()));
}
