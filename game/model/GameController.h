// The single holder of the player's state for the whole life of the game,
// and the one place screens and the battle reach it: it lives on an object
// that every scene brings; the first one made becomes GameController::instance
// and is kept across scene loads, and any later copy destroys itself on
// creation.
//
// The state itself is a plain record (PlayerState, whose fields it shows as
// its own); its rules live in parts of their own, which it owns and whose
// operations it offers under the names the screens use: the lookups by id
// (Catalog), the player's records (PlayerRecords), the wallet and inventory
// with the level-ups (Wallet), the timers and the daily refresh (Timers), the
// stage runs (StageRuns), the save (SaveGame), the achievements and
// leaderboard (Social), the quest engine (QuestController), the language (LanguageChoice) and scene switching
// (SceneHistory). What it keeps for itself is the order of the start-up and
// the events it answers.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/model/Catalog.h"
#include "game/model/GameEnvironment.h"
#include "game/model/LanguageChoice.h"
#include "game/model/ModelContext.h"
#include "game/model/PlayerRecords.h"
#include "game/model/PlayerState.h"
#include "game/model/QuestController.h"
#include "game/model/Purchases.h"
#include "game/model/SaveGame.h"
#include "game/model/SceneHistory.h"
#include "game/model/Social.h"
#include "game/model/StageRuns.h"
#include "game/model/Timers.h"
#include "game/model/ValueRecords.h"
#include "game/model/Wallet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Achievement;
class Adventurer;
class BattleItem;
class CollectionItem;
class CombatDie;
class Content;
class Currency;
class DailyRewards;
class DailyRewardsTracker;
class DefenseStage;
class DefenseStageInstance;
class DropReward;
class EnemyGroup;
class GachaItem;
class GachaItemTracker;
class Globals;
class Item;
class ItemQuantity;
class ItemShard;
class ItemTypeCollection;
class Language;
struct PlayerData;
class PlayerLevel;
class Quest;
class QuestRarity;
class QuestTracker;
class RewardCard;
class RewardCardTracker;
class Shop;
class ShopItem;
class ShopItemTracker;
class ShopTracker;
class Stage;
class StageAttempt;
class Trait;
class Tutorial;
class UnitInstance;
class UnitShard;
class VIPLevel;


class GameController : public engine::Behaviour, public PlayerState {
public:
	// The single instance; empty before start-up and after the game ends.
	static inline engine::Handle<GameController> instance;

	explicit GameController(GameEnvironment environment);
	~GameController() override;

	// Engine hooks: creation runs the start-up; activation subscribes to the
	// events the model answers; start arms the energy timer; destruction (the
	// game quitting) writes a save still waiting for its delay, or one that
	// failed and waits for its next try.
	void OnCreate() override;
	void OnEnable() override;
	void Start() override;
	void OnDisable() override;
	void OnDestroy() override;

	// What the model runs on.
	const GameEnvironment& Environment() const;
	const Content& GetContent() const;
	std::uint64_t Now() const;

	// Properties.
	int UnlockedHeroes() const;
	bool DailyRewardCollected() const;
	void SetDailyRewardCollected(bool value);
	float ChallengeModifier() const;
	void SetChallengeModifier(float value);
	const CombatDie* CurrentCombatDie() const;
	void SetCurrentCombatDie(const CombatDie* value);
	const DefenseStage* CurrentDefenseStage() const;
	int MaxRevives() const;
	bool DefenseStagesUnlocked() const;
	bool DailyTasksReady() const;
	bool FreePullAvailable() const;
	bool RewardCardActive() const;

