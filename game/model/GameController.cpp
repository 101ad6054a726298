#include "game/model/GameController.h"

#include "engine/core/Object.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneManager.h"
#include "game/economy/EconomyTrackers.h"
#include "game/model/CollectionItem.h"
#include "game/model/Content.h"
#include "game/model/EventManager.h"
#include "game/model/ItemQuantity.h"
#include "game/model/ProbabilityController.h"
#include "game/model/StageAttempt.h"
#include "game/model/UnitInstance.h"

#include <algorithm>

namespace {
	// The first entry of a design list whose id matches, or none after the
	// list's log line (when it has one).
	template <class T>
	const T* FindById(const std::vector<const T*>& list, int id, const char* missing)
	{
		for(const T* entry : list)
			if(entry && entry->id == id)
				return entry;
		if(missing)
			engine::Log::Info(missing);
		return nullptr;
	}

	template <class List>
	bool Contains(const List& list, const typename List::value_type& value)
	{
		return std::find(list.begin(), list.end(), value) != list.end();
	}
}



GameController::GameController(GameEnvironment environment)
	: environment(std::move(environment))
{
	if(this->environment.content)
		globals = &this->environment.content->globals;
}



GameController::~GameController() = default;



void GameController::OnCreate()
{
	engine::Log::Info("GameController created.");
	if(GameController* existing = instance.Get(); existing && existing != this) {
		duplicate = true;
		engine::Object::Destroy(GetObject());
		return;
	}
	GetObject()->KeepAcrossScenes();
	instance = this;

	Load();

	if(environment.preferences && environment.preferences->HasKey("language"))
		language = GetPreferredLanguage();
	else
		language = GetSystemLanguage();
	if(!playerLevel)
		playerLevel = globals->defaultPlayerLevel;
	if(!vipLevel)
		vipLevel = globals->defaultVIPLevel;
	if(!currentStage && !globals->stages.empty())
		currentStage = globals->stages.front();

	if(!currentDefenseStageInstance) {
		engine::Log::Info("Current Defense Stage Instance = null");
		if(CurrentDefenseStage())
			GenerateDefenseStageAttempt();
	}

	CreateUnitInstances();
	CreateInventory();
	RefreshDailyTasks();
	CreateAchievements();
	CreateGachaTrackers();
	CreateShopTrackers();
	CreateRewardCardTrackers();

	const std::uint64_t now = Now();
	if(dailyTasksGenerated == 0) {
		engine::Log::Info("DailyTasksGenerated = 0; resetting to now!");
		dailyTasksGenerated = now;
	}
	if(defenseAttemptsRefreshed == 0)
		defenseAttemptsRefreshed = now;
	if(starterPackTimer == 0)
		starterPackTimer = now;
	if(lootLastCollected == 0)
		lootLastCollected = now;

	RefreshDailyTimers();
	if(!dailyRewardsTracker)
		RefreshDailyRewards();

	if(combatDice.empty() && globals->startingDice) {
		combatDice.push_back(globals->startingDice);
		currentCombatDie = globals->startingDice;
	}
}



void GameController::OnEnable()
{
	if(duplicate)
		return;
	engine::Log::Debug("GameController enabled.");
	auto save = [this]() { InvokeSave(); };
	subscriptions += EventManager::OnQuantityUpdate.Subscribe(save);
	subscriptions += EventManager::OnHeroEvolved.Subscribe(save);
	subscriptions += EventManager::OnQuestUpdated.Subscribe(save);
	subscriptions += EventManager::OnPlayerLevelIncreased.Subscribe(save);
	subscriptions += EventManager::OnVIPLevelIncreased.Subscribe(save);
	subscriptions += EventManager::OnBattleCompleted.Subscribe([this]() { UpdateCurrentBattle(); });
	subscriptions += EventManager::OnAdWatched.Subscribe([this]() { WatchAd(); });
	subscriptions += EventManager::OnCardRewardClaimed.Subscribe(
		[this](const RewardCard* card) { ClaimCardReward(card); });
	subscriptions += EventManager::OnLanguageSelected.Subscribe(
		[this](const Language* chosen) { UpdateLanguage(chosen); });
}



