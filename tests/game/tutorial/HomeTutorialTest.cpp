// The Home screen's tutorial, through the real Home of the game: which
// tutorial opening Home starts for a player's progress, how a running one
// resumes, and the daily tasks tutorial played with the real popup, with the
// claim a player can only make once and the way on to the second stage
// however many popups the claim brings up.
#include "game/tutorial/HomeTutorial.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Object.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/model/EconomyRecords.h"
#include "game/model/ValueRecords.h"
#include "game/model/PopupType.h"
#include "game/model/Tutorial.h"
#include "game/screens/GameScreens.h"
#include "game/services/AudioController.h"
#include "game/tutorial/TutorialOverlay.h"
#include "game/ui/Home.h"
#include "game/ui/Popup.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"
#include "game/ui/TutorialDailyTasks.h"
#include "tests/support/SceneHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Member = const Tutorial* Globals::*;

class HomeTutorialTest : public ::testing::Test, public test::SceneHarness {
protected:
	HomeTutorialTest()
	{
		game.environment.services = &services;
		RegisterGameScreens();
		ScreenRegistry::RegisterScenes(scenes, game.environment);
		controller = &game.Controller();
		globals = controller->globals;
	}

	// The player has completed the first `count` tutorials of Home's order.
	void CompleteOrderUpTo(size_t count)
	{
		controller->completedTutorials.clear();
		for(size_t i = 0; i < count; ++i)
			controller->completedTutorials.push_back(globals->*HomeTutorial::Order()[i].tutorial);
	}

	void OpenHome()
	{
		Load(SceneIndex::Home);
		// The popups open by themselves on entering (daily rewards) closed,
		// as their own buttons would.
		CloseOpenPopups();
	}

	void CloseOpenPopups()
	{
		Home* home = ActiveHome();
		for(int round = 0; round < 4 && home; ++round) {
			bool closed = false;
			for(const auto& child : home->popupsTransform->Children())
				if(auto* popup = child->GetComponent<Popup>(); popup && child->ActiveSelf()) {
					popup->ClosePopup();
					closed = true;
				}
			game.engine.Step(10);
			if(!closed)
				break;
		}
	}

	Home* ActiveHome() const
	{
		engine::Object* object = game.engine.Find(SceneIndex::Name(SceneIndex::Home));
		return object ? object->GetComponent<Home>() : nullptr;
	}

	HomeTutorial& Driver() const
	{
		Home* home = ActiveHome();
		auto* driver = home ? dynamic_cast<HomeTutorial*>(home->homeTutorial.Get()) : nullptr;
		EXPECT_NE(driver, nullptr);
		return *driver;
	}

	bool ViewShown() const
	{
		return Driver().tutorialView->ActiveSelf();
	}

	// The overlay the hand points at, checked to lie over its real control.
	std::string Pointed() const
	{
		TutorialOverlay* overlay = Driver().PointedAt();
		if(!overlay || !overlay->Shown())
			return "none";
		engine::Object* target = overlay->Target();
		if(!target)
			return "no control";
		const engine::RectF real = engine::RectTransform::Of(target)->WorldRect();
		const engine::RectF copy = engine::RectTransform::Of(overlay->GetObject())->WorldRect();
		EXPECT_NEAR(copy.x, real.x, 0.5f);
		EXPECT_NEAR(copy.y, real.y, 0.5f);
		EXPECT_NEAR(copy.w, real.w, 0.5f);
		EXPECT_NEAR(copy.h, real.h, 0.5f);
		return overlay->GetObject()->Name();
	}

	// Each press and release runs a frame; a screen the tap leads to comes
	// in at the start of the next one, so a test can look at Home still.
	void TapOverlay(const char* name, int taps = 1, int frames = 3)
	{
		TutorialOverlay* overlay = Driver().Overlay(name);
		ASSERT_TRUE(overlay && overlay->Shown()) << name;
		const engine::RectF at = engine::RectTransform::Of(overlay->GetObject())->WorldRect();
		const engine::Vec2 centre = {at.x + at.w / 2.f, at.y + at.h / 2.f};
		for(int tap = 0; tap < taps; ++tap) {
			driver.Press(centre);
			driver.Release(centre);
		}
		game.engine.Step(frames);
	}

