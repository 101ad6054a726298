// The battle tutorial played as a player plays it, on the real battle screen
// of the first stage: the player taps the tutorial's view where it asks for a
// tap, the control the hand points at where it points, and plays the battle
// alone where the view is gone.
#include "game/combat/BattleState.h"
#include "game/combat/CombatBehaviour.h"
#include "game/combat/CombatController.h"
#include "game/combat/EnemyController.h"
#include "game/combat/GridSpace.h"
#include "game/combat/MoveType.h"
#include "game/combat/PlayerController.h"
#include "game/combat/UnitController.h"
#include "game/combat/view/BattleScreen.h"
#include "game/combat/view/BattleSpeed.h"
#include "game/combat/view/BattleView.h"
#include "game/combat/view/InitiativeTooltip.h"
#include "game/combat/view/PopupPause.h"
#include "game/combat/view/CombatTutorial.h"
#include "game/combat/view/TrayInput.h"
#include "game/model/Adventurer.h"
#include "game/model/CombatEnums.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/ListHandler.h"
#include "game/model/SceneParameters.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/Tutorial.h"
#include "game/model/UnitInstance.h"
#include "game/screens/GameScreens.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"
#include "tests/support/BattlePlayer.h"
#include "tests/support/SceneHarness.h"

#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Loads the real battle scene through the harness and lets a scripted player act on it. Tests call
// EnterBattle first, since it sets the screen, tutorial_ and combat pointers the other helpers and
// checks use; those pointers belong to the loaded battle and are fetched again on every entry.
class CombatTutorialTest : public ::testing::Test {
protected:
	CombatTutorialTest()
	{
		game = &harness.game.Controller();
		RegisterGameScreens();
		ScreenRegistry::RegisterScenes(harness.scenes, harness.game.environment);
	}

	const Globals& Design() const
	{
		return game->GetContent().globals;
	}

	// The run the Campaign starts for a new player: the first two heroes of
	// the team selection, at a battle of the first stage's first group, with
	// that tutorial running.
	void EnterBattle(int battle, const Tutorial* tutorial, std::vector<int> heroIds = {}, int group = 0)
	{
		std::vector<std::shared_ptr<UnitInstance>> heroes;
		// An empty id list admits every unlocked hero; otherwise only the listed ones pass.
		for(const std::shared_ptr<UnitInstance>& hero : game->unitInstances)
			if(hero && hero->unlocked && (heroIds.empty() || std::count(heroIds.begin(), heroIds.end(), hero->unit->id)))
				heroes.push_back(hero);
		// A negative result from the team selection's comparison puts the first hero ahead. The
		// stable sort keeps equal heroes in the order the game holds them, so the team of two is
		// the same on every run.
		std::stable_sort(heroes.begin(), heroes.end(), [](const auto& a, const auto& b) {
			return ListHandler::SortTeamSelect(a.get(), b.get()) < 0;
		});
		std::vector<std::shared_ptr<StageUnitTracker>> team;
		for(size_t i = 0; i < heroes.size() && i < 2; ++i)
			team.push_back(std::make_shared<StageUnitTracker>(heroes[i]));
		auto run = std::make_shared<StageAttempt>(Design().stages.front(), team);
		// A failed ASSERT only returns from this helper, so the tests wrap the call in
		// ASSERT_NO_FATAL_FAILURE to stop as well.
		ASSERT_FALSE(run->enemyGroupTrackers.empty());
		ASSERT_LT(static_cast<size_t>(group), run->enemyGroupTrackers.size());
		// Group and battle count both start at 0: battle 1 is the group's second battle. They are
		// set before CurrentBattle is asked for the battle to load.
		run->currentEnemyGroup = run->enemyGroupTrackers[static_cast<size_t>(group)];
		run->currentEnemyGroup->SetBattlesCompleted(battle);
		run->teamDefeated = true;
		game->stageAttempt = run;
		SceneParameters::currentBattle = run->CurrentBattle();
		game->currentTutorial = tutorial;
		for(const Tutorial* done : completed)
			game->completedTutorials.push_back(done);
		// The run, the battle and the tutorial are all in place before the scene loads and its
		// screen starts.
		harness.Load(SceneIndex::Battle);
		screen = Screen();
		ASSERT_NE(screen, nullptr);
		tutorial_ = screen->TutorialDriver();
		ASSERT_NE(tutorial_, nullptr);
		ASSERT_TRUE(screen->Combat() && screen->Combat()->Controller());
		combat = screen->Combat()->Controller();
	}

