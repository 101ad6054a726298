/*
 * Ties the Campaign scene index to a callback that adds a Campaign component to the object it is
 * given, and stores three tooltip builders in the shared template table, each under a fixed key
 * that assignment overwrites.
 */
#include "game/campaign/CampaignScreens.h"

#include "engine/core/Object.h"
#include "game/campaign/Campaign.h"
#include "game/campaign/DropRewardTooltip.h"
#include "game/campaign/EnemyTooltip.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"
#include "game/ui/CombatDiceTooltip.h"
#include "game/ui/UITemplates.h"

void RegisterCampaignScreens()
{
	ScreenRegistry::SetScreen(SceneIndex::Campaign, [](engine::Object* object, const GameEnvironment&) {
		object->AddComponent<Campaign>();
	});
	UITemplates::Shared()[SharedObject::EnemyTooltip] = &EnemyTooltip::Build;
	UITemplates::Shared()[SharedObject::CombatDiceTooltip] = &CombatDiceTooltip::Build;
	UITemplates::Shared()[SharedObject::DropRewardTooltip] = &DropRewardTooltip::Build;
}
