#include "game/campaign/CampaignRules.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/model/AnalyticsController.h"
#include "game/model/DefenseStageInstance.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/GameController.h"
#include "game/model/GameEnvironment.h"
#include "game/model/Globals.h"
#include "game/model/Levels.h"
#include "game/model/Rarity.h"
#include "game/model/Item.h"
#include "game/model/ListHandler.h"
#include "game/model/ProbabilityController.h"
#include "game/model/ProbabilityList.h"
#include "game/model/SceneParameters.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"

#include <algorithm>
#include <cstdlib>

namespace {
	int IndexOf(const std::vector<const Stage*>& stages, const Stage* stage)
	{
		const auto found = std::find(stages.begin(), stages.end(), stage);
		return found == stages.end() || !stage ? -1 : static_cast<int>(found - stages.begin());
	}

	int MeleePriority(const UnitInstance* hero)
	{
		return hero && hero->unit ? hero->unit->meleePriority : 0;
	}

	// The run's own tracker for a group, so the current group is one of them.
	std::shared_ptr<EnemyGroupTracker> TrackerOf(const StageAttempt& run, const EnemyGroupTracker* group)
	{
		for(const std::shared_ptr<EnemyGroupTracker>& tracker : run.enemyGroupTrackers)
			if(tracker.get() == group)
				return tracker;
		return nullptr;
	}

	engine::Random* RandomOf(GameController& game)
	{
		return game.Environment().random;
	}
}



CampaignRules::StageInfo CampaignRules::Browse(const std::vector<const Stage*>& stages, const Stage* selected,
	const Stage* current)
{
	StageInfo info;
	const int index = IndexOf(stages, selected);
	const int currentIndex = IndexOf(stages, current);
	// An arrow shows only where there is a stage to step to.
	info.previousShown = index > 0;
	info.nextShown = index >= 0 && index + 1 < static_cast<int>(stages.size());
	info.enterShown = selected && selected == current;
	if(info.enterShown)
		info.art = StageArt::Current;
	else if(index >= 0 && currentIndex >= 0 && index < currentIndex)
		info.art = StageArt::Completed;
	else
		info.art = StageArt::Locked;
	info.enemiesGreyed = info.art == StageArt::Completed;
	return info;
}



const Stage* CampaignRules::Step(const std::vector<const Stage*>& stages, const Stage* from, int by)
{
	const int index = IndexOf(stages, from);
	if(index < 0)
		return nullptr;
	const int next = index + by;
	return next >= 0 && next < static_cast<int>(stages.size()) ? stages[static_cast<size_t>(next)] : nullptr;
}



CampaignRules::TeamRows CampaignRules::PlaceTeam(std::vector<UnitInstance*>& chosen, int frontCards, int backCards)
{
	// Stable, so heroes of equal range keep the order they were picked in,
	// and the run's team (built in this order) is the same every time.
	std::stable_sort(chosen.begin(), chosen.end(),
		[](const UnitInstance* a, const UnitInstance* b) { return ListHandler::SortUnitsByRange(a, b) < 0; });
	TeamRows rows;
	for(UnitInstance* hero : chosen) {
		const bool front = MeleePriority(hero) > 0;
		std::vector<UnitInstance*>& preferred = front ? rows.front : rows.back;
		std::vector<UnitInstance*>& other = front ? rows.back : rows.front;
		const int preferredCards = front ? frontCards : backCards;
		const int otherCards = front ? backCards : frontCards;
		if(static_cast<int>(preferred.size()) < preferredCards)
			preferred.push_back(hero);
		else if(static_cast<int>(other.size()) < otherCards)
			other.push_back(hero);
	}
	return rows;
}



