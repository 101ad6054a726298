// The chest tutorial's side of the chest screen: its two chests, listed only
// while it runs and opened for free by its buttons.
#include "engine/services/AnalyticsService.h"
#include "game/chests/ChestRules.h"
#include "game/model/AnalyticsController.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(ChestsTutorial, TheTutorialChestsOpenFreeWhateverTheTimerAndCountAsTheirBaseChest)
{
	const struct {
		const char* what;
		bool freeDue;
	} cases[] = {
		{"the base chest's free opening due: used up", true},
		{"not due: opened all the same, the timer left running", false},
	};
	for(const auto& c : cases) {
		SCOPED_TRACE(c.what);
		test::GameFixture fixture;
		GameController& game = fixture.Controller();
		engine::RecordingAnalytics analytics;
		AnalyticsController::SetService(&analytics);
		std::vector<const GachaItem*> counted;
		engine::ConnectionList subscriptions;
		subscriptions += EventManager::OnGachaItemOpened.Subscribe(
			[&counted](const GachaItem* chest) { counted.push_back(chest); });

		const Globals& globals = *game.globals;
		for(const GachaItem* chest : {globals.tutorialBasicGacha, globals.tutorialPremiumGacha}) {
			ASSERT_NE(chest, nullptr);
			ASSERT_NE(chest->baseGacha, nullptr);
			// Only the tutorial lists them.
			EXPECT_EQ(std::count(globals.gachaItems.begin(), globals.gachaItems.end(), chest), 0);
			EXPECT_EQ(std::count(globals.tutorialGachaItems.begin(), globals.tutorialGachaItems.end(), chest), 1);

			auto tracker = game.GetGachaItemTracker(chest->baseGacha);
			ASSERT_NE(tracker, nullptr);
			const std::uint64_t stamp = c.freeDue ? 0 : game.Now() - 1;
			tracker->lastFreePull = stamp;
			tracker->freePullReady = false;
			// Nothing to pay with: a free opening takes nothing.
			game.SetItemQuantity(chest->keyCost.currency, 0);
			game.SetItemQuantity(chest->cost.currency, 0);
			fixture.clock.AdvanceSeconds(1.f);

			counted.clear();
			const ChestRules::Opening opening = ChestRules::OpenTutorialChest(game, chest);
			ASSERT_EQ(opening.outcome, ChestRules::Outcome::Opened);
			EXPECT_EQ(game.GetItemQuantity(chest->keyCost.currency), 0);
			for(const std::optional<Reward>& reward : opening.rewards)
				ASSERT_TRUE(reward.has_value());
			EXPECT_EQ(counted, std::vector<const GachaItem*>{chest->baseGacha});
			EXPECT_EQ(tracker->lastFreePull, c.freeDue ? game.Now() : stamp);
		}
		ASSERT_EQ(analytics.Events().size(), 2u);
		for(const engine::AnalyticsEvent& event : analytics.Events()) {
			const auto* paid = event.Find("paid");
			ASSERT_NE(paid, nullptr);
			EXPECT_FALSE(std::get<bool>(*paid));
		}
		AnalyticsController::SetService(nullptr);
	}
}

} // namespace