void GameController::Start()
{
	if(duplicate)
		return;
	vaultGold.currency = globals->softCurrency;
	vaultXP.currency = globals->unitXP;
	goldReserve.currency = vaultGold.currency;
	xpReserve.currency = vaultXP.currency;
	StartPveEnergyTimer();
}



void GameController::OnDisable()
{
	engine::Log::Debug("GameController disabled.");
	subscriptions.DisconnectAll();
}



const GameEnvironment& GameController::Environment() const
{
	return environment;
}



const Content& GameController::GetContent() const
{
	return *environment.content;
}



std::uint64_t GameController::Now() const
{
	return environment.clock ? environment.clock->NowTicks() : 0;
}



int GameController::UnlockedHeroes() const
{
	return static_cast<int>(std::count_if(unitInstances.begin(), unitInstances.end(),
		[](const auto& hero) { return hero && hero->unlocked; }));
}



bool GameController::DailyRewardCollected() const
{
	return dailyRewardCollected;
}



void GameController::SetDailyRewardCollected(bool value)
{
	dailyRewardCollected = value;
	InvokeSave();
}



float GameController::ChallengeModifier() const
{
	if(currentStage && globals->challengeModifierUnlock
			&& currentStage->id < globals->challengeModifierUnlock->id)
		return 1.f;
	return challengeModifier;
}



void GameController::SetChallengeModifier(float value)
{
	challengeModifier = std::max(value, 1.f);
	InvokeSave();
}



const CombatDie* GameController::CurrentCombatDie() const
{
	return currentCombatDie;
}



void GameController::SetCurrentCombatDie(const CombatDie* value)
{
	currentCombatDie = value;
	EventManager::EquipCombatDice();
	InvokeSave();
}



const DefenseStage* GameController::CurrentDefenseStage() const
{
	return currentStage ? currentStage->defenseStage : nullptr;
}



int GameController::MaxRevives() const
{
	return vipLevel ? vipLevel->maxRevives : 1;
}



bool GameController::DefenseStagesUnlocked() const
{
	return currentStage && globals->defenseStageUnlock && currentStage->id > globals->defenseStageUnlock->id;
}



bool GameController::DailyTasksReady() const
{
	return std::any_of(dailyTasks.begin(), dailyTasks.end(),
		[](const auto& task) { return task && task->Completed() && !task->rewardClaimed; });
}



bool GameController::FreePullAvailable() const
{
	for(const auto& tracker : gachaItemTrackers) {
		if(!tracker)
			continue;
		if(tracker->FreePullAvailable())
			return true;
		if(tracker->gachaItem && CheckCurrencyCost(tracker->gachaItem->keyCost))
			return true;
	}
	return false;
}



bool GameController::RewardCardActive() const
{
	return std::any_of(rewardCardTrackers.begin(), rewardCardTrackers.end(),
		[](const auto& tracker) { return tracker && tracker->Active(); });
}



const PlayerLevel* GameController::GetPlayerLevel(int id) const
{
	return FindById(globals->playerLevels, id, "Player Level ID not found!");
}



const VIPLevel* GameController::GetVipLevel(int id) const
{
	return FindById(globals->vipLevels, id, "VIP Level ID not found!");
}



const Stage* GameController::GetStage(int id) const
{
	return FindById(globals->stages, id, "Stage ID not found!");
}



const CombatDie* GameController::GetCombatDie(int id) const
{
	return FindById(globals->combatDice, id, "Combat Die ID not found!");
}



const BattleItem* GameController::GetBattleItem(int id) const
{
	return FindById(globals->battleItems, id, nullptr);
}



const ItemShard* GameController::GetItemShard(int id) const
{
	return FindById(globals->itemShards, id, nullptr);
}



const UnitShard* GameController::GetUnitShard(int id) const
{
	return FindById(globals->unitShards, id, nullptr);
}



