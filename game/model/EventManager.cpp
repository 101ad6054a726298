/*
 * Turns each call into one Raise on the matching static event, with the arguments passed on in the
 * order received and without a check, so a null or a zero reaches the listeners as it came.
 * Listeners run inside the call: the two tooltip creators depend on this, since they return what a
 * listener wrote during the raise. A sender therefore finishes its own change first and raises
 * afterwards, or listeners read the old state. CompleteBattle alone looks for subscribers first
 * and logs what it finds. GameController, while enabled, ties several of these events to saving,
 * purchases, ads, reward cards and the language.
 */
#include "game/model/EventManager.h"

#include "engine/platform/Log.h"



// StoreTab can be passed by value although the header only declares it, because that declaration
// fixes its underlying type as int. Its enumerators are not known here.
void EventManager::SelectStore(StoreTab storeTab)
{
	OnStoreSelected.Raise(storeTab);
}



// More than a highlight in a list: GameController hands the item to its purchases as soon as this
// is raised.
void EventManager::SelectIAP(const IAPItem* iapItem)
{
	OnIAPSelected.Raise(iapItem);
}



// Start and end are two independent events and nothing here pairs or counts them. A listener that
// shows progress from the start on depends on the sender raising EndIapProcess too, also when the
// purchase fails.
void EventManager::StartIapProcess()
{
	OnIapProcessStarted.Raise();
}



void EventManager::EndIapProcess()
{
	OnIapProcessEnded.Raise();
}



void EventManager::PurchaseIap(const IAPItem* iapItem)
{
	OnIapPurchased.Raise(iapItem);
}



void EventManager::SelectUnit(UnitInstance* selectedUnit)
{
	OnUnitSelected.Raise(selectedUnit);
}



void EventManager::DeselectUnit(UnitInstance* deselectedUnit)
{
	OnUnitDeselected.Raise(deselectedUnit);
}



void EventManager::SelectStageUnit(StageUnitTracker* selectedUnit)
{
	OnStageUnitSelected.Raise(selectedUnit);
}



void EventManager::DeselectStageUnit(StageUnitTracker* deselectedUnit)
{
	OnStageUnitDeselected.Raise(deselectedUnit);
}



// Carries both the run's hero and the item concerned, so a listener can tell which of several
// heroes to redraw.
void EventManager::UpdateStageUnit(StageUnitTracker* stageUnitTracker, const BattleItem* battleItem)
{
	OnStageUnitUpdated.Raise(stageUnitTracker, battleItem);
}



// Call this after the wallet or inventory has changed. GameController answers with InvokeSave, so
// a change made without this raise requests no save through this event.
void EventManager::QuantityUpdated()
{
	OnQuantityUpdate.Raise();
}



void EventManager::QueueSaveNotice()
{
	OnSaveNoticeQueued.Raise();
}



void EventManager::SelectAbility(const Ability* ability)
{
	OnAbilitySelected.Raise(ability);
}



// The unit comes first and the ability second. The stat counterpart, SelectStageUnitStat, has them
// the other way round, and its listeners take their parameters in that order.
void EventManager::SelectStageUnitAbility(StageUnitTracker* stageUnitTracker, const Ability* ability)
{
	OnStageUnitAbilitySelected.Raise(stageUnitTracker, ability);
}



void EventManager::SelectUnitAbility(UnitController* unitController, const Ability* ability)
{
	OnUnitAbilitySelected.Raise(unitController, ability);
}



void EventManager::SelectItem(const Item* selectedItem)
{
	OnItemSelected.Raise(selectedItem);
}



void EventManager::SelectCollectionItem(CollectionItem* collectionItem)
{
	OnCollectionItemSelected.Raise(collectionItem);
}



// Carries the collection record that was upgraded. UpgradeItem raises a different event without
// arguments, and neither method raises the other's.
void EventManager::UpgradeCollectionItem(CollectionItem* collectionItem)
{
	OnCollectionItemUpgraded.Raise(collectionItem);
}



void EventManager::SelectArmoryItem(ArmoryItemEntry2* armoryItemEntry)
{
	OnArmoryItemSelected.Raise(armoryItemEntry);
}



void EventManager::DeselectItem(const Item* deselectedItem)
{
	OnItemDeselected.Raise(deselectedItem);
}



void EventManager::SelectItemShardReward(const ItemShardReward* itemShardReward)
{
	OnItemShardRewardSelected.Raise(itemShardReward);
}



void EventManager::SelectDropReward(const DropReward* dropReward)
{
	OnDropRewardSelected.Raise(dropReward);
}



