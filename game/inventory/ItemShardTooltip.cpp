/*
 * Fills and builds the tooltip for one shard item. Build creates the widgets once and stores
 * handles to them in the component; Initialize then writes an item into those handles and can be
 * called again for another item. Both the bar and the Unlock button follow from the quantity held
 * of the cost's currency against the cost's quantity. A press on the button goes through
 * OpenShardItem, which raises an event and leaves the opening to its listeners.
 */
#include "game/inventory/ItemShardTooltip.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventoryArt.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Item.h"
#include "game/model/Rarity.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>

using namespace InventoryArt;



void ItemShardTooltip::Initialize(const ShardItem* newShardItem)
{
	// Stored before the null check, so passing null also clears the item that OpenShardItem would
	// send. The widgets then keep their previous contents.
	shardItem = newShardItem;
	const GameController* controller = GameController::instance.Get();
	if(!shardItem || !controller)
		return;
	const Language* language = LocaleObject::CurrentLanguage();
	const int owned = controller->GetItemQuantity(shardItem->cost.currency);
	const int needed = shardItem->cost.quantity;
	// A shard item tied to a battle item takes that item's name; otherwise it uses its own. The
	// same name goes into the title and the description.
	const LocaleText* name = shardItem->battleItem ? shardItem->battleItem->itemName : shardItem->itemName;
	if(LocaleObject* text = nameText.Get()) {
		Write(nameText, TextHandler::UpdateSingleString(language, text->locale, name));
		if(shardItem->rarity)
			text->UpdateColor(UIBuilder::ToColor(shardItem->rarity->color));
	}
	if(LocaleObject* text = descText.Get())
		Write(descText, TextHandler::UpdateFloatAndString(language, text->locale, needed, name));
	// The share is computed in floats and clamped, so 30 of 40 gives 0.75 and 50 of 40 gives 1. A
	// needed count of zero skips the division and leaves the bar empty.
	if(engine::Slider* slider = progressBar.Get())
		slider->SetValue(needed > 0 ? std::clamp(static_cast<float>(owned) / static_cast<float>(needed), 0.f, 1.f) : 0.f);
	if(LocaleObject* text = shardsText.Get())
		Write(shardsText, TextHandler::UpdateStringDoubleFloat(language, text->locale, static_cast<float>(owned),
			static_cast<float>(needed)));
	ShowArt(itemIcon.Get(), itemFrame.Get(), shardItem);
	ShowType(itemTypeIcon, shardItem->itemType);
	// A needed count of zero keeps the button off even though any owned count would satisfy the
	// comparison.
	if(engine::Button* button = unlockButton.Get())
		button->SetInteractable(needed > 0 && owned >= needed);
}



void ItemShardTooltip::OpenShardItem()
{
	if(shardItem)
		EventManager::OpenShardItem(shardItem);
}



engine::Object* ItemShardTooltip::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Rect("ItemShardTooltip", parent, {width, 400.f});
	engine::Object* object = root->GetObject();
	auto* tooltip = object->AddComponent<ItemShardTooltip>();
	UIBuilder::TooltipFrame(root, tooltip, 18.f);
	Header header = BuildHeader(object, "inventory.shard_name", nullptr);
	tooltip->itemIcon = header.icon;
	tooltip->itemFrame = header.frame;
	tooltip->itemTypeIcon = header.typeIcon;
	tooltip->nameText = header.name;
	// The shared header comes with a rarity line, which this tooltip never fills, so it is hidden.
	header.rarity->GetObject()->SetActive(false);
	tooltip->descText = UIBuilder::Paragraph("Description", object, UIBuilder::FindText("inventory.shard_desc"),
		innerWidth, 38.f, UIBuilder::lightText);
	engine::RectTransform* bar = UIBuilder::Rect("Progress", object, {innerWidth, 56.f});
	tooltip->progressBar = UIBuilder::ProgressBar(UIBuilder::Fill("Bar", bar->GetObject(), 6.f));
	engine::RectTransform* count = UIBuilder::Fill("Count", bar->GetObject());
	tooltip->shardsText = UIBuilder::OneLine(UIBuilder::Label("Text", count->GetObject(), UIBuilder::FindText("inventory.progress"),
		36.f, UIBuilder::lightText));
	engine::RectTransform* row = UIBuilder::Rect("Buttons", object, {innerWidth, 130.f});
	tooltip->unlockButton = WideButton("UnlockButton", row->GetObject(), "inventory.unlock", {380.f, 120.f},
		{0.5f, 0.5f}, {});
	tooltip->unlockButton->AddListener([tooltip]() { tooltip->OpenShardItem(); });
	return object;
}
