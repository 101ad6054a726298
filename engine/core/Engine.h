// The engine: the object tree, the frame clock, the scheduler, and the frame
// loop. One engine exists at a time and is reached through Engine::Current()
// by code that has no object at hand. A frame runs, in this order:
//
//   1. frame start steps (scene changes are applied here)
//   2. input steps
//   3. start hooks, then updates, of behaviours in the order they became active
//   4. timers and timed sequences
//   5. tween steps, 6. layout steps, 7. draw steps
//   8. end-of-frame sequences, then destroyed objects are freed
//
// Headless, a frame advances by a fixed step; tests can also run frames until
// nothing is waiting.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FramePhase {
	FrameStart,
	Input,
	Tweens,
	Layout,
	Draw
};


class Engine {
public:
	// The step of a headless frame.
	static constexpr float fixedStep = 1.f / 60.f;

	Engine();
	~Engine();
	Engine(const Engine&) = delete;
	Engine& operator=(const Engine&) = delete;

	// The engine that exists now; there must be one.
	static Engine& Current();
	static Engine* TryCurrent();

	Time& GetTime();
	Scheduler& GetScheduler();

	// Run one frame of the given real duration.
	void Frame(float unscaledDelta);
	// Run frames of the fixed step.
	void Step(int frames = 1);
	// Run fixed frames until no sequence, call or other registered work is
	// waiting; returns false if that did not happen within maxFrames.
	bool RunUntilIdle(int maxFrames = 100000);
	// Run fixed frames until the condition holds; false if it did not within maxFrames.
	bool RunUntil(const std::function<bool()>& condition, int maxFrames = 100000);

	// Systems of other modules add their per-frame work here.
	int AddFrameStep(FramePhase phase, std::function<void()> step);
	void RemoveFrameStep(int id);
	// Systems with work outstanding (a scene loading, a tween playing) say so here.
	int AddPendingTest(std::function<bool()> pending);
	void RemovePendingTest(int id);

	// The tree's roots, in creation order.
	std::vector<Object*> Roots() const;
	// A root by name, or a path from a root "root/child/...".
	Object* Find(std::string_view nameOrPath) const;

	// While a batch is open, hooks wait; closing it runs them all in tree
	// order, so a whole scene or template is built before any object of it
	// is created.
	void BeginBatch();
	void EndBatch();

	// Build a subtree with a template and return its root, inactive: the
	// caller activates it when it is ready.
	Object* Instantiate(const std::function<Object*(Object* parent)>& buildTemplate, Object* parent);

	// The scene that new root objects belong to.
	int CurrentSceneIndex() const;
	void SetCurrentSceneIndex(int index);
	// Destroy every root object that is not kept across scene loads.
	void DestroySceneObjects();

	// Free destroyed objects now (normally done at the end of the frame).
	void FreeDestroyed();

private:
	friend class Object;
	friend class Behaviour;
	struct UpdateEntry {
		Handle<Behaviour> behaviour;
		std::uint64_t ticket;
	};
	struct FrameStep {
		int id;
		FramePhase phase;
		std::function<void()> run;
	};

	Object* AddRoot(std::unique_ptr<Object> object);
	void Refresh(Object* object);
	void RefreshBehaviour(Behaviour* behaviour);
	void DestroyTree(Object* object);
	void RunSteps(FramePhase phase);
	void RunStartsAndUpdates();
	std::unique_ptr<Object> Detach(Object* object);

	static Engine* current;

	Time time;
	Scheduler scheduler{time};
	std::vector<std::unique_ptr<Object>> roots;
	std::vector<std::unique_ptr<Object>> graveyard;
	std::vector<UpdateEntry> updates;
	std::vector<FrameStep> steps;
	std::vector<std::pair<int, std::function<bool()>>> pendingTests;
	std::uint64_t nextTicket = 1;
	int nextStepId = 1;
	int batchDepth = 0;
	int sceneIndex = -1;
	bool shuttingDown = false;
};

} // namespace engine
