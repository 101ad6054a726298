// The Home hub headless: where each of its buttons leads, the rewarded-ad
// offer with and without ads, sandbox ads paying once however the scenes
// change, the settings switches kept across runs, and the forge lock.
#include "HomeTestSupport.h"
#include "ScreenTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Levels.h"
#include "game/model/SaveNotice.h"
#include "game/model/SceneParameters.h"
#include "game/services/AdsController.h"
#include "game/ui/PopupSettings.h"
#include "game/ui/UITemplates.h"

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

using test::HomeTest;

namespace {

// Finds a level by the number it carries, not by its index, and skips null entries. A number that
// no level has gives null, which the caller would then store as the controller's player level.
const PlayerLevel* LevelNumbered(const GameController& controller, int number)
{
	for(const PlayerLevel* level : controller.globals->playerLevels)
		if(level && level->level == number)
			return level;
	return nullptr;
}

} // namespace



TEST_F(HomeTest, EveryButtonLeadsWhereItShould)
{
	struct Case {
		const char* button;
		int scene;
	};
	// The list ends with the market on purpose for the check after the loop, so a new case belongs
	// above that row.
	const std::vector<Case> cases = {
		{"CampaignButton", SceneIndex::Campaign},
		{"HeroesButton", SceneIndex::Roster},
		{"InventoryButton", SceneIndex::Inventory},
		{"ForgeButton", SceneIndex::Forge},
		{"ChestsButton", SceneIndex::Chests},
		{"MarketButton", SceneIndex::Market},
	};
	GameController& controller = game.Controller();
	// The forge button leaves Home only from its unlock level on, so the player is put exactly on
	// that level; one lower and the forge case would stay on Home.
	controller.playerLevel = LevelNumbered(controller, controller.globals->forgeUnlockLevel);
	ASSERT_NE(controller.playerLevel, nullptr);
	for(const Case& c : cases) {
		SCOPED_TRACE(c.button);
		// The tap of the case before has left Home, so each case loads it again; that also makes
		// Home the scene that lastScene has to name.
		Load(SceneIndex::Home);
		ASSERT_TRUE(Tap(c.button));
		EXPECT_EQ(scenes.ActiveSceneIndex(), c.scene);
		EXPECT_EQ(controller.lastScene, SceneIndex::Home);
	}
	EXPECT_EQ(SceneParameters::selectedShop, controller.globals->defaultShop);

	// The screen's own popups open over Home.
	struct PopupCase {
		const char* button;
		// A pointer to a member of Home picks the handle to look at, so one loop can check popups
		// kept in different fields.
		engine::Handle<engine::Object> Home::*instance;
	};
	const std::vector<PopupCase> popups = {
		{"WatchAdButton", &Home::popupWatchAdsInstance},
		{"SettingsButton", &Home::popupSettingsInstance},
	};
	for(const PopupCase& c : popups) {
		SCOPED_TRACE(c.button);
		Load(SceneIndex::Home);
		ASSERT_TRUE(Tap(c.button, 20));
		EXPECT_EQ(scenes.ActiveSceneIndex(), SceneIndex::Home);
		// Loading Home places another controller, so a pointer from the round before must not be
		// reused.
		Home* home = ActiveHome();
		ASSERT_NE(home, nullptr);
		// The handle is checked before it is followed: without a popup behind it the test stops
		// here instead of going through an empty handle on the next line.
		ASSERT_TRUE(home->*c.instance);
		EXPECT_TRUE((home->*c.instance)->ActiveSelf());
	}
}



