/*
 * Runs the forge's craft side and the state both views share. Taps and popup events come in
 * through the subscriptions made in OnEnable, change the selected item, the picks or the queue,
 * and ask for a redraw. UpdateUI then reads that state together with the player's counts from
 * GameController and refills the widgets and the list. CraftItem checks the ingredients and the
 * price again, spends them, and leaves the show to CraftAnimation, which ends with the result
 * popup. showForge tells the handlers which view's rules apply, so it has to be set before any of
 * them runs.
 */
#include "game/forge/Forge.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/forge/CraftItemEntry.h"
#include "game/forge/CraftItemTypeEntry.h"
#include "game/forge/ForgeItemEntry.h"
#include "game/forge/PopupItemCrafted.h"
#include "game/forge/PopupSelectItems.h"
#include "game/items/ItemEntry.h"
#include "game/model/AnalyticsController.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemRecords.h"
#include "game/model/Rarity.h"
#include "game/services/AudioController.h"
#include "game/services/SoundBank.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/TabEntry.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>
#include <map>
#include <string>

namespace {
	void Show(const engine::Handle<engine::Object>& object, bool shown)
	{
		if(engine::Object* target = object.Get())
			target->SetActive(shown);
	}

	// Takes the tween action as a member pointer, so one null test on the tween system serves
	// every kind of call.
	void Tweens(void (engine::TweenSystem::*action)(std::string_view, engine::Object*), std::string_view id,
		engine::Object* within = nullptr)
	{
		if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
			(tweens->*action)(id, within);
	}

	// Null both for no item and for an item without a recipe, so callers need a single test.
	const CraftingRecipe* RecipeOf(const BattleItem* item)
	{
		return item ? item->craftingRecipe : nullptr;
	}
}



Forge::Forge()
{
	Make({SharedObject::ItemTooltip, SharedObject::CurrencyTooltip, SharedObject::PopupNotEnoughCurrency,
		SharedObject::PopupPurchaseEnergy});
	Make(SharedGroup::globalPopups);
	Make(SharedGroup::store);
}



void Forge::OnCreate()
{
	// The test comes before the claim and the base call, so a second forge can take over neither
	// instance nor the reservations of the first.
	if(Forge* other = instance.Get(); other && other != this) {
		// A forge is already on screen: this copy goes without building anything.
		duplicate = true;
		engine::Object::Destroy(GetObject());
		return;
	}
	// instance and the reservations are set before the base class's creation runs, so whatever
	// that calls already finds this forge.
	instance = this;
	ItemReservations::Claim(this);
	BaseState::OnCreate();
}



void Forge::OnEnable()
{
	// The engine may still call this hook on an object that is being destroyed; a duplicate that
	// subscribed would have each event handled twice.
	if(duplicate)
		return;
	BaseState::OnEnable();
	forgeSubscriptions += EventManager::OnItemSelected.Subscribe(this, &Forge::SelectItem);
	forgeSubscriptions += EventManager::OnItemDeselected.Subscribe(this, &Forge::DeselectItem);
	forgeSubscriptions += EventManager::OnQuantityUpdate.Subscribe(this, &Forge::UpdateUI);
	forgeSubscriptions += EventManager::OnItemTypeRaritySelected.Subscribe(this, &Forge::OpenPopupSelectItem);
	forgeSubscriptions += EventManager::OnPopupOpened.Subscribe(this, &Forge::PauseRingAnimations);
	// Closing a popup takes two handlers, because UpdateUI redraws texts, buttons and the list but
	// leaves the rings' glow to UpdateRingAnimations.
	forgeSubscriptions += EventManager::OnPopupClosed.Subscribe(this, &Forge::UpdateUI);
	forgeSubscriptions += EventManager::OnPopupClosed.Subscribe(this, &Forge::UpdateRingAnimations);
	forgeSubscriptions += EventManager::OnGenericOkTapped.Subscribe(this, &Forge::GenericOkTapped);
	forgeSubscriptions += EventManager::OnTabSelected.Subscribe(this, &Forge::SelectTab);
	forgeSubscriptions += EventManager::OnCurrencySelected.Subscribe(
		[this](const Currency* currency) { ShowCurrencyTooltip(currency); });
	forgeSubscriptions += EventManager::OnStoreSelected.Subscribe([this](StoreTab tab) { OpenStorePopup(tab); });
	forgeSubscriptions += EventManager::OnNotEnoughCurrency.Subscribe(
		[this](const Currency* currency) { OpenPopupNotEnoughCurrency(currency); });
}



