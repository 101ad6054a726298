/*
 * Fills and builds the upgrade tooltip, the shard tooltip, the shard list entry and the reward
 * popup. Each has a static Build that creates its widgets once and an Initialize that is called
 * for each new item, so Initialize has to undo what the previous item left behind. Amounts are
 * read from GameController at that moment. Upgrading is paid for here, while choosing or opening a
 * shard item is only announced through EventManager for others to carry out.
 */
#include "game/inventory/InventoryWidgets.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/items/ItemEntry.h"
#include "game/items/ItemStatEntry.h"
#include "game/items/ItemTypeIcon.h"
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

namespace {
	LocaleObject* OneLine(LocaleObject* label, float minSize = 24.f)
	{
		return UIBuilder::OneLine(label, minSize);
	}

	// Has to equal Inventory::maxLevel: the level text, the reward row and the upgrade limit all
	// go by this value.
	constexpr int maxLevel = 5;
	// The number of stat lines built in advance; a tooltip cannot show more than this.
	constexpr int statLines = 6;
	constexpr float width = 860.f;
	constexpr float innerWidth = 760.f;
	constexpr int iconPixels = 192;

	engine::Color ToColor(const Color& color)
	{
		return {color.r, color.g, color.b, color.a};
	}

	void Show(const engine::Handle<engine::Object>& object, bool shown)
	{
		if(engine::Object* target = object.Get())
			target->SetActive(shown);
	}

	void ShowText(const engine::Handle<LocaleObject>& text, bool shown)
	{
		if(LocaleObject* label = text.Get())
			label->GetObject()->SetActive(shown);
	}

	// A missing label or an empty optional is skipped, so results of TextHandler can be passed
	// straight in.
	void Write(const engine::Handle<LocaleObject>& text, const std::optional<std::string>& shown)
	{
		if(LocaleObject* label = text.Get(); label && shown)
			label->UpdateText(*shown);
	}

	void ShowType(const engine::Handle<engine::Object>& typeIcon, const ItemType* itemType)
	{
		if(engine::Object* object = typeIcon.Get())
			if(auto* icon = object->GetComponent<ItemTypeIcon>())
				icon->Initialize(itemType);
	}

	// The item must not be null, while either image may be. An empty sprite name leaves the
	// picture untouched, and an item without rarity gets its frame switched off so that no earlier
	// frame remains.
	void ShowArt(engine::Image* icon, engine::Image* frame, const Item* item)
	{
		if(icon && !item->icon.sprite.empty())
			icon->SetSprite(item->icon.sprite, iconPixels, iconPixels);
		if(frame) {
			frame->SetEnabled(item->rarity != nullptr);
			if(item->rarity)
				frame->SetSprite(item->rarity->frame.sprite, iconPixels, iconPixels);
		}
	}

	engine::Button* WideButton(const std::string& name, engine::Object* parent, const char* textId, engine::Vec2 size,
		engine::Vec2 anchor, engine::Vec2 at)
	{
		engine::RectTransform* rect = UIBuilder::Rect(name, parent, size, anchor, at);
		LocaleObject* label = nullptr;
		// The label comes back through the last argument and is tested before use.
		engine::Button* button = UIBuilder::Button(rect, UIBuilder::primaryButton, UIBuilder::FindText(textId), &label);
		if(label)
			OneLine(label);
		return button;
	}

	// The art and name header shared by both tooltips.
	struct Header {
		engine::Image* icon;
		engine::Image* frame;
		engine::Object* typeIcon;
		LocaleObject* name;
		LocaleObject* rarity;
		engine::Object* block;
		float textLeft;
		float textWidth;
	};

