// A row of the owned-items armory: one battle item the player owns, with the
// copies still free in the run (owned copies less those its heroes wear), its
// rarity frame and type, greyed when no copy is free, and a check mark where
// the selected hero wears it. A tap asks for the item (EventManager::
// SelectItem), which opens the equip popup; the popup tests only the tokens,
// so a row with no free copy can still be bought.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

#include <memory>

namespace engine {
class Image;
class Object;
}
class Item;
class ItemQuantity;
class ItemTypeIcon;
class LocaleObject;

class ArmoryItemEntry : public engine::Behaviour {
public:
	// Show an owned quantity; none leaves the row as it was.
	void Initialize(std::shared_ptr<ItemQuantity> newItemQuantity);
	// The check mark; showing it greys the icon too.
	void ShowCheckIcon(bool shown);
	// The tap.
	void SelectItem();

	static ArmoryItemEntry* Build(engine::Object* parent, float side);

public:
	engine::Handle<engine::Image> icon;
	engine::Handle<engine::Image> frame;
	engine::Handle<LocaleObject> quantityText;
	engine::Handle<engine::Object> checkIcon;
	engine::Handle<ItemTypeIcon> itemTypeIcon;
	std::shared_ptr<ItemQuantity> itemQuantity;
	const Item* item = nullptr;
};
