// The developers' controls on the real screens: a player's game (the
// default) has none of them on any screen, and even a direct call opens
// nothing; a developer's game has the button on every screen, opening the
// cheat popup (on Home) and the battle's panel with the damage meter.
#include "game/armory/Armory2.h"
#include "game/armory/ArmoryItemEntry2.h"
#include "game/combat/BattleState.h"
#include "game/combat/CombatBehaviour.h"
#include "game/combat/CombatController.h"
#include "game/combat/view/BattleScreen.h"
#include "game/debug/CombatDebugPopup.h"
#include "game/debug/DebugPopup.h"
#include "game/forge/Forge.h"
#include "game/items/ItemEntry.h"
#include "game/model/Adventurer.h"
#include "game/model/DefenseStageInstance.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/LocaleText.h"
#include "game/screens/GameScreens.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"
#include "tests/support/SceneHarness.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

namespace {

// The developer flag is the one difference between the two fixtures here, so both run through the
// same screens and helpers. GoogleTest builds a new fixture, and with it a new harness, for each
// test.
class DeveloperControlsTest : public ::testing::Test {
protected:
	explicit DeveloperControlsTest(bool developer = false)
	{
		scene.game.environment.developer = developer;
		RegisterGameScreens();
		ScreenRegistry::RegisterScenes(scene.scenes, scene.game.environment);
	}

	// Every object of the game, hidden ones too, that passes the test.
	int Count(const std::function<bool(const engine::Object&)>& test) const
	{
		// The lambda is held in a named std::function because it calls itself for the children. A
		// match adds 1 through the bool, and the walk goes on below a match, so nested matches
		// count too.
		int found = 0;
		std::function<void(const engine::Object&)> walk = [&](const engine::Object& object) {
			found += test(object);
			for(const auto& child : object.Children())
				walk(*child);
		};
		for(const engine::Object* root : scene.game.engine.Roots())
			walk(*root);
		return found;
	}

	// An object counts once even when both its name and a component match. Zero therefore means
	// that neither the button nor a popup exists, not merely that they are hidden.
	int DeveloperObjects() const
	{
		return Count([](const engine::Object& object) {
			return object.Name() == "DebugButton" || object.GetComponent<DebugPopup>()
				|| object.GetComponent<CombatDebugPopup>();
		});
	}

	// Finds the object named after the scene. Null stands for a missing object as well as for one
	// without a BaseState, so callers check before use.
	BaseState* Screen(int index) const
	{
		engine::Object* object = scene.game.engine.Find(SceneIndex::Name(index));
		return object ? object->GetComponent<BaseState>() : nullptr;
	}

	// A scene as the player reaches it; the battle with a run of the first stage.
	void Open(int index)
	{
		// These two screens get a run before the scene loads. A failed ASSERT_TRUE leaves only
		// this helper: the scene is then not loaded, but the calling test goes on.
		if(index == SceneIndex::Battle || index == SceneIndex::Armory) {
			ASSERT_TRUE(BattleScreen::StartDeveloperRun(scene.game.Controller(), 1));
		}
		scene.Load(index);
		scene.game.engine.Step(20);
	}

	test::SceneHarness scene;
};

class DeveloperGameTest : public DeveloperControlsTest {
protected:
	DeveloperGameTest()
		: DeveloperControlsTest(true)
	{
	}
};

} // namespace



TEST_F(DeveloperControlsTest, APlayersGameShowsNoDeveloperControlOnAnyScreen)
{
	for(const ScreenRegistry::Screen& screen : ScreenRegistry::Screens()) {
		SCOPED_TRACE(SceneIndex::Name(screen.sceneIndex));
		Open(screen.sceneIndex);
		EXPECT_EQ(DeveloperObjects(), 0);
		// Not even a call that a control could have made opens anything.
		if(BaseState* base = Screen(screen.sceneIndex)) {
			// Calls the opener directly, as there is no button to tap. The steps give a popup time
			// to appear, and the count finds it even if it stays hidden.
			base->OpenDebugPopup();
			scene.game.engine.Step(5);
			EXPECT_EQ(DeveloperObjects(), 0);
		}
		// Drops the run that Open started for the battle or the armory, so the next screen is not
		// entered with it.
		scene.game.Controller().stageAttempt.reset();
	}
}



