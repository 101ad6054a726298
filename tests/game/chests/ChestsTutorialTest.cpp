// The chest tutorial on the chest screen, played as a player plays it: the
// basic chest from its overlay, its three rewards one by one, their details,
// back to the list; then the premium chest the same way, the hero experience
// it gives, and the way home. The overlays are tapped twice, as impatient
// fingers do, and open one chest each. Also the screen's start-up by
// tutorial, the chain to the heroes from any later step, and the heroic
// chest's last steps. The tutorial chests themselves open free whatever the
// timer and count as their real chests.
#include "tests/game/campaign/CampaignTestSupport.h"

#include "engine/services/AnalyticsService.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/chests/ChestRules.h"
#include "game/chests/ChestsTutorial.h"
#include "game/chests/Gacha.h"
#include "game/chests/GachaEntry.h"
#include "game/chests/GachaItemContainer.h"
#include "game/model/AnalyticsController.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemRecords.h"
#include "game/model/Tutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

using test::CampaignScenes;

namespace {

// The time from a chest's tap to its last container being up, and a frame.
constexpr float spawnTime = Gacha::chestDelay + Gacha::chestOpenTime + 3.f * Gacha::gachaContainerInterval + 0.1f;

class ChestTutorialVisit : public CampaignScenes {
public:
	// A player on the way through the tutorials, not past them.
	ChestTutorialVisit()
		: CampaignScenes(1, false)
	{
	}

	GameController& Game()
	{
		return game.Controller();
	}

	const Globals& Design()
	{
		return *Game().globals;
	}

	// The chest screen opened with a tutorial running.
	ChestsTutorial* Open(const Tutorial* tutorial)
	{
		Load(SceneIndex::Home);
		Game().currentTutorial = tutorial;
		Load(SceneIndex::Chests);
		Seconds(0.5f);
		engine::Object* object = game.engine.Find(SceneIndex::Name(SceneIndex::Chests));
		screen = object ? object->GetComponent<Gacha>() : nullptr;
		return screen ? screen->chestsTutorial : nullptr;
	}

	ChestsTutorial& Driver()
	{
		return *screen->chestsTutorial;
	}

	int Step()
	{
		return Driver().CurrentTutorialStep();
	}

	// A tap on the view, once the tap guard has let go.
	void TapView()
	{
		ASSERT_TRUE(Tap("TutorialView", 2));
		Seconds(TutorialController::pressGuard + 0.05f);
	}

	// Two taps on the same spot in one frame, and the time the view takes
	// before it lets a tap through again.
	void TapTwice(const char* name)
	{
		engine::Object* object = Locate(name);
		ASSERT_NE(object, nullptr);
		ASSERT_TRUE(object->ActiveInHierarchy()) << name;
		const engine::Vec2 at = driver.CenterOf(*object);
		for(int tap = 0; tap < 2; ++tap) {
			driver.Press(at);
			driver.Release(at);
		}
		game.engine.Step(2);
		Seconds(TutorialController::pressGuard);
	}

	bool PointsAt(const char* name)
	{
		const TutorialOverlay* pointed = Driver().PointedAt();
		return pointed && pointed->GetObject()->Name() == name && Shown(name);
	}

	std::map<const Item*, int> Holdings()
	{
		std::map<const Item*, int> held;
		GameController& controller = Game();
		for(const auto* list : {&controller.battleItems, &controller.currencies, &controller.unitShards,
				&controller.itemShards})
			for(const auto& entry : *list)
				if(entry && entry->item && entry->quantity)
					held[entry->item] = entry->quantity;
		return held;
	}

	// The overlay's chest opened once, its rewards granted and no more.
	void ExpectOneOpening(const std::map<const Item*, int>& before, int extraHeroXp = 0)
	{
		std::map<const Item*, int> expected = before;
		for(const std::optional<Reward>& reward : screen->rewards)
			if(reward)
				expected[reward->item] += reward->quantity;
		if(extraHeroXp)
			expected[Design().unitXP] += extraHeroXp;
		EXPECT_EQ(Holdings(), expected);
	}

	bool Completed(const Tutorial* tutorial)
	{
		const auto& done = Game().completedTutorials;
		return std::find(done.begin(), done.end(), tutorial) != done.end();
	}

