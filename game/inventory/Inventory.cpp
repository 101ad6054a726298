/*
 * Runs the inventory screen, where three tabs show the collection, the owned battle items and the
 * item shards. Picking a tab goes through ShowTab, which sets the flags, animations and filter,
 * and then through a Load method that refills the list. Collection and Items share one view and
 * one pool of entries, so each load resets the pool first; shards have their own. Taps, upgrades
 * and quantity changes arrive as EventManager events, subscribed while the screen is enabled, and
 * open tooltips, hand out rewards or refresh the badges.
 */
#include "game/inventory/Inventory.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/inventory/ItemShardTooltip.h"
#include "game/inventory/ItemUpgradeTooltip.h"
#include "game/inventory/PopupShardItemOpened.h"
#include "game/inventory/ShardItemEntry.h"
#include "game/items/ItemEntry.h"
#include "game/model/CollectionItem.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/ListHandler.h"
#include "game/model/ProbabilityController.h"
#include "game/services/AudioController.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/TabEntry.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>

namespace {
	void Show(const engine::Handle<engine::Object>& object, bool shown)
	{
		if(engine::Object* target = object.Get())
			target->SetActive(shown);
	}

	// A normalized vertical position of 1 is the top of the list, 0 the bottom.
	void ScrollToTop(const engine::Handle<engine::ScrollRect>& scroll)
	{
		if(engine::ScrollRect* list = scroll.Get())
			list->SetNormalizedPosition({0.f, 1.f});
	}

	void PlayReward()
	{
		if(AudioController::instance)
			AudioController::instance->PlayReward();
	}
}



Inventory::Inventory()
{
	Make({SharedObject::ItemTooltip, SharedObject::CurrencyTooltip, SharedObject::PopupNotEnoughCurrency,
		SharedObject::PopupPurchaseEnergy});
	Make(SharedGroup::globalPopups);
	Make(SharedGroup::store);
}



// Every handler here uses this screen, so its subscription has to go into inventorySubscriptions;
// one left out would still be called after OnDisable.
void Inventory::OnEnable()
{
	BaseState::OnEnable();
	inventorySubscriptions += EventManager::OnItemSelected.Subscribe(
		[this](const Item* item) { ShowItemTooltip(item); });
	inventorySubscriptions += EventManager::OnTabSelected.Subscribe(this, &Inventory::SelectTab);
	inventorySubscriptions += EventManager::OnShardItemSelected.Subscribe(this, &Inventory::SelectShardItem);
	inventorySubscriptions += EventManager::OnShardItemOpened.Subscribe(this, &Inventory::OpenShardItem);
	inventorySubscriptions += EventManager::OnCollectionItemSelected.Subscribe(this, &Inventory::ShowItemUpgradeTooltip);
	inventorySubscriptions += EventManager::OnNotEnoughCurrency.Subscribe(
		[this](const Currency* currency) { NotEnoughCurrency(currency); });
	// A change of quantity refreshes the badges alone; the visible list stays as it was loaded.
	inventorySubscriptions += EventManager::OnQuantityUpdate.Subscribe(this, &Inventory::UpdateUI);
	inventorySubscriptions += EventManager::OnStoreSelected.Subscribe([this](StoreTab tab) { OpenStorePopup(tab); });
	inventorySubscriptions += EventManager::OnCurrencySelected.Subscribe(
		[this](const Currency* currency) { ShowCurrencyTooltip(currency); });
	inventorySubscriptions += EventManager::OnCollectionItemUpgraded.Subscribe(this,
		&Inventory::OnCollectionItemUpgraded);
}



void Inventory::OnDisable()
{
	// The screen's own handlers go before the base is disabled, the reverse of the order in
	// OnEnable.
	inventorySubscriptions.DisconnectAll();
	BaseState::OnDisable();
}



void Inventory::Start()
{
	BaseState::Start();
	Show(itemsView, true);
	Show(shardsView, false);
	selectedTab = nullptr;
	if(engine::TweenSystem* tweens = engine::TweenSystem::Current()) {
		// Restarting and at once completing these tweens jumps to their end, and the other two
		// tabs' tweens are rewound to their start. The screen thus opens with Collection selected
		// instead of sliding into it.
		for(const char* id : {"selectcollection", "fadeincollection", "fadeoutshards", "fadeoutitems"}) {
			tweens->Restart(id, GetObject());
			tweens->Complete(id, false, GetObject());
		}
		tweens->Rewind("selectshards", GetObject());
		tweens->Rewind("selectitems", GetObject());
	}
	UpdateUI();
	SelectCollection();
}



// Tweens are addressed by id together with this screen's object. Without a tween system nothing
// moves, but the tab change itself still goes through.
void Inventory::PlayTabs(std::initializer_list<const char*> restart, std::initializer_list<const char*> backwards)
{
	engine::TweenSystem* tweens = engine::TweenSystem::Current();
	if(!tweens)
		return;
	for(const char* id : restart)
		tweens->Restart(id, GetObject());
	for(const char* id : backwards)
		tweens->PlayBackwards(id, GetObject());
}



