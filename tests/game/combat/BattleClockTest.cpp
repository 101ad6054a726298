#include "game/combat/BattleClock.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

// Calls of every size (a pointer, a shared hold, a capture larger than an
// entry keeps inside) run at their moments, in the order they were scheduled
// among equal moments, and what they hold is let go once they ran or were dropped.
TEST(BattleClockTest, CallsOfAnySizeRunInOrderAndLetGoOfWhatTheyHold)
{
	BattleClock clock;
	std::vector<std::string> ran;
	auto held = std::make_shared<int>(7);
	std::array<double, 12> big{};
	big[11] = 2.5;
	clock.After(1.f, [&ran, big]() { ran.push_back("big " + std::to_string(static_cast<int>(big[11] * 2.))); });
	clock.After(0.5f, [&ran]() { ran.push_back("early"); });
	clock.After(1.f, [&ran, held]() { ran.push_back("held " + std::to_string(*held)); });
	BattleClock::Handle dropped = clock.After(1.f, [&ran, held]() { ran.push_back("cancelled"); });
	clock.After(1.f, [&clock, &ran]() {
		// Scheduled from inside a call: measured from this call's moment.
		clock.After(0.f, [&ran, &clock]() { ran.push_back("nested at " + std::to_string(clock.Now())); });
	});
	EXPECT_EQ(held.use_count(), 3);
	dropped.Cancel();
	EXPECT_FALSE(dropped.Pending());

	EXPECT_TRUE(clock.RunUntilIdle());
	EXPECT_EQ(ran, (std::vector<std::string>{"early", "big 5", "held 7", "nested at 1.000000"}));
	EXPECT_EQ(held.use_count(), 1);

	clock.After(3.f, [held]() {});
	EXPECT_EQ(held.use_count(), 2);
	clock.Clear();
	EXPECT_EQ(held.use_count(), 1);
	EXPECT_FALSE(clock.HasPending());
}