	BattleScreen* Screen() const
	{
		return player.Screen();
	}

	bool ViewShown() const
	{
		return player.ViewShown();
	}

	bool PlayUntil(const std::function<bool()>& condition)
	{
		return player.PlayUntil(condition);
	}

	// Plays on until the battle is left for that scene; the steps the battle's
	// driver played by then (the next screen's driver goes on with its own).
	std::vector<int> PlayUntilLeftFor(int scene)
	{
		// The list is refreshed only while the entered battle's screen is still the current one,
		// before each act. Once another screen takes over, the last copy stands, although the log
		// goes on filling. The limit of 40000 rounds turns a stuck battle into a failed check
		// instead of an endless loop.
		std::vector<int> played = Played();
		for(int i = 0; i < 40000 && harness.scenes.ActiveSceneIndex() != scene; ++i) {
			if(Screen() == screen)
				played = Played();
			player.Act();
		}
		EXPECT_EQ(harness.scenes.ActiveSceneIndex(), scene);
		return played;
	}

	// The steps the drivers played, in order.
	std::vector<int> Played() const
	{
		// The steps are read back from the log: a line that begins with the mark and ends in 13
		// adds 13. Clearing the log therefore also forgets the steps played so far.
		std::vector<int> steps;
		const std::string mark = "PlayTutorialStep(). Step = ";
		for(const engine::LogLine& line : log.Lines())
			if(line.message.rfind(mark, 0) == 0)
				steps.push_back(std::stoi(line.message.substr(mark.size())));
		return steps;
	}

	// Both ends are included: Range(13, 14) gives 13 and 14.
	static std::vector<int> Range(int from, int to)
	{
		std::vector<int> steps;
		for(int i = from; i <= to; ++i)
			steps.push_back(i);
		return steps;
	}

	bool Completed(const Tutorial* tutorial) const
	{
		// Exactly once: a tutorial entered twice in the list fails too.
		return std::count(game->completedTutorials.begin(), game->completedTutorials.end(), tutorial) == 1;
	}

	void KillEnemies(int count)
	{
		// The count goes down only for living enemies, because the checks before it stop at empty
		// slots and fallen units. A second call with 1 thus takes the next enemy still standing.
		// The step afterwards gives the tutorial a frame to react.
		for(UnitController* enemy : combat->Battle().enemyController->unitControllers)
			if(enemy && enemy->alive && count-- > 0)
				combat->Die(*enemy);
		harness.game.engine.Step();
	}

	// Declared ahead of the harness, so it captures from before the harness is built until after
	// it is gone. The player refers to the harness and has to follow it.
	engine::LogCapture log;
	test::SceneHarness harness;
	test::BattlePlayer player{harness};
	GameController* game = nullptr;
	BattleScreen* screen = nullptr;
	CombatTutorial* tutorial_ = nullptr;
	CombatController* combat = nullptr;
	// Tutorials that EnterBattle marks as already done; fill it before entering.
	std::vector<const Tutorial*> completed;
};



