// The bus of everything outside battle: screens, their rows and popups, the
// game model and the platform adapters announce what happened here, and
// whoever is listening at that moment reacts. Senders never know their
// listeners, so a screen that is not active simply misses an event and reads
// the current state from GameController when it comes back; the state itself
// always stays there.
//
// Each event is a static engine::Event named after what happened
// (OnBattleCompleted); its raise method is the verb beside it
// (CompleteBattle). Listeners subscribe when they become active and keep the
// connections: disconnecting them on deactivation, or destroying the
// listener, ends the subscription, so an inactive or freed object is never
// called, not even by a raise already under way.
//
// Arguments: definitions from the design data come as const pointers, player
// state records, battle units and widgets as plain pointers, value records as
// const references. The bus never owns or copies any of them.
#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <vector>

namespace engine {
class Object;
}

class Ability;
class ArmoryItemEntry2;
class BattleItem;
class CollectionItem;
class CombatDie;
struct Cost;
class Currency;
class DropReward;
class EnemyGroup;
class EnemyGroupTracker;
class EnemyUnit;
class GachaItem;
class GenericPopup;
class IAPItem;
class Item;
class ItemShardReward;
class ItemType;
class ItemTypeRarity;
class Language;
class LootLevel;
class PlayerLevel;
class Quest;
class Reward;
class RewardCard;
class ShardItem;
class Shop;
class ShopItemTracker;
class StageUnitTracker;
class Stat;
class StatusEffect;
class StoreItem;
class TabEntry;
class Trait;
class UnitController;
class UnitInstance;
class VIPLevel;
enum class StoreTab : int;



class EventManager {
public:
	// A template of screen objects, as Engine::Instantiate builds it.
	using ObjectTemplate = std::function<engine::Object*(engine::Object* parent)>;

	// Only static members: there is nothing to construct.
	EventManager() = delete;

	// Store tabs and in-app purchases: the purchase adapter answers
	// OnIAPSelected and reports how the purchase goes.
	static inline engine::Event<StoreTab> OnStoreSelected;
	static void SelectStore(StoreTab storeTab);
	static inline engine::Event<const IAPItem*> OnIAPSelected;
	static void SelectIAP(const IAPItem* iapItem);
	static inline engine::Event<> OnIapProcessStarted;
	static void StartIapProcess();
	static inline engine::Event<> OnIapProcessEnded;
	static void EndIapProcess();
	static inline engine::Event<const IAPItem*> OnIapPurchased;
	static void PurchaseIap(const IAPItem* iapItem);

	// Heroes picked in lists, and a run's heroes in the stage armory.
	static inline engine::Event<UnitInstance*> OnUnitSelected;
	static void SelectUnit(UnitInstance* selectedUnit);
	static inline engine::Event<UnitInstance*> OnUnitDeselected;
	static void DeselectUnit(UnitInstance* deselectedUnit);
	static inline engine::Event<StageUnitTracker*> OnStageUnitSelected;
	static void SelectStageUnit(StageUnitTracker* selectedUnit);
	static inline engine::Event<StageUnitTracker*> OnStageUnitDeselected;
	static void DeselectStageUnit(StageUnitTracker* deselectedUnit);
	static inline engine::Event<StageUnitTracker*, const BattleItem*> OnStageUnitUpdated;
	static void UpdateStageUnit(StageUnitTracker* stageUnitTracker, const BattleItem* battleItem);

	// Something in the wallet or the inventory changed: counters on screen
	// reread it, and the game saves.
	static inline engine::Event<> OnQuantityUpdate;
	static void QuantityUpdated();
	// The save has something to tell the player (queued in the popup queue):
	// the screen that is up shows it as soon as no popup is open.
	static inline engine::Event<> OnSaveNoticeQueued;
	static void QueueSaveNotice();

	// Abilities picked for their details, outside battle and in it.
	static inline engine::Event<const Ability*> OnAbilitySelected;
	static void SelectAbility(const Ability* ability);
	static inline engine::Event<StageUnitTracker*, const Ability*> OnStageUnitAbilitySelected;
	static void SelectStageUnitAbility(StageUnitTracker* stageUnitTracker, const Ability* ability);
	static inline engine::Event<UnitController*, const Ability*> OnUnitAbilitySelected;
	static void SelectUnitAbility(UnitController* unitController, const Ability* ability);

