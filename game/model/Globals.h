// The design-data root: the lists of every definition, the named currencies
// and levels, and the tuning values. The loader fills the lists that hold
// every definition of a kind from the content files, in file order (the
// player's lists are aligned with them); globals.json sets the rest. Nothing
// changes it while the game runs.
#pragma once

#include "game/model/CombatEnums.h"
#include "game/model/ValueRecords.h"

#include <array>
#include <string>
#include <vector>

class Achievement;
class Adventurer;
class BattleItem;
class CombatDie;
class Currency;
class DailyRewards;
class DefenseStage;
class DropReward;
class EnemyGroup;
class GachaItem;
class IAPItem;
class ItemContainer;
class Item;
class ItemShard;
class ItemShardReward;
class ItemType;
class Language;
class LocaleText;
class PersistentEffect;
class PlayerLevel;
class Quest;
class QuestRarity;
class RewardCard;
class RewardList;
class Shop;
class ShopItem;
class ShardItem;
class Stage;
class StatusEffect;
class StoreItem;
class Trait;
class Tutorial;
struct ItemTypeCollection;
class UnitShard;
class VIPLevel;

// The looping visual a unit carrying a lasting effect of a status type
// shows, by the name of its recipe in the battle's visual library.
struct StatusEffectVFX {
	std::string vfx;
	StatusEffectType statusEffectType = StatusEffectType::None;
};

class Globals {
public:
	// Evolution levels run from 1 to 7; evoLevels has one growth factor each.
	static constexpr int EvolutionLevels = 7;
	// Equipment slots: itemTypes gives the type of each.
	static constexpr int ItemSlots = 5;

	// The highest level of the player-level chain; 0 without levels.
	int MaxPlayerLevel() const;
	// The visual of the first statusEffectVFX entry of a type; none for None
	// or a type without one.
	const std::string* GetStatusEffectVFX(StatusEffectType type) const;

public:
	// Items. itemTypes holds the equipment types in slot order; the lists of
	// kinds hold every definition of that kind. currencies holds the wallet's
	// currencies (every Currency that is neither an item nor a unit shard),
	// inventory every item of the other kinds.
	std::vector<const ItemType*> itemTypes;
	const ItemType* consumableItemType = nullptr;
	std::vector<const Currency*> currencies;
	std::vector<const BattleItem*> battleItems;
	std::vector<const UnitShard*> unitShards;
	std::vector<const ItemShard*> itemShards;
	std::vector<const ShardItem*> shardItems;
	std::vector<const Item*> inventory;
	std::vector<const QuestRarity*> questRarities;
	std::vector<const DropReward*> dropRewards;
	std::vector<const ItemShardReward*> itemShardRewards;
	std::vector<const RewardCard*> rewardCards;
	// Equipment a new player owns.
	std::vector<const BattleItem*> startingItems;
	// Value gained per collection level above 1.
	float itemLevelStatBonus = 0.05f;

	// Named currencies; each is also in currencies.
	const Currency* playerXP = nullptr;
	const Currency* pveEnergy = nullptr;
	const Currency* hardCurrency = nullptr;
	const Currency* softCurrency = nullptr;
	const Currency* unitXP = nullptr;
	const Currency* vipPoints = nullptr;
	const Currency* lootXP = nullptr;
	const Currency* itemTokens = nullptr;
	const Currency* combatTokens = nullptr;
	const Currency* basicChestKey = nullptr;
	const Currency* premiumChestKey = nullptr;
	const Currency* heroicChestKey = nullptr;

	// Text colours: plain values, sufficient amounts, missing amounts and
	// impaired stats, neutral highlights; then the design's other colours,
	// which the data keeps for its screens.
	Color defaultTextColor;
	Color greenTextColor;
	Color redTextColor;
	Color whiteTextColor;
	Color damageTextColor;
	Color blueTextColor;
	Color gemTextColor;
	Color goldTextColor;
	Color orangeTextColor;
	Color testColor;

	// Languages: the one used when neither the stored choice nor the device
	// language is available, and every selectable one.
	const Language* defaultLanguage = nullptr;
	std::vector<const Language*> languages;

	// Player progression and timers.
	TimeQuantity pveEnergyRechargeRate;
	const PlayerLevel* defaultPlayerLevel = nullptr;
	TimeQuantity dailyTasksRefreshTime;
	std::vector<int> playerLevelUpCosts;
	std::vector<const PlayerLevel*> playerLevels;
	std::vector<const Quest*> dailyTasks;
	std::vector<const Achievement*> achievements;
	std::vector<const DailyRewards*> dailyRewards;

	// Heroes: the level cap, the heroes a new player has, every hero, and the
	// growth and cost tables. levelUpCosts entry L - 1 raises a hero from
	// level L; evoCosts entry e is the step from evolution e to e + 1.
	int maxHeroLevel = 0;
	std::vector<const Adventurer*> startingHeroes;
	std::vector<const Adventurer*> adventurers;
	int criticalAbilityUnlockLevel = 0;
	std::array<float, EvolutionLevels> evoLevels{};
	std::vector<LevelUpCost> levelUpCosts;
	std::vector<EvoCost> evoCosts;