	Header BuildHeader(engine::Object* column, const char* nameId, const char* rarityId)
	{
		const UIBuilder::IconHeader header = UIBuilder::TooltipHeader(column, innerWidth, 180.f);
		// The struct has no defaults of its own; the braces set its pointers to null and its
		// floats to zero.
		Header made{};
		made.icon = header.picture;
		made.frame = header.frame;
		made.typeIcon = ItemTypeIcon::Build(header.iconBox, 56.f, {0.f, 0.f}, {30.f, 30.f})->GetObject();
		made.block = header.header->GetObject();
		made.textLeft = header.textLeft;
		made.textWidth = header.textWidth;
		engine::RectTransform* name = UIBuilder::Rect("Name", made.block, {header.textWidth, 80.f}, {0.f, 0.f},
			{header.textLeft, 0.f});
		made.name = OneLine(UIBuilder::Label("Text", name->GetObject(), nameId ? UIBuilder::FindText(nameId) : nullptr,
			50.f, UIBuilder::lightText, engine::Alignment::Left), 28.f);
		engine::RectTransform* rarity = UIBuilder::Rect("Rarity", made.block, {header.textWidth, 56.f}, {0.f, 0.f},
			{header.textLeft, 84.f});
		// The rarity line is made even without a text id, so a tooltip that has no use for it must
		// hide it.
		made.rarity = OneLine(UIBuilder::Label("Text", rarity->GetObject(), rarityId ? UIBuilder::FindText(rarityId)
			: nullptr, 38.f, UIBuilder::lightText, engine::Alignment::Left));
		return made;
	}
}



// Sets the parts that depend on the player's progress, then passes the item to the other overload
// for name, picture and stats. Given null it only forgets the old record and leaves the widgets as
// they are.
void ItemUpgradeTooltip::Initialize(CollectionItem* newCollectionItem)
{
	engine::Log::Info("CollectionItem Initialize");
	collectionItem = newCollectionItem;
	if(!collectionItem)
		return;
	// Hidden first, as only levels 1 to 4 with a reward turn it on again.
	Show(rewardView, false);
	item = collectionItem->item;
	const Language* language = LocaleObject::CurrentLanguage();
	const int level = collectionItem->ItemLevel();
	const ItemUpgrade* rung = collectionItem->CurrentItemUpgrade();
	// Level 0 is a locked item and shows neither level text. Levels 1 to 4 show the level against
	// 5, and level 5 shows the maximum text instead.
	if(level != 0 && level != maxLevel) {
		Show(maxLevelText, false);
		ShowText(levelText, true);
		if(LocaleObject* text = levelText.Get())
			Write(levelText, TextHandler::UpdateStringDoubleInt(language, text->locale, level, maxLevel));
		if(item && item->maxLevelReward.item) {
			Show(rewardView, true);
			if(ItemEntry* entry = rewardItem.Get()) {
				entry->Initialize(item->maxLevelReward);
				// The reward is there to be looked at, so its entry is not selectable.
				entry->EnableSelect(false, false);
			}
		}
	}
	else {
		ShowText(levelText, false);
		Show(maxLevelText, level == maxLevel);
	}
	const GameController* controller = GameController::instance.Get();
	// A locked item that has a rung still shows its price, but with the button off. At level 5, or
	// with no rung, the whole view goes.
	if(rung && controller && level < maxLevel) {
		Show(upgradeView, true);
		// Copies worn in the running stage cannot be spent.
		const int held = controller->GetItemAvailableQuantity(item);
		if(LocaleObject* text = progressText.Get()) {
			Write(progressText, TextHandler::UpdateStringDoubleInt(language, text->locale, held, rung->requiredItems));
			// Holding exactly the needed number is enough: with 10 needed, 10 held is green and 9
			// is red.
			text->UpdateColor(ToColor(held >= rung->requiredItems ? controller->globals->greenTextColor
				: controller->globals->redTextColor));
		}
		if(engine::Image* icon = costIcon.Get(); icon && rung->upgradeCost.currency)
			icon->SetSprite(rung->upgradeCost.currency->icon.sprite, 96, 96);
		if(LocaleObject* text = costText.Get())
			Write(costText, TextHandler::UpdateCurrencyString(language, text->locale, rung->upgradeCost.quantity));
		// Gold is left out of this test on purpose of the flow below: a press without enough gold
		// is what leads the player to the currency offer.
		if(engine::Button* button = upgradeButton.Get())
			button->SetInteractable(level > 0 && held >= rung->requiredItems);
	}
	else
		Show(upgradeView, false);
	// Comes last and takes the overload for a plain item, which reads collectionItem, set above,
	// to choose the stat lines.
	Initialize(item);
}



