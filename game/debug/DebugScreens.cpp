/*
 * Hooks the two developer popups into the shared templates and adds the cheat popup to the screen
 * registry. The registered function makes the popup under the given screen's popup layer,
 * activates it and then binds it to that screen.
 */
#include "game/debug/DebugScreens.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/debug/CombatDebugPopup.h"
#include "game/debug/DebugPopup.h"
#include "game/ui/BaseState.h"
#include "game/ui/ScreenRegistry.h"
#include "game/ui/UITemplates.h"

void RegisterDebugScreens()
{
	UITemplates& templates = UITemplates::Shared();
	templates.debugPopup = &DebugPopup::Build;
	templates.combatDebugPopup = &CombatDebugPopup::Build;
	// The tests and the screenshot tool open it whatever the game's setting.
	ScreenRegistry::AddPopup({"DebugPopup", [](BaseState& screen) -> engine::Object* {
		engine::Object* parent = screen.popupsTransform.Get();
		// A screen without a popup layer yields null, as does a failed instantiation.
		engine::Object* popup = parent ? parent->GetEngine().Instantiate(&DebugPopup::Build, parent) : nullptr;
		if(!popup)
			return nullptr;
		popup->SetActive(true);
		popup->GetComponent<DebugPopup>()->Initialize(&screen);
		return popup;
	}});
}
