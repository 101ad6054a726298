/*
 * Builds small economy widgets and fills them from design records and the player's stock. A static
 * Build makes the objects and keeps handles to the labels and pictures; Initialize then writes a
 * record into them and can be called again to reuse the widget. Presses only raise an event with
 * the record last stored, and leave the purchase or the tooltip to whoever listens. Prices, free
 * copies and vault amounts are read during Initialize, so a later change shows only after another
 * call.
 */
#include "game/store/OfferWidgets.h"

#include "engine/core/Numbers.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/items/ItemEntry.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/Rarity.h"
#include "game/store/StoreWidgets.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

using StoreWidgets::Show;

namespace {
	constexpr float entrySide = 120.f;

	const char* amountText = "store.amount";

	// Makes a box at the anchor and a label inside it. The label starts with the amount text,
	// whatever it is used for, and Initialize writes the real content over it.
	LocaleObject* Text(const std::string& name, engine::Object* parent, engine::Vec2 size, engine::Vec2 anchor,
		engine::Vec2 offset, float fontSize)
	{
		engine::RectTransform* rect = UIBuilder::Rect(name, parent, size, anchor, offset);
		return UIBuilder::Label("Text", rect->GetObject(), UIBuilder::FindText(amountText), fontSize,
			UIBuilder::darkText);
	}

	// Hands the label's own locale over together with the text, so the label must still have that
	// locale each time it is filled.
	void WriteString(LocaleObject* label, const LocaleText* text)
	{
		if(label)
			StoreWidgets::Write(label, TextHandler::UpdateSingleString(StoreWidgets::CurrentLanguage(), label->locale,
				text));
	}
}



void IAPEntry::Initialize(const IAPItem* newIapItem)
{
	// Stored before the test, so that after a call with no product BuyIAP has nothing to select.
	iapItem = newIapItem;
	if(!iapItem)
		return;
	WriteString(nameText.Get(), iapItem->iapName);
	WriteString(descText.Get(), iapItem->iapDesc);
	if(engine::Image* picture = icon.Get(); picture && !iapItem->icon.sprite.empty())
		picture->SetSprite(iapItem->icon.sprite, 140, 140);
	// A product with no rewards has no amount to show.
	Show(quantityText ? quantityText->GetObject() : nullptr, !iapItem->rewards.empty());
	if(!iapItem->rewards.empty())
		StoreWidgets::WriteNumber(quantityText.Get(), iapItem->rewards.front().quantity);
	GameController* controller = GameController::instance.Get();
	// Without a controller there is no price either, and the row takes the same path as for a
	// product the purchase service gives no price for.
	const std::optional<std::string> price = controller ? controller->GetLocalizedPrice(iapItem) : std::nullopt;
	engine::Log::Info(price ? "Localized Price != null" : "Localized Price == null");
	// The button's state, the price and the no-price view all hang on this one value, so a button
	// without a price can never be pressed as if it had one.
	StoreWidgets::SetUsable(purchaseButton.Get(), price.has_value(), UIBuilder::primaryButton);
	Show(buyText, !price);
	Show(costText ? costText->GetObject() : nullptr, price.has_value());
	if(price)
		costText->UpdateText(*price);
}



void IAPEntry::BuyIAP()
{
	if(iapItem)
		EventManager::SelectIAP(iapItem);
}



IAPEntry* IAPEntry::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Rect("IAPEntry", parent, {900.f, 200.f});
	// The frame is taken out of the touch test, which leaves presses to the purchase button.
	UIBuilder::Frame(root, UIBuilder::listRow, 36.f)->raycastTarget = false;
	engine::Object* object = root->GetObject();
	auto* entry = object->AddComponent<IAPEntry>();
	entry->icon = StoreWidgets::Icon("Icon", object, {140.f, 140.f}, {0.f, 0.5f}, {30.f, 0.f});
	entry->nameText = Text("Name", object, {380.f, 70.f}, {0.f, 0.f}, {190.f, 20.f}, 40.f);
	entry->descText = Text("Desc", object, {380.f, 90.f}, {0.f, 1.f}, {190.f, -16.f}, 28.f);
	entry->quantityText = Text("Quantity", object, {120.f, 80.f}, {1.f, 0.5f}, {-290.f, 0.f}, 40.f);
	engine::RectTransform* buy = UIBuilder::Rect("PurchaseButton", object, {240.f, 120.f}, {1.f, 0.5f},
		{-30.f, 0.f});
	engine::Button* button = UIBuilder::Button(buy, UIBuilder::primaryButton, nullptr);
	button->AddListener([entry]() { entry->BuyIAP(); });
	entry->purchaseButton = button;
	engine::RectTransform* price = UIBuilder::Fill("Price", buy->GetObject(), 14.f);
	entry->costText = UIBuilder::Label("Text", price->GetObject(), nullptr, 34.f, UIBuilder::darkText);
	// Lies over the same area as the price; Initialize shows one of the two labels and hides the
	// other.
	engine::RectTransform* noPrice = UIBuilder::Fill("NoPrice", buy->GetObject(), 14.f);
	entry->buyText = UIBuilder::Label("Text", noPrice->GetObject(), UIBuilder::FindText("store.card.unavailable"),
		30.f, UIBuilder::lightText)->GetObject();
	return entry;
}



