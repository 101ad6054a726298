/*
 * Draws the forge's ingredient squares and the rows of its disassembly queue. The three entry
 * classes share BuildSquare for their widgets and ShowIcon, ShowFrame and ShowType for the
 * artwork; each Build adds its component to the square, keeps the widgets as handles and binds the
 * tap. Initialize stores what to show and calls UpdateUI, which redraws the count. A tap changes
 * no count here but goes out through EventManager. ForgeItemEntry subscribes to quantity events
 * while enabled, whereas the two ingredient entries redraw only when Initialize or UpdateUI is
 * called on them.
 */
#include "game/forge/CraftEntries.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/forge/Forge.h"
#include "game/items/ItemTypeIcon.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemType.h"
#include "game/model/Rarity.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

namespace {
	constexpr int iconPixels = 192;
	constexpr engine::Color white = {1.f, 1.f, 1.f, 1.f};
	constexpr engine::Color greyTint = {0.45f, 0.45f, 0.45f, 1.f};

	engine::Color ToColor(const Color& color)
	{
		return {color.r, color.g, color.b, color.a};
	}

	// Null while there is no controller; callers then leave the text colour as it is.
	const Globals* Design()
	{
		const GameController* controller = GameController::instance.Get();
		return controller ? controller->globals : nullptr;
	}

	// The normal or the disabled picture of an icon, greyed when it has no disabled one.
	void ShowIcon(engine::Image* image, const Icon& icon, bool enabled)
	{
		// An icon without a sprite leaves the image exactly as it was, including whether it is
		// enabled.
		if(!image || icon.sprite.empty())
			return;
		image->SetEnabled(true);
		// A disabled picture of its own is drawn untinted; without one the normal sprite is
		// darkened to 0.45 instead. Both branches set the colour, since the image is reused and an
		// earlier grey would otherwise stick to the next icon.
		if(!enabled && !icon.disabledSprite.empty()) {
			image->SetSprite(icon.disabledSprite, iconPixels, iconPixels);
			image->color = white;
		}
		else {
			image->SetSprite(icon.sprite, iconPixels, iconPixels);
			image->color = enabled ? white : greyTint;
		}
	}

	void ShowFrame(engine::Image* frame, const Rarity* rarity)
	{
		if(!frame)
			return;
		// Switched off when there is no rarity or no frame art, so that a frame drawn for an
		// earlier item does not linger.
		frame->SetEnabled(rarity && !rarity->frame.sprite.empty());
		if(rarity && !rarity->frame.sprite.empty())
			frame->SetSprite(rarity->frame.sprite, iconPixels, iconPixels);
	}

	void ShowType(const engine::Handle<engine::Object>& typeIcon, const ItemType* itemType)
	{
		if(engine::Object* object = typeIcon.Get())
			if(auto* icon = object->GetComponent<ItemTypeIcon>())
				icon->Initialize(itemType);
	}

	// The square every entry of this file is drawn in: icon, frame, type
	// icon and the count under it; the whole square takes the tap.
	struct Square {
		// Plain pointers, meant to last for one Build call; the entries hold on to the widgets
		// through handles.
		engine::RectTransform* root;
		engine::Image* icon;
		engine::Image* frame;
		ItemTypeIcon* typeIcon;
		LocaleObject* count;
		engine::Button* button;
	};

	// The count sits under the square, lower by `drop` of its own height.
	Square BuildSquare(engine::Object* parent, const std::string& name, float side, const char* countText,
		float drop)
	{
		Square square{};
		square.root = UIBuilder::Rect(name, parent, {side, side});
		// Fully transparent, there only to catch taps over the whole square. The icon, frame and
		// count chip give up their raycasts so that they don't take the tap in its place.
		engine::Image* hitArea = UIBuilder::Plain(square.root, {1.f, 1.f, 1.f, 0.f});
		square.icon = UIBuilder::Picture(UIBuilder::Fill("Icon", square.root->GetObject(), side * 0.08f), "");
		square.icon->raycastTarget = false;
		square.frame = UIBuilder::Picture(UIBuilder::Fill("Frame", square.root->GetObject()), "", false);
		square.frame->raycastTarget = false;
		// Stays off until ShowFrame gets a rarity that has frame art.
		square.frame->SetEnabled(false);
		const float mark = side * 0.3f;
		square.typeIcon = ItemTypeIcon::Build(square.root->GetObject(), mark, {0.f, 0.f}, {mark * 0.6f, mark * 0.6f});
		square.typeIcon->GetObject()->SetActive(false);
		// The unit for the chip's size and its offset. With a side of 200 it is 60: the chip is
		// 160 by 84, and a `drop` of 2.2 moves it down by 132, a `drop` of 1 by 60.
		const float textHeight = side * 0.3f;
		// On a dark chip under the square.
		engine::RectTransform* count = UIBuilder::Rect("Quantity", square.root->GetObject(),
			{side * 0.8f, textHeight * 1.4f}, {0.5f, 1.f}, {0.f, textHeight * drop});
		UIBuilder::Frame(count, "art/ui/currency_chip.svg", textHeight * 0.6f)->raycastTarget = false;
		square.count = UIBuilder::Label("Text", count->GetObject(), UIBuilder::FindText(countText), textHeight * 0.75f,
			UIBuilder::lightText);
		square.button = square.root->GetObject()->AddComponent<engine::Button>();
		square.button->SetTargetGraphic(hitArea);
		return square;
	}
}



