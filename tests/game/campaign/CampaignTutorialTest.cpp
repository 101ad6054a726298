// The Campaign's tutorial over the real screen: where it takes up a tutorial
// on opening, from what the player has done and the run in progress; the
// scripts walked through its overlays as a player presses them; and a battle
// launched under it paid once and counted lost or not as the running
// tutorial says.
#include "CampaignTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/campaign/CampaignRules.h"
#include "game/campaign/CampaignTutorial.h"
#include "game/campaign/PopupEnemyProgress.h"
#include "game/campaign/PopupHenchmanDefeated.h"
#include "game/model/EnemyGroup.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/EventManager.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/Tutorial.h"
#include "game/model/UnitInstance.h"

#include <string>
#include <vector>

using test::CampaignScenes;
using test::Energy;
using Overlay = CampaignTutorial::Overlay;

namespace {

// The run in progress as the screen opens on it.
enum class RunState { None, NoGroup, Fighting, Cleared, BossFighting, BossCleared };

// Builds the run through CampaignRules::BeginStageAttempt, then edits its progress by hand. It
// plays the stage in game.currentStage, so callers set that first. Later code finds the run in
// game.stageAttempt. A failed ASSERT here ends only this helper, not the test that called it.
void MakeRun(GameController& game, RunState kind)
{
	if(kind == RunState::None)
		return;
	std::vector<UnitInstance*> team;
	// The team is the first two unlocked heroes in the order of unitInstances. Once two are in,
	// the size check keeps the rest out although the loop runs on.
	for(const auto& hero : game.unitInstances)
		if(hero && hero->unlocked && team.size() < 2)
			team.push_back(hero.get());
	std::shared_ptr<StageAttempt> run = CampaignRules::BeginStageAttempt(game, game.currentStage, team);
	ASSERT_NE(run, nullptr);
	// Fighting and Cleared edit the front group, the boss states edit the one from BossTracker.
	// With fewer than two groups these could not be told apart.
	ASSERT_GE(run->enemyGroupTrackers.size(), 2u);
	const auto battles = [](const EnemyGroupTracker& group) {
		return static_cast<int>(group.enemyGroup->battles.size());
	};
	EnemyGroupTracker& first = *run->enemyGroupTrackers.front();
	EnemyGroupTracker& boss = *run->BossTracker();
	// NoGroup falls to the default branch: the run exists just as it was begun, with no progress
	// written into it.
	switch(kind) {
		case RunState::Fighting:
			first.battlesCompleted = 1;
			run->currentEnemyGroup = run->enemyGroupTrackers.front();
			break;
		case RunState::Cleared:
			// A group counts as cleared when its completed battles equal the number of battles it
			// holds, so the count is read from the group's data rather than fixed here.
			first.battlesCompleted = battles(first);
			run->currentEnemyGroup = run->enemyGroupTrackers.front();
			break;
		case RunState::BossFighting:
		case RunState::BossCleared:
			// The loop clears every group, the boss included, and BossFighting then sets the boss
			// back. With a boss of three battles the count goes to 3, then to 1. The other way
			// round the loop would overwrite the 1 and the boss would look beaten.
			for(const auto& group : run->enemyGroupTrackers)
				group->battlesCompleted = battles(*group);
			if(kind == RunState::BossFighting)
				boss.battlesCompleted = 1;
			run->currentEnemyGroup = run->BossTracker();
			break;
		default:
			break;
	}
}

// The game's tutorials up to (not including) the one named, as completed.
void CompleteUpTo(GameController& game, const Tutorial* upTo)
{
	const Globals& g = *game.globals;
	// Emptied first, so that the list ends up holding exactly the tutorials before the named one,
	// whatever the new game had in it.
	game.completedTutorials.clear();
	// The order of this list decides what "up to" means. For bossTutorial the five before it are
	// completed: stage, stage info, first combat, second combat and armory. A null argument
	// matches none of them, so all sixteen are completed.
	for(const Tutorial* tutorial : {g.stageTutorial, g.stageInfoTutorial, g.firstCombatTutorial,
			g.secondCombatTutorial, g.armoryTutorial, g.bossTutorial, g.bossBattleTutorial, g.basicChestTutorial,
			g.premiumChestTutorial, g.unlockHeroTutorial, g.levelUpHeroTutorial, g.marketTutorial,
			g.inventoryTutorial, g.dailyTasksTutorial, g.secondStageTutorial, g.conditionsTutorial}) {
		if(tutorial == upTo)
			return;
		game.completedTutorials.push_back(tutorial);
	}
}

// Compares pointers: a tutorial is the same one only if it is the same object in Globals, so pass
// a member of the game's own Globals.
bool Completed(const GameController& game, const Tutorial* tutorial)
{
	return std::find(game.completedTutorials.begin(), game.completedTutorials.end(), tutorial)
		!= game.completedTutorials.end();
}

// Looks the driver up afresh on each call and gives null when no Campaign is on show. A pointer
// kept by a test belongs to the screen it was taken from and must be fetched again after another
// Load.
CampaignTutorial* Driver(CampaignScenes& scenes)
{
	Campaign* campaign = scenes.ActiveCampaign();
	return campaign ? campaign->campaignTutorial.Get() : nullptr;
}

bool ViewShown(CampaignScenes& scenes)
{
	// Asks for active in the hierarchy, so a view that is itself switched on but sits under a
	// hidden parent counts as not shown.
	CampaignTutorial* driver = Driver(scenes);
	return driver && driver->tutorialView && driver->tutorialView->ActiveInHierarchy();
}

bool OverlayShown(CampaignScenes& scenes, Overlay overlay)
{
	CampaignTutorial* driver = Driver(scenes);
	engine::Object* object = driver ? driver->OverlayObject(overlay) : nullptr;
	return object && object->ActiveInHierarchy();
}

// Press an overlay where the player sees it: on top of its control.
bool PressOverlay(CampaignScenes& scenes, Overlay overlay, int frames = 10)
{
	// True says only that the overlay exists and the tap was delivered, not that the tutorial
	// moved on, so callers check the step themselves. The tests pass 1 frame for a battle launch,
	// to look at the game before the scene changes, and 30 where a popup has to open or close.
	CampaignTutorial* driver = Driver(scenes);
	engine::Object* object = driver ? driver->OverlayObject(overlay) : nullptr;
	return object && scenes.Tap(*object, frames);
}

// A tap on the tutorial's view, once its guard has opened.
bool TapView(CampaignScenes& scenes)
{
	CampaignTutorial* driver = Driver(scenes);
	if(!driver || !driver->tutorialView)
		return false;
	// Waits at most 120 frames for CanPress and does not look at the outcome. If the guard stays
	// shut the tap is made all the same, and the caller's check of the step is what fails.
	scenes.game.engine.RunUntil([&]() { return driver->CanPress(); }, 120);
	return scenes.Tap(*driver->tutorialView);
}

} // namespace



