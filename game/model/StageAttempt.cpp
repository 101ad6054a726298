/*
 * Holds the state of one run and answers what its battles and payouts are made from. The
 * constructors create a tracker for each enemy group of the stage played, and the progress queries
 * read those trackers. When a defense offer is present, it decides the condition, levels and
 * rewards, while the groups and dropped containers still come from the borrowed stage. Armory
 * changes and a beaten group request a save through the controller; token changes, hero deaths and
 * the defeat flag do not request one themselves.
 */
#include "game/model/StageAttempt.h"

#include "engine/core/Numbers.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/model/AnalyticsController.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/model/ProbabilityController.h"
#include "game/model/Stage.h"

#include <algorithm>
#include <string>

namespace {
	// EnemyGroupRewards returns a reference, so its empty answer must outlive the call.
	const std::vector<const ProbabilityList*> noTables;

	// Run state is saved through the game's single controller; a run held
	// without one (in a rule test) simply is not saved.
	void RequestSave()
	{
		if(GameController* controller = GameController::instance.Get())
			controller->InvokeSave();
	}

	std::string StageName(const Stage* stage)
	{
		return stage ? stage->name : "null";
	}
}



StageAttempt::StageAttempt(const Stage* newStage, std::vector<std::shared_ptr<StageUnitTracker>> newStageUnitTrackers)
	: valid(true), stage(newStage), stageUnitTrackers(std::move(newStageUnitTrackers))
{
	// Without a stage the run has no group trackers although valid is already true, so valid alone
	// does not promise a stage.
	if(!stage)
		return;
	// A null group gets a tracker too, which keeps tracker positions equal to the stage's group
	// indexes. Readers therefore have to test the tracker's enemyGroup.
	for(size_t i = 0; i < stage->enemyGroups.size(); ++i)
		enemyGroupTrackers.push_back(
			std::make_shared<EnemyGroupTracker>(stage->enemyGroups[i], stage, static_cast<int>(i)));
}



StageAttempt::StageAttempt(std::shared_ptr<DefenseStageInstance> newDefenseStageInstance,
	std::vector<std::shared_ptr<StageUnitTracker>> newStageUnitTrackers)
	: valid(true), defenseStageInstance(std::move(newDefenseStageInstance)),
	stageUnitTrackers(std::move(newStageUnitTrackers))
{
	if(!defenseStageInstance)
		return;
	// From here on, stage means the borrowed stage; the defense stage itself is reached through
	// the offer.
	stage = defenseStageInstance->stage;
	engine::Log::Info("Creating New Defense Stage Attempt! Defense Stage Instance Stage = " + StageName(stage));
	if(!stage)
		return;
	// The borrowed groups fight at the defense stage's levels and multipliers;
	// an offer without a defense stage (a damaged save) falls back to the
	// borrowed stage's own.
	const Stage* levels = defenseStageInstance->defenseStage;
	if(!levels)
		levels = stage;
	for(size_t i = 0; i < stage->enemyGroups.size(); ++i)
		enemyGroupTrackers.push_back(
			std::make_shared<EnemyGroupTracker>(stage->enemyGroups[i], levels, static_cast<int>(i)));
}



bool StageAttempt::ShowArmory() const
{
	return showArmory;
}



void StageAttempt::SetShowArmory(bool value)
{
	showArmory = value;
	RequestSave();
}



const std::vector<const Item*>& StageAttempt::ArmoryItems() const
{
	return armoryItems;
}



void StageAttempt::SetArmoryItems(std::vector<const Item*> value)
{
	armoryItems = std::move(value);
	RequestSave();
}



const std::vector<const Item*>& StageAttempt::DiscardedItems() const
{
	return discardedItems;
}



void StageAttempt::SetDiscardedItems(std::vector<const Item*> value)
{
	discardedItems = std::move(value);
	RequestSave();
}



int StageAttempt::MaxHeroDeaths() const
{
	engine::Log::Debug("Max Hero Deaths = " + std::to_string(maxHeroDeaths));
	return maxHeroDeaths;
}



