// The player's state: everything the game knows of this player while it runs,
// from the wallet to the stage being played. It is a plain record; the parts
// of the model (the wallet, the timers, the stage runs, the save, ...) keep
// their rules and change it, and GameController, which is one, hands it to
// the screens. Definitions are design data, held by pointer; the player's
// own records are shared, because screens keep them while they change.
#pragma once

#include "game/model/PopupQueue.h"
#include "game/model/SaveNotice.h"
#include "game/model/ValueRecords.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CollectionItem;
class CombatDie;
class DailyRewardsTracker;
class DefenseStageInstance;
class GachaItemTracker;
class IAPItem;
class ItemQuantity;
class Language;
class PlayerLevel;
class QuestTracker;
class RewardCard;
class RewardCardTracker;
class ShopItem;
class ShopTracker;
class Stage;
class StageAttempt;
class StoreItem;
class Tutorial;
class UnitInstance;
class VIPLevel;


// A stage's best result so far.
struct StageTracker {
	const Stage* stage = nullptr;
	int maxStars = 0;
};


struct PlayerState {
	// Levels, heroes and the team.
	const PlayerLevel* playerLevel = nullptr;
	const VIPLevel* vipLevel = nullptr;
	std::array<std::shared_ptr<UnitInstance>, 4> playerTeam{};
	std::vector<std::shared_ptr<UnitInstance>> unitInstances;
	std::shared_ptr<UnitInstance> selectedUnit;
	int unitNumber = 0;

	// The wallet and the inventory: one list per kind of item, the dice sets
	// owned and the one in use, the battle items' collection records.
	std::vector<std::shared_ptr<ItemQuantity>> unitShards;
	std::vector<std::shared_ptr<ItemQuantity>> currencies;
	std::vector<std::shared_ptr<ItemQuantity>> battleItems;
	std::vector<std::shared_ptr<ItemQuantity>> itemShards;
	std::vector<std::shared_ptr<ItemQuantity>> inventory;
	std::vector<const CombatDie*> combatDice;
	const CombatDie* currentCombatDie = nullptr;
	std::vector<std::shared_ptr<CollectionItem>> collectionItems;
	Cost goldReserve;
	Cost xpReserve;
	Cost vaultGold;
	Cost vaultXP;

	// Quests, chests, shops, reward cards and the daily rewards.
	std::vector<std::shared_ptr<QuestTracker>> activeQuests;
	std::vector<std::shared_ptr<QuestTracker>> dailyTasks;
	std::vector<std::shared_ptr<QuestTracker>> achievements;
	std::vector<std::shared_ptr<GachaItemTracker>> gachaItemTrackers;
	std::vector<std::uint64_t> gachaPullTimes;
	std::vector<std::shared_ptr<ShopTracker>> shopTrackers;
	std::vector<const ShopItem*> shopItems;
	std::vector<std::shared_ptr<RewardCardTracker>> rewardCardTrackers;
	std::shared_ptr<DailyRewardsTracker> dailyRewardsTracker;
	bool dailyRewardCollected = false;
	bool dailyRewardsShown = false;

	// The campaign: the stage reached, the run under way, the day's defense
	// offer and how much of it is used.
	const Stage* currentStage = nullptr;
	float challengeModifier = 1.f;
	std::shared_ptr<StageAttempt> stageAttempt;
	std::vector<StageTracker> stageTrackers;
	std::shared_ptr<DefenseStageInstance> currentDefenseStageInstance;
	int defenseStagesCompleted = 0;
	int defenseRefreshesUsed = 0;

	// Tutorials.
	const Tutorial* currentTutorial = nullptr;
	std::vector<const Tutorial*> completedTutorials;

	// Time stamps in local ticks, and what they time.
	std::uint64_t lastRefreshTime = 0;
	std::uint64_t defenseAttemptsRefreshed = 0;
	std::uint64_t pveEnergyLastGenerated = 0;
	std::uint64_t ratingRequestTimer = 0;
	std::uint64_t lootLastCollected = 0;
	std::uint64_t dailyTasksGenerated = 0;
	std::uint64_t starterPackTimer = 0;
	bool starterPackShowed = false;
	bool starterPackPurchased = false;
	bool ratedApp = false;
	// The store's ids of the real-money purchases already granted, so that a
	// purchase the store reports again is never granted twice.
	std::vector<std::string> grantedPurchases;
	int adsWatched = 0;

	// Screens: the popups waiting, the scene the back button returns to, the
	// language of the texts.
	PopupQueue popupQueue;
	// The purchases whose confirmations wait in the queue; in memory only, so
	// a confirmation left over from an earlier run has none and is dropped.
	const IAPItem* purchasedIapItem = nullptr;
	const StoreItem* purchasedStoreItem = nullptr;
	// The cards of the payouts whose popups wait in the queue, in payout
	// order; in memory only, as the queue is.
	std::vector<const RewardCard*> paidRewardCards;
	int lastScene = 0;
	const Language* language = nullptr;

	// The achievements and leaderboard service: nothing is reported before a
	// sign-in sets loginSuccessful.
	std::string leaderboardID = "stagescompleted";
	bool loginSuccessful = false;

	// Why the last load fell back to the backup or to a new player (empty when
	// the save loaded), how many stored ids it dropped because the design data
	// no longer has them, and the stored values it brought back inside their
	// ranges (one line each, naming the member).
	std::string saveLoadProblem;
	int loadDroppedIds = 0;
	std::vector<std::string> loadClamped;
	// What the player is still to be told about the save (queued as a
	// PopupType::SaveNotice; the screen that shows it clears it).
	SaveNotice saveNotice = SaveNotice::None;
};
