/*
 * Shows one rarity's suggestions as a heading over a row of item entries. Build makes a fixed set
 * of rows once and hands them to a pool; each Initialize resets that pool and fills rows in list
 * order from the player's inventory. A tap by index is passed on to the row's own entry.
 */
#include "game/armory/RecommendedItemsEntry.h"

#include "engine/core/Object.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/armory/ArmoryItemEntry.h"
#include "game/model/Adventurer.h"
#include "game/model/GameController.h"
#include "game/model/Item.h"
#include "game/model/Rarity.h"
#include "game/model/StageUnitTracker.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <string>



void RecommendedItemsEntry::Initialize(const RecommendedItems& list, const StageUnitTracker* hero,
	const ItemType* itemType)
{
	// Done first, so that a shorter list does not leave rows from the previous one on show.
	itemEntries.ResetObjects();
	if(LocaleObject* text = rarityText.Get(); text && list.rarity) {
		text->UpdateText(TextHandler::GetLocaleString(LocaleObject::CurrentLanguage(), list.rarity->rarityName)
			.value_or(std::string()));
		text->UpdateColor(UIBuilder::ToColor(list.rarity->color));
	}
	const GameController* game = GameController::instance.Get();
	for(const BattleItem* item : list.battleItems) {
		// A null itemType means no filter. Skipped items take no row, so the shown ones stay next
		// to each other.
		if(!item || (itemType && item->itemType != itemType))
			continue;
		engine::Object* free = itemEntries.GetObject();
		// The list may be longer than the pool; the items that find no row are left out.
		if(!free)
			break;
		free->SetActive(true);
		auto* row = free->GetComponent<ArmoryItemEntry>();
		// The list holds definitions, so the row is given the player's own record of the item, or
		// null without a game controller. The check mark is still asked for by the definition.
		row->Initialize(game ? game->GetItemFromInventory(item) : nullptr);
		row->ShowCheckIcon(hero && hero->ItemAlreadyEquipped(item));
	}
}



void RecommendedItemsEntry::SelectItem(int index)
{
	// The sign is tested before the cast, which would turn -1 into a huge index.
	if(index < 0 || static_cast<size_t>(index) >= itemEntries.objects.size())
		return;
	if(engine::Object* row = itemEntries.objects[static_cast<size_t>(index)].Get())
		row->GetComponent<ArmoryItemEntry>()->SelectItem();
}



int RecommendedItemsEntry::AvailableItems() const
{
	return 0;
}



RecommendedItemsEntry* RecommendedItemsEntry::Build(engine::Object* parent, float width, float side)
{
	// The extra height of 120 holds the heading, 60 high and 6 from the top, and the item row,
	// which is 44 higher than an entry.
	engine::RectTransform* rect = UIBuilder::Rect("RecommendedItemsEntry", parent, {width, side + 120.f});
	engine::Object* object = rect->GetObject();
	auto* entry = object->AddComponent<RecommendedItemsEntry>();
	engine::RectTransform* rarity = UIBuilder::Rect("Rarity", object, {width - 40.f, 60.f}, {0.5f, 0.f}, {0.f, 6.f});
	entry->rarityText = UIBuilder::OneLine(UIBuilder::Label("Text", rarity->GetObject(), nullptr, 40.f,
		UIBuilder::lightText, engine::Alignment::Left));
	engine::RectTransform* rows = UIBuilder::Rect("Items", object, {width - 40.f, side + 44.f}, {0.5f, 1.f});
	auto* row = rows->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
	row->spacing = 16.f;
	row->childAlignment = engine::Alignment::Left;
	for(int i = 0; i < maxItems; ++i)
		entry->itemEntries.Add(ArmoryItemEntry::Build(rows->GetObject(), side)->GetObject());
	// The entry starts hidden and Initialize does not show it, so whoever fills it must also
	// activate it.
	object->SetActive(false);
	return entry;
}
