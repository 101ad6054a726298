// The game's analytics events, one sender for each thing worth counting.
// A sender builds its event and hands it to the analytics service at once;
// nothing is queued or retried and nothing comes back, so a lost event never
// changes the game. Without a service set, events are dropped.
//
// Senders take the values they report rather than the definitions and
// records holding them, so they can be called from anywhere (the model, the
// battle rules, the screens) without pulling those records in. Names are
// design-data asset names, never localised display names, so the counts read
// the same whatever the player's language. An empty name stands for a missing
// definition: the sender then sends nothing, since an event that does not say
// what it is about counts nothing.
//
// Called on the main thread only.
#pragma once

#include <string_view>

namespace engine {
class AnalyticsService;
}

enum class StoreTab : int;

class AnalyticsController {
public:
	AnalyticsController() = delete;

	// Where events go; null drops them. The service must outlive its use here.
	static void SetService(engine::AnalyticsService* service);

	// Chests, items and the forge: a chest pull (paid or free), an item's
	// collection level raised, an item forged, an item equipped in a stage's
	// armory.
	static void ChestOpened(std::string_view chestName, bool paid);
	static void ItemUpgraded(std::string_view itemName, int itemLevel);
	static void ItemForged(std::string_view itemName);
	static void ItemEquipped(std::string_view itemName, std::string_view rarityName, std::string_view itemTypeName);

	// Stage runs, named by the stage's area and number or the defense stage's id.
	static void StageStarted(int areaNumber, int stageNumber);
	static void DefenseStageStarted(int defenseStageId);
	static void StageQuit(int areaNumber, int stageNumber);
	static void StageCompleted(int areaNumber, int stageNumber, int combatTokens);
	static void DefenseStageCompleted(int defenseStageId);
	static void RevivePurchased(int areaNumber, int stageNumber);
	// The asset name of the battle the team lost.
	static void BattleLost(std::string_view battleName);

	// Purchases and the store: only the gold and gems tabs count as opening
	// the store; a row's buy button counts as real money only when it is on
	// the gems tab and sells a real-money product (empty iapItemName: none).
	static void EnergyPurchased();
	static void StoreOpened(StoreTab storeTab);
	static void StoreItemSelected(bool hardCurrency, std::string_view storeItemName, std::string_view iapItemName);
	static void GoldPurchased(int quantity);
	static void MarketItemPurchased(std::string_view shopItemName);
	static void DailyTaskCompleted(std::string_view questName);

	// Player and heroes: the player's new level number, the VIP level's name in
	// English, a hero's new evolution or level.
	static void PlayerLevelUp(int level);
	static void VipLevelIncreased(std::string_view vipNameEnglish);
	static void HeroEvolved(std::string_view heroName, int evoLevel);
	static void HeroUpgraded(std::string_view heroName, int level);

	// Tutorials, by asset name.
	static void TutorialStarted(std::string_view tutorialName);
	static void TutorialStep(std::string_view tutorialName, int step);
	static void TutorialCompleted(std::string_view tutorialName);

	// Battle dice, by the dice set's asset name.
	static void BattleDiceUsed(std::string_view diceName);
	static void BattleStarted(std::string_view diceName);

private:
	static engine::AnalyticsService* service;
};
