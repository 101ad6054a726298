// The hero tutorials on the hero screen, played as a player plays them: the
// hero the chests made ready unlocked from the overlay of the unlock button,
// its popup closed from the overlay of its OK, a level-up from the overlay
// of the level-up button, each tapped twice and acting once, and the way
// home to the market. Also where the screen resumes each tutorial, and the
// roster's hand on the hero to open.
#include "../campaign/CampaignTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/heroes/HeroWidgets.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/Levels.h"
#include "game/model/SceneParameters.h"
#include "game/model/Tutorial.h"
#include "game/model/UnitInstance.h"
#include "game/roster/HeroesTutorial.h"
#include "game/roster/PopupHeroUnlocked.h"
#include "game/roster/Roster.h"
#include "game/roster/RosterTutorial.h"
#include "game/roster/RosterScreens.h"
#include "game/roster/UnitInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

class HeroesTutorialTest : public testing::Test {
protected:
	HeroesTutorialTest()
	{
		RegisterHeroWidgets();
		RegisterRosterScreens();
		SceneParameters::Reset();
	}

	~HeroesTutorialTest() override
	{
		SceneParameters::Reset();
	}

	// The first locked hero, with exactly the shards that unlock it.
	std::shared_ptr<UnitInstance> UnlockableHero()
	{
		for(const std::shared_ptr<UnitInstance>& hero : game.unitInstances)
			if(!hero->unlocked) {
				game.SetItemQuantity(hero->unit->shardType, game.GetUnitUnlockRequirementCount(*hero));
				return hero;
			}
		return nullptr;
	}

	// The hero screen on a hero with a tutorial running, as the roster opens it.
	HeroesTutorial* Open(const std::shared_ptr<UnitInstance>& hero, const Tutorial* tutorial)
	{
		scenes.Load(SceneIndex::Home);
		game.currentTutorial = tutorial;
		SceneParameters::selectedUnit = hero;
		scenes.Load(SceneIndex::HeroDetail);
		scenes.Seconds(0.5f);
		engine::Object* object = scenes.game.engine.Find(SceneIndex::Name(SceneIndex::HeroDetail));
		screen = object ? object->GetComponent<UnitInfo>() : nullptr;
		return screen ? screen->heroesTutorial : nullptr;
	}

	int Step() const
	{
		return screen->heroesTutorial->CurrentTutorialStep();
	}

	void TapView()
	{
		ASSERT_TRUE(scenes.Tap("TutorialView", 2));
		scenes.Seconds(TutorialController::pressGuard + 0.05f);
	}

	void TapTwice(const char* name)
	{
		engine::Object* object = scenes.Locate(name);
		ASSERT_NE(object, nullptr);
		ASSERT_TRUE(object->ActiveInHierarchy()) << name;
		const engine::Vec2 at = scenes.driver.CenterOf(*object);
		for(int tap = 0; tap < 2; ++tap) {
			scenes.driver.Press(at);
			scenes.driver.Release(at);
		}
		scenes.Seconds(0.6f);
	}

	bool PointsAt(const char* name, bool flipped = false) const
	{
		const HeroesTutorial& driver = *screen->heroesTutorial;
		const TutorialOverlay* pointed = driver.PointedAt();
		const engine::Object* hand = flipped ? driver.flippedPointer : driver.pointer;
		return pointed && pointed->GetObject()->Name() == name && scenes.Shown(name) && hand->ActiveSelf();
	}

	bool Completed(const Tutorial* tutorial) const
	{
		const auto& done = game.completedTutorials;
		return std::find(done.begin(), done.end(), tutorial) != done.end();
	}

	// A player on the way through the tutorials, not past them.
	test::CampaignScenes scenes{1, false};
	GameController& game = scenes.game.Controller();
	const Globals& globals = *game.globals;
	UnitInfo* screen = nullptr;
};



TEST_F(HeroesTutorialTest, AHeroIsUnlockedAndLevelledUpOnceFromTheOverlaysAndThePlayerSentHome)
{
	const std::shared_ptr<UnitInstance> hero = UnlockableHero();
	ASSERT_NE(hero, nullptr);
	const Item* shards = hero->unit->shardType;
	const int unlockPrice = game.GetUnitUnlockRequirementCount(*hero);
	const int spareShards = 3;
	game.SetItemQuantity(shards, unlockPrice + spareShards);
	// What a level-up costs, and some over.
	const LevelUpCost& price = globals.levelUpCosts.at(0);
	const int gold = 2 * price.goldCost.quantity + 7;
	const int xp = 2 * price.xpCost.quantity + 5;
	game.SetItemQuantity(price.goldCost.currency, gold);
	game.SetItemQuantity(price.xpCost.currency, xp);

	HeroesTutorial* driver = Open(hero, globals.unlockHeroTutorial);
	ASSERT_NE(driver, nullptr);
	EXPECT_TRUE(scenes.Shown("TutorialView"));
	EXPECT_EQ(Step(), 4);
	TapView();
	EXPECT_EQ(Step(), 5);
	ASSERT_TRUE(PointsAt("TutorialEvoButton"));
	// The unlock tutorial is done as the hand shows the button.
	EXPECT_TRUE(Completed(globals.unlockHeroTutorial));

	TapTwice("TutorialEvoButton");
	EXPECT_TRUE(hero->unlocked);
	EXPECT_EQ(game.GetItemQuantity(shards), spareShards);
	EXPECT_TRUE(scenes.Shown("PopupHeroUnlocked"));
	EXPECT_EQ(Step(), 6);
	ASSERT_TRUE(PointsAt("TutorialOkButton"));
	// Drawn with the popup's own OK button.
	auto* popup = scenes.Locate("PopupHeroUnlocked")->GetComponent<PopupHeroUnlocked>();
	EXPECT_EQ(driver->okButton->Dressing(), static_cast<engine::Graphic*>(popup->OkButtonImage()));
	EXPECT_NE(popup->OkButtonImage(), nullptr);

	TapTwice("TutorialOkButton");
	EXPECT_FALSE(scenes.Shown("PopupHeroUnlocked"));
	// The level-up tutorial goes on from its second line on the same screen.
	EXPECT_EQ(game.currentTutorial, globals.levelUpHeroTutorial);
	EXPECT_EQ(Step(), 2);
	EXPECT_FALSE(scenes.Shown("TutorialOkButton"));
	TapView();
	TapView();
	EXPECT_EQ(Step(), 4);
	ASSERT_TRUE(PointsAt("TutorialLevelUpButton"));

	const int level = hero->level;
	TapTwice("TutorialLevelUpButton");
	EXPECT_EQ(hero->level, level + 1);
	EXPECT_EQ(game.GetItemQuantity(price.goldCost.currency), gold - price.goldCost.quantity);
	EXPECT_EQ(game.GetItemQuantity(price.xpCost.currency), xp - price.xpCost.quantity);
	EXPECT_EQ(Step(), 5);
	EXPECT_TRUE(Completed(globals.levelUpHeroTutorial));
	for(int step = 6; step <= 10; ++step)
		TapView();
	EXPECT_EQ(game.currentTutorial, globals.marketTutorial);
	EXPECT_TRUE(PointsAt("TutorialHomeButton", true));
	// Still one level-up only.
	EXPECT_EQ(hero->level, level + 1);

	ASSERT_TRUE(scenes.Tap("TutorialHomeButton", 10));
	EXPECT_EQ(scenes.scenes.ActiveSceneIndex(), SceneIndex::Home);
	EXPECT_EQ(game.currentTutorial, globals.marketTutorial);
}



