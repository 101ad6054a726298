/*
 * Picks the one item to suggest for a single equipment type and draws it. Build fixes the type and
 * makes the pictures, then Initialize is called for each hero to choose battleItem and refresh the
 * pictures from it. The choice runs from the hero's worn item to the two static searches, and
 * decides both the item and whether it is greyed. SelectItem later sends out whatever battleItem
 * the last Initialize left.
 */
#include "game/armory/PreferredItemEntry.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/armory/ArmoryLook.h"
#include "game/items/ItemTypeIcon.h"
#include "game/model/Adventurer.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Item.h"
#include "game/model/Rarity.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"
#include "game/ui/UIBuilder.h"



void PreferredItemEntry::Initialize(const StageUnitTracker* hero)
{
	battleItem = nullptr;
	bool greyed = false;
	const GameController* game = GameController::instance.Get();
	const bool worn = hero && hero->ItemTypeAlreadyEquipped(itemType);
	if(worn) {
		// There is no break, so if several worn items share the type, the last one is shown.
		for(const BattleItem* item : hero->battleItems)
			if(item && item->itemType == itemType)
				battleItem = item;
		greyed = true;
	}
	else if(hero && game && hero->unitInstance && hero->unitInstance->unit) {
		// The last list for the type decides, as the design data may hold several.
		for(const PreferredItems& preferred : hero->unitInstance->unit->preferredItems) {
			// Each matching list replaces the result of the one before, even with nothing. If the
			// first list finds a free item and the second only an owned one without a free copy,
			// the second's item is shown, greyed.
			if(preferred.itemType != itemType)
				continue;
			battleItem = GetPreferredItem(preferred, *game);
			greyed = false;
			if(!battleItem) {
				battleItem = GetBestItem(preferred, *game);
				// This search runs only after no free copy was found, so a hit here is an item
				// whose copies are all in use.
				greyed = battleItem != nullptr;
			}
		}
	}
	ArmoryLook::Show(checkIcon, worn);
	// Visibility is settled before the early return below, so a cleared entry hides the pictures
	// of the item it showed last.
	ArmoryLook::Show(itemIcon, battleItem != nullptr);
	ArmoryLook::Show(itemFrame, battleItem != nullptr);
	if(!battleItem)
		return;
	if(engine::Image* icon = itemIcon.Get())
		icon->SetSprite(greyed ? battleItem->icon.disabledSprite : battleItem->icon.sprite);
	if(engine::Image* frame = itemFrame.Get(); frame && battleItem->rarity)
		frame->SetSprite(battleItem->rarity->frame.sprite);
	if(ItemTypeIcon* type = itemTypeIcon.Get(); type && battleItem->rarity)
		type->Initialize(battleItem->itemType);
}



void PreferredItemEntry::SelectItem()
{
	EventManager::SelectItem(battleItem);
}



// The order of the list is the order of preference, and null places in it are skipped. This search
// counts free copies, while GetBestItem counts all owned ones.
const BattleItem* PreferredItemEntry::GetPreferredItem(const PreferredItems& preferred, const GameController& game)
{
	for(const BattleItem* item : preferred.battleItems)
		if(item && game.GetItemAvailableQuantity(item) > 0)
			return item;
	return nullptr;
}



const BattleItem* PreferredItemEntry::GetBestItem(const PreferredItems& preferred, const GameController& game)
{
	for(const BattleItem* item : preferred.battleItems)
		if(item && game.GetItemQuantity(item) > 0)
			return item;
	return nullptr;
}



PreferredItemEntry* PreferredItemEntry::Build(engine::Object* parent, float side, const ItemType* itemType)
{
	engine::RectTransform* rect = UIBuilder::Rect("PreferredItemEntry", parent, {side, side});
	engine::Object* object = rect->GetObject();
	auto* entry = object->AddComponent<PreferredItemEntry>();
	// Needed before Initialize, which compares items against this type.
	entry->itemType = itemType;
	// The slot's own frame, so that an empty suggestion still shows its place.
	engine::Image* slot = UIBuilder::Frame(rect, UIBuilder::listRow, 24.f);
	auto* button = object->AddComponent<engine::Button>();
	button->SetTargetGraphic(slot);
	button->AddListener([entry]() { entry->SelectItem(); });
	// The parts scale with the side: at 200 the icon is inset by 20, the type icon is 68 wide, the
	// check mark 80, and both sit 8 from their corners.
	entry->itemIcon = UIBuilder::Picture(UIBuilder::Fill("Icon", object, side * 0.1f), "");
	entry->itemIcon->raycastTarget = false;
	entry->itemFrame = UIBuilder::Picture(UIBuilder::Fill("Frame", object), "", false);
	entry->itemFrame->raycastTarget = false;
	entry->itemTypeIcon = ItemTypeIcon::Build(object, side * 0.34f, {1.f, 1.f}, {side * 0.04f, side * 0.04f});
	entry->itemTypeIcon->Initialize(itemType);
	engine::RectTransform* check = UIBuilder::Rect("Check", object, {side * 0.4f, side * 0.4f}, {0.f, 0.f},
		{side * 0.04f, side * 0.04f});
	UIBuilder::Picture(check, UIBuilder::check)->raycastTarget = false;
	entry->checkIcon = check->GetObject();
	check->GetObject()->SetActive(false);
	// Clears the entry at once, since the icon and frame were just made without a sprite and must
	// stay hidden until a hero is given.
	entry->Initialize(nullptr);
	return entry;
}
