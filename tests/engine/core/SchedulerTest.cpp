// Timed sequences and delayed calls: the waits, their order, and when they stop.
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Adds nothing to Behaviour; it gives AddComponent a concrete type on which sequences and delayed
// calls can be started.
class Host : public Behaviour {};

class SchedulerTest : public testing::Test {
protected:
	Engine engine;
	// Members are initialised in declaration order, so engine is already built when this object is
	// created. Keep it below engine.
	Host* host = Object::Create("host")->AddComponent<Host>();
};

// The seconds and the mode are copied into the coroutine's frame, but done stays a reference, so
// the caller's flag must outlive the sequence.
Task<> WaitThenMark(float seconds, TimeMode mode, bool& done)
{
	if(mode == TimeMode::Scaled)
		co_await Wait(seconds);
	else
		co_await WaitRealtime(seconds);
	done = true;
}

// The flag is tested before each step, so one that is already set gives 0. A flag that never gets
// set gives the limit, which turns a hang into a failed comparison.
int FramesUntil(Engine& engine, const bool& flag, int limit = 1000)
{
	int frames = 0;
	while(!flag && frames < limit) {
		engine.Step();
		++frames;
	}
	return frames;
}

} // namespace



TEST_F(SchedulerTest, ScaledWaitFollowsTheTimeScale)
{
	// At 1.4 a one-second wait takes 1/1.4 s of real time: 43 frames of 1/60 s.
	engine.GetTime().SetTimeScale(1.4f);
	bool done = false;
	host->StartSequence(WaitThenMark(1.f, TimeMode::Scaled, done));
	// After 42 frames the scaled time is 42 * 1.4 / 60 = 0.98 s, still short of the wait; the 43rd
	// brings it to about 1.003 s.
	EXPECT_EQ(FramesUntil(engine, done), 43);
}



TEST_F(SchedulerTest, PausedTimeHoldsScaledWaitsButNotRealtimeOnes)
{
	engine.GetTime().SetTimeScale(0.f);
	bool scaled = false;
	bool realtime = false;
	host->StartSequence(WaitThenMark(0.05f, TimeMode::Scaled, scaled));
	host->StartSequence(WaitThenMark(0.05f, TimeMode::Unscaled, realtime));
	// 600 frames are about 10 s of real time, far past the 0.05 s wait, while the scaled time has
	// not moved at all.
	engine.Step(600);
	EXPECT_FALSE(scaled);
	EXPECT_TRUE(realtime);
	engine.GetTime().SetTimeScale(1.f);
	// 0.05 s is exactly three frames of 1/60 s, so the fourth leaves room for rounding.
	engine.Step(4);
	EXPECT_TRUE(scaled);
}



TEST_F(SchedulerTest, TimersDueInOneFrameRunInTheOrderTheyWereStarted)
{
	std::vector<std::string> order;
	// The names run against the starting order, so a scheduler that ordered equal deadlines by
	// name would fail here.
	host->Invoke("b", 0.1f, [&]() { order.push_back("first started"); });
	host->Invoke("a", 0.1f, [&]() { order.push_back("second started"); });
	// The vector is passed as a parameter, not captured. The lambda object dies at the end of this
	// statement, while the coroutine's frame keeps its parameters, so a capture would dangle once
	// the wait is over.
	host->StartSequence([](std::vector<std::string>& order) -> Task<> {
		co_await Wait(0.1f);
		order.push_back("third started");
	}(order));
	engine.RunUntilIdle();
	EXPECT_EQ(order, (std::vector<std::string>{"first started", "second started", "third started"}));
}



TEST_F(SchedulerTest, EarlierDeadlineRunsFirstWhateverTheFrameLength)
{
	// A frame of 0.25 s is longer than both waits, so both calls fall due together. The one
	// started second must still run first, because its deadline of 0.19 s comes before 0.2 s.
	for(float frame : {1.f / 60.f, 0.25f}) {
		std::vector<int> order;
		host->Invoke("late", 0.2f, [&]() { order.push_back(2); });
		host->Invoke("early", 0.19f, [&]() { order.push_back(1); });
		while(order.size() < 2)
			engine.Frame(frame);
		EXPECT_EQ(order, (std::vector<int>{1, 2})) << "frame " << frame;
	}
}



TEST_F(SchedulerTest, DeactivationStopsSequencesButNotDelayedCalls)
{
	bool sequenceDone = false;
	bool callDone = false;
	host->StartSequence(WaitThenMark(0.1f, TimeMode::Scaled, sequenceDone));
	host->Invoke("call", 0.1f, [&]() { callDone = true; });
	host->GetObject()->SetActive(false);
	// 30 frames are about 0.5 s, well past both 0.1 s waits, so whatever was still pending would
	// have run by now.
	engine.Step(30);
	EXPECT_FALSE(sequenceDone);
	EXPECT_TRUE(callDone);
	// The stopped sequence is removed from the scheduler, not merely held until the object is
	// active again.
	EXPECT_EQ(engine.GetScheduler().SequenceCount(), 0u);
	// An inactive behaviour cannot start a sequence.
	EXPECT_FALSE(host->StartSequence(WaitThenMark(0.f, TimeMode::Scaled, sequenceDone)).Running());
}



