// Runs timed sequences and delayed calls. Once per frame, after the
// behaviours' updates, every sequence and call that has come due is run in
// one pass, ordered by what it waits for (next frame, then scaled time, then
// real time, then conditions), then by due time, then by the order in which
// the waits began: never by address or by frame length. Nothing that begins
// waiting during a frame can come due in that same frame; end-of-frame waits
// run in a later pass of the same frame.
//
// A sequence belongs to the behaviour that started it and stops when that
// behaviour is deactivated or destroyed; a delayed call stops only when its
// owner is destroyed or when it is cancelled.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
class Scheduler;


// The scheduler's record of one running sequence; reached by the awaitables.
class SequenceState {
public:
	// The awaitables below suspend the innermost Task through these.
	void SuspendNextFrame(std::coroutine_handle<> leaf);
	void SuspendFor(std::coroutine_handle<> leaf, float seconds, TimeMode mode);
	void SuspendEndOfFrame(std::coroutine_handle<> leaf);
	void SuspendUntil(std::coroutine_handle<> leaf, std::function<bool()> condition);

	bool Finished() const;

private:
	friend class Scheduler;
	friend class SequenceHandle;
	enum class Wake { None, NextFrame, Time, EndOfFrame, Until };

	void Register(std::coroutine_handle<> leaf, Wake kind);

	Scheduler* scheduler = nullptr;
	Task<> task;
	std::coroutine_handle<> leaf;
	Handle<Behaviour> owner;
	bool owned = false;
	bool running = false;
	bool cancelled = false;
	bool finished = false;

	Wake wake = Wake::None;
	TimeMode mode = TimeMode::Scaled;
	double due = 0.;
	std::uint64_t order = 0;
	std::uint64_t frame = 0;
	bool duringEndPass = false;
	std::function<bool()> until;
};


// A weak reference to a running sequence.
class SequenceHandle {
public:
	SequenceHandle() = default;
	explicit SequenceHandle(std::weak_ptr<SequenceState> state);

	// True until the sequence ends or is stopped.
	bool Running() const;
	void Stop();

private:
	friend class Scheduler;
	std::weak_ptr<SequenceState> state;
};


class Scheduler {
public:
	explicit Scheduler(Time& time);
	~Scheduler();
	Scheduler(const Scheduler&) = delete;
	Scheduler& operator=(const Scheduler&) = delete;

	// Start a sequence: it runs at once up to its first wait. The owner may be
	// null for sequences that belong to no behaviour.
	SequenceHandle Start(Task<> task, Behaviour* owner);
	void Stop(const SequenceHandle& handle);
	// Stop every sequence that this behaviour started.
	void StopOwnedBy(const Behaviour* owner);

	// Call a function after a delay. A name lets the owner cancel or test for it.
	void After(float delay, TimeMode mode, std::function<void()> call, Behaviour* owner = nullptr,
		std::string name = {});
	// Cancel the owner's calls of that name, or all of its calls for an empty name.
	void Cancel(const Behaviour* owner, std::string_view name = {});
	bool IsPending(const Behaviour* owner, std::string_view name = {}) const;

	// The frame's passes, called by the engine.
	void RunTimers();
	void RunEndOfFrame();

	// True while any sequence or call is waiting.
	bool HasPending() const;
	// Real seconds until the next sequence or call comes due: 0 when one
	// waits for the next frame, the end of a frame or a condition, infinity
	// when none waits (or only on scaled time while time stands still).
	double SecondsUntilDue() const;
	size_t SequenceCount() const;
	// Stop everything (used when the engine shuts down).
	void Clear();

private:
	friend class SequenceState;
	struct Call {
		std::function<void()> call;
		Handle<Behaviour> owner;
		const Behaviour* ownerKey = nullptr;
		bool owned = false;
		std::string name;
		TimeMode mode = TimeMode::Scaled;
		double due = 0.;
		std::uint64_t order = 0;
		std::uint64_t frame = 0;
		bool cancelled = false;
	};

	void Resume(const std::shared_ptr<SequenceState>& state);
	void Finish(const std::shared_ptr<SequenceState>& state);
	void Purge();
	bool Ready(const SequenceState& state) const;

	Time& time;
	std::vector<std::shared_ptr<SequenceState>> sequences;
	std::vector<std::shared_ptr<Call>> calls;
	std::uint64_t nextOrder = 1;
	bool inEndPass = false;
};


// Awaitables for use inside a Task.
struct WaitAwaiter {
	float seconds;
	TimeMode mode;
	bool await_ready() const noexcept { return false; }
	template <class P>
	void await_suspend(std::coroutine_handle<P> h) { h.promise().sequence->SuspendFor(h, seconds, mode); }
	void await_resume() const noexcept {}
};

struct FrameAwaiter {
	bool endOfFrame;
	bool await_ready() const noexcept { return false; }
	template <class P>
	void await_suspend(std::coroutine_handle<P> h)
	{
		if(endOfFrame)
			h.promise().sequence->SuspendEndOfFrame(h);
		else
			h.promise().sequence->SuspendNextFrame(h);
	}
	void await_resume() const noexcept {}
};

struct UntilAwaiter {
	std::function<bool()> condition;
	bool await_ready() const { return condition(); }
	template <class P>
	void await_suspend(std::coroutine_handle<P> h) { h.promise().sequence->SuspendUntil(h, condition); }
	void await_resume() const noexcept {}
};

// Wait this many seconds of scaled time (never ends while the time scale is 0).
WaitAwaiter Wait(float seconds);
// Wait this many seconds of real time, whatever the time scale.
WaitAwaiter WaitRealtime(float seconds);
// Wait until the next frame's sequence pass.
FrameAwaiter NextFrame();
// Wait until the end of this frame (after drawing).
FrameAwaiter EndOfFrame();
// Wait until the condition holds; it is tested once per frame.
UntilAwaiter WaitUntil(std::function<bool()> condition);
// Wait until another sequence has ended.
UntilAwaiter WaitFor(SequenceHandle sequence);

} // namespace engine
