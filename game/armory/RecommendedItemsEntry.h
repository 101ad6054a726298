// One rarity's list of items suggested for the selected hero on the
// owned-items armory: the rarity's name in its colour and up to maxItems
// rows of the player's copies (a check mark on those the hero wears).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"

namespace engine {
class Object;
}
class ItemType;
class LocaleObject;
class StageUnitTracker;
struct RecommendedItems;

class RecommendedItemsEntry : public engine::Behaviour {
public:
	static constexpr int maxItems = 6;

	// Fill with a list for a hero, only the items of a type when one is given.
	void Initialize(const RecommendedItems& list, const StageUnitTracker* hero, const ItemType* itemType);
	// Tap the row at an index; nothing past the end.
	void SelectItem(int index);
	// Always 0: the rows keep no count of their own.
	int AvailableItems() const;

	static RecommendedItemsEntry* Build(engine::Object* parent, float width, float side);

public:
	engine::Handle<LocaleObject> rarityText;
	ObjectPooler itemEntries;
};
