/*
 * Draws an item from whichever source a screen has and turns a tap into the matching selection
 * event. Most Initialize variants store their source, switch the texts they need and end in the
 * parameterless Initialize, which paints from the item; the collection variant does its own
 * painting. Afterwards the events subscribed to in OnEnable run refreshers that read the owned
 * quantity, the reward or the collection record. Build fills the handles, and those of parts not
 * asked for stay empty, so drawing code tests them first. Items are held by plain pointer, owned
 * quantities and collection records by shared ownership.
 */
#include "game/items/ItemEntry.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/items/ItemTypeIcon.h"
#include "game/model/CollectionItem.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Item.h"
#include "game/model/ItemQuantity.h"
#include "game/model/Rarity.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <utility>

namespace {
	// Collection levels run from 0 (locked) to this.
	constexpr int maxCollectionLevel = 5;
	// Pixels item pictures are drawn at.
	constexpr int iconPixels = 192;
	// The tint of an item without a greyed-out picture.
	constexpr engine::Color greyTint = {0.45f, 0.45f, 0.45f, 1.f};
	constexpr engine::Color white = {1.f, 1.f, 1.f, 1.f};

	// The kinds drawn with their type icon and their rarity frame.
	bool ShowsTypeAndFrame(const Item* item)
	{
		// The casts also accept derived classes, and a null item gives false.
		return dynamic_cast<const BattleItem*>(item) || dynamic_cast<const ItemShard*>(item);
	}

	// A missing part or an empty result leaves the old text standing.
	void ShowLocale(LocaleObject* text, const std::optional<std::string>& shown)
	{
		if(text && shown)
			text->UpdateText(*shown);
	}
}



void ItemEntry::OnEnable()
{
	// An entry can subscribe to everything whatever it was filled with, because each handler does
	// nothing when the data it reads is absent.
	subscriptions += EventManager::OnItemQuantitiesUpdated.Subscribe(this, &ItemEntry::UpdateQuantity);
	subscriptions += EventManager::OnItemAvailableQuantitiesUpdated.Subscribe(this,
		&ItemEntry::UpdateAvailableQuantity);
	subscriptions += EventManager::OnItemCraftingQuantitiesUpdated.Subscribe(this,
		&ItemEntry::UpdateCraftingQuantity);
	subscriptions += EventManager::OnItemDisassembledQuantitiesUpdated.Subscribe(this,
		&ItemEntry::UpdateDisassembledQuantity);
	subscriptions += EventManager::OnNoQuantitiesDeactivated.Subscribe(this, &ItemEntry::InactiveIfNoQuantity);
	subscriptions += EventManager::OnNoQuantitiesDisabled.Subscribe(this, &ItemEntry::DisableIfNoQuantity);
	subscriptions += EventManager::OnQuantityUpdate.Subscribe(this, &ItemEntry::UpdateUI);
}



void ItemEntry::OnDisable()
{
	subscriptions.DisconnectAll();
	// Dropping the record means a collection entry needs its Initialize again after reactivation.
	// The item, reward, owned quantity and select switches survive.
	ClearCollectionItem();
	ShowBadge(false);
}



void ItemEntry::Initialize()
{
	if(item) {
		TypeIconByKind();
		// An item with an empty picture name skips this whole block, frame included.
		if(engine::Image* icon = iconImage.Get(); icon && !item->icon.sprite.empty()) {
			icon->SetEnabled(true);
			icon->SetSprite(item->icon.sprite, iconPixels, iconPixels);
			if(engine::Image* frame = iconFrame.Get()) {
				// Rarity can be null, so it is tested before its frame is read below. Entries are
				// reused, so an unframed kind has to switch off the frame of the item before it.
				const bool framed = item->rarity && ShowsTypeAndFrame(item);
				frame->SetEnabled(framed);
				if(framed)
					frame->SetSprite(item->rarity->frame.sprite, iconPixels, iconPixels);
			}
		}
		SetShown(puzzleIcon, dynamic_cast<const ItemShard*>(item) || dynamic_cast<const ShardItem*>(item));
	}
	else {
		if(engine::Image* icon = iconImage.Get())
			icon->SetEnabled(false);
		if(engine::Image* frame = iconFrame.Get())
			frame->color = white;
		if(ItemTypeIcon* typeIcon = TypeIcon())
			typeIcon->GetObject()->SetActive(false);
	}
	// Build creates the level text, its background and the top-level label together, so testing
	// one handle covers all three. The collection variant does not pass through here, which is why
	// its level stays visible.
	if(levelText) {
		levelText->GetObject()->SetActive(false);
		SetShown(levelBg, false);
		SetShown(maxLevelText, false);
	}
}



