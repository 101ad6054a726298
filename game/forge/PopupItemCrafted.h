// The forge's popup after a craft: the item made, with the legendary glow for
// rarity level 5 and the other glow for every other level.
#pragma once

#include "engine/core/Handle.h"
#include "game/ui/Popup.h"

namespace engine {
class Image;
class Object;
}
class Item;
class LocaleObject;

class PopupItemCrafted : public Popup {
public:
	void Initialize(const Item* item);

	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<engine::Image> itemFrame;
	engine::Handle<engine::Image> itemIcon;
	engine::Handle<LocaleObject> itemName;
	engine::Handle<engine::Object> legendaryGlow;
	engine::Handle<engine::Object> mythicGlow;
	const Item* shownItem = nullptr;
};
