/*
 * Shows a freshly crafted item in one popup and lets the player pick copies for the third
 * ingredient in the other. The picks belong to the forge: the picker reads them back and rebuilds
 * its entries after each select or deselect event. Its own list holds just the picks added since
 * it was opened, which CancelPopup takes out of the forge again. The forge must handle a selection
 * before the picker does, because the picker compares list sizes to learn whether the pick was
 * accepted.
 */
#include "game/forge/ForgePopups.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/forge/Forge.h"
#include "game/items/ItemEntry.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Item.h"
#include "game/model/ItemType.h"
#include "game/model/Rarity.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>

namespace {
	constexpr float windowWidth = 920.f;
	constexpr float innerWidth = 780.f;
	constexpr float candidateSide = 140.f;
	constexpr float slotSide = 150.f;
	constexpr float slotGap = 24.f;
	constexpr int legendaryLevel = 5;

	void Show(const engine::Handle<engine::Object>& object, bool shown)
	{
		if(engine::Object* target = object.Get())
			target->SetActive(shown);
	}

	// The offset is measured from the bottom centre, so a negative y lifts the button: -70 leaves
	// 70 between it and the window's lower edge.
	engine::Button* WideButton(const std::string& name, engine::Object* parent, const char* sprite,
		const char* textId, engine::Vec2 at, float width)
	{
		engine::RectTransform* rect = UIBuilder::Rect(name, parent, {width, 120.f}, {0.5f, 1.f}, at);
		LocaleObject* label = nullptr;
		engine::Button* button = UIBuilder::Button(rect, sprite, UIBuilder::FindText(textId), &label);
		UIBuilder::OneLine(label);
		return button;
	}

	// Null when there is no forge. The callers test for it and treat that case as having no picks.
	Forge* TheForge()
	{
		return Forge::instance.Get();
	}
}



// Refills the one popup for the item given. A null item changes nothing, so the previous content
// stays.
void PopupItemCrafted::Initialize(const Item* item)
{
	if(!item)
		return;
	shownItem = item;
	if(LocaleObject* name = itemName.Get())
		if(auto shown = TextHandler::UpdateSingleString(LocaleObject::CurrentLanguage(), name->locale, item->itemName))
			name->UpdateText(*shown);
	// The frame's picture stays the same and is tinted with the rarity's colour.
	if(engine::Image* frame = itemFrame.Get(); frame && item->rarity)
		frame->color = {item->rarity->color.r, item->rarity->color.g, item->rarity->color.b, item->rarity->color.a};
	if(engine::Image* icon = itemIcon.Get(); icon && !item->icon.sprite.empty())
		icon->SetSprite(item->icon.sprite, 384, 384);
	// The match is exact: level 5 gets the gold glow, while lower or higher levels and items
	// without a rarity get the violet one. Exactly one of the two is shown.
	const bool legendary = item->rarity && item->rarity->rarityLevel == legendaryLevel;
	Show(legendaryGlow, legendary);
	Show(mythicGlow, !legendary);
}



// Children are made from back to front: the window's frame, the title, the glows and then the item
// box, so the light lies behind the item.
engine::Object* PopupItemCrafted::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupItemCrafted", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupItemCrafted>();
	UIBuilder::AddPopupTweens(object);
	engine::RectTransform* window = UIBuilder::Rect("Window", object, {windowWidth, 860.f});
	UIBuilder::Frame(window, UIBuilder::popupFrame);
	engine::Object* frame = window->GetObject();

	engine::RectTransform* title = UIBuilder::Rect("Title", frame, {innerWidth, 90.f}, {0.5f, 0.f}, {0.f, 60.f});
	UIBuilder::OneLine(UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("forge.crafted.title"),
		60.f, UIBuilder::darkText), 30.f);
	// The glow behind the item: gold for the legendary, violet for the rest.
	for(const auto& [name, colour] : {std::pair{"LegendaryGlow", engine::Color{1.f, 0.85f, 0.3f, 1.f}},
			std::pair{"MythicGlow", engine::Color{0.7f, 0.45f, 1.f, 1.f}}}) {
		// Both glows have the same size and place, as one is hidden whenever the other shows. The
		// name decides which member gets the handle, and is compared as text rather than by
		// pointer.
		engine::RectTransform* glow = UIBuilder::Rect(name, frame, {480.f, 480.f}, {0.5f, 0.f}, {0.f, 120.f});
		engine::Image* light = UIBuilder::Picture(glow, "art/ui/craft_glow.svg");
		// The light is larger than the item box and must not catch taps.
		light->raycastTarget = false;
		light->color = colour;
		(std::string_view(name) == "LegendaryGlow" ? popup->legendaryGlow : popup->mythicGlow) = glow->GetObject();
	}
	engine::RectTransform* box = UIBuilder::Rect("Item", frame, {300.f, 300.f}, {0.5f, 0.f}, {0.f, 210.f});
	popup->itemIcon = UIBuilder::Picture(UIBuilder::Fill("Icon", box->GetObject(), 24.f), "");
	popup->itemIcon->raycastTarget = false;
	popup->itemFrame = UIBuilder::Picture(UIBuilder::Fill("Frame", box->GetObject()), "art/frames/common.svg", false);
	popup->itemFrame->raycastTarget = false;
	engine::RectTransform* name = UIBuilder::Rect("ItemName", frame, {innerWidth, 110.f}, {0.5f, 0.f}, {0.f, 580.f});
	popup->itemName = UIBuilder::Label("Text", name->GetObject(), UIBuilder::FindText("forge.crafted.name"), 48.f,
		UIBuilder::darkText);
	WideButton("OkButton", frame, UIBuilder::primaryButton, "forge.ok", {0.f, -70.f}, 360.f)->AddListener([popup]() {
		popup->ClosePopup();
	});
	return object;
}