void ItemEntry::Initialize(const Item* newItem)
{
	item = newItem;
	currentReward.reset();
	currentItemQuantity.reset();
	quantityModifier = 0;
	SetShown(probabilityView, false);
	if(LocaleObject* text = quantityText.Get())
		text->GetObject()->SetActive(false);
	Initialize();
}



void ItemEntry::Initialize(const Reward& reward)
{
	currentReward = reward;
	// UpdateQuantity prefers an owned quantity to a reward, so a leftover one would show its
	// number instead. The reward is stored first because the call below ends in UpdateQuantity,
	// which reads it: a reward of 3 shows 3.
	currentItemQuantity.reset();
	quantityModifier = 0;
	Initialize(reward.item, reward.quantity);
}



void ItemEntry::Initialize(const Item* newItem, int)
{
	item = newItem;
	SetShown(probabilityView, false);
	if(LocaleObject* text = quantityText.Get())
		text->GetObject()->SetActive(true);
	Initialize();
	UpdateQuantity();
}



void ItemEntry::Initialize(const Reward& reward, float newProbability)
{
	// This has to come first, since the variants it goes through hide the probability view that is
	// shown below.
	Initialize(reward);
	probability = newProbability;
	SetShown(probabilityView, true);
	if(LocaleObject* text = probabilityText.Get())
		ShowLocale(text, TextHandler::UpdateProbability(LocaleObject::CurrentLanguage(), text->locale, probability));
	Initialize();
}



void ItemEntry::Initialize(std::shared_ptr<ItemQuantity> itemQuantity)
{
	if(!itemQuantity)
		return;
	// The item is read before the pointer is moved from on the next line; swapped, this would
	// dereference null.
	item = itemQuantity->item;
	currentItemQuantity = std::move(itemQuantity);
	currentReward.reset();
	quantityModifier = 0;
	SetShown(probabilityView, false);
	if(LocaleObject* text = quantityText.Get())
		text->GetObject()->SetActive(true);
	Initialize();
	UpdateQuantity();
}



void ItemEntry::Initialize(std::shared_ptr<ItemQuantity> itemQuantity, int newQuantityModifier)
{
	// The forge picker passes a quantity always; none leaves the entry alone.
	if(!itemQuantity)
		return;
	item = itemQuantity->item;
	currentItemQuantity = std::move(itemQuantity);
	currentReward.reset();
	// The number is applied when a refresher next runs: a quantity of 5 with a modifier of -1 then
	// shows 4.
	quantityModifier = newQuantityModifier;
	SetShown(probabilityView, false);
	if(LocaleObject* text = quantityText.Get())
		text->GetObject()->SetActive(true);
	Initialize();
}



void ItemEntry::Initialize(const Item* newItem, int newMin, int newMax)
{
	item = newItem;
	// The amount starts at the lower bound, so a range of 2 to 6 leaves it at 2.
	quantityAmount = newMin;
	min = newMin;
	max = newMax;
	SetShown(probabilityView, false);
	if(LocaleObject* text = minMaxText.Get())
		text->GetObject()->SetActive(true);
	Initialize();
}



void ItemEntry::Initialize(const Item* newItem, int newQuantity, float newProbability)
{
	item = newItem;
	quantityAmount = newQuantity;
	probability = newProbability;
	SetShown(probabilityView, false);
	if(LocaleObject* text = probabilityText.Get())
		text->GetObject()->SetActive(true);
	if(LocaleObject* text = quantityText.Get())
		text->GetObject()->SetActive(true);
	Initialize();
}



void ItemEntry::Initialize(const ItemShardReward* newItemShardReward)
{
	// Null keeps the reward already held; SetCurrentItemShardReward is the way to clear it.
	if(newItemShardReward)
		itemShardReward = newItemShardReward;
}



