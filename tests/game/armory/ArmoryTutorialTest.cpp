// The armory's tutorial on the real armories of a run: how it starts on a
// first visit, after the second combat or resumed from the map, on both
// armories; where its last step hands over; and a first visit walked as a
// player walks it, taps on the lines and presses on what the hand shows,
// with tokens for the purchases and without.
#include "tests/game/campaign/CampaignTestSupport.h"

#include "game/armory/Armory.h"
#include "game/armory/Armory2.h"
#include "game/armory/ArmoryItemEntry2.h"
#include "game/armory/ArmoryRules.h"
#include "game/armory/ArmoryTutorial.h"
#include "game/armory/PopupEquipItem.h"
#include "game/campaign/CampaignRules.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/Tutorial.h"
#include "game/tutorial/TutorialOverlay.h"

#include <algorithm>
#include <vector>

namespace {

using TutorialRef = const Tutorial* Globals::*;

class ArmoryTutorialTest : public ::testing::Test, public test::CampaignScenes {
protected:
	// The tutorials as each test sets them.
	ArmoryTutorialTest()
		: test::CampaignScenes(1, false)
	{
	}

	GameController& Game() { return game.Controller(); }
	const Globals& Pack() { return *Game().globals; }

	void StartRun()
	{
		GameController& controller = game.Controller();
		std::vector<UnitInstance*> team;
		for(const std::shared_ptr<UnitInstance>& hero : controller.unitInstances)
			if(hero && hero->unlocked && team.size() < 4)
				team.push_back(hero.get());
		run = CampaignRules::BeginStageAttempt(controller, controller.currentStage, team);
		ASSERT_NE(run, nullptr);
		ASSERT_GE(run->stageUnitTrackers.size(), 2u);
	}

	// Open an armory and let its offers fill; its tutorial driver.
	ArmoryTutorial* Enter(int scene)
	{
		Load(scene);
		Seconds(Armory2::loadStep * 8.f);
		engine::Object* object = game.engine.Find(SceneIndex::Name(scene));
		if(auto* stage = object ? object->GetComponent<Armory2>() : nullptr)
			return stage->armoryTutorial.Get();
		auto* owned = object ? object->GetComponent<Armory>() : nullptr;
		return owned ? owned->armoryTutorial.Get() : nullptr;
	}

	void Complete(std::initializer_list<TutorialRef> done)
	{
		for(TutorialRef tutorial : done)
			Game().CompleteTutorial(Pack().*tutorial);
	}

	bool Completed(TutorialRef tutorial)
	{
		const auto& done = Game().completedTutorials;
		return std::find(done.begin(), done.end(), Pack().*tutorial) != done.end();
	}

	// What a player does next: press what the hand shows, twice in one frame
	// as impatient fingers do, else tap the line (once the guard lets a tap count).
	void Go(ArmoryTutorial& tutorial)
	{
		Seconds(TutorialController::pressGuard + 0.05f);
		if(TutorialOverlay* pointed = tutorial.PointedAt(); pointed && pointed->Shown()) {
			const engine::Vec2 at = driver.CenterOf(*pointed->GetObject());
			for(int tap = 0; tap < 2; ++tap) {
				ui.PushInput({engine::InputEvent::Type::PointerDown, at, 0});
				ui.PushInput({engine::InputEvent::Type::PointerUp, at, 0});
			}
			game.engine.Step(10);
		}
		else
			ASSERT_TRUE(Tap("TutorialView", 10));
	}

	std::shared_ptr<StageAttempt> run;
};

} // namespace



TEST_F(ArmoryTutorialTest, TheFirstVisitStartsItAfterTheSecondCombatItIsDoneAndFromTheMapItResumes)
{
	const struct {
		const char* name;
		TutorialRef current;
		std::initializer_list<TutorialRef> done;
		TutorialRef runningAfter;
		int step;
		bool viewShown;
		bool armoryDone;
	} table[] = {
		{"first visit", nullptr, {}, &Globals::armoryTutorial, 2, true, false},
		{"after the second combat", nullptr, {&Globals::secondCombatTutorial}, nullptr, 0, false, true},
		{"resumed from the map", &Globals::armoryTutorial, {}, &Globals::armoryTutorial, 3, true, false},
		{"done before", nullptr, {&Globals::armoryTutorial}, nullptr, 0, false, true},
		{"another tutorial", &Globals::bossTutorial, {}, &Globals::bossTutorial, 0, false, false},
	};
	for(const int scene : {SceneIndex::Armory, SceneIndex::OwnedArmory}) {
		for(const auto& row : table) {
			SCOPED_TRACE(std::string(SceneIndex::Name(scene)) + ", " + row.name);
			Game().completedTutorials.clear();
			Complete(row.done);
			StartRun();
			Game().currentTutorial = row.current ? Pack().*row.current : nullptr;
			ArmoryTutorial* driver = Enter(scene);
			ASSERT_NE(driver, nullptr);
			const Tutorial* running = row.runningAfter ? Pack().*row.runningAfter : nullptr;
			EXPECT_EQ(Game().currentTutorial, running);
			if(running == Pack().armoryTutorial) {
				EXPECT_EQ(driver->CurrentTutorialStep(), row.step);
			}
			EXPECT_EQ(Shown("TutorialView"), row.viewShown);
			EXPECT_EQ(Completed(&Globals::armoryTutorial), row.armoryDone);
		}
	}
}



