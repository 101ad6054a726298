/*
 * Turns game events into quest progress by running the player's active trackers through the rules
 * of the handler concerned. Enable connects the handlers; an event then runs its handler, which
 * calls Walk with a lambda that picks trackers by quest type. Counting rules go on to Add, often
 * followed by Limit, while threshold rules go straight to CompleteAchievement. ClaimDailyTask
 * starts from a request instead, and the completion it raises comes back to QuestCompleted, so one
 * claim can advance other quests. The trackers belong to PlayerState, so a rule must expect
 * listeners to run in the middle of its own changes.
 */
#include "game/model/QuestController.h"

#include "engine/core/Numbers.h"
#include "engine/platform/Log.h"
#include "game/model/AnalyticsController.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/model/ModelContext.h"
#include "game/model/PlayerRecords.h"
#include "game/model/PlayerState.h"
#include "game/model/Social.h"
#include "game/model/Stage.h"
#include "game/model/Wallet.h"

#include <algorithm>
#include <vector>

namespace {
	using Type = Quest::QuestType;

	// Visit every active quest in list order. The walk goes over a copy: the
	// announcements of a change may make listeners rebuild the lists.
	template <class Rule>
	void Walk(const PlayerState& state, Rule rule)
	{
		// Spares the copy below when there is nothing to visit.
		if(state.activeQuests.empty())
			return;
		// The copied shared pointers also keep the trackers alive: one dropped from the list
		// during the walk is still visited, and one added during it is not.
		const std::vector<std::shared_ptr<QuestTracker>> trackers = state.activeQuests;
		// Empty entries and trackers without a quest are passed over here, so the rules can use
		// both references without testing them.
		for(const auto& tracker : trackers)
			if(tracker && tracker->quest)
				rule(*tracker, *tracker->quest);
	}

	// Decided by the class of the quest, not by its quest type: a daily task may carry the same
	// type as an achievement, and must not be marked claimed by a threshold rule.
	bool IsAchievement(const Quest& quest)
	{
		return dynamic_cast<const Achievement*>(&quest) != nullptr;
	}
}



QuestController::QuestController(ModelContext& context, Wallet& wallet, PlayerRecords& records, Social& social)
	: context(context), state(context.state), wallet(wallet), records(records), social(social)
{
}



void QuestController::Enable()
{
	// Dropping earlier connections first makes a second Enable harmless; otherwise each handler
	// would run twice per event and progress would double.
	subscriptions.DisconnectAll();
	subscriptions += EventManager::OnItemCollected.Subscribe(this, &QuestController::ItemCollected);
	subscriptions += EventManager::OnItemCrafted.Subscribe(this, &QuestController::ItemCrafted);
	subscriptions += EventManager::OnItemCrafted.Subscribe(this, &QuestController::ItemForged);
	subscriptions += EventManager::OnGachaItemOpened.Subscribe(this, &QuestController::GachaOpened);
	subscriptions += EventManager::OnCurrencySpent.Subscribe(this, &QuestController::CurrencySpent);
	subscriptions += EventManager::OnLootLevelReached.Subscribe(this, &QuestController::LootLevelReached);
	subscriptions += EventManager::OnVIPLevelReached.Subscribe(this, &QuestController::VIPLevelReached);
	subscriptions += EventManager::OnVaultCollected.Subscribe(this, &QuestController::VaultCollected);
	subscriptions += EventManager::OnQuestCompleted.Subscribe(this, &QuestController::QuestCompleted);
	subscriptions += EventManager::OnShopItemPurchased.Subscribe(this, &QuestController::ShopItemPurchased);
	subscriptions += EventManager::OnAdWatched.Subscribe(this, &QuestController::AdWatched);
	subscriptions += EventManager::OnBattleCompleted.Subscribe(this, &QuestController::BattleWon);
	subscriptions += EventManager::OnStageCompleted.Subscribe(this, &QuestController::StageCompleted);
	subscriptions += EventManager::OnItemEquipped.Subscribe(this, &QuestController::ItemEquipped);
	subscriptions += EventManager::OnItemUpgraded.Subscribe(this, &QuestController::ItemUpgraded);
	subscriptions += EventManager::OnHeroUnlocked.Subscribe(this, &QuestController::HeroUnlocked);
	subscriptions += EventManager::OnEnemyUnitDefeated.Subscribe(this, &QuestController::EnemyDefeated);
	subscriptions += EventManager::OnPlayerLevelIncreased.Subscribe(this, &QuestController::PlayerLevelUp);
}



void QuestController::Disable()
{
	subscriptions.DisconnectAll();
}



void QuestController::ItemCollected(const Item* item, int quantity)
{
	// Only equipment counts: currencies, shards and dice sets change nothing.
	auto* battleItem = dynamic_cast<const BattleItem*>(item);
	// A null item ends here too, since the cast of null gives null.
	if(!battleItem)
		return;
	Walk(state, [&](QuestTracker& tracker, const Quest& quest) {
		if(tracker.Completed())
			return;
		const bool counts = quest.questType == Type::CollectItem
			|| (quest.questType == Type::CollectItemType && quest.itemType == battleItem->itemType)
			|| (quest.questType == Type::CollectRarity && quest.rarity == battleItem->rarity);
		if(!counts)
			return;
		// The whole stack counts, then the excess is cut: 8 of 10 plus a stack of 5 goes to 13 and
		// is held at 10.
		Add(tracker, quantity);
		Limit(tracker);
	});
}