void OfferEntry::Initialize(const IAPItem* newIapItem)
{
	// Cleared before the test for a product, so that a call with none leaves no rewards of the
	// previous offer standing.
	itemEntries.ResetObjects();
	iapItem = newIapItem;
	if(!iapItem)
		return;
	for(const Reward& reward : iapItem->rewards) {
		engine::Object* free = itemEntries.GetObject();
		// The row ends when the entries run out or at the first reward without an item. With eight
		// complete rewards the first six are shown.
		if(!free || !reward.item)
			break;
		free->SetActive(true);
		free->GetComponent<ItemEntry>()->Initialize(reward);
	}
}



void OfferEntry::SelectIap()
{
	if(iapItem)
		EventManager::SelectIAP(iapItem);
}



OfferEntry* OfferEntry::Build(engine::Object* parent)
{
	// Six entries of 120 with a 12 gap each, plus 24 for the padding, give 816 by 144. The
	// entries, their five gaps and the padding need 804 of that width.
	engine::RectTransform* root = UIBuilder::Rect("OfferEntry", parent, {entries * (entrySide + 12.f) + 24.f,
		entrySide + 24.f});
	UIBuilder::Frame(root, UIBuilder::listRow, 30.f)->raycastTarget = false;
	engine::Object* object = root->GetObject();
	auto* entry = object->AddComponent<OfferEntry>();
	auto* row = object->AddComponent<engine::HorizontalLayoutGroup>();
	row->spacing = 12.f;
	row->padding = {12.f, 12.f, 12.f, 12.f};
	row->childAlignment = engine::Alignment::Left;
	ItemEntry::Parts parts;
	for(int i = 0; i < entries; ++i)
		entry->itemEntries.Add(ItemEntry::Build(object, entrySide, parts)->GetObject());
	return entry;
}



void ShopItemEntry::Initialize(const std::shared_ptr<ItemQuantity>& itemQuantity)
{
	// The tint goes back to white first, as a reused row may still be grey from an item that had
	// no free copies.
	if(engine::Image* picture = itemIcon.Get())
		picture->color = {1.f, 1.f, 1.f, 1.f};
	// Set before the early return, so that a row without an item selects nothing when pressed.
	item = itemQuantity ? itemQuantity->item : nullptr;
	GameController* controller = GameController::instance.Get();
	if(!item || !controller)
		return;
	if(LocaleObject* name = nameText.Get()) {
		// A name with no text in the current language is written as an empty string, which also
		// removes the name of the item shown before.
		name->UpdateText(TextHandler::GetLocaleString(StoreWidgets::CurrentLanguage(), item->itemName)
			.value_or(std::string()));
		if(item->rarity)
			name->UpdateColor({item->rarity->color.r, item->rarity->color.g, item->rarity->color.b,
				item->rarity->color.a});
	}
	if(engine::Image* picture = itemIcon.Get())
		picture->SetSprite(item->icon.sprite, 120, 120);
	if(engine::Image* frame = itemFrame.Get(); frame && item->rarity)
		frame->SetSprite(item->rarity->frame.sprite, 140, 140);
	const int available = controller->GetItemAvailableQuantity(item);
	// Half brightness at full opacity: the picture turns dark but not transparent. A count of 0
	// greys it, a count of 1 does not.
	if(engine::Image* picture = itemIcon.Get(); picture && available <= 0)
		picture->color = {0.5f, 0.5f, 0.5f, 1.f};
	StoreWidgets::WriteNumber(quantityText.Get(), available);
}



void ShopItemEntry::SelectItem()
{
	if(item)
		EventManager::SelectItem(item);
}



ShopItemEntry* ShopItemEntry::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Rect("ShopItemEntry", parent, {600.f, 170.f});
	// This frame keeps its touch setting, unlike those of the other rows, because the whole row is
	// the button.
	UIBuilder::Frame(root, UIBuilder::listRow, 30.f);
	engine::Object* object = root->GetObject();
	auto* entry = object->AddComponent<ShopItemEntry>();
	object->AddComponent<engine::Button>()->AddListener([entry]() { entry->SelectItem(); });
	entry->itemFrame = StoreWidgets::Icon("Frame", object, {140.f, 140.f}, {0.f, 0.5f}, {15.f, 0.f});
	entry->itemIcon = StoreWidgets::Icon("Icon", object, {120.f, 120.f}, {0.f, 0.5f}, {25.f, 0.f});
	engine::RectTransform* name = UIBuilder::Rect("Name", object, {300.f, 70.f}, {0.f, 0.5f}, {170.f, 0.f});
	// Made without a text, since Initialize writes the item's name straight into it.
	entry->nameText = UIBuilder::Label("Text", name->GetObject(), nullptr, 36.f, UIBuilder::darkText,
		engine::Alignment::Left);
	entry->quantityText = Text("Quantity", object, {110.f, 70.f}, {1.f, 0.5f}, {-16.f, 0.f}, 40.f);
	return entry;
}