// Each row gets a new game, and its state is laid down in a fixed order before the screen loads:
// completed tutorials, stage, run, running tutorial. The Campaign decides what to take up while it
// opens, so anything set after the Load would come too late.
TEST(CampaignTutorial, OpeningTheScreenTakesUpTheTutorialAtItsStepOrStartsTheNextOneTheCampaignOwns)
{
	// Tutorials are named by pointers to members of Globals, because each row builds its own game
	// and the actual Tutorial objects are known only once that game exists.
	struct Case {
		const char* name;
		// The first tutorial not yet completed (none: all of them are).
		const Tutorial* Globals::*notDone;
		// Running as the screen opens.
		const Tutorial* Globals::*running;
		RunState run;
		bool conditionStage;
		// Expected: the driver's tutorial and step, and the view.
		const Tutorial* Globals::*tutorial;
		int step;
		bool view;
	};
	using G = Globals;
	// Where the second and third columns name the same tutorial, it was already running. With
	// nullptr in the third, the screen has to start it itself, and the step can differ: after a
	// cleared group the boss tutorial begins at 1 when started here but is taken up at 2 when
	// already running.
	const Case cases[] = {
		{"from Home's stage tutorial", &G::stageTutorial, &G::stageTutorial, RunState::None, false, &G::stageTutorial, 5,
			true},
		{"the stage info at its dialog", &G::stageInfoTutorial, &G::stageInfoTutorial, RunState::NoGroup, false,
			&G::stageInfoTutorial, 2, true},
		{"a first battle not yet fought", &G::firstCombatTutorial, nullptr, RunState::NoGroup, false,
			&G::firstCombatTutorial, 0, true},
		{"the first battle's tutorial again", &G::firstCombatTutorial, &G::firstCombatTutorial, RunState::Fighting, false,
			&G::firstCombatTutorial, 0, true},
		{"the second battle", &G::secondCombatTutorial, nullptr, RunState::Fighting, false, &G::secondCombatTutorial, 0,
			true},
		{"the second battle's tutorial again", &G::secondCombatTutorial, &G::secondCombatTutorial, RunState::Fighting,
			false, &G::secondCombatTutorial, 0, true},
		{"the armory without a run", &G::armoryTutorial, &G::armoryTutorial, RunState::None, false, &G::armoryTutorial, 0,
			false},
		{"the armory before a group", &G::armoryTutorial, &G::armoryTutorial, RunState::NoGroup, false, &G::armoryTutorial,
			1, true},
		// The screen pays a cleared group and closes it as it opens, so the
		// tutorial finds no group being fought.
		{"the armory after a cleared group", &G::armoryTutorial, &G::armoryTutorial, RunState::Cleared, false,
			&G::armoryTutorial, 1, true},
		{"the armory while a group is fought", &G::armoryTutorial, &G::armoryTutorial, RunState::Fighting, false,
			&G::armoryTutorial, 0, false},
		{"the boss after the cleared group", &G::bossTutorial, nullptr, RunState::Cleared, false, &G::bossTutorial, 1,
			true},
		{"the boss tutorial again", &G::bossTutorial, &G::bossTutorial, RunState::Cleared, false, &G::bossTutorial, 2,
			true},
		{"the boss battle without a run", &G::bossBattleTutorial, &G::bossBattleTutorial, RunState::None, false,
			&G::bossBattleTutorial, 0, false},
		{"the boss battle not yet won", &G::bossBattleTutorial, &G::bossBattleTutorial, RunState::BossFighting, false,
			&G::bossBattleTutorial, 0, true},
		// Step 15 completes it and moves on to the stage-completed button.
		{"the boss battle won", &G::bossBattleTutorial, &G::bossBattleTutorial, RunState::BossCleared, false,
			&G::bossBattleTutorial, 16, true},
		{"the chests after the stage", &G::basicChestTutorial, nullptr, RunState::None, false, &G::basicChestTutorial, 0,
			true},
		{"the chests tutorial again", &G::basicChestTutorial, &G::basicChestTutorial, RunState::None, false,
			&G::basicChestTutorial, 1, true},
		{"the second stage from Home", &G::secondStageTutorial, &G::secondStageTutorial, RunState::None, false,
			&G::secondStageTutorial, 1, true},
		{"a stage with a condition", &G::conditionsTutorial, nullptr, RunState::None, true, &G::conditionsTutorial, 1,
			true},
		{"a stage with a condition, with a run", &G::conditionsTutorial, nullptr, RunState::NoGroup, true, nullptr, 0,
			false},
		{"all done", nullptr, nullptr, RunState::None, true, nullptr, 0, false},
		{"another screen's tutorial", &G::marketTutorial, &G::marketTutorial, RunState::None, false, &G::marketTutorial, 0,
			false},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.name);
		CampaignScenes scenes(1, false);
		GameController& game = scenes.game.Controller();
		const Globals& g = *game.globals;
		CompleteUpTo(game, c.notDone ? g.*c.notDone : nullptr);
		const std::vector<const Stage*>& stages = g.stages;
		game.currentStage = c.conditionStage ? *std::find_if(stages.begin(), stages.end(),
			[](const Stage* stage) { return stage->condition; }) : stages.front();
		// Checks both ways. The rows without a condition need a first stage that has none, or the
		// conditions tutorial could come into a case that is about something else.
		ASSERT_EQ(game.currentStage->condition != nullptr, c.conditionStage);
		MakeRun(game, c.run);
		const Tutorial* running = c.running ? g.*c.running : nullptr;
		// A second visit (the player went Home and came back with the same
		// tutorial running) takes it up the same way.
		for(int visit = 0; visit < 2; ++visit) {
			SCOPED_TRACE(visit);
			// Opening the screen uses up a cleared group, so a second visit would no longer start
			// from the state the row describes. A row with no running tutorial has nothing to be
			// taken up again.
			if(visit == 1 && (c.run == RunState::Cleared || c.run == RunState::BossCleared || !running))
				break;
			// Set before each visit, as the first one may have moved the game on to another
			// tutorial or ended it.
			game.currentTutorial = running;
			scenes.Load(SceneIndex::Campaign);
			CampaignTutorial* driver = Driver(scenes);
			ASSERT_NE(driver, nullptr);
			EXPECT_EQ(driver->CurrentTutorial(), c.tutorial ? g.*c.tutorial : nullptr);
			EXPECT_EQ(driver->CurrentTutorialStep(), c.step);
			EXPECT_EQ(ViewShown(scenes), c.view);
			// The tutorials this screen completes on opening.
			if(c.tutorial == &G::conditionsTutorial || c.step == 16) {
				// Step 16 occurs only in the row for the won boss battle, so this covers that row
				// and the one that starts the conditions tutorial.
				EXPECT_TRUE(Completed(game, g.*c.tutorial));
			}
		}
	}
}



