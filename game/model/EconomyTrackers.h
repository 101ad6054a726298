// The player's running records of the economy: quests, chests, market shops,
// reward cards and daily rewards. The model creates them from the design
// lists, keeps them and saves them; the economy screens read and change them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class DailyRewards;
class GachaItem;
class Quest;
class QuestRarity;
class RewardCard;
class Shop;
class ShopItem;


// Progress of one daily task or achievement.
class QuestTracker {
public:
	// The target: the quest's count once its reward is claimed, else what was counted.
	int Quantity() const;
	void SetQuantity(int value);
	bool RewardClaimed() const;
	void SetRewardClaimed(bool value);
	// Claimed, or counted up to the target.
	bool Completed() const;
	// The count the quest asks for.
	int Target() const;

public:
	const Quest* quest = nullptr;
	const QuestRarity* questRarity = nullptr;
	int quantity = 0;
	bool rewardClaimed = false;
	bool viewed = false;
	std::uint64_t startTime = 0;
};


// A chest and its free-opening timer.
class GachaItemTracker {
public:
	// A free opening is due: the chest has a period and it has run out.
	bool FreePullAvailable() const;

public:
	const GachaItem* gachaItem = nullptr;
	bool freePullReady = false;
	std::uint64_t lastFreePull = 0;
};


// One drawn offer of a market shop.
class ShopItemTracker {
public:
	const ShopItem* shopItem = nullptr;
	bool purchased = false;
};


// A market shop with its current offers.
class ShopTracker {
public:
	const Shop* shop = nullptr;
	std::uint64_t lastRefresh = 0;
	std::vector<std::shared_ptr<ShopItemTracker>> shopItemTrackers;
};


// A bought reward card with the payouts it has left.
class RewardCardTracker {
public:
	explicit RewardCardTracker(const RewardCard* newRewardCard);

	bool Active() const;
	// A purchase of the card: its payouts are added to those left, and an
	// idle card pays its first at once.
	void UnlockCard();
	// Pay out one reward, when any are left.
	void ClaimReward();
	// Pay out when the card's interval has passed.
	void CheckTimer();

public:
	const RewardCard* rewardCard = nullptr;
	int rewardsLeft = 0;
	std::uint64_t lastRewardTime = 0;
};


// Which set of daily login rewards runs and which day of it is next.
class DailyRewardsTracker {
public:
	explicit DailyRewardsTracker(const DailyRewards* newDailyRewards);

public:
	const DailyRewards* dailyRewards = nullptr;
	int currentDay = 0;
};