void StageAttempt::SetMaxHeroDeaths(int value)
{
	// With 2 stored, a value of 1 leaves 2 and a value of 3 raises it to 3.
	maxHeroDeaths = std::max(maxHeroDeaths, value);
}



const Trait* StageAttempt::Condition() const
{
	// The offer's condition counts even when it is null; the borrowed stage's own condition is not
	// used in its place.
	if(defenseStageInstance)
		return defenseStageInstance->condition;
	return stage ? stage->condition : nullptr;
}



int StageAttempt::EnemyLevel() const
{
	engine::Log::Debug("Getting Enemy Level");
	if(defenseStageInstance) {
		const int level = defenseStageInstance->EnemyLevel();
		engine::Log::Debug("Defense StageInstance != null! Enemy level = " + std::to_string(level));
		return level;
	}
	// A campaign run without a stage reads as level 1, the same default a Stage starts with.
	const int level = stage ? stage->enemyLevel : 1;
	engine::Log::Debug("Defense StageInstance == null! Enemy level = " + std::to_string(level));
	return level;
}



int StageAttempt::EnemyEvoLevel() const
{
	engine::Log::Debug("Getting Enemy Evo Level");
	if(defenseStageInstance) {
		const int level = defenseStageInstance->EnemyEvoLevel();
		engine::Log::Debug("Defense StageInstance != null! Enemy evo level = " + std::to_string(level));
		return level;
	}
	const int level = stage ? stage->enemyEvoLevel : 1;
	engine::Log::Debug("Defense StageInstance == null! Enemy evo level = " + std::to_string(level));
	return level;
}



const std::vector<const ProbabilityList*>& StageAttempt::EnemyGroupRewards() const
{
	if(defenseStageInstance)
		return defenseStageInstance->EnemyGroupRewards();
	return stage ? stage->enemyGroupRewards : noTables;
}



const RewardList* StageAttempt::BattleRewards() const
{
	// An offer without a defense stage pays nothing. Unlike the levels in the constructor, rewards
	// do not fall back to the borrowed stage, and StageRewards follows the same rule.
	if(defenseStageInstance)
		return defenseStageInstance->defenseStage ? defenseStageInstance->defenseStage->battleRewards : nullptr;
	return stage ? stage->battleRewards : nullptr;
}



const RewardList* StageAttempt::StageRewards() const
{
	if(defenseStageInstance)
		return defenseStageInstance->defenseStage ? defenseStageInstance->defenseStage->stageRewards : nullptr;
	return stage ? stage->stageRewards : nullptr;
}



float StageAttempt::GetEnemyGroupStat(int enemyGroupInt) const
{
	return stage ? stage->GetEnemyGroupStat(enemyGroupInt) : 1.f;
}



std::shared_ptr<EnemyGroupTracker> StageAttempt::BossTracker() const
{
	return enemyGroupTrackers.empty() ? nullptr : enemyGroupTrackers.back();
}



const Battle* StageAttempt::CurrentBattle() const
{
	return currentEnemyGroup ? currentEnemyGroup->CurrentBattle() : nullptr;
}



int StageAttempt::EnemiesDefeated() const
{
	// This counts beaten groups, not single enemies: three groups with two beaten give 2, however
	// many enemies stood in them.
	return static_cast<int>(std::count_if(enemyGroupTrackers.begin(), enemyGroupTrackers.end(),
		[](const auto& tracker) { return tracker && tracker->Defeated(); }));
}



int StageAttempt::BattlesRemaining() const
{
	int remaining = 0;
	for(const auto& tracker : enemyGroupTrackers)
		if(tracker && tracker->enemyGroup) {
			// A group won more often than it has battles has none left, never
			// fewer than none.
			const int battles = static_cast<int>(tracker->enemyGroup->battles.size());
			// Three battles with one completed leave 2; three battles with four completed give
			// max(-1, 0) = 0, so this group cannot lower the sum of the others.
			remaining += std::max(battles - tracker->battlesCompleted, 0);
		}
	return remaining;
}



