// A filter tab of an item list. Tapping it asks the screen (SelectTab); the
// screen decides and enables one tab or all, and every tab shows itself
// highlighted or plain accordingly.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/model/ValueRecords.h"

namespace engine {
class Image;
}

class TabEntry : public engine::Behaviour {
public:
	// Engine hooks: the tab follows the screen's choice while it is active.
	void OnEnable() override;
	void OnDisable() override;

	// Bound to the tab's button.
	void SelectTab();
	// The screen enabled a tab: this one shows highlighted, every other plain.
	void TabEnabled(TabEntry* tab);
	void EnableTab();
	void DisableTab();

public:
	Icon icon;
	engine::Handle<engine::Image> image;

private:
	engine::ConnectionList subscriptions;
};