namespace {

// The overlay lies over its control.
void ExpectOver(CampaignScenes& scenes, Overlay overlay)
{
	// Not a pure check: it lets half a second of game time pass. A test that looks at something
	// short-lived must do so before calling it.
	CampaignTutorial* driver = Driver(scenes);
	ASSERT_NE(driver, nullptr);
	engine::Object* object = driver->OverlayObject(overlay);
	engine::Object* target = driver->Target(overlay);
	ASSERT_TRUE(object && object->ActiveInHierarchy());
	ASSERT_NE(target, nullptr);
	// Once a popup's opening has played.
	scenes.Seconds(0.5f);
	// Both rectangles are read after the wait, at the same moment. Size is compared as well as
	// position, so an overlay at the right place but too small for its control fails too.
	const engine::RectF on = engine::RectTransform::Of(object)->WorldRect();
	const engine::RectF under = engine::RectTransform::Of(target)->WorldRect();
	EXPECT_NEAR(on.x, under.x, 0.5f);
	EXPECT_NEAR(on.y, under.y, 0.5f);
	EXPECT_NEAR(on.w, under.w, 0.5f);
	EXPECT_NEAR(on.h, under.h, 0.5f);
}

} // namespace



TEST(CampaignTutorial, TheFirstStageIsPickedTheTeamChosenAndTheFirstBattleLaunchedOnceThroughTheOverlays)
{
	CampaignScenes scenes(1, false);
	GameController& game = scenes.game.Controller();
	const Globals& g = *game.globals;
	// Home hands the stage tutorial over as the Campaign button is pressed.
	game.currentTutorial = g.stageTutorial;
	scenes.Load(SceneIndex::Campaign);
	// This pointer serves for the whole test because the Campaign stays open until the Battle
	// scene replaces it. After that wait at the end the driver is not touched again.
	CampaignTutorial* driver = Driver(scenes);
	ASSERT_NE(driver, nullptr);
	ASSERT_EQ(driver->CurrentTutorialStep(), 5);
	ASSERT_TRUE(TapView(scenes));
	ASSERT_EQ(driver->CurrentTutorialStep(), 6);
	ExpectOver(scenes, Overlay::SelectStage);
	// A step that waits for its overlay does not move on by a tap on the view.
	ASSERT_TRUE(TapView(scenes));
	EXPECT_EQ(driver->CurrentTutorialStep(), 6);
	EXPECT_TRUE(scenes.Shown("StageInfoView"));
	ASSERT_TRUE(PressOverlay(scenes, Overlay::SelectStage));
	EXPECT_TRUE(scenes.Shown("TeamSelectView"));
	EXPECT_EQ(driver->CurrentTutorialStep(), 7);
	EXPECT_FALSE(OverlayShown(scenes, Overlay::SelectStage));
	// Step 7 is a line to read, so here the tap on the view does move on and brings up the overlay
	// for the first hero.
	ASSERT_TRUE(TapView(scenes));
	ExpectOver(scenes, Overlay::FirstUnit);
	ASSERT_TRUE(PressOverlay(scenes, Overlay::FirstUnit));
	ExpectOver(scenes, Overlay::SecondUnit);
	ASSERT_TRUE(PressOverlay(scenes, Overlay::SecondUnit));
	Campaign* campaign = scenes.ActiveCampaign();
	ASSERT_EQ(campaign->selectedUnits.size(), 2u);
	ExpectOver(scenes, Overlay::StartStage);
	ASSERT_TRUE(PressOverlay(scenes, Overlay::StartStage));
	ASSERT_NE(game.stageAttempt, nullptr);
	EXPECT_TRUE(Completed(game, g.stageTutorial));
	EXPECT_EQ(driver->CurrentTutorial(), g.stageInfoTutorial);
	EXPECT_EQ(game.currentTutorial, g.stageInfoTutorial);
	// The chained tutorial begins at step 2, the same step at which the screen takes it up when
	// opened on a run with no group chosen.
	EXPECT_EQ(driver->CurrentTutorialStep(), 2);
	// One tap, one step: from 2 the three taps give 3, 4 and 5, and step 5 is the one that points
	// at the enemy.
	for(int step = 3; step <= 5; ++step) {
		ASSERT_TRUE(TapView(scenes));
		EXPECT_EQ(driver->CurrentTutorialStep(), step);
	}
	ExpectOver(scenes, Overlay::FirstEnemy);
	ASSERT_TRUE(PressOverlay(scenes, Overlay::FirstEnemy, 30));
	ASSERT_TRUE(scenes.Shown("PopupEnemyProgress"));
	EXPECT_EQ(driver->CurrentTutorialStep(), 6);
	ExpectOver(scenes, Overlay::Battle);
	// Dressed with the real button's image.
	auto* overlayButton = driver->OverlayObject(Overlay::Battle)->GetComponent<engine::Button>();
	EXPECT_EQ(overlayButton->TargetGraphic(), driver->popupEnemyProgress->BattleButtonImage());
	// Needed beside the comparison above, which would also hold if both images were null.
	ASSERT_NE(overlayButton->TargetGraphic(), nullptr);

	// Energy is read just before the press and the cost comes from the group's own data, so the
	// test holds when the prices are changed.
	const int energy = Energy(game);
	const int cost = game.stageAttempt->enemyGroupTrackers.front()->enemyGroup->battleEnergyCost.quantity;
	ASSERT_TRUE(PressOverlay(scenes, Overlay::Battle, 1));
	EXPECT_TRUE(Completed(game, g.stageInfoTutorial));
	EXPECT_EQ(game.currentTutorial, g.firstCombatTutorial);
	EXPECT_EQ(Energy(game), energy - cost);
	// The battle is guided: it does not count as lost before it is won.
	EXPECT_FALSE(game.stageAttempt->teamDefeated);
	// Whatever asks for the launch again while the screen fades out pays nothing.
	driver->StartBattle();
	// Four further requests are made, each by a different way in: the driver, its overlay, the
	// popup and the event. At a cost of 5, say, the energy must stay 5 below the start and not
	// fall by 25.
	driver->Press(Overlay::Battle);
	driver->popupEnemyProgress->StartBattle();
	EventManager::StartBattle(game.stageAttempt->currentEnemyGroup.get());
	EXPECT_EQ(Energy(game), energy - cost);
	// The energy is checked once more after the scene change, to catch a second payment made while
	// the screen fades or as the battle opens.
	ASSERT_TRUE(scenes.game.engine.RunUntil([&]() { return scenes.scenes.ActiveSceneIndex() == SceneIndex::Battle; },
		600));
	EXPECT_EQ(Energy(game), energy - cost);
	EXPECT_EQ(game.currentTutorial, g.firstCombatTutorial);
}