// Fills what belongs to the item itself. With null it clears the stat lines and stops there.
void ItemUpgradeTooltip::Initialize(const BattleItem* newItem)
{
	engine::Log::Info("ItemTooltip Initialize");
	item = newItem;
	// Gives back the lines of the previous item before the null check, so they do not linger when
	// there is no new one.
	itemStatEntries.ResetObjects();
	if(!item)
		return;
	const Language* language = LocaleObject::CurrentLanguage();
	if(LocaleObject* name = nameText.Get())
		name->UpdateText(item->itemName);
	ShowArt(itemIcon.Get(), itemFrame.Get(), item);
	ShowType(itemTypeIcon, item->itemType);
	if(item->rarity) {
		const engine::Color color = ToColor(item->rarity->color);
		if(LocaleObject* name = nameText.Get())
			name->UpdateColor(color);
		if(LocaleObject* rarity = rarityText.Get()) {
			Write(rarityText, TextHandler::UpdateDoubleString(language, rarity->locale, item->rarity->rarityName,
				item->itemType ? item->itemType->singularName : nullptr));
			rarity->UpdateColor(color);
		}
	}
	Show(itemStatEntriesView, true);
	// With a collection record the lines are made from that record, otherwise from the bare item.
	const std::vector<std::optional<std::string>> lines = collectionItem
		? TextHandler::GetItemStatLocales(language, *collectionItem) : TextHandler::GetItemStatLocales(language, *item);
	for(const std::optional<std::string>& line : lines) {
		// A stat without a text takes up no entry, so no gap appears in the column.
		if(!line)
			continue;
		engine::Object* free = itemStatEntries.GetObject();
		// The pool is used up, so the remaining lines are left out.
		if(!free)
			break;
		free->SetActive(true);
		if(auto* entry = free->GetComponent<ItemStatEntry>())
			entry->Initialize(*line);
	}
}



// Buys one level. The conditions are checked again here because the tutorial calls this directly,
// without passing the button's interactable state. Payment, level, announcement and redraw then
// follow in that order, and nothing is taken unless both copies and currency suffice.
void ItemUpgradeTooltip::UpgradeItem()
{
	GameController* controller = GameController::instance.Get();
	if(!collectionItem || !controller)
		return;
	const int level = collectionItem->ItemLevel();
	// The choice between the list and an empty one yields a copy, which the reference keeps alive
	// to the end of the method. The rung taken from it below therefore stays valid while events
	// run. A missing item or rarity gives an empty ladder, and so no upgrade.
	const auto& ladder = collectionItem->item && collectionItem->item->rarity
		? collectionItem->item->rarity->itemUpgrades : std::vector<ItemUpgrade>{};
	// A locked item, or one past its last rung (or at the top), is not upgraded.
	if(level <= 0 || level >= maxLevel || level > static_cast<int>(ladder.size()))
		return;
	// The rung at index 0 leads from level 1 to 2, so level 3 reads index 2. The checks above keep
	// the index between 0 and size - 1.
	const ItemUpgrade& rung = ladder[static_cast<size_t>(level - 1)];
	// The same available count that Initialize shows, so the button and the purchase agree.
	const bool copies = controller->GetItemAvailableQuantity(collectionItem->item) >= rung.requiredItems;
	if(controller->CheckCurrencyCost(rung.upgradeCost) && copies) {
		controller->RemoveCurrency(rung.upgradeCost);
		controller->RemoveItemQuantity(collectionItem->item, rung.requiredItems);
		// At level 5 the screen grants the reward before this goes on.
		collectionItem->UpgradeItem();
		EventManager::UpgradeItem();
		// Read after the level has gone up, so the new level is the one reported.
		AnalyticsController::ItemUpgraded(collectionItem->item->name, collectionItem->ItemLevel());
		if(AudioController::instance)
			AudioController::instance->PlayReward();
		// Shows the new level, the next rung and the copies left after payment.
		Initialize(collectionItem);
		return;
	}
	// Short of copies the button is off; short of gold the player is told how to get it.
	if(copies) {
		// The tooltip is closed before the currency request is raised. The rung is still readable
		// then, being part of the local copy.
		EventManager::CloseTooltip();
		EventManager::NeedCurrency(rung.upgradeCost.currency);
	}
}



// Null until a record has been given; the tutorial uses this to tell whether the tooltip is
// showing a collection item.
CollectionItem* ItemUpgradeTooltip::ShownCollectionItem() const
{
	return collectionItem;
}



