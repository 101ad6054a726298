// The free picks of the forge's shown recipe: how many copies of its type and
// rarity are picked against how many the crafted item's rarity takes; a tap
// opens the picker.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/model/ValueRecords.h"

#include <string>

namespace engine {
class Image;
class Object;
}
class BattleItem;
class LocaleObject;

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
