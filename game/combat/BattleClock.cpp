/*
 * Keeps waiting calls in an unsorted vector and finds the next by scanning for the lowest due
 * time, then the lowest order number. Schedule hands out that number, and handles find their call
 * again by it. Advance, RunNext and RunUntilIdle all run calls through Earliest and RunAt.
 */
#include "game/combat/BattleClock.h"

#include <utility>

bool BattleClock::Handle::Pending() const
{
	std::shared_ptr<BattleClock*> owner = clock.lock();
	return owner && (*owner)->Waiting(order);
}

void BattleClock::Handle::Cancel()
{
	if(std::shared_ptr<BattleClock*> owner = clock.lock())
		if(Call* call = (*owner)->Waiting(order))
			call->cancelled = true;
}

BattleClock::BattleClock()
	: self(std::make_shared<BattleClock*>(this))
{
}

double BattleClock::Now() const
{
	return now;
}

BattleClock::Stored::Stored(Stored&& other) noexcept
	: ops(other.ops)
{
	if(ops)
		ops->relocate(other.storage, storage);
	// Relocating has already destroyed the source's function, so its ops are cleared to keep its
	// destructor from doing so again.
	other.ops = nullptr;
}

BattleClock::Stored& BattleClock::Stored::operator=(Stored&& other) noexcept
{
	if(this != &other)
	{
		Reset();
		ops = other.ops;
		if(ops)
			ops->relocate(other.storage, storage);
		other.ops = nullptr;
	}
	return *this;
}

BattleClock::Stored::~Stored()
{
	Reset();
}

void BattleClock::Stored::Reset()
{
	if(ops)
		ops->destroy(storage);
	ops = nullptr;
}

BattleClock::Handle BattleClock::Schedule(float delay, Stored call)
{
	Call entry;
	// A delay of 0 or less is due now: -1 scheduled at time 5 is due at 5.
	entry.due = now + (delay > 0.f ? static_cast<double>(delay) : 0.);
	entry.order = nextOrder++;
	entry.call = std::move(call);
	Handle handle;
	handle.clock = self;
	handle.order = entry.order;
	calls.push_back(std::move(entry));
	return handle;
}

bool BattleClock::HasPending() const
{
	for(const Call& call : calls)
		if(!call.cancelled)
			return true;
	return false;
}

BattleClock::Call* BattleClock::Waiting(std::uint64_t order)
{
	for(Call& call : calls)
		if(call.order == order)
			return call.cancelled ? nullptr : &call;
	return nullptr;
}

int BattleClock::Earliest()
{
	int best = -1;
	for(int i = 0; i < static_cast<int>(calls.size()); ++i)
	{
		if(calls[i].cancelled)
			continue;
		if(best < 0 || calls[i].due < calls[best].due
				|| (calls[i].due == calls[best].due && calls[i].order < calls[best].order))
			best = i;
	}
	// Cancelled calls are dropped here rather than on Cancel, which may run
	// from inside a call while the list is being read.
	if(best < 0)
		calls.clear();
	return best;
}

void BattleClock::RunAt(int index)
{
	// Taken out of the vector before it runs, because the call may itself schedule or clear calls.
	Call call = std::move(calls[static_cast<size_t>(index)]);
	calls.erase(calls.begin() + index);
	if(call.due > now)
		now = call.due;
	call.call();
}

void BattleClock::Advance(double delta)
{
	const double target = now + (delta > 0. ? delta : 0.);
	// The search is repeated after each call, so advancing from 0 to 3 runs a call due at 2 and
	// also the wait of 1 it starts.
	for(int index = Earliest(); index >= 0 && calls[static_cast<size_t>(index)].due <= target; index = Earliest())
		RunAt(index);
	now = target;
}

bool BattleClock::RunNext()
{
	const int index = Earliest();
	if(index < 0)
		return false;
	RunAt(index);
	return true;
}

bool BattleClock::RunUntilIdle(std::uint64_t maxCalls)
{
	for(std::uint64_t i = 0; i < maxCalls; ++i)
		if(!RunNext())
			return true;
	return !HasPending();
}

void BattleClock::Clear()
{
	calls.clear();
}
