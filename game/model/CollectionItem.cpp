/*
 * Keeps an item's level and count and works out what the level gives and what the next one costs.
 * Level changes made through UpgradeItem are announced and saved, and the price methods all build
 * on CurrentItemUpgrade, so they agree on when there is no further rung.
 */
#include "game/model/CollectionItem.h"

#include "engine/core/Numbers.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/Rarity.h"

namespace {
	// Without a controller the request is dropped, and the change stays in the record only.
	void RequestSave()
	{
		if(GameController* controller = GameController::instance.Get())
			controller->InvokeSave();
	}
}



CollectionItem::CollectionItem(const BattleItem* newItem)
	: item(newItem)
{
}



// Sets the fields directly, so building a record neither unlocks it, raises an event nor requests
// a save.
CollectionItem::CollectionItem(const BattleItem* newItem, int initialLevel, int initialItemsCollected)
	: item(newItem), itemLevel(initialLevel), itemsCollected(initialItemsCollected)
{
}



int CollectionItem::ItemLevel() const
{
	return itemLevel;
}



void CollectionItem::SetItemLevel(int value)
{
	itemLevel = value;
	RequestSave();
}



int CollectionItem::ItemsCollected() const
{
	return itemsCollected;
}



void CollectionItem::SetItemsCollected(int value)
{
	itemsCollected = value;
	// The count is stored first, so listeners to the upgrade see it. Setting 3 on a locked record
	// gives level 1 and keeps all 3 copies.
	if(itemsCollected > 0 && itemLevel == 0)
		UpgradeItem();
	RequestSave();
}



void CollectionItem::IncreaseItemsCollected(int itemsReceived)
{
	// Bypasses SetItemsCollected, so a locked record stays locked and no save is requested.
	itemsCollected = engine::AddSaturating(itemsCollected, itemsReceived);
}



// Neither checks nor takes the price; that is left to the caller. The level rises before the
// events, so listeners read the new one.
void CollectionItem::UpgradeItem()
{
	itemLevel = engine::AddSaturating(itemLevel, 1);
	EventManager::UpgradeCollectionItem(this);
	RequestSave();
	EventManager::QuantityUpdated();
}



bool CollectionItem::Unlocked() const
{
	return itemLevel > 0;
}



float CollectionItem::LevelBonus() const
{
	if(itemLevel <= 1)
		return 1.f;
	GameController* controller = GameController::instance.Get();
	const float bonus = controller ? controller->globals->itemLevelStatBonus : 0.f;
	// With a bonus of 0.1, level 4 gives 1 + 0.1 * 3 = 1.3.
	return 1.f + bonus * static_cast<float>(itemLevel - 1);
}



const ItemUpgrade* CollectionItem::CurrentItemUpgrade() const
{
	if(!item || !item->rarity)
		return nullptr;
	const auto& ladder = item->rarity->itemUpgrades;
	if(ladder.empty())
		return nullptr;
	// A locked record shows the first rung, the one its first copy leads to.
	if(itemLevel <= 0)
		return &ladder.front();
	// On a ladder of 5 rungs, level 5 still gets the last entry and level 6 gets none.
	if(itemLevel > static_cast<int>(ladder.size()))
		return nullptr;
	return &ladder[itemLevel - 1];
}



const Cost* CollectionItem::UpgradeCost() const
{
	const ItemUpgrade* upgrade = CurrentItemUpgrade();
	return upgrade ? &upgrade->upgradeCost : nullptr;
}



std::optional<ItemQuantity> CollectionItem::ItemCost() const
{
	const ItemUpgrade* upgrade = CurrentItemUpgrade();
	if(!upgrade)
		return std::nullopt;
	return ItemQuantity(item, upgrade->requiredItems);
}



// Asks only about the copies from ItemCost; the price from UpgradeCost is not looked at here.
bool CollectionItem::CanBeUpgraded() const
{
	std::optional<ItemQuantity> cost = ItemCost();
	GameController* controller = GameController::instance.Get();
	return cost && controller && controller->CheckItemCost(*cost);
}