TEST_F(HomeTest, TheForgeStaysLockedBelowItsLevel)
{
	GameController& controller = game.Controller();
	const int unlock = controller.globals->forgeUnlockLevel;
	// This is the closest level that must still be locked. It has to exist in the level list, or
	// the search gives null.
	controller.playerLevel = LevelNumbered(controller, unlock - 1);
	ASSERT_NE(controller.playerLevel, nullptr);
	Load(SceneIndex::Home);
	EXPECT_TRUE(Shown("ForgeLocked"));
	EXPECT_EQ(TextOf("ForgeLocked/LockText/Text"), "Unlocks at level " + std::to_string(unlock));
	EXPECT_FALSE(Shown("ForgeAnimation"));
	// A true result from Tap does not mean that the button did anything. That the locked forge
	// refused is seen from the scene, which is still Home.
	ASSERT_TRUE(Tap("ForgeButton"));
	EXPECT_EQ(scenes.ActiveSceneIndex(), SceneIndex::Home);

	// At the level the next refresh opens it, and the loop marks it within a second.
	controller.playerLevel = LevelNumbered(controller, unlock);
	// The level was assigned straight to the controller, so the refresh is called by hand. It
	// removes the lock at once, while the animation comes later from the loop and needs the steps
	// below.
	ActiveHome()->UpdateUI();
	EXPECT_FALSE(Shown("ForgeLocked"));
	game.engine.Step(70);
	EXPECT_TRUE(Shown("ForgeAnimation"));
	ASSERT_TRUE(Tap("ForgeButton"));
	EXPECT_EQ(scenes.ActiveSceneIndex(), SceneIndex::Forge);
}



TEST_F(HomeTest, TheWatchButtonNeedsAReadyAdAndViewsLeft)
{
	struct Case {
		const char* what;
		bool sandbox;
		int adsWatched;
		bool usable;
		const char* views;
	};
	// Each row that ends unusable lacks one thing only, the ad or the views. The count is the
	// daily five less those watched, 5 - 0 = 5 and 5 - 5 = 0, and having no ads does not change
	// it.
	const std::vector<Case> cases = {
		{"no ads on this build", false, 0, false, "Views left today: 5"},
		{"a sandbox ad ready", true, 0, true, "Views left today: 5"},
		{"today's views used up", true, 5, false, "Views left today: 0"},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// The ad service and the watched count are both set before Home loads, so the new screen
		// and its offer start from them.
		if(c.sandbox)
			UseSandboxAds();
		else
			services.ads = std::make_unique<engine::NoAds>();
		game.Controller().adsWatched = c.adsWatched;
		Load(SceneIndex::Home);
		ASSERT_TRUE(Tap("WatchAdButton", 20));
		ASSERT_NE(Locate("WatchButton"), nullptr);
		EXPECT_EQ(Locate("WatchButton")->GetComponent<engine::Button>()->Interactable(), c.usable);
		EXPECT_EQ(TextOf("RemainingViews/Text"), c.views);
		// Searching backwards from position 0 can match only at the very start, so this asks
		// whether the text begins with the words. The time after them depends on the clock and is
		// left out.
		EXPECT_EQ(TextOf("RemainingTime/Text").rfind("Refreshes in ", 0), 0u);
		// A disabled button starts nothing.
		if(!c.usable) {
			ASSERT_TRUE(Tap("WatchButton"));
			EXPECT_FALSE(Shown("TestAdPopup"));
		}
	}
}