// The picker listens to selections just while it is enabled, so taps in the forge's own list don't
// reach it when it is closed.
void PopupSelectItems::OnEnable()
{
	Popup::OnEnable();
	subscriptions += EventManager::OnItemSelected.Subscribe(this, &PopupSelectItems::SelectItem);
	subscriptions += EventManager::OnItemDeselected.Subscribe(this, &PopupSelectItems::DeselectItem);
}



void PopupSelectItems::OnDisable()
{
	Popup::OnDisable();
	subscriptions.DisconnectAll();
}



// Forgetting the new picks sets the starting point for a cancel: what the forge already holds at
// this moment survives it.
void PopupSelectItems::Initialize(const ItemTypeRarity* newItemTypeRarity)
{
	itemTypeRarity = newItemTypeRarity;
	newTertiaryItems.clear();
	UpdateUI();
	// The list is moved back to its start after the entries are filled, so a scroll position from
	// the last opening isn't carried over.
	if(engine::ScrollRect* list = scroll.Get())
		list->SetNormalizedPosition({0.f, 1.f});
}



// Rebuilds the whole popup from the forge's picks and the inventory: the title, the candidates,
// the slot backgrounds and the picked copies. It runs after each change, so no entry needs
// updating by itself.
void PopupSelectItems::UpdateUI()
{
	itemEntries.ResetObjects();
	const Forge* forge = TheForge();
	const GameController* controller = GameController::instance.Get();
	// Gives the reference below something to bind to when there is no forge, and has to live as
	// long as that reference.
	const std::vector<const Item*> none;
	const std::vector<const Item*>& picks = forge ? forge->TertiaryItemsSelected() : none;
	// Recorded on each rebuild, so that SelectItem can tell whether the forge's list has grown
	// since.
	picksSeen = picks.size();
	if(itemTypeRarity && controller) {
		if(LocaleObject* title = titleText.Get())
			if(auto shown = TextHandler::UpdateDoubleString(LocaleObject::CurrentLanguage(), title->locale,
					itemTypeRarity->rarity ? itemTypeRarity->rarity->rarityName : nullptr,
					itemTypeRarity->itemType ? itemTypeRarity->itemType->pluralName : nullptr))
				title->UpdateText(*shown);
		for(const Item* candidate : controller->GetAllItemsOfItemTypeRarity(*itemTypeRarity)) {
			// Items of the right type and rarity that the player doesn't own are left out instead
			// of shown greyed.
			std::shared_ptr<ItemQuantity> owned = controller->GetItemFromInventory(candidate);
			if(!owned || owned->quantity < 1)
				continue;
			engine::Object* object = itemEntries.GetObject();
			if(!object)
				break;
			object->SetActive(true);
			auto* entry = object->GetComponent<ItemEntry>();
			if(!entry)
				continue;
			// The pick list holds one pointer per copy, so counting equal pointers gives the
			// number of copies picked.
			const int picked = static_cast<int>(std::count(picks.begin(), picks.end(), candidate));
			entry->Initialize(owned, -picked);
			// With 3 copies available for crafting and 2 picked, one is left and the entry can be
			// tapped. With 3 picked none is left and the entry stays in the list with its disabled
			// sprite.
			const bool free = owned->AvailableCraftingQuantity() - picked > 0;
			entry->EnableSelect(free, false);
			free ? entry->DefaultSprite() : entry->DisabledSprite();
		}
	}
	itemBGPooler.ResetObjects();
	// One background per copy the recipe asks for, so the empty ones show how many are still to be
	// picked.
	const int slots = itemTypeRarity ? itemTypeRarity->quantity : 0;
	for(int i = 0; i < slots; ++i)
		if(engine::Object* backing = itemBGPooler.GetObject())
			backing->SetActive(true);
	// Kept between 1 and pickedCount, so the width stays positive without a recipe and doesn't
	// exceed the slots that exist. Three slots give 3 * 150 + 2 * 24 = 498.
	const int shownSlots = std::clamp(slots, 1, pickedCount);
	const float rowWidth = static_cast<float>(shownSlots) * slotSide + static_cast<float>(shownSlots - 1) * slotGap;
	// Both rows are centred but fill from the left, so they need the same width for a picked copy
	// to lie exactly on its background.
	for(const engine::Handle<engine::Object>& row : {slotRow, pickedRow})
		if(engine::RectTransform* rect = row ? engine::RectTransform::Of(row.Get()) : nullptr)
			rect->sizeDelta.x = rowWidth;
	// Picks are dealt out in the forge's order, a copy per slot, so two copies of one item take
	// two slots.
	selectedItemEntries.ResetObjects();
	for(const Item* pick : picks) {
		engine::Object* object = selectedItemEntries.GetObject();
		if(!object)
			break;
		object->SetActive(true);
		if(auto* entry = object->GetComponent<ItemEntry>()) {
			entry->Initialize(pick);
			entry->EnableSelect(false, true);
		}
	}
	EventManager::UpdateItemCraftingQuantities();
}



