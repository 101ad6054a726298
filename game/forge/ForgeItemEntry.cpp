/*
 * Shows one element of the disassembly queue as a square and turns a tap on it into a deselect
 * event. Build wires the widgets, Initialize stores a copy of the element and fills the pictures,
 * and UpdateUI writes the count from that copy. The row doesn't change the queue itself, so a new
 * count reaches it through another Initialize.
 */
#include "game/forge/ForgeItemEntry.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/forge/ForgeArt.h"
#include "game/items/ItemTypeIcon.h"
#include "game/model/EventManager.h"
#include "game/model/Item.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"

void ForgeItemEntry::OnEnable()
{
	subscriptions += EventManager::OnQuantityUpdate.Subscribe(this, &ForgeItemEntry::UpdateUI);
	subscriptions += EventManager::OnItemDisassembledQuantitiesUpdated.Subscribe(this, &ForgeItemEntry::UpdateUI);
}



void ForgeItemEntry::OnDisable()
{
	// Dropping the connections here keeps a hidden row from reacting, and from subscribing twice
	// when it is shown again.
	subscriptions.DisconnectAll();
}



void ForgeItemEntry::Initialize(const ItemQuantity& newItemQuantity)
{
	itemQuantity = newItemQuantity;
	if(const Item* item = itemQuantity->item) {
		ForgeArt::ShowIcon(itemIcon.Get(), item->icon, true);
		ForgeArt::ShowFrame(itemFrame.Get(), item->rarity);
		ForgeArt::ShowType(itemTypeIcon, item->itemType);
	}
	UpdateUI();
}



void ForgeItemEntry::UpdateUI()
{
	// A pooled row can hear an event before it has been given an item.
	if(!itemQuantity)
		return;
	if(LocaleObject* text = quantityText.Get())
		if(auto shown = TextHandler::UpdateStringSingleInt(LocaleObject::CurrentLanguage(), text->locale,
				itemQuantity->quantity))
			text->UpdateText(*shown);
}



void ForgeItemEntry::SelectItem()
{
	EventManager::DeselectItem(battleItem());
}



const BattleItem* ForgeItemEntry::battleItem() const
{
	return itemQuantity ? dynamic_cast<const BattleItem*>(itemQuantity->item) : nullptr;
}



int ForgeItemEntry::Queued() const
{
	return itemQuantity ? itemQuantity->quantity : 0;
}



ForgeItemEntry* ForgeItemEntry::Build(engine::Object* parent, float side)
{
	// A drop of 1 puts the count its full height lower, clear of the picture.
	ForgeArt::Square square = ForgeArt::BuildSquare(parent, "ForgeItemEntry", side, "widget.item.quantity", 1.f);
	auto* entry = square.root->GetObject()->AddComponent<ForgeItemEntry>();
	entry->itemIcon = square.icon;
	entry->itemFrame = square.frame;
	entry->itemTypeIcon = square.typeIcon->GetObject();
	entry->quantityText = square.count;
	square.button->AddListener([entry]() { entry->SelectItem(); });
	return entry;
}
