/*
 * Fills two shared tables: the screen registry gets a factory that adds a BattleScreen to the
 * object it is given, and the template table gets the build functions behind two tooltip ids.
 */
#include "game/combat/view/BattleScreens.h"

#include "engine/core/Object.h"
#include "game/combat/view/BattleScreen.h"
#include "game/combat/view/ConditionTooltip.h"
#include "game/combat/view/StatusEffectTooltip.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"
#include "game/ui/UITemplates.h"

void RegisterBattleScreens()
{
	// The screen keeps the environment by reference, so it must outlive the screen.
	ScreenRegistry::SetScreen(SceneIndex::Battle, [](engine::Object* object, const GameEnvironment& environment) {
		object->AddComponent<BattleScreen>(environment);
	});
	UITemplates& templates = UITemplates::Shared();
	templates[SharedObject::StatusEffectTooltip] = &StatusEffectTooltip::Build;
	templates[SharedObject::ConditionTooltip] = &ConditionTooltip::Build;
}
