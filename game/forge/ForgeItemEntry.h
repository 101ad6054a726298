// One row of the forge's disassembly queue: the item and its queued copies;
// a tap takes one copy back.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/model/ItemQuantity.h"

#include <optional>

namespace engine {
class Image;
class Object;
}
class BattleItem;
class LocaleObject;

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
