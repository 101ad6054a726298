/*
 * Shows a battle item with its stats and, when it comes from the collection, its level, top-level
 * reward and the price of the next level. The collection overload of Initialize fills the level,
 * reward and upgrade parts, then hands the item to the other overload for name, art, rarity and
 * stats. UpgradeItem pays for a level and runs the first overload again, so the display follows
 * the new state. Build must have set the widget handles beforehand, though most are tested before
 * use.
 */
#include "game/inventory/ItemUpgradeTooltip.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/inventory/InventoryArt.h"
#include "game/items/ItemEntry.h"
#include "game/items/ItemStatEntry.h"
#include "game/model/AnalyticsController.h"
#include "game/model/CollectionItem.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemType.h"
#include "game/model/Rarity.h"
#include "game/services/AudioController.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>

using namespace InventoryArt;

namespace {
	// Top of the level range: it is the second number in the level text, and it ends both the
	// upgrade view and buying.
	constexpr int maxLevel = 5;
	// Number of stat rows Build makes in advance for the pool.
	constexpr int statLines = 6;
}



// Redraws everything from the collection item's current state, so it serves both the first showing
// and the refresh after an upgrade. A null argument clears the stored pointer, which makes
// UpgradeItem do nothing, and leaves the widgets as they were.
void ItemUpgradeTooltip::Initialize(CollectionItem* newCollectionItem)
{
	engine::Log::Info("CollectionItem Initialize");
	collectionItem = newCollectionItem;
	if(!collectionItem)
		return;
	// Hidden first and shown again below just for levels between 0 and the top that have a reward
	// item. Without this, the reward of a previously shown item could stay on screen.
	Show(rewardView, false);
	item = collectionItem->item;
	const Language* language = LocaleObject::CurrentLanguage();
	const int level = collectionItem->ItemLevel();
	const ItemUpgrade* rung = collectionItem->CurrentItemUpgrade();
	// Levels 1 to 4 show the level text, such as 3 against 5. Level 5 shows the max-level label
	// instead, and level 0 shows neither.
	if(level != 0 && level != maxLevel) {
		Show(maxLevelText, false);
		ShowText(levelText, true);
		if(LocaleObject* text = levelText.Get())
			Write(levelText, TextHandler::UpdateStringDoubleInt(language, text->locale, level, maxLevel));
		if(item && item->maxLevelReward.item) {
			Show(rewardView, true);
			if(ItemEntry* entry = rewardItem.Get()) {
				entry->Initialize(item->maxLevelReward);
				entry->EnableSelect(false, false);
			}
		}
	}
	else {
		ShowText(levelText, false);
		Show(maxLevelText, level == maxLevel);
	}
	const GameController* controller = GameController::instance.Get();
	// Level 0 still gets the upgrade view if there is a rung, but the button below stays off
	// because it also asks for a level above 0.
	if(rung && controller && level < maxLevel) {
		Show(upgradeView, true);
		// Copies worn in the running stage cannot be spent.
		const int held = controller->GetItemAvailableQuantity(item);
		if(LocaleObject* text = progressText.Get()) {
			Write(progressText, TextHandler::UpdateStringDoubleInt(language, text->locale, held, rung->requiredItems));
			// Green once the held copies reach the rung's count, red below it: with 5 required, 4
			// is red and 5 is green.
			text->UpdateColor(UIBuilder::ToColor(held >= rung->requiredItems ? controller->globals->greenTextColor
				: controller->globals->redTextColor));
		}
		if(engine::Image* icon = costIcon.Get(); icon && rung->upgradeCost.currency)
			icon->SetSprite(rung->upgradeCost.currency->icon.sprite, 96, 96);
		if(LocaleObject* text = costText.Get())
			Write(costText, TextHandler::UpdateCurrencyString(language, text->locale, rung->upgradeCost.quantity));
		// Gold is left out of this condition on purpose of the flow: a press without enough gold
		// must still reach UpgradeItem, which raises the currency request.
		if(engine::Button* button = upgradeButton.Get())
			button->SetInteractable(level > 0 && held >= rung->requiredItems);
	}
	else
		Show(upgradeView, false);
	// The member is a pointer to a const BattleItem, so this picks the other overload and does not
	// recurse. It comes after collectionItem is set because the stat lines there depend on it.
	Initialize(item);
}