void ItemEntry::Initialize(std::shared_ptr<CollectionItem> newCollectionItem)
{
	// The record is replaced before the test, so passing none releases the old one but leaves the
	// item and the drawing alone.
	collectionItem = std::move(newCollectionItem);
	if(!collectionItem)
		return;
	item = collectionItem->item;
	if(LocaleObject* text = quantityText.Get())
		text->GetObject()->SetActive(false);
	if(!item)
		return;
	const int level = collectionItem->ItemLevel();
	if(engine::Image* icon = iconImage.Get()) {
		icon->SetEnabled(true);
		// Level 0 with a greyed picture uses that picture in white; level 0 without one uses the
		// normal picture tinted grey; level 3 uses the normal picture in white. Setting white also
		// removes a tint left by an earlier use.
		const std::string& sprite = level <= 0 && !item->icon.disabledSprite.empty()
			? item->icon.disabledSprite : item->icon.sprite;
		icon->SetSprite(sprite, iconPixels, iconPixels);
		// A locked item without a greyed picture of its own is greyed by tint.
		icon->color = level <= 0 && item->icon.disabledSprite.empty() ? greyTint : white;
	}
	SetShown(lockIcon, level <= 0);
	// The kind is not checked here, unlike in the shared drawing: a rarity is enough for a frame,
	// and the type icon below is filled for any item.
	if(engine::Image* frame = iconFrame.Get(); frame && item->rarity) {
		frame->SetEnabled(true);
		frame->SetSprite(item->rarity->frame.sprite, iconPixels, iconPixels);
	}
	if(ItemTypeIcon* typeIcon = TypeIcon())
		typeIcon->Initialize(item->itemType);
	if(level <= 0) {
		if(LocaleObject* text = levelText.Get())
			text->GetObject()->SetActive(false);
		SetShown(maxLevelText, false);
		SetShown(levelBg, false);
	}
	else {
		SetShown(levelBg, true);
		// The number and the top-level label occupy the same spot, so only one may be active:
		// level 4 shows the number, level 5 the label.
		const bool top = level >= maxCollectionLevel;
		SetShown(maxLevelText, top);
		if(LocaleObject* text = levelText.Get()) {
			text->GetObject()->SetActive(!top);
			if(!top)
				ShowLocale(text, TextHandler::UpdateStringSingleInt(LocaleObject::CurrentLanguage(), text->locale,
					level));
		}
	}
	ShowBadge(collectionItem->CanBeUpgraded());
}



void ItemEntry::UpdateQuantity()
{
	// An owned quantity wins over a reward; with neither, the text keeps what it had.
	if(currentItemQuantity)
		ShowQuantity(currentItemQuantity->quantity + quantityModifier);
	else if(currentReward)
		ShowQuantity(currentReward->quantity + quantityModifier);
}



void ItemEntry::UpdateAvailableQuantity()
{
	// What is in use is taken off: 10 owned with 4 used and no modifier shows 6.
	if(currentItemQuantity && QuantityShown())
		ShowQuantity(currentItemQuantity->quantity + quantityModifier - currentItemQuantity->QuantityUsed());
}



void ItemEntry::UpdateCraftingQuantity()
{
	if(!currentItemQuantity || !QuantityShown())
		return;
	const int shown = currentItemQuantity->AvailableCraftingQuantity() + quantityModifier;
	ShowQuantity(shown);
	// The tap follows the number shown: 2 available with a modifier of -2 shows 0 and disables
	// selection. Deselection is switched off in both cases, replacing whatever the screen set
	// through EnableSelect.
	EnableSelect(shown > 0, false);
}



void ItemEntry::UpdateDisassembledQuantity()
{
	if(!currentItemQuantity || !QuantityShown())
		return;
	// This writes the same text and switches as the crafting refresher, so whichever event came
	// last decides both.
	const int shown = currentItemQuantity->DisassembledQuantity() + quantityModifier;
	ShowQuantity(shown);
	EnableSelect(shown > 0, false);
}



void ItemEntry::InactiveIfNoQuantity()
{
	// Deactivation also ends the subscriptions, so a later gain cannot bring the entry back; its
	// screen has to activate it.
	if(currentItemQuantity && currentItemQuantity->quantity == 0)
		GetObject()->SetActive(false);
}



void ItemEntry::DisableIfNoQuantity()
{
	// Only the look changes; the select switches stay, so a greyed entry can still be tapped.
	if(currentItemQuantity && currentItemQuantity->quantity == 0)
		DisabledSprite();
}



void ItemEntry::InactiveIfNoAvailableQuantity()
{
	// True when all that is owned is in use, as with 3 of 3, and also for 0 of 0. OnEnable ties no
	// event to this check, so it runs only when called.
	if(currentItemQuantity && currentItemQuantity->quantity == currentItemQuantity->QuantityUsed())
		GetObject()->SetActive(false);
}