void PopupSelectItems::SelectItem(const Item* item)
{
	engine::Log::Info("SelectItem");
	const Forge* forge = TheForge();
	// The forge heard the tap first: a pick it took made its list longer.
	if(forge && forge->TertiaryItemsSelected().size() > picksSeen)
		newTertiaryItems.push_back(item);
	// Runs even when the pick was refused, and brings picksSeen up to date for the next tap.
	UpdateUI();
}



// Forgets the latest matching pick, so that a cancel won't try to remove a copy that has already
// been given back.
void PopupSelectItems::DeselectItem(const Item* item)
{
	auto last = std::find(newTertiaryItems.rbegin(), newTertiaryItems.rend(), item);
	if(last != newTertiaryItems.rend())
		newTertiaryItems.erase(std::next(last).base());
	UpdateUI();
}



// Undoes this opening's picks on a copy of the forge's list and hands the result back in one go.
void PopupSelectItems::CancelPopup()
{
	if(Forge* forge = TheForge()) {
		std::vector<const Item*> picks = forge->TertiaryItemsSelected();
		for(const Item* item : newTertiaryItems)
			if(auto first = std::find(picks.begin(), picks.end(), item); first != picks.end())
				picks.erase(first);
		forge->SetTertiaryItemsSelected(std::move(picks));
	}
	// Comes last, because ClosePopup clears the list of new picks that the loop above needs.
	ClosePopup();
}



// Closing on its own is what confirms: the forge already holds the picks, so nothing has to be
// handed over. It also tells the forge that the picker is no longer open.
void PopupSelectItems::ClosePopup()
{
	if(Forge* forge = TheForge())
		forge->SetSelectItemsPopupOpen(false);
	newTertiaryItems.clear();
	Popup::ClosePopup();
}



int PopupSelectItems::GetItemsSelected(const BattleItem* item) const
{
	const Forge* forge = TheForge();
	if(!forge)
		return 0;
	const std::vector<const Item*>& picks = forge->TertiaryItemsSelected();
	// The cast makes the value the same pointer type as the list's elements. The result counts
	// copies, so an item picked twice gives 2.
	return static_cast<int>(std::count(picks.begin(), picks.end(), static_cast<const Item*>(item)));
}



const std::vector<const Item*>& PopupSelectItems::NewTertiaryItems() const
{
	return newTertiaryItems;
}