// Fills the parts that need no level: name, art, type, rarity and stats. It leaves the level,
// reward and upgrade widgets untouched.
void ItemUpgradeTooltip::Initialize(const BattleItem* newItem)
{
	engine::Log::Info("ItemTooltip Initialize");
	item = newItem;
	// The pool is reset ahead of the null check, so a null item also gives up the rows of the item
	// shown before.
	itemStatEntries.ResetObjects();
	if(!item)
		return;
	const Language* language = LocaleObject::CurrentLanguage();
	if(LocaleObject* name = nameText.Get())
		name->UpdateText(item->itemName);
	ShowArt(itemIcon.Get(), itemFrame.Get(), item);
	ShowType(itemTypeIcon, item->itemType);
	if(item->rarity) {
		const engine::Color color = UIBuilder::ToColor(item->rarity->color);
		if(LocaleObject* name = nameText.Get())
			name->UpdateColor(color);
		if(LocaleObject* rarity = rarityText.Get()) {
			// The rarity line joins the rarity name with the item type's singular name; an item
			// without a type passes null for the second part.
			Write(rarityText, TextHandler::UpdateDoubleString(language, rarity->locale, item->rarity->rarityName,
				item->itemType ? item->itemType->singularName : nullptr));
			rarity->UpdateColor(color);
		}
	}
	Show(itemStatEntriesView, true);
	// A collection item yields stats for its own state, while a plain battle item yields them from
	// the item alone.
	const std::vector<std::optional<std::string>> lines = collectionItem
		? TextHandler::GetItemStatLocales(language, *collectionItem) : TextHandler::GetItemStatLocales(language, *item);
	// Empty optionals are skipped before a row is taken, so they leave no gap. The loop ends early
	// if the pool returns no object, dropping the remaining lines.
	for(const std::optional<std::string>& line : lines) {
		if(!line)
			continue;
		engine::Object* free = itemStatEntries.GetObject();
		if(!free)
			break;
		free->SetActive(true);
		if(auto* entry = free->GetComponent<ItemStatEntry>())
			entry->Initialize(*line);
	}
}



// Checks the level and both prices before changing anything, then pays, raises the level, notifies
// and redraws. The conditions are tested here again rather than taken from the button's state.
void ItemUpgradeTooltip::UpgradeItem()
{
	GameController* controller = GameController::instance.Get();
	if(!collectionItem || !controller)
		return;
	const int level = collectionItem->ItemLevel();
	// One branch is a temporary vector, so the conditional yields a copy of the ladder, kept alive
	// by the const reference until the method ends. The rung reference below therefore stays valid
	// through the upgrade, the events and the redraw. An item without rarity gets an empty ladder
	// and stops at the next check.
	const auto& ladder = collectionItem->item && collectionItem->item->rarity
		? collectionItem->item->rarity->itemUpgrades : std::vector<ItemUpgrade>{};
	// A locked item, or one past its last rung (or at the top), is not upgraded.
	if(level <= 0 || level >= maxLevel || level > static_cast<int>(ladder.size()))
		return;
	// Rungs are indexed from zero by the current level: going from level 1 to 2 uses ladder[0],
	// and going from 4 to 5 uses ladder[3].
	const ItemUpgrade& rung = ladder[static_cast<size_t>(level - 1)];
	const bool copies = controller->GetItemAvailableQuantity(collectionItem->item) >= rung.requiredItems;
	// Both conditions hold before either removal, so a failed attempt never takes gold without
	// copies or copies without gold.
	if(controller->CheckCurrencyCost(rung.upgradeCost) && copies) {
		controller->RemoveCurrency(rung.upgradeCost);
		controller->RemoveItemQuantity(collectionItem->item, rung.requiredItems);
		// At level 5 the screen grants the reward before this goes on.
		collectionItem->UpgradeItem();
		EventManager::UpgradeItem();
		// The level is read again after the upgrade, so the analytics call gets the item's level
		// as it now stands, not the local value taken at the start.
		AnalyticsController::ItemUpgraded(collectionItem->item->name, collectionItem->ItemLevel());
		if(AudioController::instance)
			AudioController::instance->PlayReward();
		// Redraws with the new level and remaining copies; on reaching level 5 this hides the
		// upgrade view and shows the max-level label.
		Initialize(collectionItem);
		return;
	}
	// Short of copies the button is off; short of gold the player is told how to get it.
	if(copies) {
		// The tooltip's close event goes out before the currency request.
		EventManager::CloseTooltip();
		EventManager::NeedCurrency(rung.upgradeCost.currency);
	}
}



CollectionItem* ItemUpgradeTooltip::ShownCollectionItem() const
{
	return collectionItem;
}



engine::Image* ItemUpgradeTooltip::UpgradeButtonImage() const
{
	engine::Button* button = upgradeButton.Get();
	// The cast gives null when the button's target graphic is missing or is not an Image, so
	// callers must handle null in those cases as well as without a button.
	return button ? dynamic_cast<engine::Image*>(button->TargetGraphic()) : nullptr;
}



