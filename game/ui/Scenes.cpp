#include "game/ui/Scenes.h"

#include "game/ui/ScreenRegistry.h"

void RegisterScenes(engine::SceneManager& scenes, const GameEnvironment& environment)
{
	ScreenRegistry::RegisterScenes(scenes, environment);
}