TEST_F(HomeTest, ASandboxAdPaysOnlyWhenFinishedAndOnlyOnce)
{
	struct Case {
		const char* what;
		// Scene changes while the ad is up.
		std::vector<int> scenesMeanwhile;
		const char* endButton;
		int paid;
	};
	// The last column doubles as a factor: 1 expects the whole reward and one more watched ad, 0
	// expects both counts unchanged.
	const std::vector<Case> cases = {
		{"finished", {}, "FinishButton", 1},
		{"skipped", {}, "SkipButton", 0},
		{"finished after the scenes changed under it", {SceneIndex::Campaign, SceneIndex::Home, SceneIndex::Chests,
			SceneIndex::Home}, "FinishButton", 1},
	};
	// The services own the sandbox, and this reference stays good only while no other ad service
	// replaces it, so it is installed once for all cases.
	engine::SandboxAds& sandbox = UseSandboxAds();
	GameController& controller = game.Controller();
	const Reward& reward = controller.globals->watchAdReward;
	ASSERT_NE(reward.item, nullptr);
	// Every visit of Home places another controller; earlier visits must not pay again.
	for(int visit = 0; visit < 3; ++visit) {
		Load(SceneIndex::Home);
		Load(SceneIndex::Campaign);
	}
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// The cases share one controller and earlier payouts stay on it, so each case measures
		// from its own starting counts.
		const int before = controller.GetItemQuantity(reward.item);
		const int watchedBefore = controller.adsWatched;
		Load(SceneIndex::Home);
		ASSERT_TRUE(Tap("WatchAdButton", 20));
		ASSERT_TRUE(Tap("WatchButton"));
		ASSERT_TRUE(sandbox.Pending());
		EXPECT_TRUE(Shown("TestAdPopup"));
		EXPECT_EQ(TextOf("TestAdPopup/Window/Title/Text"), "Test ad");
		for(int scene : c.scenesMeanwhile)
			Load(scene);
		// The test ad comes back up with the next scene that places a controller.
		ASSERT_TRUE(Tap(c.endButton, 20));
		EXPECT_FALSE(sandbox.Pending());
		EXPECT_FALSE(Shown("TestAdPopup"));
		// Exact equality is what catches double payment. If the controllers of the three early
		// visits still listened, one finished ad could pay four times the quantity instead of
		// once.
		EXPECT_EQ(controller.GetItemQuantity(reward.item), before + c.paid * reward.quantity);
		EXPECT_EQ(controller.adsWatched, watchedBefore + c.paid);
		EXPECT_EQ(Shown("AdWatchedTooltip"), c.paid == 1);
		// After scene changes Home has been loaded anew and its offer was not opened again, so the
		// remaining views can be read only when the scenes stayed. With a daily maximum of five
		// and one view used, the text ends in 4.
		if(c.paid == 1 && c.scenesMeanwhile.empty()) {
			// The open offer counts the view at once, and Home thanks with the reward.
			EXPECT_EQ(TextOf("RemainingViews/Text"),
				"Views left today: " + std::to_string(controller.globals->dailyMaxAds - controller.adsWatched));
			EXPECT_EQ(TextOf("AdWatchedTooltip/Quantity/Text"), "+" + std::to_string(reward.quantity));
		}
	}
}



TEST_F(HomeTest, TheSettingsSwitchesAndTipsAreKept)
{
	Load(SceneIndex::Home);
	ASSERT_TRUE(Tap("SettingsButton", 20));
	EXPECT_TRUE(Shown("SettingsPopupPanel"));
	// A fresh set of preferences has nothing muted, so the first tap mutes. On and Off are two
	// objects of which one shows at a time.
	EXPECT_TRUE(Shown("MusicButton/On"));
	EXPECT_FALSE(Shown("MusicButton/Off"));

	ASSERT_TRUE(Tap("MusicButton"));
	EXPECT_EQ(game.preferences->GetInt("mutemusic"), 1);
	EXPECT_TRUE(Shown("MusicButton/Off"));
	EXPECT_FALSE(Shown("MusicButton/On"));
	ASSERT_TRUE(Tap("SoundButton"));
	EXPECT_EQ(game.preferences->GetInt("mutesfx"), 1);
	EXPECT_TRUE(Shown("SoundButton/Off"));

	// A later run reads the switches back from the stored preferences.
	engine::Preferences reread(game.dir / "preferences.json");
	// Declared before the audio controller that refers to it, so it is also destroyed after it.
	engine::NullAudioBackend otherBackend;
	AudioController later(otherBackend, reread, AudioControllerSounds{});
	EXPECT_TRUE(later.MusicMuted());
	EXPECT_TRUE(later.SfxMuted());

	ASSERT_TRUE(Tap("MusicButton"));
	EXPECT_EQ(game.preferences->GetInt("mutemusic"), 0);
	EXPECT_TRUE(Shown("MusicButton/On"));

	// Three tips, none shown: next gives the first, back from there the last.
	const std::vector<const LocaleText*>& tips = game.Controller().globals->combatTips;
	// The number expected after going back depends on this count. Tips are numbered from one and
	// wrap round: back from the first of three lands on Tip 3.
	ASSERT_EQ(tips.size(), 3u);
	EXPECT_EQ(TextOf("TipNumber/Text"), "");
	ASSERT_TRUE(Tap("NextTipButton"));
	EXPECT_EQ(TextOf("TipNumber/Text"), "Tip 1");
	EXPECT_EQ(TextOf("TipText/Text"), "A gold mana die pays a whole blue or red ability by itself.");
	ASSERT_TRUE(Tap("PrevTipButton"));
	EXPECT_EQ(TextOf("TipNumber/Text"), "Tip 3");
	EXPECT_EQ(TextOf("TipText/Text"), "The team with more speed acts first each round.");

	// Closing the settings takes its dim panel with it.
	ASSERT_TRUE(Tap("PopupSettings/Window/CloseButton", 20));
	EXPECT_FALSE(Shown("PopupSettings"));
	EXPECT_FALSE(Shown("SettingsPopupPanel"));
}



