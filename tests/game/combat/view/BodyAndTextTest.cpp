/*
 * Checks how battle units look from three sides: the clip and draw order a trigger gives a body,
 * the pure formulas for bar widths and number sizes, and the timing of floating texts and the
 * trailing damage bar. The body tests put a recording fake behind UnitObject, so they read back
 * names and orders instead of pixels. The text and bar tests build a real UnitView and advance the
 * engine by frames. Time moves only when a test steps the engine, so the seconds in the
 * expectations add up from one Run to the next.
 */
#include "game/combat/view/BattleViewContext.h"
#include "game/combat/view/IBodyAnimator.h"
#include "game/combat/view/ProceduralBody.h"
#include "game/combat/view/UnitObject.h"
#include "game/combat/view/UnitView.h"
#include "game/model/Globals.h"
#include "game/combat/UnitController.h"
#include "game/model/Stage.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace {

// A body that records what it is told and knows the procedural clips' names.
class FakeBody : public IBodyAnimator {
public:
	// An unknown name has a negative length, which goes back to the caller with the current clip
	// left as it was. A known name also empties the queue, so a follow-up clip has to be added
	// after this call, not before it.
	float SetAnimation(const std::string& name, bool loop) override
	{
		const float length = AnimationLength(name);
		if(length < 0.f)
			return length;
		current = name;
		looping = loop;
		queued.clear();
		return length;
	}
	void AddAnimation(const std::string& name, bool loop) override
	{
		queued = name;
		queuedLoop = loop;
	}
	// Lengths come from the real procedural clips, so the fake accepts the same names as
	// ProceduralBody does.
	float AnimationLength(const std::string& name) const override
	{
		return ProceduralBody::LengthOf(ProceduralBody::ClipOf(name));
	}
	const std::string& CurrentAnimation() const override { return current; }
	void SetSortingOrder(int order) override { sortingOrder = order; }
	int SortingOrder() const override { return sortingOrder; }

	std::string current;
	bool looping = false;
	std::string queued;
	bool queuedLoop = false;
	// Starts at the resting order, so a row that expects 1 also passes when the order was never
	// touched.
	int sortingOrder = 1;
};


class UnitObjectTest : public ::testing::Test {
protected:
	UnitObjectTest()
	{
		// The single step lets the driver start its idle; tests that expect "idle" without having
		// played anything rely on it.
		driver = engine::Object::Create("Body")->AddComponent<UnitObject>();
		driver->SetAnimator(&body);
		engine.Step();
	}

	engine::Engine engine;
	FakeBody body;
	UnitObject* driver = nullptr;
};


TEST_F(UnitObjectTest, EachTriggerPlaysItsAnimationWithTheIdleQueuedAndTheDrawOrder)
{
	struct Row {
		AnimationTrigger trigger;
		const char* animation;
		bool loop;
		const char* queued;
		int order;
	};
	const std::vector<Row> table = {
		{AnimationTrigger::Idle01, "idle", true, "", 1},
		{AnimationTrigger::Attack01, "attack", false, "idle", 30},
		{AnimationTrigger::Attack02, "attack2", false, "idle", 30},
		{AnimationTrigger::Ability01, "ability", false, "idle", 30},
		{AnimationTrigger::Ability04, "ability4", false, "idle", 30},
		{AnimationTrigger::Move01, "move", false, "idle", 1},
		{AnimationTrigger::Hit01, "hit", false, "idle", 1},
		{AnimationTrigger::Hit02, "hit2", false, "idle", 1},
		{AnimationTrigger::Death01, "death", false, "", 1},
	};
	for(const Row& row : table)
	{
		// Each row gets its own unit and body, since a death or a raised order would otherwise
		// carry over into the next row. No frame runs between the trigger and the checks, so clip,
		// queue and order must be set within PlayAnimation itself.
		UnitObject* fresh = engine::Object::Create("Fresh")->AddComponent<UnitObject>();
		FakeBody freshBody;
		fresh->SetAnimator(&freshBody);
		fresh->PlayAnimation(row.trigger);
		EXPECT_EQ(freshBody.current, row.animation) << row.animation;
		EXPECT_EQ(freshBody.looping, row.loop) << row.animation;
		EXPECT_EQ(freshBody.queued, row.queued) << row.animation;
		EXPECT_EQ(freshBody.sortingOrder, row.order) << row.animation;
		engine::Object::Destroy(fresh->GetObject());
	}
	// None plays nothing.
	driver->PlayAnimation(AnimationTrigger::None);
	EXPECT_EQ(body.current, "idle");
}

