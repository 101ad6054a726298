// The thanks shown on Home after a rewarded ad was watched to the end, with
// the reward's quantity; it closes like every tooltip.
#pragma once

#include "engine/core/Handle.h"
#include "game/ui/Tooltip.h"

namespace engine {
class Image;
class Object;
}
class LocaleObject;

class AdWatchedTooltip : public Tooltip {
public:
	// Fill with the reward of an ad; the text stays as it is without one.
	void Inititialize();

	// Build the tooltip under a parent, hidden.
	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> quantityText;
	engine::Handle<engine::Image> rewardIcon;
};