// Rows are added to the tooltip from top to bottom: header, stats, reward, upgrade. The object is
// returned active, and the caller hides it.
engine::Object* ItemUpgradeTooltip::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Rect("ItemUpgradeTooltip", parent, {width, 400.f});
	engine::Object* object = root->GetObject();
	auto* tooltip = object->AddComponent<ItemUpgradeTooltip>();
	UIBuilder::TooltipFrame(root, tooltip, 14.f);
	// No name text is given because Initialize writes the item's own name into the label.
	Header header = BuildHeader(object, nullptr, "widget.item_tooltip.rarity");
	tooltip->itemIcon = header.icon;
	tooltip->itemFrame = header.frame;
	tooltip->itemTypeIcon = header.typeIcon;
	tooltip->nameText = header.name;
	tooltip->rarityText = header.rarity;
	// Starts at 142, just under the rarity line that ends at 140. The level and maximum labels
	// share this place, and Initialize shows at most one of them.
	engine::RectTransform* level = UIBuilder::Rect("Level", header.block, {header.textWidth, 50.f}, {0.f, 0.f},
		{header.textLeft, 142.f});
	tooltip->levelText = OneLine(UIBuilder::Label("Text", level->GetObject(),
		UIBuilder::FindText("widget.item_tooltip.level"), 36.f, UIBuilder::goldText, engine::Alignment::Left));
	tooltip->maxLevelText = OneLine(UIBuilder::Label("MaxLevel", level->GetObject(),
		UIBuilder::FindText("widget.item_tooltip.max_level"), 36.f, UIBuilder::goldText, engine::Alignment::Left))
		->GetObject();

	engine::RectTransform* stats = UIBuilder::Rect("Stats", object, {innerWidth, 0.f});
	auto* statColumn = stats->GetObject()->AddComponent<engine::VerticalLayoutGroup>();
	statColumn->spacing = 6.f;
	// The column is created with height 0 and takes its height from the lines in use.
	stats->GetObject()->AddComponent<engine::ContentSizeFitter>();
	tooltip->itemStatEntriesView = stats->GetObject();
	for(int i = 0; i < statLines; ++i)
		tooltip->itemStatEntries.Add(ItemStatEntry::Build(stats->GetObject(), innerWidth));

	// The reward of the top level.
	engine::RectTransform* reward = UIBuilder::Rect("RewardView", object, {innerWidth, 130.f});
	engine::RectTransform* rewardLabel = UIBuilder::Rect("Label", reward->GetObject(), {innerWidth - 150.f, 110.f},
		{0.f, 0.5f});
	OneLine(UIBuilder::Label("Text", rewardLabel->GetObject(), UIBuilder::FindText("inventory.max_reward"), 36.f,
		UIBuilder::goldText, engine::Alignment::Left));
	engine::RectTransform* rewardBox = UIBuilder::Rect("Reward", reward->GetObject(), {120.f, 120.f}, {1.f, 0.5f});
	// Left at its defaults, unlike the entries of the list, which ask for badge, lock and level.
	ItemEntry::Parts counted;
	tooltip->rewardItem = ItemEntry::Build(rewardBox->GetObject(), 120.f, counted);
	tooltip->rewardView = reward->GetObject();

	// The next rung: copies held against needed, the gold, the button.
	engine::RectTransform* upgrade = UIBuilder::Rect("UpgradeView", object, {innerWidth, 260.f});
	engine::Object* view = upgrade->GetObject();
	engine::RectTransform* copies = UIBuilder::Rect("Copies", view, {innerWidth, 56.f}, {0.f, 0.f});
	OneLine(UIBuilder::Label("Label", copies->GetObject(), UIBuilder::FindText("inventory.copies"), 36.f,
		UIBuilder::lightText, engine::Alignment::Left));
	engine::RectTransform* progress = UIBuilder::Rect("Progress", view, {240.f, 56.f}, {1.f, 0.f});
	tooltip->progressText = OneLine(UIBuilder::Label("Text", progress->GetObject(),
		UIBuilder::FindText("inventory.progress"), 40.f, UIBuilder::lightText, engine::Alignment::Right));
	engine::RectTransform* cost = UIBuilder::Rect("Cost", view, {300.f, 90.f}, {0.f, 0.f}, {0.f, 120.f});
	UIBuilder::Frame(cost, "art/ui/currency_chip.svg", 36.f)->raycastTarget = false;
	tooltip->costIcon = UIBuilder::Picture(UIBuilder::Rect("Icon", cost->GetObject(), {96.f, 96.f}, {0.f, 0.5f},
		{-12.f, 0.f}), "");
	tooltip->costIcon->raycastTarget = false;
	engine::RectTransform* costValue = UIBuilder::Rect("Value", cost->GetObject(), {180.f, 80.f}, {1.f, 0.5f},
		{-20.f, 0.f});
	tooltip->costText = OneLine(UIBuilder::Label("Text", costValue->GetObject(), UIBuilder::FindText("inventory.cost"),
		42.f, UIBuilder::lightText, engine::Alignment::Left));
	tooltip->upgradeButton = WideButton("UpgradeButton", view, "inventory.upgrade", {380.f, 120.f}, {1.f, 0.f},
		{0.f, 105.f});
	// The button sits inside the tooltip's own object, so the captured pointer is used only by a
	// child of what it points to.
	tooltip->upgradeButton->AddListener([tooltip]() { tooltip->UpgradeItem(); });
	tooltip->upgradeView = view;
	return object;
}