	// Lookups of design definitions by id: the first match in the design
	// list, or none after the documented log line.
	const PlayerLevel* GetPlayerLevel(int id) const;
	const VIPLevel* GetVipLevel(int id) const;
	const Stage* GetStage(int id) const;
	const CombatDie* GetCombatDie(int id) const;
	const BattleItem* GetBattleItem(int id) const;
	const ItemShard* GetItemShard(int id) const;
	const UnitShard* GetUnitShard(int id) const;
	const Currency* GetCurrency(int id) const;
	const Quest* GetDailyTask(int id) const;
	const Achievement* GetAchievement(int id) const;
	const GachaItem* GetGachaItem(int id) const;
	const Shop* GetShop(int id) const;
	const ShopItem* GetShopItem(int id) const;
	const Tutorial* GetTutorial(int id) const;
	const Item* GetItem(int id) const;
	const Adventurer* GetAdventurer(int id) const;
	const QuestRarity* GetQuestRarity(int id) const;
	const DailyRewards* GetDailyRewards(int id) const;
	const DefenseStage* GetDefenseStage(int id) const;
	const EnemyGroup* GetEnemyGroup(int id) const;
	const DropReward* GetDropReward(int id) const;
	const Trait* GetEnemyTrait(int id) const;
	const RewardCard* GetRewardCard(int id) const;
	const IAPItem* GetIAPItem(const std::string& id) const;
	const ItemTypeCollection* GetItemTypeCollection(const ItemType* itemType) const;
	// Lookups of the player's records.
	std::shared_ptr<UnitInstance> GetUnitInstance(int id) const;
	std::shared_ptr<CollectionItem> GetCollectionItem(const BattleItem* battleItem) const;
	StageTracker* GetStageTracker(int id);
	std::shared_ptr<GachaItemTracker> GetGachaItemTracker(const GachaItem* gachaItem) const;
	std::shared_ptr<ShopTracker> GetShopTracker(const Shop* shop) const;
	std::shared_ptr<RewardCardTracker> GetRewardCardTracker(const RewardCard* rewardCard) const;
	bool CheckUnitInstanceExists(const Adventurer* unit) const;
	bool CheckUnitOnTeam(const UnitInstance* unitInstance) const;

	// Top-ups: extend the player's lists to the design lists' length.
	void CreateUnitInstances();
	void CreateInventory();
	void CreateBattleItems();
	void CreateItemShards();
	void CreateUnitShards();
	void CreateCurrencies();
	void CreateAchievements();
	void CreateGachaTrackers();
	void CreateShopTrackers();
	void CreateRewardCardTrackers();
	bool CheckInventoryEntryExists(const Item* item) const;
	bool CheckCurrencyAmountExists(const Currency* currency) const;
	void CreateItemQuantity(const Item* item);
	void CreateCurrencyQuantity(const Currency* currency);
	std::vector<std::shared_ptr<ShopItemTracker>> CreateShopItemTrackers(const Shop* shop);

	// Tutorials and the popup queue.
	void CompleteTutorial(const Tutorial* completedTutorial);
	void AddPopupQueue(PopupType newPopupType);

	// Scene switching by build index; lastScene is what the back button loads.
	void LoadScene(int sceneNum);
	void LoadLastScene();
	void UpdateLastScene();

	// Event handlers.
	void WatchAd();
	void ClaimCardReward(const RewardCard* rewardCard);

	// The save file (GameControllerSave.cpp): "playerInfo.dat" in the data
	// folder, and the previous good file beside it as "playerInfo.dat.bak";
	// see SaveGame.h for what is done with a file that does not load, may not
	// be read or comes from a newer build, and with a save that fails.
	std::filesystem::path SaveGameName() const;
	std::filesystem::path BackupSaveName() const;
	void InvokeSave();
	// False when nothing was written (saves held, or the device refused).
	bool Save();
	void Load();
	// Why nothing is saved while the game runs; empty when saves are written.
	const std::string& SavesHeldBecause() const;
	void DeleteSave();
	// Developers' save tools. Reload: the state as the save file has it, with
	// nothing of the state in memory kept (a new player when there is no
	// file). StartOver: the save and its backup deleted and the state made a
	// new player's, so that no later save brings the deleted one back; false,
	// with the state left as it was, when a file could not be deleted.
	void Reload();
	bool StartOver();
	// The save records of the state now; and the state from records read,
	// after resetting everything a load fills. Returns the stored ids that
	// the design data no longer has (dropped).
	PlayerData MakePlayerData() const;
	int ApplyPlayerData(const PlayerData& playerData);