void EventManager::SelectShardItem(const ShardItem* shardItem)
{
	OnShardItemSelected.Raise(shardItem);
}



void EventManager::OpenShardItem(const ShardItem* shardItem)
{
	OnShardItemOpened.Raise(shardItem);
}



// Equipping has two separate events, this one and OnItemEquipConfirmed. Raising one does not raise
// the other, so a listener needs the one for the step it cares about.
void EventManager::EquipItem(const BattleItem* item)
{
	OnItemEquipped.Raise(item);
}



void EventManager::ConfirmEquipItem(const BattleItem* item)
{
	OnItemEquipConfirmed.Raise(item);
}



void EventManager::SelectCurrency(const Currency* currency)
{
	OnCurrencySelected.Raise(currency);
}



void EventManager::SelectCraftingItem(const Item* selectedItem)
{
	OnCraftingItemSelected.Raise(selectedItem);
}



void EventManager::SelectItemType(const ItemType* selectedItemType)
{
	OnItemTypeSelected.Raise(selectedItemType);
}



void EventManager::SelectedItemTypeRarity(const ItemTypeRarity* selectedItemTypeRarity)
{
	OnItemTypeRaritySelected.Raise(selectedItemTypeRarity);
}



void EventManager::SelectGachaItem(const GachaItem* gachaItemSelected)
{
	OnGachaItemSelected.Raise(gachaItemSelected);
}



// The cost goes out as a reference to the caller's object. A listener that needs it after the
// raise has to copy it.
void EventManager::PurchaseGachaItem(const GachaItem* gachaItem, const Cost& cost)
{
	OnGachaItemPurchased.Raise(gachaItem, cost);
}



void EventManager::OpenGachaItem(const GachaItem* gachaItem)
{
	OnGachaItemOpened.Raise(gachaItem);
}



void EventManager::OpenGachaContainer()
{
	OnGachaContainerOpened.Raise();
}



void EventManager::OpenPopup()
{
	OnPopupOpened.Raise();
}



void EventManager::ClosePopup()
{
	OnPopupClosed.Raise();
}



// The settings popup has events of its own, so listeners of OnPopupOpened and OnPopupClosed hear
// nothing from this pair. The settings tooltip is kept apart from the other tooltips in the same
// way.
void EventManager::OpenSettingsPopup()
{
	OnSettingsPopupOpened.Raise();
}



void EventManager::CloseSettingsPopup()
{
	OnSettingsPopupClosed.Raise();
}



void EventManager::ClosePlayerLevelUp()
{
	OnPlayerLevelUpClosed.Raise();
}



void EventManager::OpenTooltip()
{
	OnTooltipOpened.Raise();
}



void EventManager::CloseTooltip()
{
	OnTooltipClosed.Raise();
}



void EventManager::OpenSettingsTooltip()
{
	OnSettingsTooltipOpened.Raise();
}



void EventManager::CloseSettingsTooltip()
{
	OnSettingsTooltipClosed.Raise();
}



void EventManager::UnlockUnit()
{
	OnUnitUnlocked.Raise();
}



// Says only that the level went up, and makes GameController request a save. ReachPlayerLevel
// tells which level it was, through another event that GameController does not save on, so one
// call does not stand in for the other.
void EventManager::IncreasePlayerLevel()
{
	OnPlayerLevelIncreased.Raise();
}



void EventManager::ReachPlayerLevel(const PlayerLevel* playerLevel)
{
	OnPlayerLevelReached.Raise(playerLevel);
}



void EventManager::IncreaseVIPLevel()
{
	OnVIPLevelIncreased.Raise();
}



// The quantity is passed on as given, and nothing is added to the inventory here. For 3 of an
// item, listeners get one call with 3, not three calls.
void EventManager::CollectItem(const Item* item, int quantity)
{
	OnItemCollected.Raise(item, quantity);
}



void EventManager::CraftItem(const Item* item)
{
	OnItemCrafted.Raise(item);
}



void EventManager::UpdateItemQuantities()
{
	OnItemQuantitiesUpdated.Raise();
}



void EventManager::UpdateItemAvailableQuantities()
{
	OnItemAvailableQuantitiesUpdated.Raise();
}



void EventManager::UpdateItemCraftingQuantities()
{
	OnItemCraftingQuantitiesUpdated.Raise();
}



void EventManager::UpdateItemDisassembledQuantities()
{
	OnItemDisassembledQuantitiesUpdated.Raise();
}



void EventManager::DeactivateNoQuantities()
{
	OnNoQuantitiesDeactivated.Raise();
}



