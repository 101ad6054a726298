#include "game/model/PlayerRecords.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/model/CollectionItem.h"
#include "game/model/Content.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/ModelContext.h"
#include "game/model/PlayerState.h"
#include "game/model/ProbabilityController.h"
#include "game/model/UnitInstance.h"

#include <algorithm>

namespace {
	template <class List>
	bool Contains(const List& list, const typename List::value_type& value)
	{
		return std::find(list.begin(), list.end(), value) != list.end();
	}
}



PlayerRecords::PlayerRecords(ModelContext& context)
	: context(context), state(context.state)
{
}



void PlayerRecords::FillDefaults()
{
	if(!state.playerLevel)
		state.playerLevel = context.Design().defaultPlayerLevel;
	if(!state.vipLevel)
		state.vipLevel = context.Design().defaultVIPLevel;
	if(!state.currentStage && !context.Design().stages.empty())
		state.currentStage = context.Design().stages.front();
}



void PlayerRecords::CreateUnitInstances()
{
	const auto& design = context.Design().adventurers;
	if(state.unitInstances.size() >= design.size())
		return;
	engine::Log::Info("UnitInstaces Count is {}", state.unitInstances.size());
	for(size_t i = state.unitInstances.size(); i < design.size(); ++i) {
		const Adventurer* adventurer = design[i];
		if(!adventurer || CheckUnitInstanceExists(adventurer))
			continue;
		bool unlock = Contains(context.Design().startingHeroes, adventurer);
		state.unitInstances.push_back(std::make_shared<UnitInstance>(adventurer, unlock));
	}
}



void PlayerRecords::CreateAchievements()
{
	engine::Log::Debug("Create Achievements! Achievements = {}, Global Achievements = {}",
		state.achievements.size(), context.Design().achievements.size());
	for(size_t i = state.achievements.size(); i < context.Design().achievements.size(); ++i) {
		engine::Log::Debug("Achievements! i = {}", i);
		auto tracker = std::make_shared<QuestTracker>();
		tracker->quest = context.Design().achievements[i];
		state.achievements.push_back(tracker);
		state.activeQuests.push_back(tracker);
	}
}



void PlayerRecords::CreateGachaTrackers()
{
	engine::Log::Debug("Create Gacha Trackers!");
	if(state.gachaItemTrackers.size() >= context.Design().gachaItems.size())
		return;
	for(size_t i = state.gachaItemTrackers.size(); i < context.Design().gachaItems.size(); ++i) {
		auto tracker = std::make_shared<GachaItemTracker>();
		tracker->gachaItem = context.Design().gachaItems[i];
		state.gachaItemTrackers.push_back(tracker);
	}
}



void PlayerRecords::CreateShopTrackers()
{
	for(size_t i = state.shopTrackers.size(); i < context.Design().shops.size(); ++i) {
		auto tracker = std::make_shared<ShopTracker>();
		tracker->shop = context.Design().shops[i];
		tracker->shopItemTrackers = CreateShopItemTrackers(tracker->shop);
		tracker->lastRefresh = context.Now();
		state.shopTrackers.push_back(tracker);
	}
}



void PlayerRecords::CreateRewardCardTrackers()
{
	for(size_t i = state.rewardCardTrackers.size(); i < context.Design().rewardCards.size(); ++i)
		state.rewardCardTrackers.push_back(std::make_shared<RewardCardTracker>(context.Design().rewardCards[i]));
}



std::vector<std::shared_ptr<ShopItemTracker>> PlayerRecords::CreateShopItemTrackers(const Shop* shop)
{
	std::vector<std::shared_ptr<ShopItemTracker>> trackers;
	if(!shop)
		return trackers;
	for(const ShopItemList& list : shop->shopItemLists) {
		auto tracker = std::make_shared<ShopItemTracker>();
		tracker->shopItem = ProbabilityController::GetShopItem(list, *context.environment.random);
		trackers.push_back(tracker);
	}
	return trackers;
}



std::shared_ptr<UnitInstance> PlayerRecords::GetUnitInstance(int id) const
{
	for(const auto& hero : state.unitInstances)
		if(hero && hero->unit && hero->unit->id == id)
			return hero;
	engine::Log::Info("Unit Instance not found!");
	return nullptr;
}



std::shared_ptr<CollectionItem> PlayerRecords::GetCollectionItem(const BattleItem* battleItem) const
{
	for(const auto& record : state.collectionItems)
		if(record && record->item == battleItem)
			return record;
	return nullptr;
}



StageTracker* PlayerRecords::GetStageTracker(int id)
{
	for(auto& tracker : state.stageTrackers)
		if(tracker.stage && tracker.stage->id == id)
			return &tracker;
	engine::Log::Info("Stage Tracker not found!");
	return nullptr;
}



std::shared_ptr<GachaItemTracker> PlayerRecords::GetGachaItemTracker(const GachaItem* gachaItem) const
{
	if(!state.gachaItemTrackers.empty())
		engine::Log::Debug("Gacha Item Trackers.Count = {}", state.gachaItemTrackers.size());
	for(const auto& tracker : state.gachaItemTrackers)
		if(tracker && tracker->gachaItem == gachaItem)
			return tracker;
	return nullptr;
}



std::shared_ptr<ShopTracker> PlayerRecords::GetShopTracker(const Shop* shop) const
{
	for(const auto& tracker : state.shopTrackers)
		if(tracker && tracker->shop == shop)
			return tracker;
	return nullptr;
}



std::shared_ptr<RewardCardTracker> PlayerRecords::GetRewardCardTracker(const RewardCard* rewardCard) const
{
	for(const auto& tracker : state.rewardCardTrackers)
		if(tracker && tracker->rewardCard == rewardCard)
			return tracker;
	return nullptr;
}



bool PlayerRecords::CheckUnitInstanceExists(const Adventurer* unit) const
{
	return std::any_of(state.unitInstances.begin(), state.unitInstances.end(),
		[unit](const auto& hero) { return hero && hero->unit == unit; });
}



bool PlayerRecords::CheckUnitOnTeam(const UnitInstance* unitInstance) const
{
	return std::any_of(state.playerTeam.begin(), state.playerTeam.end(),
		[unitInstance](const auto& slot) { return slot && slot.get() == unitInstance; });
}



int PlayerRecords::UnlockedHeroes() const
{
	return static_cast<int>(std::count_if(state.unitInstances.begin(), state.unitInstances.end(),
		[](const auto& hero) { return hero && hero->unlocked; }));
}



bool PlayerRecords::DailyTasksReady() const
{
	return std::any_of(state.dailyTasks.begin(), state.dailyTasks.end(),
		[](const auto& task) { return task && task->Completed() && !task->rewardClaimed; });
}



bool PlayerRecords::RewardCardActive() const
{
	return std::any_of(state.rewardCardTrackers.begin(), state.rewardCardTrackers.end(),
		[](const auto& tracker) { return tracker && tracker->Active(); });
}



void PlayerRecords::CompleteTutorial(const Tutorial* completedTutorial)
{
	engine::Log::Info("CompleteTutorial: {}", completedTutorial ? completedTutorial->name : std::string("none"));
	if(completedTutorial && !Contains(state.completedTutorials, completedTutorial)) {
		engine::Log::Info("Adding tutorial to completed tutorials!");
		state.completedTutorials.push_back(completedTutorial);
	}
	state.currentTutorial = nullptr;
	context.RequestSave();
}