void CraftItemEntry::Initialize(const std::optional<ItemQuantity>& newItemQuantity)
{
	if(!newItemQuantity)
		return;
	itemQuantity = newItemQuantity;
	// The cast gives null for a null item too, so no separate check is needed before the type
	// icon.
	if(auto* battleItem = dynamic_cast<const BattleItem*>(itemQuantity->item))
		ShowType(itemTypeIcon, battleItem->itemType);
	UpdateUI();
}



void CraftItemEntry::UpdateUI()
{
	if(!itemQuantity || !itemQuantity->item)
		return;
	const GameController* controller = GameController::instance.Get();
	// Without a controller nothing counts as owned, so any positive requirement is drawn as unmet.
	const int available = controller ? controller->GetItemAvailableQuantity(itemQuantity->item) : 0;
	const Item* item = itemQuantity->item;
	if(LocaleObject* text = quantityText.Get()) {
		if(auto shown = TextHandler::UpdateStringDoubleInt(LocaleObject::CurrentLanguage(), text->locale, available,
				itemQuantity->quantity))
			text->UpdateText(*shown);
		// Colour and icon follow the same rule: 3 of 3 is green with the normal icon, 2 of 3 takes
		// the default colour and the disabled look. Change both tests together.
		if(const Globals* globals = Design())
			text->UpdateColor(ToColor(available < itemQuantity->quantity ? globals->defaultTextColor
				: globals->greenTextColor));
	}
	ShowFrame(itemFrame.Get(), item->rarity);
	ShowIcon(itemIcon.Get(), item->icon, available >= itemQuantity->quantity);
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
	Square square = BuildSquare(parent, name, side, "forge.ingredient_count", 2.2f);
	auto* entry = square.root->GetObject()->AddComponent<CraftItemEntry>();
	entry->itemIcon = square.icon;
	entry->itemFrame = square.frame;
	entry->itemTypeIcon = square.typeIcon->GetObject();
	entry->quantityText = square.count;
	square.button->AddListener([entry]() { entry->SelectCraftingItem(); });
	return entry;
}