// Runs the whole cycle of open, use and close twice, because a popup left over or a state not
// reset would show only at the second opening.
TEST_F(DeveloperGameTest, HomesButtonOpensTheOneCheatPopupAgainAndItsCommandsAct)
{
	Open(SceneIndex::Home);
	GameController& game = scene.game.Controller();
	ASSERT_TRUE(scene.Shown("DebugButton"));
	const Currency* gold = game.globals->softCurrency;
	const int before = game.GetItemQuantity(gold);
	for(int opening = 1; opening <= 2; ++opening) {
		SCOPED_TRACE(opening);
		ASSERT_TRUE(scene.Tap("DebugButton", 30));
		ASSERT_TRUE(scene.Shown("DebugPopup"));
		EXPECT_EQ(Count([](const engine::Object& object) { return object.GetComponent<DebugPopup>() != nullptr; }), 1);
		// Home has no controls of its own.
		EXPECT_FALSE(scene.Shown("DebugPopup/Window/ScreenCheat1"));
		// The first pass leaves a message with 100000 in it, so on the second pass this shows that
		// opening clears the status line.
		EXPECT_EQ(scene.TextOf("DebugPopup/Window/Status/Text"), "");
		ASSERT_TRUE(scene.Tap("DebugPopup/Window/AddGold", 5));
		// The starting amount is read once, before the loop: the first pass expects before +
		// 100000, the second before + 200000.
		EXPECT_EQ(game.GetItemQuantity(gold), before + opening * 100000);
		EXPECT_NE(scene.TextOf("DebugPopup/Window/Status/Text").find("100000"), std::string::npos);
		ASSERT_TRUE(scene.Tap("DebugPopup/Window/CloseButton", 30));
		EXPECT_FALSE(scene.Shown("DebugPopup"));
	}
}



// Follows the gold to tell what happened: 31337 is set, the first delete tap only asks, adding
// gold makes it 131337 and withdraws the question, and the next delete tap asks anew. Had the
// question survived, that tap would have deleted the save and the amount with it.
TEST_F(DeveloperGameTest, DeletingTheSaveWaitsForASecondTapAndAnyOtherTapTakesTheQuestionBack)
{
	Open(SceneIndex::Home);
	GameController& game = scene.game.Controller();
	game.SetItemQuantity(game.globals->softCurrency, 31337);
	scene.game.engine.Step(5);
	ASSERT_TRUE(scene.Tap("DebugButton", 30));
	ASSERT_TRUE(scene.Tap("DebugPopup/Window/DeleteSave", 5));
	ASSERT_TRUE(scene.Tap("DebugPopup/Window/AddGold", 5));
	ASSERT_TRUE(scene.Tap("DebugPopup/Window/DeleteSave", 5));
	EXPECT_EQ(game.GetItemQuantity(game.globals->softCurrency), 131337);
	EXPECT_TRUE(std::filesystem::exists(game.SaveGameName()));

	ASSERT_TRUE(scene.Tap("DebugPopup/Window/DeleteSave", 5));
	scene.game.engine.Step(5);
	// Only the old amount is ruled out, so the test does not depend on how much gold a new game
	// starts with.
	EXPECT_NE(game.GetItemQuantity(game.globals->softCurrency), 131337);
	EXPECT_EQ(scene.scenes.ActiveSceneIndex(), SceneIndex::Home);
}