std::shared_ptr<StageAttempt> CampaignRules::BeginStageAttempt(GameController& game, const Stage* selected,
	const std::vector<UnitInstance*>& team, bool fromDefense)
{
	engine::Log::Info("BeginStageAttempt");
	std::vector<std::shared_ptr<StageUnitTracker>> trackers;
	for(UnitInstance* hero : team)
		for(const std::shared_ptr<UnitInstance>& owned : game.unitInstances)
			if(owned.get() == hero) {
				trackers.push_back(std::make_shared<StageUnitTracker>(owned));
				break;
			}

	std::shared_ptr<StageAttempt> run;
	const bool offered = selected && game.currentDefenseStageInstance
		&& game.currentDefenseStageInstance->stage == selected;
	// From the campaign's face the current stage is tested first, so an
	// offer that rolled the current stage still makes a campaign run there.
	if(selected && selected == game.currentStage && !(fromDefense && offered)) {
		engine::Log::Info("selectedStage == currentStage");
		run = std::make_shared<StageAttempt>(selected, std::move(trackers));
		AnalyticsController::StageStarted(selected->areaNumber, selected->stageNumber);
	}
	else if(offered) {
		engine::Log::Info("selectedStage == defenseStageInstance.defenseStage");
		run = std::make_shared<StageAttempt>(game.currentDefenseStageInstance, std::move(trackers));
		const DefenseStage* defense = game.currentDefenseStageInstance->defenseStage;
		AnalyticsController::DefenseStageStarted(defense ? defense->id : 0);
	}
	if(run)
		game.stageAttempt = run;
	game.InvokeSave();
	return run;
}



CampaignRules::Return CampaignRules::Dispatch(const StageAttempt& run, int maxRevives)
{
	if(!run.currentEnemyGroup)
		return Return::MapOnly;
	if(run.teamDefeated)
		return run.revivesUsed >= maxRevives ? Return::OutOfRevives : Return::TeamDefeated;
	if(run.currentEnemyGroup->Defeated())
		return run.currentEnemyGroup == run.BossTracker() ? Return::StageCompleted : Return::GroupCleared;
	return Return::NextBattle;
}



CampaignRules::BattleButton CampaignRules::GroupButton(const StageAttempt* run, const EnemyGroupTracker* group)
{
	BattleButton button;
	if(!run || !group)
		return button;
	if(!run->currentEnemyGroup)
		button.interactable = !group->Defeated();
	else if(run->currentEnemyGroup.get() == group)
		button.interactable = !group->Defeated();
	else
		button.locked = true;
	return button;
}



float CampaignRules::Progress(const EnemyGroupTracker* group)
{
	const int battles = group && group->enemyGroup ? static_cast<int>(group->enemyGroup->battles.size()) : 0;
	if(battles <= 0)
		return 0.f;
	return std::clamp(static_cast<float>(group->BattlesCompleted()) / static_cast<float>(battles), 0.f, 1.f);
}



CampaignRules::Launch CampaignRules::LaunchBattle(GameController& game, StageAttempt& run, EnemyGroupTracker& target,
	bool tutorial)
{
	// What the button allows is checked again here: anyone may ask for a
	// battle, and a cleared group's battle replayed would count past its end.
	const Battle* battle = target.CurrentBattle();
	std::shared_ptr<EnemyGroupTracker> tracker = TrackerOf(run, &target);
	if(!battle || !tracker || !GroupButton(&run, &target).interactable)
		return Launch::Refused;
	const Cost& cost = target.enemyGroup->battleEnergyCost;
	if(!game.CheckCurrencyCost(cost))
		return Launch::NotEnoughEnergy;

	engine::Log::Info(tutorial ? "campaignTutorial.CurrentTutorial != null" : "campaignTutorial.CurrentTutorial == null");
	run.teamDefeated = !tutorial;
	run.currentEnemyGroup = tracker;
	game.RemoveCurrency(cost);
	run.SetShowArmory(false);
	SceneParameters::currentBattle = battle;
	return Launch::Launched;
}



const Cost* CampaignRules::RevivePrice(const GameController& game, const StageAttempt& run)
{
	if(!game.globals)
		return nullptr;
	const std::vector<Cost>& prices = game.globals->reviveCosts;
	if(prices.empty())
		return nullptr;
	const size_t index = std::min(static_cast<size_t>(std::max(run.revivesUsed, 0)), prices.size() - 1);
	return &prices[index];
}



CampaignRules::Revive CampaignRules::ReviveTeam(GameController& game, StageAttempt& run)
{
	// The limit is the dispatch's too, but the popup's button is not the
	// only way here: a revive past it is refused where it would be paid.
	const Cost* price = RevivePrice(game, run);
	if(!price || !run.teamDefeated || run.revivesUsed >= game.MaxRevives())
		return Revive::Refused;
	if(!game.CheckCurrencyCost(*price))
		return Revive::NotEnoughCurrency;
	game.RemoveCurrency(*price);
	run.ReviveTeam(game.vipLevel);
	return Revive::Revived;
}



