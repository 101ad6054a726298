// The small icon of an item's type (sword, helmet, gold) that item icons,
// the item tooltip and the forge's ingredient slots show in a corner.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Types.h"

namespace engine {
class Image;
class Object;
}
class ItemType;

class ItemTypeIcon : public engine::Behaviour {
public:
	// Show a type's icon; without a type the whole widget is hidden.
	void Initialize(const ItemType* newItemType);
	// The icon follows the stored type.
	void UpdateUI();

	// Build the icon under a parent, as a square of the given side at an
	// anchor of the parent.
	static ItemTypeIcon* Build(engine::Object* parent, float side, engine::Vec2 anchor, engine::Vec2 offset = {});

public:
	engine::Handle<engine::Image> icon;
	const ItemType* itemType = nullptr;
};
