/*
 * Brings the player's lists up to date with the design data and searches them. The lists live in
 * the shared PlayerState, so a record made here is seen at once by whatever else reads that state.
 * The create methods hand TopUp two functions: one tells which design entry a record stands for,
 * the other makes a missing record. The searches walk a list in order, pass over null records and
 * stop at the first match. CompleteTutorial is the one method here that asks for a save.
 */
#include "game/model/PlayerRecords.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/model/CollectionItem.h"
#include "game/model/Content.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/ModelContext.h"
#include "game/model/PlayerState.h"
#include "game/model/ProbabilityController.h"
#include "game/model/TopUp.h"
#include "game/model/UnitInstance.h"

#include <algorithm>

namespace {
	// The list alone fixes the template's type and the value converts to its element type. For
	// lists of pointers this compares addresses, so two definitions with equal contents still
	// count as different.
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
	// Each default fills a null pointer only, so values already restored from a save stay. With no
	// stages in the design data the current stage remains null.
	if(!state.playerLevel)
		state.playerLevel = context.Design().defaultPlayerLevel;
	if(!state.vipLevel)
		state.vipLevel = context.Design().defaultVIPLevel;
	if(!state.currentStage && !context.Design().stages.empty())
		state.currentStage = context.Design().stages.front();
}



void PlayerRecords::CreateUnitInstances()
{
	TopUp(state.unitInstances, context.Design().adventurers,
		[](const UnitInstance& hero) { return hero.unit; },
		[this](const Adventurer* adventurer) {
			// The starting list is consulted only while a record is being made; a hero the player
			// already has keeps its own unlocked flag.
			const bool unlock = Contains(context.Design().startingHeroes, adventurer);
			return std::make_shared<UnitInstance>(adventurer, unlock);
		});
}



void PlayerRecords::CreateAchievements()
{
	TopUp(state.achievements, context.Design().achievements,
		[](const QuestTracker& tracker) { return tracker.quest; },
		[this](const Quest* quest) {
			auto tracker = std::make_shared<QuestTracker>();
			tracker->quest = quest;
			// The same tracker object goes into both lists, so progress made through one shows in
			// the other. Adding it here, where it is made, keeps achievements that already had a
			// tracker from entering activeQuests a second time.
			state.activeQuests.push_back(tracker);
			return tracker;
		});
}



void PlayerRecords::CreateGachaTrackers()
{
	TopUp(state.gachaItemTrackers, context.Design().gachaItems,
		[](const GachaItemTracker& tracker) { return tracker.gachaItem; },
		[](const GachaItem* gachaItem) {
			auto tracker = std::make_shared<GachaItemTracker>();
			tracker->gachaItem = gachaItem;
			return tracker;
		});
}



void PlayerRecords::CreateShopTrackers()
{
	TopUp(state.shopTrackers, context.Design().shops,
		[](const ShopTracker& tracker) { return tracker.shop; },
		[this](const Shop* shop) {
			auto tracker = std::make_shared<ShopTracker>();
			tracker->shop = shop;
			tracker->shopItemTrackers = CreateShopItemTrackers(shop);
			// Stock and stamp are set together, so a new shop counts as refreshed at the moment
			// its offers were drawn.
			tracker->lastRefresh = context.Now();
			return tracker;
		});
}



void PlayerRecords::CreateRewardCardTrackers()
{
	TopUp(state.rewardCardTrackers, context.Design().rewardCards,
		[](const RewardCardTracker& tracker) { return tracker.rewardCard; },
		[](const RewardCard* card) { return std::make_shared<RewardCardTracker>(card); });
}



std::vector<std::shared_ptr<ShopItemTracker>> PlayerRecords::CreateShopItemTrackers(const Shop* shop)
{
	std::vector<std::shared_ptr<ShopItemTracker>> trackers;
	if(!shop)
		return trackers;
	// Trackers come out in the order of the shop's lists: three lists give three trackers. Each
	// draw advances the shared random source, so calling this again makes a new stock rather than
	// returning the old one.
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



// The result points into a vector that holds its trackers by value, so it must not be kept across
// a change to stageTrackers: growth may move the elements.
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



// Matches the very record, not the hero's definition. The test for a filled slot also makes a null
// argument give false, where it would otherwise equal an empty slot.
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
	// A finished task counts only until its reward is claimed.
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
	// The running tutorial ends even when the argument is null or was completed before. The save
	// is requested last, so that it covers the new entry.
	state.currentTutorial = nullptr;
	context.RequestSave();
}