void Inventory::ShowTab(Tab tab, std::initializer_list<const char*> restart,
	std::initializer_list<const char*> backwards)
{
	// Indexed by the value of Tab, so this order must match the enum's, and tabImages must follow
	// it too. The flags are copied before they are overwritten below, because the animation
	// depends on the tab shown until now.
	const bool shown[] = {collectionTabSelected, inventoryTabSelected, shardsTabSelected};
	const int index = static_cast<int>(tab);
	// Choosing the tab that is already open skips the animation, yet it still clears the filter
	// and the caller reloads the list.
	if(!shown[index])
		PlayTabs(restart, backwards);
	// Derived from the one tab, so two flags can never be set together.
	collectionTabSelected = tab == Tab::Collection;
	inventoryTabSelected = tab == Tab::Items;
	shardsTabSelected = tab == Tab::Shards;
	for(int i = 0; i < static_cast<int>(tabImages.size()); ++i)
		if(engine::Image* image = tabImages[static_cast<size_t>(i)].Get())
			image->SetSprite(i == index ? UIBuilder::tabSelected : UIBuilder::tab);
	// The Collection and Items lists start unfiltered; the Shards list has no filter.
	if(tab != Tab::Shards) {
		// Two things are cleared: the type that filters the list and the highlighted filter
		// button. SelectTab does not touch the type, so clearing one does not clear the other.
		selectedItemType = nullptr;
		SelectTab(nullptr);
	}
}



void Inventory::SelectCollection()
{
	ShowTab(Tab::Collection, {"selectcollection", "fadeincollection", "fadeoutitems", "fadeoutshards"},
		{"selectitems", "selectshards"});
	// Loading follows ShowTab because it reads the filter that ShowTab has just cleared.
	LoadCollection();
}



void Inventory::SelectItems()
{
	ShowTab(Tab::Items, {"selectitems", "fadeinitems", "fadeoutshards", "fadeoutcollection"},
		{"selectshards", "selectcollection"});
	LoadBattleItems();
}



void Inventory::SelectShards()
{
	ShowTab(Tab::Shards, {"selectshards", "fadeinshards", "fadeoutitems", "fadeoutcollection"},
		{"selectitems", "selectcollection"});
	// The shards list does not look at the item type filter, so a type left from another tab has
	// no effect on it.
	LoadShardItems();
}



void Inventory::SelectItemType(const ItemType* itemType)
{
	// Choosing the same type again turns the filter off: picking A, then B, then B again filters
	// by A, by B, then not at all. On the Shards tab the type is stored but nothing reloads.
	selectedItemType = itemType == selectedItemType ? nullptr : itemType;
	if(inventoryTabSelected)
		LoadBattleItems();
	else if(collectionTabSelected)
		LoadCollection();
}



void Inventory::SelectTab(TabEntry* tabEntry)
{
	// Follows the same toggle rule as SelectItemType, for the filter buttons: null or the button
	// already selected returns to the state with no single button picked.
	if(!tabEntry || tabEntry == selectedTab) {
		selectedTab = nullptr;
		EventManager::SelectAllTabs();
		return;
	}
	EventManager::EnableTab(tabEntry);
	selectedTab = tabEntry;
}



void Inventory::UpdateUI()
{
	GameController* controller = GameController::instance.Get();
	if(!controller)
		return;
	Show(collectionBadge, controller->CheckCollectionItems());
	Show(shardsBadge, controller->CheckItemShards());
}



void Inventory::LoadCollection()
{
	// Emptied before any early return, so entries from the Items tab cannot linger when there is
	// nothing to list.
	itemEntries.ResetObjects();
	Show(itemsView, true);
	Show(shardsView, false);
	ScrollToTop(itemsScroll);
	GameController* controller = GameController::instance.Get();
	if(!controller || controller->collectionItems.empty())
		return;
	// Sorts the controller's own list in place, so its order changes for other readers as well.
	// The handler's result below zero means "comes first", and records that compare equal keep
	// their order.
	std::stable_sort(controller->collectionItems.begin(), controller->collectionItems.end(),
		[](const auto& a, const auto& b) { return ListHandler::SortCollectionItems(a.get(), b.get()) < 0; });
	for(const std::shared_ptr<CollectionItem>& record : controller->collectionItems) {
		if(!record || !record->item || (selectedItemType && record->item->itemType != selectedItemType))
			continue;
		engine::Object* object = itemEntries.GetObject();
		// Once the pool is used up, the remaining records are left out instead of failing.
		if(!object)
			break;
		object->SetActive(true);
		if(auto* entry = object->GetComponent<ItemEntry>()) {
			entry->Initialize(record);
			entry->EnableSelect(true, false);
		}
	}
}



