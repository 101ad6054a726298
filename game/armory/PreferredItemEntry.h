// One equipment type's suggestion on the owned-items armory: the item the
// selected hero prefers for that slot among those the player owns. The
// hero's own item shows greyed with a check mark once the slot is filled;
// otherwise the first preferred item with a free copy, else the first one
// owned at all (greyed, no copy being free), else nothing. A tap asks for
// the item shown, which opens the equip popup.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Object;
}
class BattleItem;
class GameController;
class ItemType;
class ItemTypeIcon;
class StageUnitTracker;
struct PreferredItems;

class PreferredItemEntry : public engine::Behaviour {
public:
	// Fill for a hero; none clears the entry.
	void Initialize(const StageUnitTracker* hero);
	// The tap.
	void SelectItem();

	// The first listed item with a free copy, and the first one owned at all.
	static const BattleItem* GetPreferredItem(const PreferredItems& preferred, const GameController& game);
	static const BattleItem* GetBestItem(const PreferredItems& preferred, const GameController& game);

	static PreferredItemEntry* Build(engine::Object* parent, float side, const ItemType* itemType);

public:
	engine::Handle<engine::Image> itemIcon;
	engine::Handle<engine::Image> itemFrame;
	engine::Handle<ItemTypeIcon> itemTypeIcon;
	engine::Handle<engine::Object> checkIcon;
	const ItemType* itemType = nullptr;
	const BattleItem* battleItem = nullptr;
};