void ItemEntry::DisableIfNoAvailableQuantity()
{
	if(currentItemQuantity && currentItemQuantity->quantity == currentItemQuantity->QuantityUsed())
		DisabledSprite();
}



void ItemEntry::UpdateUI()
{
	// Refreshes just the badge and the level texts; the picture, lock and level background are
	// drawn by the collection variant of Initialize.
	if(!collectionItem)
		return;
	ShowBadge(collectionItem->CanBeUpgraded());
	const int level = collectionItem->ItemLevel();
	const bool top = level >= maxCollectionLevel;
	SetShown(maxLevelText, top);
	if(LocaleObject* text = levelText.Get()) {
		// A locked item, level 0, shows neither number nor top-level label.
		text->GetObject()->SetActive(!top && level > 0);
		if(!top && level > 0)
			ShowLocale(text, TextHandler::UpdateStringSingleInt(LocaleObject::CurrentLanguage(), text->locale, level));
	}
}



void ItemEntry::UpdateQuantityAmount()
{
	if(!item)
		return;
	// Without a controller the former amount stays, and the entry is repainted all the same.
	if(GameController* controller = GameController::instance.Get())
		quantityAmount = controller->GetItemQuantity(item);
	Initialize();
}



void ItemEntry::UpdateQuantityAmount(int newQuantity)
{
	quantityAmount = newQuantity;
	Initialize();
}



void ItemEntry::UpdateMinMax(int newMin, int newMax)
{
	min = newMin;
	max = newMax;
}



void ItemEntry::ShowBadge(bool showValue)
{
	SetShown(badgeIcon, showValue);
}



void ItemEntry::ShowCheck(bool showValue)
{
	// An entry built without the check part ignores the call entirely, greying included.
	if(!checkIcon)
		return;
	checkIcon->SetActive(showValue);
	if(showValue)
		DisabledSprite();
	else
		DefaultSprite();
}



void ItemEntry::DisabledSprite()
{
	engine::Image* icon = iconImage.Get();
	if(!icon || !item)
		return;
	// Either the tint or the picture changes, so DefaultSprite has to restore both.
	if(item->icon.disabledSprite.empty())
		icon->color = greyTint;
	else
		icon->SetSprite(item->icon.disabledSprite, iconPixels, iconPixels);
}



void ItemEntry::DefaultSprite()
{
	engine::Image* icon = iconImage.Get();
	if(!icon)
		return;
	icon->color = white;
	if(item)
		icon->SetSprite(item->icon.sprite, iconPixels, iconPixels);
}



void ItemEntry::EnableSelect(bool selectedBool, bool deselectedBool)
{
	// SelectItem looks at the select switch first, so deselection takes effect only while
	// selection is off.
	selectEnabled = selectedBool;
	deselectEnabled = deselectedBool;
}



void ItemEntry::ClearCollectionItem()
{
	collectionItem.reset();
	// The lock was drawn for the record, so it goes with it; the item itself stays.
	SetShown(lockIcon, false);
}



void ItemEntry::SelectItem()
{
	engine::Log::Info("SelectItem");
	if(item) {
		if(selectEnabled) {
			// The order decides the event: a drop reward or currency is sent as such even when a
			// collection record is held, and the record goes before the plain item.
			if(auto* dropReward = dynamic_cast<const DropReward*>(item))
				EventManager::SelectDropReward(dropReward);
			else if(auto* currency = dynamic_cast<const Currency*>(item))
				EventManager::SelectCurrency(currency);
			else if(collectionItem) {
				engine::Log::Info("CollectionItem != null");
				// The listener gets a plain pointer, and the entry's own share in the record ends
				// on deactivation or when another record is set.
				EventManager::SelectCollectionItem(collectionItem.get());
			}
			else
				EventManager::SelectItem(item);
		}
		else if(deselectEnabled)
			EventManager::DeselectItem(item);
	}
	// This stands outside the item test so that an entry holding only an item-shard reward still
	// answers. With both held, one tap sends two events.
	if(itemShardReward && selectEnabled)
		EventManager::SelectItemShardReward(itemShardReward);
}



int ItemEntry::QuantityAmount() const
{
	return quantityAmount;
}



void ItemEntry::SetQuantityAmount(int value)
{
	quantityAmount = value;
}