const Currency* GameController::GetCurrency(int id) const
{
	return FindById(globals->currencies, id, "Currency ID not found!");
}



const Quest* GameController::GetDailyTask(int id) const
{
	return FindById(globals->dailyTasks, id, "Daily Task ID not found!");
}



const Achievement* GameController::GetAchievement(int id) const
{
	return FindById(globals->achievements, id, "Achievement ID not found!");
}



const GachaItem* GameController::GetGachaItem(int id) const
{
	return FindById(globals->gachaItems, id, "Gacha item ID not found!");
}



const Shop* GameController::GetShop(int id) const
{
	return FindById(globals->shops, id, "Shop ID not found!");
}



const ShopItem* GameController::GetShopItem(int id) const
{
	return FindById(globals->shopItems, id, "Shop Item ID not found!");
}



const Tutorial* GameController::GetTutorial(int id) const
{
	return FindById(globals->tutorials, id, "Tutorial ID not found!");
}



const Item* GameController::GetItem(int id) const
{
	return FindById(globals->inventory, id, "Item ID not found!");
}



const Adventurer* GameController::GetAdventurer(int id) const
{
	return FindById(globals->adventurers, id, "Unit ID not found!");
}



const QuestRarity* GameController::GetQuestRarity(int id) const
{
	return FindById(globals->questRarities, id, "Quest rarity ID not found!");
}



const DailyRewards* GameController::GetDailyRewards(int id) const
{
	return FindById(globals->dailyRewards, id, nullptr);
}



const DefenseStage* GameController::GetDefenseStage(int id) const
{
	return FindById(globals->defenseStages, id, "Defense Stage ID not found!");
}



const EnemyGroup* GameController::GetEnemyGroup(int id) const
{
	return FindById(globals->enemyGroups, id, "Enemy Group ID not found!");
}



const DropReward* GameController::GetDropReward(int id) const
{
	return FindById(globals->dropRewards, id, "Drop Reward ID not found!");
}



const Trait* GameController::GetEnemyTrait(int id) const
{
	return FindById(globals->enemyTraits, id, "Enemy Trait ID not found!");
}



const RewardCard* GameController::GetRewardCard(int id) const
{
	return FindById(globals->rewardCards, id, "Reward Card ID not found!");
}



std::shared_ptr<UnitInstance> GameController::GetUnitInstance(int id) const
{
	for(const auto& hero : unitInstances)
		if(hero && hero->unit && hero->unit->id == id)
			return hero;
	engine::Log::Info("Unit Instance not found!");
	return nullptr;
}



std::shared_ptr<CollectionItem> GameController::GetCollectionItem(const BattleItem* battleItem) const
{
	for(const auto& record : collectionItems)
		if(record && record->item == battleItem)
			return record;
	return nullptr;
}



StageTracker* GameController::GetStageTracker(int id)
{
	for(auto& tracker : stageTrackers)
		if(tracker.stage && tracker.stage->id == id)
			return &tracker;
	engine::Log::Info("Stage Tracker not found!");
	return nullptr;
}



std::shared_ptr<GachaItemTracker> GameController::GetGachaItemTracker(const GachaItem* gachaItem) const
{
	if(!gachaItemTrackers.empty())
		engine::Log::Debug("Gacha Item Trackers.Count = {}", gachaItemTrackers.size());
	for(const auto& tracker : gachaItemTrackers)
		if(tracker && tracker->gachaItem == gachaItem)
			return tracker;
	return nullptr;
}



std::shared_ptr<ShopTracker> GameController::GetShopTracker(const Shop* shop) const
{
	for(const auto& tracker : shopTrackers)
		if(tracker && tracker->shop == shop)
			return tracker;
	return nullptr;
}



std::shared_ptr<RewardCardTracker> GameController::GetRewardCardTracker(const RewardCard* rewardCard) const
{
	for(const auto& tracker : rewardCardTrackers)
		if(tracker && tracker->rewardCard == rewardCard)
			return tracker;
	return nullptr;
}



