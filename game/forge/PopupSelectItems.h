// The picker of a recipe's free ingredients: the owned copies of one type and
// rarity, each tap adding one copy to the forge's picks (up to the recipe's
// slot count) and each tap on a picked copy taking it back. Cancel takes back
// exactly the picks made while it was open; confirm keeps them.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/Popup.h"

#include <vector>

namespace engine {
class Object;
class ScrollRect;
}
class BattleItem;
class Item;
class ItemTypeRarity;
class LocaleObject;

class PopupSelectItems : public Popup {
public:
	// Candidates and picked copies the popup has room for.
	static constexpr int candidateCount = 20;
	static constexpr int pickedCount = 4;

	// Engine hooks: while active the popup follows the taps on entries.
	void OnEnable() override;
	void OnDisable() override;

	// Called by the forge right after it shows the popup.
	void Initialize(const ItemTypeRarity* newItemTypeRarity);
	void UpdateUI();
	void SelectItem(const Item* item);
	void DeselectItem(const Item* item);
	// Cancel: the picks made while open are taken back, then it closes.
	void CancelPopup();
	// Confirm or close: the picks stay.
	void ClosePopup() override;
	int GetItemsSelected(const BattleItem* item) const;
	const std::vector<const Item*>& NewTertiaryItems() const;

	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<LocaleObject> titleText;
	engine::Handle<engine::ScrollRect> scroll;
	std::vector<engine::Handle<engine::Object>> itemEntryBackings;
	// The rows of slot backgrounds and of picked copies, as wide as the slots shown.
	engine::Handle<engine::Object> slotRow;
	engine::Handle<engine::Object> pickedRow;
	ObjectPooler itemEntries;
	ObjectPooler itemBGPooler;
	ObjectPooler selectedItemEntries;

private:
	const ItemTypeRarity* itemTypeRarity = nullptr;
	std::vector<const Item*> newTertiaryItems;
	// The forge's number of picks when this popup last drew them.
	size_t picksSeen = 0;
	engine::ConnectionList subscriptions;
};
