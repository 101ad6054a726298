// The clock-driven rules: energy regeneration and its carry-over, free chest
// openings, the daily refresh at local midnight, the one-second loop, and
// what a clock set back or a stamp from the future does to them.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "game/model/Content.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/ItemQuantity.h"
#include "game/model/PlayerData.h"
#include "game/model/SaveFile.h"
#include "game/model/TimeHandler.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Checks the game's timers by setting a time stamp relative to a test clock, moving that clock,
// calling the matching check on the controller and reading back both the amount and the stamp. The
// stamp matters as much as the amount, because the next period is counted from it. Fixture tests
// each get a fresh game, while rows of a table share one game and so set their own starting values
// first. Where the engine's own running is under test, the tests step the engine instead of
// calling the check. The last test runs two games in turn over one data folder, so the stamps
// travel through the save file.
constexpr std::int64_t Second = engine::TicksPerSecond;
constexpr std::int64_t Day = engine::TicksPerDay;

// The sum is made in signed arithmetic so that a negative offset moves back in time: Shift(Now(),
// -100 * Second) is the stamp of 100 seconds ago. The result must not fall below zero, since the
// cast back would turn it into a huge future time.
std::uint64_t Shift(std::uint64_t ticks, std::int64_t by)
{
	return static_cast<std::uint64_t>(static_cast<std::int64_t>(ticks) + by);
}



class TimersTest : public testing::Test {
protected:
	// Runs before each fixture test. A failed assertion here keeps the test body from running, so
	// the bodies may use energy without a null check. The 300-second recharge rate is asserted
	// because the elapsed times in the energy tests are worked out from it.
	void SetUp() override
	{
		controller = &game.Controller();
		energy = controller->GetCurrencyFromWallet(globals.pveEnergy);
		ASSERT_TRUE(energy);
		ASSERT_EQ(TimeHandler::GetTimeInSeconds(globals.pveEnergyRechargeRate), 300.f);
	}

	std::uint64_t Now() const
	{
		return game.clock.NowTicks();
	}

	// Read from the current player level on each call, so tests state amounts relative to the
	// maximum and don't depend on its value.
	int MaxEnergy() const
	{
		return controller->playerLevel->maxEnergy;
	}

	test::GameFixture game;
	const Globals& globals = test::GameFixture::Pack().globals;
	GameController* controller = nullptr;
	// The wallet's own entry, shared with the controller: setting its quantity changes what the
	// controller sees, and the controller's gains show up here.
	std::shared_ptr<ItemQuantity> energy;
};

} // namespace



TEST(TimeHandlerTest, DurationsAndTicks)
{
	// The fields are days, hours, minutes and seconds: 86400 + 7200 + 180 + 4 = 93784.
	EXPECT_EQ(TimeHandler::GetTimeInSeconds(TimeQuantity{1, 2, 3, 4}), 93784.f);
	EXPECT_EQ(TimeHandler::GetTimeInMilliseconds(TimeQuantity{0, 0, 5, 0}), 300000.f);
	EXPECT_EQ(TimeHandler::GetTimeInMinutes(TimeQuantity{0, 1, 30, 0}), 90.f);
	// Whole seconds of a tick count.
	EXPECT_EQ(TimeHandler::GetTimeInSeconds(std::uint64_t{25'999'999}), 2.f);
	// A length past the int range sticks there rather than wrapping negative.
	EXPECT_GT(TimeHandler::GetTimeInSeconds(TimeQuantity{INT_MAX, 0, 0, 0}), 2e9f);
}



TEST_F(TimersTest, EnergyRegeneratesPerPeriodAndCarriesThePartRun)
{
	// Times are in seconds before now, so a negative stampAgo is a stamp in the future. A negative
	// belowMax starts the energy above the maximum.
	struct Case {
		const char* name;
		int belowMax;
		std::int64_t stampAgo;
		int gained;
		std::int64_t stampAgoAfter;
	};
	// With 300-second periods, 1000 seconds hold three whole periods: three energy are gained and
	// the stamp moves on by 900, leaving 100 already run. At 700 seconds a full bar gains nothing,
	// yet the stamp still moves by 600. Energy above the maximum is not cut down to it. In 3000
	// seconds ten periods pass, but only the two that fit are added. At 299 the stamp must stay
	// put, or the time already run would be lost.
	const std::vector<Case> cases{
		{"three periods and a third", 5, 1000, 3, 100},
		{"a full bar gains nothing but the timer cycles", 0, 700, 0, 100},
		{"above the maximum the timer still cycles", -2, 700, 0, 100},
		{"more periods than room fill the bar", 2, 3000, 2, 0},
		{"not yet a period", 5, 299, 0, 299},
		// A stamp from the future (the clock set back) starts its period now.
		{"a stamp an hour ahead (the clock set back)", 5, -3600, 0, 0},
		{"a stamp a day ahead", 5, -86400, 0, 0},
	};
	for(const Case& test : cases) {
		SCOPED_TRACE(test.name);
		const int held = MaxEnergy() - test.belowMax;
		energy->quantity = held;
		controller->pveEnergyLastGenerated = Shift(Now(), -test.stampAgo * Second);
		controller->CheckPveEnergyTimer();
		EXPECT_EQ(energy->quantity, held + test.gained);
		EXPECT_EQ(controller->pveEnergyLastGenerated, Shift(Now(), -test.stampAgoAfter * Second));
	}
}