TEST(CampaignTutorial, TheBossTutorialClosesTheClearedGroupPointsAtTheBossAndChainsTheBossBattleAtItsLaunch)
{
	CampaignScenes scenes(1, false);
	GameController& game = scenes.game.Controller();
	const Globals& g = *game.globals;
	CompleteUpTo(game, g.bossTutorial);
	// No tutorial is set as running: the screen has to find by itself that the boss tutorial comes
	// next, after a group that has just been cleared.
	MakeRun(game, RunState::Cleared);
	scenes.Load(SceneIndex::Campaign);
	CampaignTutorial* driver = Driver(scenes);
	ASSERT_NE(driver, nullptr);
	ASSERT_EQ(driver->CurrentTutorial(), g.bossTutorial);
	ASSERT_TRUE(scenes.Shown("PopupHenchmanDefeated"));
	ExpectOver(scenes, Overlay::CloseHenchman);
	EXPECT_EQ(driver->OverlayObject(Overlay::CloseHenchman)->GetComponent<engine::Button>()->TargetGraphic(),
		driver->popupHenchmanDefeated->CloseButtonImage());
	ASSERT_TRUE(PressOverlay(scenes, Overlay::CloseHenchman, 30));
	EXPECT_FALSE(scenes.Shown("PopupHenchmanDefeated"));
	EXPECT_EQ(driver->CurrentTutorialStep(), 2);
	ASSERT_TRUE(TapView(scenes));
	// The markers have dropped onto the map.
	scenes.Seconds(1.f);
	ExpectOver(scenes, Overlay::BossEnemy);
	ASSERT_TRUE(PressOverlay(scenes, Overlay::BossEnemy, 30));
	ASSERT_TRUE(scenes.Shown("PopupEnemyProgress"));
	// The popup must hold the boss's own tracker. Its opening alone would not show this, as the
	// same popup serves the other groups.
	EXPECT_EQ(driver->popupEnemyProgress->enemyGroupTracker, game.stageAttempt->BossTracker().get());
	ExpectOver(scenes, Overlay::Battle);

	const int energy = Energy(game);
	const int cost = game.stageAttempt->BossTracker()->enemyGroup->battleEnergyCost.quantity;
	ASSERT_TRUE(PressOverlay(scenes, Overlay::Battle, 1));
	EXPECT_TRUE(Completed(game, g.bossTutorial));
	EXPECT_EQ(game.currentTutorial, g.bossBattleTutorial);
	EXPECT_EQ(Energy(game), energy - cost);
	// The boss battle tutorial goes on into this battle, which is why the launch does not mark the
	// team as defeated.
	EXPECT_FALSE(game.stageAttempt->teamDefeated);
	// The repeated launch must neither pay again nor push the chain of tutorials one further than
	// the boss battle.
	driver->StartBattle();
	EXPECT_EQ(Energy(game), energy - cost);
	EXPECT_EQ(game.currentTutorial, g.bossBattleTutorial);
}