	// Items, their collection records and rewards picked in lists, and
	// equipment chosen.
	static inline engine::Event<const Item*> OnItemSelected;
	static void SelectItem(const Item* selectedItem);
	static inline engine::Event<CollectionItem*> OnCollectionItemSelected;
	static void SelectCollectionItem(CollectionItem* collectionItem);
	static inline engine::Event<CollectionItem*> OnCollectionItemUpgraded;
	static void UpgradeCollectionItem(CollectionItem* collectionItem);
	static inline engine::Event<ArmoryItemEntry2*> OnArmoryItemSelected;
	static void SelectArmoryItem(ArmoryItemEntry2* armoryItemEntry);
	static inline engine::Event<const Item*> OnItemDeselected;
	static void DeselectItem(const Item* deselectedItem);
	static inline engine::Event<const ItemShardReward*> OnItemShardRewardSelected;
	static void SelectItemShardReward(const ItemShardReward* itemShardReward);
	static inline engine::Event<const DropReward*> OnDropRewardSelected;
	static void SelectDropReward(const DropReward* dropReward);
	static inline engine::Event<const ShardItem*> OnShardItemSelected;
	static void SelectShardItem(const ShardItem* shardItem);
	static inline engine::Event<const ShardItem*> OnShardItemOpened;
	static void OpenShardItem(const ShardItem* shardItem);
	static inline engine::Event<const BattleItem*> OnItemEquipped;
	static void EquipItem(const BattleItem* item);
	static inline engine::Event<const BattleItem*> OnItemEquipConfirmed;
	static void ConfirmEquipItem(const BattleItem* item);
	static inline engine::Event<const Currency*> OnCurrencySelected;
	static void SelectCurrency(const Currency* currency);
	static inline engine::Event<const Item*> OnCraftingItemSelected;
	static void SelectCraftingItem(const Item* selectedItem);
	static inline engine::Event<const ItemType*> OnItemTypeSelected;
	static void SelectItemType(const ItemType* selectedItemType);
	static inline engine::Event<const ItemTypeRarity*> OnItemTypeRaritySelected;
	static void SelectedItemTypeRarity(const ItemTypeRarity* selectedItemTypeRarity);

	// Chests.
	static inline engine::Event<const GachaItem*> OnGachaItemSelected;
	static void SelectGachaItem(const GachaItem* gachaItemSelected);
	static inline engine::Event<const GachaItem*, const Cost&> OnGachaItemPurchased;
	static void PurchaseGachaItem(const GachaItem* gachaItem, const Cost& cost);
	static inline engine::Event<const GachaItem*> OnGachaItemOpened;
	static void OpenGachaItem(const GachaItem* gachaItem);
	static inline engine::Event<> OnGachaContainerOpened;
	static void OpenGachaContainer();

	// Popups and tooltips opening and closing.
	static inline engine::Event<> OnPopupOpened;
	static void OpenPopup();
	static inline engine::Event<> OnPopupClosed;
	static void ClosePopup();
	static inline engine::Event<> OnSettingsPopupOpened;
	static void OpenSettingsPopup();
	static inline engine::Event<> OnSettingsPopupClosed;
	static void CloseSettingsPopup();
	static inline engine::Event<> OnPlayerLevelUpClosed;
	static void ClosePlayerLevelUp();
	static inline engine::Event<> OnTooltipOpened;
	static void OpenTooltip();
	static inline engine::Event<> OnTooltipClosed;
	static void CloseTooltip();
	static inline engine::Event<> OnSettingsTooltipOpened;
	static void OpenSettingsTooltip();
	static inline engine::Event<> OnSettingsTooltipClosed;
	static void CloseSettingsTooltip();

	// Player and hero progression.
	static inline engine::Event<> OnUnitUnlocked;
	static void UnlockUnit();
	static inline engine::Event<> OnPlayerLevelIncreased;
	static void IncreasePlayerLevel();
	static inline engine::Event<const PlayerLevel*> OnPlayerLevelReached;
	static void ReachPlayerLevel(const PlayerLevel* playerLevel);
	static inline engine::Event<> OnVIPLevelIncreased;
	static void IncreaseVIPLevel();