bool GameController::CheckUnitInstanceExists(const Adventurer* unit) const
{
	return std::any_of(unitInstances.begin(), unitInstances.end(),
		[unit](const auto& hero) { return hero && hero->unit == unit; });
}



bool GameController::CheckUnitOnTeam(const UnitInstance* unitInstance) const
{
	return std::any_of(playerTeam.begin(), playerTeam.end(),
		[unitInstance](const auto& slot) { return slot && slot.get() == unitInstance; });
}



void GameController::CreateUnitInstances()
{
	const auto& design = globals->adventurers;
	if(unitInstances.size() >= design.size())
		return;
	engine::Log::Info("UnitInstaces Count is {}", unitInstances.size());
	for(size_t i = unitInstances.size(); i < design.size(); ++i) {
		const Adventurer* adventurer = design[i];
		if(!adventurer || CheckUnitInstanceExists(adventurer))
			continue;
		bool unlock = Contains(globals->startingHeroes, adventurer);
		unitInstances.push_back(std::make_shared<UnitInstance>(adventurer, unlock));
	}
}



void GameController::CreateInventory()
{
	CreateBattleItems();
	CreateItemShards();
	CreateUnitShards();
	CreateCurrencies();
}



void GameController::CreateBattleItems()
{
	for(size_t i = battleItems.size(); i < globals->battleItems.size(); ++i)
		if(!CheckInventoryEntryExists(globals->battleItems[i]))
			CreateItemQuantity(globals->battleItems[i]);
}



void GameController::CreateItemShards()
{
	for(size_t i = itemShards.size(); i < globals->itemShards.size(); ++i)
		if(!CheckInventoryEntryExists(globals->itemShards[i]))
			CreateItemQuantity(globals->itemShards[i]);
}



void GameController::CreateUnitShards()
{
	for(size_t i = unitShards.size(); i < globals->unitShards.size(); ++i)
		if(!CheckInventoryEntryExists(globals->unitShards[i]))
			CreateItemQuantity(globals->unitShards[i]);
}



void GameController::CreateCurrencies()
{
	if(currencies.size() >= globals->currencies.size()) {
		engine::Log::Debug("Currency amounts are equal");
		return;
	}
	for(size_t i = currencies.size(); i < globals->currencies.size(); ++i)
		if(!CheckCurrencyAmountExists(globals->currencies[i]))
			CreateCurrencyQuantity(globals->currencies[i]);
}



void GameController::CreateAchievements()
{
	engine::Log::Debug("Create Achievements! Achievements = {}, Global Achievements = {}",
		achievements.size(), globals->achievements.size());
	for(size_t i = achievements.size(); i < globals->achievements.size(); ++i) {
		engine::Log::Debug("Achievements! i = {}", i);
		auto tracker = std::make_shared<QuestTracker>();
		tracker->quest = globals->achievements[i];
		achievements.push_back(tracker);
		activeQuests.push_back(tracker);
	}
}



void GameController::CreateGachaTrackers()
{
	engine::Log::Debug("Create Gacha Trackers!");
	if(gachaItemTrackers.size() >= globals->gachaItems.size())
		return;
	for(size_t i = gachaItemTrackers.size(); i < globals->gachaItems.size(); ++i) {
		auto tracker = std::make_shared<GachaItemTracker>();
		tracker->gachaItem = globals->gachaItems[i];
		gachaItemTrackers.push_back(tracker);
	}
}



void GameController::CreateShopTrackers()
{
	for(size_t i = shopTrackers.size(); i < globals->shops.size(); ++i) {
		auto tracker = std::make_shared<ShopTracker>();
		tracker->shop = globals->shops[i];
		tracker->shopItemTrackers = CreateShopItemTrackers(tracker->shop);
		tracker->lastRefresh = Now();
		shopTrackers.push_back(tracker);
	}
}



void GameController::CreateRewardCardTrackers()
{
	for(size_t i = rewardCardTrackers.size(); i < globals->rewardCards.size(); ++i)
		rewardCardTrackers.push_back(std::make_shared<RewardCardTracker>(globals->rewardCards[i]));
}