TEST(CampaignTutorial, AfterTheBossBattleTheStageIsCompletedOnceTheLootIsOpenAndTheHandPointsHome)
{
	CampaignScenes scenes(1, false);
	GameController& game = scenes.game.Controller();
	const Globals& g = *game.globals;
	CompleteUpTo(game, g.bossBattleTutorial);
	MakeRun(game, RunState::BossCleared);
	game.currentTutorial = g.bossBattleTutorial;
	// Kept because completing the stage changes game.currentStage, and the test later needs the
	// old one to compare with.
	const Stage* played = game.currentStage;
	scenes.Load(SceneIndex::Campaign);
	CampaignTutorial* driver = Driver(scenes);
	ASSERT_NE(driver, nullptr);
	ASSERT_EQ(driver->CurrentTutorialStep(), 16);
	ASSERT_TRUE(scenes.Shown("StageCompletedView"));
	ExpectOver(scenes, Overlay::CompleteStage);
	// While the loot opens the button is off, and so is its copy's press.
	ASSERT_FALSE(test::Interactable(scenes, "StageCompleteButton"));
	// The tap reaches the overlay and the helper returns true, yet the step stays at 16 and the
	// view stays open: the press depends on the real button being enabled.
	ASSERT_TRUE(PressOverlay(scenes, Overlay::CompleteStage));
	EXPECT_EQ(driver->CurrentTutorialStep(), 16);
	EXPECT_TRUE(scenes.Shown("StageCompletedView"));
	// Once the real button is enabled the same overlay press goes through, completes the stage and
	// starts the chest tutorial.
	ASSERT_TRUE(test::WaitForButton(scenes, "StageCompleteButton"));
	ASSERT_TRUE(PressOverlay(scenes, Overlay::CompleteStage));
	EXPECT_TRUE(scenes.Shown("StageInfoView"));
	EXPECT_NE(game.currentStage, played);
	EXPECT_EQ(game.currentTutorial, g.basicChestTutorial);
	EXPECT_EQ(driver->CurrentTutorialStep(), 1);
	ASSERT_TRUE(TapView(scenes));
	EXPECT_EQ(driver->CurrentTutorialStep(), 2);
	ExpectOver(scenes, Overlay::Home);
	// Just one of the two hands may show at a time. The Home overlay uses the flipped one, so the
	// ordinary one has to be off.
	EXPECT_TRUE(driver->flippedPointer->ActiveInHierarchy());
	EXPECT_FALSE(driver->pointer->ActiveInHierarchy());
	ASSERT_TRUE(PressOverlay(scenes, Overlay::Home));
	scenes.game.engine.Step(3);
	EXPECT_EQ(scenes.scenes.ActiveSceneIndex(), SceneIndex::Home);
	// Leaving for Home does not complete the chest tutorial. It stays the running one, for Home to
	// carry on with.
	EXPECT_EQ(game.currentTutorial, g.basicChestTutorial);
}