const Item* ItemEntry::CurrentItem() const
{
	// An item given through SetCurrentItem is returned only while no owned quantity is held.
	return currentItemQuantity ? currentItemQuantity->item : item;
}



void ItemEntry::SetCurrentItem(const Item* value)
{
	// Nothing is redrawn until an Initialize runs.
	item = value;
}



CollectionItem* ItemEntry::CurrentCollectionItem() const
{
	return collectionItem.get();
}



const std::optional<Reward>& ItemEntry::CurrentReward() const
{
	return currentReward;
}



void ItemEntry::SetCurrentReward(const std::optional<Reward>& value)
{
	// The quantity text follows only at the next UpdateQuantity.
	currentReward = value;
}



const std::shared_ptr<ItemQuantity>& ItemEntry::CurrentItemQuantity() const
{
	return currentItemQuantity;
}



void ItemEntry::SetCurrentItemQuantity(std::shared_ptr<ItemQuantity> value)
{
	currentItemQuantity = std::move(value);
}



const ItemShardReward* ItemEntry::CurrentItemShardReward() const
{
	return itemShardReward;
}



void ItemEntry::SetCurrentItemShardReward(const ItemShardReward* value)
{
	itemShardReward = value;
}



void ItemEntry::TypeIconByKind()
{
	ItemTypeIcon* typeIcon = TypeIcon();
	if(!typeIcon)
		return;
	// Other kinds must hide the icon explicitly, or a reused entry would keep the one from its
	// last item.
	if(item && ShowsTypeAndFrame(item))
		typeIcon->Initialize(item->itemType);
	else
		typeIcon->GetObject()->SetActive(false);
}



ItemTypeIcon* ItemEntry::TypeIcon() const
{
	engine::Object* object = itemTypeIcon.Get();
	return object ? object->GetComponent<ItemTypeIcon>() : nullptr;
}



void ItemEntry::ShowQuantity(int shown)
{
	if(LocaleObject* text = quantityText.Get())
		ShowLocale(text, TextHandler::UpdateCurrencyString(LocaleObject::CurrentLanguage(), text->locale, shown));
}



bool ItemEntry::QuantityShown() const
{
	// A hidden text means the last variant wanted no quantity, so the available, crafting and
	// disassembled refreshers leave such an entry and its select switches alone.
	LocaleObject* text = quantityText.Get();
	return text && text->GetObject()->ActiveSelf();
}



void ItemEntry::SetShown(const engine::Handle<engine::Object>& part, bool shown)
{
	if(engine::Object* object = part.Get())
		object->SetActive(shown);
}