// Shows how many shards are held against the number needed. A null item, or no controller, leaves
// the widgets unchanged.
void ItemShardTooltip::Initialize(const ShardItem* newShardItem)
{
	shardItem = newShardItem;
	const GameController* controller = GameController::instance.Get();
	if(!shardItem || !controller)
		return;
	const Language* language = LocaleObject::CurrentLanguage();
	// Shards are counted as the currency of the item's cost, the same amount the list entry shows.
	const int owned = controller->GetItemQuantity(shardItem->cost.currency);
	const int needed = shardItem->cost.quantity;
	// The name of the equipment item the shards are for is preferred; a shard item not tied to one
	// uses its own.
	const LocaleText* name = shardItem->battleItem ? shardItem->battleItem->itemName : shardItem->itemName;
	if(LocaleObject* text = nameText.Get()) {
		Write(nameText, TextHandler::UpdateSingleString(language, text->locale, name));
		if(shardItem->rarity)
			text->UpdateColor(ToColor(shardItem->rarity->color));
	}
	if(LocaleObject* text = descText.Get())
		Write(descText, TextHandler::UpdateFloatAndString(language, text->locale, needed, name));
	// A need of zero would divide by zero, so it gives an empty bar. Holding 15 of 20 gives 0.75,
	// and 30 of 20 is held at 1.
	if(engine::Slider* slider = progressBar.Get())
		slider->SetValue(needed > 0 ? std::clamp(static_cast<float>(owned) / static_cast<float>(needed), 0.f, 1.f) : 0.f);
	if(LocaleObject* text = shardsText.Get())
		Write(shardsText, TextHandler::UpdateStringDoubleFloat(language, text->locale, static_cast<float>(owned),
			static_cast<float>(needed)));
	ShowArt(itemIcon.Get(), itemFrame.Get(), shardItem);
	ShowType(itemTypeIcon, shardItem->itemType);
	// A need of zero also keeps the button off, though any count would meet it.
	if(engine::Button* button = unlockButton.Get())
		button->SetInteractable(needed > 0 && owned >= needed);
}



// Only announces the wish to open; no shards are taken and no reward is drawn here.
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
	// BuildHeader makes a rarity line in any case, and this tooltip leaves it out.
	header.rarity->GetObject()->SetActive(false);
	tooltip->descText = UIBuilder::Paragraph("Description", object, UIBuilder::FindText("inventory.shard_desc"),
		innerWidth, 38.f, UIBuilder::lightText);
	engine::RectTransform* bar = UIBuilder::Rect("Progress", object, {innerWidth, 56.f});
	tooltip->progressBar = UIBuilder::ProgressBar(UIBuilder::Fill("Bar", bar->GetObject(), 6.f));
	// Fills the same row as the bar and is made after it, so the count is drawn over the bar.
	engine::RectTransform* count = UIBuilder::Fill("Count", bar->GetObject());
	tooltip->shardsText = OneLine(UIBuilder::Label("Text", count->GetObject(), UIBuilder::FindText("inventory.progress"),
		36.f, UIBuilder::lightText));
	engine::RectTransform* row = UIBuilder::Rect("Buttons", object, {innerWidth, 130.f});
	tooltip->unlockButton = WideButton("UnlockButton", row->GetObject(), "inventory.unlock", {380.f, 120.f},
		{0.5f, 0.5f}, {});
	tooltip->unlockButton->AddListener([tooltip]() { tooltip->OpenShardItem(); });
	return object;
}



