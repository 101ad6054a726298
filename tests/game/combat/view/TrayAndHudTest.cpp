// The dice tray and the battle HUD on the real battle screen, played round
// after round as a player does: the throw rolls die by die, dice given to an
// ability and back answer with their tweens, the move buttons come with the
// moves and go with planning, the queue badge does not outlive planning, a
// readied hero's pips glow, and the status labels and the condition icon
// open their tooltips every time.
#include "game/combat/BattleState.h"
#include "game/combat/CombatBehaviour.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/EnemyController.h"
#include "game/combat/PersistentEffectTracker.h"
#include "game/combat/PlayerController.h"
#include "game/combat/UnitController.h"
#include "game/combat/view/BattleScreen.h"
#include "game/combat/view/BattleScreens.h"
#include "game/combat/view/BattleView.h"
#include "game/combat/view/Presented.h"
#include "game/combat/view/StatusEffectText.h"
#include "game/combat/view/StatusEffectTooltip.h"
#include "game/combat/view/TrayInput.h"
#include "game/combat/view/UnitEffectIconEntry.h"
#include "game/combat/view/UnitView.h"
#include "game/model/CombatEffect.h"
#include "game/model/Content.h"
#include "game/model/ContentLoader.h"
#include "game/model/Globals.h"
#include "game/model/GameController.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/ui/LocaleObject.h"
#include "tests/support/GameFixture.h"
#include "tests/support/BattlePlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Also the order in which the first move that can be queued is picked.
constexpr MoveType moveTypes[] = {MoveType::Top, MoveType::Bottom, MoveType::Front, MoveType::Back};

// Buttons are found by the number of the enum value: the value 2 gives "Move2". Renumbering
// MoveType changes the names looked for here.
std::string MoveName(MoveType type)
{
	return "Move" + std::to_string(static_cast<int>(type));
}

class TrayAndHudTest : public ::testing::Test {
protected:
	// Has to run before View, Input or any helper that reads them, since screen is null until
	// then. The run for the stage is started first, because the battle screen comes up from it.
	void Open(int stageId)
	{
		// The battle's shared tooltips come from the templates it registers, as the program does.
		RegisterBattleScreens();
		GameController& game = fixture.Controller();
		// A player past the tutorials: the battle's tutorial would cover the HUD.
		test::SkipTutorials(game);
		ASSERT_TRUE(BattleScreen::StartDeveloperRun(game, stageId));
		engine::Object* object = engine::Object::Create("BattleScreen");
		// The component is added while the object is off, so the screen comes up on activation;
		// one engine step later its view must exist.
		object->SetActive(false);
		screen = object->AddComponent<BattleScreen>(fixture.environment);
		object->SetActive(true);
		fixture.engine.Step();
		ASSERT_NE(screen->View(), nullptr);
		// Notes the engine time at which a die starts to roll; other presented steps are ignored.
		listening = screen->View()->onPresented.Subscribe([this](const Presented& what) {
			if(what.kind == Presented::Kind::Roll)
				rolls.push_back(fixture.engine.GetTime().Now());
		});
	}

	// The listener captures this test and writes into its list, so it is cut before the members
	// go. The combat events are static and would otherwise keep subscribers from this battle into
	// the next test.
	~TrayAndHudTest() override
	{
		listening.Disconnect();
		CombatEventManager::ClearAll();
	}

	BattleView& View() const { return *screen->View(); }
	TrayInput& Input() const { return *screen->Input(); }

	// Waits for both the planning state and a confirm button that answers, as the tests tap
	// straight afterwards. False means the limit ran out, for example because the battle ended.
	bool RunToPlanning()
	{
		return fixture.engine.RunUntil([&]() { return Input().Planning() && Buttons(); }, 3000);
	}

	bool Buttons() const
	{
		engine::Object* confirm = ui.Find("ConfirmButton");
		auto* button = confirm ? confirm->GetComponent<engine::Button>() : nullptr;
		return button && button->Interactable();
	}

	bool Queued(MoveType type) const
	{
		const MoverDropHandler* mover = Input().heroDice.GetMoveHandler(type);
		return mover && mover->moveQueued;
	}

	// Null when the button is absent or has no "Queue" child.
	engine::Object* Badge(MoveType type) const
	{
		engine::Object* button = ui.Find(MoveName(type));
		return button ? button->Find("Queue") : nullptr;
	}