TEST_F(CombatTutorialTest, TheFirstBattlePlaysEveryStepOfItsScriptInOrderAndLeavesForTheArmory)
{
	// The battle's win is counted before the tutorial grants its tokens.
	int tokensAtTheWin = -1;
	// The count stays -1 if the win is never announced, which the later check for at least 0
	// catches.
	engine::ConnectionList watch;
	watch += EventManager::OnBattleCompleted.Subscribe([&]() {
		tokensAtTheWin = game->stageAttempt ? game->stageAttempt->combatTokens : -1;
	});
	ASSERT_NO_FATAL_FAILURE(EnterBattle(0, Design().firstCombatTutorial));
	ASSERT_TRUE(ViewShown());
	EXPECT_FALSE(screen->View()->PauseButton()->Interactable());

	// The dice sweep runs over the dice once they are thrown, while the line about them shows.
	ASSERT_TRUE(PlayUntil([&] { return tutorial_->CurrentTutorialStep() == 3; }));
	ASSERT_TRUE(harness.game.engine.RunUntil([&] { return tutorial_->SweepShown(); }, 600));
	engine::Object* arrow = harness.Locate(CombatTutorial::pointerArrowName);
	ASSERT_NE(arrow, nullptr);
	std::vector<float> stops;
	for(int i = 0; i < 4; ++i) {
		stops.push_back(engine::RectTransform::Of(arrow)->WorldRect().x);
		// One frame more than the arrow spends on a die, so each reading falls on a later moment
		// of the sweep.
		harness.game.engine.Step(static_cast<int>(CombatTutorial::sweepStep * 60.f) + 1);
	}
	// One die after the other, left to right.
	EXPECT_TRUE(std::is_sorted(stops.begin(), stops.end()));
	// Sorted positions alone would also hold for an arrow that never moved.
	EXPECT_LT(stops.front(), stops.back());

	// The reroll the hand led to gave the blue mana the hero at the back needs,
	// and that hero's ability is readied.
	ASSERT_TRUE(PlayUntil([&] { return tutorial_->CurrentTutorialStep() == 9; }));
	EXPECT_EQ(screen->Input()->heroDice.BlueManaAvailable(), 3);
	ASSERT_TRUE(PlayUntil([&] { return tutorial_->CurrentTutorialStep() == 11; }));
	// The hero is found by its place, top row and back column, as the script counts on where the
	// team stands and not on an id.
	UnitController* back = nullptr;
	for(UnitController* hero : combat->Battle().playerController->unitControllers)
		if(hero && hero->gridSpace && hero->gridSpace->row == Row::Top && hero->gridSpace->column == Column::Back)
			back = hero;
	ASSERT_NE(back, nullptr);
	EXPECT_TRUE(screen->Input()->AbilityReady(back));

	// A lasting effect stands the battle still until the player taps on.
	ASSERT_TRUE(PlayUntil([&] { return tutorial_->CurrentTutorialStep() == 13; }));
	EXPECT_TRUE(tutorial_->Frozen());
	EXPECT_EQ(harness.game.engine.GetTime().TimeScale(), 0.f);
	// Empty slots are recorded as 0, so each index still matches its unit in the comparison below.
	std::vector<float> health;
	for(const UnitController* unit : combat->Battle().unitControllers)
		health.push_back(unit ? unit->currentHealth : 0.f);
	const int round = combat->RoundCounter();
	// 180 frames would be three seconds of battle. With the time scale at 0 no health may change
	// and no round may pass.
	harness.game.engine.Step(180);
	for(size_t i = 0; i < health.size(); ++i)
		EXPECT_EQ(combat->Battle().unitControllers[i] ? combat->Battle().unitControllers[i]->currentHealth : 0.f,
			health[i]);
	EXPECT_EQ(combat->RoundCounter(), round);
	ASSERT_TRUE(PlayUntil([&] { return tutorial_->CurrentTutorialStep() == 14; }));
	EXPECT_FALSE(tutorial_->Frozen());
	EXPECT_GT(harness.game.engine.GetTime().TimeScale(), 0.f);
	EXPECT_FALSE(tutorial_->SweepShown());

	// The back move the hand points at is the one the heroes make.
	ASSERT_TRUE(PlayUntil([&] { return tutorial_->CurrentTutorialStep() == 24; }));
	EXPECT_TRUE(screen->Input()->MoveQueued(MoveType::Back));

	ASSERT_TRUE(PlayUntil([&] { return tutorial_->CurrentTutorialStep() == 32; }));
	ASSERT_GE(tokensAtTheWin, 0);
	EXPECT_EQ(game->stageAttempt->combatTokens, tokensAtTheWin + Design().combatTutorialTokens);
	EXPECT_TRUE(Completed(Design().firstCombatTutorial));
	// The game lets go of the tutorial here, while the battle's driver still plays its last steps
	// up to 34.
	EXPECT_EQ(game->currentTutorial, nullptr);

	// The hand ends on the victory popup's continue, which leaves for the armory.
	ASSERT_TRUE(PlayUntil([&] {
		// The hand may not point at anything yet when step 34 begins, so the pointer is tested
		// before its name is read.
		return tutorial_->CurrentTutorialStep() == 34 && tutorial_->PointedAt()
			&& tutorial_->PointedAt()->GetObject()->Name() == CombatTutorial::completeBattleName;
	}));
	EXPECT_EQ(tutorial_->PointedAt()->Dressing(), static_cast<engine::Graphic*>(screen->View()->OkButtonImage()));
	// The log was not cleared since the battle began, so this covers the whole script: 0 to 34,
	// with no step skipped or repeated.
	EXPECT_EQ(PlayUntilLeftFor(SceneIndex::Armory), Range(0, 34));
	harness.game.engine.Step(3);

	EXPECT_EQ(player.blockedFrames, 0);
	// Leaving the battle must not grant the tokens a second time.
	EXPECT_EQ(game->stageAttempt->combatTokens, tokensAtTheWin + Design().combatTutorialTokens);
	EXPECT_EQ(harness.game.engine.GetTime().TimeScale(), 1.f);
}

