// The battle's own clock: every wait of the battle's rules is a call due at
// a moment of battle time, and battle time only moves forward by those
// waits. A call that is run sees the clock at its own due time, so a wait it
// starts is measured from that moment and not from the end of the frame that
// ran it: the same battle gives the same order of events in a window at any
// frame length and headless, where the clock jumps from one call to the next.
//
// Calls due at the same moment run in the order they were scheduled. A wait
// of 0 is a call like any other: it runs after everything already due.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class BattleClock {
public:
	// A scheduled call; Cancel stops it if it has not run yet. A handle may
	// outlive its clock, and then stands for nothing.
	class Handle {
	public:
		bool Pending() const;
		void Cancel();

	private:
		friend class BattleClock;
		std::weak_ptr<BattleClock*> clock;
		std::uint64_t order = 0;
	};

	BattleClock();
	BattleClock(const BattleClock&) = delete;
	BattleClock& operator=(const BattleClock&) = delete;

	// Battle time in scaled seconds since the battle began.
	double Now() const;
	// Runs the call once the clock has moved on by delay seconds.
	Handle After(float delay, std::function<void()> call);
	bool HasPending() const;

	// Moves the clock on by delta seconds of scaled time, running every call
	// that comes due on the way, each at its own moment.
	void Advance(double delta);
	// Runs the next due call, jumping the clock to it; false when none waits.
	bool RunNext();
	// Runs calls until none waits or the limit of calls is reached; false
	// when the limit stopped it.
	bool RunUntilIdle(std::uint64_t maxCalls = 10000000);
	// Drops every pending call.
	void Clear();

private:
	struct Call {
		double due = 0.;
		std::uint64_t order = 0;
		std::function<void()> call;
		bool cancelled = false;
	};
	// The index of the earliest live call, -1 when none.
	int Earliest();
	void RunAt(int index);
	// The call of that order waiting to run; null once it ran or was dropped.
	Call* Waiting(std::uint64_t order);

private:
	// What the handles reach the clock by.
	std::shared_ptr<BattleClock*> self;
	double now = 0.;
	std::uint64_t nextOrder = 0;
	std::vector<Call> calls;
};