	void SetHeroicKeys(int count)
	{
		controller->SetItemQuantity(globals->heroicChestKey, count);
	}

	engine::Services services;
	engine::NullAudioBackend backend;
	AudioController audio{backend, *game.preferences, AudioControllerSounds{}};
	GameController* controller = nullptr;
	const Globals* globals = nullptr;
};



TEST_F(HomeTutorialTest, OpeningHomeStartsTheFirstTutorialOfTheOrderNotCompleted)
{
	struct Case {
		size_t completed;
		int keys;
		Member started;
		int step;
		bool view;
		std::string pointed;
	};
	const Case cases[] = {
		// A new player: the stage tutorial at its second step, nothing pointed at yet.
		{0, 0, &Globals::stageTutorial, 1, true, "none"},
		{1, 0, &Globals::stageInfoTutorial, 0, true, HomeTutorial::campaignButton},
		{7, 0, &Globals::basicChestTutorial, 0, true, HomeTutorial::chestsButton},
		{8, 0, &Globals::premiumChestTutorial, 0, true, HomeTutorial::chestsButton},
		{9, 0, &Globals::unlockHeroTutorial, 0, true, HomeTutorial::heroesButton},
		{11, 0, &Globals::marketTutorial, 0, true, HomeTutorial::marketButton},
		{12, 0, &Globals::inventoryTutorial, 1, true, HomeTutorial::inventoryButton},
		{13, 0, &Globals::dailyTasksTutorial, 1, true, HomeTutorial::dailyTasksButton},
		// Up to the daily tasks: the heroic chest tutorial waits for a key.
		{14, 0, nullptr, 0, false, "none"},
		{14, 1, &Globals::heroicChestTutorial, 1, true, "none"},
		// The whole order done: the second stage and conditions tutorials,
		// never completed, are still not started here.
		{15, 2, nullptr, 0, false, "none"},
	};
	for(const Case& row : cases) {
		SCOPED_TRACE(row.completed);
		SCOPED_TRACE(row.keys);
		CompleteOrderUpTo(row.completed);
		SetHeroicKeys(row.keys);
		controller->currentTutorial = nullptr;
		OpenHome();
		const Tutorial* expected = row.started ? globals->*row.started : nullptr;
		EXPECT_EQ(controller->currentTutorial, expected);
		EXPECT_EQ(Driver().CurrentTutorial(), expected);
		if(expected) {
			EXPECT_EQ(Driver().CurrentTutorialStep(), row.step);
		}
		EXPECT_EQ(ViewShown(), row.view);
		EXPECT_EQ(Pointed(), row.pointed);
	}
}



TEST_F(HomeTutorialTest, ComingBackToHomeResumesTheRunningTutorial)
{
	struct Case {
		Member running;
		int step;
		std::string pointed;
		bool viewPress;
	};
	const Case cases[] = {
		{&Globals::inventoryTutorial, 1, HomeTutorial::inventoryButton, false},
		{&Globals::marketTutorial, 0, HomeTutorial::marketButton, false},
		{&Globals::unlockHeroTutorial, 0, HomeTutorial::heroesButton, false},
		// Its first step moves on at once to the line of the second.
		{&Globals::stageTutorial, 1, "none", true},
		{&Globals::secondStageTutorial, 0, HomeTutorial::campaignButton, false},
		// The campaign's tutorials point at the campaign with the view's press off.
		{&Globals::stageInfoTutorial, 0, HomeTutorial::campaignButton, false},
		{&Globals::firstCombatTutorial, 0, HomeTutorial::campaignButton, false},
		{&Globals::secondCombatTutorial, 0, HomeTutorial::campaignButton, false},
		{&Globals::armoryTutorial, 0, HomeTutorial::campaignButton, false},
		{&Globals::bossTutorial, 0, HomeTutorial::campaignButton, false},
		{&Globals::bossBattleTutorial, 0, HomeTutorial::campaignButton, false},
	};
	for(const Case& row : cases) {
		const Tutorial* running = globals->*row.running;
		SCOPED_TRACE(running->name);
		// Home opened twice, as a player going back and forth does.
		for(int opening = 0; opening < 2; ++opening) {
			controller->currentTutorial = running;
			OpenHome();
			EXPECT_EQ(Driver().CurrentTutorial(), running);
			EXPECT_EQ(Driver().CurrentTutorialStep(), row.step);
			EXPECT_TRUE(ViewShown());
			EXPECT_EQ(Driver().tutorialButton->Interactable(), row.viewPress);
			EXPECT_EQ(Pointed(), row.pointed);
		}
	}
	// The pointed-at campaign leads to the Campaign, the tutorial still running.
	TapOverlay(HomeTutorial::campaignButton);
	game.engine.Step(3);
	EXPECT_EQ(scenes.ActiveSceneIndex(), SceneIndex::Campaign);
	EXPECT_EQ(controller->currentTutorial, globals->bossBattleTutorial);
}