void Forge::OnDisable()
{
	// For a duplicate this list is empty, since OnEnable returned before subscribing; only the
	// base call has to be skipped.
	forgeSubscriptions.DisconnectAll();
	if(!duplicate)
		BaseState::OnDisable();
}



void Forge::OnDestroy()
{
	// A duplicate is destroyed while the first forge lives on, so the handle is cleared only by
	// the forge it points to.
	if(instance == this)
		instance.Reset();
}



void Forge::Start()
{
	if(duplicate)
		return;
	// The save's news is still told; the timers and the music wait for the
	// next screen.
	TellSaveNotice();
	Initialize();
}



void Forge::Initialize()
{
	engine::Log::Info("Initialize!");
	// Each tween is restarted and completed at once, so the screen opens in its finished look
	// instead of animating into it.
	for(const char* id : {"selectcraft", "fadeincraft", "fadeoutdisassemble"}) {
		Tweens(&engine::TweenSystem::Restart, id, GetObject());
		if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
			tweens->Complete(id, false, GetObject());
	}
	Tweens(&engine::TweenSystem::Rewind, "selectdisassemble", GetObject());
	ShowForge();
	UpdateUI();
}



void Forge::ShowForge()
{
	// showForge starts out false, so the call from Initialize gets through. A repeat while the
	// craft view is up stops here, before it can restart the tweens.
	if(showForge)
		return;
	showForge = true;
	if(engine::Image* tab = craftTabImage.Get())
		tab->SetSprite(UIBuilder::tabSelected);
	if(engine::Image* tab = disassembleTabImage.Get())
		tab->SetSprite(UIBuilder::tab);
	Show(selectedItemView, true);
	Show(forgeView, true);
	Show(disassembledItemsView, false);
	Show(disassembleView, false);
	// The queue is dropped on the way back to the craft view; nothing has to be returned, as its
	// copies leave the inventory only when they are broken down.
	selectedDismantleItems.clear();
	Tweens(&engine::TweenSystem::Restart, "selectcraft", GetObject());
	Tweens(&engine::TweenSystem::Restart, "fadecraft", GetObject());
	Tweens(&engine::TweenSystem::PlayBackwards, "selectdisassemble", GetObject());
	// The type of the starting tab is looked up in typeTabs. showForge must already be true here:
	// the craft branch of SelectItemType keeps a type that is chosen again, while the other branch
	// would clear it.
	if(TabEntry* tab = startingTab.Get()) {
		selectedTab = nullptr;
		for(const auto& [typeTab, itemType] : typeTabs)
			if(typeTab == tab) {
				SelectItemType(itemType);
				tab->SelectTab();
			}
	}
	ShowListOf(true);
	UpdateUI();
	// UpdateUI has just filled the list, so its first object is the first item of the type. The
	// active test passes over a pooled object the list is not showing. Selecting through the entry
	// takes the same path as a player's choice.
	if(!selectedItem)
		if(engine::Object* first = itemEntries.objects.empty() ? nullptr : itemEntries.objects.front().Get();
				first && first->ActiveSelf())
			if(auto* entry = first->GetComponent<ItemEntry>())
				entry->SelectItem();
}



// Both views share one grid, so its cell size has to change with the view: 140 by 140 for
// crafting, 140 by 170 for disassembly.
void Forge::ShowListOf(bool craft)
{
	if(engine::GridLayoutGroup* grid = armoryGrid.Get())
		grid->cellSize = craft ? engine::Vec2{140.f, 140.f} : engine::Vec2{140.f, 170.f};
	if(engine::ScrollRect* scroll = armoryScroll.Get())
		scroll->SetNormalizedPosition({0.f, 1.f});
}