void EventManager::DisableNoQuantities()
{
	OnNoQuantitiesDisabled.Raise();
}



// Announces a payment without making one: no amount is taken from the wallet in this method.
void EventManager::SpendCurrency(const Currency* currency, int quantity)
{
	OnCurrencySpent.Raise(currency, quantity);
}



// Energy has an event without arguments, while NeedCurrency names the currency that ran short. A
// listener that wants to react to both subscribes to both.
void EventManager::NeedEnergy()
{
	OnNotEnoughEnergy.Raise();
}



void EventManager::NeedCurrency(const Currency* currency)
{
	OnNotEnoughCurrency.Raise(currency);
}



void EventManager::ReachLootLevel(const LootLevel* lootlevel)
{
	OnLootLevelReached.Raise(lootlevel);
}



void EventManager::ReachVIPLevel(const VIPLevel* vipLevel)
{
	OnVIPLevelReached.Raise(vipLevel);
}



// Also a save request, through GameController. CompleteQuest has no such subscription there, so a
// finished quest is saved by way of this event or another that requests a save.
void EventManager::UpdateQuest()
{
	OnQuestUpdated.Raise();
}



void EventManager::CompleteQuest(const Quest* quest)
{
	OnQuestCompleted.Raise(quest);
}



void EventManager::RefreshLootQuests()
{
	OnLootQuestsRefreshed.Raise();
}



void EventManager::RefreshDaily()
{
	OnDailyRefreshed.Raise();
}



void EventManager::CollectFromVault()
{
	OnVaultCollected.Raise();
}



void EventManager::SelectShopItem(ShopItemTracker* shopItemTracker)
{
	OnShopItemSelected.Raise(shopItemTracker);
}



// Carries the tracker of the item bought. PurchaseShopItem is a separate event without arguments,
// so its listeners cannot tell from it which item was meant.
void EventManager::BuyShopItem(ShopItemTracker* shopItemTracker)
{
	OnShopItemBought.Raise(shopItemTracker);
}



void EventManager::PurchaseShopItem()
{
	OnShopItemPurchased.Raise();
}



void EventManager::SelectStoreItem(const StoreItem* storeItem)
{
	OnStoreItemSelected.Raise(storeItem);
}



void EventManager::PurchaseStoreItem(const StoreItem* storeItem)
{
	OnStoreItemPurchased.Raise(storeItem);
}



// Listeners get the caller's own vector, not a copy, so it has to stay alive and unchanged until
// the raise returns.
void EventManager::ClaimRewards(const std::vector<Reward>& rewards)
{
	OnRewardsClaimed.Raise(rewards);
}



void EventManager::SpendCost(const Cost& cost)
{
	OnCostSpent.Raise(cost);
}



void EventManager::FreeGachaItem()
{
	OnGachaItemFree.Raise();
}



void EventManager::SelectShop(const Shop* shop)
{
	OnShopSelected.Raise(shop);
}



void EventManager::CompleteStage()
{
	OnStageCompleted.Raise();
}



void EventManager::CompleteBattle()
{
	// The one traced raise: a battle that ends with nobody listening leaves
	// the campaign stuck, and the log then says why.
	engine::Log::Debug("Event Manager.Complete Battle!");
	// The test is there for the log, not to protect the raise: raising an event nobody listens to
	// is harmless, and CreateTooltip counts on that to return null.
	if(!OnBattleCompleted.HasSubscribers()) {
		engine::Log::Debug("OnBattleCompleted == Null! :(");
		return;
	}
	engine::Log::Debug("OnBattleCompleted != null");
	// An enabled GameController runs UpdateCurrentBattle during this call, so the run may already
	// have moved on when CompleteBattle returns.
	OnBattleCompleted.Raise();
}



void EventManager::SelectSceneObject(engine::Object* sceneObject)
{
	OnSceneObjectSelected.Raise(sceneObject);
}



void EventManager::SelectTrait(const Trait* trait)
{
	OnTraitSelected.Raise(trait);
}



void EventManager::SelectStat(const Stat* stat)
{
	OnStatSelected.Raise(stat);
}



void EventManager::SelectStageUnitStat(const Stat* stat, StageUnitTracker* stageUnitTracker)
{
	OnStageUnitStatSelected.Raise(stat, stageUnitTracker);
}



void EventManager::SelectUnitStat(const Stat* stat, UnitController* unitController)
{
	OnUnitStatSelected.Raise(stat, unitController);
}



void EventManager::SelectTab(TabEntry* tabEntry)
{
	OnTabSelected.Raise(tabEntry);
}



