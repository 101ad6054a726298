/*
 * Plays battles from the game's content pack with and without a screen and checks that the screen
 * shows what the rules report and changes nothing in them. A battle is made with its view first,
 * and the view is then built on that battle's combat and input; headless battles get no view or
 * one that only records. Taps go through the UI driver, and frames are stepped by hand, so delays
 * and pauses are measured in frames. The seed fixes the dice, and several tests depend on what
 * their seed rolls.
 */
#include "game/combat/BattleSetup.h"
#include "game/combat/BattleState.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEffectTracker.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/UnitController.h"
#include "game/combat/view/BattleScreen.h"
#include "game/combat/view/BattleSpeed.h"
#include "game/combat/view/BattleView.h"
#include "game/combat/view/InitiativeTooltip.h"
#include "game/combat/view/InitiativeUnitEntry.h"
#include "game/combat/view/PopupBattleDefeat.h"
#include "game/combat/view/PopupPause.h"
#include "game/combat/view/TrayInput.h"
#include "game/combat/view/UnitView.h"
#include "game/model/Item.h"
#include "game/model/CombatDie.h"
#include "game/model/CombatEffect.h"
#include "game/model/Content.h"
#include "game/model/ContentLoader.h"
#include "game/model/Globals.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"
#include "tests/game/combat/view/ViewFixture.h"
#include "tests/support/GameFixture.h"

#include "engine/core/Behaviour.h"
#include "engine/platform/Preferences.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDriver.h"
#include "engine/core/Numbers.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using viewtest::ClockDriver;
using viewtest::PackBattle;

// What the rules told the presentation about shields, drops and steps.
class Recorder : public IBattleView {
public:
	// Keeps only the unit, the amount and the delay; the flag in between is not recorded.
	void ShowShieldGained(const UnitController& unit, float shield, bool, float delay) override
	{
		shields.push_back({&unit, shield, delay});
	}
	void ShowDropReward(const UnitController& unit, const DropReward* drop) override
	{
		drops.push_back({&unit, drop});
	}
	// The conditional picks the counter itself, so each step raises exactly one of the two.
	void UnitMoved(const UnitController&, bool forcedMove) override
	{
		++(forcedMove ? forcedSteps : walkedSteps);
	}

	struct Shield {
		const UnitController* unit;
		float shield;
		float delay;
	};
	std::vector<Shield> shields;
	// Plain pointers into the battle, to be read only while it still exists. The order is the
	// order in which the rules announced the drops.
	std::vector<std::pair<const UnitController*, const DropReward*>> drops;
	int forcedSteps = 0;
	int walkedSteps = 0;
};


// Plays a battle headless, readying every hero the dice pay for and
// queueing every move the heroes can make at each planning.
void PlayEverything(PackBattle& played)
{
	// Leaves when the battle is decided, or early when the clock has nothing more to run, so
	// callers must still check the outcome.
	while(played.combat->Outcome() == BattleOutcome::None)
	{
		if(played.input.Planning())
		{
			// Whether a hero can be toggled is asked anew for each one, since readying a hero may
			// use up the dice another needed. Heroes already ready are skipped because a second
			// toggle would undo the first.
			for(UnitController* unit : played.battle->playerController->unitControllers)
				if(unit && played.input.CanToggle(unit) && !played.input.AbilityReady(unit))
					played.input.ToggleAbility(unit);
			for(MoveType move : {MoveType::Top, MoveType::Bottom, MoveType::Front, MoveType::Back})
				if(played.input.CanQueue(move) && !played.input.MoveQueued(move))
					played.input.ToggleMove(move);
			// Ends the planning with whatever was chosen, even if that is nothing, so the loop
			// moves on.
			played.input.Confirm();
		}
		else if(!played.combat->Clock().RunNext())
			return;
	}
	// Runs what is still scheduled after the outcome, so that late reports also reach the view.
	played.combat->Clock().RunUntilIdle();
}