	// Wallet and inventory (GameControllerWallet.cpp). Reads: the entry of an
	// item in the list its kind chooses (or in a given list), owned and
	// available counts, price tests, the badge tests.
	std::shared_ptr<ItemQuantity> GetItemFromInventory(const Item* item) const;
	std::shared_ptr<ItemQuantity> GetItemFromInventory(const Item* item,
		const std::vector<std::shared_ptr<ItemQuantity>>& itemQuantityList) const;
	std::shared_ptr<ItemQuantity> GetCurrencyFromWallet(const Currency* currency) const;
	int GetItemQuantity(const Item* item) const;
	int GetItemQuantity(const Item* item, const std::vector<std::shared_ptr<ItemQuantity>>& targetItemList) const;
	int GetItemAvailableQuantity(const Item* item) const;
	int GetItemAvailableQuantity(const Item* item,
		const std::vector<std::shared_ptr<ItemQuantity>>& targetItemList) const;
	bool CheckCurrencyCost(const Cost& cost) const;
	bool CheckCurrencyCost(const Currency* currency, int cost) const;
	bool CheckItemCost(const Item* item, int cost) const;
	bool CheckItemCost(const ItemQuantity& itemQuantity) const;
	std::vector<const Item*> GetAllItemsOfItemTypeRarity(const ItemTypeRarity& itemTypeRarity) const;
	int GetItemTypeRarityQuantity(const ItemTypeRarity& itemTypeRarity) const;
	int GetUnitUnlockRequirementCount(const UnitInstance& unitInstance) const;
	int GetCraftRequirementCount(const Item* item, CraftRequirementType craftRequirementType) const;
	bool CheckCollectionItems();
	bool CheckItemShards() const;
	// Changes: grants, removals and payments, each raising QuantityUpdated.
	void AddItemQuantity(const Item* item, int quantity);
	void AddItemQuantity(const Reward& reward);
	void RemoveItemQuantity(const Item* item, int quantity);
	void RemoveItemQuantity(const ItemQuantity& itemQuantity);
	void SetItemQuantity(const Item* item, int quantity);
	void AddCurrency(const Currency* currency, int quantity);
	void AddCurrency(const Cost& cost);
	void RemoveCurrency(const Currency* currency, int quantity);
	void RemoveCurrency(const Cost& cost);
	void CheckBattleItemCollection(const BattleItem* battleItem);
	// Level-ups: the player level pays its experience, the VIP level is a
	// threshold on the points held; one grant can raise several levels.
	void CheckPlayerLevel();
	void PlayerLevelUp();
	void CheckVIPLevel();
	void VIPLevelUp();

	// Timers and the daily refresh (GameControllerTimers.cpp). Stamps are
	// local ticks; a stamp later than the clock counts as no time passed.
	float GetRemainingTime(const TimeQuantity& period, std::uint64_t start) const;
	float GetSecondsPassed(std::uint64_t timeStamp) const;
	// The one-second loop each screen starts on itself when it starts:
	// StartSequence(GameController::instance->UpdateTimers()).
	engine::Task<> UpdateTimers();
	// Energy: one per recharge period below the level's maximum.
	void StartPveEnergyTimer();
	void CheckPveEnergyTimer();
	void AddPveEnergy(int quantity, float timeToDeduct);
	void ResetPveEnergyTimer();
	void UpdateTimer(std::uint64_t timeStamp, float secondsToDeduct);
	// Free chest openings.
	void CheckGachaTimers();
	void CheckGachaItemTimer(GachaItemTracker& gachaItemTracker);
	void ResetGachaItemTimer(const GachaItem* gachaItem);
	// The daily refresh at local midnight and its steps.
	void RefreshDailyTimers();
	void ClearDailyTasks();
	void RefreshDailyTasks();
	void RefreshShops();
	void RefreshShop(ShopTracker& shopTracker);
	void RefreshDefenseStageAttempts();
	void ClaimRewardCards();
	void RefreshDailyRewards();
	void ResetAdsTimer();
	// Checks the loop does not run, for the screens and tools.
	void CheckDailyTaskTimer();
	void CheckDefenseStageTimer();
	void CheckShopTimers();
	void CheckRewardCardTimers();
	bool CheckQuestsComplete(const std::vector<std::shared_ptr<QuestTracker>>& questList) const;
	// The starter-pack offer and the rating request.
	bool CheckStarterPackTimer() const;
	void BeginStarterPackTimer();
	bool CheckRequestReviewTimer() const;
	void ResetRatingRequestTimer();
	// Properties of the stamps and counters; the setters that say so save.
	std::uint64_t LastRefreshTime() const;
	void SetLastRefreshTime(std::uint64_t value);
	std::uint64_t NextRefreshTime() const;
	std::uint64_t TimeUntilNextRefresh() const;
	std::uint64_t RatingRequestTimer() const;
	void SetRatingRequestTimer(std::uint64_t value);
	int AdsWatched() const;
	void SetAdsWatched(int value);
	bool StarterPackShowed() const;
	void SetStarterPackShowed(bool value);
	bool StarterPackAvailable() const;
	bool StarterPackPurchased() const;
	void SetStarterPackPurchased(bool value);
	bool RatedApp() const;
	void SetRatedApp(bool value);

