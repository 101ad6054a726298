// The forge's disassemble view: the owned copies listed, queued by taps or
// all at once for the low rarities, and broken down into item tokens.
#include "game/forge/Forge.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/forge/CraftItemEntry.h"
#include "game/forge/CraftItemTypeEntry.h"
#include "game/forge/ForgeItemEntry.h"
#include "game/items/ItemEntry.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ListHandler.h"
#include "game/model/Rarity.h"
#include "game/ui/TabEntry.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>
#include <climits>

namespace {
	// Rarity levels auto-fill takes, and from which a confirmation is asked.
	constexpr int autoFillLevel = 2;
	// Level 3 lies between the two limits: auto-fill leaves it alone, yet queued by hand it is
	// broken down without a question.
	constexpr int confirmLevel = 4;

	// A missing item or rarity counts as level 0, so it passes as a low rarity for auto-fill and
	// asks for no confirmation.
	int RarityLevel(const Item* item)
	{
		return item && item->rarity ? item->rarity->rarityLevel : 0;
	}

	// An empty or expired handle is skipped, so the view can switch even when a panel does not
	// exist.
	void Show(const engine::Handle<engine::Object>& object, bool shown)
	{
		if(engine::Object* target = object.Get())
			target->SetActive(shown);
	}
}



// Switches the sprites and panels first, then drops the type filter and the selected item, and
// fills the list last, because ShowInventory reads the filter.
void Forge::ShowDisassemble()
{
	// A tap on the tab that is already open does nothing, which keeps the current filter and
	// selection.
	if(!showForge)
		return;
	showForge = false;
	if(engine::Image* tab = disassembleTabImage.Get())
		tab->SetSprite(UIBuilder::tabSelected);
	if(engine::Image* tab = craftTabImage.Get())
		tab->SetSprite(UIBuilder::tab);
	Show(disassembledItemsView, true);
	Show(disassembleView, true);
	Show(selectedItemView, false);
	Show(forgeView, false);
	// The tweens are decoration: without a tween system the view still changes, just at once.
	if(engine::TweenSystem* tweens = engine::TweenSystem::Current()) {
		tweens->Restart("selectdisassemble", GetObject());
		tweens->Restart("fadedisassemble", GetObject());
		tweens->PlayBackwards("selectcraft", GetObject());
	}
	// No selected tab means no filter in this view, so the tabs are told to show all types as
	// selected.
	if(startingTab) {
		selectedTab = nullptr;
		EventManager::SelectAllTabs();
	}
	// A null type lets items of all types through in ShowInventory.
	selectedItemType = nullptr;
	selectedItem = nullptr;
	ShowListOf(false);
	ShowInventory();
	UpdateUI();
}



// Rebuilds the list from the owned items, reusing the pooled entries from the front. An item stays
// listed while it has an available copy, even if all of them are queued; it then just can't be
// selected.
void Forge::ShowInventory()
{
	// Comes before the controller check, so that the list ends up empty rather than stale when
	// there is no controller.
	itemEntries.ResetObjects();
	GameController* controller = GameController::instance.Get();
	if(!controller)
		return;
	// Sorts the controller's own list in place, so the new order remains after the view is left.
	// The stable sort keeps items that compare equal from swapping places between refreshes.
	std::stable_sort(controller->battleItems.begin(), controller->battleItems.end(),
		[](const auto& a, const auto& b) { return ListHandler::SortDisassembleItems(a.get(), b.get()) < 0; });
	for(const std::shared_ptr<ItemQuantity>& entry : controller->battleItems) {
		// The cast drops whatever is not a battle item, and a null entry ends up as a null item
		// too, so one test below covers both.
		auto* item = entry ? dynamic_cast<const BattleItem*>(entry->item) : nullptr;
		if(!item || !CanSelectItem(item) || (selectedItemType && item->itemType != selectedItemType))
			continue;
		engine::Object* object = itemEntries.GetObject();
		if(!object)
			break;
		object->SetActive(true);
		auto* itemEntry = object->GetComponent<ItemEntry>();
		if(!itemEntry)
			continue;
		itemEntry->Initialize(entry);
		itemEntry->ShowBadge(false);
		itemEntry->ShowCheck(false);
		// Queued copies still count as available, so they are subtracted here: with 3 available
		// and 3 queued the result is 0 and the entry can't be tapped.
		itemEntry->EnableSelect(entry->AvailableQuantity() - GetItemsInDisassembly(item) > 0, false);
	}
}



// Keeps one queue element per item, raising its count for a further copy. It does not compare with
// the free copies; DisassembleItems limits the counts at the end.
bool Forge::AddItemToQueue(const Item* item)
{
	auto queued = std::find_if(selectedDismantleItems.begin(), selectedDismantleItems.end(),
		[item](const ItemQuantity& element) { return element.item == item; });
	if(queued != selectedDismantleItems.end())
		++queued->quantity;
	else
		selectedDismantleItems.emplace_back(item, 1);
	InvokeUpdateUI();
	return true;
}



