// A new player's first session under the tutorials, as a player who does
// what the hand shows: from the first start through Home, the Campaign's
// first stage and team selection to the scripted first battle and its end;
// and a game closed in the middle of it takes the tutorial up where it
// should on the next start.
#include "CampaignTestSupport.h"

#include "engine/ui/Button.h"
#include "game/campaign/CampaignTutorial.h"
#include "game/combat/CombatController.h"
#include "game/combat/view/BattleScreen.h"
#include "game/combat/view/TrayInput.h"
#include "game/model/EnemyGroup.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/StageAttempt.h"
#include "game/model/Tutorial.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialOverlay.h"
#include "game/tutorial/TutorialScreens.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

using test::CampaignScenes;
using test::Energy;

namespace {

// The Campaign's scenes with Home's tutorial too, for a player new to all of it.
class FirstSessionScenes : public CampaignScenes {
public:
	FirstSessionScenes()
		: CampaignScenes(1, false)
	{
		RegisterTutorialScreens();
	}
};

// The tutorial of the screen on show, or none.
TutorialController* ShownTutorial(CampaignScenes& scenes)
{
	engine::Object* layer = scenes.driver.Find("Tutorial");
	auto* tutorial = layer ? layer->GetComponent<TutorialController>() : nullptr;
	return tutorial && tutorial->tutorialView && tutorial->tutorialView->ActiveInHierarchy() ? tutorial : nullptr;
}

// Play as a player following the tutorial: press what the hand points at,
// tap the view when it takes a tap, and in a battle without a tutorial step
// confirm each planning; until `done`, false if it never comes.
bool FollowTheHand(CampaignScenes& scenes, const std::function<bool()>& done, int frames = 6000)
{
	for(int frame = 0; frame < frames; ++frame) {
		if(done())
			return true;
		if(TutorialController* tutorial = ShownTutorial(scenes)) {
			TutorialOverlay* pointed = tutorial->PointedAt();
			if(pointed && pointed->Shown() && pointed->Target()) {
				scenes.Tap(*pointed->GetObject(), 1);
				continue;
			}
			if(tutorial->tutorialButton && tutorial->tutorialButton->Interactable() && tutorial->CanPress()) {
				scenes.Tap(*tutorial->tutorialView, 1);
				continue;
			}
		}
		else if(BattleScreen* battle = test::ActiveBattle(scenes); battle && battle->Input()
				&& battle->Input()->Planning()) {
			scenes.driver.Tap("ConfirmButton");
			continue;
		}
		scenes.game.engine.Step();
	}
	return done();
}

bool Completed(const GameController& game, const Tutorial* tutorial)
{
	return std::find(game.completedTutorials.begin(), game.completedTutorials.end(), tutorial)
		!= game.completedTutorials.end();
}

bool InBattle(CampaignScenes& scenes)
{
	BattleScreen* battle = test::ActiveBattle(scenes);
	return battle && battle->Combat() && battle->Input();
}

std::vector<char> SaveOf(CampaignScenes& scenes)
{
	std::ifstream file(scenes.game.dir.Path() / "playerInfo.dat", std::ios::binary);
	return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace



TEST(FirstSession, ANewPlayerFollowsTheHandFromTheFirstStartThroughHomeAndTheTeamToTheEndOfTheFirstBattle)
{
	FirstSessionScenes scenes;
	// The first start: the logo, then Home.
	scenes.Load(SceneIndex::Logo);
	GameController& game = scenes.game.Controller();
	const Globals& g = *game.globals;
	const int energy = Energy(game);
	ASSERT_TRUE(scenes.game.engine.RunUntil([&] { return scenes.scenes.ActiveSceneIndex() == SceneIndex::Home; },
		600));
	scenes.game.engine.Step(3);
	EXPECT_EQ(game.currentTutorial, g.stageTutorial);
	// Home's lines, then its hand on the Campaign button.
	ASSERT_TRUE(FollowTheHand(scenes, [&] { return scenes.ActiveCampaign() != nullptr; }));
	scenes.game.engine.Step(3);
	EXPECT_EQ(scenes.ActiveCampaign()->campaignTutorial->CurrentTutorialStep(), 5);

	ASSERT_TRUE(FollowTheHand(scenes, [&] { return InBattle(scenes); }));
	EXPECT_TRUE(Completed(game, g.stageTutorial));
	EXPECT_TRUE(Completed(game, g.stageInfoTutorial));
	EXPECT_EQ(game.currentTutorial, g.firstCombatTutorial);
	ASSERT_NE(game.stageAttempt, nullptr);
	// The two heroes the hand pointed at, and the first group's battle, paid once.
	EXPECT_EQ(game.stageAttempt->stageUnitTrackers.size(), 2u);
	const EnemyGroupTracker& first = *game.stageAttempt->enemyGroupTrackers.front();
	EXPECT_EQ(game.stageAttempt->currentEnemyGroup.get(), &first);
	EXPECT_EQ(Energy(game), energy - first.enemyGroup->battleEnergyCost.quantity);
	EXPECT_FALSE(game.stageAttempt->teamDefeated);

	// The scripted first battle, to its end.
	CombatController* combat = test::ActiveBattle(scenes)->Combat()->Controller();
	ASSERT_TRUE(FollowTheHand(scenes, [&] { return combat->Outcome() != BattleOutcome::None; }, 30000));
	EXPECT_EQ(combat->Outcome(), BattleOutcome::Won);
	// The battle's own guide played its script to the end.
	EXPECT_TRUE(Completed(game, g.firstCombatTutorial));
	EXPECT_EQ(first.BattlesCompleted(), 1);
	EXPECT_FALSE(game.stageAttempt->teamDefeated);
}



TEST(FirstSession, AGameClosedDuringTheStageMapsLinesTakesThemUpAgainFromHomeOnTheRunsMap)
{
	std::vector<char> saved;
	{
		FirstSessionScenes first;
		first.Load(SceneIndex::Home);
		GameController& game = first.game.Controller();
		const Globals& g = *game.globals;
		// Up to the second line about the map, after the run has begun.
		ASSERT_TRUE(FollowTheHand(first, [&] {
			Campaign* campaign = first.ActiveCampaign();
			CampaignTutorial* tutorial = campaign ? campaign->campaignTutorial.Get() : nullptr;
			return tutorial && tutorial->CurrentTutorial() == g.stageInfoTutorial
				&& tutorial->CurrentTutorialStep() == 3;
		}));
		ASSERT_NE(game.stageAttempt, nullptr);
		first.game.engine.Step(5);
		saved = SaveOf(first);
	}
	ASSERT_FALSE(saved.empty());

	FirstSessionScenes second;
	{
		std::ofstream file(second.game.dir.Path() / "playerInfo.dat", std::ios::binary);
		file.write(saved.data(), static_cast<std::streamsize>(saved.size()));
	}
	second.Load(SceneIndex::Home);
	GameController& game = second.game.Controller();
	const Globals& g = *game.globals;
	ASSERT_NE(game.stageAttempt, nullptr);
	EXPECT_TRUE(Completed(game, g.stageTutorial));
	EXPECT_FALSE(Completed(game, g.stageInfoTutorial));
	// Home starts the stage info again and sends the player to the Campaign,
	// which takes it up at its lines on the run's map.
	EXPECT_EQ(game.currentTutorial, g.stageInfoTutorial);
	const int energy = Energy(game);
	ASSERT_TRUE(FollowTheHand(second, [&] { return second.ActiveCampaign() != nullptr; }));
	second.game.engine.Step(3);
	CampaignTutorial* tutorial = second.ActiveCampaign()->campaignTutorial.Get();
	EXPECT_EQ(tutorial->CurrentTutorial(), g.stageInfoTutorial);
	EXPECT_EQ(tutorial->CurrentTutorialStep(), 2);
	EXPECT_TRUE(second.Shown("StageProgressView"));
	ASSERT_TRUE(FollowTheHand(second, [&] { return InBattle(second); }));
	EXPECT_TRUE(Completed(game, g.stageInfoTutorial));
	EXPECT_EQ(game.currentTutorial, g.firstCombatTutorial);
	EXPECT_EQ(Energy(game), energy - game.stageAttempt->currentEnemyGroup->enemyGroup->battleEnergyCost.quantity);
}