TEST_F(HomeTutorialTest, ANewPlayerReadsTheWelcomeAndIsLedToTheCampaign)
{
	OpenHome();
	ASSERT_EQ(Driver().CurrentTutorial(), globals->stageTutorial);
	// Impatient taps inside the guard count once; the lines then go by tap.
	for(int step = 1; step < 4; ++step) {
		SCOPED_TRACE(step);
		EXPECT_EQ(Driver().CurrentTutorialStep(), step);
		game.engine.Step(30);
		EXPECT_TRUE(Tap("TutorialView", 1));
		EXPECT_TRUE(Tap("TutorialView", 1));
	}
	ASSERT_EQ(Driver().CurrentTutorialStep(), 4);
	EXPECT_EQ(Pointed(), HomeTutorial::campaignButton);
	// The view's press is off: only the campaign leads on.
	game.engine.Step(30);
	EXPECT_TRUE(Tap("TutorialView"));
	EXPECT_EQ(Driver().CurrentTutorialStep(), 4);
	TapOverlay(HomeTutorial::campaignButton, 1, 0);
	EXPECT_EQ(Driver().CurrentTutorialStep(), 5);
	EXPECT_FALSE(ViewShown());
	game.engine.Step(3);
	EXPECT_EQ(scenes.ActiveSceneIndex(), SceneIndex::Campaign);
	EXPECT_EQ(controller->currentTutorial, globals->stageTutorial);
}