// Holds a screen that is empty until a test builds it on a battle, together with the driver and
// the systems that let it be tapped and animated.
class BattleViewTest : public ::testing::Test {
protected:
	BattleViewTest()
	{
		// The view and the driver sit on one object, so both belong to the same screen.
		engine::RectTransform* rect = engine::RectTransform::Create("Screen", nullptr);
		view = rect->GetObject()->AddComponent<BattleView>();
		driver = rect->GetObject()->AddComponent<ClockDriver>();
	}

	// Builds the screen on a battle made with it as its view.
	void Build(PackBattle& played)
	{
		BattleViewSettings settings;
		settings.content = &pack;
		settings.contentFolder = ContentLoader::DefaultFolder();
		// The fixture's own preferences, so a stored speed stays inside the test and can be read
		// back from its folder.
		settings.preferences = fixture.preferences.get();
		view->Build(settings, *played.combat, &played.input);
		// Given last, once the view has been built on the same battle.
		driver->combat = played.combat.get();
	}

	// Frames until the battle is over, confirming each planning with the button.
	bool PlayByTaps(PackBattle& played, int maxFrames = 20000)
	{
		// Each pass is either one tap or one frame. A tap that does not land is simply tried again
		// on the next pass, and the limit turns a battle that never ends into a false result.
		for(int frame = 0; frame < maxFrames; ++frame)
		{
			if(played.combat->Outcome() != BattleOutcome::None)
				return true;
			if(played.input.Planning())
				ui.Tap("ConfirmButton");
			else
				fixture.engine.Step();
		}
		return false;
	}

	// The engine inside the fixture comes first, as the systems below take it when they are built
	// and must be gone before it is.
	test::GameFixture fixture;
	const Content& pack = test::GameFixture::Pack();
	engine::TweenSystem tweens{fixture.engine};
	engine::UISystem system{fixture.engine};
	engine::UIDriver ui{system};
	BattleView* view = nullptr;
	ClockDriver* driver = nullptr;
};


// Runs the same seed twice, once confirming each planning at once and once by tapping the button,
// and compares the two logs line by line.
TEST_F(BattleViewTest, ABattlePlayedThroughTheScreenHappensAsItDoesHeadless)
{
	std::vector<std::string> headless;
	BattleOutcome headlessOutcome = BattleOutcome::None;
	{
		PackBattle played(pack, 11, nullptr);
		// With nobody to press the button, the input confirms by itself; no hero is readied and no
		// move queued, just as in the run by taps.
		played.input.confirmAtOnce = true;
		ASSERT_TRUE(played.combat->Clock().RunUntilIdle());
		// Copied out because the headless battle ends with this block.
		headless = played.log;
		headlessOutcome = played.combat->Outcome();
	}
	// Without a decided battle the two runs could agree merely by both stopping early.
	ASSERT_NE(headlessOutcome, BattleOutcome::None);

	PackBattle played(pack, 11, view);
	Build(played);
	ASSERT_TRUE(PlayByTaps(played));
	// The headless run went on until nothing was scheduled, so the run on the screen needs frames
	// past the outcome before the logs can match.
	fixture.engine.Step(600);
	EXPECT_EQ(played.combat->Outcome(), headlessOutcome);
	EXPECT_EQ(played.log, headless);
	// Two empty logs would also be equal.
	EXPECT_FALSE(headless.empty());
}

