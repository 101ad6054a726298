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

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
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
	template <class Function>
	Handle After(float delay, Function&& call);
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
	// A waiting call's function, kept inside the entry when it is small (the
	// battle schedules thousands a second, most capturing a pointer or two).
	class Stored {
	public:
		Stored() = default;
		template <class Function>
			requires(!std::is_same_v<std::decay_t<Function>, Stored>)
		explicit Stored(Function&& function);
		Stored(Stored&& other) noexcept;
		Stored& operator=(Stored&& other) noexcept;
		Stored(const Stored&) = delete;
		Stored& operator=(const Stored&) = delete;
		~Stored();

		void operator()() { if(ops) ops->invoke(storage); }

	private:
		struct Ops {
			void (*invoke)(void*);
			// Move-constructs into the second and destroys the first.
			void (*relocate)(void*, void*);
			void (*destroy)(void*);
		};
		template <class Function>
		static const Ops* OpsOf();
		void Reset();

		static constexpr std::size_t Room = 48;
		alignas(std::max_align_t) unsigned char storage[Room];
		const Ops* ops = nullptr;
	};
	struct Call {
		double due = 0.;
		std::uint64_t order = 0;
		Stored call;
		bool cancelled = false;
	};
	Handle Schedule(float delay, Stored call);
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



template <class Function>
BattleClock::Handle BattleClock::After(float delay, Function&& call)
{
	return Schedule(delay, Stored(std::forward<Function>(call)));
}



template <class Function>
const BattleClock::Stored::Ops* BattleClock::Stored::OpsOf()
{
	static const Ops ops{
		[](void* at) { (*static_cast<Function*>(at))(); },
		[](void* from, void* to) {
			new(to) Function(std::move(*static_cast<Function*>(from)));
			static_cast<Function*>(from)->~Function();
		},
		[](void* at) { static_cast<Function*>(at)->~Function(); },
	};
	return &ops;
}



template <class Function>
	requires(!std::is_same_v<std::decay_t<Function>, BattleClock::Stored>)
BattleClock::Stored::Stored(Function&& function)
{
	using Plain = std::decay_t<Function>;
	if constexpr(sizeof(Plain) <= Room && alignof(Plain) <= alignof(std::max_align_t)
			&& std::is_nothrow_move_constructible_v<Plain>)
	{
		new(storage) Plain(std::forward<Function>(function));
		ops = OpsOf<Plain>();
	}
	else
	{
		// Too big to keep inside: kept on the heap, the entry holding the owner.
		struct Boxed {
			std::unique_ptr<Plain> held;
			void operator()() { (*held)(); }
		};
		new(storage) Boxed{std::make_unique<Plain>(std::forward<Function>(function))};
		ops = OpsOf<Boxed>();
	}
}
