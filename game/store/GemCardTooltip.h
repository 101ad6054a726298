// What the gem card is: its picture, name and description, and what it pays
// each day for how many days. The store shows it from the gem card's info
// button.
#pragma once

#include "engine/core/Handle.h"
#include "game/ui/Tooltip.h"

namespace engine {
class Image;
class Object;
}
class LocaleObject;
class RewardCard;

class GemCardTooltip : public Tooltip {
public:
	// Fill from the game's gem card (the first reward card of the design data).
	void Initialize();

	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<engine::Image> icon;
	engine::Handle<LocaleObject> nameText;
	engine::Handle<LocaleObject> descText;
	engine::Handle<LocaleObject> paysText;
};