TEST_F(BattleViewTest, PauseStopsTheBattleAndTheSpeedIsKeptForTheNextBattle)
{
	PackBattle played(pack, 3, view);
	Build(played);
	// Lets the battle get going, so that the clock has something to stop.
	fixture.engine.Step(30);
	ASSERT_TRUE(ui.Tap("PauseButton"));
	// Compared for exact equality after 120 frames: a paused battle may not creep forward at all.
	const double paused = played.combat->Clock().Now();
	fixture.engine.Step(120);
	EXPECT_EQ(played.combat->Clock().Now(), paused);
	EXPECT_FLOAT_EQ(fixture.engine.GetTime().TimeScale(), 0.f);
	// The first tip shown is never the last one; the arrows wrap.
	const int tips = static_cast<int>(pack.globals.combatTips.size());
	// With a single tip the first would also be the last, and the check below could not hold.
	ASSERT_GE(tips, 2);
	EXPECT_LT(view->Pause()->CurrentTip(), tips - 1);
	// Steps back to the first tip from wherever the popup began, so the next tap is the one that
	// has to wrap to the end.
	while(view->Pause()->CurrentTip() != 0)
		ASSERT_TRUE(ui.Tap("PrevTipButton"));
	ASSERT_TRUE(ui.Tap("PrevTipButton"));
	EXPECT_EQ(view->Pause()->CurrentTip(), tips - 1);
	ASSERT_TRUE(ui.Tap("NextTipButton"));
	EXPECT_EQ(view->Pause()->CurrentTip(), 0);
	ASSERT_TRUE(ui.Tap("ResumeButton"));
	fixture.engine.Step(30);
	EXPECT_GT(played.combat->Clock().Now(), paused);
	EXPECT_FLOAT_EQ(fixture.engine.GetTime().TimeScale(), 1.f);

	// The raised speed is stored and applies after a restart; a pause in
	// between comes back to it.
	view->Speed().ChangeSpeed();
	EXPECT_FLOAT_EQ(fixture.engine.GetTime().TimeScale(), BattleSpeed::raisedScale);
	view->Speed().PauseCombat();
	view->Speed().UnpauseCombat();
	EXPECT_FLOAT_EQ(fixture.engine.GetTime().TimeScale(), BattleSpeed::raisedScale);
	view->Speed().Reset();
	// Opens the file anew instead of asking the same preferences, which shows that the speed
	// really was written to disk.
	engine::Preferences reopened(fixture.dir.Path() / "preferences.json");
	BattleSpeed next(fixture.engine.GetTime(), &reopened);
	// The stored speed is both remembered and applied to the engine's time by this call, without
	// another change of speed.
	next.Initialize();
	EXPECT_TRUE(next.IncreasedSpeed());
	EXPECT_FLOAT_EQ(fixture.engine.GetTime().TimeScale(), BattleSpeed::raisedScale);
	// The same call switches back when the speed is already raised, and the time scale returns to
	// 1.
	next.ChangeSpeed();
	EXPECT_FLOAT_EQ(fixture.engine.GetTime().TimeScale(), 1.f);
}

// Calls up the defeat popup directly, so the battle itself need not be lost first.
TEST_F(BattleViewTest, TheDefeatPopupLeavesTheBattleForTheCampaign)
{
	PackBattle played(pack, 5, view);
	Build(played);
	// Declared before the connection whose callback refers to it, so it is still there when the
	// connection goes.
	int quits = 0;
	engine::Connection quit = CombatEventManager::OnCombatQuit.Subscribe([&quits]() { ++quits; });
	// Raised first, because at normal speed the check after the popup would pass without anything
	// having been reset.
	view->Speed().ChangeSpeed();
	view->ShowBattleLost();
	// The popup stands at normal speed, and its way out quits the battle.
	EXPECT_FLOAT_EQ(fixture.engine.GetTime().TimeScale(), 1.f);
	ASSERT_TRUE(ui.Tap("BackButton"));
	EXPECT_EQ(quits, 1);
	EXPECT_FALSE(view->Defeat()->GetObject()->ActiveSelf());
	// A second change takes back the raised speed this test switched on.
	view->Speed().ChangeSpeed();
}