TEST_F(HomeTest, TheProgressBarHoldsToItsEnds)
{
	struct Case {
		int owned;
		int required;
		float value;
	};
	// The value is owned divided by required, held between 0 and 1: 120 of 100 would be 1.2 and
	// gives 1, -5 of 100 would be -0.05 and gives 0. Nothing required counts as full, which also
	// avoids dividing by zero.
	const std::vector<Case> cases = {
		{50, 100, 0.5f},
		{120, 100, 1.f},
		{-5, 100, 0.f},
		{0, 0, 1.f},
	};
	for(const Case& c : cases)
		EXPECT_FLOAT_EQ(Home::ProgressValue(c.owned, c.required), c.value) << c.owned << " of " << c.required;
}



TEST_F(HomeTest, TheStarterPackOpensByItselfFromTheThirdStageOutsideTutorials)
{
	struct Case {
		const char* what;
		int stage;
		bool tutorial;
		bool shownBefore;
		bool opens;
	};
	// Each refusing row breaks a single condition. The last one uses stage 4, so the stage cannot
	// be the reason and only the earlier showing holds the pack back.
	const std::vector<Case> cases = {
		{"stage 3, never shown", 3, false, false, true},
		{"stage 2", 2, false, false, false},
		{"during a tutorial", 3, true, false, false},
		{"shown before", 4, false, true, false},
	};
	GameController& controller = game.Controller();
	// The tutorial case takes the first entry, and front() on an empty list is undefined.
	ASSERT_FALSE(controller.globals->tutorials.empty());
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// All three inputs are set in every round because the controller is shared; otherwise the
		// tutorial of one case would still be running in the next.
		controller.currentStage = controller.GetStage(c.stage);
		controller.currentTutorial = c.tutorial ? controller.globals->tutorials.front() : nullptr;
		controller.starterPackShowed = c.shownBefore;
		EXPECT_EQ(Home::ShowStarterPackOnEntry(controller), c.opens);
	}
}



TEST_F(HomeTest, TheMapGivesAHundredUnitsUnderTheFinger)
{
	Load(SceneIndex::Home);
	engine::RectTransform* map = ActiveHome()->homeScroll->Content();
	ASSERT_NE(map, nullptr);
	driver.Press({540.f, 1000.f});
	// Ten moves of 60 right and 50 the other way add up to 600 and 500, ending at 1140, 500, where
	// the finger is released. The limit is checked after each move, since it must hold during the
	// drag and not only at its end.
	for(int step = 1; step <= 10; ++step) {
		driver.Move({540.f + 60.f * static_cast<float>(step), 1000.f - 50.f * static_cast<float>(step)});
		EXPECT_LE(std::abs(map->anchoredPosition.x), Home::dragLimit);
		EXPECT_LE(std::abs(map->anchoredPosition.y), Home::dragLimit);
	}
	EXPECT_TRUE(ActiveHome()->beingDragged);
	EXPECT_FLOAT_EQ(map->anchoredPosition.x, Home::dragLimit);
	driver.Release({1140.f, 500.f});
	EXPECT_FALSE(ActiveHome()->beingDragged);
}



TEST_F(HomeTest, ALanguageChosenInTheSettingsReloadsThroughTheSplash)
{
	Load(SceneIndex::Home);
	ASSERT_TRUE(Tap("SettingsButton", 20));
	ASSERT_TRUE(Tap("PopupSettings/Window/LanguageButton", 20));
	EXPECT_TRUE(Shown("LanguagesTooltip"));
	EXPECT_TRUE(Shown("CloseSettingsTooltipButton"));
	ASSERT_TRUE(Tap("LanguageJapanese"));
	EXPECT_EQ(scenes.ActiveSceneIndex(), SceneIndex::Splash);
}



