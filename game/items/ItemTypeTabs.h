// The row of filter tabs the item screens put over their lists: one tab per
// equipment type of the game, in the order of the equipment slots, each a
// TabEntry showing its type's icon, named TypeTab1, TypeTab2, ... A tap
// hands the type to the screen first and then raises the tab's selection,
// so the screen decides which tab shows highlighted.
#pragma once

#include <functional>
#include <vector>

namespace engine {
class Object;
}
class ItemType;
class TabEntry;

struct ItemTypeTab {
	TabEntry* tab = nullptr;
	const ItemType* itemType = nullptr;
};

// The row centred at the top of a parent, top canvas units down.
std::vector<ItemTypeTab> BuildItemTypeTabs(engine::Object* parent, float top,
	const std::function<void(const ItemType*)>& choose);