// Tries the input on both sides of a planning: before the first roll and after the confirm.
TEST_F(BattleViewTest, TapsOutsidePlanningChangeNothing)
{
	PackBattle played(pack, 7, view);
	Build(played);
	// Before the first roll nothing can be chosen or confirmed.
	EXPECT_FALSE(played.input.Planning());
	EXPECT_FALSE(played.input.SelectDie(0));
	EXPECT_FALSE(played.input.Confirm());
	ASSERT_TRUE(fixture.engine.RunUntil([&]() { return played.input.Planning(); }));
	// Shows that the same call works during planning, so the refusals before and after come from
	// the phase and not from the die.
	ASSERT_TRUE(played.input.SelectDie(0));
	EXPECT_TRUE(played.input.HasSelection());
	// Confirmed with a die still selected, which must not hold the confirm back.
	ASSERT_TRUE(ui.Tap("ConfirmButton"));
	EXPECT_FALSE(played.input.Planning());
	EXPECT_FALSE(played.input.SelectDie(1));
	// Goes through the units of both sides, so heroes are refused after the confirm just as
	// enemies are.
	for(UnitController* unit : played.battle->unitControllers)
		EXPECT_FALSE(played.input.ToggleAbility(unit));
}

// The same spot on the unit answers both to a tap and to a hold, and the two must not be mixed up.
TEST_F(BattleViewTest, ATapOnAHeroReadiesItsAbilityAndAHoldShowsItsInformation)
{
	PackBattle played(pack, 7, view);
	Build(played);
	ASSERT_TRUE(fixture.engine.RunUntil([&]() { return played.input.Planning(); }));
	UnitController* hero = nullptr;
	// Keeps the last hero that can be readied, as the loop does not stop at the first. Which one
	// it is depends on the seed's dice.
	for(UnitController* unit : played.battle->playerController->unitControllers)
		if(unit && played.input.CanToggle(unit))
			hero = unit;
	ASSERT_NE(hero, nullptr) << "the seed's dice pay for no hero";
	// Taps are looked up below this object, so they reach this hero's press area and not another
	// unit's.
	engine::Object* body = view->ViewOf(hero)->GetObject();
	ASSERT_TRUE(ui.Tap("Press", body));
	EXPECT_TRUE(played.input.AbilityReady(hero));
	ASSERT_TRUE(ui.Tap("Press", body));
	EXPECT_FALSE(played.input.AbilityReady(hero));
	// Held, it opens the unit's information and pauses; nothing is readied.
	ASSERT_TRUE(ui.LongPress("Press", 0.6f, body));
	// Letting go after the hold must not count as a tap, which would have readied the hero.
	EXPECT_FALSE(played.input.AbilityReady(hero));
	EXPECT_FLOAT_EQ(fixture.engine.GetTime().TimeScale(), 0.f);
	ASSERT_TRUE(ui.Tap("CloseButton"));
	EXPECT_FLOAT_EQ(fixture.engine.GetTime().TimeScale(), 1.f);
}

// Works without a screen, on the input and the rules alone.
TEST_F(BattleViewTest, ThePlanTakenAtTheConfirmReadiesItsHeroesAndIsRefusedOutsidePlanning)
{
	PackBattle played(pack, 7, nullptr);
	// Even an empty plan is refused before the planning has begun.
	EXPECT_FALSE(played.combat->TakeHeroPlan({}));
	// No frames are stepped here, so the clock is moved by hand until the input is asked for a
	// plan.
	while(!played.input.Planning() && played.combat->Clock().RunNext())
		;
	ASSERT_TRUE(played.input.Planning());
	UnitController* hero = nullptr;
	for(UnitController* unit : played.battle->playerController->unitControllers)
		if(unit && played.input.CanToggle(unit))
			hero = unit;
	ASSERT_NE(hero, nullptr) << "the seed's dice pay for no hero";
	// The choice is made in the input, and the checks on the hero itself come only after the
	// confirm has handed the plan to the battle.
	ASSERT_TRUE(played.input.ToggleAbility(hero));
	ASSERT_TRUE(played.input.Confirm());
	EXPECT_TRUE(hero->abilityReady);
	EXPECT_NE(std::find(played.log.begin(), played.log.end(), "ready " + hero->Name()), played.log.end());
	// Once confirmed, the round's plan stands.
	EXPECT_FALSE(played.combat->TakeHeroPlan({}));
}