	// Whether the object's own tween of that id runs now.
	static bool Playing(engine::Object* object, const std::string& id)
	{
		if(!object)
			return false;
		// Tweens of child objects are returned too, so the owner is compared as well: a child
		// playing the same id does not count.
		for(engine::Tween* tween : object->GetComponentsInChildren<engine::Tween>())
			if(tween->GetObject() == object && tween->settings.id == id && tween->IsPlaying())
				return true;
		return false;
	}

	// A missing object gives -1, which matches neither the 1 of a shown button nor the 0 of a
	// hidden one, so it fails the check instead of passing as hidden.
	float ScaleOf(const std::string& name) const
	{
		engine::Object* object = ui.Find(name);
		return object ? engine::RectTransform::Of(object)->localScale.x : -1.f;
	}

	// Order matters: the UI and tween systems take the fixture's engine, and the driver takes the
	// UI system.
	test::GameFixture fixture;
	engine::UISystem system{fixture.engine};
	engine::TweenSystem tweens{fixture.engine};
	engine::UIDriver ui{system};
	BattleScreen* screen = nullptr;
	engine::Connection listening;
	std::vector<double> rolls;
};


TEST_F(TrayAndHudTest, TheTrayAnswersEachThrowAndEachEndOfPlanning)
{
	Open(1);
	// Counts what the rounds really exercised. Both are checked after the loop, so a run of
	// battles without a move or a readied hero cannot pass silently.
	int movesSeen = 0;
	int readied = 0;
	// Stops at the first failed round, as later rounds would only repeat its errors.
	for(int round = 1; round <= 8 && !HasFailure(); ++round)
	{
		SCOPED_TRACE("round " + std::to_string(round));
		// Emptied before the new throw, so the count below is that of this round alone.
		rolls.clear();
		if(!RunToPlanning())
			break;
		// Lets the later dice start their roll and the move buttons finish growing before either
		// is measured.
		fixture.engine.Step(20);
		// Every die of the throw started its roll, each a gap after the one before.
		ASSERT_EQ(rolls.size(), static_cast<size_t>(TeamDice::DiceCount));
		// A roll can only start on a frame, so a gap may be off by up to one fixed step.
		for(size_t i = 1; i < rolls.size(); ++i)
			EXPECT_NEAR(rolls[i] - rolls[i - 1], BattleView::rollGap, engine::Engine::fixedStep + 1e-6);
		// Guards the case of a gap no longer than the tolerance, where dice all thrown at once
		// would pass the check above.
		EXPECT_GT(rolls.back(), rolls.front());

		// The moves the roll offers show their buttons; none is queued yet.
		const bool offered = Input().heroDice.CanMove(CombatPhase::Planning);
		for(MoveType type : moveTypes)
		{
			// Both the view's own answer and the button's real scale are checked, so the two
			// cannot drift apart unnoticed.
			EXPECT_EQ(View().MoveShown(type), offered);
			EXPECT_NEAR(ScaleOf(MoveName(type)), offered ? 1.f : 0.f, 1e-3);
			EXPECT_FALSE(Badge(type)->ActiveSelf());
		}
		// The starting value means nothing until queuedOne is true; the check after planning tests
		// both.
		MoveType queued = MoveType::Top;
		bool queuedOne = false;
		// One move per round is enough: once queuedOne is set, the remaining types are skipped.
		for(MoveType type : moveTypes)
			if(offered && !queuedOne && Input().CanQueue(type))
			{
				ASSERT_TRUE(ui.Tap(MoveName(type)));
				ASSERT_TRUE(Queued(type));
				EXPECT_TRUE(Badge(type)->ActiveSelf()) << "a queued move shows its badge";
				queued = type;
				queuedOne = true;
				++movesSeen;
			}

		// A hero readied by a tap lights its pips; its dice sink into the tray.
		for(UnitController* hero : screen->Combat()->Controller()->Battle().playerController->unitControllers)
			if(hero && hero->alive && Input().CanToggle(hero) && !Input().AbilityReady(hero))
			{
				UnitView* view = View().ViewOf(hero);
				EXPECT_FALSE(view->ManaGlowShown());
				// The search for "Press" is limited to this hero's view, so another hero's button
				// of that name is not hit.
				ASSERT_TRUE(ui.Tap("Press", view->GetObject()));
				ASSERT_TRUE(Input().AbilityReady(hero));
				EXPECT_TRUE(view->ManaGlowShown()) << "a readied hero's pips glow";
				// Counted right after the tap, with no step between, while the tweens have just
				// begun. A die counts if it is both assigned and playing "assign".
				int sinking = 0;
				for(int i = 0; i < TeamDice::DiceCount; ++i)
					if(Input().heroDice.dice[static_cast<size_t>(i)].assigned)
						sinking += Playing(ui.Find("Die" + std::to_string(i)), "assign") ? 1 : 0;
				EXPECT_GT(sinking, 0) << "no die given to the ability sank into the tray";
				// Tapped again it lets them go, and the glow goes out.
				ASSERT_TRUE(ui.Tap("Press", view->GetObject()));
				EXPECT_FALSE(Input().AbilityReady(hero));
				EXPECT_FALSE(view->ManaGlowShown());
				// The dice have been handed back by now, so all of them are looked at and not just
				// the assigned ones.
				int springing = 0;
				for(int i = 0; i < TeamDice::DiceCount; ++i)
					springing += Playing(ui.Find("Die" + std::to_string(i)), "unassign") ? 1 : 0;
				EXPECT_GT(springing, 0) << "no die given back sprang out";
				// And readied again for the fight.
				ASSERT_TRUE(ui.Tap("Press", view->GetObject()));
				EXPECT_TRUE(view->ManaGlowShown());
				++readied;
				// One hero a round is enough; the others are left as they are.
				break;
			}

		ASSERT_TRUE(ui.Tap("ConfirmButton"));
		ASSERT_TRUE(fixture.engine.RunUntil([&]() { return !Input().Planning(); }, 600));
		// Gives the buttons that go time to shrink to nothing before their scale is read.
		fixture.engine.Step(30);
		// Planning is over: the badge is gone, only a queued move keeps its button.
		for(MoveType type : moveTypes)
		{
			EXPECT_FALSE(Badge(type)->ActiveSelf()) << "the badge outlived planning";
			// With Front queued, Front stays at scale 1 and the other three go to 0; with nothing
			// queued all four go.
			const bool kept = queuedOne && type == queued;
			EXPECT_EQ(View().MoveShown(type), kept);
			EXPECT_NEAR(ScaleOf(MoveName(type)), kept ? 1.f : 0.f, 1e-3);
			// Holds for the kept button too: it stays in sight but no longer answers.
			auto* button = ui.Find(MoveName(type))->GetComponent<engine::Button>();
			EXPECT_FALSE(button->Interactable()) << "a move button answers outside planning";
		}
		// A decided battle has no further planning to wait for.
		if(screen->Combat()->Controller()->Outcome() != BattleOutcome::None)
			break;
	}
	EXPECT_GT(movesSeen, 0) << "no round offered a move";
	EXPECT_GT(readied, 0) << "no round let a hero ready its ability";
}


