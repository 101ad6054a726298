// The quest engine: turns what happens in the game into progress of the
// player's daily tasks and achievements. It listens to the events of
// EventManager (items granted, crafted, equipped and upgraded, currency spent,
// chests opened, market purchases, ads watched, battles and stages won,
// enemies defeated, heroes unlocked, player and VIP levels reached, daily
// tasks claimed) and walks GameController's active quests once per event,
// applying the rule of each tracker's quest type:
// - counting quests add to their progress; most never pass their target;
// - threshold quests (player level, stage reached, enemy defeated, heroes
//   unlocked, an item of a rarity forged) compare a player value with the
//   quest's quantity, and complete only achievements;
// - a completed achievement is marked done and reported to the achievements
//   service (which does nothing while the player is not signed in); its
//   rewards are not granted.
//
// There is one engine for the whole game, owned by GameController and
// listening while the controller is active, so every event counts once
// whatever the screens do. It owns no progress: the trackers are the
// player's, saved with the player; the operations that raised the events
// save.
//
// It also claims daily tasks, the one way a task's reward is paid: the claim
// is refused unless the task is complete and not yet claimed, so a second
// tap, or a tap on a row left over from before a refresh, pays nothing.
#pragma once

#include "engine/core/Event.h"

#include <memory>

class BattleItem;
class Currency;
class EnemyUnit;
class GachaItem;
class Item;
class LootLevel;
class PlayerRecords;
class Quest;
class QuestTracker;
class Social;
class VIPLevel;
class Wallet;
struct ModelContext;
struct PlayerState;

class QuestController {
public:
	QuestController(ModelContext& context, Wallet& wallet, PlayerRecords& records, Social& social);

	// Listening to the game's events, and no longer.
	void Enable();
	void Disable();

	// The handlers, one per event; the item-crafted event has two.
	void ItemCollected(const Item* item, int quantity);
	void ItemCrafted(const Item* item);
	void ItemForged(const Item* battleItem);
	void GachaOpened(const GachaItem* gachaItem);
	void CurrencySpent(const Currency* currency, int quantity);
	void LootLevelReached(const LootLevel* lootLevel);
	void VIPLevelReached(const VIPLevel* vipLevel);
	void VaultCollected();
	void QuestCompleted(const Quest* quest);
	void ShopItemPurchased();
	void AdWatched();
	void BattleWon();
	void StageCompleted();
	void ItemEquipped(const BattleItem* battleItem);
	void ItemUpgraded();
	void HeroUnlocked();
	void EnemyDefeated(const EnemyUnit* enemyUnit);
	void PlayerLevelUp();

	// Claim one of the player's daily tasks: marks it claimed, grants its
	// rewards in order, raises EventManager::CompleteQuest and sends the
	// analytics event. False, changing nothing, when the tracker is not one
	// of today's tasks, is not complete or is claimed already.
	bool ClaimDailyTask(const std::shared_ptr<QuestTracker>& tracker);

private:
	// A tracker's progress raised by an amount (never lowered), through the
	// property, which announces the change.
	static void Add(QuestTracker& tracker, int amount);
	// Then held within 0 .. target.
	static void Limit(QuestTracker& tracker);
	// An achievement reached: marked done and reported, the first time only.
	void CompleteAchievement(QuestTracker& tracker);

	ModelContext& context;
	PlayerState& state;
	Wallet& wallet;
	PlayerRecords& records;
	Social& social;
	engine::ConnectionList subscriptions;
};
