/*
 * Turns scene requests into scene switches made at frame start: a request only stores a SceneLoad
 * in pending, and the step registered with the engine later runs its preparation one step per
 * frame, or switches at once. One request is held at a time, so a newer one replaces an older one.
 * The done flag is set after the switch, so Loading stays true while the builder runs.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace engine {

SceneManager* SceneManager::current = nullptr;



float SceneLoad::Progress() const
{
	if(done)
		return 1.f;
	if(stepCount == 0)
		return 0.f;
	// With four steps, two done give 0.9 * 2 / 4 = 0.45 and all four give 0.9; the last tenth
	// waits for the switch.
	return 0.9f * static_cast<float>(stepsDone) / static_cast<float>(stepCount);
}



bool SceneLoad::IsDone() const
{
	return done;
}



int SceneLoad::SceneIndex() const
{
	return sceneIndex;
}



SceneManager::SceneManager(Engine& engine)
	: engine(engine)
{
	current = this;
	stepId = engine.AddFrameStep(FramePhase::FrameStart, [this]() { FrameStart(); });
	pendingTestId = engine.AddPendingTest([this]() { return Loading(); });
}



SceneManager::~SceneManager()
{
	engine.RemoveFrameStep(stepId);
	engine.RemovePendingTest(pendingTestId);
	if(current == this)
		current = nullptr;
}



SceneManager* SceneManager::Current()
{
	return current;
}



void SceneManager::Register(int buildIndex, std::string name, std::function<void()> build,
	std::vector<std::function<void()>> preparation)
{
	scenes[buildIndex] = Entry{std::move(name), std::move(build), std::move(preparation)};
}



bool SceneManager::Has(int buildIndex) const
{
	return scenes.count(buildIndex) != 0;
}



bool SceneManager::LoadScene(int buildIndex)
{
	if(!Has(buildIndex)) {
		Log::Warning("Scene {} is not registered.", buildIndex);
		return false;
	}
	pending = std::make_shared<SceneLoad>();
	pending->sceneIndex = buildIndex;
	pendingAsync = false;
	return true;
}



std::shared_ptr<const SceneLoad> SceneManager::LoadSceneAsync(int buildIndex)
{
	if(!Has(buildIndex)) {
		Log::Warning("Scene {} is not registered.", buildIndex);
		// The refused record has no steps and is not queued, so it stays at progress 0 and not
		// done.
		auto failed = std::make_shared<SceneLoad>();
		failed->sceneIndex = buildIndex;
		return failed;
	}
	pending = std::make_shared<SceneLoad>();
	pending->sceneIndex = buildIndex;
	// Always at least one frame of loading, so a progress bar gets drawn.
	pending->stepCount = std::max<size_t>(1, scenes[buildIndex].preparation.size());
	pendingAsync = true;
	return pending;
}



int SceneManager::ActiveSceneIndex() const
{
	return active;
}



const std::string& SceneManager::ActiveSceneName() const
{
	return activeName;
}



bool SceneManager::Loading() const
{
	return pending && !pending->done;
}



void SceneManager::FrameStart()
{
	if(!Loading())
		return;
	auto load = pending;
	if(pendingAsync && load->stepsDone < load->stepCount) {
		auto& preparation = scenes[load->sceneIndex].preparation;
		// stepCount is at least 1 here, so an empty preparation spends this frame without running
		// anything.
		if(load->stepsDone < preparation.size())
			preparation[load->stepsDone]();
		++load->stepsDone;
		return;
	}
	Switch(load->sceneIndex);
	load->done = true;
	// The builder or an OnSceneLoaded handler may have asked for another scene; clearing pending
	// regardless would lose that request.
	if(pending == load)
		pending.reset();
}



void SceneManager::Switch(int buildIndex)
{
	auto& entry = scenes[buildIndex];
	engine.DestroySceneObjects();
	engine.SetCurrentSceneIndex(buildIndex);
	active = buildIndex;
	activeName = entry.name;
	engine.BeginBatch();
	if(entry.build)
		entry.build();
	engine.EndBatch();
	OnSceneLoaded.Raise(buildIndex);
}

} // namespace engine
