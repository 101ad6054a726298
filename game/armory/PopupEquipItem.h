// The equip popup of the stage armory: the offer tapped, for the selected
// hero, with its name, rarity and type, collection level, up to six stat
// lines, the notice of a range restriction and its price in tokens. Equip
// buys it at once when the hero's slot for its type is free (the screen's
// purchase, through EventManager::ConfirmEquipItem); over an occupied slot
// the popup steps aside for the replace popup (EventManager::ReplaceItem).
//
// The Equip button is live only while the run's tokens cover a price above
// 0 and the hero does not wear that very item already; Equip tests both
// again itself, once per showing: a second tap while the popup closes does
// nothing.
#pragma once

#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/Popup.h"

#include <memory>

namespace engine {
class Button;
class Image;
class Object;
}
class BattleItem;
class CollectionItem;
class ItemTypeIcon;
class LocaleObject;
class StageUnitTracker;

class PopupEquipItem : public Popup {
public:
	static constexpr int statLines = 6;

	// Fill for an offer and the hero it goes to.
	void Initialize(const BattleItem* newItem, StageUnitTracker* newStageUnitTracker);
	// Whether the run's tokens buy the item; an item priced 0 is not for sale.
	bool CanAffordItem() const;
	// Whether the hero already wears this very item, which is not sold again.
	bool AlreadyWorn() const;
	// The Equip button (tutorials press it too).
	void EquipItem();

	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> nameText;
	engine::Handle<LocaleObject> rarityText;
	engine::Handle<LocaleObject> tokensText;
	engine::Handle<LocaleObject> rangedOnlyText;
	engine::Handle<LocaleObject> meleeOnlyText;
	engine::Handle<engine::Object> restrictionView;
	engine::Handle<LocaleObject> alreadyWornText;
	engine::Handle<engine::Object> alreadyWornView;
	engine::Handle<LocaleObject> levelText;
	engine::Handle<engine::Object> maxLevelText;
	engine::Handle<engine::Image> itemIcon;
	engine::Handle<engine::Image> itemFrame;
	engine::Handle<ItemTypeIcon> itemTypeIcon;
	engine::Handle<engine::Button> equipButton;
	ObjectPooler itemStatEntries;

	const BattleItem* battleItem = nullptr;
	std::shared_ptr<CollectionItem> collectionItem;
	StageUnitTracker* stageUnitTracker = nullptr;
	int itemCost = 0;

private:
	// Set by Equip; the next Initialize clears it.
	bool equipRequested = false;
};
