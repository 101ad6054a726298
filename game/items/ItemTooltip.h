// The item tooltip every screen opens through BaseState::ShowItemTooltip: the
// item's name in its rarity's colour, its picture in its frame with the type
// icon, the rarity and type, the collection level when opened for a
// collection record, the description with its numbers filled in, and up to
// six stat lines. Parts that do not apply are hidden and the rows close up.
#pragma once

#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/Tooltip.h"

namespace engine {
class Image;
class Object;
}
class CollectionItem;
class Item;
class LocaleObject;

class ItemTooltip : public Tooltip, public InitializedWith<const Item*>,
	public InitializedWith<const CollectionItem*> {
public:
	// Stat lines the tooltip holds; further stat texts are not shown.
	static constexpr int statLines = 6;

	// Engine hooks: deactivation also forgets the collection record.
	void OnDisable() override;

	// Fill with an item; none hides the stat lines only.
	void Initialize(const Item* newItem) override;
	// Fill with a collection record: its level, then its item.
	void Initialize(const CollectionItem* newCollectionItem) override;
	// Forget the record and hide the level.
	void ClearCollectionItem();

	// Build the tooltip under a parent, hidden.
	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> nameText;
	engine::Handle<LocaleObject> descText;
	engine::Handle<engine::Object> descView;
	engine::Handle<LocaleObject> rarityText;
	engine::Handle<engine::Image> itemIcon;
	engine::Handle<engine::Image> itemFrame;
	engine::Handle<engine::Object> itemTypeIcon;
	engine::Handle<engine::Object> itemStatEntriesTransform;
	engine::Handle<engine::Object> itemStatEntriesView;
	engine::Handle<LocaleObject> levelText;
	engine::Handle<engine::Object> maxLevelText;
	engine::Handle<engine::Object> levelBg;
	ObjectPooler itemStatEntries;
	const Item* item = nullptr;
	const CollectionItem* collectionItem = nullptr;
};