void Forge::SelectItemType(const ItemType* itemType)
{
	// The craft view keeps one type chosen, so choosing it again changes nothing and saves a
	// reload and a jump of the scroll position.
	if(showForge) {
		if(itemType == selectedItemType)
			return;
		selectedItemType = itemType;
	}
	else {
		// In the disassemble view the type works as a toggle: a second tap on it leaves no type
		// chosen and marks all tabs.
		if(itemType == selectedItemType) {
			selectedItemType = nullptr;
			EventManager::SelectAllTabs();
		}
		else
			selectedItemType = itemType;
		ShowInventory();
	}
	UpdateUI();
	if(engine::ScrollRect* scroll = armoryScroll.Get())
		scroll->SetNormalizedPosition({0.f, 1.f});
}



void Forge::SelectTab(TabEntry* tabEntry)
{
	// Mirrors the toggle in SelectItemType, so that the marked tabs and the chosen type agree
	// after a second tap on the same tab.
	if(!showForge && tabEntry == selectedTab) {
		selectedTab = nullptr;
		EventManager::SelectAllTabs();
		return;
	}
	EventManager::EnableTab(tabEntry);
	selectedTab = tabEntry;
}



void Forge::SelectItem(const Item* item)
{
	engine::Log::Info("Forge - SelectItem");
	if(!showForge) {
		engine::Log::Info("Dismantling!");
		if(std::shared_ptr<ItemQuantity> entry = InventoryEntry(item); entry && entry->DisassembledQuantity() > 0)
			AddItemToQueue(item);
		InvokeUpdateUI();
		return;
	}
	if(!selectItemsPopupOpen) {
		auto* battleItem = dynamic_cast<const BattleItem*>(item);
		// Picks belong to one recipe, so a different item clears them, while a tap on the item
		// already shown keeps them. An item that is no BattleItem, or has no recipe, leaves the
		// selection as it was.
		if(battleItem && battleItem != selectedItem && RecipeOf(battleItem)) {
			selectedItem = battleItem;
			ClearTertiaryItems();
			UpdateRingAnimations();
		}
		InvokeUpdateUI();
		return;
	}
	engine::Log::Info("selectItemsPopupOpen = true || item = selectedItem");
	const CraftingRecipe* recipe = RecipeOf(selectedItem);
	// Each pick is one copy, and the same item may be in the list several times. With a recipe
	// quantity of 3, a third pick is accepted at size 2 and a fourth is ignored at size 3.
	if(recipe && static_cast<int>(tertiaryItemsSelected.size()) < recipe->itemTypeRarity.quantity && CanPick(item))
		tertiaryItemsSelected.push_back(item);
	InvokeUpdateUI();
}



void Forge::DeselectItem(const Item* item)
{
	engine::Log::Info("ARMORY DeselectItem!");
	if(showForge) {
		// Takes back a single copy, the one picked last: deselecting A from {A, B, A} leaves {A,
		// B}.
		for(size_t i = tertiaryItemsSelected.size(); i-- > 0;) {
			if(tertiaryItemsSelected[i] == item) {
				engine::Log::Info("We've got a match!");
				tertiaryItemsSelected.erase(tertiaryItemsSelected.begin() + static_cast<std::ptrdiff_t>(i));
				break;
			}
		}
	}
	else if(std::shared_ptr<ItemQuantity> entry = InventoryEntry(item))
		RemoveItemFromQueue(*entry);
	InvokeUpdateUI();
}



void Forge::OpenPopupSelectItem(const ItemTypeRarity* itemTypeRarity)
{
	// Before any recipe was shown there is nothing to pick for.
	if(!itemTypeRarity || !selectedItem || !showForge)
		return;
	engine::Object* popup = popupSelectItemsInstance.Get();
	if(!popup)
		return;
	popup->SetActive(true);
	// From here on SelectItem takes a tapped item as a pick instead of a new recipe, so the flag
	// is set before the picker is filled.
	SetSelectItemsPopupOpen(true);
	if(auto* picker = popup->GetComponent<PopupSelectItems>())
		picker->Initialize(itemTypeRarity);
}