// Spending from a full bar must not restart the timer. The stamp is 100 seconds old after the
// first check and 150 when one energy is spent, so the energy returns 150 seconds later and not
// after a full 300.
TEST_F(TimersTest, AfterSpendingFromAFullBarTheNextEnergyComesWhenTheRunningCycleEnds)
{
	energy->quantity = MaxEnergy();
	controller->pveEnergyLastGenerated = Shift(Now(), -700 * Second);
	controller->CheckPveEnergyTimer();
	const std::uint64_t stamp = controller->pveEnergyLastGenerated;
	ASSERT_EQ(stamp, Shift(Now(), -100 * Second));

	game.clock.AdvanceSeconds(50);
	controller->RemoveCurrency(globals.pveEnergy, 1);
	EXPECT_EQ(controller->pveEnergyLastGenerated, stamp);
	// 100 + 50 + 149 = 299 seconds since the stamp, one short of a period; the single second added
	// below completes it.
	game.clock.AdvanceSeconds(149);
	controller->CheckPveEnergyTimer();
	EXPECT_EQ(energy->quantity, MaxEnergy() - 1);
	game.clock.AdvanceSeconds(1);
	controller->CheckPveEnergyTimer();
	EXPECT_EQ(energy->quantity, MaxEnergy());
}



TEST_F(TimersTest, ANewGameStampsTheEnergyTimerWithinOnePeriod)
{
	// Start-up leaves the stamp unset with a full bar; the first check after a
	// whole tick count of "elapsed" time neither overflows nor adds energy.
	ASSERT_EQ(controller->pveEnergyLastGenerated, 0u);
	ASSERT_EQ(energy->quantity, MaxEnergy());
	// The test doesn't call the check itself; one engine step is enough to have the stamp set. The
	// bounds below accept a stamp equal to now but not one a full period old.
	game.engine.Step();
	EXPECT_EQ(energy->quantity, MaxEnergy());
	EXPECT_LE(controller->pveEnergyLastGenerated, Now());
	EXPECT_GT(controller->pveEnergyLastGenerated, Shift(Now(), -300 * Second));
}



TEST_F(TimersTest, AFreePullComesDueOnceAndIsAnnouncedOnce)
{
	// Every other chest has just been opened for free.
	std::shared_ptr<GachaItemTracker> tracker;
	// Stamping every chest with now keeps the others from coming due in the checks that follow, so
	// the announcement count belongs to one chest. The last chest with a period above zero is the
	// one followed.
	for(const auto& candidate : controller->gachaItemTrackers) {
		candidate->lastFreePull = Now();
		if(candidate->gachaItem->freePullFrequency.TotalSeconds() > 0)
			tracker = candidate;
	}
	ASSERT_TRUE(tracker);
	const float period = TimeHandler::GetTimeInSeconds(tracker->gachaItem->freePullFrequency);
	int announced = 0;
	// The handler writes to a local by reference, so it must not be called after this test
	// returns.
	auto connection = EventManager::OnGachaItemFree.Subscribe([&announced]() { ++announced; });

	// One second short of the period, so the first check finds nothing. The next second makes the
	// elapsed time exactly one period, which already counts as due.
	tracker->lastFreePull = Shift(Now(), -(static_cast<std::int64_t>(period) - 1) * Second);
	controller->CheckGachaTimers();
	EXPECT_FALSE(tracker->freePullReady);
	EXPECT_FALSE(tracker->FreePullAvailable());
	game.clock.AdvanceSeconds(1);
	controller->CheckGachaTimers();
	// The second check finds the pull already marked ready and must not announce it again.
	controller->CheckGachaTimers();
	EXPECT_TRUE(tracker->freePullReady);
	EXPECT_TRUE(tracker->FreePullAvailable());
	EXPECT_EQ(announced, 1);

	// Taking it starts the next period.
	controller->ResetGachaItemTimer(tracker->gachaItem);
	EXPECT_FALSE(tracker->freePullReady);
	EXPECT_EQ(tracker->lastFreePull, Now());

	// A stamp from the future (the clock set back) starts its period now,
	// and comes due when that period has run.
	tracker->lastFreePull = Shift(Now(), Day);
	controller->CheckGachaTimers();
	EXPECT_FALSE(tracker->freePullReady);
	EXPECT_EQ(tracker->lastFreePull, Now());
	game.clock.AdvanceSeconds(period);
	// Only this chest is checked: the clock has moved a whole period, so others may be due too,
	// and their announcements would upset the count.
	controller->CheckGachaItemTimer(*tracker);
	EXPECT_TRUE(tracker->freePullReady);
	EXPECT_EQ(announced, 2);
}