void EventManager::EnableTab(TabEntry* tabEntry)
{
	OnTabEnabled.Raise(tabEntry);
}



void EventManager::SelectAllTabs()
{
	OnAllTabsSelected.Raise();
}



void EventManager::TapGenericOk(const GenericPopup* genericPopup)
{
	OnGenericOkTapped.Raise(genericPopup);
}



void EventManager::UnpauseGame()
{
	OnGameUnpaused.Raise();
}



// One of the events that make GameController request a save, so the evolved hero has to be in the
// player's state before this is raised.
void EventManager::EvolveHero()
{
	OnHeroEvolved.Raise();
}



void EventManager::SelectEnemyUnit(const EnemyUnit* enemyUnit)
{
	OnEnemyUnitSelected.Raise(enemyUnit);
}



void EventManager::SelectCombatDice(const CombatDie* combatDie)
{
	OnCombatDiceSelected.Raise(combatDie);
}



void EventManager::SelectEnemyGroup(const EnemyGroup* enemyGroup)
{
	OnEnemyGroupSelected.Raise(enemyGroup);
}



// Passes the run's own record of the group, which listeners may change. SelectEnemyGroup passes
// the const definition and says nothing about the battles won.
void EventManager::SelectEnemyGroupTracker(EnemyGroupTracker* enemyGroupTracker)
{
	OnEnemyGroupTrackerSelected.Raise(enemyGroupTracker);
}



// Only hands over the tracker. Its count of battles won is not touched here, so listeners can
// still ask it for the current battle.
void EventManager::StartBattle(EnemyGroupTracker* enemyGroupTracker)
{
	OnBattleStarted.Raise(enemyGroupTracker);
}



void EventManager::RefreshShop()
{
	OnShopRefreshed.Raise();
}



// GameController answers with its own WatchAd, so each raise counts as one ad watched. Raising it
// twice for one ad would run that handler twice.
void EventManager::WatchAd()
{
	OnAdWatched.Raise();
}



void EventManager::ClaimCardReward(const RewardCard* rewardCard)
{
	OnCardRewardClaimed.Raise(rewardCard);
}



void EventManager::AddPopupQueue()
{
	OnPopupQueueAdded.Raise();
}



void EventManager::SelectArmory()
{
	OnArmorySelected.Raise();
}



engine::Object* EventManager::CreateTooltip(const ObjectTemplate& tooltip)
{
	// Starts as null and is passed by reference, so it stays null when no subscriber writes to it.
	// If two subscribers write, the second object is returned and the caller never sees the first.
	engine::Object* created = nullptr;
	OnTooltipCreated.Raise(tooltip, created);
	return created;
}



engine::Object* EventManager::CreateSettingsTooltip(const ObjectTemplate& tooltip)
{
	// The same hand-back as in CreateTooltip but over its own event, so a subscriber to
	// OnTooltipCreated alone does not answer and the caller gets null.
	engine::Object* created = nullptr;
	OnSettingsTooltipCreated.Raise(tooltip, created);
	return created;
}



void EventManager::OpenGemCardTooltip()
{
	OnGemCardTooltipOpened.Raise();
}



void EventManager::SelectStatusEffect(const StatusEffect* statusEffect)
{
	OnStatusEffectSelected.Raise(statusEffect);
}



void EventManager::GenerateDefenseStage()
{
	OnDefenseStageGenerated.Raise();
}



void EventManager::EquipCombatDice()
{
	OnCombatDiceEquipped.Raise();
}



void EventManager::ReviveTeam()
{
	OnTeamRevived.Raise();
}



// A request to switch: GameController passes the choice to UpdateLanguage. OnLanguageUpdated is
// the separate event for listeners that reread their texts.
void EventManager::SelectLanguage(const Language* language)
{
	OnLanguageSelected.Raise(language);
}



void EventManager::UpdateLanguage()
{
	OnLanguageUpdated.Raise();
}



void EventManager::RefreshDefenses()
{
	OnDefensesRefreshed.Raise();
}



void EventManager::UpgradeItem()
{
	OnItemUpgraded.Raise();
}



void EventManager::UnlockHero()
{
	OnHeroUnlocked.Raise();
}



void EventManager::DefeatEnemyUnit(const EnemyUnit* enemyUnit)
{
	OnEnemyUnitDefeated.Raise(enemyUnit);
}



// Both arguments have the same type, so the compiler does not notice if they are swapped.
// Listeners receive them exactly in the caller's order.
void EventManager::ReplaceItem(const BattleItem* item1, const BattleItem* item2)
{
	OnItemReplaced.Raise(item1, item2);
}