TEST(CampaignTutorial, TheSecondStageTakesThreeHeroesAndItsBattleAfterTheTutorialEndsCountsLostUntilWon)
{
	CampaignScenes scenes(1, false);
	GameController& game = scenes.game.Controller();
	const Globals& g = *game.globals;
	CompleteUpTo(game, g.secondStageTutorial);
	game.currentStage = g.stages[1];
	game.currentTutorial = g.secondStageTutorial;
	scenes.Load(SceneIndex::Campaign);
	CampaignTutorial* driver = Driver(scenes);
	ASSERT_NE(driver, nullptr);
	ASSERT_EQ(driver->CurrentTutorialStep(), 1);
	// Each press brings up the next overlay with no tap on the view in between. Five presses lead
	// from step 1 to the 6 checked below, and the third hero is what sets this team apart from the
	// first stage's.
	for(const Overlay overlay : {Overlay::SelectStage, Overlay::FirstUnit, Overlay::SecondUnit, Overlay::ThirdUnit,
			Overlay::StartStage}) {
		ExpectOver(scenes, overlay);
		ASSERT_TRUE(PressOverlay(scenes, overlay));
	}
	ASSERT_NE(game.stageAttempt, nullptr);
	EXPECT_EQ(game.stageAttempt->stage, g.stages[1]);
	EXPECT_EQ(game.stageAttempt->stageUnitTrackers.size(), 3u);
	EXPECT_EQ(driver->CurrentTutorialStep(), 6);
	// The tutorial counts as completed as soon as the run starts, while the driver still has steps
	// left: it goes on to point at the enemy and at the battle button.
	EXPECT_TRUE(Completed(game, g.secondStageTutorial));
	scenes.Seconds(1.f);
	ExpectOver(scenes, Overlay::SecondStageEnemy);
	ASSERT_TRUE(PressOverlay(scenes, Overlay::SecondStageEnemy, 30));
	ExpectOver(scenes, Overlay::Battle);
	const int energy = Energy(game);
	const int cost = game.stageAttempt->enemyGroupTrackers.front()->enemyGroup->battleEnergyCost.quantity;
	ASSERT_TRUE(PressOverlay(scenes, Overlay::Battle, 1));
	EXPECT_EQ(driver->CurrentTutorialStep(), 8);
	EXPECT_FALSE(ViewShown(scenes));
	EXPECT_EQ(Energy(game), energy - cost);
	// No tutorial goes on into this battle: like any other it counts lost
	// until it is won.
	EXPECT_TRUE(game.stageAttempt->teamDefeated);
	// Asking again is refused here as well, though no tutorial guides this battle: one launch, one
	// payment.
	driver->StartBattle();
	EXPECT_EQ(Energy(game), energy - cost);
}