// One fallen enemy takes the script to step 30 and the win takes it to 32, from planning as well
// as from a line that holds the battle.
TEST_F(CombatTutorialTest, AnEnemyDownOrTheWinTakesTheScriptToItsEndWhateverStepItStandsAt)
{
	struct Case {
		const char* what;
		int killAt;
		// Enemies killed at that step; the rest after the first is down.
		int first;
		// The game drops its run before the win. The battle keeps its own reference, so the win
		// still counts, but the tutorial's tokens are not granted and a warning is logged.
		bool runGone;
	};
	const Case cases[] = {
		{"one enemy during the second round's planning", 20, 1, false},
		{"both at once during the planning", 20, 2, false},
		{"both while a line stands the battle still", 13, 2, false},
		{"both after the run was given up", 20, 2, true},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		int tokensAtTheWin = -1;
		engine::ConnectionList watch;
		// Reads the battle's run and not the game's, which one of the cases has already let go.
		watch += EventManager::OnBattleCompleted.Subscribe([&]() {
			tokensAtTheWin = combat->Battle().stageAttempt->combatTokens;
		});
		ASSERT_NO_FATAL_FAILURE(EnterBattle(0, Design().firstCombatTutorial));
		// Drops the steps and warnings of the entry and of the case before. The list of steps is
		// then incomplete, so only its order and its end are checked below.
		log.Clear();
		ASSERT_TRUE(PlayUntil([&] { return tutorial_->CurrentTutorialStep() == c.killAt; }));
		// Held here so that the tokens can still be read after the battle scene and the game have
		// released the run.
		std::shared_ptr<StageAttempt> run = combat->Battle().stageAttempt;
		if(c.runGone)
			game->stageAttempt.reset();
		KillEnemies(c.first);
		if(c.first == 1) {
			EXPECT_EQ(tutorial_->CurrentTutorialStep(), 30);
			EXPECT_TRUE(tutorial_->Frozen());
			EXPECT_TRUE(ViewShown());
			KillEnemies(1);
		}
		// The win is shown whatever stood the battle still.
		EXPECT_EQ(tutorial_->CurrentTutorialStep(), 32);
		EXPECT_FALSE(tutorial_->Frozen());
		EXPECT_GT(harness.game.engine.GetTime().TimeScale(), 0.f);
		ASSERT_GE(tokensAtTheWin, 0);
		EXPECT_EQ(run->combatTokens, tokensAtTheWin + (c.runGone ? 0 : Design().combatTutorialTokens));
		EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, c.runGone);
		const std::vector<int> played = PlayUntilLeftFor(SceneIndex::Armory);
		EXPECT_EQ(run->combatTokens, tokensAtTheWin + (c.runGone ? 0 : Design().combatTutorialTokens));
		EXPECT_TRUE(Completed(Design().firstCombatTutorial));
		EXPECT_TRUE(std::is_sorted(played.begin(), played.end()));
		// Killing both enemies at once must not play the win's step twice.
		EXPECT_EQ(std::count(played.begin(), played.end(), 32), 1);
		EXPECT_EQ(played.back(), 34);
		EXPECT_EQ(player.blockedFrames, 0);
		// The next case completes the same tutorial again, and Completed accepts just one entry.
		game->completedTutorials.clear();
		game->stageAttempt.reset();
	}
}



