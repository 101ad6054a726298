/*
 * Builds one inactive row and fills it from a shared quantity record. Build makes the picture,
 * type icon, check mark and quantity label and hooks the button to SelectItem. Initialize stores
 * the record and its item, which ShowCheckIcon and SelectItem then read, so it has to run before
 * either is of use. It also picks the icon sprite afresh, so a check mark that should grey the
 * icon must be shown after it.
 */
#include "game/armory/ArmoryItemEntry.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/armory/ArmoryLook.h"
#include "game/items/ItemTypeIcon.h"
#include "game/model/EventManager.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/Rarity.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <string>
#include <utility>



void ArmoryItemEntry::Initialize(std::shared_ptr<ItemQuantity> newItemQuantity)
{
	if(!newItemQuantity)
		return;
	itemQuantity = std::move(newItemQuantity);
	item = itemQuantity->item;
	// The type icon needs a BattleItem. A null item or another kind of item makes the cast give
	// null, and the type icon is hidden.
	const auto* battleItem = dynamic_cast<const BattleItem*>(item);
	if(ItemTypeIcon* type = itemTypeIcon.Get()) {
		ArmoryLook::Show(type->GetObject(), battleItem != nullptr);
		if(battleItem)
			type->Initialize(battleItem->itemType);
	}
	const int available = itemQuantity->AvailableQuantity();
	// Zero or fewer free copies give the disabled sprite; one copy is enough for the normal one.
	if(engine::Image* picture = icon.Get(); picture && item)
		picture->SetSprite(available <= 0 ? item->icon.disabledSprite : item->icon.sprite);
	if(engine::Image* rim = frame.Get(); rim && item && item->rarity)
		rim->SetSprite(item->rarity->frame.sprite);
	if(LocaleObject* text = quantityText.Get())
		text->UpdateText(TextHandler::UpdateStringSingleInt(LocaleObject::CurrentLanguage(), text->locale, available)
			.value_or(std::string()));
}



void ArmoryItemEntry::ShowCheckIcon(bool shown)
{
	ArmoryLook::Show(checkIcon, shown);
	// Hiding the check leaves the sprite as it is; Initialize is what chooses the normal sprite
	// again.
	if(shown)
		if(engine::Image* picture = icon.Get(); picture && item)
			picture->SetSprite(item->icon.disabledSprite);
}



void ArmoryItemEntry::SelectItem()
{
	EventManager::SelectItem(item);
}



ArmoryItemEntry* ArmoryItemEntry::Build(engine::Object* parent, float side)
{
	// The extra 44 units hold the quantity strip: a side of 140 gives a row of 140 by 184.
	engine::RectTransform* rect = UIBuilder::Rect("ArmoryItemEntry", parent, {side, side + 44.f});
	engine::Object* object = rect->GetObject();
	auto* entry = object->AddComponent<ArmoryItemEntry>();
	engine::RectTransform* picture = UIBuilder::Rect("Picture", object, {side, side}, {0.5f, 0.f});
	entry->icon = UIBuilder::Picture(UIBuilder::Fill("Icon", picture->GetObject(), side * 0.1f), "");
	entry->frame = UIBuilder::Picture(UIBuilder::Fill("Frame", picture->GetObject()), "", false);
	// The frame covers the whole picture, so it stays out of raycasts and a tap reaches the
	// button's graphic beneath it.
	entry->frame->raycastTarget = false;
	auto* button = picture->GetObject()->AddComponent<engine::Button>();
	button->SetTargetGraphic(entry->icon.Get());
	button->AddListener([entry]() { entry->SelectItem(); });
	entry->itemTypeIcon = ItemTypeIcon::Build(picture->GetObject(), side * 0.34f, {1.f, 1.f},
		{side * 0.04f, side * 0.04f});
	engine::RectTransform* check = UIBuilder::Rect("Check", picture->GetObject(), {side * 0.4f, side * 0.4f},
		{0.f, 0.f}, {side * 0.04f, side * 0.04f});
	UIBuilder::Picture(check, UIBuilder::check)->raycastTarget = false;
	entry->checkIcon = check->GetObject();
	check->GetObject()->SetActive(false);
	engine::RectTransform* quantity = UIBuilder::Rect("Quantity", object, {side, 44.f}, {0.5f, 1.f});
	entry->quantityText = UIBuilder::OneLine(UIBuilder::Label("Text", quantity->GetObject(),
		UIBuilder::FindText("armory.owned.free"), 34.f, UIBuilder::lightText));
	object->SetActive(false);
	return entry;
}
