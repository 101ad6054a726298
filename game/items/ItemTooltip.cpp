/*
 * Fills and builds a tooltip that is reused from one item to the next, so parts are switched both
 * on and off instead of relying on their earlier state. A collection record enters through its own
 * Initialize, which stores it, sets the level row and passes the record's item to the Item
 * version. That version reads the stored record to choose where the stat lines come from. Build
 * creates the parts and keeps handles to them, and the fill code tests a handle before using it.
 */
#include "game/items/ItemTooltip.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/items/ItemStatEntry.h"
#include "game/items/ItemTypeIcon.h"
#include "game/model/CollectionItem.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemType.h"
#include "game/model/Rarity.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

namespace {
	// Collection levels run from 0 (locked) to this.
	constexpr int maxCollectionLevel = 5;
	constexpr float width = 820.f;
	constexpr float innerWidth = 720.f;
	// Shared by the item's picture and the rarity frame around it, so both sprites are asked for
	// at the same size.
	constexpr int iconPixels = 192;

	void SetShown(const engine::Handle<engine::Object>& part, bool shown)
	{
		if(engine::Object* object = part.Get())
			object->SetActive(shown);
	}

	// A label is a component, so the object that carries it is what gets switched.
	void SetShown(const engine::Handle<LocaleObject>& text, bool shown)
	{
		if(LocaleObject* label = text.Get())
			label->GetObject()->SetActive(shown);
	}

	ItemTypeIcon* TypeIconOf(const engine::Handle<engine::Object>& object)
	{
		return object ? object->GetComponent<ItemTypeIcon>() : nullptr;
	}
}



void ItemTooltip::OnDisable()
{
	Tooltip::OnDisable();
	// The record must not outlive the showing: if it stayed, a later plain item would list the
	// stats of this old record.
	ClearCollectionItem();
}



void ItemTooltip::Initialize(const Item* newItem)
{
	engine::Log::Info("ItemTooltip Initialize");
	item = newItem;
	// Runs before the null check, so that even a call without an item leaves no stat lines of the
	// previous one.
	itemStatEntries.ResetObjects();
	if(!item)
		return;
	const Language* language = LocaleObject::CurrentLanguage();
	const auto* battleItem = dynamic_cast<const BattleItem*>(item);
	// Battle items and shards have an equipment type; any other kind of item gets neither the type
	// icon nor the rarity frame.
	const bool typed = battleItem || dynamic_cast<const ItemShard*>(item);

	if(LocaleObject* name = nameText.Get())
		name->UpdateText(item->itemName);

	const std::optional<std::string> plainDescription = TextHandler::GetLocaleString(language, item->itemDescription);
	// A missing text and an empty one count alike, and the description row is hidden for both.
	const bool described = item->itemDescription && plainDescription && !plainDescription->empty();
	SetShown(descView, described);
	if(LocaleObject* description = descText.Get(); description && described) {
		// The plain text above decides whether the row shows; for a battle item the words are then
		// made anew with its numbers. An item with a clonedItem takes the description of that
		// item, while name, picture and rarity remain its own.
		std::optional<std::string> shown = battleItem
			? TextHandler::UpdateItemDesc(language, battleItem->clonedItem ? *battleItem->clonedItem : *battleItem)
			: plainDescription;
		description->UpdateText(shown.value_or(std::string()));
	}

	if(engine::Image* icon = itemIcon.Get())
		icon->SetSprite(item->icon.sprite, iconPixels, iconPixels);
	// The icon's Initialize switches its object back on, which undoes the hiding done here for an
	// earlier untyped item. It also hides itself when the item has no type.
	if(ItemTypeIcon* typeIcon = TypeIconOf(itemTypeIcon)) {
		if(typed)
			typeIcon->Initialize(item->itemType);
		else
			typeIcon->GetObject()->SetActive(false);
	}

	engine::Image* frame = itemFrame.Get();
	if(item->rarity) {
		const engine::Color rarityColor = UIBuilder::ToColor(item->rarity->color);
		if(LocaleObject* name = nameText.Get())
			name->UpdateColor(rarityColor);
		// The name takes the rarity's colour for any item that has one, but the line with rarity
		// and type is kept for battle items.
		SetShown(rarityText, battleItem != nullptr);
		if(LocaleObject* rarity = rarityText.Get(); rarity && battleItem) {
			const LocaleText* typeName = item->itemType ? item->itemType->singularName : nullptr;
			rarity->UpdateText(TextHandler::UpdateDoubleString(language, rarity->locale, item->rarity->rarityName,
				typeName).value_or(std::string()));
			rarity->UpdateColor(rarityColor);
		}
		if(frame) {
			engine::Log::Info(typed ? "ItemFrame Active" : "ItemFrame Inactive");
			frame->SetEnabled(typed);
			if(typed)
				frame->SetSprite(item->rarity->frame.sprite, iconPixels, iconPixels);
		}
	}
	else {
		engine::Log::Info("ItemFrame Inactive 2");
		// The label may still have the colour of the last item's rarity, so an item without one
		// has to set the default colour explicitly.
		const GameController* controller = GameController::instance.Get();
		if(LocaleObject* name = nameText.Get(); name && controller && controller->globals)
			name->UpdateColor(UIBuilder::ToColor(controller->globals->defaultTextColor));
		SetShown(rarityText, false);
		if(frame)
			frame->SetEnabled(false);
	}

	SetShown(itemStatEntriesView, battleItem != nullptr);
	if(battleItem) {
		std::vector<std::optional<std::string>> lines;
		// The record is preferred because its stats can depend on the collection level; without it
		// the lines describe the bare item.
		if(collectionItem) {
			engine::Log::Info("CollectionItem != null");
			lines = TextHandler::GetItemStatLocales(language, *collectionItem);
		}
		else {
			engine::Log::Info("CollectionItem == null");
			lines = TextHandler::GetItemStatLocales(language, *battleItem);
		}
		for(const std::optional<std::string>& line : lines) {
			// An absent line is skipped before a row is taken, so it leaves no gap and uses up
			// none of the rows.
			if(!line)
				continue;
			engine::Object* free = itemStatEntries.GetObject();
			// Once the pool has no row to give, the remaining lines are dropped.
			if(!free)
				break;
			free->SetActive(true);
			if(auto* entry = free->GetComponent<ItemStatEntry>())
				entry->Initialize(*line);
		}
	}
}



