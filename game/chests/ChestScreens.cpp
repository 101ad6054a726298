/*
 * Registers the factory that puts a Gacha component on the object of the chest scene.
 */
#include "game/chests/ChestScreens.h"

#include "engine/core/Object.h"
#include "game/chests/Gacha.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"

void RegisterChestScreens()
{
	ScreenRegistry::SetScreen(SceneIndex::Chests, [](engine::Object* object, const GameEnvironment&) {
		object->AddComponent<Gacha>();
	});
}