TEST_F(BattleViewTest, TheRulesTellShieldsGainedDropsAndStepsWithTheirDelaysAndForcedFlags)
{
	// Declared before the battle that reports to it, so it outlives every call.
	Recorder recorder;
	PackBattle played(pack, 1, &recorder);
	PlayEverything(played);
	// The counts below belong to this seed's whole battle, so one that ended differently makes
	// them meaningless and the test stops.
	ASSERT_EQ(played.combat->Outcome(), BattleOutcome::Won);
	// The heroes' abilities of the pack shield them after the effect's delay.
	ASSERT_FALSE(recorder.shields.empty());
	for(const Recorder::Shield& shield : recorder.shields)
	{
		EXPECT_EQ(shield.unit->playerSide, PlayerSide::Player);
		EXPECT_GT(shield.shield, 0.f);
		EXPECT_GT(shield.delay, 0.f);
	}
	// Every drop kept is shown over an enemy, in the order it was won.
	ASSERT_EQ(recorder.drops.size(), played.combat->DropRewards().size());
	for(size_t i = 0; i < recorder.drops.size(); ++i)
	{
		EXPECT_EQ(recorder.drops[i].first->playerSide, PlayerSide::Enemy);
		// Compares pointers: the drop shown is the very one the battle keeps, not one that merely
		// looks alike.
		EXPECT_EQ(recorder.drops[i].second, played.combat->DropRewards()[i]);
	}
	// The moves the player queued are walked; the one push of this battle is
	// the riposte of the hero who dodges the archers' volley in her smoke.
	EXPECT_GT(recorder.walkedSteps, 0);
	EXPECT_EQ(recorder.forcedSteps, 1);
}

TEST_F(BattleViewTest, AShieldShowsItsNumberAndADropItsContainerOverTheEnemy)
{
	PackBattle played(pack, 7, view);
	Build(played);
	UnitController* hero = played.battle->playerController->unitControllers.front();
	// Ends up as the last enemy in the list, since the loop does not stop at the first.
	UnitController* enemy = nullptr;
	for(UnitController* unit : played.battle->unitControllers)
		if(unit && unit->playerSide == PlayerSide::Enemy)
			enemy = unit;
	ASSERT_NE(hero, nullptr);
	ASSERT_NE(enemy, nullptr);

	// A unit's view has a limited stock of texts, and one in use is missing from the free ones.
	// The argument selects the stock for numbers.
	const int free = view->ViewOf(hero)->FreeTexts(true);
	view->ShowShieldGained(*hero, 40.f, false, 0.2f);
	// Six frames are less than the delay of 0.2, so no text may be taken yet; after thirty more,
	// exactly one is.
	fixture.engine.Step(6);
	EXPECT_EQ(view->ViewOf(hero)->FreeTexts(true), free) << "shown before its delay";
	fixture.engine.Step(30);
	EXPECT_EQ(view->ViewOf(hero)->FreeTexts(true), free - 1);

	// Starts without an icon, the case in which nothing may be created; the sprite is filled in
	// for the second call.
	DropReward drop;
	view->ShowDropReward(*enemy, &drop);
	EXPECT_EQ(view->GetObject()->Find("DropReward"), nullptr) << "a drop without art shows nothing";
	drop.icon.sprite = "art/items/small_pouch.svg";
	view->ShowDropReward(*enemy, &drop);
	engine::Object* container = view->GetObject()->Find("DropReward");
	ASSERT_NE(container, nullptr);
	// Only the file name is compared, so the folder the art is loaded from does not matter.
	EXPECT_EQ(container->GetComponent<engine::Image>()->Sprite().filename(), "small_pouch.svg");
	// The container stands over the enemy: the same x, and a smaller y.
	const engine::Vec2 over = engine::RectTransform::Of(container)->anchoredPosition;
	const engine::Vec2 at = engine::RectTransform::Of(view->ViewOf(enemy)->GetObject())->anchoredPosition;
	EXPECT_FLOAT_EQ(over.x, at.x);
	// The field's y grows downwards.
	EXPECT_LT(over.y, at.y);
}