void QuestController::ItemCrafted(const Item* item)
{
	Walk(state, [&](QuestTracker& tracker, const Quest& quest) {
		if(tracker.Completed())
			return;
		// Unlike collecting, crafting is not narrowed to equipment. A null item still counts for
		// CraftItem, because only the type and rarity tests read it.
		const bool counts = quest.questType == Type::CraftItem
			|| (quest.questType == Type::CraftItemType && item && quest.itemType == item->itemType)
			|| (quest.questType == Type::CraftItemRarity && item && quest.rarity == item->rarity);
		if(!counts)
			return;
		Add(tracker, 1);
		Limit(tracker);
	});
}



void QuestController::ItemForged(const Item* battleItem)
{
	// There is no test for completion here, as CompleteAchievement ignores a tracker already
	// marked. Progress is not touched: one matching item is enough.
	Walk(state, [&](QuestTracker& tracker, const Quest& quest) {
		if(quest.questType == Type::ForgeRarity && battleItem && quest.rarity == battleItem->rarity
			&& IsAchievement(quest))
			CompleteAchievement(tracker);
	});
}



void QuestController::GachaOpened(const GachaItem* gachaItem)
{
	Walk(state, [&](QuestTracker& tracker, const Quest& quest) {
		// Compared by address, so the quest must point to the same definition object that the
		// event passes.
		if(quest.questType != Type::DoGacha || tracker.Completed() || quest.gachaItem != gachaItem)
			return;
		Add(tracker, 1);
		Limit(tracker);
	});
}



void QuestController::CurrencySpent(const Currency* currency, int quantity)
{
	Walk(state, [&](QuestTracker& tracker, const Quest& quest) {
		if(quest.questType != Type::SpendCurrency || tracker.Completed() || quest.currency != currency)
			return;
		// Progress is the amount spent, not the number of payments: 900 of 1000 plus a payment of
		// 250 ends at 1000.
		Add(tracker, quantity);
		Limit(tracker);
	});
}



void QuestController::LootLevelReached(const LootLevel* lootLevel)
{
	// A loot-level quest is matched by its level, but reaching it gives the
	// quest nothing.
	(void)lootLevel;
}



void QuestController::VIPLevelReached(const VIPLevel* vipLevel)
{
	// As with loot levels: matched, and nothing gained.
	(void)vipLevel;
}



void QuestController::VaultCollected()
{
	Walk(state, [&](QuestTracker& tracker, const Quest& quest) {
		if(quest.questType != Type::CollectFromVault || tracker.Completed())
			return;
		// One per collection, however much the vault held.
		Add(tracker, 1);
		Limit(tracker);
	});
}



void QuestController::QuestCompleted(const Quest* completed)
{
	engine::Log::Info("QuestController: Quest Completed! Quest = {}", completed ? completed->name : std::string("none"));
	Walk(state, [&](QuestTracker& tracker, const Quest& quest) {
		if(quest.questType != Type::CompleteQuests || tracker.Completed())
			return;
		// A task listed twice counts twice.
		const int listed = static_cast<int>(std::count(quest.quests.begin(), quest.quests.end(), completed));
		// Not limited afterwards, so a task listed twice can overshoot: 1 of 2 becomes 3.
		if(listed > 0)
			Add(tracker, listed);
	});
}



namespace {
	// The rule of the counters that add one per event and skip completed quests.
	template <class Add>
	void CountOne(const PlayerState& state, Type type, Add add)
	{
		// The step comes in as a callable because QuestController::Add is private: the lambdas
		// written inside the member functions may call it, this free function may not. Limit is
		// left out, since a step of one from below the target can reach it but not pass it.
		Walk(state, [&](QuestTracker& tracker, const Quest& quest) {
			if(quest.questType == type && !tracker.Completed())
				add(tracker);
		});
	}
}



void QuestController::ShopItemPurchased()
{
	CountOne(state, Type::PurchaseShopItem, [](QuestTracker& tracker) { Add(tracker, 1); });
}



void QuestController::AdWatched()
{
	CountOne(state, Type::WatchAd, [](QuestTracker& tracker) { Add(tracker, 1); });
}



void QuestController::BattleWon()
{
	CountOne(state, Type::WinBattles, [](QuestTracker& tracker) { Add(tracker, 1); });
}



void QuestController::StageCompleted()
{
	// The stage now current: after a campaign stage it has moved on already,
	// after a defense stage it is unchanged.
	const int reached = state.currentStage ? state.currentStage->id : 0;
	// WinStages counts events, whereas CompleteStage compares the current stage's id with the
	// quest's quantity: with id 5 current, quests asking for 4 or 5 pass and one asking for 6 does
	// not. The test for a current stage matters when the quantity is 0, which the fallback id of 0
	// would otherwise satisfy.
	Walk(state, [&](QuestTracker& tracker, const Quest& quest) {
		if(quest.questType == Type::WinStages && !tracker.Completed())
			Add(tracker, 1);
		else if(quest.questType == Type::CompleteStage && state.currentStage && reached >= quest.quantity
			&& IsAchievement(quest))
			CompleteAchievement(tracker);
	});
}



