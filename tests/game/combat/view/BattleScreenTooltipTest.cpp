// The battle screen's tooltips on the real screen base, opened and closed
// again and again as a player does, by every way there is of closing them.
#include "game/combat/CombatController.h"
#include "game/combat/CombatBehaviour.h"
#include "game/combat/BattleState.h"
#include "game/combat/EnemyController.h"
#include "game/combat/UnitController.h"
#include "game/combat/view/BattleScreen.h"
#include "game/combat/view/BattleView.h"
#include "game/combat/view/InitiativeTooltip.h"
#include "game/combat/view/TrayInput.h"
#include "game/combat/view/UnitView.h"
#include "game/combat/CombatEventManager.h"
#include "game/model/GameController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/BattlePlayer.h"

#include "engine/core/Object.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Brings up the whole battle screen on a developer's run of stage 1 and gives the test the few
// lookups it needs.
class BattleScreenTooltipTest : public ::testing::Test {
protected:
	BattleScreenTooltipTest()
	{
		GameController& game = fixture.Controller();
		// A player past the tutorials: the battle's tutorial would cover the HUD.
		test::SkipTutorials(game);
		// An EXPECT because gtest's fatal assertions return from the function and so cannot be
		// used in a constructor.
		EXPECT_TRUE(BattleScreen::StartDeveloperRun(game, 1));
		engine::Object* object = engine::Object::Create("BattleScreen");
		// Kept inactive until the component is attached, so the object is first activated with its
		// screen in place.
		object->SetActive(false);
		screen = object->AddComponent<BattleScreen>(fixture.environment);
		object->SetActive(true);
		fixture.engine.Step();
	}

	~BattleScreenTooltipTest() override
	{
		// The combat events are shared by the whole program, so subscriptions left behind would
		// reach the next test's battle.
		CombatEventManager::ClearAll();
	}

	CombatController& Combat() const
	{
		return *screen->Combat()->Controller();
	}

	// Null when no enemy is left alive, which the caller has to check.
	UnitController* FirstEnemy() const
	{
		for(UnitController* unit : Combat().Battle().enemyController->unitControllers)
			if(unit && unit->alive)
				return unit;
		return nullptr;
	}

	engine::Object* Closer() const
	{
		return screen->Instance(SharedObject::CloseTooltipButton).Get();
	}

	// An object without a canvas group has no fade of its own and counts as fully visible.
	static float Alpha(engine::Object* object)
	{
		auto* group = object->GetComponent<engine::CanvasGroup>();
		return group ? group->alpha : 1.f;
	}

	// Declared first because the systems below are built on its engine; members are destroyed in
	// reverse order, so the engine goes last.
	test::GameFixture fixture;
	engine::UISystem system{fixture.engine};
	engine::TweenSystem tweens{fixture.engine};
	engine::UIDriver ui{system};
	BattleScreen* screen = nullptr;
};


TEST_F(BattleScreenTooltipTest, TheInitiativeTooltipOpensAndClosesEveryTimeAndTheBattleGoesOn)
{
	ASSERT_NE(screen->Combat(), nullptr);
	ASSERT_NE(screen->View(), nullptr);
	// Waits for planning so that every round of opening and closing starts from the same calm
	// point of the battle.
	ASSERT_TRUE(fixture.engine.RunUntil([&]() { return screen->Input()->Planning(); }));
	InitiativeTooltip* tooltip = screen->View()->Initiative();
	ASSERT_NE(tooltip, nullptr);
	ASSERT_NE(Closer(), nullptr);
	// On the base's tooltip layer, under its closer's care.
	EXPECT_EQ(tooltip->GetObject()->Parent(), screen->tooltipsTransform.Get());

	struct Way {
		const char* name;
		std::function<void()> close;
	};
	// A fatal assertion inside these lambdas leaves only the lambda. The failure is recorded, but
	// the checks after the call still run.
	const std::vector<Way> ways = {
		{"a tap on the tooltip", [&]() { ASSERT_TRUE(ui.Tap("InitiativeTooltip")); }},
		// The closer covers the screen; a tap beside the tooltip lands on it.
		{"a tap beside it", [&]() {
			ui.Press({540.f, 160.f});
			ui.Release({540.f, 160.f});
		}},
	};
	// Several times for each way, since a closer or a pause left over from one round would show
	// only in the next.
	for(const Way& way : ways)
		for(int time = 1; time <= 3; ++time)
		{
			SCOPED_TRACE(std::string(way.name) + ", time " + std::to_string(time));
			ASSERT_TRUE(ui.Tap("PlayerSpeed"));
			// The fade has to finish in these frames although the time scale is 0 while the
			// tooltip is open.
			fixture.engine.Step(20);
			ASSERT_TRUE(tooltip->GetObject()->ActiveInHierarchy());
			EXPECT_GT(Alpha(tooltip->GetObject()), 0.95f) << "open but not seen";
			EXPECT_TRUE(Closer()->ActiveSelf());
			EXPECT_FLOAT_EQ(fixture.engine.GetTime().TimeScale(), 0.f);
			// Taken while the battle stands still; the clock must have passed it soon after the
			// closing.
			const double paused = Combat().Clock().Now();

			way.close();
			fixture.engine.Step(10);
			EXPECT_FALSE(tooltip->GetObject()->ActiveSelf());
			EXPECT_FALSE(Closer()->ActiveSelf()) << "the closer stayed up";
			EXPECT_FLOAT_EQ(fixture.engine.GetTime().TimeScale(), 1.f);
			EXPECT_GT(Combat().Clock().Now(), paused) << "the battle stayed frozen";

			// The next tap on a unit reaches it: an enemy shows its information.
			UnitController* enemy = FirstEnemy();
			ASSERT_NE(enemy, nullptr);
			engine::Object* unitInfo = ui.Find("UnitInfoPopup");
			ASSERT_NE(unitInfo, nullptr);
			// The search starts at this enemy's own view, because other units may have a child of
			// the same name.
			ASSERT_TRUE(ui.Tap("Press", screen->View()->ViewOf(enemy)->GetObject()));
			ASSERT_TRUE(unitInfo->ActiveSelf()) << "the tap on the unit was swallowed";
			ASSERT_TRUE(ui.Tap("CloseButton", unitInfo));
			EXPECT_FALSE(unitInfo->ActiveSelf());
			// Closing the information must also end its pause, or the next round would start with
			// a frozen battle.
			EXPECT_FLOAT_EQ(fixture.engine.GetTime().TimeScale(), 1.f);
		}
}

} // namespace