TEST_F(UnitObjectTest, AttackThenHitDropsTheBodyWhenTheAttackHasRun)
{
	driver->PlayAnimation(AnimationTrigger::Attack01);
	EXPECT_EQ(body.sortingOrder, 30);
	// Twelve frames leave the attack unfinished. The hit replaces its clip but not its hold on the
	// draw order, which stays at 30 until the pending drop runs.
	for(int i = 0; i < 12; ++i)
		engine.Step();
	driver->PlayAnimation(AnimationTrigger::Hit01);
	EXPECT_EQ(body.current, "hit");
	EXPECT_EQ(body.queued, "idle");
	EXPECT_EQ(body.sortingOrder, 30);
	engine.RunUntilIdle();
	EXPECT_EQ(body.sortingOrder, 1);
}

TEST_F(UnitObjectTest, TheIdleChosenLastFollowsAHit)
{
	// The second idle becomes the one to return to, so the hit queues "idle2" and not the default
	// "idle".
	driver->PlayAnimation(AnimationTrigger::Idle02);
	driver->PlayAnimation(AnimationTrigger::Hit01);
	EXPECT_EQ(body.queued, "idle2");
}

TEST_F(UnitObjectTest, AFallenBodyTakesNoTriggerButDeath)
{
	driver->PlayAnimation(AnimationTrigger::Death01);
	driver->PlayAnimation(AnimationTrigger::Hit01);
	driver->PlayAnimation(AnimationTrigger::Attack01);
	EXPECT_EQ(body.current, "death");
	EXPECT_EQ(body.queued, "");
	EXPECT_TRUE(driver->Dead());
}

TEST_F(UnitObjectTest, AnUnknownNameOrNoBodyChangesNothing)
{
	// The clip names are fields of the driver, so a test can point one at a clip the body does not
	// know.
	driver->idle02 = "no_such_idle";
	driver->PlayAnimation(AnimationTrigger::Idle02);
	EXPECT_EQ(body.current, "idle");
	driver->attack01 = "no_such_attack";
	driver->PlayAnimation(AnimationTrigger::Attack01);
	engine.RunUntilIdle();
	// An attack with no animation does not keep the body on top.
	EXPECT_EQ(body.sortingOrder, 1);
	driver->SetAnimator(nullptr);
	// Nothing is left to check here: the call only has to return with no body attached.
	driver->PlayAnimation(AnimationTrigger::Hit01);
}


// The bar's 150 units are shared out over health and shields together: 100 / (100 + 50) * 150 =
// 100 and 50 / 150 * 150 = 50. The sliver would come to 0.01 / 1000 * 150 = 0.0015, which the
// minimum raises to 0.3.
TEST(UnitViewFormulas, BarWidths)
{
	// Health 100 of 100 with 50 shields: two thirds and one third.
	EXPECT_FLOAT_EQ(UnitView::HealthWidthOf(100.f, 100.f, 50.f, 150.f), 100.f);
	EXPECT_FLOAT_EQ(UnitView::ShieldWidthOf(100.f, 50.f, 150.f), 50.f);
	// A living sliver keeps 0.3; nothing left is empty; no total is empty too.
	EXPECT_FLOAT_EQ(UnitView::HealthWidthOf(0.01f, 1000.f, 0.f, 150.f), 0.3f);
	EXPECT_FLOAT_EQ(UnitView::HealthWidthOf(0.f, 100.f, 0.f, 150.f), 0.f);
	EXPECT_FLOAT_EQ(UnitView::ShieldWidthOf(0.f, 0.f, 150.f), 0.f);
}

TEST(UnitViewFormulas, NumbersGrowFromTheStagesLowHitToItsHighHit)
{
	Globals globals;
	globals.evoLevels.fill(0.5f);
	Stage stage;
	stage.enemyLevel = 1;
	stage.enemyEvoLevel = 1;
	// Sizes run from 10 to 18 and stop there, so 5000 gives no more than 18. 14 is halfway, which
	// puts 395 in the middle of the level 1 range. At level 3 the factor is 1 + 2 * 0.5 = 2, and
	// the middle moves to 790.
	EXPECT_FLOAT_EQ(UnitView::CombatFontSize(10.f, &globals, &stage), 10.f);
	EXPECT_FLOAT_EQ(UnitView::CombatFontSize(5000.f, &globals, &stage), 18.f);
	EXPECT_FLOAT_EQ(UnitView::CombatFontSize(395.f, &globals, &stage), 14.f);
	// Level 3 with growth 0.5 doubles the range.
	stage.enemyLevel = 3;
	EXPECT_FLOAT_EQ(UnitView::CombatFontSize(790.f, &globals, &stage), 14.f);
	// An evolution level off the table, or no spread, never divides by zero.
	stage.enemyEvoLevel = 0;
	EXPECT_TRUE(std::isfinite(UnitView::CombatFontSize(790.f, &globals, &stage)));
	globals.baseMaxDamage = globals.baseMinDamage;
	// With equal minimum and maximum damage there is no range to place the hit in, and the largest
	// size is used.
	EXPECT_FLOAT_EQ(UnitView::CombatFontSize(790.f, &globals, &stage), 18.f);
}