void Forge::PauseRingAnimations()
{
	Tweens(&engine::TweenSystem::Pause, "loop");
}



void Forge::UpdateRingAnimations()
{
	// Done before the guard, so the snap tween is reset even when no recipe is selected.
	Tweens(&engine::TweenSystem::Rewind, "snap", GetObject());
	const CraftingRecipe* recipe = RecipeOf(selectedItem);
	const GameController* controller = GameController::instance.Get();
	if(!recipe || !controller || !selectedItem->rarity)
		return;
	const CraftRequirements& needs = selectedItem->rarity->craftRequirements;
	auto glow = [](ForgeRing& ring, bool on) { on ? ring.EnableGlow() : ring.DisableGlow(); };
	// The small and medium rings compare the available copies with what the rarity takes. The
	// large ring counts the picks made, so owning enough copies does not light it until they are
	// chosen.
	glow(smallRing, controller->GetItemAvailableQuantity(recipe->baseItem.item) >= needs.baseItems);
	glow(mediumRing, controller->GetItemAvailableQuantity(recipe->secondaryItem.item) >= needs.secondaryItems);
	glow(largeRing, GetValidTertiaryItems() >= needs.tertiaryItems);
}



void Forge::UpdateUI()
{
	if(!showForge) {
		if(engine::Button* button = disassembleButton.Get())
			button->SetInteractable(!selectedDismantleItems.empty());
		UpdateDisassembledItemEntries();
		EventManager::UpdateItemDisassembledQuantities();
		// The label's own locale is the pattern the value is put into; when no text comes back,
		// the label keeps its old one.
		if(LocaleObject* text = tokensText.Get())
			if(auto shown = TextHandler::UpdateStringSingleInt(LocaleObject::CurrentLanguage(), text->locale,
					DisassembledItemsValue()))
				text->UpdateText(*shown);
		return;
	}
	const GameController* controller = GameController::instance.Get();
	const Language* language = LocaleObject::CurrentLanguage();
	const CraftingRecipe* recipe = RecipeOf(selectedItem);
	if(selectedItem && recipe && controller) {
		engine::Log::Info("Selected Item = " + selectedItem->name);
		if(CraftItemEntry* base = baseEntry.Get())
			base->Initialize(ItemQuantity(recipe->baseItem.item, recipe->baseItem.quantity));
		if(CraftItemEntry* secondary = secondaryEntry.Get())
			secondary->Initialize(ItemQuantity(recipe->secondaryItem.item, recipe->secondaryItem.quantity));
		// Unlike the two entries above, which are handed a temporary, this one gets the address of
		// the recipe's own record and has pointer fields for it, so the recipe must outlive what
		// the entry shows.
		if(CraftItemTypeEntry* tertiary = tertiaryEntry.Get())
			tertiary->Initialize(&recipe->itemTypeRarity, selectedItem);
		if(ItemEntry* large = selectedItemEntry.Get()) {
			large->Initialize(selectedItem);
			large->EnableSelect(false, false);
		}
		const engine::Color rarityColor = selectedItem->rarity ? UIBuilder::ToColor(selectedItem->rarity->color)
			: engine::Color{1.f, 1.f, 1.f, 1.f};
		if(LocaleObject* name = selectedItemName.Get()) {
			name->UpdateText(selectedItem->itemName);
			name->UpdateColor(rarityColor);
		}
		if(LocaleObject* rarity = selectedItemRarity.Get(); rarity && selectedItem->rarity) {
			rarity->UpdateText(selectedItem->rarity->rarityName);
			rarity->UpdateColor(rarityColor);
		}
		if(LocaleObject* desc = selectedItemDesc.Get())
			if(auto shown = TextHandler::UpdateItemDesc(language, *selectedItem))
				desc->UpdateText(*shown);
		if(LocaleObject* cost = selectedItemCost.Get()) {
			if(auto shown = TextHandler::UpdateCurrencyString(language, cost->locale, recipe->cost.quantity))
				cost->UpdateText(*shown);
		}
		// The button looks at the items and not at the price. With all ingredients there but too
		// little currency it stays tappable, and CraftItem then opens the popup about the missing
		// currency; the price's colour below is the only sign beforehand.
		if(engine::Button* button = craftButton.Get())
			button->SetInteractable(CheckCraftRequirements(selectedItem));
		if(LocaleObject* cost = selectedItemCost.Get())
			cost->UpdateColor(UIBuilder::ToColor(controller->CheckCurrencyCost(recipe->cost) ? controller->globals->defaultTextColor
				: controller->globals->redTextColor));
	}
	else {
		if(LocaleObject* cost = selectedItemCost.Get())
			cost->UpdateText(std::string("0"));
		if(engine::Button* button = craftButton.Get())
			button->SetInteractable(false);
	}
	LoadItemTypeItems();
}



