/*
 * Lets the player pick owned items for a recipe, while the forge itself holds the list of picks.
 * Taps arrive as events: the forge handles a tap first, then this popup compares the forge's list
 * with the count it last drew, notes new picks and redraws everything through UpdateUI. Its own
 * list, newTertiaryItems, records what was added since Initialize, so that cancelling can remove
 * it again. The entries come from pools filled once in Build and reused at each redraw.
 */
#include "game/forge/PopupSelectItems.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/forge/Forge.h"
#include "game/forge/ForgeArt.h"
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

	Forge* TheForge()
	{
		return Forge::instance.Get();
	}
}



void PopupSelectItems::OnEnable()
{
	Popup::OnEnable();
	// Connected on each enable and dropped in OnDisable; without that pairing, a reopened popup
	// would handle every tap twice.
	subscriptions += EventManager::OnItemSelected.Subscribe(this, &PopupSelectItems::SelectItem);
	subscriptions += EventManager::OnItemDeselected.Subscribe(this, &PopupSelectItems::DeselectItem);
}



void PopupSelectItems::OnDisable()
{
	Popup::OnDisable();
	subscriptions.DisconnectAll();
}



// Clears the record of new picks but not the forge's list, so picks made before this opening are
// drawn yet not counted as new. The scroll position is set last, after UpdateUI has filled the
// list.
void PopupSelectItems::Initialize(const ItemTypeRarity* newItemTypeRarity)
{
	itemTypeRarity = newItemTypeRarity;
	newTertiaryItems.clear();
	UpdateUI();
	if(engine::ScrollRect* list = scroll.Get())
		list->SetNormalizedPosition({0.f, 1.f});
}



void PopupSelectItems::UpdateUI()
{
	itemEntries.ResetObjects();
	const Forge* forge = TheForge();
	const GameController* controller = GameController::instance.Get();
	// Gives the reference below something to refer to when there is no forge.
	const std::vector<const Item*> none;
	const std::vector<const Item*>& picks = forge ? forge->TertiaryItemsSelected() : none;
	// Must be refreshed at each redraw, because SelectItem measures the next tap against it.
	picksSeen = picks.size();
	if(itemTypeRarity && controller) {
		if(LocaleObject* title = titleText.Get())
			if(auto shown = TextHandler::UpdateDoubleString(LocaleObject::CurrentLanguage(), title->locale,
					itemTypeRarity->rarity ? itemTypeRarity->rarity->rarityName : nullptr,
					itemTypeRarity->itemType ? itemTypeRarity->itemType->pluralName : nullptr))
				title->UpdateText(*shown);
		for(const Item* candidate : controller->GetAllItemsOfItemTypeRarity(*itemTypeRarity)) {
			std::shared_ptr<ItemQuantity> owned = controller->GetItemFromInventory(candidate);
			if(!owned || owned->quantity < 1)
				continue;
			engine::Object* object = itemEntries.GetObject();
			// The pool has run out, so the remaining candidates are not shown.
			if(!object)
				break;
			object->SetActive(true);
			auto* entry = object->GetComponent<ItemEntry>();
			if(!entry)
				continue;
			// The same item can be picked several times, so copies are counted. With 3 available
			// and 2 picked, one is free and the entry stays selectable; with 3 picked it is
			// disabled.
			const int picked = static_cast<int>(std::count(picks.begin(), picks.end(), candidate));
			entry->Initialize(owned, -picked);
			const bool free = owned->AvailableCraftingQuantity() - picked > 0;
			entry->EnableSelect(free, false);
			free ? entry->DefaultSprite() : entry->DisabledSprite();
		}
	}
	itemBGPooler.ResetObjects();
	const int slots = itemTypeRarity ? itemTypeRarity->quantity : 0;
	for(int i = 0; i < slots; ++i)
		if(engine::Object* backing = itemBGPooler.GetObject())
			backing->SetActive(true);
	// Keeps the width between one and four slots, even for a missing recipe or a larger quantity.
	// Three slots give 3 * 150 + 2 * 24 = 498; zero is treated as one and gives 150.
	const int shownSlots = std::clamp(slots, 1, pickedCount);
	const float rowWidth = static_cast<float>(shownSlots) * slotSide + static_cast<float>(shownSlots - 1) * slotGap;
	for(const engine::Handle<engine::Object>& row : {slotRow, pickedRow})
		if(engine::RectTransform* rect = row ? engine::RectTransform::Of(row.Get()) : nullptr)
			rect->sizeDelta.x = rowWidth;
	selectedItemEntries.ResetObjects();
	for(const Item* pick : picks) {
		engine::Object* object = selectedItemEntries.GetObject();
		if(!object)
			break;
		object->SetActive(true);
		if(auto* entry = object->GetComponent<ItemEntry>()) {
			entry->Initialize(pick);
			// The reverse of a candidate's flags: an entry here stands for a copy already picked.
			entry->EnableSelect(false, true);
		}
	}
	// Raised last, so that listeners hear it only once both rows and the candidates are in place.
	EventManager::UpdateItemCraftingQuantities();
}



