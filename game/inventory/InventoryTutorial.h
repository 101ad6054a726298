// The inventory's tutorial driver: the Items tab, back to the Collection,
// one collection item that can be upgraded and the upgrade tooltip's
// Upgrade, then the view goes away.
//
// The item is the first the Collection list shows that can be upgraded. A
// player with none (copies spent in the forge, say) is not kept waiting for
// a press that cannot come: the tutorial is completed there and the view
// leaves, so no later start of the game leads back into it.
#pragma once

#include "engine/core/Handle.h"
#include "game/tutorial/TutorialController.h"

namespace engine {
class Object;
}
class CollectionItem;
class Inventory;
class ItemUpgradeTooltip;
class ObjectPooler;
class TutorialOverlay;

class InventoryTutorial : public TutorialController {
public:
	// The item overlay's press: the chosen item's upgrade tooltip.
	void SelectItem();
	// The Upgrade overlay's press: the tooltip's own upgrade.
	void UpgradeItem();
	void PlayTutorialStep() override;

public:
	TutorialOverlay* homeButton = nullptr;
	TutorialOverlay* collectionTabButton = nullptr;
	TutorialOverlay* inventoryTabButton = nullptr;
	TutorialOverlay* itemButton = nullptr;
	TutorialOverlay* upgradeButton = nullptr;
	// Handed over by the inventory when it makes them.
	engine::Handle<ItemUpgradeTooltip> itemUpgradeTooltip;
	const ObjectPooler* itemEntries = nullptr;
	// The item chosen for the upgrade, while the screen lives.
	CollectionItem* collectionItem = nullptr;

protected:
	void Attached(BaseState& screen) override;
	void Start() override;

private:
	// Choose the item; false when the list shows none that can be upgraded.
	bool ChooseItem();
	bool TooltipOpen() const;
	void Hide(TutorialOverlay* overlay);

	engine::Handle<engine::Object> chosenEntry;
};
