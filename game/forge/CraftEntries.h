// The forge's ingredient entries and its queue row. A CraftItemEntry shows a
// base or secondary ingredient: its free copies against the count the recipe
// takes, green once there are enough. The CraftItemTypeEntry shows the free
// picks of one type and rarity: how many are picked against how many the
// crafted item's rarity takes; a tap opens the picker. A ForgeItemEntry is
// one row of the disassembly queue: the item and its queued copies; a tap
// takes one copy back.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/model/ItemQuantity.h"
#include "game/model/ValueRecords.h"

#include <optional>

namespace engine {
class Image;
class Object;
}
class BattleItem;
class Item;
class ItemTypeIcon;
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


class CraftItemTypeEntry : public engine::Behaviour {
public:
	void Initialize(const ItemTypeRarity* newItemTypeRarity, const BattleItem* newSelectedItem);
	void UpdateUI();
	// Bound to the entry: asks the forge to open the picker.
	void SelectItemType();

	int ItemsUsed() const;
	int ItemsNeeded() const;

	static CraftItemTypeEntry* Build(engine::Object* parent, const std::string& name, float side);

public:
	Icon genericItemIcon;
	engine::Handle<engine::Image> iconImage;
	engine::Handle<engine::Image> iconFrame;
	engine::Handle<engine::Object> itemTypeIcon;
	engine::Handle<LocaleObject> quantityText;
	engine::Handle<engine::Object> plusIcon;

private:
	const ItemTypeRarity* itemTypeRarity = nullptr;
	const BattleItem* selectedItem = nullptr;
	int itemsUsed = 0;
	int itemsNeeded = 0;
};


class ForgeItemEntry : public engine::Behaviour {
public:
	// Engine hooks: while shown the row follows the counts.
	void OnEnable() override;
	void OnDisable() override;

	void Initialize(const ItemQuantity& newItemQuantity);
	void UpdateUI();
	// Bound to the row: one copy back out of the queue.
	void SelectItem();
	const BattleItem* battleItem() const;
	int Queued() const;

	static ForgeItemEntry* Build(engine::Object* parent, float side);

public:
	engine::Handle<engine::Image> itemIcon;
	engine::Handle<engine::Image> itemFrame;
	engine::Handle<engine::Object> itemTypeIcon;
	engine::Handle<LocaleObject> quantityText;

private:
	std::optional<ItemQuantity> itemQuantity;
	engine::ConnectionList subscriptions;
};
