// The player's records beside the wallet: the heroes, the quest, chest, shop
// and reward-card trackers, the tutorials done. It makes them from the
// design lists when the game starts (each player list is topped up to the
// length of its design list, in design order, so that a list grown by a
// newer build gains only its new entries) and finds them again for the
// screens and the save.
#pragma once

#include <memory>
#include <vector>

class Adventurer;
class BattleItem;
class CollectionItem;
class GachaItem;
class GachaItemTracker;
class Globals;
class RewardCard;
class RewardCardTracker;
class Shop;
class ShopItemTracker;
class ShopTracker;
class Tutorial;
class UnitInstance;
struct ModelContext;
struct PlayerState;
struct StageTracker;

class PlayerRecords {
public:
	explicit PlayerRecords(ModelContext& context);

	// A new player's level, VIP level and stage, where the state has none.
	void FillDefaults();
	// Top-ups from the design lists, matched by entry, never by position.
	void CreateUnitInstances();
	void CreateAchievements();
	void CreateGachaTrackers();
	void CreateShopTrackers();
	void CreateRewardCardTrackers();
	// A shop's offers, one drawn per offer slot.
	std::vector<std::shared_ptr<ShopItemTracker>> CreateShopItemTrackers(const Shop* shop);

	// Lookups of the player's records.
	std::shared_ptr<UnitInstance> GetUnitInstance(int id) const;
	std::shared_ptr<CollectionItem> GetCollectionItem(const BattleItem* battleItem) const;
	StageTracker* GetStageTracker(int id);
	std::shared_ptr<GachaItemTracker> GetGachaItemTracker(const GachaItem* gachaItem) const;
	std::shared_ptr<ShopTracker> GetShopTracker(const Shop* shop) const;
	std::shared_ptr<RewardCardTracker> GetRewardCardTracker(const RewardCard* rewardCard) const;
	bool CheckUnitInstanceExists(const Adventurer* unit) const;
	bool CheckUnitOnTeam(const UnitInstance* unitInstance) const;

	// What the Home screen's badges ask.
	int UnlockedHeroes() const;
	bool DailyTasksReady() const;
	bool RewardCardActive() const;

	// Marks a tutorial done (once) and ends the one running.
	void CompleteTutorial(const Tutorial* completedTutorial);

private:
	ModelContext& context;
	PlayerState& state;
};