// Joins redraws: a pending call is cancelled and set anew, so several changes within 0.01 seconds
// cause one UpdateUI. The delay also lets a tapped list entry finish before the list is reset
// under it.
void Forge::InvokeUpdateUI()
{
	CancelInvoke("UpdateUI");
	Invoke("UpdateUI", 0.01f, [this]() { UpdateUI(); });
}



void Forge::LoadItemTypeItems()
{
	engine::Log::Info("LoadItemTypeItems");
	// Reset before the guards, so a missing type or an empty collection leaves an empty list and
	// not the previous type's items.
	itemEntries.ResetObjects();
	if(!selectedItemType) {
		engine::Log::Info("SelectedItemType == Null!");
		return;
	}
	engine::Log::Info("SelectedItemType != null");
	const GameController* controller = GameController::instance.Get();
	const ItemTypeCollection* collection = controller ? controller->GetItemTypeCollection(selectedItemType) : nullptr;
	if(!collection || collection->items.empty())
		return;
	engine::Log::Info("ItemTypeCollection.Count > 0");
	for(const BattleItem* item : collection->items) {
		engine::Object* object = itemEntries.GetObject();
		if(!object)
			break;
		object->SetActive(true);
		auto* entry = object->GetComponent<ItemEntry>();
		if(!entry)
			continue;
		entry->Initialize(static_cast<const Item*>(item));
		entry->EnableSelect(true, false);
		entry->ShowCheck(item == selectedItem);
		entry->ShowBadge(CanItemBeForged(item));
	}
}



void Forge::CraftItem()
{
	const CraftingRecipe* recipe = RecipeOf(selectedItem);
	GameController* controller = GameController::instance.Get();
	if(!recipe || !controller)
		return;
	// The button follows the rule, but a tap in the frame it turns off, or a
	// tutorial, must not craft with what is missing.
	if(!CheckCraftRequirements(selectedItem))
		return;
	// Asked after the ingredients, so the currency popup appears only when the price is all that
	// is missing.
	if(!controller->CheckCurrencyCost(recipe->cost)) {
		OpenPopupNotEnoughCurrency(recipe->cost.currency);
		return;
	}
	// rarity needs no test here, because CheckCraftRequirements has already refused an item
	// without one.
	const CraftRequirements& needs = selectedItem->rarity->craftRequirements;
	// A copy, so the loop below keeps walking the same picks even if a count change leads to a
	// change of the member.
	const std::vector<const Item*> picks = tertiaryItemsSelected;
	controller->RemoveCurrency(recipe->cost.currency, recipe->cost.quantity);
	controller->AddItemQuantity(selectedItem, 1);
	controller->RemoveItemQuantity(recipe->baseItem.item, needs.baseItems);
	controller->RemoveItemQuantity(recipe->secondaryItem.item, needs.secondaryItems);
	for(const Item* pick : picks)
		controller->RemoveItemQuantity(pick, 1);
	ClearTertiaryItems();
	AnalyticsController::ItemForged(selectedItem->name);
	EventManager::CraftItem(selectedItem);
	// The price, the ingredients and the new item are all booked by now; the sequence only shows
	// the result, so cutting it short cannot undo the craft.
	StartSequence(CraftAnimation());
}



