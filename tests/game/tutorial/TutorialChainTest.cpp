// The tutorials after the first boss, walked headless over the game's real
// screens as a player follows them: whatever the hand points at is tapped,
// else the tutorial's view, else (on a screen without a guide of its own)
// the button the way leads through. Basic chest, premium chest, the hero
// unlocked and levelled up, then the market and the inventory, with each
// tutorial completed on its way.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/SceneParameters.h"
#include "game/model/Tutorial.h"
#include "game/model/UnitInstance.h"
#include "game/screens/GameScreens.h"
#include "game/tutorial/TutorialController.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"
#include "tests/support/SceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class TutorialChain : public test::SceneHarness {
public:
	TutorialChain()
	{
		RegisterGameScreens();
		ScreenRegistry::RegisterScenes(scenes, game.environment);
		SceneParameters::Reset();
	}

	~TutorialChain()
	{
		SceneParameters::Reset();
	}

	GameController& Game()
	{
		return game.Controller();
	}

	void Seconds(float seconds)
	{
		game.engine.Step(static_cast<int>(seconds * 60.f) + 1);
	}

	// The guide of the screen shown now, if it has one.
	TutorialController* Guide() const
	{
		engine::Object* screen = game.engine.Find(SceneIndex::Name(scenes.ActiveSceneIndex()));
		return screen ? screen->GetComponentInChildren<TutorialController>(true) : nullptr;
	}

	// One move of a player who follows the tutorial: the overlay the hand
	// points at, else the view when it takes a tap. False when the screen's
	// guide asks for nothing now (waiting, or no tutorial for this screen).
	bool Follow()
	{
		TutorialController* guide = Guide();
		if(!guide)
			return false;
		if(TutorialOverlay* pointed = guide->PointedAt(); pointed && pointed->Shown()) {
			Tap(*pointed->GetObject(), 2);
			Seconds(TutorialController::pressGuard + 0.05f);
			return true;
		}
		if(guide->tutorialView && guide->tutorialView->ActiveInHierarchy() && guide->tutorialButton
				&& guide->tutorialButton->Interactable()) {
			Tap(*guide->tutorialView, 2);
			Seconds(TutorialController::pressGuard + 0.05f);
			return true;
		}
		return false;
	}

	// Follow the tutorial until the given screen is up; where the guide asks
	// for nothing for a while, tap the way's own button instead.
	void FollowTo(int scene, const char* wayButton)
	{
		for(int move = 0; move < 200 && scenes.ActiveSceneIndex() != scene; ++move) {
			if(Follow())
				continue;
			Seconds(0.5f);
			if(scenes.ActiveSceneIndex() == scene || Follow())
				continue;
			if(wayButton && Shown(wayButton))
				Tap(wayButton, 5);
		}
		ASSERT_EQ(scenes.ActiveSceneIndex(), scene) << SceneIndex::Name(scene);
		Seconds(0.5f);
	}

	// Follow the tutorial on this screen until the condition holds.
	template <class Condition>
	void FollowUntil(Condition done, const char* what)
	{
		for(int move = 0; move < 200 && !done(); ++move)
			if(!Follow())
				Seconds(0.5f);
		ASSERT_TRUE(done()) << what;
	}

	bool Completed(const Tutorial* tutorial)
	{
		const auto& list = Game().completedTutorials;
		return std::find(list.begin(), list.end(), tutorial) != list.end();
	}
};



TEST(TutorialChain, FromTheFirstChestToTheInventoryOverTheRealScreens)
{
	TutorialChain walk;
	GameController& game = walk.Game();
	const Globals& globals = *game.globals;
	// As the Campaign leaves the player after the first boss: the tutorials
	// up to it done, the basic chest tutorial running, on the way home.
	game.completedTutorials = {globals.stageTutorial, globals.stageInfoTutorial, globals.firstCombatTutorial,
		globals.secondCombatTutorial, globals.armoryTutorial, globals.bossTutorial, globals.bossBattleTutorial};
	game.currentTutorial = globals.basicChestTutorial;
	walk.Load(SceneIndex::Home);

	walk.FollowTo(SceneIndex::Chests, "ChestsButton");
	EXPECT_EQ(game.currentTutorial, globals.basicChestTutorial);
	walk.FollowUntil([&] { return game.currentTutorial == globals.premiumChestTutorial; }, "premium chest chained");
	EXPECT_TRUE(walk.Completed(globals.basicChestTutorial));
	walk.FollowUntil([&] { return game.currentTutorial == globals.unlockHeroTutorial; }, "unlock chained");
	EXPECT_TRUE(walk.Completed(globals.premiumChestTutorial));

	// The premium chest made a hero ready: it heads the roster.
	const auto ready = std::find_if(game.unitInstances.begin(), game.unitInstances.end(),
		[](const auto& hero) { return hero->CanBeUnlocked(); });
	ASSERT_NE(ready, game.unitInstances.end());
	const std::shared_ptr<UnitInstance> hero = *ready;

	walk.FollowTo(SceneIndex::Home, nullptr);
	walk.FollowTo(SceneIndex::Roster, "HeroesButton");
	EXPECT_EQ(game.unitInstances.front(), hero);
	walk.FollowTo(SceneIndex::HeroDetail, "HeroCard1");
	EXPECT_EQ(SceneParameters::selectedUnit, hero);
	walk.FollowUntil([&] { return game.currentTutorial == globals.levelUpHeroTutorial; }, "level-up chained");
	EXPECT_TRUE(hero->unlocked);
	EXPECT_TRUE(walk.Completed(globals.unlockHeroTutorial));
	const int level = hero->level;
	walk.FollowUntil([&] { return game.currentTutorial == globals.marketTutorial; }, "market chained");
	EXPECT_TRUE(walk.Completed(globals.levelUpHeroTutorial));
	EXPECT_EQ(hero->level, level + 1);
	walk.FollowTo(SceneIndex::Home, nullptr);
	EXPECT_EQ(game.currentTutorial, globals.marketTutorial);

	walk.FollowTo(SceneIndex::Market, "MarketButton");
	walk.FollowUntil([&] { return game.currentTutorial == globals.inventoryTutorial; }, "inventory chained");
	EXPECT_TRUE(walk.Completed(globals.marketTutorial));
	walk.FollowTo(SceneIndex::Home, nullptr);
	walk.FollowTo(SceneIndex::Inventory, "InventoryButton");
	walk.FollowUntil([&] { return walk.Completed(globals.inventoryTutorial); }, "inventory completed");
	// The last step lets the player go: nothing covers the inventory any more.
	walk.Seconds(1.f);
	walk.Follow();
	ASSERT_NE(walk.Guide(), nullptr);
	EXPECT_FALSE(walk.Guide()->tutorialView->ActiveInHierarchy());
	for(const Tutorial* tutorial : {globals.basicChestTutorial, globals.premiumChestTutorial,
			globals.unlockHeroTutorial, globals.levelUpHeroTutorial, globals.marketTutorial,
			globals.inventoryTutorial})
		EXPECT_TRUE(walk.Completed(tutorial)) << tutorial->name;
}

} // namespace
