/*
 * Shows one fixed ingredient of a recipe as owned against needed. Build makes the square through
 * ForgeArt and binds the tap; Initialize stores the ingredient, sets its type icon and calls
 * UpdateUI, which asks the controller for the available count every time. The entry subscribes to
 * no event, so a change in the inventory shows only after another call.
 */
#include "game/forge/CraftItemEntry.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/forge/ForgeArt.h"
#include "game/items/ItemTypeIcon.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

void CraftItemEntry::Initialize(const std::optional<ItemQuantity>& newItemQuantity)
{
	if(!newItemQuantity)
		return;
	itemQuantity = newItemQuantity;
	// A null item fails this cast as well, and UpdateUI then returns before drawing.
	if(auto* battleItem = dynamic_cast<const BattleItem*>(itemQuantity->item))
		ForgeArt::ShowType(itemTypeIcon, battleItem->itemType);
	UpdateUI();
}



void CraftItemEntry::UpdateUI()
{
	if(!itemQuantity || !itemQuantity->item)
		return;
	const GameController* controller = GameController::instance.Get();
	// No controller means zero available, so any positive requirement looks unmet.
	const int available = controller ? controller->GetItemAvailableQuantity(itemQuantity->item) : 0;
	const Item* item = itemQuantity->item;
	if(LocaleObject* text = quantityText.Get()) {
		if(auto shown = TextHandler::UpdateStringDoubleInt(LocaleObject::CurrentLanguage(), text->locale, available,
				itemQuantity->quantity))
			text->UpdateText(*shown);
		// Having exactly enough counts as enough: 5 of 5 is green, 4 of 5 keeps the default
		// colour. The icon below uses the same limit.
		if(const Globals* globals = ForgeArt::Design())
			text->UpdateColor(UIBuilder::ToColor(available < itemQuantity->quantity ? globals->defaultTextColor
				: globals->greenTextColor));
	}
	ForgeArt::ShowFrame(itemFrame.Get(), item->rarity);
	ForgeArt::ShowIcon(itemIcon.Get(), item->icon, available >= itemQuantity->quantity);
}



void CraftItemEntry::SelectCraftingItem()
{
	EventManager::SelectCraftingItem(CurrentItem);
}



const std::optional<ItemQuantity>& CraftItemEntry::Ingredient() const
{
	return itemQuantity;
}



CraftItemEntry* CraftItemEntry::Build(engine::Object* parent, const std::string& name, float side)
{
	// Clear of the ring around the entry.
	ForgeArt::Square square = ForgeArt::BuildSquare(parent, name, side, "forge.ingredient_count", 2.2f);
	auto* entry = square.root->GetObject()->AddComponent<CraftItemEntry>();
	entry->itemIcon = square.icon;
	entry->itemFrame = square.frame;
	entry->itemTypeIcon = square.typeIcon->GetObject();
	entry->quantityText = square.count;
	square.button->AddListener([entry]() { entry->SelectCraftingItem(); });
	return entry;
}
