// The game's scenes headless for the item screens: everything the campaign
// tests have, with the forge and the inventory in their scenes.
#pragma once

#include "game/forge/Forge.h"
#include "game/forge/ForgeScreens.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryScreens.h"
#include "game/items/ItemEntry.h"
#include "game/model/Content.h"
#include "game/model/ObjectPooler.h"
#include "tests/game/campaign/CampaignTestSupport.h"

namespace test {

// The shown entry of a pool that holds an item; none when it is not shown.
inline engine::Object* EntryOf(const ObjectPooler& pool, const Item* item)
{
	for(const engine::Handle<engine::Object>& object : pool.objects)
		if(object && object->ActiveInHierarchy())
			if(auto* entry = object->GetComponent<ItemEntry>(); entry && entry->CurrentItem() == item)
				return object.Get();
	return nullptr;
}


// Registered before the campaign's scenes are, so that scenes 7 and 9 are built
// with the real screens.
struct ItemScreensRegistered {
	ItemScreensRegistered()
	{
		RegisterForgeScreens();
		RegisterInventoryScreens();
	}
};


class ItemScenes : private ItemScreensRegistered, public CampaignScenes {
public:
	Forge* ActiveForge() const
	{
		return scenes.ActiveSceneIndex() == SceneIndex::Forge ? Forge::instance.Get() : nullptr;
	}

	Inventory* ActiveInventory() const
	{
		engine::Object* object = game.engine.Find(SceneIndex::Name(SceneIndex::Inventory));
		return object && scenes.ActiveSceneIndex() == SceneIndex::Inventory ? object->GetComponent<Inventory>() : nullptr;
	}

	GameController& Controller() { return game.Controller(); }

	// Any item of the pack by its id.
	const Item* ItemOf(int itemId) { return game.Controller().GetContent().items.Find(itemId); }

	// Set what the player holds of an item by its id.
	void Hold(int itemId, int quantity)
	{
		GameController& controller = game.Controller();
		const Item* item = ItemOf(itemId);
		ASSERT_NE(item, nullptr) << itemId;
		controller.SetItemQuantity(item, quantity);
	}

	int Held(int itemId)
	{
		GameController& controller = game.Controller();
		return controller.GetItemQuantity(ItemOf(itemId));
	}

	// What the save file on disk says the player holds of an item, and the
	// collection level it gives an equipment item; none when it says nothing.
	std::optional<int> Saved(int itemId) const
	{
		const std::optional<PlayerData> stored = Stored();
		if(!stored)
			return std::nullopt;
		for(const auto* list : {&stored->battleItems, &stored->currencies, &stored->itemShards, &stored->unitShards})
			for(const auto& entry : *list)
				if(entry && entry->id == itemId)
					return entry->quantity;
		return std::nullopt;
	}

	std::optional<int> SavedLevel(int itemId) const
	{
		const std::optional<PlayerData> stored = Stored();
		if(stored)
			for(const auto& record : stored->collectionItems)
				if(record && record->itemId == itemId)
					return record->itemLevel;
		return std::nullopt;
	}
};

} // namespace test