float StageAttempt::TeamPower() const
{
	engine::Log::Debug("Getting Team Power");
	if(stageUnitTrackers.empty()) {
		engine::Log::Debug("No stage unit trackers????");
		return 0.f;
	}
	engine::Log::Debug("Stage Unit Trackers Count = " + std::to_string(stageUnitTrackers.size()));
	float power = 0.f;
	// Each tracker's power already includes the items its hero wears, so the total changes as
	// items are equipped during the run.
	for(const auto& tracker : stageUnitTrackers)
		if(tracker)
			power += tracker->Power();
	return power;
}



bool StageAttempt::CanEquipItem() const
{
	// One hero who can pay is enough, and each is judged by the cost of their own next item. With
	// 30 tokens and costs of 0, 50 and 20, the third hero makes this true. A cost of 0 means no
	// further item is on offer, not a free one, so it must not pass the comparison.
	return std::any_of(stageUnitTrackers.begin(), stageUnitTrackers.end(), [this](const auto& tracker) {
		if(!tracker)
			return false;
		const int cost = tracker->NextItemCost();
		return cost != 0 && cost <= combatTokens;
	});
}



void StageAttempt::AddTokens(int amount)
{
	combatTokens = engine::AddSaturating(combatTokens, amount);
	EventManager::QuantityUpdated();
}



int StageAttempt::RemoveTokens(int amount)
{
	const int old = combatTokens;
	// Computed wide so that no amount can overflow on the way to the clamp.
	const long long wanted = static_cast<long long>(old) - amount;
	// Removing 15 from a wallet of 10 wants -5, stores 0 and returns 10. The upper bound makes a
	// negative amount take nothing and return 0, so this method cannot add tokens.
	combatTokens = static_cast<int>(std::clamp<long long>(wanted, 0, old));
	EventManager::QuantityUpdated();
	return old - combatTokens;
}



const DropReward* StageAttempt::GetDropReward(engine::Random& random) const
{
	engine::Log::Debug("GetDropReward");
	if(stage && stage->dropRewards) {
		// The first draw decides whether anything drops, and only then does a second step pick
		// from the table. With a frequency of 0.25, a draw of 0.2 goes on and 0.4 drops nothing. A
		// stage without a drop table makes no draw, so it leaves the random sequence untouched.
		const float draw = random.Range(0.f, 1.f);
		if(draw <= stage->dropFrequency) {
			// A draw that gives no reward, or one without an item, drops nothing.
			const ProbabilityReward* reward = ProbabilityController::GetGachaReward(stage->dropRewards, random);
			if(reward && reward->item) {
				engine::Log::Debug("Reward.item = " + reward->item->name);
				// The table can hold other kinds of item; one that is not a DropReward counts as
				// no drop.
				if(const auto* dropReward = dynamic_cast<const DropReward*>(reward->item)) {
					engine::Log::Debug("Returning " + dropReward->name);
					return dropReward;
				}
			}
		}
	}
	engine::Log::Debug("Returning null!");
	return nullptr;
}



void StageAttempt::DefeatEnemyGroup()
{
	if(!currentEnemyGroup)
		return;
	// Only this reference is released. The tracker stays in enemyGroupTrackers, so the group still
	// counts in EnemiesDefeated and BattlesRemaining. The test above makes a second call do
	// nothing, not even save.
	currentEnemyGroup.reset();
	engine::Log::Info("DefeatEnemyGroup Save");
	RequestSave();
}



void StageAttempt::DefeatTeam()
{
	// Only the flag in memory changes; no save is requested here.
	teamDefeated = true;
}



void StageAttempt::ReviveTeam(const VIPLevel* vipLevel)
{
	teamDefeated = false;
	SetShowArmory(true);
	revivesUsed = engine::AddSaturating(revivesUsed, 1);
	// Without a VIP level the revive is still counted, but it brings no tokens.
	combatTokens = engine::AddSaturating(combatTokens, vipLevel ? vipLevel->reviveTokens : 0);
	EventManager::QuantityUpdated();
	if(stage)
		AnalyticsController::RevivePurchased(stage->areaNumber, stage->stageNumber);
	// Announced last, so that listeners find the defeat flag, armory, revive count and tokens
	// already updated.
	EventManager::ReviveTeam();
}