void QuestController::ItemEquipped(const BattleItem* battleItem)
{
	(void)battleItem;
	// The item is not looked at, so equipping the same one again counts again if the event is
	// raised.
	CountOne(state, Type::EquipItem, [](QuestTracker& tracker) { Add(tracker, 1); });
}



void QuestController::ItemUpgraded()
{
	// Counted whether complete or not: a task shows upgrades past its target
	// until it is claimed.
	Walk(state, [&](QuestTracker& tracker, const Quest& quest) {
		if(quest.questType != Type::UpgradeItem)
			return;
		Add(tracker, 1);
		// Tested after the step, so the upgrade that moves an achievement from 9 to its target of
		// 10 completes it in the same event.
		if(IsAchievement(quest) && tracker.Completed())
			CompleteAchievement(tracker);
	});
}



void QuestController::HeroUnlocked()
{
	// The total is read from the records rather than counted from events, so heroes unlocked
	// before the quest became active count too.
	const int unlocked = records.UnlockedHeroes();
	Walk(state, [&](QuestTracker& tracker, const Quest& quest) {
		if(quest.questType == Type::UnlockHeroes && unlocked >= quest.quantity && IsAchievement(quest))
			CompleteAchievement(tracker);
	});
}



void QuestController::EnemyDefeated(const EnemyUnit* enemyUnit)
{
	Walk(state, [&](QuestTracker& tracker, const Quest& quest) {
		// A single defeat of the named enemy is enough; the quest's quantity plays no part.
		if(quest.questType == Type::DefeatEnemy && quest.enemyUnit == enemyUnit && IsAchievement(quest))
			CompleteAchievement(tracker);
	});
}



void QuestController::PlayerLevelUp()
{
	if(!state.playerLevel)
		return;
	// The level itself is compared, not the number of events, so a jump from 4 to 7 completes the
	// achievements for 5, 6 and 7 in one walk.
	const int level = state.playerLevel->id;
	Walk(state, [&](QuestTracker& tracker, const Quest& quest) {
		if(quest.questType == Type::PlayerLevel && level >= quest.quantity && IsAchievement(quest))
			CompleteAchievement(tracker);
	});
}



bool QuestController::ClaimDailyTask(const std::shared_ptr<QuestTracker>& tracker)
{
	// Only one of today's tasks, complete and not yet claimed: a row kept from
	// before the refresh, a second tap or a claim before the task is done pays
	// nothing.
	if(!tracker || !tracker->quest || tracker->rewardClaimed || !tracker->Completed()
		|| std::find(state.dailyTasks.begin(), state.dailyTasks.end(), tracker) == state.dailyTasks.end())
		return false;
	// Kept before anything is announced: the listeners may rebuild the lists.
	const Quest* quest = tracker->quest;
	// Marked before paying, so a claim repeated by a listener during the payout is refused by the
	// test above.
	tracker->SetRewardClaimed(true);
	engine::Log::Info("Claiming Reward for {}", quest->name);
	for(const Reward& reward : quest->rewards)
		wallet.AddItemQuantity(reward);
	// Raised after the rewards are in the wallet. Quests that count completed tasks advance inside
	// this call, so the save requested below comes after their progress as well.
	EventManager::CompleteQuest(quest);
	AnalyticsController::DailyTaskCompleted(quest->name);
	context.RequestSave();
	return true;
}



void QuestController::Add(QuestTracker& tracker, int amount)
{
	// Zero would announce a change that did not happen, and a negative amount would take progress
	// away.
	if(amount <= 0)
		return;
	// The sum saturates, so a huge quantity stops at the limit of int instead of overflowing.
	tracker.SetQuantity(engine::AddSaturating(tracker.Quantity(), amount));
}



void QuestController::Limit(QuestTracker& tracker)
{
	// A negative target is treated as 0, which keeps the range below valid.
	const int target = std::max(tracker.Target(), 0);
	const int held = std::min(std::max(tracker.Quantity(), 0), target);
	// Written only when the value differs, so progress already in range causes no second
	// announcement.
	if(held != tracker.quantity)
		tracker.SetQuantity(held);
}



void QuestController::CompleteAchievement(QuestTracker& tracker)
{
	// Reported once, when first reached: later events that pass the test again
	// change nothing. An achievement reached before the player signed in is
	// reported by the sign-in's own check (Social::CheckAchievements).
	if(tracker.rewardClaimed)
		return;
	// Set before reporting, so an event raised in between finds the mark and returns above. The
	// cast below succeeds because the callers test IsAchievement first.
	tracker.SetRewardClaimed(true);
	social.CompleteAchievement(dynamic_cast<const Achievement*>(tracker.quest));
}
