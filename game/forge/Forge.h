// The forge (scene 9): one list of item entries under two views. The craft
// view lists the craftable items of one equipment type; choosing one shows
// its recipe (a base and a secondary ingredient in fixed counts, and free
// picks of one type and rarity chosen in the picker popup) and crafts it for
// its price. The disassemble view lists the player's free copies; tapped
// copies wait in a queue and are broken down into item tokens together.
//
// There is one forge at a time (instance); a second one made while another
// lives removes itself. While it lives it tells the player's counts what its
// recipe takes and what its queue holds (ItemReservations), so every entry
// shows the copies still free. Unlike the other screens it starts neither the
// one-second timer nor the home music: energy, the chests' free pulls and
// the daily refresh wait for the next screen.
//
// The picks and the queue live only in the forge; everything the player owns
// changes through GameController, which saves.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/model/ItemQuantity.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/BaseState.h"
#include "game/forge/ForgeRing.h"
#include "game/ui/GenericPopup.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Button;
class Image;
class GridLayoutGroup;
class Object;
class ScrollRect;
}
class BattleItem;
class CraftItemEntry;
class CraftItemTypeEntry;
class ItemEntry;
class ItemType;
class LocaleObject;
class TabEntry;

class Forge : public BaseState, public ItemReservations {
public:
	// The forge on screen; empty without one.
	static inline engine::Handle<Forge> instance;

	Forge();

	// Engine hooks.
	void OnCreate() override;
	void OnEnable() override;
	void OnDisable() override;
	void OnDestroy() override;
	// Only the forge's own set-up: no timer, no home music.
	void Start() override;
	void Initialize();

	// Views and filters.
	void ShowForge();
	void ShowDisassemble();
	void SelectItemType(const ItemType* itemType);
	void SelectTab(TabEntry* tabEntry);

	// Selection: a recipe, a pick while the picker is open, or a queued copy.
	void SelectItem(const Item* item);
	void DeselectItem(const Item* item);
	void OpenPopupSelectItem(const ItemTypeRarity* itemTypeRarity);

	// Redraws.
	void PauseRingAnimations();
	void UpdateRingAnimations();
	void UpdateUI();
	void InvokeUpdateUI();
	void LoadItemTypeItems();

	// Crafting.
	void CraftItem();
	void SelectedItemInfo();
	void ShowInfoPopup();
	void SelectItemTokens();
	void GenericOkTapped(const GenericPopup* genericPopup) override;
	void Back() override;

	// What the shown recipe takes of an item; the queued copies of an item.
	int GetItemsNeeded(const Item* item) const override;
	int GetItemsInDisassembly(const Item* item) const override;
	int GetValidTertiaryItems() const;
	int GetItemsSelected(const BattleItem* item) const;
	bool CanItemBeForged(const BattleItem* item) const;
	bool CheckCraftRequirements(const BattleItem* target) const;
	void ClearTertiaryItems();

	// Disassembly (ForgeDisassembly.cpp).
	void ShowInventory();
	void AutoFill();
	void StartDisassemble();
	void OpenPopupConfirmDisassemble();
	void DisassembleItems();
	bool AddItemToQueue(const Item* item);
	bool AddItemQuantityToQueue(const ItemQuantity& itemQuantity);
	void RemoveItemFromQueue(const ItemQuantity& itemQuantity);
	bool CanSelectItem(const BattleItem* item) const;
	int DisassembledItemsValue() const;
	void UpdateDisassembledItemEntries();

	// Properties.
	const std::vector<const Item*>& TertiaryItemsSelected() const;
	void SetTertiaryItemsSelected(std::vector<const Item*> value);
	bool SelectItemsPopupOpen() const;
	void SetSelectItemsPopupOpen(bool value);
	bool ShowingForge() const;
	const BattleItem* SelectedItem() const;
	const ItemType* SelectedItemType() const;
	const std::vector<ItemQuantity>& SelectedDismantleItems() const;

	// Seconds from a craft to its result popup.
	static constexpr float craftSeconds = 3.f;

public:
	// The views.
	// The two views' tabs' backgrounds: the shown view's highlighted.
	engine::Handle<engine::Image> craftTabImage;
	engine::Handle<engine::Image> disassembleTabImage;
	engine::Handle<engine::Button> craftButton;
	engine::Handle<engine::Button> disassembleButton;
	engine::Handle<engine::Object> selectedItemView;
	engine::Handle<engine::Object> forgeView;
	engine::Handle<engine::Object> disassembledItemsView;
	engine::Handle<engine::Object> disassembleView;
	// The selected item.
	engine::Handle<ItemEntry> selectedItemEntry;
	engine::Handle<LocaleObject> selectedItemName;
	engine::Handle<LocaleObject> selectedItemRarity;
	engine::Handle<LocaleObject> selectedItemDesc;
	engine::Handle<LocaleObject> selectedItemCost;
	engine::Handle<LocaleObject> tokensText;
	// The list shared by both views, and the queue row.
	engine::Handle<engine::GridLayoutGroup> armoryGrid;
	engine::Handle<engine::ScrollRect> armoryScroll;
	// The three ingredients: base, secondary, the free picks.
	engine::Handle<CraftItemEntry> baseEntry;
	engine::Handle<CraftItemEntry> secondaryEntry;
	engine::Handle<CraftItemTypeEntry> tertiaryEntry;
	ForgeRing smallRing;
	ForgeRing mediumRing;
	ForgeRing largeRing;
	// Messages.
	GenericPopup forgeInfo;
	GenericPopup confirmDisassemblePopup;
	engine::Handle<engine::Object> popupItemCraftedInstance;
	engine::Handle<engine::Object> popupSelectItemsInstance;
	// The type tab tapped when the craft view opens, and every type tab.
	engine::Handle<TabEntry> startingTab;
	std::vector<std::pair<engine::Handle<TabEntry>, const ItemType*>> typeTabs;

	ObjectPooler itemEntries;
	ObjectPooler disassembledItemEntries;

protected:
	void Build() override;
	void InstantiateTemplates() override;

private:
	engine::Task<> CraftAnimation();
	void ShowListOf(bool craft);
	void LoadShownTab();
	// Every copy the craft takes is free: the ingredients' counts of the
	// crafted item's rarity and one per pick, each item counted once over
	// everything it is asked for.
	bool EnoughIngredients(const BattleItem* target) const;
	// A pick the picker may add: of the recipe's type and rarity, with a
	// copy left free.
	bool CanPick(const Item* item) const;
	std::shared_ptr<ItemQuantity> InventoryEntry(const Item* item) const;

	const BattleItem* selectedItem = nullptr;
	const ItemType* selectedItemType = nullptr;
	TabEntry* selectedTab = nullptr;
	std::vector<const Item*> tertiaryItemsSelected;
	bool selectItemsPopupOpen = false;
	bool showForge = false;
	// Set on the copy that found a forge already there.
	bool duplicate = false;
	std::vector<ItemQuantity> selectedDismantleItems;
	engine::ConnectionList forgeSubscriptions;
};
