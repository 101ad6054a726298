/*
 * Builds the replace popup from code and drives it while it is shown. Build runs first: it makes
 * the tree of labels, entries and buttons and stores them on the component. Initialize then fills
 * them for one pair of items, which is kept in currentItem and newItem for the taps that follow.
 * The taps change no state but send the kept items out through EventManager. A confirmed
 * replacement sends its event and closes the popup, and it cannot be repeated until Initialize
 * runs again.
 */
#include "game/armory/PopupReplaceItem.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/armory/ArmoryLook.h"
#include "game/armory/ArmoryRules.h"
#include "game/items/ItemEntry.h"
#include "game/model/EventManager.h"
#include "game/model/Item.h"
#include "game/model/ItemType.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <string>

namespace {
	constexpr float windowWidth = 920.f;
	constexpr float innerWidth = 780.f;
	constexpr float entrySide = 220.f;

	// Anchor and pivot are both at the top centre of the parent, so x is the offset of the entry's
	// middle from the parent's middle, and y the gap above it. The popup shows single items, hence
	// no quantity part.
	ItemEntry* Entry(engine::Object* parent, const char* name, float x, float y)
	{
		ItemEntry::Parts parts;
		parts.quantity = false;
		ItemEntry* entry = ItemEntry::Build(parent, entrySide, parts);
		entry->GetObject()->SetName(name);
		engine::RectTransform* rect = engine::RectTransform::Of(entry->GetObject());
		rect->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
		rect->pivot = {0.5f, 0.f};
		rect->anchoredPosition = {x, y};
		// A tap asks for the tooltip, never for another purchase.
		entry->EnableSelect(false, true);
		return entry;
	}
}



void PopupReplaceItem::Initialize(const BattleItem* item1, const BattleItem* item2)
{
	currentItem = item1;
	newItem = item2;
	// This is the one place that re-arms the Replace button, so a popup that is shown again must
	// go through Initialize first.
	equipRequested = false;
	const Language* language = LocaleObject::CurrentLanguage();
	// A missing item or item type gives a null type name, and the texts are still refreshed with
	// it.
	const LocaleText* typeName = currentItem && currentItem->itemType ? currentItem->itemType->singularName : nullptr;
	// Both texts are formatted from their own locale entry, not from the string on display, so the
	// type name goes in afresh on every fill. A failed lookup gives an empty string.
	for(LocaleObject* text : {titleText.Get(), bodyText.Get()})
		if(text)
			text->UpdateText(TextHandler::UpdateSingleString(language, text->locale, typeName).value_or(std::string()));
	// A null item skips its entry, which then keeps what it showed before.
	if(ItemEntry* entry = currentItemEntry.Get(); entry && currentItem)
		entry->Initialize(static_cast<const Item*>(currentItem));
	if(ItemEntry* entry = newItemEntry.Get(); entry && newItem)
		entry->Initialize(static_cast<const Item*>(newItem));
	// Set again after the fill, on both entries, whether or not they were just refilled.
	for(ItemEntry* entry : {currentItemEntry.Get(), newItemEntry.Get()})
		if(entry)
			entry->EnableSelect(false, true);
	if(LocaleObject* cost = costText.Get())
		cost->UpdateText(TextHandler::UpdateStringSingleInt(language, cost->locale, ArmoryRules::EquipCost(newItem))
			.value_or(std::string()));
}



void PopupReplaceItem::SelectCurrentItem()
{
	// Only the item is sent; the popup stays open, as it does for the new item below.
	if(currentItem)
		EventManager::DeselectItem(currentItem);
}



void PopupReplaceItem::SelectNewItem()
{
	if(newItem)
		EventManager::DeselectItem(newItem);
}



void PopupReplaceItem::EquipItem()
{
	// Stops a second tap from buying twice, and a confirmation when there is nothing to buy.
	if(equipRequested || !newItem)
		return;
	// Raised before the event goes out, so that a handler leading back here already finds the
	// request made.
	equipRequested = true;
	EventManager::ConfirmEquipItem(newItem);
	ClosePopup();
}