// When the battle and the script drift apart, the view has to give way by itself. Each case plays
// on until the battle is left or lost, and the longest time the player was blocked is measured.
TEST_F(CombatTutorialTest, ABattleThatGoesOtherwiseThanTheScriptNeverLeavesThePlayerBehindTheView)
{
	struct Case {
		const char* what;
		int battle;
		// Empty means the usual first two; a single id gives a team of one.
		std::vector<int> heroes;
	};
	// The group's second battle throws no scripted dice; other heroes make
	// other effects (and stand on other spaces).
	const Case cases[] = {
		{"a battle without scripted throws", 1, {}},
		{"other heroes", 0, {1, 4}},
		{"a lone hero", 0, {1}},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		ASSERT_NO_FATAL_FAILURE(EnterBattle(c.battle, Design().firstCombatTutorial, c.heroes));
		// The player outlives the cases, so its longest block is reset for each of them.
		player.longestBlock = 0;
		log.Clear();
		// The screen is compared first: once it has changed, the combat pointer belongs to a
		// battle that is gone and must not be read.
		ASSERT_TRUE(PlayUntil([&] {
			return Screen() != screen || combat->Outcome() == BattleOutcome::Lost;
		}));
		if(combat && Screen() == screen) {
			// Lost: the defeat popup is not covered.
			harness.game.engine.Step(10);
			EXPECT_FALSE(ViewShown());
		}
		// The script gives way a moment after the battle starts waiting.
		EXPECT_LE(player.longestBlock, static_cast<int>(CombatTutorial::unblockAfter * 60.f) + 2);
		// Proves that the case really ran into a dead end; without this line the limit above could
		// pass with nothing having been blocked.
		EXPECT_TRUE(log.Contains("nothing to press"));
		EXPECT_EQ(harness.game.engine.GetTime().TimeScale(), 1.f);
		game->completedTutorials.clear();
		game->stageAttempt.reset();
	}
}



TEST_F(CombatTutorialTest, TheSecondBattleGuidesOneFrontMoveAndEndsOnTheContinue)
{
	ASSERT_NO_FATAL_FAILURE(EnterBattle(1, Design().secondCombatTutorial));
	EXPECT_FALSE(screen->View()->PauseButton()->Interactable());
	ASSERT_TRUE(PlayUntil([&] { return tutorial_->CurrentTutorialStep() == 9; }));
	EXPECT_TRUE(screen->Input()->MoveQueued(MoveType::Front));
	EXPECT_FALSE(ViewShown());
	const std::vector<int> played = PlayUntilLeftFor(SceneIndex::Armory);
	// Ten steps at the start and two at the end make the 12 compared below. What comes between
	// depends on how the battle goes, so there only the rising order is checked.
	ASSERT_GE(played.size(), 12u);
	EXPECT_EQ(std::vector<int>(played.begin(), played.begin() + 10), Range(0, 9));
	EXPECT_TRUE(std::is_sorted(played.begin(), played.end()));
	EXPECT_EQ(std::vector<int>(played.end() - 2, played.end()), Range(13, 14));
	EXPECT_TRUE(Completed(Design().secondCombatTutorial));
	EXPECT_EQ(player.blockedFrames, 0);
}



TEST_F(CombatTutorialTest, TheBossDetailsOpenOnAHoldOfHalfASecondOfBattleTime)
{
	struct Case {
		const char* what;
		// Counted in frames at 60 per second, whatever the time scale is.
		float hold;
		float timeScale;
		bool opens;
	};
	// The hold that opens the details comes last, because it moves the script from step 7 to 8 and
	// the others have to start from 7.
	const Case cases[] = {
		{"a short hold", CombatTutorial::longPress - 0.1f, 1.f, false},
		{"a long hold while the battle stands still", CombatTutorial::longPress + 0.5f, 0.f, false},
		{"a long hold", CombatTutorial::longPress + 0.1f, 1.f, true},
	};
	ASSERT_NO_FATAL_FAILURE(EnterBattle(1, Design().bossBattleTutorial, {}, 1));
	ASSERT_NE(Design().combatTutorialPrince, nullptr);
	ASSERT_TRUE(PlayUntil([&] { return tutorial_->CurrentTutorialStep() == 7; }));
	TutorialOverlay* details = tutorial_->Overlay(CombatTutorial::unitInfoName);
	ASSERT_NE(details, nullptr);
	// The copy exists before it is usable; a press counts only once it is shown and has a target
	// to stand over.
	ASSERT_TRUE(harness.game.engine.RunUntil([&] { return details->Shown() && details->Target(); }, 600));
	for(const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// The scale applies for the press alone and is back at 1 before the checks. At 0 even a
		// hold well over the limit opens nothing, as it is battle time that is measured.
		harness.game.engine.GetTime().SetTimeScale(c.timeScale);
		const engine::Vec2 at = harness.driver.CenterOf(*details->GetObject());
		harness.driver.Press(at);
		harness.game.engine.Step(static_cast<int>(c.hold * 60.f));
		harness.driver.Release(at);
		harness.game.engine.Step();
		harness.game.engine.GetTime().SetTimeScale(1.f);
		EXPECT_EQ(tutorial_->CurrentTutorialStep(), c.opens ? 8 : 7);
		// Opening the details also pauses the battle.
		EXPECT_EQ(screen->View()->Speed().Paused(), c.opens);
	}
	// The details are the boss's.
	harness.game.engine.Step(30);
	EXPECT_TRUE(harness.Shown("PopupUnitInfo"));
	EXPECT_FALSE(details->Shown());
}



