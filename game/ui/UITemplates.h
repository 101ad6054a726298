// The templates every screen makes its shared popups and tooltips from, one
// per row of the shared-object table: a function that builds the object
// under a parent (the engine then hands it back inactive). A template left
// empty leaves the screen's instance null, and every show operation for it
// does nothing, so a popup that is not built yet costs the screens nothing.
// The subsystems that build the store, the level-up popups and the tooltips
// set their templates here when the program starts.
#pragma once

#include "game/model/EventManager.h"
#include "game/ui/SharedObject.h"

#include <array>
#include <functional>

class BaseState;

class UITemplates {
public:
	using ObjectTemplate = EventManager::ObjectTemplate;

	// The game's templates: the ones this folder builds, and those the
	// other subsystems set when the program starts.
	static UITemplates& Shared();
	// The built-in templates.
	UITemplates();

	// The dim panel behind popups and the full-screen tooltip closer.
	static engine::Object* BuildPopupPanel(engine::Object* parent);
	static engine::Object* BuildCloseTooltipButton(engine::Object* parent);

	// The template of a shared object.
	ObjectTemplate& operator[](SharedObject key);
	const ObjectTemplate& operator[](SharedObject key) const;

public:
	// The settings layer's language picker and credits.
	ObjectTemplate languagesTooltip;
	ObjectTemplate creditsTooltip;
	// The unit info popup the battle and the stage armory make for
	// themselves; empty until the hero screens set it.
	ObjectTemplate unitInfoPopup;
	// Home's daily tasks and daily rewards popups; empty until the economy
	// sets them.
	ObjectTemplate dailyTasksPopup;
	ObjectTemplate dailyRewardsPopup;
	// What the purchase blocker shows while a real-money purchase waits for
	// its answer (the labelled test purchase of the sandbox store), and the
	// Home screen's player info and starter-pack popups; empty until the
	// store sets them.
	ObjectTemplate purchaseInProgress;
	ObjectTemplate playerInfoPopup;
	ObjectTemplate starterPackPopup;
	// Attaches the Home screen's tutorial driver in its build; empty until
	// the tutorials, which sit above the Home screen's folder, set it.
	std::function<void(BaseState&)> homeTutorial;
	// The developers' cheat popup and the battle's cheat panel with its
	// damage meter; empty until the debug tools set them.
	ObjectTemplate debugPopup;
	ObjectTemplate combatDebugPopup;

private:
	std::array<ObjectTemplate, sharedObjectCount> shared;
};