TEST_F(SchedulerTest, CancelledCallNeverRunsAndTheNameTellsWhatIsPending)
{
	int saves = 0;
	for(int i = 0; i < 3; ++i) {
		// Cancelling first makes each round replace the call of the round before, so three
		// requests end in one save. In the first round nothing is pending and the cancel must do
		// no harm.
		host->CancelInvoke("Save");
		host->Invoke("Save", 0.01f, [&]() { ++saves; });
	}
	EXPECT_TRUE(host->IsInvoking("Save"));
	EXPECT_FALSE(host->IsInvoking("Other"));
	engine.RunUntilIdle();
	EXPECT_EQ(saves, 1);
	EXPECT_FALSE(host->IsInvoking("Save"));

	host->Invoke("Never", 0.01f, [&]() { ++saves; });
	host->CancelInvoke("Never");
	engine.Step(10);
	EXPECT_EQ(saves, 1);
}



TEST_F(SchedulerTest, DestroyingTheOwnerStopsEverything)
{
	// The call and the sequence share this flag, so either of them running would fail the last
	// check.
	bool done = false;
	host->Invoke("call", 0.1f, [&]() { done = true; });
	host->StartSequence(WaitThenMark(0.1f, TimeMode::Scaled, done));
	Object::Destroy(host->GetObject());
	EXPECT_TRUE(engine.RunUntilIdle(100));
	EXPECT_FALSE(done);
}



namespace {
// Counts live coroutine frames: as a local it goes up when the body starts and down when its frame
// is destroyed, whether the coroutine finished or was stopped while waiting.
struct Tracker {
	explicit Tracker(int& live) : live(live) { ++live; }
	~Tracker() { --live; }
	int& live;
};

Task<int> Child(int& live, bool& childDone)
{
	Tracker tracker(live);
	co_await Wait(1.f);
	childDone = true;
	co_return 7;
}

// The child's task is a temporary held in this coroutine's frame during the co_await, so
// destroying the parent takes the waiting child with it.
Task<> Parent(int& live, bool& childDone, int& result)
{
	Tracker tracker(live);
	result = co_await Child(live, childDone);
	co_await NextFrame();
}
} // namespace



TEST_F(SchedulerTest, NestedTasksReturnValuesAndStopTogether)
{
	int live = 0;
	bool childDone = false;
	int result = 0;
	auto sequence = host->StartSequence(Parent(live, childDone, result));
	// StartSequence has already run the parent into the child and the child up to its wait, so
	// both trackers exist before any frame is stepped.
	EXPECT_EQ(live, 2);
	engine.RunUntilIdle();
	EXPECT_EQ(result, 7);
	EXPECT_EQ(live, 0);
	EXPECT_FALSE(sequence.Running());

	// Stopped while the child waits: both frames go, nothing dangles.
	childDone = false;
	sequence = host->StartSequence(Parent(live, childDone, result));
	// Five frames are about 0.08 s, so the child is still inside its 1 s wait when the sequence is
	// stopped.
	engine.Step(5);
	sequence.Stop();
	EXPECT_EQ(live, 0);
	engine.Step(100);
	EXPECT_FALSE(childDone);
}



TEST_F(SchedulerTest, SequenceMayAwaitAnotherAndStopItselfFromInside)
{
	bool inner = false;
	std::vector<std::string> steps;
	auto first = host->StartSequence(WaitThenMark(0.2f, TimeMode::Scaled, inner));
	host->StartSequence([](SequenceHandle first, Host* host, std::vector<std::string>& steps) -> Task<> {
		co_await WaitFor(first);
		steps.push_back("after first");
		co_await EndOfFrame();
		steps.push_back("end of frame");
		// Deactivating the owner stops this very sequence, but its frame cannot be destroyed while
		// its code is running. The next step is therefore still recorded, and the stop shows at
		// the following co_await.
		host->GetObject()->SetActive(false);
		steps.push_back("runs on to its next wait");
		co_await NextFrame();
		steps.push_back("never");
	}(first, host, steps));
	engine.RunUntilIdle();
	EXPECT_TRUE(inner);
	EXPECT_EQ(steps, (std::vector<std::string>{"after first", "end of frame", "runs on to its next wait"}));
}



TEST_F(SchedulerTest, WaitUntilAndCodeBeforeTheFirstWaitRunsAtOnce)
{
	bool flag = false;
	int stage = 0;
	host->StartSequence([](bool& flag, int& stage) -> Task<> {
		stage = 1;
		co_await WaitUntil([&flag]() { return flag; });
		stage = 2;
	}(flag, stage));
	EXPECT_EQ(stage, 1);
	engine.Step(3);
	EXPECT_EQ(stage, 1);
	flag = true;
	// One frame is enough: the condition is looked at again in each step, and the code after the
	// wait runs in the step that finds it true.
	engine.Step();
	EXPECT_EQ(stage, 2);
}
