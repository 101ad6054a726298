/*
 * Holds the one game state that outlives scene changes and ties its parts together. OnCreate loads
 * the save and fills in what is missing, OnEnable connects the bus to the handlers, Start sets the
 * energy timer going, and OnDestroy writes a save still due. OnCreate has to run first, since it
 * sets the duplicate flag the later steps test. Much of the rest forwards to the part that does
 * the work.
 */
#include "game/model/GameController.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "game/model/Content.h"
#include "game/model/EventManager.h"

GameController::GameController(GameEnvironment environment)
	: environment(std::move(environment)),
	context{*this, globals, this->environment, {}},
	catalog(globals), records(context), wallet(context), social(context),
	quests(context, wallet, records, social), stageRuns(context, wallet, social),
	timers(context, wallet, records, stageRuns), languageChoice(context), scenes(*this),
	saveGame(context, catalog, records), purchases(context, catalog, records, wallet)
{
	// The parameter of the same name has been moved from by now, so the member has to be named
	// through this.
	if(this->environment.content)
		globals = &this->environment.content->globals;
	context.requestSave = [this]() { InvokeSave(); };
	// The wallet is built before the timers, which take it as an argument, so it reaches them
	// through a callback instead.
	wallet.onEnergySpent = [this]() { timers.StartPveEnergyTimer(); };
}



GameController::~GameController() = default;



void GameController::OnCreate()
{
	engine::Log::Info("GameController created.");
	if(GameController* existing = instance.Get(); existing && existing != this) {
		// Set before the object is destroyed, so that OnEnable, Start and OnDestroy do nothing for
		// this copy. Otherwise it would listen to every event a second time and could save its
		// unloaded state.
		duplicate = true;
		engine::Object::Destroy(GetObject());
		return;
	}
	GetObject()->KeepAcrossScenes();
	instance = this;

	Load();
	// After the load, which brings the ledger of purchases granted: a store
	// may report a purchase of an earlier run as soon as it is listened to.
	purchases.Connect([this]() {
		// Drops a save still waiting, as the one made now covers it, and gives the result back to
		// the purchases.
		CancelInvoke("Save");
		return Save();
	});
	languageChoice.ChooseAtStart();
	PrepareState();
}



void GameController::PrepareState()
{
	records.FillDefaults();
	stageRuns.EnsureDefenseOffer();

	CreateUnitInstances();
	CreateInventory();
	RefreshDailyTasks();
	CreateAchievements();
	CreateGachaTrackers();
	CreateShopTrackers();
	CreateRewardCardTrackers();

	timers.StampUnsetTimers();
	RefreshDailyTimers();
	// A tracker that already exists is kept, so starting the game again does not by itself renew
	// the daily rewards.
	if(!dailyRewardsTracker)
		RefreshDailyRewards();
	wallet.GiveStartingDice();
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
	subscriptions += EventManager::OnIAPSelected.Subscribe(
		[this](const IAPItem* iapItem) { purchases.SelectIap(iapItem); });
	subscriptions += EventManager::OnLanguageSelected.Subscribe(
		[this](const Language* chosen) { UpdateLanguage(chosen); });
	quests.Enable();
}



void GameController::Start()
{
	if(duplicate)
		return;
	wallet.PrepareReserves();
	StartPveEnergyTimer();
}



void GameController::OnDisable()
{
	engine::Log::Debug("GameController disabled.");
	subscriptions.DisconnectAll();
	quests.Disable();
}



void GameController::OnDestroy()
{
	if(duplicate)
		return;
	// Comes before the last save, so no purchase report arrives while the controller is shutting
	// down.
	purchases.Disconnect();
	// A delayed save would be lost with this object. If a quantity changed just before closing,
	// Save is still waiting and is made here at once; a save that kept failing gets one more try.
	if(IsInvoking("Save") || saveGame.Failing()) {
		CancelInvoke("Save");
		Save();
	}
}



const GameEnvironment& GameController::Environment() const
{
	return environment;
}



// Needs an environment with content. The constructor accepts one without, but this dereferences
// it.
const Content& GameController::GetContent() const
{
	return *environment.content;
}



std::uint64_t GameController::Now() const
{
	return context.Now();
}



void GameController::AddPopupQueue(PopupType newPopupType)
{
	popupQueue.Add(newPopupType);
}



void GameController::LoadScene(int sceneNum)
{
	scenes.LoadScene(sceneNum);
}



void GameController::LoadLastScene()
{
	scenes.LoadLastScene();
}



void GameController::UpdateLastScene()
{
	scenes.UpdateLastScene();
}



const Language* GameController::GetPreferredLanguage() const
{
	return languageChoice.GetPreferredLanguage();
}



const Language* GameController::GetSystemLanguage() const
{
	return languageChoice.GetSystemLanguage();
}



void GameController::UpdateLanguage(const Language* newLanguage)
{
	languageChoice.UpdateLanguage(newLanguage);
}
