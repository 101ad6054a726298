// The inventory's widgets, built once when the screen is made: the top bar,
// the three tabs with their badges, the type tabs, the two lists and the
// tooltips and popup of the screen.
#include "game/inventory/Inventory.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/inventory/ItemShardTooltip.h"
#include "game/inventory/InventoryTutorial.h"
#include "game/inventory/ItemUpgradeTooltip.h"
#include "game/inventory/PopupShardItemOpened.h"
#include "game/inventory/ShardItemEntry.h"
#include "game/items/ItemEntry.h"
#include "game/items/ItemTypeTabs.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/ui/CurrencyHUD.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/TabEntry.h"
#include "game/ui/UIBuilder.h"

#include <string>

namespace {
	constexpr float width = 1080.f;
	constexpr float panelWidth = 1000.f;
	constexpr float topBarHeight = 260.f;
	constexpr float tabsTop = 280.f;
	constexpr float typeTabsTop = 400.f;
	constexpr float listTop = 530.f;
	constexpr float listHeight = 1360.f;
	constexpr float entrySide = 160.f;

	// Hung 10 units beyond the top right corner of its parent. It starts hidden and the screen's
	// UpdateUI decides when it shows.
	engine::Object* Badge(engine::Object* parent)
	{
		engine::RectTransform* badge = UIBuilder::Rect("Badge", parent, {50.f, 50.f}, {1.f, 0.f}, {10.f, -10.f});
		// Must not take touches, or a tap on the badge would miss the tab under it.
		UIBuilder::Picture(badge, "art/ui/badge.svg")->raycastTarget = false;
		badge->GetObject()->SetActive(false);
		return badge->GetObject();
	}

	// A vertical list of fixed cells inside a panel.
	engine::Object* List(const std::string& name, engine::Object* parent, engine::Vec2 cell,
		engine::Handle<engine::ScrollRect>* made)
	{
		engine::RectTransform* list = UIBuilder::Rect(name, parent, {panelWidth, listHeight}, {0.5f, 0.f},
			{0.f, listTop});
		UIBuilder::Frame(list, UIBuilder::panel, 36.f);
		engine::RectTransform* viewport = UIBuilder::Fill("Scroll", list->GetObject(), 20.f);
		auto [scroll, content] = UIBuilder::VerticalList(viewport, panelWidth - 40.f);
		auto* grid = content->GetObject()->AddComponent<engine::GridLayoutGroup>();
		grid->cellSize = cell;
		grid->spacing = {28.f, 40.f};
		// The cell width and spacing have to fit five columns into the 960 units of content: five
		// cells of 160 and four gaps of 28 take 912 before padding.
		grid->columns = 5;
		grid->padding = {26.f, 26.f, 30.f, 40.f};
		// Lets the content grow with its rows, which is what gives the scroll its range.
		content->GetObject()->AddComponent<engine::ContentSizeFitter>();
		if(made)
			*made = scroll;
		// The content is returned, not the panel, because the entries are built straight into the
		// grid.
		return content->GetObject();
	}
}



