// The economy's definitions as far as start-up and the lookups by id need
// them: chests, market shops and their offers, reward cards, daily rewards,
// quests. The economy screens grow them.
#pragma once

#include "game/model/ProbabilityList.h"
#include "game/model/ValueRecords.h"

#include <string>
#include <vector>

class Currency;
class EnemyUnit;
class Item;
class ItemType;
class LocaleText;
class LootLevel;
class ProbabilityList;
class Rarity;
class VIPLevel;

// One chest.
class GachaItem {
public:
	// Identity.
	int id = 0;
	std::string name;

	const LocaleText* gachaName = nullptr;
	const LocaleText* gachaDesc = nullptr;
	// The chest's art, paths under art/: lid and body with their glows, and
	// the glow shown while it opens.
	std::string chestTop;
	std::string chestTopGlow;
	std::string chestBottom;
	std::string chestBottomGlow;
	std::string openGlow;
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
	// What advances a quest; the quest engine has one rule per type.
	enum class QuestType {
		None = 0,
		CollectItem = 1,
		CollectItemType = 2,
		CollectRarity = 3,
		CraftItem = 4,
		CraftItemType = 5,
		CraftItemRarity = 6,
		DoGacha = 7,
		SpendCurrency = 8,
		PlayerLevel = 9,
		LootLevel = 10,
		VIPLevel = 11,
		PurchaseShopItem = 12,
		CompleteQuests = 13,
		CollectFromVault = 14,
		WatchAd = 15,
		WinBattles = 16,
		WinStages = 17,
		EquipItem = 18,
		CompleteStage = 19,
		DefeatEnemy = 20,
		UpgradeItem = 21,
		UnlockHeroes = 22,
		EvolveHero = 23,
		ForgeRarity = 24
	};

	virtual ~Quest() = default;

	// The count a tracker must reach: the quests listed for CompleteQuests,
	// quantity for every other type.
	int Target() const;

	// Identity.
	int id = 0;
	std::string name;

	QuestType questType = QuestType::None;
	const LocaleText* questDesc = nullptr;
	// The target count, or the threshold a player value must reach.
	int quantity = 0;
	// What the rules of the types match against; an empty filter matches
	// only an event that carries nothing either.
	const Item* item = nullptr;
	const ItemType* itemType = nullptr;
	const Rarity* rarity = nullptr;
	const GachaItem* gachaItem = nullptr;
	const Currency* currency = nullptr;
	const LootLevel* lootLevel = nullptr;
	const VIPLevel* vipLevel = nullptr;
	// Granted when a daily task is claimed.
	std::vector<Reward> rewards;
	// The daily tasks a CompleteQuests quest counts claims of; one listed
	// twice counts twice.
	std::vector<const Quest*> quests;
	const EnemyUnit* enemyUnit = nullptr;
};


class Achievement : public Quest {
public:
	// The id under which the achievements service records it.
	std::string achievementId;
};


// A weighted quest of a rarity.
struct QuestProbability {
	const Quest* quest = nullptr;
	float probability = 0.f;
};


// A rarity of quests: the quests drawn at that rarity, the reward bundles
// they pay and how long one runs.
class QuestRarity {
public:
	// Identity.
	int id = 0;
	std::string name;

	std::vector<QuestProbability> lootQuests;
	std::vector<RewardListProbability> rewards;
	TimeQuantity duration;
};


// A weighted quest rarity.
struct QuestRarityProbability {
	const QuestRarity* questRarity = nullptr;
	float probability = 1.f;
};


struct QuestRarityPool {
	std::vector<QuestRarityProbability> questRarityProbabilities;
};


// A loot level: an hourly income of gold and hero experience, and the
// quests drawn at it by rarity. Levels chain through nextLevel.
class LootLevel {
public:
	// Identity.
	int id = 0;
	std::string name;

	const LocaleText* levelName = nullptr;
	int level = 0;
	Cost goldPerHour;
	Cost unitXpPerHour;
	std::vector<QuestRarityProbability> questRarities;
	QuestRarityPool questRarityPool;
	std::vector<Reward> unlockRewards;
	Cost unlockRequirements;
	const LootLevel* nextLevel = nullptr;
};


// How the purchase service sells a product.
enum class ProductType {
	Consumable = 0,
	NonConsumable = 1,
	Subscription = 2
};


// One product bought with real money: what the purchase service knows it by
// and what it grants.
class IAPItem {
public:
	// Identity.
	int id = 0;
	std::string name;

	const LocaleText* iapName = nullptr;
	const LocaleText* iapDesc = nullptr;
	std::string purchaseID;
	// The identifier the purchase service is asked for and reports back.
	std::string androidPurchaseId;
	std::string iosPurchaseId;
	ProductType productType = ProductType::Consumable;
	// Shown as a plain number when no purchase service can give a price.
	float price = 0.f;
	Icon icon;
	std::vector<Reward> rewards;
	const RewardCard* rewardCard = nullptr;
};


// One row of the store: a product bought with real money (iapItem) or with
// a game currency (cost), and the amounts its row shows.
class StoreItem {
public:
	// Identity.
	int id = 0;
	std::string name;

	const LocaleText* shopItemName = nullptr;
	const LocaleText* shopItemDesc = nullptr;
	Icon icon;
	// The currency whose icon the row shows beside its amounts.
	const Currency* currencyIcon = nullptr;
	int currencyAmount = 0;
	int vipAmount = 0;
	const IAPItem* iapItem = nullptr;
	Cost cost;
	std::vector<Reward> rewards;
	const RewardCard* rewardCard = nullptr;
};