ItemEntry* ItemEntry::Build(engine::Object* parent, float side, const Parts& parts)
{
	engine::RectTransform* root = UIBuilder::Rect("ItemEntry", parent, {side, side});
	engine::Object* object = root->GetObject();
	auto* entry = object->AddComponent<ItemEntry>();
	// Marks and texts scale with the entry: a side of 200 gives marks of 60, texts 60 high and an
	// icon inset of 16.
	const float mark = side * 0.3f;
	// The whole square takes the tap, whatever of the item is drawn.
	engine::Image* hitArea = UIBuilder::Plain(root, {1.f, 1.f, 1.f, 0.f});

	engine::RectTransform* icon = UIBuilder::Fill("Icon", object, side * 0.08f);
	entry->iconImage = UIBuilder::Picture(icon, "");
	// The pictures let taps through to the hit area beneath them.
	entry->iconImage->raycastTarget = false;
	engine::RectTransform* frame = UIBuilder::Fill("Frame", object);
	entry->iconFrame = UIBuilder::Picture(frame, "", false);
	entry->iconFrame->raycastTarget = false;
	auto* button = object->AddComponent<engine::Button>();
	button->SetTargetGraphic(hitArea);
	// The captured pointer relies on the button and the entry living on the same object.
	button->AddListener([entry]() { entry->SelectItem(); });

	entry->itemTypeIcon = ItemTypeIcon::Build(object, mark, {0.f, 0.f}, {mark * 0.6f, mark * 0.6f})->GetObject();
	engine::RectTransform* puzzle = UIBuilder::Rect("PuzzleIcon", object, {mark, mark}, {1.f, 0.f},
		{-mark * 0.6f, mark * 0.6f});
	UIBuilder::Picture(puzzle, "art/ui/puzzle.svg")->raycastTarget = false;
	entry->puzzleIcon = puzzle->GetObject();
	puzzle->GetObject()->SetActive(false);

	const float textHeight = side * 0.3f;
	if(parts.quantity) {
		engine::RectTransform* quantity = UIBuilder::Rect("Quantity", object, {side * 0.9f, textHeight},
			{0.5f, 1.f}, {0.f, -textHeight * 0.55f});
		entry->quantityText = UIBuilder::Label("Text", quantity->GetObject(), UIBuilder::FindText("widget.item.quantity"),
			textHeight * 0.7f, UIBuilder::lightText, engine::Alignment::Right);
		// Optional parts start hidden, and the Initialize variants or the Show methods bring them
		// out.
		entry->quantityText->GetObject()->SetActive(false);
	}
	if(parts.probability) {
		engine::RectTransform* view = UIBuilder::Rect("Probability", object, {side, textHeight}, {0.5f, 1.f},
			{0.f, textHeight * 0.6f});
		UIBuilder::Plain(view, {0.05f, 0.03f, 0.08f, 0.75f});
		// The handle is to the view rather than the text, so hiding it takes the dark backing
		// along.
		entry->probabilityView = view->GetObject();
		entry->probabilityText = UIBuilder::Label("Text", view->GetObject(), UIBuilder::FindText("widget.item.probability"),
			textHeight * 0.7f, UIBuilder::goldText);
		view->GetObject()->SetActive(false);
	}
	if(parts.minMax) {
		engine::RectTransform* range = UIBuilder::Rect("MinMax", object, {side * 0.9f, textHeight}, {0.5f, 1.f},
			{0.f, -textHeight * 0.55f});
		// No locale is given: this class switches the range text on but does not write it.
		entry->minMaxText = UIBuilder::Label("Text", range->GetObject(), nullptr, textHeight * 0.7f,
			UIBuilder::lightText, engine::Alignment::Right);
		entry->minMaxText->GetObject()->SetActive(false);
	}
	if(parts.level) {
		engine::RectTransform* background = UIBuilder::Rect("LevelBg", object, {side * 0.42f, textHeight},
			{0.f, 0.f}, {side * 0.25f, textHeight * 0.55f});
		UIBuilder::Plain(background, {0.05f, 0.03f, 0.08f, 0.8f});
		entry->levelBg = background->GetObject();
		background->GetObject()->SetActive(false);
		// The same size and place as the background, and as the top-level label below, so one
		// backing serves both labels.
		engine::RectTransform* level = UIBuilder::Rect("Level", object, {side * 0.42f, textHeight}, {0.f, 0.f},
			{side * 0.25f, textHeight * 0.55f});
		entry->levelText = UIBuilder::Label("Text", level->GetObject(), UIBuilder::FindText("widget.item.level"),
			textHeight * 0.7f, UIBuilder::goldText);
		entry->levelText->GetObject()->SetActive(false);
		engine::RectTransform* top = UIBuilder::Rect("MaxLevel", object, {side * 0.42f, textHeight}, {0.f, 0.f},
			{side * 0.25f, textHeight * 0.55f});
		UIBuilder::Label("Text", top->GetObject(), UIBuilder::FindText("widget.item.max_level"), textHeight * 0.7f,
			UIBuilder::goldText);
		entry->maxLevelText = top->GetObject();
		top->GetObject()->SetActive(false);
	}
	if(parts.badge) {
		engine::RectTransform* badge = UIBuilder::Rect("Badge", object, {mark, mark}, {1.f, 0.f},
			{-mark * 0.4f, mark * 0.4f});
		UIBuilder::Picture(badge, "art/ui/badge.svg")->raycastTarget = false;
		entry->badgeIcon = badge->GetObject();
		badge->GetObject()->SetActive(false);
	}
	if(parts.lock) {
		engine::RectTransform* lock = UIBuilder::Rect("Lock", object, {side * 0.45f, side * 0.45f});
		UIBuilder::Picture(lock, "art/ui/lock.svg")->raycastTarget = false;
		entry->lockIcon = lock->GetObject();
		lock->GetObject()->SetActive(false);
	}
	if(parts.check) {
		engine::RectTransform* check = UIBuilder::Rect("Check", object, {side * 0.5f, side * 0.5f});
		UIBuilder::Picture(check, UIBuilder::check)->raycastTarget = false;
		entry->checkIcon = check->GetObject();
		check->GetObject()->SetActive(false);
	}
	// The new entry holds no item or reward, so a tap sends no event until a variant has filled
	// it.
	return entry;
}