bool GameController::CheckInventoryEntryExists(const Item* item) const
{
	const std::vector<std::shared_ptr<ItemQuantity>>* list = &inventory;
	if(dynamic_cast<const BattleItem*>(item))
		list = &battleItems;
	else if(dynamic_cast<const ItemShard*>(item))
		list = &itemShards;
	else if(dynamic_cast<const UnitShard*>(item))
		list = &unitShards;
	else if(dynamic_cast<const Currency*>(item))
		list = &currencies;
	return std::any_of(list->begin(), list->end(),
		[item](const auto& entry) { return entry && entry->item == item; });
}



bool GameController::CheckCurrencyAmountExists(const Currency* currency) const
{
	return std::any_of(currencies.begin(), currencies.end(),
		[currency](const auto& entry) { return entry && entry->item == currency; });
}



void GameController::CreateItemQuantity(const Item* item)
{
	auto entry = std::make_shared<ItemQuantity>(item, 0);
	if(auto* battleItem = dynamic_cast<const BattleItem*>(item)) {
		auto record = std::make_shared<CollectionItem>(battleItem, 0, 0);
		if(Contains(globals->startingItems, battleItem)) {
			entry->quantity = 1;
			record->itemLevel = 1;
			record->itemsCollected = 1;
		}
		battleItems.push_back(entry);
		collectionItems.push_back(record);
	}
	else if(dynamic_cast<const ItemShard*>(item))
		itemShards.push_back(entry);
	else if(dynamic_cast<const UnitShard*>(item))
		unitShards.push_back(entry);
	else if(dynamic_cast<const Currency*>(item))
		currencies.push_back(entry);
	else
		inventory.push_back(entry);
}



void GameController::CreateCurrencyQuantity(const Currency* currency)
{
	int quantity = 0;
	if(currency == globals->pveEnergy && playerLevel)
		quantity = playerLevel->maxEnergy;
	currencies.push_back(std::make_shared<ItemQuantity>(currency, quantity));
}



std::vector<std::shared_ptr<ShopItemTracker>> GameController::CreateShopItemTrackers(const Shop* shop)
{
	std::vector<std::shared_ptr<ShopItemTracker>> trackers;
	if(!shop)
		return trackers;
	for(const ShopItemList& list : shop->shopItemLists) {
		auto tracker = std::make_shared<ShopItemTracker>();
		tracker->shopItem = ProbabilityController::GetShopItem(list, *environment.random);
		trackers.push_back(tracker);
	}
	return trackers;
}



void GameController::CompleteTutorial(const Tutorial* completedTutorial)
{
	engine::Log::Info("CompleteTutorial: {}", completedTutorial ? completedTutorial->name : std::string("none"));
	if(completedTutorial && !Contains(completedTutorials, completedTutorial)) {
		engine::Log::Info("Adding tutorial to completed tutorials!");
		completedTutorials.push_back(completedTutorial);
	}
	currentTutorial = nullptr;
	InvokeSave();
}



void GameController::AddPopupQueue(PopupType newPopupType)
{
	popupQueue.Add(newPopupType);
}



void GameController::LoadScene(int sceneNum)
{
	UpdateLastScene();
	if(auto* scenes = engine::SceneManager::Current())
		scenes->LoadScene(sceneNum);
}



void GameController::LoadLastScene()
{
	if(auto* scenes = engine::SceneManager::Current())
		scenes->LoadScene(lastScene);
}



void GameController::UpdateLastScene()
{
	if(auto* scenes = engine::SceneManager::Current())
		lastScene = scenes->ActiveSceneIndex();
}



void GameController::WatchAd()
{
	++adsWatched;
}



void GameController::ClaimCardReward(const RewardCard* rewardCard)
{
	if(!rewardCard || !vipLevel)
		return;
	for(const RewardCardBonus& bonus : vipLevel->rewardCardBonuses)
		if(bonus.rewardCard == rewardCard)
			for(const Reward& reward : bonus.rewards)
				AddItemQuantity(reward);
}