	// Stages and enemies. stages is the campaign in play order.
	const Stage* defenseStageUnlock = nullptr;
	const Stage* challengeModifierUnlock = nullptr;
	int dailyDefenseStageCompletions = 2;
	TimeQuantity defenseStageTimer;
	std::vector<const Stage*> stages;
	std::vector<const DefenseStage*> defenseStages;
	std::vector<const EnemyGroup*> enemyGroups;
	std::vector<const Trait*> enemyTraits;
	// Price of a revive by revives used so far, capped at the last entry.
	std::vector<Cost> reviveCosts;
	std::vector<float> battleScaling;
	std::vector<const CombatDie*> combatDice;
	const CombatDie* startingDice = nullptr;
	Cost defenseRefreshCost;
	// Round thresholds of the stage-complete stars and their token rewards.
	std::vector<int> battleMaxRounds;
	std::vector<Reward> battleTokenRewards;

	// Combat presentation and rules.
	float minFontSize = 10.f;
	float maxFontSize = 18.f;
	float baseMinDamage = 90.f;
	float baseMaxDamage = 700.f;
	std::vector<StatusEffectVFX> statusEffectVFX;
	float baseCritBonus = 0.f;
	const PersistentEffect* critEffect = nullptr;
	const PersistentEffect* stunEffect = nullptr;
	const LocaleText* missText = nullptr;
	const LocaleText* stunnedText = nullptr;
	const LocaleText* rootedText = nullptr;
	const LocaleText* blindedText = nullptr;
	const LocaleText* unkillableText = nullptr;
	const LocaleText* blockedText = nullptr;
	// Price of a hero's next equipment item by the number already equipped.
	std::vector<int> equipCosts;
	std::vector<const StatusEffect*> statusEffects;
	float turnPause = 1.f;
	float moveTime = 0.25f;
	float movePause = 0.5f;
	float movePhasePause = 0.5f;
	std::vector<const LocaleText*> combatTips;
	const Stage* fastForwardStageUnlock = nullptr;

	// Store, market, forge, chests, ads.
	TimeQuantity starterPackDuration;
	TimeQuantity requestReviewDuration;
	const Shop* defaultShop = nullptr;
	std::vector<const Shop*> shops;
	std::vector<const ShopItem*> shopItems;
	int forgeUnlockLevel = 1;
	const ItemType* startingItemType = nullptr;
	int armoryRefreshCost = 0;
	int armoryRefreshCostIncrease = 0;
	// The offer the market's tutorial has the player buy (its shop's list must
	// always draw it), and the gold the tutorial gives for it.
	const ShopItem* marketTutorialShopItem = nullptr;
	Reward marketTutorialGold;
	std::vector<const ItemTypeCollection*> itemTypeCollections;
	// The chests the chest screen lists, and the ones it lists while the
	// chest tutorial runs (none of these is among the first); the tutorial's
	// two chests, which its buttons open for free.
	std::vector<const GachaItem*> gachaItems;
	std::vector<const GachaItem*> tutorialGachaItems;
	const GachaItem* tutorialBasicGacha = nullptr;
	const GachaItem* tutorialPremiumGacha = nullptr;
	std::vector<const ItemContainer*> itemContainers;
	// Products bought with real money, and the store's rows on its gems and
	// gold tabs.
	std::vector<const IAPItem*> iapItems;
	std::vector<const StoreItem*> gemStoreItems;
	std::vector<const StoreItem*> goldStoreItems;
	// The bundle the starter-pack offer sells.
	const IAPItem* starterPackIap = nullptr;
	// One reward list per month, January first.
	std::array<const RewardList*, 12> monthlyRewards{};
	const VIPLevel* defaultVIPLevel = nullptr;
	std::vector<const VIPLevel*> vipLevels;
	int dailyMaxAds = 0;
	Reward watchAdReward;
	Cost purchaseEnergyCost;
	Reward purchaseEnergyReward;

	// Tutorials: every one, then the named ones.
	std::vector<const Tutorial*> tutorials;
	const Tutorial* stageTutorial = nullptr;
	const Tutorial* stageInfoTutorial = nullptr;
	const Tutorial* firstCombatTutorial = nullptr;
	const Tutorial* secondCombatTutorial = nullptr;
	const Tutorial* armoryTutorial = nullptr;
	const Tutorial* bossTutorial = nullptr;
	const Tutorial* bossBattleTutorial = nullptr;
	const Tutorial* basicChestTutorial = nullptr;
	const Tutorial* premiumChestTutorial = nullptr;
	const Tutorial* unlockHeroTutorial = nullptr;
	const Tutorial* levelUpHeroTutorial = nullptr;
	const Tutorial* marketTutorial = nullptr;
	const Tutorial* dailyTasksTutorial = nullptr;
	const Tutorial* inventoryTutorial = nullptr;
	const Tutorial* heroicChestTutorial = nullptr;
	const Tutorial* conditionsTutorial = nullptr;
	const Tutorial* secondStageTutorial = nullptr;

	// Items the debug armory loads, one per slot.
	const BattleItem* debugWeapon = nullptr;
	const BattleItem* debugArmor = nullptr;
	const BattleItem* debugArtifact = nullptr;
	const BattleItem* debugGear = nullptr;
	const BattleItem* debugTrinket = nullptr;
	// The developers' cheat popup: the hero it unlocks, also when it skips
	// the tutorials, and the reward it grants then.
	const Adventurer* debugMage = nullptr;
	Reward debugGoldReward;
};