TEST_F(CombatTutorialTest, TheBossBattleEndsItsScriptAtTheWinAndTheCampaignGoesOn)
{
	ASSERT_NO_FATAL_FAILURE(EnterBattle(1, Design().bossBattleTutorial, {}, 1));
	ASSERT_TRUE(PlayUntil([&] { return tutorial_->CurrentTutorialStep() == 12; }));
	// The initiative copy opens who acts first, as the speed counter does.
	EXPECT_TRUE(screen->View()->Initiative()->GetObject()->ActiveSelf());
	KillEnemies(2);
	EXPECT_EQ(tutorial_->CurrentTutorialStep(), 9);
	// This script does not run upwards. It starts at 3, and the win at step 12 sends it back to 9
	// and 10, so the expected list is 3 to 12 followed by 9 and 10.
	std::vector<int> expected = Range(3, 12);
	expected.insert(expected.end(), {9, 10});
	const std::vector<int> played = PlayUntilLeftFor(SceneIndex::Campaign);
	EXPECT_EQ(played, expected);
	EXPECT_EQ(player.blockedFrames, 0);
	// The Campaign takes the tutorial on where its script says.
	harness.game.engine.Step(30);
	const std::vector<int> after = Played();
	// The log still holds the battle's steps, so the first entry past them is the first step the
	// Campaign's driver played. The size is checked before that entry is read.
	ASSERT_GT(after.size(), played.size());
	EXPECT_EQ(after[played.size()], 15);
}



TEST_F(CombatTutorialTest, ABattleWithoutATutorialShowsNoneAndPausesAsEver)
{
	// With the first tutorial already done and none running, the battle has nothing to show.
	completed = {Design().firstCombatTutorial};
	ASSERT_NO_FATAL_FAILURE(EnterBattle(0, nullptr));
	harness.game.engine.Step(30);
	EXPECT_FALSE(ViewShown());
	EXPECT_EQ(tutorial_->CurrentTutorial(), nullptr);
	// The second round shows that the pause button works again after a pause has ended.
	for(int round = 0; round < 2; ++round) {
		ASSERT_TRUE(harness.Tap("PauseButton", 30));
		EXPECT_TRUE(harness.Shown("PausePopup"));
		EXPECT_EQ(harness.game.engine.GetTime().TimeScale(), 0.f);
		// Closes the popup by hand and then resumes the clock, since the test does not go through
		// the popup's own buttons.
		screen->View()->Pause()->GetObject()->SetActive(false);
		screen->View()->Speed().UnpauseCombat();
		harness.game.engine.Step(10);
	}
}



TEST_F(CombatTutorialTest, LeavingTheBattleWhileALineStandsItStillLeavesTheClockRunning)
{
	ASSERT_NO_FATAL_FAILURE(EnterBattle(0, Design().firstCombatTutorial));
	ASSERT_TRUE(PlayUntil([&] { return tutorial_->CurrentTutorialStep() == 13; }));
	// Makes sure the clock really stands at 0 first; otherwise the check after leaving would prove
	// nothing.
	ASSERT_EQ(harness.game.engine.GetTime().TimeScale(), 0.f);
	// Loads Home straight away, with the script unfinished and no tap to release the line. The
	// time scale is the engine's and not the scene's, so a 0 left behind would freeze the next
	// screen too.
	harness.Load(SceneIndex::Home);
	EXPECT_EQ(harness.game.engine.GetTime().TimeScale(), 1.f);
}

} // namespace