// Creates the widgets in drawing order, with the tutorial last because it looks some of them up by
// name. Nothing is filled with player data here: the lists get only empty entries, which the Load
// methods fill later. Without a controller or globals the tabs are still made and both lists stay
// empty.
void Inventory::Build()
{
	engine::Object* root = canvas.Get();
	UIBuilder::Plain(UIBuilder::Fill("Backdrop", root), {0.07f, 0.06f, 0.1f, 1.f});

	engine::RectTransform* bar = UIBuilder::Rect("TopBar", root, {width, topBarHeight}, {0.5f, 0.f});
	UIBuilder::Frame(bar, UIBuilder::panel, 36.f);
	engine::Object* top = bar->GetObject();
	engine::RectTransform* back = UIBuilder::Rect("BackButton", top, {130.f, 130.f}, {0.f, 0.5f}, {30.f, 0.f});
	UIBuilder::Button(back, UIBuilder::backButton, nullptr, nullptr, false)->AddListener([this]() { Back(); });
	engine::RectTransform* title = UIBuilder::Rect("Title", top, {420.f, 120.f}, {0.f, 0.5f}, {175.f, 0.f});
	UIBuilder::OneLine(UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("screen.inventory"), 64.f,
		UIBuilder::goldText, engine::Alignment::Left), 32.f);
	CurrencyHUD* wallet = CurrencyHUD::Build(top);
	wallet->softCurrency = true;
	wallet->hardCurrency = true;

	// The three tabs.
	const struct {
		const char* name;
		const char* text;
		void (Inventory::*select)();
	} tabs[] = {{"CollectionTab", "inventory.tab.collection", &Inventory::SelectCollection},
		{"ItemsTab", "inventory.tab.items", &Inventory::SelectItems},
		{"ShardsTab", "inventory.tab.shards", &Inventory::SelectShards}};
	for(int i = 0; i < 3; ++i) {
		// Tabs are 320 wide at a pitch of 330, centred on -330, 0 and 330, which leaves 10 units
		// between neighbours.
		engine::RectTransform* rect = UIBuilder::Rect(tabs[i].name, root, {320.f, 100.f}, {0.5f, 0.f},
			{-330.f + static_cast<float>(i) * 330.f, tabsTop});
		LocaleObject* label = nullptr;
		engine::Button* button = UIBuilder::Button(rect, UIBuilder::tab, UIBuilder::FindText(tabs[i].text), &label);
		if(label)
			UIBuilder::OneLine(label);
		// Read after UIBuilder::Button has dressed the object, as the image is looked up on the
		// tab itself.
		tabImages[static_cast<size_t>(i)] = rect->GetObject()->GetComponent<engine::Image>();
		// Copied out of the table because the table ends with this method while the listener lives
		// on with the button.
		auto select = tabs[i].select;
		button->AddListener([this, select]() { (this->*select)(); });
		if(i == 0)
			collectionBadge = Badge(rect->GetObject());
		else if(i == 2)
			shardsBadge = Badge(rect->GetObject());
	}

	const GameController* controller = GameController::instance.Get();
	const Globals* globals = controller ? controller->globals : nullptr;
	for(const ItemTypeTab& made : BuildItemTypeTabs(root, typeTabsTop,
			[this](const ItemType* itemType) { SelectItemType(itemType); }))
		typeTabs.emplace_back(made.tab, made.itemType);

	// The Collection and Items list: one entry per equipment item of the game.
	engine::Object* items = List("ItemsView", root, {entrySide, entrySide + 36.f}, &itemsScroll);
	// From the content, one parent up is the viewport and two up the whole panel. Another layer in
	// between would make the tab switch hide the wrong object.
	itemsView = items->Parent()->Parent();
	ItemEntry::Parts parts;
	parts.badge = true;
	parts.lock = true;
	parts.level = true;
	// One entry for each equipment item is enough for both tabs, as Collection lists all of them
	// and Items only the owned ones.
	const size_t entries = globals ? globals->battleItems.size() : 0;
	for(size_t i = 0; i < entries; ++i) {
		ItemEntry* entry = ItemEntry::Build(items, entrySide, parts);
		entry->GetObject()->SetName("ItemEntry" + std::to_string(i + 1));
		itemEntries.Add(entry->GetObject());
	}
	// The Shards list: one entry per shard item.
	engine::Object* shards = List("ShardsView", root, {entrySide, entrySide + 60.f}, nullptr);
	shardsView = shards->Parent()->Parent();
	if(globals)
		for(size_t i = 0; i < globals->shardItems.size(); ++i) {
			ShardItemEntry* entry = ShardItemEntry::Build(shards, entrySide);
			entry->GetObject()->SetName("ShardEntry" + std::to_string(i + 1));
			shardEntries.Add(entry->GetObject());
		}
	// Collection is the tab that Start opens, so the Shards panel begins hidden.
	shardsView->SetActive(false);

	// Has to follow the top bar and the tabs: the tutorial finds BackButton, CollectionTab and
	// ItemsTab by those names, so renaming one means changing both places.
	inventoryTutorial = TutorialController::AttachTo<InventoryTutorial>(*this);
	// A pointer to the screen's own pool, so the tutorial sees the entries as the list currently
	// shows them.
	inventoryTutorial->itemEntries = &itemEntries;
}



// Makes one hidden instance each of the two tooltips and the popup, to be reused for every item
// shown.
void Inventory::InstantiateTemplates()
{
	BaseState::InstantiateTemplates();
	engine::Object* upgrade = ItemUpgradeTooltip::Build(tooltipsTransform.Get());
	upgrade->SetActive(false);
	itemUpgradeTooltipInstance = upgrade;
	// Relies on Build having attached the tutorial already; otherwise the tutorial would never
	// learn of the tooltip it points into.
	if(InventoryTutorial* tutorial = inventoryTutorial.Get())
		tutorial->itemUpgradeTooltip = upgrade->GetComponent<ItemUpgradeTooltip>();
	engine::Object* shard = ItemShardTooltip::Build(tooltipsTransform.Get());
	shard->SetActive(false);
	itemShardTooltipInstance = shard;
	engine::Object* reward = PopupShardItemOpened::Build(popupsTransform.Get());
	reward->SetActive(false);
	popupShardItemOpenedInstance = reward;
}