bool Forge::AddItemQuantityToQueue(const ItemQuantity& itemQuantity)
{
	// The number is read once before the loop, so the copies added below don't change how many
	// rounds it runs. Zero adds nothing and still counts as success.
	const int free = itemQuantity.DisassembledQuantity();
	for(int i = 0; i < free; ++i)
		if(!AddItemToQueue(itemQuantity.item))
			return false;
	return true;
}



// Takes back a single copy, whatever quantity the argument carries. A count of 2 becomes 1 and
// stays; a count of 1 becomes 0 and the element is erased, so the queue holds no empty elements.
void Forge::RemoveItemFromQueue(const ItemQuantity& itemQuantity)
{
	auto queued = std::find_if(selectedDismantleItems.begin(), selectedDismantleItems.end(),
		[&itemQuantity](const ItemQuantity& element) { return element.item == itemQuantity.item; });
	if(queued != selectedDismantleItems.end() && --queued->quantity <= 0)
		selectedDismantleItems.erase(queued);
	InvokeUpdateUI();
}



// The first match is the whole answer, as AddItemToQueue keeps one element per item.
int Forge::GetItemsInDisassembly(const Item* item) const
{
	for(const ItemQuantity& element : selectedDismantleItems)
		if(element.item == item)
			return element.quantity;
	return 0;
}



bool Forge::CanSelectItem(const BattleItem* item) const
{
	const GameController* controller = GameController::instance.Get();
	return controller && item && controller->GetItemAvailableQuantity(item) > 0;
}



// Sums in 64 bits and clamps, so a huge queue can't overflow the result. Three copies worth 50 and
// two worth 20 give 190; an item without a rarity adds nothing.
int Forge::DisassembledItemsValue() const
{
	long long value = 0;
	for(const ItemQuantity& element : selectedDismantleItems)
		if(element.item && element.item->rarity)
			value += static_cast<long long>(element.item->rarity->tokenValue) * element.quantity;
	return static_cast<int>(std::clamp<long long>(value, 0, INT_MAX));
}



// Rows are dealt out anew from the front, so a row is not tied to an item: with A and B queued,
// removing A moves B into the first row.
void Forge::UpdateDisassembledItemEntries()
{
	disassembledItemEntries.ResetObjects();
	for(const ItemQuantity& element : selectedDismantleItems) {
		engine::Object* object = disassembledItemEntries.GetObject();
		if(!object)
			break;
		object->SetActive(true);
		if(auto* row = object->GetComponent<ForgeItemEntry>())
			row->Initialize(element);
	}
}



void Forge::AutoFill()
{
	if(!showForge) {
		for(const engine::Handle<engine::Object>& object : itemEntries.objects) {
			// ShowInventory fills entries from the front, so the first inactive one ends the
			// visible list. Auto-fill thereby follows the type filter.
			if(!object || !object->ActiveSelf())
				break;
			auto* entry = object->GetComponent<ItemEntry>();
			// The conditional yields a shared pointer of its own, which the reference keeps alive
			// for the whole round.
			const std::shared_ptr<ItemQuantity>& owned = entry ? entry->CurrentItemQuantity() : nullptr;
			if(!owned || RarityLevel(owned->item) > autoFillLevel)
				continue;
			if(!AddItemQuantityToQueue(*owned))
				break;
		}
	}
	// Sent in the craft view as well, where nothing was queued.
	EventManager::UpdateItemDisassembledQuantities();
}



void Forge::StartDisassemble()
{
	if(selectedDismantleItems.empty())
		return;
	// One item of level 4 or higher is enough to ask. The method then returns with the queue
	// untouched.
	for(const ItemQuantity& element : selectedDismantleItems)
		if(RarityLevel(element.item) >= confirmLevel) {
			ShowGenericPopup(&confirmDisassemblePopup);
			return;
		}
	DisassembleItems();
}



void Forge::OpenPopupConfirmDisassemble()
{
	ShowGenericPopup(&confirmDisassemblePopup);
}



// Limits the queue to what is free, pays for that amount, removes the copies and then empties the
// queue.
void Forge::DisassembleItems()
{
	GameController* controller = GameController::instance.Get();
	if(controller && !selectedDismantleItems.empty()) {
		// The queue was filled against the free copies; a copy equipped since,
		// or taken by a craft, leaves it here rather than going below zero.
		std::vector<ItemQuantity> taken;
		for(const ItemQuantity& element : selectedDismantleItems) {
			// With 3 queued and 2 free, 2 are taken; with none free the item drops out and pays
			// nothing.
			const int free = std::max(0, controller->GetItemAvailableQuantity(element.item));
			if(const int count = std::min(element.quantity, free); count > 0)
				taken.emplace_back(element.item, count);
		}
		// DisassembledItemsValue reads the member, so the limited counts must be in place before
		// the payout is worked out.
		selectedDismantleItems = taken;
		const int value = DisassembledItemsValue();
		controller->AddCurrency(controller->globals->itemTokens, value);
		for(const ItemQuantity& element : taken)
			controller->RemoveItemQuantity(element);
	}
	selectedDismantleItems.clear();
	InvokeUpdateUI();
	// Runs after the queue is cleared, since ShowInventory subtracts queued copies from the
	// available ones.
	ShowInventory();
}
