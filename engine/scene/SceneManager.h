// Scenes by build index. Each scene is registered as a builder that makes its
// objects; loading one destroys every object of the old scene that is not kept
// across loads, then builds the new one in a batch, so all of its objects
// exist before any of them is created. Loads are requests applied at the start
// of a frame, never in the middle of someone's hook. An asynchronous load runs
// the scene's preparation steps one per frame, reporting progress up to 0.9
// as the platform's loader does, then switches and reports 1.
#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;


// What an asynchronous load reports while it runs.
class SceneLoad {
public:
	float Progress() const;
	bool IsDone() const;
	int SceneIndex() const;

private:
	friend class SceneManager;
	int sceneIndex = -1;
	size_t stepsDone = 0;
	size_t stepCount = 0;
	bool done = false;
};


class SceneManager {
public:
	explicit SceneManager(Engine& engine);
	~SceneManager();
	SceneManager(const SceneManager&) = delete;
	SceneManager& operator=(const SceneManager&) = delete;

	// The scene manager that exists now, if any.
	static SceneManager* Current();

	// Register a scene: its name, the builder of its objects, and optional
	// preparation steps (loading art, say) that an asynchronous load spreads
	// over frames.
	void Register(int buildIndex, std::string name, std::function<void()> build,
		std::vector<std::function<void()>> preparation = {});
	bool Has(int buildIndex) const;

	// Ask for a scene; it replaces the current one at the start of the next frame.
	// An unknown index is refused with a log line.
	bool LoadScene(int buildIndex);
	// Load over several frames; the returned record reports the progress.
	std::shared_ptr<const SceneLoad> LoadSceneAsync(int buildIndex);

	// The scene shown now (-1 before the first load).
	int ActiveSceneIndex() const;
	const std::string& ActiveSceneName() const;
	// True while a load has been asked for and not yet finished.
	bool Loading() const;

	// Raised after a scene was built, with its build index.
	Event<int> OnSceneLoaded;

private:
	struct Entry {
		std::string name;
		std::function<void()> build;
		std::vector<std::function<void()>> preparation;
	};

	void FrameStart();
	void Switch(int buildIndex);

	static SceneManager* current;

	Engine& engine;
	std::map<int, Entry> scenes;
	std::shared_ptr<SceneLoad> pending;
	bool pendingAsync = false;
	int active = -1;
	std::string activeName;
	int stepId = 0;
	int pendingTestId = 0;
};

} // namespace engine
