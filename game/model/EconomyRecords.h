// The economy's definitions as far as start-up and the lookups by id need
// them: chests, market shops and their offers, reward cards, daily rewards,
// quests. The economy screens grow them.
#pragma once

#include "game/model/ProbabilityList.h"
#include "game/model/ValueRecords.h"

#include <string>
#include <vector>

class LocaleText;
class ProbabilityList;

// One chest.
class GachaItem {
public:
	// Identity.
	int id = 0;
	std::string name;

	const LocaleText* gachaName = nullptr;
	const LocaleText* gachaDesc = nullptr;
	// Price when the player holds too few keys, and the keys one opening takes.
	Cost cost;
	Cost keyCost;
	// Period after which a free opening becomes available; zero: never free.
	TimeQuantity freePullFrequency;
	// An opening draws one reward from each table that is set.
	const ProbabilityList* leftReward = nullptr;
	const ProbabilityList* centerReward = nullptr;
	const ProbabilityList* rightReward = nullptr;
	// On a tutorial chest, the real chest it stands for.
	const GachaItem* baseGacha = nullptr;
};


// One market offer.
class ShopItem {
public:
	// Identity.
	int id = 0;
	std::string name;

	Cost cost;
	Reward reward;
};


struct ShopItemProbability {
	const ShopItem* shopItem = nullptr;
	float probability = 0.f;
};


// The weighted candidates of one offer slot of a shop.
struct ShopItemList {
	std::vector<ShopItemProbability> shopItems;
};


// One market shop.
class Shop {
public:
	// Identity.
	int id = 0;
	std::string name;

	Icon icon;
	TimeQuantity refreshTime;
	// One offer slot each.
	std::vector<ShopItemList> shopItemLists;
};


// A bought card that pays its rewards out over time.
class RewardCard {
public:
	// Identity.
	int id = 0;
	std::string name;

	const LocaleText* cardName = nullptr;
	const LocaleText* cardDesc = nullptr;
	Icon icon;
	// Payouts one purchase adds, the interval between them, what each pays.
	int rewardQuantity = 0;
	TimeQuantity rewardFrequency;
	std::vector<Reward> rewards;
};


// Extra rewards of a card's payouts while the player holds a VIP level.
struct RewardCardBonus {
	const RewardCard* rewardCard = nullptr;
	std::vector<Reward> rewards;
};


// One set of daily login rewards, one reward per day in day order.
class DailyRewards {
public:
	// Identity.
	int id = 0;
	std::string name;

	std::vector<Reward> rewards;
};


// One task: a daily task or, as Achievement, a lasting goal.
class Quest {
public:
	virtual ~Quest() = default;

	// Identity.
	int id = 0;
	std::string name;

	const LocaleText* questDesc = nullptr;
	// The target count.
	int quantity = 0;
	// Granted when a daily task is claimed.
	std::vector<Reward> rewards;
};


class Achievement : public Quest {
public:
	// The id under which the achievements service records it.
	std::string achievementId;
};


// A rarity of quests.
class QuestRarity {
public:
	// Identity.
	int id = 0;
	std::string name;

	std::vector<RewardListProbability> rewards;
};