	// Items gained or made, and item lists asked to recount what they show.
	static inline engine::Event<const Item*, int> OnItemCollected;
	static void CollectItem(const Item* item, int quantity);
	static inline engine::Event<const Item*> OnItemCrafted;
	static void CraftItem(const Item* item);
	static inline engine::Event<> OnItemQuantitiesUpdated;
	static void UpdateItemQuantities();
	static inline engine::Event<> OnItemAvailableQuantitiesUpdated;
	static void UpdateItemAvailableQuantities();
	static inline engine::Event<> OnItemCraftingQuantitiesUpdated;
	static void UpdateItemCraftingQuantities();
	static inline engine::Event<> OnItemDisassembledQuantitiesUpdated;
	static void UpdateItemDisassembledQuantities();
	static inline engine::Event<> OnNoQuantitiesDeactivated;
	static void DeactivateNoQuantities();
	static inline engine::Event<> OnNoQuantitiesDisabled;
	static void DisableNoQuantities();

	// Spending, and payments that failed for want of energy or currency.
	static inline engine::Event<const Currency*, int> OnCurrencySpent;
	static void SpendCurrency(const Currency* currency, int quantity);
	static inline engine::Event<> OnNotEnoughEnergy;
	static void NeedEnergy();
	static inline engine::Event<const Currency*> OnNotEnoughCurrency;
	static void NeedCurrency(const Currency* currency);

	// Levels reached, quests and the vault.
	static inline engine::Event<const LootLevel*> OnLootLevelReached;
	static void ReachLootLevel(const LootLevel* lootlevel);
	static inline engine::Event<const VIPLevel*> OnVIPLevelReached;
	static void ReachVIPLevel(const VIPLevel* vipLevel);
	static inline engine::Event<> OnQuestUpdated;
	static void UpdateQuest();
	static inline engine::Event<const Quest*> OnQuestCompleted;
	static void CompleteQuest(const Quest* quest);
	static inline engine::Event<> OnLootQuestsRefreshed;
	static void RefreshLootQuests();
	// The daily refresh has run to its end: the day's tasks, shops, defense
	// runs, reward-card payouts and login reward are the new day's.
	static inline engine::Event<> OnDailyRefreshed;
	static void RefreshDaily();
	static inline engine::Event<> OnVaultCollected;
	static void CollectFromVault();

	// Market, store and rewards.
	static inline engine::Event<ShopItemTracker*> OnShopItemSelected;
	static void SelectShopItem(ShopItemTracker* shopItemTracker);
	static inline engine::Event<ShopItemTracker*> OnShopItemBought;
	static void BuyShopItem(ShopItemTracker* shopItemTracker);
	static inline engine::Event<> OnShopItemPurchased;
	static void PurchaseShopItem();
	static inline engine::Event<const StoreItem*> OnStoreItemSelected;
	static void SelectStoreItem(const StoreItem* storeItem);
	static inline engine::Event<const StoreItem*> OnStoreItemPurchased;
	static void PurchaseStoreItem(const StoreItem* storeItem);
	static inline engine::Event<const std::vector<Reward>&> OnRewardsClaimed;
	static void ClaimRewards(const std::vector<Reward>& rewards);
	static inline engine::Event<const Cost&> OnCostSpent;
	static void SpendCost(const Cost& cost);
	static inline engine::Event<> OnGachaItemFree;
	static void FreeGachaItem();
	static inline engine::Event<const Shop*> OnShopSelected;
	static void SelectShop(const Shop* shop);

	// Stages and battles finished.
	static inline engine::Event<> OnStageCompleted;
	static void CompleteStage();
	static inline engine::Event<> OnBattleCompleted;
	static void CompleteBattle();

	// A screen object, traits and stats picked for their details.
	static inline engine::Event<engine::Object*> OnSceneObjectSelected;
	static void SelectSceneObject(engine::Object* sceneObject);
	static inline engine::Event<const Trait*> OnTraitSelected;
	static void SelectTrait(const Trait* trait);
	static inline engine::Event<const Stat*> OnStatSelected;
	static void SelectStat(const Stat* stat);
	static inline engine::Event<const Stat*, StageUnitTracker*> OnStageUnitStatSelected;
	static void SelectStageUnitStat(const Stat* stat, StageUnitTracker* stageUnitTracker);
	static inline engine::Event<const Stat*, UnitController*> OnUnitStatSelected;
	static void SelectUnitStat(const Stat* stat, UnitController* unitController);

