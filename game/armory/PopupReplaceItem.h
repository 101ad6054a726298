// The replace popup of the stage armory: the hero already wears an item of
// the offer's type; it shows both (a tap on either shows its tooltip through
// EventManager::DeselectItem), says that the worn item is lost without a
// refund, and the price of the new one. Replace asks the screen for the
// purchase (EventManager::ConfirmEquipItem) once per showing.
#pragma once

#include "engine/core/Handle.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
class Object;
}
class BattleItem;
class ItemEntry;
class LocaleObject;

class PopupReplaceItem : public Popup {
public:
	// Fill with the item worn and the one replacing it.
	void Initialize(const BattleItem* item1, const BattleItem* item2);
	// Taps on the two items.
	void SelectCurrentItem();
	void SelectNewItem();
	// The Replace button.
	void EquipItem();

	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> titleText;
	engine::Handle<LocaleObject> bodyText;
	engine::Handle<ItemEntry> currentItemEntry;
	engine::Handle<ItemEntry> newItemEntry;
	engine::Handle<LocaleObject> costText;
	engine::Handle<engine::Button> equipButton;
	const BattleItem* currentItem = nullptr;
	const BattleItem* newItem = nullptr;

private:
	bool equipRequested = false;
};