engine::Task<> Forge::CraftAnimation()
{
	if(GameController* controller = GameController::instance.Get())
		if(AudioController::instance && controller->Environment().sounds)
			AudioController::instance->PlayJingle(controller->Environment().sounds->forgeJingle, true);
	Tweens(&engine::TweenSystem::Pause, "loop");
	// Play continues from where a tween stands, so each is rewound first to run in full on a
	// second craft.
	Tweens(&engine::TweenSystem::Rewind, "snap", GetObject());
	Tweens(&engine::TweenSystem::Play, "snap", GetObject());
	Tweens(&engine::TweenSystem::Rewind, "loop", GetObject());
	Tweens(&engine::TweenSystem::Rewind, "craft", GetObject());
	Tweens(&engine::TweenSystem::Play, "craft", GetObject());
	co_await engine::Wait(craftSeconds);
	UpdateUI();
	// Showing the popup raises its opening, which dims the screen.
	ShowInstance<PopupItemCrafted>(popupItemCraftedInstance, static_cast<const Item*>(selectedItem));
}



void Forge::SelectedItemInfo()
{
	if(selectedItem)
		ShowItemTooltip(static_cast<const Item*>(selectedItem));
}



void Forge::ShowInfoPopup()
{
	// A message without a title counts as not set up and opens nothing.
	if(forgeInfo.title)
		ShowGenericPopup(&forgeInfo);
}



void Forge::SelectItemTokens()
{
	if(const GameController* controller = GameController::instance.Get())
		EventManager::SelectCurrency(controller->globals->itemTokens);
}



void Forge::GenericOkTapped(const GenericPopup* genericPopup)
{
	BaseState::GenericOkTapped(genericPopup);
	// The popup is recognised by its address, not its text, so the confirmation must be shown from
	// this very member for its OK to start the disassembly.
	if(genericPopup == &confirmDisassemblePopup)
		DisassembleItems();
}



void Forge::Back()
{
	if(GameController* controller = GameController::instance.Get())
		controller->LoadScene(SceneIndex::Home);
}



// Adds up both fixed slots, as one item may fill both: a base of 2 and a secondary of 1 of the
// same item give 3. The free picks are not included.
int Forge::GetItemsNeeded(const Item* item) const
{
	const CraftingRecipe* recipe = RecipeOf(selectedItem);
	if(!recipe || !item)
		return 0;
	int needed = 0;
	if(recipe->baseItem.item == item)
		needed += recipe->baseItem.quantity;
	if(recipe->secondaryItem.item == item)
		needed += recipe->secondaryItem.quantity;
	return needed;
}



// SelectItem adds no null pick, since CanPick refuses it, but SetTertiaryItemsSelected accepts any
// list, so nulls are skipped here.
int Forge::GetValidTertiaryItems() const
{
	int valid = 0;
	for(const Item* pick : tertiaryItemsSelected)
		if(pick)
			++valid;
	return valid;
}



int Forge::GetItemsSelected(const BattleItem* item) const
{
	if(!showForge)
		return GetItemsInDisassembly(item);
	return static_cast<int>(std::count(tertiaryItemsSelected.begin(), tertiaryItemsSelected.end(),
		static_cast<const Item*>(item)));
}



// Decides the list's badge from what the player owns, for an item that need not be the selected
// one. It is looser than CheckCraftRequirements, which asks for picks already made.
bool Forge::CanItemBeForged(const BattleItem* item) const
{
	const CraftingRecipe* recipe = RecipeOf(item);
	const GameController* controller = GameController::instance.Get();
	if(!recipe || !recipe->baseItem.item || !controller)
		return false;
	for(const ItemQuantity* ingredient : {&recipe->baseItem, &recipe->secondaryItem}) {
		std::shared_ptr<ItemQuantity> entry = InventoryEntry(ingredient->item);
		// Picked copies are no longer free for the fixed slots: 5 available with 2 picked leaves
		// 3, too few for a quantity of 4. An item that is not in the inventory counts as 0.
		const int free = entry ? entry->AvailableQuantity() - GetItemsSelected(
			dynamic_cast<const BattleItem*>(ingredient->item)) : 0;
		if(free < ingredient->quantity)
			return false;
	}
	return controller->GetItemTypeRarityQuantity(recipe->itemTypeRarity) >= recipe->itemTypeRarity.quantity;
}



