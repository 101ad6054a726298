/*
 * Keeps the speed choice and the pause as separate flags and sets the engine's time scale from
 * them, with the pause winning. Initialize reads the stored choice; Reset clears the pause but
 * leaves the choice and its preference alone.
 */
#include "game/combat/view/BattleSpeed.h"

#include "game/model/Stage.h"

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"

BattleSpeed::BattleSpeed(engine::Time& newTime, engine::Preferences* newPreferences)
	: time(newTime), preferences(newPreferences)
{
}

void BattleSpeed::Initialize()
{
	// No preferences, no stored key or a value other than 1 all mean normal speed.
	increasedSpeed = preferences && preferences->HasKey(preferenceKey) && preferences->GetInt(preferenceKey) == 1;
	paused = false;
	time.SetTimeScale(increasedSpeed ? raisedScale : 1.f);
}

void BattleSpeed::ChangeSpeed()
{
	increasedSpeed = !increasedSpeed;
	if(preferences)
		preferences->SetInt(preferenceKey, increasedSpeed ? 1 : 0);
	if(!paused)
		time.SetTimeScale(increasedSpeed ? raisedScale : 1.f);
}

void BattleSpeed::PauseCombat()
{
	engine::Log::Debug("PauseCombat");
	paused = true;
	time.SetTimeScale(0.f);
}

void BattleSpeed::UnpauseCombat()
{
	engine::Log::Debug("UnpauseCombat");
	paused = false;
	time.SetTimeScale(increasedSpeed ? raisedScale : 1.f);
}

void BattleSpeed::Reset()
{
	paused = false;
	time.SetTimeScale(1.f);
}

bool BattleSpeed::IncreasedSpeed() const
{
	return increasedSpeed;
}

bool BattleSpeed::Paused() const
{
	return paused;
}

// Stages are compared by id: with unlock stage 12, stages 12 and 15 pass, while 11 and a null
// stage do not.
bool BattleSpeed::Unlocked(const Stage* stage, const Stage* unlockStage)
{
	return !unlockStage || (stage && stage->id >= unlockStage->id);
}