// Follows quantity changes only while enabled. Enabling does not redraw by itself, so an entry
// brought back is made current by Initialize.
void ShardItemEntry::OnEnable()
{
	subscriptions += EventManager::OnQuantityUpdate.Subscribe(this, &ShardItemEntry::UpdateUI);
}



void ShardItemEntry::OnDisable()
{
	// Drops the subscription, so that enabling again does not leave two of them.
	subscriptions.DisconnectAll();
}



// Picture and type are set once per item; the amounts go through UpdateUI, which later quantity
// changes call as well.
void ShardItemEntry::Initialize(const ShardItem* newShardItem)
{
	shardItem = newShardItem;
	if(shardItem) {
		ShowArt(itemIcon.Get(), itemFrame.Get(), shardItem);
		ShowType(itemTypeIcon, shardItem->itemType);
	}
	UpdateUI();
}



// Runs for each quantity change, whichever item it concerns, and reads the held amount afresh. An
// entry not yet given an item does nothing.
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
	// The same share as in the tooltip, kept between 0 and 1, with 0 when nothing is needed.
	if(engine::Slider* slider = progressBar.Get())
		slider->SetValue(needed > 0 ? std::clamp(static_cast<float>(owned) / static_cast<float>(needed), 0.f, 1.f) : 0.f);
	// Goes by the same condition as the tooltip's unlock button, so a badge means that the item
	// can be opened.
	Show(badgeIcon, needed > 0 && owned >= needed);
}



// Passes the item on as an event, so the entry needs no link to the screen that holds it.
void ShardItemEntry::SelectShardItem()
{
	if(shardItem)
		EventManager::SelectShardItem(shardItem);
}



const ShardItem* ShardItemEntry::CurrentShardItem() const
{
	return shardItem;
}



// The root is 60 units taller than the art, which makes room for the progress bar of 48 below it
// and a gap of 12. The badge starts hidden until UpdateUI has counted the shards.
ShardItemEntry* ShardItemEntry::Build(engine::Object* parent, float side)
{
	engine::RectTransform* root = UIBuilder::Rect("ShardItemEntry", parent, {side, side + 60.f});
	engine::Object* object = root->GetObject();
	auto* entry = object->AddComponent<ShardItemEntry>();
	// Fully transparent, yet it receives the taps for the whole entry; the icon, frame and badge
	// are therefore kept from taking them.
	engine::Image* hitArea = UIBuilder::Plain(root, {1.f, 1.f, 1.f, 0.f});
	engine::RectTransform* art = UIBuilder::Rect("Art", object, {side, side}, {0.5f, 0.f});
	entry->itemIcon = UIBuilder::Picture(UIBuilder::Fill("Icon", art->GetObject(), side * 0.08f), "");
	entry->itemIcon->raycastTarget = false;
	entry->itemFrame = UIBuilder::Picture(UIBuilder::Fill("Frame", art->GetObject()), "", false);
	entry->itemFrame->raycastTarget = false;
	// The type icon and badge scale with the entry: a side of 160 gives marks of 48, with the
	// badge moved in the corner by 19.2 each way.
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
	entry->quantityText = OneLine(UIBuilder::Label("Text", count->GetObject(), UIBuilder::FindText("inventory.progress"),
		30.f, UIBuilder::lightText));
	auto* button = object->AddComponent<engine::Button>();
	button->SetTargetGraphic(hitArea);
	button->AddListener([entry]() { entry->SelectShardItem(); });
	return entry;
}



