// One item slot on a hero card of the stage armory: the item the hero wears
// in that slot, in its rarity's frame, or the slot's type icon dimmed while
// it is empty. A tap on a worn item shows its item tooltip, through
// EventManager::SelectCollectionItem; buying into the slot plays "equip".
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

#include <memory>

namespace engine {
class Image;
class Object;
}
class BattleItem;
class CollectionItem;
class ItemType;
class LocaleObject;

class EquippedItemEntry : public engine::Behaviour {
public:
	// Show the item worn; none empties the slot.
	void Initialize(const BattleItem* newItem);
	// The slot's own type, shown while it is empty.
	void SetItemType(const ItemType* newItemType);
	// The purchase's flourish.
	void EquipItem();
	// The tap.
	void SelectItem();

	// Build a slot of the given side under a parent.
	static EquippedItemEntry* Build(engine::Object* parent, float side);

public:
	engine::Handle<engine::Image> itemIcon;
	engine::Handle<engine::Image> itemFrame;
	engine::Handle<engine::Image> itemTypeIcon;
	const ItemType* itemType = nullptr;
	const BattleItem* item = nullptr;
	std::shared_ptr<CollectionItem> collectionItem;
};
