/*
 * Runs the frame loop and takes behaviours through their lives. RefreshBehaviour compares what a
 * behaviour should be with its live flag and fires the create, enable or disable hook; going live
 * also queues an entry in updates, which the frame walks for starts and updates. Destroying a tree
 * runs its hooks, empties its handles and moves it to the graveyard, where its memory stays until
 * FreeDestroyed. Hooks may change the tree, so loops that call them work on copies or handles.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

namespace engine {

Engine* Engine::current = nullptr;



Engine::Engine()
{
	assert(!current && "only one engine may exist at a time");
	current = this;
}



Engine::~Engine()
{
	shuttingDown = true;
	// Run every object's deactivation and destruction hooks while the
	// engine is still whole, newest roots last as they were made.
	while(!roots.empty()) {
		// The front is read afresh each turn, since DestroyTree detaches the root it was given and
		// its hooks may add or remove others.
		Object* root = roots.front().get();
		if(root->destroyed)
			roots.erase(roots.begin());
		else
			DestroyTree(root);
	}
	scheduler.Clear();
	graveyard.clear();
	if(current == this)
		current = nullptr;
}



Engine& Engine::Current()
{
	assert(current && "no engine exists");
	return *current;
}



Engine* Engine::TryCurrent()
{
	return current;
}



Time& Engine::GetTime()
{
	return time;
}



Scheduler& Engine::GetScheduler()
{
	return scheduler;
}



void Engine::Frame(float unscaledDelta)
{
	time.Advance(unscaledDelta);
	RunSteps(FramePhase::FrameStart);
	RunSteps(FramePhase::Input);
	RunStartsAndUpdates();
	scheduler.RunTimers();
	RunSteps(FramePhase::Tweens);
	RunSteps(FramePhase::Layout);
	RunSteps(FramePhase::Draw);
	scheduler.RunEndOfFrame();
	FreeDestroyed();
}



void Engine::Step(int frames)
{
	for(int i = 0; i < frames; ++i)
		Frame(fixedStep);
}



bool Engine::RunUntilIdle(int maxFrames)
{
	auto busy = [this]() {
		if(scheduler.HasPending())
			return true;
		for(const auto& [id, pending] : pendingTests)
			if(pending())
				return true;
		return false;
	};
	for(int i = 0; i < maxFrames && busy(); ++i)
		Frame(fixedStep);
	// Tested again after the loop, so work that finishes in the last permitted frame still counts
	// as idle.
	return !busy();
}



bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames)
{
	for(int i = 0; i < maxFrames && !condition(); ++i)
		Frame(fixedStep);
	return condition();
}



int Engine::AddFrameStep(FramePhase phase, std::function<void()> step)
{
	int id = nextStepId++;
	steps.push_back({id, phase, std::move(step)});
	return id;
}



void Engine::RemoveFrameStep(int id)
{
	std::erase_if(steps, [id](const FrameStep& s) { return s.id == id; });
}



int Engine::AddPendingTest(std::function<bool()> pending)
{
	int id = nextStepId++;
	pendingTests.emplace_back(id, std::move(pending));
	return id;
}



void Engine::RemovePendingTest(int id)
{
	std::erase_if(pendingTests, [id](const auto& p) { return p.first == id; });
}



std::vector<Object*> Engine::Roots() const
{
	std::vector<Object*> out;
	for(const auto& root : roots)
		if(!root->destroyed)
			out.push_back(root.get());
	return out;
}



Object* Engine::Find(std::string_view nameOrPath) const
{
	auto slash = nameOrPath.find('/');
	auto first = nameOrPath.substr(0, slash);
	for(const auto& root : roots)
		if(!root->destroyed && root->name == first) {
			if(slash == std::string_view::npos)
				return root.get();
			// The path "a/b/c" looks for "b/c" under the first live root named "a"; later roots of
			// that name are not tried.
			return root->Find(nameOrPath.substr(slash + 1));
		}
	return nullptr;
}



void Engine::BeginBatch()
{
	++batchDepth;
}



void Engine::EndBatch()
{
	// With two batches open, the first close lowers the depth to 1 and returns; the second reaches
	// 0 and refreshes. A close without an open is ignored.
	if(batchDepth == 0 || --batchDepth > 0)
		return;
	for(Object* root : Roots())
		Refresh(root);
}



Object* Engine::Instantiate(const std::function<Object*(Object* parent)>& buildTemplate, Object* parent)
{
	BeginBatch();
	Object* root = buildTemplate(parent);
	// Cleared while the batch still holds hooks back, so closing it does not create the new
	// behaviours.
	if(root)
		root->activeSelf = false;
	EndBatch();
	return root;
}



int Engine::CurrentSceneIndex() const
{
	return sceneIndex;
}



void Engine::SetCurrentSceneIndex(int index)
{
	sceneIndex = index;
}



void Engine::DestroySceneObjects()
{
	for(Object* root : Roots())
		if(!root->kept)
			Object::Destroy(root);
}



void Engine::FreeDestroyed()
{
	// Freeing may run destructors that destroy more: loop until quiet.
	while(!graveyard.empty()) {
		// Moved to a local first, so objects destroyed by these destructors land in a fresh
		// graveyard instead of the vector being emptied.
		auto dead = std::move(graveyard);
		graveyard.clear();
		dead.clear();
	}
}



Object* Engine::AddRoot(std::unique_ptr<Object> object)
{
	Object* raw = object.get();
	raw->parent = nullptr;
	if(!raw->kept)
		raw->sceneIndex = sceneIndex;
	roots.push_back(std::move(object));
	return raw;
}



void Engine::Refresh(Object* object)
{
	if(batchDepth > 0 || !object)
		return;
	Handle<Object> self(object);
	std::vector<Handle<Behaviour>> behaviours;
	for(const auto& component : object->components)
		if(auto* behaviour = Object::As<Behaviour>(component.get()))
			behaviours.emplace_back(behaviour);
	for(auto& behaviour : behaviours)
		if(Behaviour* b = behaviour.Get())
			RefreshBehaviour(b);
	// A hook above may have destroyed this object. Children are listed only after those hooks, so
	// that any they added are included.
	if(!self)
		return;
	std::vector<Handle<Object>> children;
	for(const auto& child : object->children)
		children.emplace_back(child.get());
	for(auto& child : children)
		if(Object* c = child.Get())
			Refresh(c);
}



void Engine::RefreshBehaviour(Behaviour* behaviour)
{
	if(batchDepth > 0 || !behaviour->Alive() || behaviour->destroyHooked)
		return;
	Object* object = behaviour->GetObject();
	if(!behaviour->created && object->ActiveInHierarchy()) {
		// Set before the hook so a refresh from inside OnCreate cannot run it twice. Creation
		// needs an active object but not an enabled behaviour.
		behaviour->created = true;
		behaviour->OnCreate();
		if(!behaviour->Alive() || behaviour->destroyHooked)
			return;
	}
	bool wanted = behaviour->created && behaviour->enabled && object->ActiveInHierarchy();
	if(wanted && !behaviour->live) {
		behaviour->live = true;
		// Turned off and on again before the next sweep, a behaviour has two entries in updates,
		// say tickets 5 and 8; only 8 matches, so it updates once a frame.
		behaviour->updateTicket = nextTicket++;
		updates.push_back({Handle<Behaviour>(behaviour), behaviour->updateTicket});
		behaviour->OnEnable();
	}
	else if(!wanted && behaviour->live) {
		behaviour->live = false;
		scheduler.StopOwnedBy(behaviour);
		behaviour->OnDisable();
	}
}



void Engine::DestroyTree(Object* object)
{
	object->MarkDestroyed();
	std::vector<Handle<Behaviour>> behaviours;
	object->CollectBehaviours(behaviours, true);
	// Deactivation first, then destruction, each in tree order.
	for(auto& handle : behaviours)
		if(Behaviour* b = handle.Get(); b && b->live) {
			b->live = false;
			scheduler.StopOwnedBy(b);
			b->OnDisable();
		}
	for(auto& handle : behaviours)
		if(Behaviour* b = handle.Get(); b && b->created && !b->destroyHooked) {
			b->destroyHooked = true;
			b->OnDestroy();
		}
	// Delayed calls outlive deactivation, so they are cancelled here, along with sequences the
	// hooks above may have started.
	for(auto& handle : behaviours)
		if(Behaviour* b = handle.Get()) {
			scheduler.StopOwnedBy(b);
			scheduler.Cancel(b);
		}
	// Now every handle to the subtree reads empty.
	std::vector<Object*> stack{object};
	while(!stack.empty()) {
		Object* at = stack.back();
		stack.pop_back();
		for(auto& component : at->components)
			if(auto* b = Object::As<Behaviour>(component.get()))
				b->destroyHooked = true;
		for(auto& component : at->components)
			static_cast<Trackable*>(component.get())->Kill();
		at->Kill();
		for(auto& child : at->children)
			stack.push_back(child.get());
	}
	graveyard.push_back(Detach(object));
}



void Engine::RunSteps(FramePhase phase)
{
	// Copied because a step may add or remove steps. One removed meanwhile is skipped by the id
	// check below; one added waits until its phase next runs.
	std::vector<std::pair<int, std::function<void()>>> run;
	for(const auto& step : steps)
		if(step.phase == phase)
			run.emplace_back(step.id, step.run);
	for(auto& [id, fn] : run)
		if(std::any_of(steps.begin(), steps.end(), [id = id](const FrameStep& s) { return s.id == id; }))
			fn();
}



void Engine::RunStartsAndUpdates()
{
	auto valid = [](const UpdateEntry& entry) {
		Behaviour* b = entry.behaviour.Get();
		return b && b->live && b->updateTicket == entry.ticket ? b : nullptr;
	};
	// Anything that becomes active during this pass begins next frame.
	const size_t count = updates.size();
	for(size_t i = 0; i < count; ++i) {
		// Copied by value, as a hook that activates a behaviour appends to updates and may
		// reallocate it.
		UpdateEntry entry = updates[i];
		if(Behaviour* b = valid(entry); b && !b->started) {
			b->started = true;
			b->Start();
		}
	}
	// A separate pass, so the Start hooks of this frame have all run before the first Update.
	for(size_t i = 0; i < count; ++i) {
		UpdateEntry entry = updates[i];
		if(Behaviour* b = valid(entry); b && b->started)
			b->Update();
	}
	std::erase_if(updates, [&valid](const UpdateEntry& entry) { return !valid(entry); });
}



std::unique_ptr<Object> Engine::Detach(Object* object)
{
	auto& list = object->parent ? object->parent->children : roots;
	for(auto it = list.begin(); it != list.end(); ++it)
		if(it->get() == object) {
			// Moved out first, since erasing the entry would otherwise free the object.
			auto owned = std::move(*it);
			list.erase(it);
			return owned;
		}
	return nullptr;
}

} // namespace engine