	Gacha* screen = nullptr;
};



TEST(ChestsTutorial, BothTutorialChestsOpenOnceEachAndLeadHomeToTheHeroes)
{
	ChestTutorialVisit visit;
	const Globals& design = visit.Design();
	ASSERT_NE(visit.Open(design.basicChestTutorial), nullptr);
	GameController& game = visit.Game();
	engine::RecordingAnalytics analytics;
	AnalyticsController::SetService(&analytics);
	std::vector<const GachaItem*> counted;
	engine::ConnectionList subscriptions;
	subscriptions += EventManager::OnGachaItemOpened.Subscribe(
		[&counted](const GachaItem* chest) { counted.push_back(chest); });

	// The tutorial's list, the view up at the chest screen's first line.
	EXPECT_TRUE(visit.Shown("TutorialView"));
	EXPECT_EQ(visit.Step(), 3);
	EXPECT_TRUE(visit.Shown("GachaEntry1"));
	EXPECT_FALSE(visit.Shown("GachaEntry3"));
	for(int step = 4; step <= 6; ++step) {
		visit.TapView();
		EXPECT_EQ(visit.Step(), step);
	}
	ASSERT_TRUE(visit.PointsAt("TutorialBasicChestButton"));
	// On the tutorial chest's card, drawn with its buy button's picture.
	engine::Object* buy = visit.Locate("GachaEntry1/BuyButton");
	ASSERT_EQ(visit.screen->gachaEntries.objects.front()->GetComponent<GachaEntry>()->gachaItem,
		design.tutorialBasicGacha);
	const engine::RectF card = engine::RectTransform::Of(buy)->WorldRect();
	const engine::RectF over = engine::RectTransform::Of(visit.Locate("TutorialBasicChestButton"))->WorldRect();
	EXPECT_FLOAT_EQ(over.x, card.x);
	EXPECT_FLOAT_EQ(over.y, card.y);
	EXPECT_FLOAT_EQ(over.w, card.w);
	EXPECT_FLOAT_EQ(over.h, card.h);
	EXPECT_EQ(visit.Driver().basicChestButton->Dressing(), buy->GetComponent<engine::Graphic>());

	std::map<const Item*, int> before = visit.Holdings();
	visit.TapTwice("TutorialBasicChestButton");
	EXPECT_TRUE(visit.Shown("GachaRewards"));
	EXPECT_EQ(visit.screen->selectedGachaItem, design.tutorialBasicGacha);
	visit.ExpectOneOpening(before);
	EXPECT_EQ(counted, std::vector<const GachaItem*>{design.tutorialBasicGacha->baseGacha});
	EXPECT_TRUE(visit.Completed(design.basicChestTutorial));
	EXPECT_EQ(game.currentTutorial, nullptr);
	// Step 7 moves on at once to the first reward, which waits for the chest.
	EXPECT_EQ(visit.Step(), 8);

	visit.Seconds(spawnTime);
	ASSERT_TRUE(visit.PointsAt("TutorialReward1"));
	const struct {
		const char* overlay;
		int container;
		int stepAfter;
		bool viewTap;
	} reveals[] = {
		{"TutorialReward1", 0, 9, false},
		{"TutorialReward2", 1, 10, true},
		{"TutorialReward3", 2, 12, true},
	};
	std::vector<GachaItemContainer*> containers;
	for(int i = 1; i <= 3; ++i)
		containers.push_back(visit.Locate("GachaItemContainer" + std::to_string(i))->GetComponent<GachaItemContainer>());
	for(const auto& reveal : reveals) {
		SCOPED_TRACE(reveal.overlay);
		ASSERT_TRUE(visit.PointsAt(reveal.overlay));
		visit.TapTwice(reveal.overlay);
		visit.Seconds(GachaItemContainer::revealDelay + 0.35f);
		EXPECT_TRUE(containers[reveal.container]->Opened());
		EXPECT_EQ(visit.Step(), reveal.stepAfter);
		if(reveal.viewTap)
			visit.TapView();
	}
	EXPECT_EQ(visit.Step(), 13);
	ASSERT_TRUE(visit.PointsAt("TutorialGachaOkButton"));
	visit.ExpectOneOpening(before);

	// A reward's details open and close without moving the tutorial on.
	ASSERT_TRUE(visit.Tap("TutorialRewardTooltip2", 20));
	EXPECT_TRUE(visit.Shown("ItemTooltip"));
	EXPECT_TRUE(visit.Shown("TutorialCloseTooltipButton"));
	EXPECT_FALSE(visit.Shown("TutorialRewardTooltip1"));
	ASSERT_TRUE(visit.Tap("TutorialCloseTooltipButton", 30));
	EXPECT_FALSE(visit.Shown("ItemTooltip"));
	EXPECT_TRUE(visit.Shown("TutorialRewardTooltip1"));
	EXPECT_EQ(visit.Step(), 13);

	// Back to the list: the premium chest's tutorial goes on from 2, over
	// the normal chests, with the premium tutorial chest on its real chest's card.
	visit.TapTwice("TutorialGachaOkButton");
	visit.Seconds(0.5f);
	EXPECT_TRUE(visit.Shown("DefaultView"));
	EXPECT_EQ(game.currentTutorial, design.premiumChestTutorial);
	EXPECT_EQ(visit.Step(), 2);
	EXPECT_FALSE(visit.Shown("TutorialRewardTooltip1"));
	EXPECT_TRUE(visit.Shown("GachaEntry3"));
	visit.TapView();
	visit.TapView();
	EXPECT_EQ(visit.Step(), 4);
	ASSERT_TRUE(visit.PointsAt("TutorialPremiumChestButton"));

	before = visit.Holdings();
	counted.clear();
	visit.TapTwice("TutorialPremiumChestButton");
	EXPECT_EQ(visit.screen->selectedGachaItem, design.tutorialPremiumGacha);
	visit.ExpectOneOpening(before, ChestsTutorial::heroExperience);
	EXPECT_EQ(counted, std::vector<const GachaItem*>{design.tutorialPremiumGacha->baseGacha});
	EXPECT_TRUE(visit.Completed(design.premiumChestTutorial));
	EXPECT_EQ(visit.Step(), 5);
	// The hand comes to the first reward a while later.
	EXPECT_EQ(visit.Driver().PointedAt(), nullptr);
	visit.Seconds(ChestsTutorial::rewardsPointerDelay + 0.1f);
	for(const char* overlay : {"TutorialReward1", "TutorialReward2", "TutorialReward3"}) {
		SCOPED_TRACE(overlay);
		ASSERT_TRUE(visit.PointsAt(overlay));
		visit.TapTwice(overlay);
		visit.Seconds(GachaItemContainer::revealDelay + 0.35f);
	}
	EXPECT_EQ(visit.Step(), 8);
	visit.TapView();
	ASSERT_TRUE(visit.PointsAt("TutorialGachaOkButton"));
	visit.TapTwice("TutorialGachaOkButton");
	for(int step = 11; step <= 12; ++step)
		visit.TapView();
	// Past its last line the hero tutorial starts, pointing home.
	EXPECT_EQ(game.currentTutorial, design.unlockHeroTutorial);
	EXPECT_EQ(visit.Step(), 0);
	EXPECT_TRUE(visit.Driver().flippedPointer->ActiveSelf());
	EXPECT_TRUE(visit.Shown("TutorialHomeButton"));
	visit.ExpectOneOpening(before, ChestsTutorial::heroExperience);
	// Both chests were opened free and reported as such.
	for(const engine::AnalyticsEvent& event : analytics.Events()) {
		if(event.name == "chest_opened") {
			EXPECT_FALSE(std::get<bool>(*event.Find("paid")));
		}
	}

	ASSERT_TRUE(visit.Tap("TutorialHomeButton", 10));
	EXPECT_EQ(visit.scenes.ActiveSceneIndex(), SceneIndex::Home);
	EXPECT_EQ(game.currentTutorial, design.unlockHeroTutorial);
	AnalyticsController::SetService(nullptr);
}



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

// A step's delay changed for one test and put back after it.
class StepDelay {
public:
	StepDelay(const Tutorial* tutorial, int step, float delay)
		: changed(const_cast<TutorialStep&>(tutorial->tutorialSteps.at(step)))
		, kept(changed.delay)
	{
		changed.delay = delay;
	}
	~StepDelay()
	{
		changed.delay = kept;
	}

private:
	TutorialStep& changed;
	float kept;
};



TEST(ChestsTutorial, AChestOverlayOpensOneChestEvenWhileTheNextStepWaits)
{
	// The step after the chest's press waits: its overlay must not stay
	// pressable meanwhile, for each press would open another free chest.
	const struct {
		const char* what;
		const Tutorial* Globals::*tutorial;
		int chestStep;
		const char* overlay;
		const GachaItem* Globals::*chest;
		// Once the wait is over: the basic chest's next step moves on at once.
		int stepAfter;
	} cases[] = {
		{"basic", &Globals::basicChestTutorial, 6, "TutorialBasicChestButton", &Globals::tutorialBasicGacha, 8},
		{"premium", &Globals::premiumChestTutorial, 4, "TutorialPremiumChestButton", &Globals::tutorialPremiumGacha,
			5},
	};
	for(const auto& c : cases) {
		SCOPED_TRACE(c.what);
		ChestTutorialVisit visit;
		const Tutorial* tutorial = visit.Design().*c.tutorial;
		StepDelay waits(tutorial, c.chestStep + 1, 1.5f);
		ASSERT_NE(visit.Open(tutorial), nullptr);
		while(visit.Step() < c.chestStep)
			visit.TapView();
		ASSERT_TRUE(visit.PointsAt(c.overlay));
		std::vector<const GachaItem*> counted;
		engine::ConnectionList subscriptions;
		subscriptions += EventManager::OnGachaItemOpened.Subscribe(
			[&counted](const GachaItem* chest) { counted.push_back(chest); });
		const std::map<const Item*, int> before = visit.Holdings();
		const engine::Vec2 at = visit.driver.CenterOf(*visit.Locate(c.overlay));

		// Tapped twice, then again and again while the next step waits.
		visit.TapTwice(c.overlay);
		for(int tap = 0; tap < 4; ++tap) {
			visit.driver.Press(at);
			visit.driver.Release(at);
			visit.Seconds(0.25f);
		}
		EXPECT_EQ(visit.screen->selectedGachaItem, visit.Design().*c.chest);
		EXPECT_EQ(counted.size(), 1u);
		visit.ExpectOneOpening(before, tutorial == visit.Design().premiumChestTutorial
			? ChestsTutorial::heroExperience : 0);
		visit.Seconds(0.5f);
		EXPECT_EQ(visit.Step(), c.stepAfter);
	}
}



TEST(ChestsTutorial, TheScreenOpensOnItsFirstLineOnlyForTheChestTutorials)
{
	const struct {
		const char* what;
		const Tutorial* Globals::*tutorial;
		bool viewShown;
	} cases[] = {
		{"basic chest", &Globals::basicChestTutorial, true},
		{"premium chest", &Globals::premiumChestTutorial, true},
		{"heroic chest", &Globals::heroicChestTutorial, true},
		{"unlock hero", &Globals::unlockHeroTutorial, false},
		{"market", &Globals::marketTutorial, false},
		{"none", nullptr, false},
	};
	for(const auto& c : cases) {
		SCOPED_TRACE(c.what);
		ChestTutorialVisit visit;
		const Tutorial* tutorial = c.tutorial ? visit.Design().*c.tutorial : nullptr;
		ChestsTutorial* driver = visit.Open(tutorial);
		ASSERT_NE(driver, nullptr);
		EXPECT_EQ(visit.Shown("TutorialView"), c.viewShown);
		EXPECT_FALSE(driver->pointer->ActiveSelf());
		if(c.viewShown) {
			EXPECT_EQ(driver->CurrentTutorialStep(), 3);
		}
		// The real controls answer only while no tutorial covers them.
		EXPECT_EQ(visit.Tap("GachaEntry1/BuyButton", 5) && visit.Shown("GachaRewards"), !c.viewShown);
	}
}



TEST(ChestsTutorial, ThePremiumChestPastItsLastLineOrBeforeItsFirstSendsThePlayerHomeToTheHeroes)
{
	for(const int step : {0, 1, 12, 20}) {
		SCOPED_TRACE(step);
		ChestTutorialVisit visit;
		const Globals& design = visit.Design();
		ChestsTutorial* driver = visit.Open(design.premiumChestTutorial);
		ASSERT_NE(driver, nullptr);
		driver->StartTutorial(design.premiumChestTutorial, step);
		EXPECT_EQ(visit.Game().currentTutorial, design.unlockHeroTutorial);
		EXPECT_EQ(driver->CurrentTutorialStep(), 0);
		EXPECT_TRUE(visit.PointsAt("TutorialHomeButton"));
		EXPECT_TRUE(driver->flippedPointer->ActiveSelf());
		EXPECT_FALSE(driver->pointer->ActiveSelf());
	}
}



TEST(ChestsTutorial, TheHeroicChestTutorialEndsOnTheChestScreen)
{
	ChestTutorialVisit visit;
	const Tutorial* heroic = visit.Design().heroicChestTutorial;
	ASSERT_NE(visit.Open(heroic), nullptr);
	for(int step = 4; step <= 6; ++step) {
		EXPECT_FALSE(visit.Completed(heroic));
		visit.TapView();
		EXPECT_EQ(visit.Step(), step);
	}
	EXPECT_TRUE(visit.Completed(heroic));
	EXPECT_FALSE(visit.Shown("TutorialView"));
	EXPECT_EQ(visit.Game().currentTutorial, nullptr);
}

} // namespace
