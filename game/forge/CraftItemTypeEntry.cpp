/*
 * Shows how many free picks of one type and rarity the forge holds against the number the crafted
 * item's rarity asks for. Initialize stores the type record and the crafted item, then UpdateUI
 * recounts and redraws text, icon and plus sign together. A tap passes the stored record to
 * EventManager. The two counts are kept, so ItemsUsed and ItemsNeeded answer as of the last
 * redraw.
 */
#include "game/forge/CraftItemTypeEntry.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/forge/Forge.h"
#include "game/forge/ForgeArt.h"
#include "game/items/ItemTypeIcon.h"
#include "game/model/EventManager.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemType.h"
#include "game/model/Rarity.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

void CraftItemTypeEntry::Initialize(const ItemTypeRarity* newItemTypeRarity, const BattleItem* newSelectedItem)
{
	// Null keeps the earlier type and icon; the crafted item is replaced in either case.
	if(newItemTypeRarity) {
		itemTypeRarity = newItemTypeRarity;
		ForgeArt::ShowType(itemTypeIcon, itemTypeRarity->itemType);
		if(itemTypeRarity->itemType)
			genericItemIcon = itemTypeRarity->itemType->icon;
	}
	selectedItem = newSelectedItem;
	UpdateUI();
}



void CraftItemTypeEntry::UpdateUI()
{
	if(!itemTypeRarity)
		return;
	ForgeArt::ShowFrame(iconFrame.Get(), itemTypeRarity->rarity);
	const Forge* forge = Forge::instance.Get();
	itemsUsed = forge ? forge->GetValidTertiaryItems() : 0;
	// With no crafted item or no rarity the previous requirement remains, at first 0.
	if(selectedItem && selectedItem->rarity)
		itemsNeeded = selectedItem->rarity->craftRequirements.tertiaryItems;
	if(LocaleObject* text = quantityText.Get())
		if(auto shown = TextHandler::UpdateStringDoubleInt(LocaleObject::CurrentLanguage(), text->locale, itemsUsed,
				itemsNeeded))
			text->UpdateText(*shown);
	// Only an exact match is complete: with 2 needed, 1 pick shows the plus, 2 hide it, and 3
	// would show it again.
	const bool complete = itemsUsed == itemsNeeded;
	ForgeArt::ShowIcon(iconImage.Get(), genericItemIcon, complete);
	if(const Globals* globals = ForgeArt::Design())
		if(LocaleObject* text = quantityText.Get())
			text->UpdateColor(UIBuilder::ToColor(complete ? globals->greenTextColor : globals->defaultTextColor));
	if(engine::Object* plus = plusIcon.Get())
		plus->SetActive(!complete);
}



void CraftItemTypeEntry::SelectItemType()
{
	if(itemTypeRarity)
		EventManager::SelectedItemTypeRarity(itemTypeRarity);
}



int CraftItemTypeEntry::ItemsUsed() const
{
	return itemsUsed;
}



int CraftItemTypeEntry::ItemsNeeded() const
{
	return itemsNeeded;
}



CraftItemTypeEntry* CraftItemTypeEntry::Build(engine::Object* parent, const std::string& name, float side)
{
	ForgeArt::Square square = ForgeArt::BuildSquare(parent, name, side, "forge.ingredient_count", 2.2f);
	auto* entry = square.root->GetObject()->AddComponent<CraftItemTypeEntry>();
	entry->iconImage = square.icon;
	entry->iconFrame = square.frame;
	entry->itemTypeIcon = square.typeIcon->GetObject();
	entry->quantityText = square.count;
	// Sits in the corner and ignores raycasts, leaving the tap to the square beneath it.
	engine::RectTransform* plus = UIBuilder::Rect("Plus", square.root->GetObject(), {side * 0.4f, side * 0.4f},
		{1.f, 0.f}, {-side * 0.15f, side * 0.15f});
	UIBuilder::Picture(plus, "art/ui/button_plus.svg")->raycastTarget = false;
	entry->plusIcon = plus->GetObject();
	square.button->AddListener([entry]() { entry->SelectItemType(); });
	return entry;
}