engine::Object* ItemUpgradeTooltip::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Rect("ItemUpgradeTooltip", parent, {width, 400.f});
	engine::Object* object = root->GetObject();
	auto* tooltip = object->AddComponent<ItemUpgradeTooltip>();
	UIBuilder::TooltipFrame(root, tooltip, 14.f);
	// The name gets no text key because Initialize writes the whole name; the rarity line gets one
	// because it is filled through its locale.
	Header header = BuildHeader(object, nullptr, "widget.item_tooltip.rarity");
	tooltip->itemIcon = header.icon;
	tooltip->itemFrame = header.frame;
	tooltip->itemTypeIcon = header.typeIcon;
	tooltip->nameText = header.name;
	tooltip->rarityText = header.rarity;
	// Both level labels are built in this one rectangle beside the item art, so Initialize must
	// never show them together.
	engine::RectTransform* level = UIBuilder::Rect("Level", header.block, {header.textWidth, 50.f}, {0.f, 0.f},
		{header.textLeft, 142.f});
	tooltip->levelText = UIBuilder::OneLine(UIBuilder::Label("Text", level->GetObject(),
		UIBuilder::FindText("widget.item_tooltip.level"), 36.f, UIBuilder::goldText, engine::Alignment::Left));
	tooltip->maxLevelText = UIBuilder::OneLine(UIBuilder::Label("MaxLevel", level->GetObject(),
		UIBuilder::FindText("widget.item_tooltip.max_level"), 36.f, UIBuilder::goldText, engine::Alignment::Left))
		->GetObject();

	// Starts with zero height; the layout group stacks the rows and the size fitter sets the
	// height from them.
	engine::RectTransform* stats = UIBuilder::Rect("Stats", object, {innerWidth, 0.f});
	auto* statColumn = stats->GetObject()->AddComponent<engine::VerticalLayoutGroup>();
	statColumn->spacing = 6.f;
	stats->GetObject()->AddComponent<engine::ContentSizeFitter>();
	tooltip->itemStatEntriesView = stats->GetObject();
	for(int i = 0; i < statLines; ++i)
		tooltip->itemStatEntries.Add(ItemStatEntry::Build(stats->GetObject(), innerWidth));

	// The reward of the top level.
	engine::RectTransform* reward = UIBuilder::Rect("RewardView", object, {innerWidth, 130.f});
	engine::RectTransform* rewardLabel = UIBuilder::Rect("Label", reward->GetObject(), {innerWidth - 150.f, 110.f},
		{0.f, 0.5f});
	UIBuilder::OneLine(UIBuilder::Label("Text", rewardLabel->GetObject(), UIBuilder::FindText("inventory.max_reward"), 36.f,
		UIBuilder::goldText, engine::Alignment::Left));
	engine::RectTransform* rewardBox = UIBuilder::Rect("Reward", reward->GetObject(), {120.f, 120.f}, {1.f, 0.5f});
	ItemEntry::Parts counted;
	tooltip->rewardItem = ItemEntry::Build(rewardBox->GetObject(), 120.f, counted);
	tooltip->rewardView = reward->GetObject();

	// The next rung: copies held against needed, the gold, the button.
	engine::RectTransform* upgrade = UIBuilder::Rect("UpgradeView", object, {innerWidth, 260.f});
	engine::Object* view = upgrade->GetObject();
	engine::RectTransform* copies = UIBuilder::Rect("Copies", view, {innerWidth, 56.f}, {0.f, 0.f});
	UIBuilder::OneLine(UIBuilder::Label("Label", copies->GetObject(), UIBuilder::FindText("inventory.copies"), 36.f,
		UIBuilder::lightText, engine::Alignment::Left));
	engine::RectTransform* progress = UIBuilder::Rect("Progress", view, {240.f, 56.f}, {1.f, 0.f});
	tooltip->progressText = UIBuilder::OneLine(UIBuilder::Label("Text", progress->GetObject(),
		UIBuilder::FindText("inventory.progress"), 40.f, UIBuilder::lightText, engine::Alignment::Right));
	engine::RectTransform* cost = UIBuilder::Rect("Cost", view, {300.f, 90.f}, {0.f, 0.f}, {0.f, 120.f});
	// The price chip and its icon are decoration, so neither takes part in pointer hits.
	UIBuilder::Frame(cost, "art/ui/currency_chip.svg", 36.f)->raycastTarget = false;
	tooltip->costIcon = UIBuilder::Picture(UIBuilder::Rect("Icon", cost->GetObject(), {96.f, 96.f}, {0.f, 0.5f},
		{-12.f, 0.f}), "");
	tooltip->costIcon->raycastTarget = false;
	engine::RectTransform* costValue = UIBuilder::Rect("Value", cost->GetObject(), {180.f, 80.f}, {1.f, 0.5f},
		{-20.f, 0.f});
	tooltip->costText = UIBuilder::OneLine(UIBuilder::Label("Text", costValue->GetObject(), UIBuilder::FindText("inventory.cost"),
		42.f, UIBuilder::lightText, engine::Alignment::Left));
	tooltip->upgradeButton = WideButton("UpgradeButton", view, "inventory.upgrade", {380.f, 120.f}, {1.f, 0.f},
		{0.f, 105.f});
	// The listener keeps a plain pointer to the tooltip; the button sits beneath the tooltip's own
	// object.
	tooltip->upgradeButton->AddListener([tooltip]() { tooltip->UpgradeItem(); });
	tooltip->upgradeView = view;
	return object;
}