TEST_F(TrayAndHudTest, AStatusLabelAndTheConditionIconOpenTheirTooltipsEveryTime)
{
	// The stage with a condition; its icon sits on the HUD.
	const Stage* stage = fixture.Pack().stages.Find(4);
	// The test rests on this stage having a condition, so a change to the pack stops it here with
	// a clear cause.
	ASSERT_NE(stage, nullptr);
	ASSERT_NE(stage->condition, nullptr);
	Open(4);
	ASSERT_TRUE(RunToPlanning());
	// Fetched once and kept: the passes below reopen these same two objects, which is how a
	// tooltip that works just the first time would show.
	engine::Object* condition = screen->Instance(SharedObject::ConditionTooltip).Get();
	engine::Object* status = screen->Instance(SharedObject::StatusEffectTooltip).Get();
	ASSERT_NE(condition, nullptr);
	ASSERT_NE(status, nullptr);

	// A hero poisoned before planning names its status over its bar.
	UnitController* hero = nullptr;
	// Without a break, the last living hero is the one kept.
	for(UnitController* unit : screen->Combat()->Controller()->Battle().playerController->unitControllers)
		if(unit && unit->alive)
			hero = unit;
	ASSERT_NE(hero, nullptr);
	const PersistentEffect* poison = nullptr;
	// Despite its name, this is simply the first lasting effect in the pack that has a status and
	// no requirements.
	for(const auto& effect : fixture.Pack().effects.All())
		if(const auto* lasting = dynamic_cast<const PersistentEffect*>(effect))
			if(lasting->statusEffect && lasting->requirements.empty() && !poison)
				poison = lasting;
	ASSERT_NE(poison, nullptr);
	// The tracker is put on the hero directly, with the hero as both units it takes, so no combat
	// rule runs. That is why the label is told to start playing by hand below.
	hero->persistentEffectTrackers.push_back(std::make_shared<PersistentEffectTracker>(poison, hero, hero));
	StatusEffectText* label = View().ViewOf(hero)->StatusLabel();
	ASSERT_NE(label, nullptr);
	label->StartPlaying();

	for(int time = 1; time <= 3; ++time)
	{
		SCOPED_TRACE("time " + std::to_string(time));
		ASSERT_TRUE(ui.Tap("ConditionButton"));
		fixture.engine.Step(20);
		EXPECT_TRUE(condition->ActiveInHierarchy());
		// A tap on the tooltip itself closes it, and the shared close button has to go with it.
		ASSERT_TRUE(ui.Tap("ConditionTooltip"));
		fixture.engine.Step(10);
		EXPECT_FALSE(condition->ActiveSelf());
		EXPECT_FALSE(screen->Instance(SharedObject::CloseTooltipButton)->ActiveSelf());

		// The label does not name a status at every moment, so the tap waits until it is showing
		// one.
		ASSERT_TRUE(fixture.engine.RunUntil([&]() { return label->Showing() != nullptr; }, 600));
		fixture.engine.Step(12);
		ASSERT_TRUE(ui.Tap("Text", label->GetObject()));
		fixture.engine.Step(20);
		ASSERT_TRUE(status->ActiveInHierarchy()) << "the tap on the label opened nothing";
		const StatusEffectTooltip* tooltip = status->GetComponent<StatusEffectTooltip>();
		EXPECT_EQ(tooltip->statusEffect, poison->statusEffect);
		// What the status does, under its name; the label wears the status's colour.
		ASSERT_NE(poison->statusEffect->statusDescription, nullptr);
		ASSERT_TRUE(tooltip->descText.Get() && tooltip->descText->text);
		// Compared with the English words directly, so this holds while the fixture plays in
		// English.
		EXPECT_EQ(tooltip->descText->text->text, poison->statusEffect->statusDescription->english);
		const engine::Color shown = ui.Find("Text", label->GetObject())->GetComponent<engine::Text>()->color;
		// The record and the screen use different colour types, so the channels are compared one
		// by one; alpha is left out.
		const Color& designed = poison->statusEffect->color;
		EXPECT_EQ(shown.r, designed.r);
		EXPECT_EQ(shown.g, designed.g);
		EXPECT_EQ(shown.b, designed.b);
		// Pressed at a point instead of on a named object: whatever lies there must take the press
		// and close the tooltip.
		ui.Press({540.f, 160.f});
		ui.Release({540.f, 160.f});
		fixture.engine.Step(10);
		EXPECT_FALSE(status->ActiveSelf());
		EXPECT_FALSE(screen->Instance(SharedObject::CloseTooltipButton)->ActiveSelf());
	}
}