TEST_F(ArmoryTutorialTest, ItsLastStepHandsOverToTheNextTutorialNotDoneAndPointsAtContinue)
{
	const struct {
		const char* name;
		std::initializer_list<TutorialRef> done;
		TutorialRef next;
	} table[] = {
		{"the second combat", {}, &Globals::secondCombatTutorial},
		{"the boss", {&Globals::secondCombatTutorial}, &Globals::bossTutorial},
		{"nothing left", {&Globals::secondCombatTutorial, &Globals::bossTutorial}, nullptr},
	};
	for(const auto& row : table) {
		SCOPED_TRACE(row.name);
		Game().completedTutorials.clear();
		Complete({&Globals::armoryTutorial});
		Complete(row.done);
		StartRun();
		Game().currentTutorial = nullptr;
		ArmoryTutorial* driver = Enter(SceneIndex::Armory);
		ASSERT_NE(driver, nullptr);
		driver->EnableTutorialView();
		driver->StartTutorial(Pack().armoryTutorial, 21);
		if(row.next) {
			EXPECT_EQ(Game().currentTutorial, Pack().*row.next);
			EXPECT_EQ(driver->CurrentTutorialStep(), 0);
			EXPECT_EQ(driver->PointedAt(), driver->continueButton);
			// Continue goes on to the run's map, where the tutorial goes on.
			Go(*driver);
			ASSERT_TRUE(game.engine.RunUntil([&]() { return scenes.ActiveSceneIndex() == SceneIndex::Campaign; }, 120));
			EXPECT_EQ(Game().currentTutorial, Pack().*row.next);
		}
		else {
			EXPECT_EQ(driver->CurrentTutorial(), Pack().armoryTutorial);
			EXPECT_EQ(driver->CurrentTutorialStep(), 21);
			EXPECT_EQ(driver->PointedAt(), nullptr);
		}
	}
}



TEST_F(ArmoryTutorialTest, AFirstVisitBuysWhatTheTokensPayForAndNeverLeavesThePlayerBehindTheView)
{
	// A new player's collection offers a weapon and an armour only: the
	// steps of the other offers pass by themselves.
	for(const int tokens : {200, 0}) {
		SCOPED_TRACE(tokens);
		Game().completedTutorials.clear();
		Game().currentTutorial = nullptr;
		StartRun();
		run->combatTokens = tokens;
		ArmoryTutorial* driver = Enter(SceneIndex::Armory);
		ASSERT_NE(driver, nullptr);
		auto* armory = game.engine.Find(SceneIndex::Name(SceneIndex::Armory))->GetComponent<Armory2>();
		const BattleItem* armour = armory->armoryItemEntries[1]->item;
		ASSERT_NE(armour, nullptr);
		ASSERT_NE(armory->armoryItemEntries[0]->item, nullptr);

		std::vector<int> pointedSteps;
		for(int moves = 0; moves < 40 && driver->CurrentTutorial() == Pack().armoryTutorial
			&& driver->CurrentTutorialStep() < 21; ++moves) {
			if(driver->PointedAt())
				pointedSteps.push_back(driver->CurrentTutorialStep());
			Go(*driver);
		}
		// The armour, its Equip, the second hero, the weapon and its Equip,
		// where the tokens buy them; the hero and the offers whatever they do.
		const std::vector<int> expected = tokens > 0 ? std::vector<int>{6, 8, 13, 14, 15} : std::vector<int>{6, 13, 14};
		EXPECT_EQ(pointedSteps, expected);
		EXPECT_TRUE(Completed(&Globals::armoryTutorial));
		// Handed over to the second combat, pointing at Continue.
		EXPECT_EQ(Game().currentTutorial, Pack().secondCombatTutorial);
		EXPECT_EQ(driver->PointedAt(), driver->continueButton);
		EXPECT_TRUE(Shown("TutorialView"));

		StageUnitTracker* first = run->stageUnitTrackers[0].get();
		StageUnitTracker* second = run->stageUnitTrackers[1].get();
		if(tokens > 0) {
			EXPECT_EQ(first->GetCurrentItem(armour), armour);
			const BattleItem* weapon = nullptr;
			for(const BattleItem* item : second->battleItems)
				weapon = item ? item : weapon;
			ASSERT_NE(weapon, nullptr);
			EXPECT_EQ(run->combatTokens, tokens - ArmoryRules::EquipCost(armour) - ArmoryRules::EquipCost(weapon));
		}
		else {
			EXPECT_EQ(run->combatTokens, 0);
			for(StageUnitTracker* hero : {first, second})
				for(const BattleItem* item : hero->battleItems)
					EXPECT_EQ(item, nullptr);
		}
		EXPECT_FALSE(Shown("PopupEquipItem"));
	}
}