TEST_F(DeveloperGameTest, TheBattlesButtonOpensThePanelWithEachUnitsDamageAndItsCheatsAct)
{
	Open(SceneIndex::Battle);
	auto* battle = dynamic_cast<BattleScreen*>(Screen(SceneIndex::Battle));
	ASSERT_NE(battle, nullptr);
	CombatController* combat = battle->Combat() ? battle->Combat()->Controller() : nullptr;
	ASSERT_NE(combat, nullptr);
	// A reference into the running battle, not a copy: the damage written below is what the panel
	// reads.
	std::vector<UnitDamage>& meter = combat->Battle().unitsDamage;
	ASSERT_GE(meter.size(), 2u);
	ASSERT_LE(meter.size(), static_cast<size_t>(CombatDebugPopup::rowCount));
	// What the first units dealt, as the panel writes it; a unit that dealt
	// nothing shows 0.
	const std::pair<float, const char*> dealt[] = {{0.f, "0"}, {10.5f, "10.5"}, {1234.25f, "1234.25"}, {7.f, "7"}};
	// The four samples repeat over the units, the fifth taking the first again. Their fractions
	// are halves and quarters, which a float holds exactly, so the text can be compared to the
	// digit.
	for(size_t i = 0; i < meter.size(); ++i)
		meter[i].damage = dealt[i % std::size(dealt)].first;
	combat->Battle().enemyController->enemyStatModifier = 1.25f;

	for(int opening = 1; opening <= 2; ++opening) {
		SCOPED_TRACE(opening);
		ASSERT_TRUE(scene.Tap("DebugButton", 30));
		ASSERT_TRUE(scene.Shown("CombatDebugPopup"));
		for(size_t i = 0; i < static_cast<size_t>(CombatDebugPopup::rowCount); ++i) {
			const std::string row = "CombatDebugPopup/Window/Row" + std::to_string(i + 1);
			// Rows are named from 1 while units count from 0. With two units, Row1 and Row2 show
			// and each later row must be hidden.
			EXPECT_EQ(scene.Shown(row), i < meter.size()) << row;
			if(i >= meter.size())
				continue;
			EXPECT_EQ(scene.TextOf(row + "/UnitDamage/Text"), dealt[i % std::size(dealt)].second);
			const Adventurer* unit = meter[i].unitController->GetAdventurer();
			EXPECT_EQ(scene.TextOf(row + "/UnitName/Text"), unit->characterName->english);
		}
		EXPECT_EQ(scene.TextOf("CombatDebugPopup/Window/EnemyStatModifier/Text"), "1.25");
		EXPECT_EQ(scene.TextOf("CombatDebugPopup/Window/ChallengeModifier/Text"), "1");
		ASSERT_TRUE(scene.Tap("CombatDebugPopup/Window/CloseButton", 30));
		EXPECT_FALSE(scene.Shown("CombatDebugPopup"));
	}

	ASSERT_TRUE(scene.Tap("DebugButton", 30));
	ASSERT_TRUE(scene.Tap("CombatDebugPopup/Window/WinStageButton", 30));
	EXPECT_EQ(combat->Outcome(), BattleOutcome::Won);
	EXPECT_FALSE(scene.Shown("CombatDebugPopup"));
}



TEST_F(DeveloperGameTest, TheArmorysPopupFillsTheOffersWithTheDebugItemsAndAddsTokens)
{
	Open(SceneIndex::Armory);
	GameController& game = scene.game.Controller();
	auto* armory = dynamic_cast<Armory2*>(Screen(SceneIndex::Armory));
	ASSERT_NE(armory, nullptr);
	ASSERT_GE(armory->armoryItemEntries.size(), 3u);
	const int tokens = game.stageAttempt->combatTokens;
	ASSERT_TRUE(scene.Tap("DebugButton", 30));
	ASSERT_TRUE(scene.Shown("DebugPopup/Window/DebugRefreshItems"));
	EXPECT_FALSE(scene.Shown("DebugPopup/Window/ScreenCheat2"));
	ASSERT_TRUE(scene.Tap("DebugPopup/Window/DebugRefreshItems", 5));
	EXPECT_EQ(game.stageAttempt->combatTokens, tokens + 10);
	const Globals& globals = *game.globals;
	const BattleItem* debugItems[] = {globals.debugWeapon, globals.debugArmor, globals.debugArtifact};
	for(size_t slot = 0; slot < std::size(debugItems); ++slot)
		EXPECT_EQ(armory->armoryItemEntries[slot]->item, debugItems[slot]) << slot;
}