// The tests here look at each ingredient by itself; EnoughIngredients then adds up the demands
// that fall on the same item.
bool Forge::CheckCraftRequirements(const BattleItem* target) const
{
	const CraftingRecipe* recipe = RecipeOf(target);
	const GameController* controller = GameController::instance.Get();
	if(!recipe || !controller || !target->rarity)
		return false;
	const CraftRequirements& needs = target->rarity->craftRequirements;
	// Copies worn by the heroes of the running stage cannot go into the fire.
	if(controller->GetItemAvailableQuantity(recipe->baseItem.item) < needs.baseItems)
		return false;
	if(controller->GetItemAvailableQuantity(recipe->secondaryItem.item) < needs.secondaryItems)
		return false;
	if(GetValidTertiaryItems() < needs.tertiaryItems)
		return false;
	return EnoughIngredients(target);
}



bool Forge::EnoughIngredients(const BattleItem* target) const
{
	const CraftingRecipe* recipe = RecipeOf(target);
	const GameController* controller = GameController::instance.Get();
	if(!recipe || !controller || !target->rarity)
		return false;
	// Example: the base takes 2 of an item and the same item is picked once, so 3 are asked for.
	// With 2 available the base test alone would pass, but the sum fails.
	std::map<const Item*, int> taken;
	taken[recipe->baseItem.item] += target->rarity->craftRequirements.baseItems;
	taken[recipe->secondaryItem.item] += target->rarity->craftRequirements.secondaryItems;
	for(const Item* pick : tertiaryItemsSelected)
		if(pick)
			++taken[pick];
	// A slot that takes 0 copies passes even without an item, while a slot that takes some must
	// have one.
	for(const auto& [item, count] : taken)
		if(count > 0 && (!item || controller->GetItemAvailableQuantity(item) < count))
			return false;
	return true;
}



bool Forge::CanPick(const Item* item) const
{
	const CraftingRecipe* recipe = RecipeOf(selectedItem);
	if(!recipe || !item || item->itemType != recipe->itemTypeRarity.itemType
			|| item->rarity != recipe->itemTypeRarity.rarity)
		return false;
	std::shared_ptr<ItemQuantity> entry = InventoryEntry(item);
	const int picked = static_cast<int>(std::count(tertiaryItemsSelected.begin(), tertiaryItemsSelected.end(), item));
	// Picks already made use up copies: with 3 available and 2 picked one more is allowed, and
	// after that the difference is 0 and the item is refused.
	return entry && entry->AvailableCraftingQuantity() - picked > 0;
}



void Forge::ClearTertiaryItems()
{
	tertiaryItemsSelected.clear();
}



// Null without a controller or an item, so callers test the result before reading any count.
std::shared_ptr<ItemQuantity> Forge::InventoryEntry(const Item* item) const
{
	const GameController* controller = GameController::instance.Get();
	return controller && item ? controller->GetItemFromInventory(item) : nullptr;
}



// Refers to the live list, which a new selection or a craft empties; copy it to keep the picks.
const std::vector<const Item*>& Forge::TertiaryItemsSelected() const
{
	return tertiaryItemsSelected;
}



// Takes the list as given, without the recipe's limit, the checks of CanPick or a redraw.
void Forge::SetTertiaryItemsSelected(std::vector<const Item*> value)
{
	tertiaryItemsSelected = std::move(value);
}



bool Forge::SelectItemsPopupOpen() const
{
	return selectItemsPopupOpen;
}



// While this is true the craft view does not change its recipe on a tap, so it has to be set back
// to false when the picker closes.
void Forge::SetSelectItemsPopupOpen(bool value)
{
	selectItemsPopupOpen = value;
	engine::Log::Info(std::string("selectItemsPopupOpen = ") + (value ? "True" : "False"));
}



bool Forge::ShowingForge() const
{
	return showForge;
}



const BattleItem* Forge::SelectedItem() const
{
	return selectedItem;
}



const ItemType* Forge::SelectedItemType() const
{
	return selectedItemType;
}



const std::vector<ItemQuantity>& Forge::SelectedDismantleItems() const
{
	return selectedDismantleItems;
}