TEST_F(HomeTest, TheCreditsOpenFromTheSettingsAndCloseWithTheSettingsCloser)
{
	Load(SceneIndex::Home);
	ASSERT_TRUE(Tap("SettingsButton", 20));
	ASSERT_TRUE(Tap("PopupSettings/Window/CreditsButton", 20));
	EXPECT_TRUE(Shown("CreditsTooltip"));
	EXPECT_TRUE(Shown("CloseSettingsTooltipButton"));
	// The closer's event is raised directly instead of tapping the button. It takes the credits
	// and the closer away but must leave the settings popup open.
	EventManager::CloseSettingsTooltip();
	game.engine.Step(10);
	EXPECT_FALSE(Shown("CreditsTooltip"));
	EXPECT_FALSE(Shown("CloseSettingsTooltipButton"));
	EXPECT_TRUE(Shown("PopupSettings"));
}



TEST_F(HomeTest, ASaveThatCouldNotBeReadIsReportedOnceOnHome)
{
	{
		// The inner block closes the stream, so the text is on disk before the test first asks for
		// the controller, which has to meet the damaged save when it loads.
		std::ofstream damaged(game.dir / "playerInfo.dat", std::ios::binary);
		damaged << "not a save";
	}
	ASSERT_FALSE(game.Controller().saveLoadProblem.empty());
	// Home twice: told the first time only.
	for(const bool told : {true, false}) {
		SCOPED_TRACE(told ? "first" : "again");
		Load(SceneIndex::Home);
		Home* home = ActiveHome();
		ASSERT_NE(home, nullptr);
		// The popup object is there on both visits, so the second one checks for an inactive
		// popup, not a missing one.
		engine::Object* popup = home->Instance(SharedObject::GenericPopup).Get();
		ASSERT_NE(popup, nullptr);
		EXPECT_EQ(popup->ActiveSelf(), told);
		if(told) {
			EXPECT_EQ(TextOf("PopupGeneric/Window/TitleRow/Title"), "Saved game damaged");
			ASSERT_TRUE(Tap("PopupGeneric/Window/Buttons/OkButton", 10));
			EXPECT_FALSE(popup->ActiveSelf());
		}
		// Telling the player uses the notice up, and that is why the second visit stays silent.
		EXPECT_EQ(game.Controller().saveNotice, SaveNotice::None);
	}
}



TEST_F(HomeTest, ALevelUpReachedWhileHomeIsOpenShowsItsPopupAtOnce)
{
	// The level-up popup belongs to the hero screens; a stand-in that keeps
	// its model takes its place for the test.
	UITemplates::ObjectTemplate& levelUpTemplate = UITemplates::Shared()[SharedObject::PlayerLevelUpPopup];
	const UITemplates::ObjectTemplate kept = levelUpTemplate;
	levelUpTemplate = test::StubPopupTemplate("PlayerLevelUpPopup");
	// A failed ASSERT returns from the test early; a destructor restores the template on that way
	// out as well.
	struct Restore {
		UITemplates::ObjectTemplate& slot;
		UITemplates::ObjectTemplate kept;
		~Restore() { slot = kept; }
	} restore{levelUpTemplate, kept};

	GameController& controller = game.Controller();
	Load(SceneIndex::Home);
	Home* home = ActiveHome();
	ASSERT_NE(home, nullptr);
	auto* popup = home->Instance(SharedObject::PlayerLevelUpPopup)->GetComponent<test::StubPopup>();
	ASSERT_NE(popup, nullptr);
	for(int round = 1; round <= 2; ++round) {
		SCOPED_TRACE(round);
		const PlayerLevel* next = controller.playerLevel->nextLevel;
		ASSERT_NE(next, nullptr);
		// Paying in exactly what the next level asks for must raise the level within the call, as
		// the assertion after it expects.
		controller.AddCurrency(next->unlockRequirement.currency, next->unlockRequirement.quantity);
		ASSERT_EQ(controller.playerLevel, next);
		game.engine.Step();
		// The count goes from 1 to 2 on the same instance, so a popup that opened once and then
		// stayed shut, or opened twice for one level, would fail.
		EXPECT_EQ(popup->shown, round);
		EXPECT_EQ(popup->model, next);
		EXPECT_TRUE(controller.popupQueue.Empty());
		// The popup is closed and given time to go before the next level, because an open popup
		// holds back the one queued after it.
		popup->ClosePopup();
		game.engine.Step(10);
		EXPECT_FALSE(popup->GetObject()->ActiveSelf());
	}
}
