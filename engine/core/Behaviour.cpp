/*
 * Starts a behaviour's sequences and delayed calls on the engine's scheduler with itself as owner,
 * which lets the engine stop or cancel them by owner when the behaviour is deactivated or
 * destroyed.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

namespace engine {

bool Behaviour::Enabled() const
{
	return enabled;
}



void Behaviour::SetEnabled(bool enabled)
{
	if(this->enabled == enabled)
		return;
	// Stored before the refresh, because RefreshBehaviour reads the flag to choose between
	// OnEnable and OnDisable; while a batch is open it returns early and EndBatch catches up.
	this->enabled = enabled;
	GetEngine().RefreshBehaviour(this);
}



bool Behaviour::IsActiveAndEnabled() const
{
	return enabled && Alive() && GetObject() && GetObject()->ActiveInHierarchy();
}



SequenceHandle Behaviour::StartSequence(Task<> task)
{
	return GetEngine().GetScheduler().Start(std::move(task), this);
}



void Behaviour::StopSequence(const SequenceHandle& sequence)
{
	GetEngine().GetScheduler().Stop(sequence);
}



void Behaviour::StopAllSequences()
{
	GetEngine().GetScheduler().StopOwnedBy(this);
}



void Behaviour::Invoke(std::string name, float delay, std::function<void()> call, TimeMode mode)
{
	GetEngine().GetScheduler().After(delay, mode, std::move(call), this, std::move(name));
}



void Behaviour::CancelInvoke(std::string_view name)
{
	GetEngine().GetScheduler().Cancel(this, name);
}



bool Behaviour::IsInvoking(std::string_view name) const
{
	return GetEngine().GetScheduler().IsPending(this, name);
}

} // namespace engine