// A tap the forge refused leaves its list at the old length and is not recorded. With 2 picks
// drawn, a list of 3 now means the item was taken; a list of 2 means it was not.
void PopupSelectItems::SelectItem(const Item* item)
{
	engine::Log::Info("SelectItem");
	const Forge* forge = TheForge();
	// The forge heard the tap first: a pick it took made its list longer.
	if(forge && forge->TertiaryItemsSelected().size() > picksSeen)
		newTertiaryItems.push_back(item);
	UpdateUI();
}



void PopupSelectItems::DeselectItem(const Item* item)
{
	auto last = std::find(newTertiaryItems.rbegin(), newTertiaryItems.rend(), item);
	// Removes one copy, the newest. A reverse iterator's base() points one past its element, hence
	// the std::next: in A, B, A, deselecting A erases index 2. An item picked before the popup
	// opened may not be in this list, and then nothing is erased.
	if(last != newTertiaryItems.rend())
		newTertiaryItems.erase(std::next(last).base());
	UpdateUI();
}



void PopupSelectItems::CancelPopup()
{
	if(Forge* forge = TheForge()) {
		// Works on a copy and hands it back whole. Each new pick removes one matching entry: picks
		// A, A, B with A as the only new one become A, B. This has to come before ClosePopup,
		// which empties the record.
		std::vector<const Item*> picks = forge->TertiaryItemsSelected();
		for(const Item* item : newTertiaryItems)
			if(auto first = std::find(picks.begin(), picks.end(), item); first != picks.end())
				picks.erase(first);
		forge->SetTertiaryItemsSelected(std::move(picks));
	}
	ClosePopup();
}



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
	// Copies count separately, so picks A, A, B give 2 for A.
	return static_cast<int>(std::count(picks.begin(), picks.end(), static_cast<const Item*>(item)));
}



const std::vector<const Item*>& PopupSelectItems::NewTertiaryItems() const
{
	return newTertiaryItems;
}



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
	UIBuilder::Button(close, UIBuilder::closeButton, nullptr, nullptr, false)->AddListener([popup]() {
		popup->CancelPopup();
	});

	// The row of picks: the slot backgrounds, and the picked copies over them.
	const float rowWidth = PopupSelectItems::pickedCount * slotSide + (PopupSelectItems::pickedCount - 1) * 24.f;
	// Both rows get the same place, size and spacing, which puts each picked copy on its slot.
	auto makeRow = [&](const std::string& name) {
		engine::RectTransform* rect = UIBuilder::Rect(name, frame, {rowWidth, slotSide}, {0.5f, 0.f}, {0.f, 180.f});
		auto* row = rect->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
		row->spacing = 24.f;
		row->childAlignment = engine::Alignment::Left;
		return rect->GetObject();
	};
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
	// An entry in this row is a single copy, so it needs no count.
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
	auto [scroll, content] = UIBuilder::VerticalList(viewport, innerWidth - 32.f);
	auto* grid = content->GetObject()->AddComponent<engine::GridLayoutGroup>();
	grid->cellSize = {candidateSide, candidateSide + 30.f};
	grid->spacing = {16.f, 16.f};
	// Four columns take 4 * 140 + 3 * 16 = 608, which with the padding fits the 748 of the list.
	// All 20 candidates make five rows, taller than the panel, so the list must scroll.
	grid->columns = 4;
	grid->padding = {24.f, 24.f, 20.f, 20.f};
	content->GetObject()->AddComponent<engine::ContentSizeFitter>();
	popup->scroll = scroll;
	ItemEntry::Parts counted;
	for(int i = 0; i < PopupSelectItems::candidateCount; ++i) {
		ItemEntry* entry = ItemEntry::Build(content->GetObject(), candidateSide, counted);
		entry->GetObject()->SetName("Candidate" + std::to_string(i + 1));
		popup->itemEntries.Add(entry->GetObject());
	}

	ForgeArt::WideButton("CancelButton", frame, UIBuilder::secondaryButton, "forge.cancel", {-200.f, -70.f}, 340.f)
		->AddListener([popup]() { popup->CancelPopup(); });
	// Confirming has nothing to hand over, since the forge took each pick at its tap.
	ForgeArt::WideButton("ConfirmButton", frame, UIBuilder::primaryButton, "forge.confirm", {200.f, -70.f}, 340.f)
		->AddListener([popup]() { popup->ClosePopup(); });
	return object;
}
