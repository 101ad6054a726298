/*
 * Keeps a list of weak handles to the tweens in play and steps them from a frame step registered
 * with the engine. A tween enters the list through Track when it starts, and leaves it in StepAll
 * at the end of the first pass that finds it stopped. The calls by id search the object tree
 * instead, so they reach tweens that are not in the list.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

#include <algorithm>

namespace engine {

TweenSystem* TweenSystem::current = nullptr;



TweenSystem::TweenSystem(Engine& engine)
	: engine(engine)
{
	current = this;
	step = engine.AddFrameStep(FramePhase::Tweens, [this]() { StepAll(); });
	pending = engine.AddPendingTest([this]() { return Busy(); });
}



TweenSystem::~TweenSystem()
{
	// Both callbacks capture this, so they must go before the system does.
	engine.RemoveFrameStep(step);
	engine.RemovePendingTest(pending);
	// A system made later has taken over current and must keep it.
	if(current == this)
		current = nullptr;
}



TweenSystem* TweenSystem::Current()
{
	return current;
}



std::vector<Tween*> TweenSystem::Find(std::string_view id, Object* within) const
{
	std::vector<Tween*> out;
	auto collect = [&](Object* root) {
		for(Tween* tween : root->GetComponentsInChildren<Tween>(true))
			if(tween->settings.id == id)
				out.push_back(tween);
	};
	if(within)
		collect(within);
	else
		for(Object* root : engine.Roots())
			collect(root);
	return out;
}



void TweenSystem::Play(std::string_view id, Object* within)
{
	for(Tween* tween : Find(id, within))
		tween->Play();
}



void TweenSystem::Restart(std::string_view id, Object* within)
{
	for(Tween* tween : Find(id, within))
		tween->Restart();
}



void TweenSystem::Rewind(std::string_view id, Object* within)
{
	for(Tween* tween : Find(id, within))
		tween->Rewind();
}



void TweenSystem::Pause(std::string_view id, Object* within)
{
	for(Tween* tween : Find(id, within))
		tween->Pause();
}



void TweenSystem::TogglePause(std::string_view id, Object* within)
{
	for(Tween* tween : Find(id, within))
		tween->TogglePause();
}



void TweenSystem::Complete(std::string_view id, bool withCallbacks, Object* within)
{
	// A callback may destroy other tweens of the list.
	std::vector<Handle<Tween>> found;
	for(Tween* tween : Find(id, within))
		found.emplace_back(tween);
	for(auto& tween : found)
		if(tween)
			tween->Complete(withCallbacks);
}



void TweenSystem::PlayBackwards(std::string_view id, Object* within)
{
	for(Tween* tween : Find(id, within))
		tween->PlayBackwards();
}



bool TweenSystem::Playing() const
{
	return std::any_of(playing.begin(), playing.end(), [](const Handle<Tween>& tween) {
		Tween* t = tween.Get();
		return t && t->IsPlaying();
	});
}



bool TweenSystem::Busy() const
{
	return std::any_of(playing.begin(), playing.end(), [](const Handle<Tween>& tween) {
		Tween* t = tween.Get();
		return t && t->IsPlaying() && !t->Loops();
	});
}



void TweenSystem::Track(Tween* tween)
{
	// The flag keeps a tween paused and played again before the next pass from being listed, and
	// stepped, twice.
	if(tween->tracked)
		return;
	tween->tracked = true;
	playing.emplace_back(tween);
}



void TweenSystem::StepAll()
{
	const Time& time = engine.GetTime();
	// Tweens that begin playing during this pass are stepped from the next frame.
	const size_t count = playing.size();
	for(size_t i = 0; i < count; ++i) {
		// A callback run by Step may start tweens and so grow the vector; an index and a copied
		// handle survive its reallocation.
		Handle<Tween> handle = playing[i];
		if(Tween* tween = handle.Get())
			tween->Step(time.Delta(tween->settings.timeMode));
	}
	// Erasing waits until the pass is over. A tween restarted by its own callback is playing again
	// and keeps its place.
	std::erase_if(playing, [](const Handle<Tween>& handle) {
		Tween* tween = handle.Get();
		if(tween && tween->IsPlaying())
			return false;
		if(tween)
			tween->tracked = false;
		return true;
	});
}

} // namespace engine
