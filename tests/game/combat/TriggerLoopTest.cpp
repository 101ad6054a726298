#include "game/combat/PersistentEffectTracker.h"

#include "game/combat/CombatController.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/UnitController.h"
#include "tests/game/combat/FlowFixture.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A heal on its holder that fires whenever its holder heals feeds itself:
// the real battle resolves the chain until the bound stops it with a line
// in the log, and the queue then drains.
TEST(TriggerLoop, ALoopOfTriggersStopsAtTheBoundWithALogLine)
{
	PersistentEffectTracker::ResetTriggerChain();
	test::FlowBattle flow;
	UnitController& hero = flow.Hero(0, flow.Definition(100.f, 0.f, 5.f), test::TF);
	flow.Enemy(0, flow.Definition(100.f, 0.f, 5.f, true), test::TF);
	hero.currentHealth = 10.f;
	PersistentEffect& echo = flow.Lasting(EffectType::Heal, 1.f);
	echo.triggerType = TriggerType::OnHeal;
	Target self;
	self.targetParameters = TargetClass::Unit;
	self.targetUnit = TargetUnit::Self;
	echo.targets.push_back(self);
	hero.AddEffect(&echo, &hero, 0.f);
	CombatController& combat = flow.Controller();
	combat.Initialize();
	CombatEffect& heal = flow.Effect(EffectType::Heal, 1.f, "heal");

	engine::LogCapture capture;
	int deepest = 0;
	engine::Connection depth = CombatEventManager::OnCombatEffectTriggered.Subscribe(
		[&](CombatEffectTracker* record) { deepest = std::max(deepest, PersistentEffectTracker::TriggerDepth(record)); });
	combat.QueueCombatEffect(flow.Record(heal, &hero, {&hero}));
	combat.TriggerNextCombatEffect();
	combat.Clock().Advance(0.5);

	EXPECT_TRUE(combat.CheckCombatEffectQueueEmpty());
	EXPECT_NE(combat.Outcome(), BattleOutcome::Aborted);
	EXPECT_EQ(deepest, PersistentEffectTracker::MaxTriggerDepth);
	EXPECT_TRUE(capture.Contains("Trigger chain stopped"));
	EXPECT_GT(hero.currentHealth, 20.f);
}

} // namespace