	// The stage attempt and the defense offer (GameControllerStage.cpp): a
	// won battle counted, a run ended, completed or quit, the offer rolled
	// anew, and the paid refresh of today's defense runs, which tests the
	// day's limit and pays the price itself (false: refused, nothing paid).
	void GenerateDefenseStageAttempt();
	void UpdateCurrentBattle();
	void DeleteStageAttempt();
	void CompleteStage();
	void CompleteDefenseStage();
	bool ManualRefreshDefenseStageAttempts();
	int DefenseRefreshesLeft() const;

	// Quests, daily rewards and reward cards (GameControllerEconomy.cpp). The
	// quest engine counts the game's events while the controller is active.
	// Each claim pays at most once: a daily task only when complete and not
	// claimed yet; today's login reward only while not collected today (a day
	// without a reward is used up all the same); a card only through its
	// tracker. False when refused, nothing changed.
	QuestController& Quests();
	bool ClaimDailyTask(const std::shared_ptr<QuestTracker>& tracker);
	bool ClaimDailyReward();
	// The reward of the day to claim next; none when the set is used up.
	const Reward* NextDailyReward() const;
	// A purchase of a card: its payouts added, the first paid at once when it
	// was not running. False when the player has no tracker for the card.
	bool UnlockRewardCard(const RewardCard* rewardCard);
	// The card whose payout popup is to show next (the payouts' order), taken
	// out; the first card of the design data when none is waiting.
	const RewardCard* TakePaidRewardCard();

	// Achievements and the leaderboard (GameControllerSocial.cpp): each does
	// nothing until a sign-in has set loginSuccessful.
	void ReportScore(int score, const std::string& leaderboardID);
	void CompleteAchievement(const Achievement* achievement);
	void CheckAchievements();
	void ShowLeaderboard();
	void ShowAchievements();

	// Purchases (GameControllerPurchases.cpp): real money through the
	// purchase service, the store's products priced in gems, the market's
	// offers; see Purchases.h.
	std::optional<std::string> GetLocalizedPrice(const IAPItem* iapItem) const;
	bool IapInProgress() const;
	PurchaseResult PurchaseStoreItem(const StoreItem* storeItem);
	PurchaseResult BuyShopItem(ShopItemTracker* shopItemTracker);
	// The player's VIP bonus on an amount of gold.
	int GoldBonus(int quantity) const;

	// The language (GameControllerLanguage.cpp).
	const Language* GetPreferredLanguage() const;
	const Language* GetSystemLanguage() const;
	void UpdateLanguage(const Language* newLanguage);

public:
	// The design data.
	const Globals* globals = nullptr;

private:
	// What the start-up does after the load: the defaults, the top-ups of
	// the player's lists from the design lists, the timers and the dice.
	void PrepareState();

	GameEnvironment environment;
	ModelContext context;
	Catalog catalog;
	PlayerRecords records;
	Wallet wallet;
	Social social;
	QuestController quests;
	StageRuns stageRuns;
	Timers timers;
	LanguageChoice languageChoice;
	SceneHistory scenes;
	SaveGame saveGame;
	Purchases purchases;
	// Set on the copy that found an instance already there.
	bool duplicate = false;
	engine::ConnectionList subscriptions;
};