TEST_F(BattleViewTest, AHealAMissAndABlockShowAfterTheDelayTheyAreGiven)
{
	PackBattle played(pack, 7, view);
	Build(played);
	UnitController* hero = played.battle->playerController->unitControllers.front();
	ASSERT_NE(hero, nullptr);
	UnitView* shown = view->ViewOf(hero);
	// One row for each kind of floating text, with the call that shows it and the stock it draws
	// from.
	struct Case {
		const char* name;
		std::function<void(float)> show;
		// True when the text is taken from the stock for numbers, false when it comes from the one
		// for words.
		bool number;
	};
	const std::vector<Case> cases = {
		{"heal", [&](float delay) { view->ShowHeal(*hero, 12.f, false, delay); }, true},
		{"miss", [&](float delay) { view->ShowMiss(*hero, delay); }, false},
		{"blocked", [&](float delay) { view->ShowBlocked(*hero, delay); }, false},
	};
	for(const Case& entry : cases)
	{
		// Gives the texts of the previous case time to return, so the count taken next is a steady
		// starting point.
		fixture.engine.Step(240);
		const int free = shown->FreeTexts(entry.number);
		entry.show(0.5f);
		// Twelve frames stay short of the delay of 0.5, and the 36 that follow go past it.
		fixture.engine.Step(12);
		EXPECT_EQ(shown->FreeTexts(entry.number), free) << entry.name << " shown before its delay";
		fixture.engine.Step(36);
		EXPECT_EQ(shown->FreeTexts(entry.number), free - 1) << entry.name;
	}
}


TEST_F(BattleViewTest, TheInitiativeTooltipListsBothSidesAndPausesTheBattleWhileOpen)
{
	PackBattle played(pack, 7, view);
	Build(played);
	ASSERT_TRUE(fixture.engine.RunUntil([&]() { return played.input.Planning(); }));
	ASSERT_TRUE(ui.Tap("PlayerSpeed"));
	InitiativeTooltip* tooltip = view->Initiative();
	ASSERT_NE(tooltip, nullptr);
	EXPECT_TRUE(tooltip->GetObject()->ActiveSelf());
	EXPECT_FLOAT_EQ(fixture.engine.GetTime().TimeScale(), 0.f);

	// Entries may be left over when a side has fewer units than lines, so only active ones that
	// hold a unit count.
	const auto shown = [](const std::vector<InitiativeUnitEntry*>& entries) {
		int active = 0;
		for(const InitiativeUnitEntry* entry : entries)
			if(entry->GetObject()->ActiveSelf() && entry->unitController)
				++active;
		return active;
	};
	// Counts from the battle itself, leaving out empty slots and units without a definition, to
	// compare with what the tooltip shows.
	const auto fielded = [](const TeamController& team) {
		int count = 0;
		for(const UnitController* unit : team.unitControllers)
			if(unit && unit->GetAdventurer())
				++count;
		return count;
	};
	EXPECT_EQ(shown(tooltip->heroUnitEntries), fielded(*played.battle->playerController));
	EXPECT_EQ(shown(tooltip->enemyUnitEntries), fielded(*played.battle->enemyController));
	const float heroes = played.battle->playerController->TeamSpeed();
	const float enemies = played.battle->enemyController->TeamSpeed();
	EXPECT_EQ(tooltip->heroesSpeedText->text, engine::FormatGrouped(heroes));
	const Color& faster = pack.globals.greenTextColor;
	// On equal speed the heroes count as the faster side and get the green text.
	engine::Text* fasterText = heroes >= enemies ? tooltip->heroesSpeedText.Get() : tooltip->enemiesSpeedText.Get();
	EXPECT_FLOAT_EQ(fasterText->color.g, faster.g);

	// Closed by its own method here, without a tap. The few frames after it let the tooltip finish
	// closing.
	tooltip->CloseTooltip();
	fixture.engine.Step(10);
	EXPECT_FALSE(tooltip->GetObject()->ActiveSelf());
	EXPECT_FLOAT_EQ(fixture.engine.GetTime().TimeScale(), 1.f);
}