TEST(CampaignTutorial, ATutorialCompletedOnTheScreenSparesNoLaterBattleAndAnUnfilledPopupLaunchesNothing)
{
	CampaignScenes scenes(1, false);
	GameController& game = scenes.game.Controller();
	const Globals& g = *game.globals;
	CompleteUpTo(game, g.conditionsTutorial);
	const std::vector<const Stage*>& stages = g.stages;
	game.currentStage = *std::find_if(stages.begin(), stages.end(), [](const Stage* stage) { return stage->condition; });
	scenes.Load(SceneIndex::Campaign);
	CampaignTutorial* driver = Driver(scenes);
	ASSERT_NE(driver, nullptr);
	// Completed on opening, before its lines have been read. The driver goes on showing them, so
	// being completed and being on show are separate states.
	ASSERT_TRUE(Completed(game, g.conditionsTutorial));
	// Its two lines, then the view is gone.
	ASSERT_TRUE(TapView(scenes));
	ASSERT_TRUE(TapView(scenes));
	EXPECT_FALSE(ViewShown(scenes));

	// Nothing was filled into the group popup yet: asking it for a battle
	// launches none.
	const int energy = Energy(game);
	driver->StartBattle();
	driver->popupEnemyProgress->StartBattle();
	// Thirty frames give a launch made by mistake time to show itself in the energy or in the
	// active scene.
	scenes.game.engine.Step(30);
	EXPECT_EQ(Energy(game), energy);
	EXPECT_EQ(scenes.scenes.ActiveSceneIndex(), SceneIndex::Campaign);

	// The player's own run on the same visit: its battle counts lost until
	// it is won, though the driver still holds the tutorial it completed.
	Campaign* campaign = scenes.ActiveCampaign();
	ASSERT_TRUE(scenes.Tap("EnterStageButton"));
	// Every hero card on show is tapped, so the team does not depend on which heroes are unlocked
	// or on what the stage's condition asks for.
	for(engine::Object* card : test::ShownEntries(campaign->unitEntries))
		ASSERT_TRUE(scenes.Tap(*card));
	ASSERT_TRUE(scenes.Tap("StartStageButton"));
	scenes.Seconds(1.f);
	test::OpenFirstGroup(scenes);
	// Proves that this is still the same visit. A reopened screen would have a new driver without
	// the completed tutorial, and the check of teamDefeated below would show nothing.
	ASSERT_EQ(Driver(scenes), driver);
	EXPECT_EQ(driver->CurrentTutorial(), g.conditionsTutorial);
	ASSERT_TRUE(scenes.Tap("BattleButton", 1));
	ASSERT_NE(game.stageAttempt, nullptr);
	EXPECT_TRUE(game.stageAttempt->teamDefeated);
	// The energy was read before the refused launches and before the stage was entered, so a
	// difference of exactly one battle also shows that none of those steps cost any.
	EXPECT_EQ(Energy(game), energy - game.stageAttempt->currentEnemyGroup->enemyGroup->battleEnergyCost.quantity);
}