TEST_F(DeveloperGameTest, TheCampaignsPopupDrawsADefenseStageAndDrawsLootForTheRun)
{
	GameController& game = scene.game.Controller();
	// A player far enough for the defense stages.
	for(const Stage* stage : game.GetContent().stages.All())
		if(stage && stage->defenseStage && !game.currentStage->defenseStage)
			game.currentStage = stage;
	// The loop above takes the first stage with a defense stage and then leaves currentStage
	// alone; this stops the test if the content has none.
	ASSERT_NE(game.currentStage->defenseStage, nullptr);
	Open(SceneIndex::Campaign);
	const DefenseStageInstance* before = game.currentDefenseStageInstance.get();
	ASSERT_TRUE(scene.Tap("DebugButton", 30));
	ASSERT_TRUE(scene.Shown("DebugPopup/Window/TestGenerateDefenseStage"));
	ASSERT_TRUE(scene.Tap("DebugPopup/Window/TestGenerateDefenseStage", 5));
	EXPECT_NE(game.currentDefenseStageInstance.get(), before);
	// A null would also differ from an earlier instance, so the drawn one is checked for itself.
	ASSERT_NE(game.currentDefenseStageInstance, nullptr);
	// Without a run there is nothing to draw loot for.
	ASSERT_EQ(game.stageAttempt, nullptr);
	ASSERT_TRUE(scene.Tap("DebugPopup/Window/AddDropReward", 5));
	EXPECT_EQ(scene.TextOf("DebugPopup/Window/Status/Text"), "No stage run");
}



TEST_F(DeveloperGameTest, TheForgesPopupHidesTheBadgesOfItsItemList)
{
	Open(SceneIndex::Forge);
	auto* forge = dynamic_cast<Forge*>(Screen(SceneIndex::Forge));
	ASSERT_NE(forge, nullptr);
	std::vector<engine::Object*> badges;
	for(const engine::Handle<engine::Object>& object : forge->itemEntries.objects)
		if(ItemEntry* entry = object ? object->GetComponent<ItemEntry>() : nullptr; entry && entry->badgeIcon) {
			// Badges are switched on by hand, since one already off would pass the check below
			// whatever the command did.
			entry->badgeIcon->SetActive(true);
			badges.push_back(entry->badgeIcon.Get());
		}
	ASSERT_FALSE(badges.empty());
	ASSERT_TRUE(scene.Tap("DebugButton", 30));
	ASSERT_TRUE(scene.Tap("DebugPopup/Window/DebugHideBadges", 5));
	for(const engine::Object* badge : badges)
		EXPECT_FALSE(badge->ActiveSelf());
	EXPECT_TRUE(scene.Tap("DebugPopup/Window/TestSnap", 5));
	EXPECT_TRUE(scene.Tap("DebugPopup/Window/TestRestart", 5));
}



TEST_F(DeveloperGameTest, TheButtonLiesOverARunningTutorialAndSkippingEndsItOnTheScreen)
{
	// A new player's Home starts the first tutorial, whose view covers the screen.
	Open(SceneIndex::Home);
	GameController& game = scene.game.Controller();
	// Without the tutorial's view on screen, the tap on the button would say nothing about which
	// of them lies on top.
	ASSERT_TRUE(scene.Shown("TutorialView"));
	ASSERT_TRUE(scene.Tap("DebugButton", 30));
	ASSERT_TRUE(scene.Tap("DebugPopup/Window/SkipTutorials", 30));
	EXPECT_EQ(game.currentTutorial, nullptr);
	// Skipping has to complete as many tutorials as the globals list, not only the one that was
	// running.
	EXPECT_EQ(game.completedTutorials.size(), game.globals->tutorials.size());
	// Home again, its driver finding nothing left to show.
	EXPECT_EQ(scene.scenes.ActiveSceneIndex(), SceneIndex::Home);
	EXPECT_FALSE(scene.Shown("TutorialView"));
	EXPECT_FALSE(scene.Shown("DebugPopup"));
}