// Makes all entries in advance and puts them into three pools, for slot backgrounds, picked copies
// and candidates. UpdateUI then just switches them on and fills them.
engine::Object* PopupSelectItems::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupSelectItems", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupSelectItems>();
	UIBuilder::AddPopupTweens(object);
	engine::RectTransform* window = UIBuilder::Rect("Window", object, {windowWidth, 1400.f});
	UIBuilder::Frame(window, UIBuilder::popupFrame);
	engine::Object* frame = window->GetObject();

	engine::RectTransform* title = UIBuilder::Rect("Title", frame, {innerWidth - 120.f, 100.f}, {0.5f, 0.f},
		{-40.f, 50.f});
	popup->titleText = UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("forge.picker.title"), 52.f,
		UIBuilder::darkText);
	engine::RectTransform* close = UIBuilder::Rect("CloseButton", frame, {110.f, 110.f}, {1.f, 0.f}, {20.f, -20.f});
	// The corner button cancels, so leaving this way drops the new picks just as the Cancel button
	// does.
	UIBuilder::Button(close, UIBuilder::closeButton, nullptr, nullptr, false)->AddListener([popup]() {
		popup->CancelPopup();
	});

	// The row of picks: the slot backgrounds, and the picked copies over them.
	const float rowWidth = PopupSelectItems::pickedCount * slotSide + (PopupSelectItems::pickedCount - 1) * 24.f;
	// Both rows come from one helper because they must match in place, spacing and alignment. The
	// width given here is for the full number of slots; UpdateUI narrows it to what the recipe
	// needs.
	auto makeRow = [&](const std::string& name) {
		engine::RectTransform* rect = UIBuilder::Rect(name, frame, {rowWidth, slotSide}, {0.5f, 0.f}, {0.f, 180.f});
		auto* row = rect->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
		row->spacing = 24.f;
		row->childAlignment = engine::Alignment::Left;
		return rect->GetObject();
	};
	// Made before the row of picks, so that the picked copies are drawn over the backgrounds.
	engine::Object* backings = makeRow("SlotRow");
	popup->slotRow = backings;
	for(int i = 0; i < PopupSelectItems::pickedCount; ++i) {
		engine::RectTransform* slot = UIBuilder::Rect("Slot" + std::to_string(i + 1), backings, {slotSide, slotSide});
		UIBuilder::Frame(slot, UIBuilder::panel, 24.f)->raycastTarget = false;
		popup->itemEntryBackings.emplace_back(slot->GetObject());
		popup->itemBGPooler.Add(slot->GetObject());
	}
	engine::Object* picked = makeRow("PickedRow");
	popup->pickedRow = picked;
	ItemEntry::Parts plain;
	// A slot holds a single copy, so a count on it would say nothing.
	plain.quantity = false;
	for(int i = 0; i < PopupSelectItems::pickedCount; ++i) {
		ItemEntry* entry = ItemEntry::Build(picked, slotSide, plain);
		entry->GetObject()->SetName("Picked" + std::to_string(i + 1));
		popup->selectedItemEntries.Add(entry->GetObject());
	}

	// The candidates.
	engine::RectTransform* list = UIBuilder::Rect("CandidateList", frame, {innerWidth, 820.f}, {0.5f, 0.f},
		{0.f, 370.f});
	UIBuilder::Frame(list, UIBuilder::panel, 30.f);
	engine::RectTransform* viewport = UIBuilder::Fill("CandidateScroll", list->GetObject(), 16.f);
	auto* scroll = viewport->GetObject()->AddComponent<engine::ScrollRect>();
	scroll->horizontal = false;
	scroll->vertical = true;
	scroll->movement = engine::ScrollRect::Movement::Clamped;
	// The width is the list's 780 less the viewport's margin of 16 on either side. The height
	// starts at 0 and is left to the size fitter.
	engine::RectTransform* content = UIBuilder::Rect("Content", viewport->GetObject(), {innerWidth - 32.f, 0.f},
		{0.5f, 0.f});
	auto* grid = content->GetObject()->AddComponent<engine::GridLayoutGroup>();
	// The cell is 30 taller than the entry to leave room below it. Four columns take 4 * 140 + 3 *
	// 16 = 608 of the width of 748, before the padding.
	grid->cellSize = {candidateSide, candidateSide + 30.f};
	grid->spacing = {16.f, 16.f};
	grid->columns = 4;
	grid->padding = {24.f, 24.f, 20.f, 20.f};
	content->GetObject()->AddComponent<engine::ContentSizeFitter>();
	scroll->SetContent(content);
	scroll->SetViewport(viewport);
	popup->scroll = scroll;
	ItemEntry::Parts counted;
	// candidateCount is the most the popup can show: UpdateUI stops when the pool has no entry
	// left.
	for(int i = 0; i < PopupSelectItems::candidateCount; ++i) {
		ItemEntry* entry = ItemEntry::Build(content->GetObject(), candidateSide, counted);
		entry->GetObject()->SetName("Candidate" + std::to_string(i + 1));
		popup->itemEntries.Add(entry->GetObject());
	}

	// The two buttons differ in what they call: this one takes the new picks back before closing,
	// the other closes and leaves them with the forge. At 340 wide and 200 to either side of the
	// middle they are 60 apart.
	WideButton("CancelButton", frame, UIBuilder::secondaryButton, "forge.cancel", {-200.f, -70.f}, 340.f)
		->AddListener([popup]() { popup->CancelPopup(); });
	WideButton("ConfirmButton", frame, UIBuilder::primaryButton, "forge.confirm", {200.f, -70.f}, 340.f)
		->AddListener([popup]() { popup->ClosePopup(); });
	return object;
}