void Inventory::LoadBattleItems()
{
	// Uses the same pool as LoadCollection, so whichever tab loads last owns the entries.
	itemEntries.ResetObjects();
	Show(itemsView, true);
	Show(shardsView, false);
	ScrollToTop(itemsScroll);
	GameController* controller = GameController::instance.Get();
	if(!controller || controller->battleItems.empty())
		return;
	std::stable_sort(controller->battleItems.begin(), controller->battleItems.end(),
		[](const auto& a, const auto& b) { return ListHandler::SortItemsByRarity(a.get(), b.get()) < 0; });
	for(const std::shared_ptr<ItemQuantity>& owned : controller->battleItems) {
		// A record can remain with a quantity of 0; it is skipped, as is one outside the chosen
		// type.
		if(!owned || !owned->item || owned->quantity < 1
				|| (selectedItemType && owned->item->itemType != selectedItemType))
			continue;
		engine::Object* object = itemEntries.GetObject();
		if(!object)
			break;
		object->SetActive(true);
		if(auto* entry = object->GetComponent<ItemEntry>()) {
			entry->Initialize(owned);
			entry->DefaultSprite();
			entry->EnableSelect(true, false);
		}
	}
}



void Inventory::LoadShardItems()
{
	shardEntries.ResetObjects();
	Show(itemsView, false);
	Show(shardsView, true);
	const GameController* controller = GameController::instance.Get();
	if(!controller)
		return;
	for(const ShardItem* shardItem : controller->globals->shardItems) {
		// One shard is enough to be listed, even if opening costs more: with 3 shards and a cost
		// of 10 the entry appears, and OpenShardItem turns the opening down.
		if(!shardItem || controller->GetItemQuantity(shardItem->cost.currency) < 1)
			continue;
		engine::Object* object = shardEntries.GetObject();
		if(!object)
			break;
		object->SetActive(true);
		if(auto* entry = object->GetComponent<ShardItemEntry>())
			entry->Initialize(shardItem);
	}
}



void Inventory::ShowItemUpgradeTooltip(CollectionItem* collectionItem)
{
	// The tooltip is activated, then filled, and its opening is announced last, so listeners find
	// it with its content. If activation fails, none of this happens.
	if(!Activate(itemUpgradeTooltipInstance))
		return;
	if(auto* tooltip = itemUpgradeTooltipInstance->GetComponent<ItemUpgradeTooltip>())
		tooltip->Initialize(collectionItem);
	EventManager::OpenTooltip();
}



void Inventory::SelectShardItem(const ShardItem* shardItem)
{
	if(!shardItem || !Activate(itemShardTooltipInstance))
		return;
	if(auto* tooltip = itemShardTooltipInstance->GetComponent<ItemShardTooltip>())
		tooltip->Initialize(shardItem);
	EventManager::OpenTooltip();
}



void Inventory::OpenShardItem(const ShardItem* shardItem)
{
	GameController* controller = GameController::instance.Get();
	// The cost must be above zero and covered: with a cost of 10, owning 9 does nothing, while
	// owning 25 leaves 15.
	if(shardItem && controller && controller->GetItemQuantity(shardItem->cost.currency) >= shardItem->cost.quantity
			&& shardItem->cost.quantity > 0) {
		engine::Random* random = controller->Environment().random;
		// The draw comes before the payment, so a missing random source or a draw without an item
		// costs the player nothing.
		const ProbabilityReward* drawn = random
			? ProbabilityController::GetGachaReward(shardItem->probabilityList, *random) : nullptr;
		if(drawn && drawn->item) {
			// Copied, so the steps below do not depend on the entry in the probability list.
			const Reward reward = *drawn;
			controller->AddItemQuantity(reward);
			controller->RemoveItemQuantity(shardItem->cost.currency, shardItem->cost.quantity);
			EventManager::CloseTooltip();
			ShowReward(reward);
		}
	}
	// Runs whether or not something was opened, so the shards badge matches what is owned.
	UpdateUI();
}



void Inventory::OnCollectionItemUpgraded(CollectionItem* collectionItem)
{
	GameController* controller = GameController::instance.Get();
	// Reacts just to the upgrade that lands on the top level; lower levels pass without a reward.
	if(!controller || !collectionItem || !collectionItem->item || collectionItem->ItemLevel() != maxLevel)
		return;
	const Reward& reward = collectionItem->item->maxLevelReward;
	if(!reward.item)
		return;
	controller->AddItemQuantity(reward);
	// The upgrade tooltip is closed before the reward popup takes its place.
	EventManager::CloseTooltip();
	ShowReward(reward);
}



// Shared ending of opening shards and of reaching the top level. It displays the reward but does
// not grant it, so callers add it to the owned items first.
void Inventory::ShowReward(const Reward& reward)
{
	ShowInstance<PopupShardItemOpened>(popupShardItemOpenedInstance, reward);
	PlayReward();
}



void Inventory::Back()
{
	// Without a controller there is nothing to load the scene, and the call does nothing.
	if(GameController* controller = GameController::instance.Get())
		controller->LoadScene(SceneIndex::Home);
}



bool Inventory::CollectionTabSelected() const
{
	return collectionTabSelected;
}



bool Inventory::InventoryTabSelected() const
{
	return inventoryTabSelected;
}



bool Inventory::ShardsTabSelected() const
{
	return shardsTabSelected;
}



const ItemType* Inventory::SelectedItemType() const
{
	// Null means that no filter is set.
	return selectedItemType;
}
