// The kind of an item as the player sees it (sword, helmet, gold, key). For
// equipment the type's position in Globals::itemTypes is the item's slot.
#pragma once

#include "game/model/ValueRecords.h"

#include <string>

class LocaleText;

class ItemType {
public:
	// Identity.
	int id = 0;
	std::string name;

	// Names for one and for several items of the type.
	const LocaleText* singularName = nullptr;
	const LocaleText* pluralName = nullptr;
	// Icons in lists and on reward cards.
	Icon icon;
	Icon rewardIcon;
};
