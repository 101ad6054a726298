/*
 * Shows one equipment slot in either of two states, a worn item in full colour or a dimmed
 * placeholder with the slot's type. Build makes the pictures and the button and starts the slot
 * empty; Initialize then switches between the states whenever the worn item changes. SetItemType
 * feeds the empty state, and a tap reports the item's collection record rather than the item
 * itself.
 */
#include "game/armory/EquippedItemEntry.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/armory/ArmoryLook.h"
#include "game/model/CollectionItem.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Item.h"
#include "game/model/ItemType.h"
#include "game/model/Rarity.h"
#include "game/ui/UIBuilder.h"

namespace {
	constexpr engine::Color dimmed = {1.f, 1.f, 1.f, 0.35f};
	constexpr engine::Color normal = {1.f, 1.f, 1.f, 1.f};
	constexpr const char* emptyFrame = "art/frames/common.svg";
}



void EquippedItemEntry::Initialize(const BattleItem* newItem)
{
	item = newItem;
	// The old record goes first, so an emptied slot cannot open the tooltip of the item it held
	// before.
	collectionItem.reset();
	engine::Image* icon = itemIcon.Get();
	engine::Image* frame = itemFrame.Get();
	engine::Image* type = itemTypeIcon.Get();
	if(!item) {
		ArmoryLook::Show(itemIcon, false);
		if(frame) {
			frame->SetSprite(emptyFrame);
			frame->color = dimmed;
		}
		if(type) {
			type->SetSprite(itemType ? itemType->icon.sprite : std::string());
			type->color = dimmed;
			// A slot with no type yet hides the icon instead of showing a blank picture.
			ArmoryLook::Show(itemTypeIcon, itemType != nullptr);
		}
		return;
	}
	// An item without a collection record is still drawn, but SelectItem ignores taps on it.
	if(const GameController* game = GameController::instance.Get())
		collectionItem = game->GetCollectionItem(item);
	if(icon) {
		icon->SetSprite(item->icon.sprite);
		ArmoryLook::Show(itemIcon, true);
	}
	if(frame) {
		frame->SetSprite(item->rarity ? item->rarity->frame.sprite : std::string(emptyFrame));
		frame->color = normal;
	}
	if(type && item->itemType) {
		type->SetSprite(item->itemType->icon.sprite);
		type->color = normal;
		ArmoryLook::Show(itemTypeIcon, true);
	}
}



void EquippedItemEntry::SetItemType(const ItemType* newItemType)
{
	itemType = newItemType;
	// A worn item shows its own type icon, so only an empty slot is redrawn; otherwise the new
	// type waits until the slot empties.
	if(!item)
		Initialize(nullptr);
}



void EquippedItemEntry::EquipItem()
{
	engine::Log::Info("EquippedItemEntry - EquipItem");
	// The name must match the punch tween that Build adds to this same object.
	ArmoryLook::Restart("equip", GetObject());
}



void EquippedItemEntry::SelectItem()
{
	if(item && collectionItem)
		EventManager::SelectCollectionItem(collectionItem.get());
}



EquippedItemEntry* EquippedItemEntry::Build(engine::Object* parent, float side)
{
	engine::RectTransform* rect = UIBuilder::Rect("EquippedItemEntry", parent, {side, side});
	engine::Object* object = rect->GetObject();
	auto* entry = object->AddComponent<EquippedItemEntry>();
	// Sizes scale with the side: at 100 the icon is inset by 10 and the type icon is 42 square,
	// offset by 8.
	entry->itemIcon = UIBuilder::Picture(UIBuilder::Fill("Icon", object, side * 0.1f), "");
	entry->itemFrame = UIBuilder::Picture(UIBuilder::Fill("Frame", object), emptyFrame, false);
	entry->itemTypeIcon = UIBuilder::Picture(UIBuilder::Rect("ItemTypeIcon", object, {side * 0.42f, side * 0.42f},
		{1.f, 1.f}, {side * 0.08f, side * 0.08f}), "");
	entry->itemTypeIcon->raycastTarget = false;
	entry->itemIcon->raycastTarget = false;
	auto* button = object->AddComponent<engine::Button>();
	button->SetTargetGraphic(entry->itemFrame.Get());
	button->AddListener([entry]() { entry->SelectItem(); });
	object->AddComponent<engine::Tween>(engine::TweenSettings::PunchScale("equip", {0.35f, 0.35f}, 0.4f));
	// This comes last because it draws through the handles set above.
	entry->Initialize(nullptr);
	return entry;
}
