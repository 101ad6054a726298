// The battle's registration: its scene builds the battle screen, and its
// tooltips are shared ones the screen base makes and shows.
#include "game/combat/view/BattleScreen.h"
#include "game/combat/view/BattleScreens.h"
#include "game/combat/view/ConditionTooltip.h"
#include "game/combat/view/StatusEffectTooltip.h"
#include "game/model/CombatEffect.h"
#include "game/model/Content.h"
#include "game/model/Globals.h"
#include "game/model/Trait.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"
#include "tests/game/ui/ScreenTestSupport.h"

#include "engine/core/Object.h"

#include <gtest/gtest.h>

using test::ScreenTest;

TEST_F(ScreenTest, TheBattleSceneIsTheBattleScreenWithTheBattlesTooltipsOpenedAgainAndAgain)
{
	RegisterBattleScreens();
	// Twice, as a tool and the game might both do: still one screen per scene.
	RegisterBattleScreens();
	size_t battleEntries = 0;
	for(const ScreenRegistry::Screen& screen : ScreenRegistry::Screens())
		battleEntries += screen.sceneIndex == SceneIndex::Battle;
	EXPECT_EQ(battleEntries, 1u);

	ScreenRegistry::RegisterScenes(scenes, game.environment);
	ASSERT_TRUE(scenes.LoadScene(SceneIndex::Battle));
	game.engine.Step(2);
	engine::Object* object = game.engine.Find(SceneIndex::Name(SceneIndex::Battle));
	ASSERT_NE(object, nullptr);
	auto* battle = object->GetComponent<BattleScreen>();
	ASSERT_NE(battle, nullptr);

	engine::Object* status = battle->Instance(SharedObject::StatusEffectTooltip).Get();
	engine::Object* condition = battle->Instance(SharedObject::ConditionTooltip).Get();
	engine::Object* closer = battle->Instance(SharedObject::CloseTooltipButton).Get();
	ASSERT_TRUE(status && condition && closer);
	EXPECT_EQ(status->Parent(), battle->tooltipsTransform.Get());
	EXPECT_EQ(condition->Parent(), battle->tooltipsTransform.Get());

	const Content& pack = test::GameFixture::Pack();
	ASSERT_GE(pack.globals.statusEffects.size(), 2u);
	const Trait* trait = nullptr;
	for(const Trait* candidate : pack.traits.All())
		if(candidate && candidate->traitDescription && !trait)
			trait = candidate;
	ASSERT_NE(trait, nullptr);

	// A status, then another, each tapped away; then the condition.
	for(const StatusEffect* shown : {pack.globals.statusEffects[0], pack.globals.statusEffects[1]}) {
		EventManager::SelectStatusEffect(shown);
		game.engine.Step(10);
		EXPECT_TRUE(status->ActiveSelf());
		EXPECT_TRUE(closer->ActiveSelf());
		EXPECT_EQ(status->GetComponent<StatusEffectTooltip>()->statusEffect, shown);
		// A tap beside the tooltip lands on the closer behind it.
		driver.Press({40.f, 40.f});
		driver.Release({40.f, 40.f});
		game.engine.Step(10);
		EXPECT_FALSE(status->ActiveSelf());
		EXPECT_FALSE(closer->ActiveSelf());
	}
	EventManager::SelectTrait(trait);
	game.engine.Step(10);
	EXPECT_TRUE(condition->ActiveSelf());
	EXPECT_TRUE(closer->ActiveSelf());
	EXPECT_EQ(condition->GetComponent<ConditionTooltip>()->condition, trait);
	// None selected leaves what is open as it is.
	EventManager::SelectStatusEffect(nullptr);
	game.engine.Step(10);
	EXPECT_FALSE(status->ActiveSelf());
	EXPECT_TRUE(condition->ActiveSelf());
}