TEST(CampaignTutorial, TheArmoryTutorialTakenUpOnTheMapOffersTheArmoryMarkerAndLeavesThroughIt)
{
	CampaignScenes scenes(1, false);
	GameController& game = scenes.game.Controller();
	const Globals& g = *game.globals;
	CompleteUpTo(game, g.armoryTutorial);
	MakeRun(game, RunState::NoGroup);
	// The run itself does not offer the armory yet. The marker seen on the map further down is
	// therefore there because of the tutorial.
	ASSERT_FALSE(game.stageAttempt->ShowArmory());
	game.currentTutorial = g.armoryTutorial;
	scenes.Load(SceneIndex::Campaign);
	CampaignTutorial* driver = Driver(scenes);
	ASSERT_NE(driver, nullptr);
	ASSERT_EQ(driver->CurrentTutorialStep(), 1);
	ASSERT_TRUE(TapView(scenes));
	ASSERT_EQ(driver->CurrentTutorialStep(), 2);
	EXPECT_TRUE(scenes.Shown("ArmoryMapEntry"));
	ExpectOver(scenes, Overlay::ArmoryEnemy);
	// The step waits for the marker: a tap on the view does not move on.
	ASSERT_TRUE(TapView(scenes));
	EXPECT_EQ(driver->CurrentTutorialStep(), 2);
	ASSERT_TRUE(PressOverlay(scenes, Overlay::ArmoryEnemy));
	ASSERT_TRUE(scenes.game.engine.RunUntil([&]() { return scenes.scenes.ActiveSceneIndex() == SceneIndex::Armory; },
		600));
	// The tutorial is still the running one after the change of scene: going through the marker
	// hands it on to the Armory and does not end it.
	EXPECT_EQ(game.currentTutorial, g.armoryTutorial);
}
