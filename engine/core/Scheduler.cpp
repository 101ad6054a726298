/*
 * Runs coroutine sequences and delayed calls on the game's clock. Start runs a task at once up to
 * its first wait; the wait records in the SequenceState which coroutine to continue and what wakes
 * it, and a later RunTimers or RunEndOfFrame resumes it. Both passes collect what is ready, sort
 * it, check each entry again and run it, because resumed code may stop or start others. Stopping
 * only marks a sequence that is executing, and Resume finishes it once control returns. Finished
 * entries stay listed until Purge at the end of a pass.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <tuple>

namespace engine {

namespace {
	void LogException(const std::exception_ptr& exception)
	{
		// Rethrowing is how the type behind an exception_ptr is recovered; the error ends here in
		// the log.
		try {
			std::rethrow_exception(exception);
		}
		catch(const std::exception& e) {
			Log::Error("A timed sequence ended with an error: {}", e.what());
		}
		catch(...) {
			Log::Error("A timed sequence ended with an unknown error.");
		}
	}
}



void SequenceState::SuspendNextFrame(std::coroutine_handle<> leaf)
{
	Register(leaf, Wake::NextFrame);
}



void SequenceState::SuspendFor(std::coroutine_handle<> leaf, float seconds, TimeMode mode)
{
	this->mode = mode;
	// A negative wait counts as zero, and even zero lasts until a later frame because Ready
	// compares frame numbers.
	due = scheduler->time.Now(mode) + std::max(0.f, seconds);
	Register(leaf, Wake::Time);
}



void SequenceState::SuspendEndOfFrame(std::coroutine_handle<> leaf)
{
	Register(leaf, Wake::EndOfFrame);
}



void SequenceState::SuspendUntil(std::coroutine_handle<> leaf, std::function<bool()> condition)
{
	until = std::move(condition);
	Register(leaf, Wake::Until);
}



bool SequenceState::Finished() const
{
	return finished;
}



void SequenceState::Register(std::coroutine_handle<> leaf, Wake kind)
{
	// The leaf is the coroutine that actually suspended, perhaps nested deep inside the root task,
	// and the one Resume must continue.
	this->leaf = leaf;
	wake = kind;
	// A fresh number for each suspension: it breaks ties in the sort and lets RunTimers notice
	// that a sequence has moved on since it was collected.
	order = scheduler->nextOrder++;
	frame = scheduler->time.FrameCount();
	duringEndPass = scheduler->inEndPass;
}



SequenceHandle::SequenceHandle(std::weak_ptr<SequenceState> state)
	: state(std::move(state))
{
}



// A cancelled sequence reads as not running even while its coroutine is still on the stack.
bool SequenceHandle::Running() const
{
	auto s = state.lock();
	return s && !s->finished && !s->cancelled;
}



void SequenceHandle::Stop()
{
	if(auto s = state.lock())
		s->scheduler->Stop(*this);
}



Scheduler::Scheduler(Time& time)
	: time(time)
{
}



Scheduler::~Scheduler()
{
	Clear();
}



// Runs the task before returning, so the handle may already read as not running if the task had
// nothing to wait for.
SequenceHandle Scheduler::Start(Task<> task, Behaviour* owner)
{
	if(!task.Valid())
		return {};
	if(owner && !owner->IsActiveAndEnabled()) {
		Log::Warning("A sequence could not start because its behaviour is inactive.");
		return {};
	}
	auto state = std::make_shared<SequenceState>();
	state->scheduler = this;
	state->owner = owner;
	// Remembers that there was an owner, since an empty handle alone can't tell a destroyed owner
	// from none.
	state->owned = owner != nullptr;
	state->task = std::move(task);
	state->task.Raw().promise().sequence = state.get();
	state->leaf = state->task.Raw();
	// Listed before its first run, so that StopOwnedBy or Clear called from inside the task can
	// find it.
	sequences.push_back(state);
	Resume(state);
	return SequenceHandle(state);
}



void Scheduler::Stop(const SequenceHandle& handle)
{
	auto state = handle.state.lock();
	if(!state || state->scheduler != this || state->finished)
		return;
	state->cancelled = true;
	// A coroutine's frame must not be destroyed while it executes; in that case Resume does it
	// after control returns.
	if(!state->running)
		Finish(state);
}



void Scheduler::StopOwnedBy(const Behaviour* owner)
{
	// A frame's destructors may start new sequences: walk a copy.
	auto snapshot = sequences;
	// Sequences whose owner is already destroyed are ended too, whichever owner was passed.
	for(auto& state : snapshot)
		if(state->owned && (state->owner.Get() == owner || !state->owner) && !state->finished) {
			state->cancelled = true;
			if(!state->running)
				Finish(state);
		}
}



void Scheduler::After(float delay, TimeMode mode, std::function<void()> call, Behaviour* owner, std::string name)
{
	auto entry = std::make_shared<Call>();
	entry->call = std::move(call);
	entry->owner = owner;
	// A plain address used for comparison only; it still matches after the handle above reads
	// empty.
	entry->ownerKey = owner;
	entry->owned = owner != nullptr;
	entry->name = std::move(name);
	entry->mode = mode;
	entry->due = time.Now(mode) + std::max(0.f, delay);
	entry->order = nextOrder++;
	entry->frame = time.FrameCount();
	calls.push_back(std::move(entry));
}



void Scheduler::Cancel(const Behaviour* owner, std::string_view name)
{
	// Calls are only marked here and erased by Purge. An empty name matches every call of the
	// owner, and a null owner matches the calls made without one.
	for(auto& call : calls)
		if(call->ownerKey == owner && (name.empty() || call->name == name))
			call->cancelled = true;
}



bool Scheduler::IsPending(const Behaviour* owner, std::string_view name) const
{
	for(const auto& call : calls)
		if(!call->cancelled && call->ownerKey == owner && (name.empty() || call->name == name)
				&& (!call->owned || call->owner))
			return true;
	return false;
}



void Scheduler::RunTimers()
{
	struct Due {
		int rank;
		double due;
		std::uint64_t order;
		std::shared_ptr<SequenceState> sequence;
		std::shared_ptr<Call> call;
	};
	// Entries share ownership, so a sequence or call stays valid even if running an earlier entry
	// clears the scheduler's lists.
	std::vector<Due> ready;
	const auto frame = time.FrameCount();
	for(const auto& state : sequences)
		if(Ready(*state)) {
			// Next frame, then scaled time, then real time, then conditions.
			int rank = 1;
			double due = 0.;
			if(state->wake == SequenceState::Wake::Time) {
				rank = state->mode == TimeMode::Scaled ? 2 : 3;
				due = state->due;
			}
			else if(state->wake == SequenceState::Wake::Until)
				rank = 4;
			ready.push_back({rank, due, state->order, state, nullptr});
		}
	for(const auto& call : calls) {
		if(call->cancelled || call->frame >= frame || (call->owned && !call->owner))
			continue;
		if(time.Now(call->mode) >= call->due)
			ready.push_back({call->mode == TimeMode::Scaled ? 2 : 3, call->due, call->order, nullptr, call});
	}
	// Rank outweighs time: a scaled wait due at 5.0 runs before a real-time one due at 1.0. Within
	// a rank the earlier due goes first, then the earlier registered.
	std::sort(ready.begin(), ready.end(), [](const auto& a, const auto& b) {
		return std::tie(a.rank, a.due, a.order) < std::tie(b.rank, b.due, b.order);
	});

	for(auto& entry : ready) {
		if(entry.sequence) {
			auto& state = entry.sequence;
			// It may have been stopped, or have moved on, since the pass began.
			if(state->finished || state->cancelled || state->order != entry.order)
				continue;
			if(state->owned && !state->owner) {
				state->cancelled = true;
				Finish(state);
				continue;
			}
			Resume(state);
		}
		else if(!entry.call->cancelled && (!entry.call->owned || entry.call->owner)) {
			// Marked before the call runs, so IsPending no longer counts it and the callback can
			// schedule itself again under the same name.
			entry.call->cancelled = true;
			entry.call->call();
		}
	}
	Purge();
}



void Scheduler::RunEndOfFrame()
{
	inEndPass = true;
	std::vector<std::shared_ptr<SequenceState>> ready;
	const auto frame = time.FrameCount();
	// A wait made earlier in frame 10 resumes in frame 10's end pass; one made during that pass
	// has duringEndPass set and waits for frame 11's.
	for(const auto& state : sequences)
		if(!state->finished && !state->cancelled && !state->running
				&& state->wake == SequenceState::Wake::EndOfFrame
				&& (state->frame < frame || !state->duringEndPass))
			ready.push_back(state);
	std::sort(ready.begin(), ready.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
	for(auto& state : ready) {
		if(state->finished || state->cancelled || state->wake != SequenceState::Wake::EndOfFrame)
			continue;
		if(state->owned && !state->owner) {
			state->cancelled = true;
			Finish(state);
			continue;
		}
		Resume(state);
	}
	inEndPass = false;
	Purge();
}



bool Scheduler::HasPending() const
{
	for(const auto& state : sequences)
		if(!state->finished && !state->cancelled)
			return true;
	for(const auto& call : calls)
		if(!call->cancelled && (!call->owned || call->owner))
			return true;
	return false;
}



// Gives real seconds: 3 scaled seconds left at a time scale of 0.5 are 6, and at scale 0 infinity.
// Any wait not based on time gives 0, and nothing pending gives infinity.
double Scheduler::SecondsUntilDue() const
{
	double soonest = std::numeric_limits<double>::infinity();
	auto until = [&](TimeMode mode, double due) {
		const double left = std::max(0., due - time.Now(mode));
		if(mode == TimeMode::Unscaled)
			return left;
		const float scale = time.TimeScale();
		return scale > 0.f ? left / static_cast<double>(scale) : std::numeric_limits<double>::infinity();
	};
	for(const auto& state : sequences) {
		if(state->finished || state->cancelled)
			continue;
		if(state->wake == SequenceState::Wake::Time)
			soonest = std::min(soonest, until(state->mode, state->due));
		else if(state->wake != SequenceState::Wake::None)
			return 0.;
	}
	for(const auto& call : calls)
		if(!call->cancelled && (!call->owned || call->owner))
			soonest = std::min(soonest, until(call->mode, call->due));
	return soonest;
}



size_t Scheduler::SequenceCount() const
{
	size_t count = 0;
	for(const auto& state : sequences)
		count += !state->finished && !state->cancelled;
	return count;
}



void Scheduler::Clear()
{
	// Destroying a frame may destroy objects whose destructors touch the
	// scheduler, so take the lists first.
	auto oldSequences = std::move(sequences);
	sequences.clear();
	for(auto& state : oldSequences) {
		// A sequence that is executing is only marked; Resume destroys its frame afterwards.
		state->cancelled = true;
		if(!state->running) {
			state->finished = true;
			state->task.Reset();
		}
	}
	calls.clear();
}



void Scheduler::Resume(const std::shared_ptr<SequenceState>& state)
{
	// Cleared before resuming, because the coroutine's next wait writes new values into these same
	// fields.
	state->wake = SequenceState::Wake::None;
	state->until = nullptr;
	state->running = true;
	auto leaf = state->leaf;
	leaf.resume();
	state->running = false;

	auto root = state->task.Raw();
	// Continuing the leaf may carry on through its callers to the end of the root, so completion
	// is judged on the root.
	if(root && root.done()) {
		if(root.promise().exception)
			LogException(root.promise().exception);
		Finish(state);
	}
	else if(state->cancelled)
		Finish(state);
}



void Scheduler::Finish(const std::shared_ptr<SequenceState>& state)
{
	// Set before the frame is destroyed, so a destructor in it that calls Stop on this sequence
	// returns early.
	state->finished = true;
	state->wake = SequenceState::Wake::None;
	state->until = nullptr;
	// Destroying the root frame destroys every nested Task with it.
	state->task.Reset();
}



void Scheduler::Purge()
{
	std::erase_if(sequences, [](const auto& s) { return s->finished; });
	std::erase_if(calls, [](const auto& c) { return c->cancelled || (c->owned && !c->owner); });
}



bool Scheduler::Ready(const SequenceState& state) const
{
	if(state.finished || state.cancelled || state.running)
		return false;
	// Holds everything registered this frame until a later one, so a loop of zero waits advances
	// one step per frame.
	if(state.frame >= time.FrameCount())
		return false;
	switch(state.wake) {
		case SequenceState::Wake::NextFrame:
			return true;
		case SequenceState::Wake::Time:
			return time.Now(state.mode) >= state.due;
		case SequenceState::Wake::Until:
			// An empty condition counts as met, as calling an empty std::function would throw.
			return !state.until || state.until();
		// End-of-frame waits land here and are left to RunEndOfFrame.
		default:
			return false;
	}
}



WaitAwaiter Wait(float seconds)
{
	return {seconds, TimeMode::Scaled};
}



WaitAwaiter WaitRealtime(float seconds)
{
	return {seconds, TimeMode::Unscaled};
}



FrameAwaiter NextFrame()
{
	return {false};
}



FrameAwaiter EndOfFrame()
{
	return {true};
}



UntilAwaiter WaitUntil(std::function<bool()> condition)
{
	return {std::move(condition)};
}



// Polls through the weak handle, so a sequence already finished or purged, or an empty handle,
// counts as done; the waiter still resumes no sooner than the next frame.
UntilAwaiter WaitFor(SequenceHandle sequence)
{
	return {[sequence]() { return !sequence.Running(); }};
}

} // namespace engine