void ItemTooltip::Initialize(const CollectionItem* newCollectionItem)
{
	// Stored first because the Item version called at the end reads it. With no record the method
	// stops here and leaves the parts as they were.
	collectionItem = newCollectionItem;
	if(!collectionItem)
		return;
	const int level = collectionItem->ItemLevel();
	if(level <= 0) {
		SetShown(levelBg, false);
		SetShown(maxLevelText, false);
		SetShown(levelText, false);
	}
	else {
		SetShown(levelBg, true);
		// The two labels exclude each other: level 3 shows the counting text filled with 3 and 5,
		// level 5 or above shows the fixed maximum text instead.
		const bool top = level >= maxCollectionLevel;
		SetShown(maxLevelText, top);
		SetShown(levelText, !top);
		if(LocaleObject* text = levelText.Get(); text && !top)
			text->UpdateText(TextHandler::UpdateStringDoubleInt(LocaleObject::CurrentLanguage(), text->locale, level,
				maxCollectionLevel).value_or(std::string()));
	}
	// The cast selects the Item overload, which fills everything except the level row.
	Initialize(static_cast<const Item*>(collectionItem->item));
}



void ItemTooltip::ClearCollectionItem()
{
	collectionItem = nullptr;
	SetShown(maxLevelText, false);
	SetShown(levelText, false);
	SetShown(levelBg, false);
}



engine::Object* ItemTooltip::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Rect("ItemTooltip", parent, {width, 400.f});
	engine::Object* object = root->GetObject();
	auto* tooltip = object->AddComponent<ItemTooltip>();
	UIBuilder::TooltipFrame(root, tooltip, 16.f);

	// The picture beside the name, the rarity and the level.
	const UIBuilder::IconHeader header = UIBuilder::TooltipHeader(object, innerWidth, 180.f);
	tooltip->itemIcon = header.picture;
	tooltip->itemFrame = header.frame;
	// The object is stored, not the component, so TypeIconOf looks the component up again when the
	// tooltip is filled.
	tooltip->itemTypeIcon = ItemTypeIcon::Build(header.iconBox, 56.f, {0.f, 0.f}, {30.f, 30.f})->GetObject();
	engine::Object* headerObject = header.header->GetObject();
	engine::RectTransform* name = UIBuilder::Rect("Name", headerObject, {header.textWidth, 80.f}, {0.f, 0.f},
		{header.textLeft, 0.f});
	tooltip->nameText = UIBuilder::Label("Text", name->GetObject(), nullptr, 54.f, UIBuilder::lightText,
		engine::Alignment::Left);
	engine::RectTransform* rarity = UIBuilder::Rect("Rarity", headerObject, {header.textWidth, 56.f}, {0.f, 0.f},
		{header.textLeft, 84.f});
	// Unlike the name, this label is given a localized text, because Initialize uses the label's
	// locale as the pattern for rarity and type.
	tooltip->rarityText = UIBuilder::Label("Text", rarity->GetObject(), UIBuilder::FindText("widget.item_tooltip.rarity"),
		40.f, UIBuilder::lightText, engine::Alignment::Left);
	engine::RectTransform* levelBg = UIBuilder::Rect("LevelBg", headerObject, {header.textWidth, 52.f}, {0.f, 0.f},
		{header.textLeft, 144.f});
	UIBuilder::Plain(levelBg, {0.05f, 0.03f, 0.08f, 0.6f});
	tooltip->levelBg = levelBg->GetObject();
	tooltip->levelText = UIBuilder::Label("Level", levelBg->GetObject(), UIBuilder::FindText("widget.item_tooltip.level"),
		38.f, UIBuilder::goldText, engine::Alignment::Left);
	tooltip->maxLevelText = UIBuilder::Label("MaxLevel", levelBg->GetObject(),
		UIBuilder::FindText("widget.item_tooltip.max_level"), 38.f, UIBuilder::goldText, engine::Alignment::Left)
		->GetObject();
	// Works through the three level handles, so it has to come after they are set. The level row
	// then starts hidden, as a plain item needs it.
	tooltip->ClearCollectionItem();

	// The description wraps and the column takes its height.
	tooltip->descText = UIBuilder::Paragraph("Description", object, nullptr, innerWidth, 40.f, UIBuilder::lightText);
	// The view is the text's own object, so hiding it removes the whole row.
	tooltip->descView = tooltip->descText->GetObject();

	// Starts with no height; the fitter sizes it to the rows that the layout group stacks.
	engine::RectTransform* stats = UIBuilder::Rect("Stats", object, {innerWidth, 0.f});
	auto* statColumn = stats->GetObject()->AddComponent<engine::VerticalLayoutGroup>();
	statColumn->spacing = 6.f;
	stats->GetObject()->AddComponent<engine::ContentSizeFitter>();
	tooltip->itemStatEntriesView = stats->GetObject();
	tooltip->itemStatEntriesTransform = stats->GetObject();
	// The rows are made once and start inactive; later fills reuse them.
	for(int i = 0; i < statLines; ++i)
		tooltip->itemStatEntries.Add(ItemStatEntry::Build(stats->GetObject(), innerWidth));
	return object;
}