TEST_F(HeroesTutorialTest, TheScreenResumesEachHeroTutorialAtItsOwnStep)
{
	// The step a tutorial stood at on the screens before does not come
	// along: each opens at the hero screen's own first line.
	const struct {
		const char* what;
		const Tutorial* Globals::*tutorial;
		int resumed;
	} cases[] = {
		{"unlock", &Globals::unlockHeroTutorial, 4},
		{"level-up", &Globals::levelUpHeroTutorial, 3},
		{"market: not this screen's", &Globals::marketTutorial, -1},
		{"none", nullptr, -1},
	};
	const LevelUpCost& price = globals.levelUpCosts.at(0);
	for(const auto& c : cases) {
		SCOPED_TRACE(c.what);
		game.SetItemQuantity(price.goldCost.currency, 100 * price.goldCost.quantity);
		game.SetItemQuantity(price.xpCost.currency, 100 * price.xpCost.quantity);
		const Tutorial* tutorial = c.tutorial ? globals.*c.tutorial : nullptr;
		HeroesTutorial* driver = Open(game.unitInstances.front(), tutorial);
		ASSERT_NE(driver, nullptr);
		EXPECT_EQ(scenes.Shown("TutorialView"), c.resumed >= 0);
		if(c.resumed >= 0) {
			EXPECT_EQ(driver->CurrentTutorialStep(), c.resumed);
		}
		// The real controls answer only while no tutorial covers them.
		const int level = game.unitInstances.front()->level;
		EXPECT_TRUE(scenes.Tap("LevelUpButton", 5));
		EXPECT_EQ(game.unitInstances.front()->level > level, c.resumed < 0);
	}
}



TEST_F(HeroesTutorialTest, TheRosterPointsAtTheHeroToOpenWhateverTheStep)
{
	const std::shared_ptr<UnitInstance> ready = UnlockableHero();
	ASSERT_NE(ready, nullptr);
	const struct {
		const char* what;
		const Tutorial* Globals::*tutorial;
		bool guided;
	} cases[] = {
		{"unlock", &Globals::unlockHeroTutorial, true},
		{"level-up", &Globals::levelUpHeroTutorial, true},
		{"market: not the roster's", &Globals::marketTutorial, false},
		{"none", nullptr, false},
	};
	for(const auto& c : cases) {
		SCOPED_TRACE(c.what);
		const Tutorial* tutorial = c.tutorial ? globals.*c.tutorial : nullptr;
		scenes.Load(SceneIndex::Home);
		game.currentTutorial = tutorial;
		scenes.Load(SceneIndex::Roster);
		scenes.Seconds(0.5f);
		engine::Object* object = scenes.game.engine.Find(SceneIndex::Name(SceneIndex::Roster));
		Roster* roster = object ? object->GetComponent<Roster>() : nullptr;
		ASSERT_NE(roster, nullptr);
		RosterTutorial& driver = *roster->rosterTutorial;
		// The hero the shards made ready heads the list.
		EXPECT_EQ(game.unitInstances.front(), ready);
		EXPECT_EQ(scenes.Shown("TutorialView"), c.guided);
		if(c.guided) {
			for(const int step : {0, 2, 5}) {
				driver.StartTutorial(tutorial, step);
				scenes.game.engine.Step();
				ASSERT_NE(driver.PointedAt(), nullptr) << step;
				EXPECT_EQ(driver.PointedAt()->Target(), scenes.Locate("HeroCard1")) << step;
				EXPECT_TRUE(driver.pointer->ActiveSelf()) << step;
			}
			ASSERT_TRUE(scenes.Tap("TutorialHeroEntry", 5));
		}
		else {
			ASSERT_TRUE(scenes.Tap("HeroCard1", 5));
		}
		EXPECT_EQ(scenes.scenes.ActiveSceneIndex(), SceneIndex::HeroDetail);
		EXPECT_EQ(SceneParameters::selectedUnit, ready);
	}
}

} // namespace
