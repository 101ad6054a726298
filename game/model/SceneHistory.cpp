/*
 * Keeps one step of scene history in the player state; without a current scene manager, calls do
 * nothing.
 */
#include "game/model/SceneHistory.h"

#include "engine/scene/SceneManager.h"
#include "game/model/PlayerState.h"

SceneHistory::SceneHistory(PlayerState& state)
	: state(state)
{
}



void SceneHistory::LoadScene(int sceneNum)
{
	// Before the load, while the active index is still the scene being left.
	UpdateLastScene();
	if(auto* scenes = engine::SceneManager::Current())
		scenes->LoadScene(sceneNum);
}



void SceneHistory::LoadLastScene()
{
	// lastScene stays unchanged here, so calling twice requests the same scene.
	if(auto* scenes = engine::SceneManager::Current())
		scenes->LoadScene(state.lastScene);
}



void SceneHistory::UpdateLastScene()
{
	if(auto* scenes = engine::SceneManager::Current())
		state.lastScene = scenes->ActiveSceneIndex();
}