TEST_F(TimersTest, TheDailyRefreshRunsOncePerLocalDay)
{
	struct Step {
		const char* name;
		std::uint64_t time;
		bool refreshes;
	};
	const std::uint64_t today = engine::DateOnly(Now());
	// Builds a time from whole days after today and a time of day: at(1, 18, 0) is 18:00 tomorrow.
	auto at = [today](std::int64_t days, int hour, int minute, int second = 0) {
		return Shift(today, days * Day + (hour * 3600 + minute * 60 + second) * Second);
	};
	struct Scenario {
		const char* name;
		std::uint64_t lastRefreshTime;
		std::vector<Step> steps;
	};
	// Steps run in order, and each starts from the refresh stamp the one before it left. In the
	// second scenario the refresh at 00:30 stamps the new day, so going back to 23:30 and crossing
	// midnight again gives no second one. In the third, unlike an energy stamp, a future refresh
	// stamp is not pulled back to now: nothing refreshes until the day after it.
	const std::vector<Scenario> scenarios{
		{"crossing midnight", today,
			{{"one second before midnight", at(0, 23, 59, 59), false},
				{"midnight", at(1, 0, 0, 0), true},
				{"later the same day", at(1, 18, 0), false},
				{"two midnights at once", at(3, 9, 0), true},
				{"again that day", at(3, 9, 1), false}}},
		{"the clock set back an hour over midnight", today,
			{{"after midnight", at(1, 0, 30), true},
				{"back before midnight", at(0, 23, 30), false},
				{"past midnight again", at(1, 0, 10), false},
				{"the next midnight", at(2, 0, 0), true}}},
		{"a refresh stamp a day in the future", at(1, 0, 0),
			{{"today", at(0, 13, 0), false},
				{"the stamped day", at(1, 13, 0), false},
				{"the day after it", at(2, 0, 0), true}}},
	};
	for(const Scenario& scenario : scenarios) {
		controller->lastRefreshTime = scenario.lastRefreshTime;
		for(const Step& step : scenario.steps) {
			SCOPED_TRACE(std::string(scenario.name) + ": " + step.name);
			game.clock.Set(step.time);
			// Values a refresh has to change, set anew for every step so that an earlier refresh
			// can't pass for this one.
			controller->adsWatched = 3;
			controller->dailyTasks.front()->quantity = 1;
			// Kept for comparison: a refresh puts a different task object at the front, otherwise
			// the same one stays there.
			const auto task = controller->dailyTasks.front();
			controller->RefreshDailyTimers();
			EXPECT_EQ(controller->adsWatched, step.refreshes ? 0 : 3);
			EXPECT_EQ(controller->dailyTasks.front() != task, step.refreshes);
			if(step.refreshes) {
				// The day's midnight, not the time it ran; fresh tasks at no progress.
				EXPECT_EQ(controller->lastRefreshTime, engine::DateOnly(step.time));
				EXPECT_EQ(controller->dailyTasks.front()->quantity, 0);
				// Replaced daily tasks must also leave activeQuests; any left behind would make it
				// larger than this sum.
				EXPECT_EQ(controller->activeQuests.size(), controller->dailyTasks.size() + controller->achievements.size());
			}
		}
	}
}



// Three days pass, yet the card goes from 5 rewards to 4: missed days are not paid one by one, and
// a second refresh on the same day pays nothing.
TEST_F(TimersTest, DaysMissedWhileClosedPayEachRewardCardOnce)
{
	ASSERT_FALSE(controller->rewardCardTrackers.empty());
	const auto card = controller->rewardCardTrackers.front();
	card->rewardsLeft = 5;
	game.clock.Set(Shift(Now(), 3 * Day));
	controller->RefreshDailyTimers();
	controller->RefreshDailyTimers();
	EXPECT_EQ(card->rewardsLeft, 4);
}