	// Filter tabs of the item lists.
	static inline engine::Event<TabEntry*> OnTabSelected;
	static void SelectTab(TabEntry* tabEntry);
	static inline engine::Event<TabEntry*> OnTabEnabled;
	static void EnableTab(TabEntry* tabEntry);
	static inline engine::Event<> OnAllTabsSelected;
	static void SelectAllTabs();

	// The generic popup confirmed, the pause ended, a hero evolved.
	static inline engine::Event<const GenericPopup*> OnGenericOkTapped;
	static void TapGenericOk(const GenericPopup* genericPopup);
	static inline engine::Event<> OnGameUnpaused;
	static void UnpauseGame();
	static inline engine::Event<> OnHeroEvolved;
	static void EvolveHero();

	// The campaign map: enemies, dice and the battle about to start.
	static inline engine::Event<const EnemyUnit*> OnEnemyUnitSelected;
	static void SelectEnemyUnit(const EnemyUnit* enemyUnit);
	static inline engine::Event<const CombatDie*> OnCombatDiceSelected;
	static void SelectCombatDice(const CombatDie* combatDie);
	static inline engine::Event<const EnemyGroup*> OnEnemyGroupSelected;
	static void SelectEnemyGroup(const EnemyGroup* enemyGroup);
	static inline engine::Event<EnemyGroupTracker*> OnEnemyGroupTrackerSelected;
	static void SelectEnemyGroupTracker(EnemyGroupTracker* enemyGroupTracker);
	static inline engine::Event<EnemyGroupTracker*> OnBattleStarted;
	static void StartBattle(EnemyGroupTracker* enemyGroupTracker);

	// Refreshes, ads and reward cards.
	static inline engine::Event<> OnShopRefreshed;
	static void RefreshShop();
	static inline engine::Event<> OnAdWatched;
	static void WatchAd();
	static inline engine::Event<const RewardCard*> OnCardRewardClaimed;
	static void ClaimCardReward(const RewardCard* rewardCard);
	static inline engine::Event<> OnPopupQueueAdded;
	static void AddPopupQueue();
	static inline engine::Event<> OnArmorySelected;
	static void SelectArmory();

	// Screens that need a tooltip built from a template. The subscriber builds
	// it, hidden, in its tooltip layer and writes it into the second argument
	// (null for an empty template); the raise returns what the last subscriber
	// wrote, or null when nobody listens.
	static inline engine::Event<const ObjectTemplate&, engine::Object*&> OnTooltipCreated;
	static engine::Object* CreateTooltip(const ObjectTemplate& tooltip);
	static inline engine::Event<const ObjectTemplate&, engine::Object*&> OnSettingsTooltipCreated;
	static engine::Object* CreateSettingsTooltip(const ObjectTemplate& tooltip);

	// Gem card tooltip, status effects, defense stages and the dice in use.
	static inline engine::Event<> OnGemCardTooltipOpened;
	static void OpenGemCardTooltip();
	static inline engine::Event<const StatusEffect*> OnStatusEffectSelected;
	static void SelectStatusEffect(const StatusEffect* statusEffect);
	static inline engine::Event<> OnDefenseStageGenerated;
	static void GenerateDefenseStage();
	static inline engine::Event<> OnCombatDiceEquipped;
	static void EquipCombatDice();

	// Nothing raises these two, so they have no raise method.
	static inline engine::Event<> OnSuccessfulIapPurchase;
	static inline engine::Event<> OnSuccessfulStorePurchase;

	// Revives, languages, defenses, and the last counters of the quests.
	static inline engine::Event<> OnTeamRevived;
	static void ReviveTeam();
	static inline engine::Event<const Language*> OnLanguageSelected;
	static void SelectLanguage(const Language* language);
	static inline engine::Event<> OnLanguageUpdated;
	static void UpdateLanguage();
	static inline engine::Event<> OnDefensesRefreshed;
	static void RefreshDefenses();
	static inline engine::Event<> OnItemUpgraded;
	static void UpgradeItem();
	static inline engine::Event<> OnHeroUnlocked;
	static void UnlockHero();
	static inline engine::Event<const EnemyUnit*> OnEnemyUnitDefeated;
	static void DefeatEnemyUnit(const EnemyUnit* enemyUnit);
	static inline engine::Event<const BattleItem*, const BattleItem*> OnItemReplaced;
	static void ReplaceItem(const BattleItem* item1, const BattleItem* item2);
};