TEST_F(TrayAndHudTest, TheSpecialIndicatorFollowsTheEffectItWatches)
{
	Open(1);
	ASSERT_TRUE(RunToPlanning());
	const Globals& globals = fixture.Pack().globals;
	const std::filesystem::path folder = ContentLoader::DefaultFolder();
	// Turns a record's colour into the engine's type, so that the two can be compared; the
	// comparison beside it is exact, with no tolerance.
	auto colour = [](const Color& c) { return engine::Color{c.r, c.g, c.b, c.a}; };
	auto same = [](engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };

	// The hero whose design has one shows it; the others show none.
	UnitController* hero = nullptr;
	// The indicator object exists on every hero's view; what the design decides is whether it is
	// active.
	for(UnitController* unit : screen->Combat()->Controller()->Battle().playerController->unitControllers)
	{
		ASSERT_NE(View().ViewOf(unit)->EffectIcon(), nullptr);
		const bool designed = unit->GetAdventurer()->unitEffectIcon.has_value();
		EXPECT_EQ(View().ViewOf(unit)->EffectIcon()->GetObject()->ActiveSelf(), designed) << unit->Name();
		if(designed)
			hero = unit;
	}
	ASSERT_NE(hero, nullptr);
	UnitEffectIconEntry& entry = *View().ViewOf(hero)->EffectIcon();
	const UnitEffectIcon& design = *hero->GetAdventurer()->unitEffectIcon;
	// States what the rest relies on: this hero's indicator watches an effect and shows how many
	// instances are held.
	ASSERT_TRUE(design.persistentEffect && design.showText && design.effectText == EffectText::Instances);
	const int held = hero->GetPersistentEffectInstances(design.persistentEffect);
	// Some must be held at the start, or taking them away below would prove nothing.
	ASSERT_GT(held, 0);
	EXPECT_EQ(entry.Number()->text, std::to_string(held));
	EXPECT_EQ(entry.Icon()->Sprite(), folder / design.effectIcon.sprite);
	EXPECT_TRUE(same(entry.Number()->color, colour(globals.greenTextColor)));
	// Spent, it greys and counts nothing, at the next change of any lasting effect.
	std::erase_if(hero->persistentEffectTrackers,
		[&](const auto& tracker) { return tracker->persistentEffect == design.persistentEffect; });
	// The trackers were erased behind the rules' back, so the event that makes the indicator read
	// them again is raised by hand.
	CombatEventManager::UpdatePersistentEffectQuantity();
	EXPECT_EQ(entry.Number()->text, "0");
	EXPECT_EQ(entry.Icon()->Sprite(), folder / design.effectIcon.disabledSprite);
	EXPECT_TRUE(same(entry.Number()->color, colour(globals.defaultTextColor)));

	// Other records on the same hero: what they count and how they colour it.
	const auto* watched = dynamic_cast<const PersistentEffect*>(fixture.Pack().effects.Find(50009));
	ASSERT_NE(watched, nullptr);
	enum Shade { Plain, Green, Red };
	// One row: the record to show, how many instances the hero holds, and the number, colour and
	// icon expected from them.
	struct Case {
		const char* what;
		UnitEffectIcon record;
		int instances;
		// "-" when the number is left as it was.
		const char* number;
		Shade shade;
		bool greyed;
	};
	// Keeps the design's own sprites, so the expected icon paths are known whichever effect is
	// watched.
	auto record = [&](EffectText text, bool watching) {
		UnitEffectIcon made;
		made.effectIcon = design.effectIcon;
		made.showText = true;
		made.effectText = text;
		made.persistentEffect = watching ? watched : nullptr;
		return made;
	};
	// Pointers to members let one helper set the red, green or disabled pair of condition and
	// threshold. The record is taken by value, so the one passed in stays as it was and calls can
	// be nested.
	auto with = [](UnitEffectIcon made, EffectCondition UnitEffectIcon::*test, float UnitEffectIcon::*value,
		EffectCondition condition, float threshold) {
		made.*test = condition;
		made.*value = threshold;
		return made;
	};
	const UnitEffectIcon counted = record(EffectText::Instances, true);
	// Strictly greater: three instances turn it red, exactly two do not.
	const UnitEffectIcon redAboveTwo = with(counted, &UnitEffectIcon::redTextCondition, &UnitEffectIcon::redTextValue,
		EffectCondition::InstancesGreaterThan, 2.f);
	// With one instance both tests hold, 1 > 0, which shows which colour has priority.
	const UnitEffectIcon bothHold = with(with(counted, &UnitEffectIcon::redTextCondition, &UnitEffectIcon::redTextValue,
		EffectCondition::InstancesGreaterThan, 0.f), &UnitEffectIcon::greenTextCondition, &UnitEffectIcon::greenTextValue,
		EffectCondition::InstancesGreaterThan, 0.f);
	const UnitEffectIcon greenAtThree = with(counted, &UnitEffectIcon::greenTextCondition,
		&UnitEffectIcon::greenTextValue, EffectCondition::InstancesEquals, 3.f);
	// Zero is below one and greys the icon; a single instance lights it again.
	const UnitEffectIcon greyedWhenNone = with(counted, &UnitEffectIcon::disabledSpriteCondition,
		&UnitEffectIcon::disabledSpriteValue, EffectCondition::InstancesLessThan, 1.f);
	// Conditions that hold, on a record that watches nothing.
	const EffectCondition holding = hero->HasInitiative() ? EffectCondition::HasInitiative
		: EffectCondition::DoesNotHaveInitiative;
	// Both tests would hold, so a grey icon or a red number here would mean they were evaluated
	// without a watched effect.
	const UnitEffectIcon unwatchedTests = with(with(record(EffectText::StolenTokens, false),
		&UnitEffectIcon::disabledSpriteCondition, &UnitEffectIcon::disabledSpriteValue, holding, 0.f),
		&UnitEffectIcon::redTextCondition, &UnitEffectIcon::redTextValue, holding, 0.f);
	// The rows run in order on the same indicator, so they also check that nothing sticks: the red
	// of the first must be gone in the second.
	const Case cases[] = {
		{"red above two at three", redAboveTwo, 3, "3", Red, false},
		{"back to plain at two", redAboveTwo, 2, "2", Plain, false},
		{"red wins over green", bothHold, 1, "1", Red, false},
		{"green at three", greenAtThree, 3, "3", Green, false},
		{"greyed while none is held", greyedWhenNone, 0, "0", Plain, true},
		{"lit while one is", greyedWhenNone, 1, "1", Plain, false},
		{"tokens beside a watched effect leave the number", record(EffectText::TokenValue, true), 1, "-", Plain, false},
		{"the token value without one", record(EffectText::TokenValue, false), 0, "7", Plain, false},
		{"conditions are tested on a watched effect only", unwatchedTests, 0, "7", Plain, false},
	};
	// The source of the "7" expected in the rows that show a token value.
	hero->stolenTokens = 7;
	ASSERT_EQ(hero->TokenValue(), 7) << "the hero holds a token value of its own";
	for(const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		// Drops the tracker of the row before, so the count is this row's own.
		std::erase_if(hero->persistentEffectTrackers,
			[&](const auto& tracker) { return tracker->persistentEffect == watched; });
		// Zero instances means no tracker at all, not a tracker holding zero.
		if(c.instances > 0)
		{
			auto tracker = std::make_shared<PersistentEffectTracker>(watched, hero, hero);
			tracker->instances = c.instances;
			hero->persistentEffectTrackers.push_back(tracker);
		}
		// A marker no count can produce: if it is still there afterwards, the indicator did not
		// write its number.
		entry.Number()->text = "-";
		entry.SetRecord(&c.record);
		EXPECT_EQ(entry.Number()->text, c.number);
		const Color& expected = c.shade == Red ? globals.redTextColor : c.shade == Green ? globals.greenTextColor
			: globals.defaultTextColor;
		EXPECT_TRUE(same(entry.Number()->color, colour(expected)));
		EXPECT_EQ(entry.Icon()->Sprite(), folder / (c.greyed ? design.effectIcon.disabledSprite : design.effectIcon.sprite));
	}
	// No number to show hides its bubble; no record hides the indicator.
	UnitEffectIcon quiet = counted;
	quiet.showText = false;
	entry.SetRecord(&quiet);
	// Asked through the hierarchy, since hiding the bubble around the number hides the number as
	// well.
	EXPECT_FALSE(entry.Number()->GetObject()->ActiveInHierarchy());
	entry.SetRecord(nullptr);
	EXPECT_FALSE(entry.GetObject()->ActiveSelf());
}


