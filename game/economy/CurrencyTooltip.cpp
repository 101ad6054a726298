/*
 * Fills and builds a tooltip that shows either a plain currency or an item shard. Build creates a
 * separate pair of name and description labels for each kind, and UpdateUI shows one pair and
 * hides the other by the currency's real type. Initialize stores the currency and calls UpdateUI,
 * which reads nothing but that stored pointer and the widgets, so it can be called again to
 * refresh the texts.
 */
#include "game/economy/CurrencyTooltip.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/items/ItemTypeIcon.h"
#include "game/model/Item.h"
#include "game/model/Rarity.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <string>
#include <utility>

namespace {
	constexpr float width = 760.f;
	constexpr float innerWidth = 660.f;
	constexpr int iconPixels = 160;

	void SetShown(const engine::Handle<LocaleObject>& text, bool shown)
	{
		if(LocaleObject* label = text.Get())
			label->GetObject()->SetActive(shown);
	}

}



void CurrencyTooltip::Initialize(const Currency* newCurrency)
{
	currency = newCurrency;
	UpdateUI();
}



void CurrencyTooltip::UpdateUI()
{
	if(!currency)
		return;
	const Language* language = LocaleObject::CurrentLanguage();
	// Null for a plain currency; the rest of the method branches on this.
	const auto* shard = dynamic_cast<const ItemShard*>(currency);
	SetShown(nameText, !shard);
	SetShown(descText, !shard);
	SetShown(itemShardNameText, shard != nullptr);
	SetShown(itemShardDescText, shard != nullptr);
	ItemTypeIcon* typeIcon = itemTypeIcon ? itemTypeIcon->GetComponent<ItemTypeIcon>() : nullptr;
	if(shard) {
		// Stays null when the shard has no shard item, or its shard item has no battle item; the
		// names below then fall back.
		const Item* completed = shard->shardItem && shard->shardItem->battleItem
			? static_cast<const Item*>(shard->shardItem->battleItem) : nullptr;
		const LocaleText* shownName = completed ? completed->itemName : shard->itemName;
		if(LocaleObject* name = itemShardNameText.Get()) {
			// The label's own locale is the pattern and the item's name is put into it, so the
			// label must keep that locale. With no result the text is emptied, so an earlier
			// item's name does not remain.
			name->UpdateText(TextHandler::UpdateSingleString(language, name->locale, shownName).value_or(""));
			if(shard->rarity)
				name->UpdateColor({shard->rarity->color.r, shard->rarity->color.g, shard->rarity->color.b,
					shard->rarity->color.a});
		}
		if(LocaleObject* description = itemShardDescText.Get()) {
			// A shard of no shard item says nothing more than its name.
			const int needed = shard->shardItem ? shard->shardItem->cost.quantity : 0;
			// The finished item's name comes first, then the shard item's, then the shard's own. A
			// shard item costing 20 passes 20 and the chosen name to the pattern.
			const LocaleText* target = completed ? completed->itemName
				: shard->shardItem ? shard->shardItem->itemName : shard->itemName;
			description->UpdateText(TextHandler::UpdateFloatAndString(language, description->locale, needed, target)
				.value_or(""));
		}
		if(engine::Image* frame = itemFrame.Get()) {
			// The frame is switched both ways because the tooltip can be filled again: a shard
			// without rarity must not keep the frame of the one before.
			frame->SetEnabled(shard->rarity != nullptr);
			if(shard->rarity)
				frame->SetSprite(shard->rarity->frame.sprite, iconPixels, iconPixels);
		}
		if(typeIcon)
			typeIcon->Initialize(shard->itemType);
		if(puzzleIcon)
			puzzleIcon->SetActive(true);
	}
	else {
		if(LocaleObject* name = nameText.Get())
			name->UpdateText(TextHandler::UpdateSingleString(language, name->locale, currency->itemName).value_or(""));
		// A plain currency brings its whole description, so no pattern is filled here, unlike the
		// shard's.
		if(LocaleObject* description = descText.Get())
			description->UpdateText(currency->itemDescription);
		// Undoes what an earlier shard may have left on show: frame, type icon and puzzle mark.
		if(engine::Image* frame = itemFrame.Get())
			frame->SetEnabled(false);
		if(typeIcon)
			typeIcon->GetObject()->SetActive(false);
		if(puzzleIcon)
			puzzleIcon->SetActive(false);
	}
	// Common to both kinds, so it stands after the branch.
	if(engine::Image* image = icon.Get())
		image->SetSprite(currency->icon.sprite, iconPixels, iconPixels);
}



engine::Object* CurrencyTooltip::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Rect("CurrencyTooltip", parent, {width, 300.f});
	engine::Object* object = root->GetObject();
	auto* tooltip = object->AddComponent<CurrencyTooltip>();
	UIBuilder::TooltipFrame(root, tooltip, 14.f);

	const UIBuilder::IconHeader header = UIBuilder::TooltipHeader(object, innerWidth, 160.f);
	tooltip->icon = header.picture;
	tooltip->itemFrame = header.frame;
	tooltip->itemTypeIcon = ItemTypeIcon::Build(header.iconBox, 50.f, {0.f, 0.f}, {26.f, 26.f})->GetObject();
	// Hung from the box's right corner with the offset mirrored, -26 against the type icon's 26,
	// so that the two marks sit symmetrically.
	engine::RectTransform* puzzle = UIBuilder::Rect("PuzzleIcon", header.iconBox, {50.f, 50.f}, {1.f, 0.f},
		{-26.f, 26.f});
	UIBuilder::Picture(puzzle, "art/ui/puzzle.svg")->raycastTarget = false;
	tooltip->puzzleIcon = puzzle->GetObject();

	// Both name labels take the same place in the header, which works because UpdateUI shows one
	// of them at a time.
	for(auto [label, text] : {std::pair{&tooltip->nameText, "widget.currency_tooltip.name"},
			std::pair{&tooltip->itemShardNameText, "widget.currency_tooltip.shard_name"}}) {
		engine::RectTransform* name = UIBuilder::Rect(label == &tooltip->nameText ? "Name" : "ShardName",
			header.header->GetObject(), {header.textWidth, 150.f}, {0.f, 0.5f}, {header.textLeft, 0.f});
		*label = UIBuilder::Label("Text", name->GetObject(), UIBuilder::FindText(text), 54.f, UIBuilder::goldText,
			engine::Alignment::Left);
	}
	// Made without a text of its own, since UpdateUI replaces it whole; the shard description
	// below needs its pattern, which UpdateUI reads back from the label.
	tooltip->descText = UIBuilder::Paragraph("Description", object, nullptr, innerWidth, 40.f, UIBuilder::lightText);
	tooltip->itemShardDescText = UIBuilder::Paragraph("ShardDescription", object,
		UIBuilder::FindText("widget.currency_tooltip.shard_desc"), innerWidth, 40.f, UIBuilder::lightText);
	return object;
}
