/*
 * Registers a maker that turns the object given for the inventory scene into that screen by adding
 * an Inventory component.
 */
#include "game/inventory/InventoryScreens.h"

#include "engine/core/Object.h"
#include "game/inventory/Inventory.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"

void RegisterInventoryScreens()
{
	ScreenRegistry::SetScreen(SceneIndex::Inventory, [](engine::Object* object, const GameEnvironment&) {
		object->AddComponent<Inventory>();
	});
}