TEST_F(TrayAndHudTest, TheFieldIsTheStagesOwnGround)
{
	const std::filesystem::path folder = ContentLoader::DefaultFolder();
	for(const auto& stage : fixture.Pack().stages.All())
	{
		SCOPED_TRACE(stage->name);
		// Needs no open screen, so the whole pack can be checked before a battle is started.
		const std::filesystem::path ground = BattleView::BattleBackground(folder, stage);
		ASSERT_FALSE(ground.empty()) << "a stage of the pack fights on flat colours";
		// Only the file names are compared; the folder the art is found in is left open.
		EXPECT_EQ(ground.filename(),
			std::filesystem::path(stage->stageBackground->backgroundArt->mapArt).filename());
	}
	// A stage without its records fights on the flat colours.
	Stage bare;
	// An empty path is the answer for flat colours, both for a stage without a background record
	// and for no stage at all.
	EXPECT_TRUE(BattleView::BattleBackground(folder, &bare).empty());
	EXPECT_TRUE(BattleView::BattleBackground(folder, nullptr).empty());

	Open(1);
	engine::Object* background = ui.Find("Background");
	ASSERT_NE(background, nullptr);
	// With ground art the screen has a "Background" object and no "Sky".
	EXPECT_EQ(ui.Find("Sky"), nullptr);
}

} // namespace