void CampaignRules::QuitStage(GameController& game)
{
	if(const StageAttempt* run = game.stageAttempt.get(); run && run->stage)
		AnalyticsController::StageQuit(run->stage->areaNumber, run->stage->stageNumber);
	game.DeleteStageAttempt();
}



std::optional<Reward> CampaignRules::ClearGroup(GameController& game, StageAttempt& run)
{
	if(!run.currentEnemyGroup)
		return std::nullopt;
	const auto found = std::find(run.enemyGroupTrackers.begin(), run.enemyGroupTrackers.end(), run.currentEnemyGroup);
	const size_t index = static_cast<size_t>(found - run.enemyGroupTrackers.begin());
	const std::vector<const ProbabilityList*>& tables = run.EnemyGroupRewards();
	engine::Random* random = RandomOf(game);
	std::optional<Reward> granted;
	if(found != run.enemyGroupTrackers.end() && index < tables.size() && tables[index] && random)
		if(const ProbabilityReward* reward = ProbabilityController::GetGachaReward(tables[index], *random);
				reward && reward->item) {
			granted = static_cast<const Reward&>(*reward);
			game.AddItemQuantity(*granted);
		}
	// Closed whether or not it paid, so it never pays twice.
	run.DefeatEnemyGroup();
	return granted;
}



CampaignRules::Completion CampaignRules::CompleteRun(GameController& game)
{
	Completion completion;
	std::shared_ptr<StageAttempt> run = game.stageAttempt;
	if(!run)
		return completion;
	completion.defenseRun = run->defenseStageInstance != nullptr;
	if(const RewardList* rewards = run->StageRewards())
		for(const Reward& reward : rewards->rewards) {
			game.AddItemQuantity(reward);
			completion.stageRewards.push_back(reward);
		}
	// Lowest rarity first, so the best containers open last; equal rarities
	// keep the order they were found in.
	const auto level = [](const DropReward* drop) { return drop && drop->rarity ? drop->rarity->rarityLevel : 0; };
	std::stable_sort(run->dropRewards.begin(), run->dropRewards.end(),
		[&](const DropReward* a, const DropReward* b) { return level(a) < level(b); });
	// A container may hold another container, which granting adds to the
	// run's list: the list is read from a copy, and what it adds is lost
	// with the run as any unopened container would be.
	completion.containers = run->dropRewards;
	engine::Random* random = RandomOf(game);
	for(const DropReward* container : completion.containers) {
		std::optional<Reward> content;
		if(container && random)
			if(const ProbabilityReward* reward
					= ProbabilityController::GetGachaReward(container->probabilityList, *random); reward && reward->item) {
				content = static_cast<const Reward&>(*reward);
				game.AddItemQuantity(*content);
			}
		completion.contents.push_back(content);
	}
	// Granted and closed in one step, so no save holds the rewards paid with
	// the run still open to pay them again. A defense run is told by its
	// offer, also when the offer rolled the current campaign stage.
	if(completion.defenseRun)
		game.CompleteDefenseStage();
	else
		game.CompleteStage();
	return completion;
}



float CampaignRules::OpeningWait(int j)
{
	return std::clamp(0.4f - 0.05f * static_cast<float>(j + 1), 0.1f, 0.4f);
}



int CampaignRules::ContainerSound(int j, int containers, int sounds)
{
	if(sounds <= 0)
		return -1;
	if(j >= containers - 1)
		return sounds - 1;
	return std::clamp(j, 0, std::max(sounds - 2, 0));
}



float CampaignRules::StripPosition(int j, float position, float limit)
{
	if(j <= 5)
		return position;
	return std::clamp(position - scrollStep, std::min(limit, 0.f), 0.f);
}



CampaignRules::DefenseAttempts CampaignRules::Defense(const GameController& game)
{
	DefenseAttempts attempts;
	attempts.perDay = game.globals ? std::max(game.globals->dailyDefenseStageCompletions, 0) : 0;
	attempts.left = std::max(attempts.perDay - game.defenseStagesCompleted, 0);
	attempts.enterShown = attempts.left > 0;
	return attempts;
}
