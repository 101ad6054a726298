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
	QuestTracker() = default;
	explicit QuestTracker(const Quest* newQuest);

	// The progress shown and saved: exactly the target once the reward is
	// claimed (whatever was counted), else what was counted.
	int Quantity() const;
	void SetQuantity(int value);
	bool RewardClaimed() const;
	void SetRewardClaimed(bool value);
	// Claimed, or counted up to the target; a target of 0 is complete from the start.
	bool Completed() const;
	// The count the quest asks for: the number of quests listed for a quest
	// that counts claims of others, its quantity otherwise; 0 without a quest.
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


// A bought reward card with the payouts it has left: idle (nothing left, no
// stamp) until bought, running while payouts are left, idle again after the
// last one.
class RewardCardTracker {
public:
	explicit RewardCardTracker(const RewardCard* newRewardCard);

	// Payouts are left.
	bool Active() const;
	int RewardsLeft() const;
	std::uint64_t LastRewardTime() const;
	// Seconds until the card's interval has run since the last payout;
	// negative once it has.
	float RemainingSeconds() const;

	// A purchase: adds the card's payouts and, when the card was idle, pays
	// the first at once; bought while running it only lasts longer.
	void UnlockCard();
	// One payout, when any are left and there is a card: the card's rewards,
	// the VIP level's bonus for this card (through ClaimCardReward), and a
	// payout popup queued for this card.
	void ClaimReward();
	// A payout when the card's interval has passed.
	void CheckTimer();
	// Forgets the time of the last payout.
	void LockCard();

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
