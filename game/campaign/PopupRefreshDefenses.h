// The paid refresh of the day's defense runs: how many refreshes the VIP
// level still allows today, the price, and the button, off once none is left.
// The refresh itself is the game's (it tests the limit and pays); the popup
// steps aside for the way to get more when the price cannot be paid.
#pragma once

#include "engine/core/Handle.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
class Image;
class Object;
}
class LocaleObject;

class PopupRefreshDefenses : public Popup {
public:
	void Initialize();
	// The refresh button.
	void RefreshDefenses();

	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> refreshesLeftText;
	engine::Handle<LocaleObject> refreshCostText;
	engine::Handle<LocaleObject> vipText;
	engine::Handle<engine::Image> refreshCostIcon;
	engine::Handle<engine::Button> refreshButton;
};