TEST_F(BattleViewTest, AStunnedUnitsSpeedIsRedInTheInitiativeTooltip)
{
	// Made before the battle, so it outlives the trackers that point at it.
	PersistentEffect stun;
	stun.effectType = EffectType::Stun;
	PackBattle played(pack, 7, view);
	Build(played);
	engine::Object* parent = engine::RectTransform::Create("Lines", nullptr)->GetObject();
	// A single line built by itself, so its colour can be checked without opening the tooltip.
	InitiativeUnitEntry* entry = InitiativeUnitEntry::Build(parent, 1);
	UnitController* hero = played.battle->playerController->unitControllers.front();
	ASSERT_NE(hero, nullptr);
	// The white expected next holds only for a unit that nothing slows, so the hero must start
	// free of all three conditions.
	ASSERT_FALSE(hero->Stunned() || hero->Rooted() || hero->Slowed());
	entry->Initiative(hero, &pack.globals, {});
	EXPECT_EQ(entry->speedText->text, engine::FormatGrouped(hero->Speed()));
	EXPECT_FLOAT_EQ(entry->speedText->color.r, pack.globals.whiteTextColor.r);
	EXPECT_FLOAT_EQ(entry->speedText->color.g, pack.globals.whiteTextColor.g);

	// Added without a caster, which the stun does not need to take hold.
	hero->AddEffect(&stun, nullptr, 0.f);
	ASSERT_TRUE(hero->Stunned());
	// Filled again after the stun, so the colour is checked on a line that has seen the hero's new
	// state.
	entry->Initiative(hero, &pack.globals, {});
	EXPECT_FLOAT_EQ(entry->speedText->color.r, pack.globals.redTextColor.r);
	EXPECT_FLOAT_EQ(entry->speedText->color.g, pack.globals.redTextColor.g);
}


} // namespace

namespace {

// Also covers a stage number that is not found: the run is refused, and the game is left without
// an attempt.
TEST(BattleScreenTest, TheDevelopersRunFieldsTheFirstHeroesAtTheStagesFirstBattle)
{
	test::GameFixture fixture;
	GameController& game = fixture.Controller();
	EXPECT_FALSE(BattleScreen::StartDeveloperRun(game, 987654));
	// The failed call must leave nothing behind, or the successful one below could be working on a
	// half-made attempt.
	EXPECT_FALSE(game.stageAttempt);
	ASSERT_TRUE(BattleScreen::StartDeveloperRun(game, 1));
	ASSERT_TRUE(game.stageAttempt);
	EXPECT_EQ(game.stageAttempt->stage->id, 1);
	EXPECT_EQ(game.stageAttempt->currentEnemyGroup, game.stageAttempt->enemyGroupTrackers.front());
	EXPECT_FALSE(game.stageAttempt->stageUnitTrackers.empty());
	EXPECT_LE(game.stageAttempt->stageUnitTrackers.size(), 4u);
	// Goes one step beyond the attempt's fields: a battle can really be set up from the state the
	// run left in the game.
	EXPECT_TRUE(BattleSetup::Build(BattleSetup::FromGame(game)));
	// Clears the shared combat events, so nothing subscribed in this test carries over into
	// another.
	CombatEventManager::ClearAll();
}

} // namespace
