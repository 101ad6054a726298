/*
 * Shows one shard item with its progress towards a full set and turns a tap into a selection
 * event. Initialize paints the art once and then calls UpdateUI, which counts the shards held and
 * refreshes text, bar and badge; while the entry is enabled the quantity event repeats only that
 * second step. The item pointer is not owned, so the item must outlive its use here.
 */
#include "game/inventory/ShardItemEntry.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventoryArt.h"
#include "game/items/ItemTypeIcon.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Item.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>

using namespace InventoryArt;



void ShardItemEntry::OnEnable()
{
	subscriptions += EventManager::OnQuantityUpdate.Subscribe(this, &ShardItemEntry::UpdateUI);
}



void ShardItemEntry::OnDisable()
{
	subscriptions.DisconnectAll();
}



void ShardItemEntry::Initialize(const ShardItem* newShardItem)
{
	shardItem = newShardItem;
	// A null item changes only the pointer: the art stays as drawn, UpdateUI returns early and a
	// tap sends nothing.
	if(shardItem) {
		ShowArt(itemIcon.Get(), itemFrame.Get(), shardItem);
		ShowType(itemTypeIcon, shardItem->itemType);
	}
	UpdateUI();
}



void ShardItemEntry::UpdateUI()
{
	const GameController* controller = GameController::instance.Get();
	if(!shardItem || !controller)
		return;
	const int owned = controller->GetItemQuantity(shardItem->cost.currency);
	const int needed = shardItem->cost.quantity;
	if(LocaleObject* text = quantityText.Get())
		Write(quantityText, TextHandler::UpdateStringDoubleFloat(LocaleObject::CurrentLanguage(), text->locale,
			static_cast<float>(owned), static_cast<float>(needed)));
	// The test on needed avoids a division by zero, and the clamp keeps a surplus at a full bar: 5
	// of 20 gives 0.25, while 30 of 20 gives 1.5 and is cut to 1.
	if(engine::Slider* slider = progressBar.Get())
		slider->SetValue(needed > 0 ? std::clamp(static_cast<float>(owned) / static_cast<float>(needed), 0.f, 1.f) : 0.f);
	// Without the first test a cost of 0 would count as complete, since 0 owned already reaches
	// it.
	Show(badgeIcon, needed > 0 && owned >= needed);
}



void ShardItemEntry::SelectShardItem()
{
	if(shardItem)
		EventManager::SelectShardItem(shardItem);
}



const ShardItem* ShardItemEntry::CurrentShardItem() const
{
	return shardItem;
}



ShardItemEntry* ShardItemEntry::Build(engine::Object* parent, float side)
{
	// The extra 60 in height makes room for the progress bar, which takes 48 of it.
	engine::RectTransform* root = UIBuilder::Rect("ShardItemEntry", parent, {side, side + 60.f});
	engine::Object* object = root->GetObject();
	auto* entry = object->AddComponent<ShardItemEntry>();
	engine::Image* hitArea = UIBuilder::Plain(root, {1.f, 1.f, 1.f, 0.f});
	engine::RectTransform* art = UIBuilder::Rect("Art", object, {side, side}, {0.5f, 0.f});
	entry->itemIcon = UIBuilder::Picture(UIBuilder::Fill("Icon", art->GetObject(), side * 0.08f), "");
	entry->itemIcon->raycastTarget = false;
	entry->itemFrame = UIBuilder::Picture(UIBuilder::Fill("Frame", art->GetObject()), "", false);
	entry->itemFrame->raycastTarget = false;
	const float mark = side * 0.3f;
	entry->itemTypeIcon = ItemTypeIcon::Build(art->GetObject(), mark, {0.f, 0.f}, {mark * 0.6f, mark * 0.6f})
		->GetObject();
	engine::RectTransform* badge = UIBuilder::Rect("Badge", art->GetObject(), {mark, mark}, {1.f, 0.f},
		{-mark * 0.4f, mark * 0.4f});
	UIBuilder::Picture(badge, "art/ui/badge.svg")->raycastTarget = false;
	entry->badgeIcon = badge->GetObject();
	badge->GetObject()->SetActive(false);
	engine::RectTransform* bar = UIBuilder::Rect("Progress", object, {side, 48.f}, {0.5f, 1.f});
	entry->progressBar = UIBuilder::ProgressBar(UIBuilder::Fill("Bar", bar->GetObject(), 4.f));
	engine::RectTransform* count = UIBuilder::Fill("Count", bar->GetObject());
	entry->quantityText = UIBuilder::OneLine(UIBuilder::Label("Text", count->GetObject(), UIBuilder::FindText("inventory.progress"),
		30.f, UIBuilder::lightText));
	auto* button = object->AddComponent<engine::Button>();
	button->SetTargetGraphic(hitArea);
	// The captured pointer relies on the button and the entry being components of the same object.
	button->AddListener([entry]() { entry->SelectShardItem(); });
	return entry;
}
