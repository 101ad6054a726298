// The base or the secondary ingredient of the forge's shown recipe: its free
// copies against the count the recipe takes, green once there are enough.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/model/ItemQuantity.h"

#include <optional>
#include <string>

namespace engine {
class Image;
class Object;
}
class Item;
class LocaleObject;

class CraftItemEntry : public engine::Behaviour {
public:
	// None changes nothing.
	void Initialize(const std::optional<ItemQuantity>& newItemQuantity);
	void UpdateUI();
	// Bound to the entry: announces the ingredient (nothing listens).
	void SelectCraftingItem();
	const std::optional<ItemQuantity>& Ingredient() const;

	static CraftItemEntry* Build(engine::Object* parent, const std::string& name, float side);

public:
	engine::Handle<engine::Image> itemIcon;
	engine::Handle<engine::Image> itemFrame;
	engine::Handle<engine::Object> itemTypeIcon;
	engine::Handle<LocaleObject> quantityText;
	const Item* CurrentItem = nullptr;

private:
	std::optional<ItemQuantity> itemQuantity;
};