void RewardsTooltip::Initialize(const std::vector<Reward>& newRewards)
{
	// Keeps a copy, so the caller's list need not outlive the call.
	rewards = newRewards;
	itemEntries.ResetObjects();
	engine::Object* parent = itemEntriesTransform.Get();
	for(const Reward& reward : rewards) {
		// A reward without an item is passed over and takes no entry; those after it are still
		// shown.
		if(!reward.item)
			continue;
		engine::Object* free = itemEntries.GetObject();
		// Rows are made as a longer list needs them, and reused after.
		if(!free && parent) {
			ItemEntry::Parts parts;
			// The pool begins empty and only grows. A list of three makes three entries, a list of
			// five after it makes two more, and a list of two then makes none.
			free = ItemEntry::Build(parent, entrySide, parts)->GetObject();
			itemEntries.Add(free);
		}
		// Reached only when no entry is free and there is no parent to build one under.
		if(!free)
			break;
		free->SetActive(true);
		free->GetComponent<ItemEntry>()->Initialize(reward);
	}
}



engine::Object* RewardsTooltip::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Rect("RewardsTooltip", parent, {700.f, 0.f});
	// No entries are made here; Initialize builds them under the row stored below as
	// itemEntriesTransform.
	auto* tooltip = root->GetObject()->AddComponent<RewardsTooltip>();
	UIBuilder::TooltipFrame(root, tooltip, 14.f);
	engine::RectTransform* row = UIBuilder::Rect("Rewards", root->GetObject(), {600.f, entrySide});
	auto* layout = row->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
	layout->spacing = 12.f;
	layout->childAlignment = engine::Alignment::Center;
	tooltip->itemEntriesTransform = row->GetObject();
	return root->GetObject();
}



// For gold and hero experience the vault and its reserve are copied as a pair, and UpdateUI shows
// their sum instead of the price's quantity. Any other currency leaves both empty and shows the
// quantity.
void CurrencyRewardEntry::Initialize(const Cost& newCost)
{
	currency = newCost.currency;
	quantity = newCost.quantity;
	vaultCost.reset();
	reserveCost.reset();
	const GameController* controller = GameController::instance.Get();
	if(controller && currency) {
		if(currency == controller->globals->softCurrency) {
			vaultCost = controller->vaultGold;
			reserveCost = controller->goldReserve;
		}
		else if(currency == controller->globals->unitXP) {
			vaultCost = controller->vaultXP;
			reserveCost = controller->xpReserve;
		}
	}
	UpdateUI();
}



void CurrencyRewardEntry::Initialize(const Currency* newCurrency, int newQuantity)
{
	currency = newCurrency;
	quantity = newQuantity;
	// Dropped so that an entry filled from a gold price before shows the amount given here, not
	// the old vault.
	vaultCost.reset();
	reserveCost.reset();
	UpdateUI();
}



void CurrencyRewardEntry::Initialize(const Reward& newReward)
{
	if(auto* rewarded = dynamic_cast<const Currency*>(newReward.item))
		currency = rewarded;
	quantity = newReward.quantity;
	// Goes past UpdateUI on purpose of the amount: a gold reward shows its own quantity, never the
	// vault's.
	UpdateUI2();
}



void CurrencyRewardEntry::UpdateUI()
{
	// Half a pair is not enough; unless both are set the plain amount is written.
	if(!vaultCost || !reserveCost) {
		UpdateUI2();
		return;
	}
	if(engine::Image* picture = icon.Get(); picture && currency)
		picture->SetSprite(currency->icon.sprite, 80, 80);
	// A vault of 300 and a reserve of 50 show 350. The saturating sum stops at the limit of the
	// integer where a plain one would overflow.
	StoreWidgets::WriteNumber(quantityText.Get(), engine::AddSaturating(vaultCost->quantity, reserveCost->quantity));
}



void CurrencyRewardEntry::UpdateUI2()
{
	if(engine::Image* picture = icon.Get(); picture && currency)
		picture->SetSprite(currency->icon.sprite, 80, 80);
	StoreWidgets::WriteNumber(quantityText.Get(), quantity);
}



CurrencyRewardEntry* CurrencyRewardEntry::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Rect("CurrencyRewardEntry", parent, {260.f, 90.f});
	engine::Object* object = root->GetObject();
	auto* entry = object->AddComponent<CurrencyRewardEntry>();
	entry->icon = StoreWidgets::Icon("Icon", object, {80.f, 80.f}, {0.f, 0.5f}, {});
	entry->quantityText = Text("Quantity", object, {170.f, 80.f}, {1.f, 0.5f}, {}, 40.f);
	return entry;
}