void CraftItemTypeEntry::Initialize(const ItemTypeRarity* newItemTypeRarity, const BattleItem* newSelectedItem)
{
	// A null record keeps the type shown so far, while the crafted item below is replaced even by
	// null. A caller can therefore change the item alone.
	if(newItemTypeRarity) {
		itemTypeRarity = newItemTypeRarity;
		ShowType(itemTypeIcon, itemTypeRarity->itemType);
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
	ShowFrame(iconFrame.Get(), itemTypeRarity->rarity);
	const Forge* forge = Forge::instance.Get();
	// The forge holds the picks; the entry only asks for their number, and takes zero when there
	// is no forge.
	itemsUsed = forge ? forge->GetValidTertiaryItems() : 0;
	// Without a crafted item or its rarity the last requirement stands; it is 0 until one has been
	// read.
	if(selectedItem && selectedItem->rarity)
		itemsNeeded = selectedItem->rarity->craftRequirements.tertiaryItems;
	if(LocaleObject* text = quantityText.Get())
		if(auto shown = TextHandler::UpdateStringDoubleInt(LocaleObject::CurrentLanguage(), text->locale, itemsUsed,
				itemsNeeded))
			text->UpdateText(*shown);
	// Exact equality, not "at least". With 3 needed, 2 picks leave the icon disabled and the plus
	// visible, 3 turn the text green and hide the plus, and 4 would count as incomplete again. 0
	// of 0 is complete.
	const bool complete = itemsUsed == itemsNeeded;
	ShowIcon(iconImage.Get(), genericItemIcon, complete);
	if(const Globals* globals = Design())
		if(LocaleObject* text = quantityText.Get())
			text->UpdateColor(ToColor(complete ? globals->greenTextColor : globals->defaultTextColor));
	if(engine::Object* plus = plusIcon.Get())
		plus->SetActive(!complete);
}



void CraftItemTypeEntry::SelectItemType()
{
	// Before the first record arrives a tap does nothing.
	if(itemTypeRarity)
		EventManager::SelectedItemTypeRarity(itemTypeRarity);
}



int CraftItemTypeEntry::ItemsUsed() const
{
	// The count from the last UpdateUI, not a fresh one from the forge; the same holds for
	// ItemsNeeded.
	return itemsUsed;
}



int CraftItemTypeEntry::ItemsNeeded() const
{
	return itemsNeeded;
}



CraftItemTypeEntry* CraftItemTypeEntry::Build(engine::Object* parent, const std::string& name, float side)
{
	Square square = BuildSquare(parent, name, side, "forge.ingredient_count", 2.2f);
	auto* entry = square.root->GetObject()->AddComponent<CraftItemTypeEntry>();
	entry->iconImage = square.icon;
	entry->iconFrame = square.frame;
	entry->itemTypeIcon = square.typeIcon->GetObject();
	entry->quantityText = square.count;
	// Two fifths of the side, moved in from the corner by 0.15 of it: 80 wide and 30 in for a side
	// of 200. It takes no raycasts, so a tap on the plus still opens the picker through the
	// square's button.
	engine::RectTransform* plus = UIBuilder::Rect("Plus", square.root->GetObject(), {side * 0.4f, side * 0.4f},
		{1.f, 0.f}, {-side * 0.15f, side * 0.15f});
	UIBuilder::Picture(plus, "art/ui/button_plus.svg")->raycastTarget = false;
	entry->plusIcon = plus->GetObject();
	square.button->AddListener([entry]() { entry->SelectItemType(); });
	return entry;
}



void ForgeItemEntry::OnEnable()
{
	// Both connections go into one list, so OnDisable can drop them together.
	subscriptions += EventManager::OnQuantityUpdate.Subscribe(this, &ForgeItemEntry::UpdateUI);
	subscriptions += EventManager::OnItemDisassembledQuantitiesUpdated.Subscribe(this, &ForgeItemEntry::UpdateUI);
}



void ForgeItemEntry::OnDisable()
{
	subscriptions.DisconnectAll();
}



void ForgeItemEntry::Initialize(const ItemQuantity& newItemQuantity)
{
	// The row keeps its own copy of the record, and UpdateUI and Queued read the count from that
	// copy.
	itemQuantity = newItemQuantity;
	if(const Item* item = itemQuantity->item) {
		// A queued item has no requirement to meet, so its icon is drawn as enabled whatever the
		// count.
		ShowIcon(itemIcon.Get(), item->icon, true);
		ShowFrame(itemFrame.Get(), item->rarity);
		ShowType(itemTypeIcon, item->itemType);
	}
	UpdateUI();
}



void ForgeItemEntry::UpdateUI()
{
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
	// Null before Initialize, and for an item that is not a BattleItem.
	return itemQuantity ? dynamic_cast<const BattleItem*>(itemQuantity->item) : nullptr;
}



int ForgeItemEntry::Queued() const
{
	return itemQuantity ? itemQuantity->quantity : 0;
}



ForgeItemEntry* ForgeItemEntry::Build(engine::Object* parent, float side)
{
	// This text takes a single number, as UpdateUI fills in only the queued count; the ingredient
	// entries use one that takes two.
	Square square = BuildSquare(parent, "ForgeItemEntry", side, "widget.item.quantity", 1.f);
	auto* entry = square.root->GetObject()->AddComponent<ForgeItemEntry>();
	entry->itemIcon = square.icon;
	entry->itemFrame = square.frame;
	entry->itemTypeIcon = square.typeIcon->GetObject();
	entry->quantityText = square.count;
	square.button->AddListener([entry]() { entry->SelectItem(); });
	return entry;
}
