#include "game/roster/RosterScreens.h"

#include "engine/core/Object.h"
#include "game/roster/Roster.h"
#include "game/roster/UnitInfo.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/ScreenRegistry.h"

void RegisterRosterScreens()
{
	ScreenRegistry::SetScreen(SceneIndex::HeroDetail, [](engine::Object* object, const GameEnvironment&) {
		object->AddComponent<UnitInfo>();
	});
	ScreenRegistry::SetScreen(SceneIndex::Roster, [](engine::Object* object, const GameEnvironment&) {
		object->AddComponent<Roster>();
	});
}
