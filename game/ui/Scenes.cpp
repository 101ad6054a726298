/*
 * Registers the scenes of the ScreenRegistry list, then the battle with a builder of its own.
 */
#include "game/ui/Scenes.h"

#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/combat/view/BattleScreen.h"
#include "game/model/GameController.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"

void RegisterScenes(engine::SceneManager& scenes, const GameEnvironment& environment)
{
	// The list holds an entry for Battle too, so that index is registered twice, and the
	// registration below has to come second.
	ScreenRegistry::RegisterScenes(scenes, environment);
	// The battle: the battle screen over the current battle of the stage run.
	scenes.Register(SceneIndex::Battle, SceneIndex::Name(SceneIndex::Battle), [&environment]() {
		engine::Object::Create("GameController")->AddComponent<GameController>(environment);
		engine::Object::Create(SceneIndex::Name(SceneIndex::Battle))->AddComponent<BattleScreen>(environment);
	});
}