class FloatingTextTest : public ::testing::Test {
protected:
	// The unit is alive and has health, and the context has its globals, before Build ties the
	// view to them.
	FloatingTextTest()
	{
		unit.alive = true;
		unit.currentHealth = 100.f;
		context.globals = &globals;
		engine::RectTransform* rect = engine::RectTransform::Create("Unit", nullptr);
		view = rect->GetObject()->AddComponent<UnitView>();
		view->Build(&unit, &context, {300.f, 800.f});
	}

	// Seconds of frames.
	void Run(float seconds)
	{
		// Rounds to the nearest frame, since a quotient that lands just under a whole number would
		// lose a frame if cut off.
		engine.Step(static_cast<int>(std::lround(seconds / engine::Engine::fixedStep)));
	}

	engine::Engine engine;
	Globals globals;
	UnitController unit;
	BattleViewContext context;
	UnitView* view = nullptr;
};


TEST_F(FloatingTextTest, WordsShowAThirdOfASecondApartAndTheFifthReusesTheFirstObject)
{
	for(int i = 0; i < 5; ++i)
		view->AddCombatString("word" + std::to_string(i), 0.f);
	Run(0.1f);
	// The flag picks the pool: false for words, true for numbers. Each pool holds four objects.
	EXPECT_EQ(view->FreeTexts(false), 3);
	Run(0.55f);
	// At 0.65 s three words are up, which fits starts at about 0, 0.3 and 0.6 s.
	EXPECT_EQ(view->FreeTexts(false), 1);
	// At 1.2 s the first object, free since 1.0 s, shows the fifth word.
	Run(0.6f);
	EXPECT_EQ(view->FreeTexts(false), 0);
	Run(1.5f);
	EXPECT_EQ(view->FreeTexts(false), 4);
}

TEST_F(FloatingTextTest, NumbersWaitForAFreeObject)
{
	for(int i = 0; i < 5; ++i)
		view->AddDamageString(10.f * static_cast<float>(i + 1), DamageType::Physical, false, 0.f);
	Run(0.4f);
	// Numbers follow each other faster than words: all four objects are taken by 0.4 s and the
	// fifth number has to wait.
	EXPECT_EQ(view->FreeTexts(true), 0);
	// The fifth number takes the first object when it frees, 1 s after it
	// showed; by 1.1 s only the second one has freed since.
	Run(0.7f);
	EXPECT_EQ(view->FreeTexts(true), 1);
	Run(1.2f);
	// By 2.3 s the fifth number, shown at about 1 s, has run out as well.
	EXPECT_EQ(view->FreeTexts(true), 4);
}

TEST_F(FloatingTextTest, ADeadUnitShowsNoMoreWords)
{
	unit.alive = false;
	view->AddCombatString("late", 0.f);
	Run(0.5f);
	EXPECT_EQ(view->FreeTexts(false), 4);
}

TEST_F(FloatingTextTest, TheTrailingBarMovesOnceAfterTheLastHitOfABurst)
{
	const float full = view->DamageWidth();
	unit.currentHealth = 50.f;
	view->UpdateHealthText();
	view->UpdateDamageBar(0.f, 10.f);
	Run(0.2f);
	// The second hit restarts the wait. At 0.5 s the first hit's 0.35 s would be over, but only
	// 0.3 s have passed since this one.
	view->UpdateDamageBar(0.f, 10.f);
	Run(0.3f);
	// 0.35 s after the second hit has not passed yet.
	EXPECT_FLOAT_EQ(view->DamageWidth(), full);
	Run(0.3f);
	EXPECT_FLOAT_EQ(view->DamageWidth(), view->HealthWidth());
	// A hit fully taken by shields moves nothing.
	view->UpdateDamageBar(0.f, 0.f);
	EXPECT_FALSE(view->IsInvoking("UpdateDamageBar"));
}

} // namespace