TEST_F(HomeTutorialTest, TheDailyTasksTutorialClaimsOnceAndGoesOnToTheSecondStageHoweverManyPopupsClose)
{
	struct Case {
		const char* what;
		// The first listed task can be claimed, or every task was claimed already.
		bool claimable;
		// Its experience takes the player to the next level, whose popup follows.
		bool levelUp;
	};
	const Case cases[] = {
		{"a claim and no level-up", true, false},
		{"a claim and its level-up", true, true},
		{"nothing left to claim", false, false},
	};
	for(const Case& row : cases) {
		SCOPED_TRACE(row.what);
		CompleteOrderUpTo(13);
		controller->currentTutorial = nullptr;
		std::shared_ptr<QuestTracker> first;
		for(const auto& tracker : controller->dailyTasks) {
			tracker->rewardClaimed = !row.claimable;
			tracker->quantity = row.claimable ? 0 : tracker->Target();
			if(tracker->quest->name == "WinBattles")
				first = tracker;
		}
		ASSERT_NE(first, nullptr);
		first->quantity = first->Target();
		const Currency* experience = globals->playerXP;
		const Cost& next = controller->playerLevel->nextLevel->unlockRequirement;
		ASSERT_EQ(next.currency, experience);
		controller->SetItemQuantity(experience, row.levelUp ? next.quantity - 1 : 0);
		const PlayerLevel* level = controller->playerLevel;
		const Reward& pay = first->quest->rewards.front();
		const int before = controller->GetItemQuantity(pay.item);
		OpenHome();
		ASSERT_EQ(Driver().CurrentTutorial(), globals->dailyTasksTutorial);
		ASSERT_EQ(Driver().CurrentTutorialStep(), 1);
		EXPECT_EQ(Pointed(), HomeTutorial::dailyTasksButton);

		// A popup closing before the claim (here the player info) leaves the tutorial where it is.
		ActiveHome()->OpenPlayerInfoPopup();
		game.engine.Step(20);
		CloseOpenPopups();
		EXPECT_EQ(Driver().CurrentTutorialStep(), 1);

		TapOverlay(HomeTutorial::dailyTasksButton, 2);
		ASSERT_EQ(Driver().CurrentTutorialStep(), row.claimable ? 2 : 3);
		EXPECT_TRUE(ActiveHome()->dailyTasksPopupInstance->ActiveSelf());
		// Done as soon as the claim is shown, so a restart cannot play it twice.
		EXPECT_EQ(controller->completedTutorials.back(), globals->dailyTasksTutorial);
		EXPECT_EQ(controller->currentTutorial, nullptr);
		if(row.claimable) {
			// Once the popup has opened the copy lies on the first claim button, dressed with it.
			game.engine.Step(30);
			TutorialDailyTasks* tasks = Driver().DailyTasks();
			ASSERT_NE(tasks, nullptr);
			ASSERT_NE(tasks->ClaimButtonImage(), nullptr);
			EXPECT_EQ(Pointed(), HomeTutorial::dailyTasksClaimButton);
			EXPECT_EQ(Driver().Overlay(HomeTutorial::dailyTasksClaimButton)->Dressing(), tasks->ClaimButtonImage());
			TapOverlay(HomeTutorial::dailyTasksClaimButton, 2);
		}
		// Nothing to claim: the tutorial does not wait over the popup for a claim.
		int paid = row.claimable ? pay.quantity : 0;
		if(row.levelUp)
			for(const Reward& reward : level->nextLevel->unlockRewards)
				if(reward.item == pay.item)
					paid += reward.quantity;
		EXPECT_TRUE(first->RewardClaimed());
		EXPECT_EQ(controller->GetItemQuantity(pay.item), before + paid);
		EXPECT_EQ(Driver().CurrentTutorialStep(), 3);
		EXPECT_FALSE(ViewShown());
		EXPECT_FALSE(Driver().Overlay(HomeTutorial::dailyTasksClaimButton)->Shown());
		EXPECT_EQ(Driver().Overlay(HomeTutorial::dailyTasksClaimButton)->Dressing(), nullptr);

		// The player closes the tasks; the level-up the claim brought comes
		// up then, and the tutorial waits for it too.
		ActiveHome()->dailyTasksPopupInstance->GetComponent<Popup>()->ClosePopup();
		game.engine.Step(10);
		if(row.levelUp) {
			EXPECT_LT(Driver().CurrentTutorialStep(), 5);
			EXPECT_FALSE(ViewShown());
			EXPECT_TRUE(ActiveHome()->Instance(SharedObject::PlayerLevelUpPopup)->ActiveSelf());
		}
		CloseOpenPopups();
		EXPECT_EQ(controller->playerLevel != level, row.levelUp);
		ASSERT_EQ(Driver().CurrentTutorialStep(), 5);
		EXPECT_TRUE(ViewShown());
		EXPECT_EQ(Pointed(), HomeTutorial::dailyTasksContinueButton);
		TapOverlay(HomeTutorial::dailyTasksContinueButton, 1, 0);
		EXPECT_EQ(controller->currentTutorial, globals->secondStageTutorial);
		EXPECT_EQ(Driver().CurrentTutorialStep(), 1);
		game.engine.Step(3);
		EXPECT_EQ(scenes.ActiveSceneIndex(), SceneIndex::Campaign);
	}
}

TEST_F(HomeTutorialTest, WithoutItsPopupTheDailyTasksTutorialStillLeadsOn)
{
	CompleteOrderUpTo(13);
	OpenHome();
	ASSERT_EQ(Driver().CurrentTutorialStep(), 1);
	// The popup is gone (it failed to build): the button opens nothing.
	engine::Object::Destroy(ActiveHome()->dailyTasksPopupInstance.Get());
	game.engine.Step();
	TapOverlay(HomeTutorial::dailyTasksButton);
	EXPECT_EQ(Driver().CurrentTutorialStep(), 5);
	EXPECT_TRUE(ViewShown());
	EXPECT_EQ(Pointed(), HomeTutorial::dailyTasksContinueButton);
}

} // namespace