engine::Object* PopupReplaceItem::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupReplaceItem", parent);
	engine::Object* object = root->GetObject();
	// The component is added before the children because the button listeners below capture its
	// pointer and the labels are stored in its handles.
	auto* popup = object->AddComponent<PopupReplaceItem>();
	UIBuilder::AddPopupTweens(object);
	engine::RectTransform* window = UIBuilder::Rect("Window", object, {windowWidth, 1040.f});
	UIBuilder::Frame(window, UIBuilder::popupFrame);
	engine::Object* frame = window->GetObject();

	// The blocks are placed by hand, each with its offset from the window's top: title 40 (height
	// 90), body 150 (170), items 350 (280), price 680 (90). Growing one means moving those under
	// it; the body, for example, ends at 320, 30 above the items. The Replace button hangs from
	// the bottom edge instead.
	engine::RectTransform* title = UIBuilder::Rect("Title", frame, {innerWidth - 140.f, 90.f}, {0.5f, 0.f},
		{0.f, 40.f});
	popup->titleText = UIBuilder::OneLine(UIBuilder::Label("Text", title->GetObject(),
		UIBuilder::FindText("armory.replace.title"), 60.f, UIBuilder::darkText));
	engine::RectTransform* close = UIBuilder::Rect("CloseButton", frame, {110.f, 110.f}, {1.f, 0.f}, {20.f, -20.f});
	UIBuilder::Button(close, UIBuilder::closeButton, nullptr, nullptr, false)->AddListener([popup]() {
		popup->ClosePopup();
	});
	engine::RectTransform* body = UIBuilder::Rect("Body", frame, {innerWidth, 170.f}, {0.5f, 0.f}, {0.f, 150.f});
	popup->bodyText = UIBuilder::Label("Text", body->GetObject(), UIBuilder::FindText("armory.replace.body"), 40.f,
		UIBuilder::darkText);
	// The label's own font size becomes the upper limit, so a long translation can shrink down to
	// 26 to fit the box, but never grows past the design size.
	if(auto* text = popup->bodyText->GetObject()->GetComponent<engine::Text>()) {
		text->autoSize = true;
		text->maxSize = text->fontSize;
		text->minSize = 26.f;
	}

	// The worn item, an arrow, the new one, on a dark inset.
	engine::RectTransform* inset = UIBuilder::Rect("Items", frame, {innerWidth, entrySide + 60.f}, {0.5f, 0.f},
		{0.f, 350.f});
	UIBuilder::Frame(inset, UIBuilder::panel, 36.f)->raycastTarget = false;
	// With a side of 220, the entries span -330 to -110 and 110 to 330 around the middle, which
	// leaves a gap of 220 for the arrow of 120. The offset of 30 matches the 60 added to the
	// inset's height.
	ItemEntry* current = Entry(inset->GetObject(), "CurrentItemEntry", -220.f, 30.f);
	ItemEntry* next = Entry(inset->GetObject(), "NewItemEntry", 220.f, 30.f);
	popup->currentItemEntry = current;
	popup->newItemEntry = next;
	engine::RectTransform* arrow = UIBuilder::Rect("Arrow", inset->GetObject(), {120.f, 120.f});
	// The picture is the back button's, so a negative x scale mirrors it to point from the worn
	// item to the new one.
	arrow->localScale = {-1.f, 1.f};
	UIBuilder::Picture(arrow, UIBuilder::backButton)->raycastTarget = false;

	// The price of the new item and the Replace button.
	engine::RectTransform* cost = UIBuilder::Rect("Cost", frame, {260.f, 90.f}, {0.5f, 0.f}, {0.f, 680.f});
	UIBuilder::Frame(cost, "art/ui/currency_chip.svg", 34.f)->raycastTarget = false;
	engine::RectTransform* costInner = UIBuilder::Rect("Amount", cost->GetObject(), {230.f, 76.f});
	popup->costText = ArmoryLook::TokenPrice(costInner, 46.f, UIBuilder::lightText);
	engine::RectTransform* equip = UIBuilder::Rect("ReplaceButton", frame, {560.f, 140.f}, {0.5f, 1.f}, {0.f, -40.f});
	popup->equipButton = UIBuilder::Button(equip, UIBuilder::primaryButton, UIBuilder::FindText("armory.replace.confirm"));
	popup->equipButton->AddListener([popup]() { popup->EquipItem(); });
	return object;
}