// Shows the item and quantity of one reward. The popup is reused, so visibility and name colour
// are set afresh for each item. A reward without an item is stored but changes no widget.
void PopupShardItemOpened::Initialize(const Reward& newReward)
{
	// Stored as a copy, so SelectItem can use it after the caller's reward is gone.
	reward = newReward;
	const Item* item = reward->item;
	if(!item)
		return;
	const Language* language = LocaleObject::CurrentLanguage();
	// Shards put the item's name into a sentence of their own, whereas other items show the plain
	// name, hence two labels of which one is visible.
	const bool shard = dynamic_cast<const ItemShard*>(item) != nullptr;
	ShowText(nameText, !shard);
	ShowText(shardsNameText, shard);
	// Falls back to the dark text colour, or an item without rarity would keep the colour of the
	// one before.
	const engine::Color color = item->rarity ? ToColor(item->rarity->color) : UIBuilder::darkText;
	if(LocaleObject* name = shard ? shardsNameText.Get() : nameText.Get()) {
		if(shard)
			Write(shardsNameText, TextHandler::UpdateSingleString(language, name->locale, item->itemName));
		else
			name->UpdateText(item->itemName);
		name->UpdateColor(color);
	}
	// The line joins rarity and type, so it is hidden when either is missing.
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



// A tap on the picture asks for details. Before the first reward, or with one that has no item, it
// does nothing.
void PopupShardItemOpened::SelectItem()
{
	if(!reward || !reward->item)
		return;
	// Currencies have an event of their own, so they are picked out first and the rest go out as
	// items.
	if(auto* currency = dynamic_cast<const Currency*>(reward->item))
		EventManager::SelectCurrency(currency);
	else
		EventManager::SelectItem(reward->item);
}



// Empty until Initialize has run for the first time.
const std::optional<Reward>& PopupShardItemOpened::ShownReward() const
{
	return reward;
}



// Fills its parent and holds a window of fixed size. The object is returned active, and the screen
// hides it after building.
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
	OneLine(UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("inventory.reward.title"), 60.f,
		UIBuilder::darkText), 30.f);
	engine::RectTransform* box = UIBuilder::Rect("Item", frame, {280.f, 280.f}, {0.5f, 0.f}, {0.f, 180.f});
	popup->itemIcon = UIBuilder::Picture(UIBuilder::Fill("Icon", box->GetObject(), 22.f), "");
	popup->itemIcon->raycastTarget = false;
	popup->itemFrame = UIBuilder::Picture(UIBuilder::Fill("Frame", box->GetObject()), "", false);
	popup->itemFrame->raycastTarget = false;
	popup->itemTypeIcon = ItemTypeIcon::Build(box->GetObject(), 80.f, {0.f, 0.f}, {40.f, 40.f})->GetObject();
	auto* tap = box->GetObject()->AddComponent<engine::Button>();
	// A transparent image over the whole box takes the tap, since the icon and frame are set not
	// to.
	tap->SetTargetGraphic(UIBuilder::Plain(box, {1.f, 1.f, 1.f, 0.f}));
	tap->AddListener([popup]() { popup->SelectItem(); });
	engine::RectTransform* quantity = UIBuilder::Rect("Quantity", frame, {720.f, 60.f}, {0.5f, 0.f}, {0.f, 470.f});
	popup->quantityText = OneLine(UIBuilder::Label("Text", quantity->GetObject(),
		UIBuilder::FindText("inventory.reward.quantity"), 44.f, UIBuilder::darkText));
	engine::RectTransform* name = UIBuilder::Rect("Name", frame, {720.f, 70.f}, {0.5f, 0.f}, {0.f, 540.f});
	// Made without a text, as the item's name is written whole. The shards label beside it starts
	// from a text into which the name is put.
	popup->nameText = OneLine(UIBuilder::Label("Text", name->GetObject(), nullptr, 48.f, UIBuilder::darkText), 28.f);
	popup->shardsNameText = OneLine(UIBuilder::Label("Shards", name->GetObject(),
		UIBuilder::FindText("inventory.reward.shards"), 48.f, UIBuilder::darkText), 28.f);
	engine::RectTransform* rarity = UIBuilder::Rect("Rarity", frame, {720.f, 56.f}, {0.5f, 0.f}, {0.f, 615.f});
	popup->rarityText = OneLine(UIBuilder::Label("Text", rarity->GetObject(),
		UIBuilder::FindText("widget.item_tooltip.rarity"), 38.f, UIBuilder::darkText));
	// Closes the popup and nothing more; no reward is granted by the press.
	WideButton("OkButton", frame, "forge.ok", {340.f, 120.f}, {0.5f, 1.f}, {0.f, -70.f})->AddListener([popup]() {
		popup->ClosePopup();
	});
	return object;
}
