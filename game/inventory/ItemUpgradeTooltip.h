// The inventory's tooltip of a collection item: its level against 5, its
// stats at that level, the reward of level 5 and the next rung (copies held
// against copies needed, and the price); its Upgrade button follows the
// copies and buys the level.
#pragma once

#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/Tooltip.h"

namespace engine {
class Button;
class Image;
class Object;
}
class BattleItem;
class CollectionItem;
class ItemEntry;
class LocaleObject;

class ItemUpgradeTooltip : public Tooltip {
public:
	void Initialize(CollectionItem* newCollectionItem);
	void Initialize(const BattleItem* newItem);
	// Buys one level: the rung's copies and gold, when both are there.
	void UpgradeItem();
	CollectionItem* ShownCollectionItem() const;
	// The Upgrade button's picture, for a guide that points at it; none without one.
	engine::Image* UpgradeButtonImage() const;

	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> nameText;
	engine::Handle<LocaleObject> rarityText;
	engine::Handle<LocaleObject> levelText;
	engine::Handle<LocaleObject> progressText;
	engine::Handle<LocaleObject> costText;
	engine::Handle<engine::Object> maxLevelText;
	engine::Handle<engine::Image> itemIcon;
	engine::Handle<engine::Image> itemFrame;
	engine::Handle<engine::Object> itemTypeIcon;
	engine::Handle<engine::Image> costIcon;
	engine::Handle<engine::Object> itemStatEntriesView;
	ObjectPooler itemStatEntries;
	engine::Handle<engine::Object> upgradeView;
	engine::Handle<engine::Button> upgradeButton;
	engine::Handle<engine::Object> rewardView;
	engine::Handle<ItemEntry> rewardItem;

private:
	const BattleItem* item = nullptr;
	CollectionItem* collectionItem = nullptr;
};