TEST_F(TimersTest, DailyRewardsMoveToTheNextSetOnlyWhenADaySetIsUsedUp)
{
	const auto& sets = globals.dailyRewards;
	ASSERT_GE(sets.size(), 2u);
	const size_t last = sets.size() - 1;
	struct Case {
		size_t set;
		int day;
		size_t setAfter;
		int dayAfter;
	};
	// A set is used up when the current day equals its number of rewards. Then the next set starts
	// at day 0, and after the last set the first comes round again. The first row needs a first
	// set of more than three rewards.
	const std::vector<Case> cases{
		{0, 3, 0, 3},
		{0, static_cast<int>(sets[0]->rewards.size()), 1, 0},
		{last, static_cast<int>(sets[last]->rewards.size()), 0, 0},
	};
	for(const Case& test : cases) {
		SCOPED_TRACE(std::to_string(test.set) + " at day " + std::to_string(test.day));
		controller->dailyRewardsTracker = std::make_shared<DailyRewardsTracker>(sets[test.set]);
		controller->dailyRewardsTracker->currentDay = test.day;
		controller->dailyRewardCollected = true;
		controller->RefreshDailyRewards();
		EXPECT_FALSE(controller->dailyRewardCollected);
		EXPECT_EQ(controller->dailyRewardsTracker->dailyRewards, sets[test.setAfter]);
		EXPECT_EQ(controller->dailyRewardsTracker->currentDay, test.dayAfter);
	}
}



TEST_F(TimersTest, TheCountdownToTheNextRefreshNeverWraps)
{
	const std::uint64_t today = engine::DateOnly(Now());
	ASSERT_EQ(controller->lastRefreshTime, today);
	// The fixture's clock starts at noon, which leaves half a day to midnight.
	EXPECT_EQ(controller->TimeUntilNextRefresh(), static_cast<std::uint64_t>(Day / 2));
	// Past midnight, before the loop has run the refresh.
	game.clock.Set(Shift(today, Day + Second / 2));
	// The refresh time is now half a second in the past. The values are unsigned, so a plain
	// subtraction would give an enormous wait instead of zero.
	EXPECT_EQ(controller->TimeUntilNextRefresh(), 0u);
	// Zero stands for no refresh yet, and the next refresh time is then zero as well, not one day
	// after zero.
	controller->lastRefreshTime = 0;
	EXPECT_EQ(controller->NextRefreshTime(), 0u);
	EXPECT_EQ(controller->TimeUntilNextRefresh(), 0u);
}



TEST_F(TimersTest, TheOneSecondLoopChecksAtOnceThenEverySecondOfGameTime)
{
	energy->quantity = MaxEnergy() - 5;
	// One second short of a period, so the check made as the loop starts adds nothing.
	controller->pveEnergyLastGenerated = Shift(Now(), -299 * Second);
	engine::Object* screen = engine::Object::Create("Screen");
	auto* behaviour = screen->AddComponent<engine::Behaviour>();
	behaviour->StartSequence(controller->UpdateTimers());
	game.engine.Step();
	EXPECT_EQ(energy->quantity, MaxEnergy() - 5);

	// The clock passes the period; the loop notices at its next step.
	game.clock.AdvanceSeconds(1);
	// Moving the clock does not wake the loop, which waits for a second of game time. These steps
	// fall short of that second; the next ones carry it past.
	game.engine.Step(30);
	EXPECT_EQ(energy->quantity, MaxEnergy() - 5);
	game.engine.Step(40);
	EXPECT_EQ(energy->quantity, MaxEnergy() - 4);

	// It ends with its screen.
	engine::Object::Destroy(screen);
	// The energy just gained left the stamp at now, so even a check during this step could add
	// nothing. The 300 seconds that follow would give one more energy if the loop were still
	// running.
	game.engine.Step();
	game.clock.AdvanceSeconds(300);
	game.engine.Step(120);
	EXPECT_EQ(energy->quantity, MaxEnergy() - 4);
}



TEST_F(TimersTest, StarterPackRatingAndAdsProperties)
{
	// A count above the daily limit is cut to the limit.
	controller->SetAdsWatched(globals.dailyMaxAds + 4);
	EXPECT_EQ(controller->AdsWatched(), globals.dailyMaxAds);

	controller->ratingRequestTimer = 0;
	EXPECT_TRUE(controller->CheckRequestReviewTimer());
	controller->ResetRatingRequestTimer();
	EXPECT_FALSE(controller->CheckRequestReviewTimer());

	// The offer runs from the first start for its duration.
	EXPECT_TRUE(controller->StarterPackAvailable());
	EXPECT_FALSE(controller->StarterPackShowed());
	controller->SetStarterPackPurchased(true);
	EXPECT_FALSE(controller->StarterPackAvailable());
	EXPECT_TRUE(controller->StarterPackShowed());
	// With the purchase undone, only the passing of time can end the offer below.
	controller->SetStarterPackPurchased(false);
	game.clock.Set(Shift(Now(), 4 * Day));
	EXPECT_FALSE(controller->StarterPackAvailable());
	EXPECT_TRUE(controller->StarterPackShowed());
}



