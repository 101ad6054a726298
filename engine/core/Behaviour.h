// A component with hooks, timed sequences and delayed calls. Derive from it
// and override the hooks you need; see Object.h for when each one runs.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Behaviour : public Component {
public:
	using IndexedKind = Behaviour;
	Behaviour() { MarkKind<Behaviour>(); }

	// Hooks, in the order they can first run.
	virtual void OnCreate() {}
	virtual void OnEnable() {}
	virtual void Start() {}
	virtual void Update() {}
	virtual void OnDisable() {}
	virtual void OnDestroy() {}

	// A disabled behaviour keeps its object but gets no activation or updates.
	bool Enabled() const;
	void SetEnabled(bool enabled);
	// Enabled, on an object active in the hierarchy, and not destroyed.
	bool IsActiveAndEnabled() const;

	// Start a timed sequence owned by this behaviour; it stops when the
	// behaviour is deactivated or destroyed.
	SequenceHandle StartSequence(Task<> task);
	void StopSequence(const SequenceHandle& sequence);
	void StopAllSequences();

	// Call a function after a delay; the call survives deactivation but not
	// destruction. Calls are named so they can be cancelled or tested for.
	void Invoke(std::string name, float delay, std::function<void()> call, TimeMode mode = TimeMode::Scaled);
	void CancelInvoke(std::string_view name = {});
	bool IsInvoking(std::string_view name = {}) const;

private:
	friend class Engine;
	friend class Object;

	bool enabled = true;
	bool created = false;
	bool live = false;
	bool started = false;
	bool destroyHooked = false;
	// Which of the engine's update entries is this behaviour's current one.
	std::uint64_t updateTicket = 0;
};

} // namespace engine
