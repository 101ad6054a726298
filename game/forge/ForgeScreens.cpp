/*
 * Registers a function for the forge's scene that adds a Forge component to the object it
 * receives.
 */
#include "game/forge/ForgeScreens.h"

#include "engine/core/Object.h"
#include "game/forge/Forge.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"

void RegisterForgeScreens()
{
	ScreenRegistry::SetScreen(SceneIndex::Forge, [](engine::Object* object, const GameEnvironment&) {
		object->AddComponent<Forge>();
	});
}
