/*
 * Shows one reward in a popup: its picture, quantity, name and, when known, rarity and type. Build
 * creates the window and wires the taps; Initialize stores the reward and fills the widgets from
 * it. The stored reward is what SelectItem later reads when the picture is tapped and what
 * ShownReward hands out, so Initialize has to run before either has anything to give.
 */
#include "game/inventory/PopupShardItemOpened.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/InventoryArt.h"
#include "game/items/ItemTypeIcon.h"
#include "game/model/EventManager.h"
#include "game/model/Item.h"
#include "game/model/ItemType.h"
#include "game/model/Rarity.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>

using namespace InventoryArt;



void PopupShardItemOpened::Initialize(const Reward& newReward)
{
	// The reward is copied into the optional, so the caller's object need not outlive this call.
	// It is stored even when its item is null, in which case the widgets stay unchanged and
	// SelectItem does nothing.
	reward = newReward;
	const Item* item = reward->item;
	if(!item)
		return;
	const Language* language = LocaleObject::CurrentLanguage();
	// The item's runtime type decides which of two name labels is used. They share one rectangle,
	// so one is switched off whenever the other is switched on.
	const bool shard = dynamic_cast<const ItemShard*>(item) != nullptr;
	ShowText(nameText, !shard);
	ShowText(shardsNameText, shard);
	// Without a rarity the name falls back to the dark text colour, so a colour left by an earlier
	// reward does not remain.
	const engine::Color color = item->rarity ? UIBuilder::ToColor(item->rarity->color) : UIBuilder::darkText;
	if(LocaleObject* name = shard ? shardsNameText.Get() : nameText.Get()) {
		// The shard label has its own localized text into which the name is inserted; the plain
		// label was built without a text and takes the name directly.
		if(shard)
			Write(shardsNameText, TextHandler::UpdateSingleString(language, name->locale, item->itemName));
		else
			name->UpdateText(item->itemName);
		name->UpdateColor(color);
	}
	// The line needs both names, so it is hidden if either rarity or type is missing. This also
	// guards the two dereferences below.
	const bool typed = item->rarity && item->itemType;
	ShowText(rarityText, typed);
	if(LocaleObject* rarity = rarityText.Get(); rarity && typed) {
		Write(rarityText, TextHandler::UpdateDoubleString(language, rarity->locale, item->rarity->rarityName,
			item->itemType->singularName));
		rarity->UpdateColor(color);
	}
	if(LocaleObject* quantity = quantityText.Get())
		Write(quantityText, TextHandler::UpdateStringSingleInt(language, quantity->locale, reward->quantity));
	ShowArt(itemIcon.Get(), itemFrame.Get(), item);
	ShowType(itemTypeIcon, item->itemType);
}



// Passes the tapped reward on as an event. Currencies are recognised by runtime type and have
// their own event; other items go out through SelectItem.
void PopupShardItemOpened::SelectItem()
{
	if(!reward || !reward->item)
		return;
	if(auto* currency = dynamic_cast<const Currency*>(reward->item))
		EventManager::SelectCurrency(currency);
	else
		EventManager::SelectItem(reward->item);
}



// Returns a reference to the member, empty until the first Initialize; a later Initialize changes
// what it refers to.
const std::optional<Reward>& PopupShardItemOpened::ShownReward() const
{
	return reward;
}



engine::Object* PopupShardItemOpened::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupShardItemOpened", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupShardItemOpened>();
	UIBuilder::AddPopupTweens(object);
	engine::RectTransform* window = UIBuilder::Rect("Window", object, {860.f, 900.f});
	UIBuilder::Frame(window, UIBuilder::popupFrame);
	engine::Object* frame = window->GetObject();
	engine::RectTransform* title = UIBuilder::Rect("Title", frame, {720.f, 90.f}, {0.5f, 0.f}, {0.f, 60.f});
	UIBuilder::OneLine(UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("inventory.reward.title"), 60.f,
		UIBuilder::darkText), 30.f);
	engine::RectTransform* box = UIBuilder::Rect("Item", frame, {280.f, 280.f}, {0.5f, 0.f}, {0.f, 180.f});
	// The picture starts without an image, and neither it nor the frame takes pointer hits,
	// leaving those to the tap area added below.
	popup->itemIcon = UIBuilder::Picture(UIBuilder::Fill("Icon", box->GetObject(), 22.f), "");
	popup->itemIcon->raycastTarget = false;
	popup->itemFrame = UIBuilder::Picture(UIBuilder::Fill("Frame", box->GetObject()), "", false);
	popup->itemFrame->raycastTarget = false;
	popup->itemTypeIcon = ItemTypeIcon::Build(box->GetObject(), 80.f, {0.f, 0.f}, {40.f, 40.f})->GetObject();
	auto* tap = box->GetObject()->AddComponent<engine::Button>();
	// A fully transparent graphic over the whole box gives the button something to be hit on
	// without covering the picture.
	tap->SetTargetGraphic(UIBuilder::Plain(box, {1.f, 1.f, 1.f, 0.f}));
	tap->AddListener([popup]() { popup->SelectItem(); });
	engine::RectTransform* quantity = UIBuilder::Rect("Quantity", frame, {720.f, 60.f}, {0.5f, 0.f}, {0.f, 470.f});
	popup->quantityText = UIBuilder::OneLine(UIBuilder::Label("Text", quantity->GetObject(),
		UIBuilder::FindText("inventory.reward.quantity"), 44.f, UIBuilder::darkText));
	engine::RectTransform* name = UIBuilder::Rect("Name", frame, {720.f, 70.f}, {0.5f, 0.f}, {0.f, 540.f});
	// Built with no text key, unlike the shard label in the same row, because item names are set
	// whole.
	popup->nameText = UIBuilder::OneLine(UIBuilder::Label("Text", name->GetObject(), nullptr, 48.f, UIBuilder::darkText), 28.f);
	popup->shardsNameText = UIBuilder::OneLine(UIBuilder::Label("Shards", name->GetObject(),
		UIBuilder::FindText("inventory.reward.shards"), 48.f, UIBuilder::darkText), 28.f);
	engine::RectTransform* rarity = UIBuilder::Rect("Rarity", frame, {720.f, 56.f}, {0.5f, 0.f}, {0.f, 615.f});
	popup->rarityText = UIBuilder::OneLine(UIBuilder::Label("Text", rarity->GetObject(),
		UIBuilder::FindText("widget.item_tooltip.rarity"), 38.f, UIBuilder::darkText));
	// No handle to this button is kept, since nothing changes it after it is built; it just closes
	// the popup.
	WideButton("OkButton", frame, "forge.ok", {340.f, 120.f}, {0.5f, 1.f}, {0.f, -70.f})->AddListener([popup]() {
		popup->ClosePopup();
	});
	return object;
}