// A phone whose clock ran a year ahead while it played, then set right: the
// game it saved then loads with every period stamp at now, energy comes
// within one recharge period, a free pull within its own, a reward card pays
// after its interval, the starter pack runs its window from now, and the
// file is rewritten with the settled stamps.
TEST(TimersSaveTest, ASaveFromAClockAYearAheadRunsItsTimersFromToday)
{
	const Globals& globals = test::GameFixture::Pack().globals;
	const std::uint64_t today = test::GameFixture::DefaultStart();
	const std::uint64_t ahead = Shift(today, 365 * Day);
	// Declared outside both games so that the save file outlives the first one.
	test::TempDir folder;
	int energyHeld = 0;
	{
		test::GameFixture game;
		// The folder and the clock are set before the first call to Controller(), so that the game
		// starts with them; the starter pack stamp checked below equals this clock.
		game.environment.dataFolder = folder.Path();
		game.clock.Set(ahead);
		GameController& controller = game.Controller();
		game.engine.Step();
		// Leaves room in the bar, so that the one energy gained at the end can show.
		controller.RemoveCurrency(globals.pveEnergy, 3);
		ASSERT_GT(controller.pveEnergyLastGenerated, Shift(ahead, -300 * Second));
		for(const auto& tracker : controller.gachaItemTrackers)
			tracker->lastFreePull = ahead;
		ASSERT_FALSE(controller.rewardCardTrackers.empty());
		const auto card = controller.rewardCardTrackers.front();
		card->rewardsLeft = 3;
		// Claiming takes the card from 3 rewards to 2 and stamps it with the clock that runs
		// ahead.
		card->ClaimReward();
		ASSERT_EQ(card->lastRewardTime, ahead);
		ASSERT_EQ(controller.starterPackTimer, ahead);
		energyHeld = controller.GetItemQuantity(globals.pveEnergy);
		controller.Save();
	}

	test::GameFixture game;
	game.environment.dataFolder = folder.Path();
	ASSERT_EQ(game.clock.NowTicks(), today);
	GameController& controller = game.Controller();
	game.engine.Step();
	ASSERT_TRUE(controller.saveLoadProblem.empty()) << controller.saveLoadProblem;
	ASSERT_EQ(controller.GetItemQuantity(globals.pveEnergy), energyHeld);
	EXPECT_EQ(controller.pveEnergyLastGenerated, today);
	EXPECT_EQ(controller.starterPackTimer, today);
	EXPECT_TRUE(controller.StarterPackAvailable());
	const auto card = controller.rewardCardTrackers.front();
	EXPECT_EQ(card->lastRewardTime, today);
	EXPECT_EQ(card->rewardsLeft, 2);
	for(const auto& tracker : controller.gachaItemTrackers)
		EXPECT_EQ(tracker->lastFreePull, today) << tracker->gachaItem->name;
	// Nothing in this second run calls Save, so the stamps read here show that the game rewrote
	// the file itself. Otherwise it would still hold times a year ahead.
	const auto stored = SaveFile::Decode(*engine::files::ReadAll(controller.SaveGameName()));
	ASSERT_TRUE(stored.Ok());
	EXPECT_EQ(stored->pveEnergyLastGenerated, today);
	EXPECT_EQ(stored->starterPackTimer, today);

	const float recharge = TimeHandler::GetTimeInSeconds(globals.pveEnergyRechargeRate);
	game.clock.AdvanceSeconds(recharge);
	controller.CheckPveEnergyTimer();
	EXPECT_EQ(controller.GetItemQuantity(globals.pveEnergy), energyHeld + 1);
	game.clock.AdvanceSeconds(TimeHandler::GetTimeInSeconds(card->rewardCard->rewardFrequency));
	controller.CheckRewardCardTimers();
	EXPECT_EQ(card->rewardsLeft, 1);
	// Counted from today and not from the advanced clock, this is one second past the end of the
	// offer's window.
	game.clock.Set(Shift(today, static_cast<std::int64_t>(TimeHandler::GetTimeInSeconds(globals.starterPackDuration)) * Second
		+ Second));
	EXPECT_FALSE(controller.StarterPackAvailable());
}
