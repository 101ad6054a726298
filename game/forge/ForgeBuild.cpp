// The forge's widgets, built once when the screen is made: the top bar, the
// view and type tabs, the craft panel with its ingredients and rings, the
// disassembly queue, the shared item list and the forge's own popups.
#include "game/forge/Forge.h"

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/forge/CraftItemEntry.h"
#include "game/forge/CraftItemTypeEntry.h"
#include "game/forge/ForgeItemEntry.h"
#include "game/forge/PopupItemCrafted.h"
#include "game/forge/PopupSelectItems.h"
#include "game/items/ItemEntry.h"
#include "game/items/ItemTypeTabs.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/ItemType.h"
#include "game/ui/CurrencyHUD.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/TabEntry.h"
#include "game/ui/UIBuilder.h"

#include <string>

namespace {
	// The bands are stacked by hand, 20 apart, with y growing downwards: the top bar ends at 260
	// and the tabs start at 280, the panel runs from 530 to 1250 and the list from 1270 to 1900. A
	// change to one height or top means moving everything beneath it as well.
	constexpr float width = 1080.f;
	constexpr float panelWidth = 1000.f;
	constexpr float topBarHeight = 260.f;
	constexpr float tabsTop = 280.f;
	constexpr float typeTabsTop = 400.f;
	constexpr float panelTop = 530.f;
	constexpr float panelHeight = 720.f;
	constexpr float listTop = 1270.f;
	constexpr float listHeight = 630.f;
	constexpr float ingredientSide = 150.f;
	constexpr float ringSide = 210.f;
	constexpr float queueSide = 130.f;
	constexpr const char* chipArt = "art/ui/currency_chip.svg";

	// The anchor also serves as the point of the button that `at` places, so {1, 0} with a
	// negative x keeps the button inside the parent's right edge.
	engine::Button* TextButton(const std::string& name, engine::Object* parent, const char* sprite, const char* textId,
		engine::Vec2 size, engine::Vec2 anchor, engine::Vec2 at)
	{
		engine::RectTransform* rect = UIBuilder::Rect(name, parent, size, anchor, at);
		LocaleObject* label = nullptr;
		engine::Button* button = UIBuilder::Button(rect, sprite, UIBuilder::FindText(textId), &label);
		// The label comes back through the out parameter and starts as null, so the one-line
		// setting is applied just when a label was really made.
		if(label)
			UIBuilder::OneLine(label);
		return button;
	}

	// Gives null both when there is no controller and when the controller has no globals yet.
	// Callers test the result and fall back to default pictures and empty lists.
	const Globals* Design()
	{
		const GameController* controller = GameController::instance.Get();
		return controller ? controller->globals : nullptr;
	}
}



// Needs the canvas to exist, since everything hangs from it. It is meant to run once: tabs and
// pooled entries are appended, so a second run would double them. The widgets that other methods
// change later are kept in members, the rest live on in the object tree alone.
void Forge::Build()
{
	engine::Object* root = canvas.Get();
	UIBuilder::Plain(UIBuilder::Fill("Backdrop", root), {0.1f, 0.06f, 0.05f, 1.f});
	// The screen's own animations: the craft panel's beat and the rings' snap.
	root->AddComponent<engine::Tween>(engine::TweenSettings::PunchScale("craft", {0.06f, 0.06f}, 0.6f));

	// The top bar: back, the title, the forge's information and the wallet.
	engine::RectTransform* bar = UIBuilder::Rect("TopBar", root, {width, topBarHeight}, {0.5f, 0.f});
	UIBuilder::Frame(bar, UIBuilder::panel, 36.f);
	engine::Object* top = bar->GetObject();
	engine::RectTransform* back = UIBuilder::Rect("BackButton", top, {130.f, 130.f}, {0.f, 0.5f}, {30.f, 0.f});
	// Without a text id the back button has its picture alone, and so no label to fit.
	UIBuilder::Button(back, UIBuilder::backButton, nullptr, nullptr, false)->AddListener([this]() { Back(); });
	engine::RectTransform* title = UIBuilder::Rect("Title", top, {330.f, 120.f}, {0.f, 0.5f}, {175.f, 0.f});
	UIBuilder::OneLine(UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("screen.forge"), 64.f, UIBuilder::goldText,
		engine::Alignment::Left), 32.f);
	TextButton("InfoButton", top, UIBuilder::secondaryButton, "forge.info.button", {90.f, 90.f}, {0.f, 0.5f},
		{515.f, 0.f})->AddListener([this]() { ShowInfoPopup(); });
	// The wallet is built first and then told which balances to show; here they are the tokens
	// that disassembly pays out and the two currencies.
	CurrencyHUD* wallet = CurrencyHUD::Build(top);
	wallet->itemTokens = true;
	wallet->softCurrency = true;
	wallet->hardCurrency = true;

	// The two views' tabs.
	engine::Button* craftTab = TextButton("CraftTab", root, UIBuilder::tab, "forge.tab.craft", {480.f, 100.f},
		{0.5f, 0.f}, {-245.f, tabsTop});
	craftTab->AddListener([this]() { ShowForge(); });
	// The image is kept because switching views swaps its sprite between the plain and the
	// selected tab. With a width of 480 and centres 245 to either side of the middle, the two tabs
	// leave a gap of 10.
	craftTabImage = craftTab->GetObject()->GetComponent<engine::Image>();
	engine::Button* disassembleTab = TextButton("DisassembleTab", root, UIBuilder::tab, "forge.tab.disassemble",
		{480.f, 100.f}, {0.5f, 0.f}, {245.f, tabsTop});
	disassembleTab->AddListener([this]() { ShowDisassemble(); });
	disassembleTabImage = disassembleTab->GetObject()->GetComponent<engine::Image>();

	// A tab per equipment type: radio buttons in the craft view, a filter
	// that toggles off in the disassemble view.
	const Globals* globals = Design();
	for(const ItemTypeTab& made : BuildItemTypeTabs(root, typeTabsTop,
			[this](const ItemType* itemType) { SelectItemType(itemType); })) {
		typeTabs.emplace_back(made.tab, made.itemType);
		// The first tab made is the fallback, and a tab of the design's starting type replaces it.
		// With tabs A, B, C and B as the starting type, A is taken first, B replaces it and C
		// changes nothing. Without design data A stays.
		if(!startingTab || (globals && made.itemType == globals->startingItemType))
			startingTab = made.tab;
	}

	// The craft view: the selected item with its recipe.
	engine::RectTransform* itemPanel = UIBuilder::Rect("SelectedItemView", root, {panelWidth, panelHeight}, {0.5f, 0.f},
		{0.f, panelTop});
	UIBuilder::Frame(itemPanel, UIBuilder::panel, 36.f);
	selectedItemView = itemPanel->GetObject();
	engine::Object* panel = itemPanel->GetObject();
	engine::RectTransform* large = UIBuilder::Rect("SelectedItem", panel, {220.f, 220.f}, {0.f, 0.f}, {40.f, 30.f});
	// This square shows which item is selected rather than a stack of it, so it goes without a
	// quantity and a check mark.
	ItemEntry::Parts plain;
	plain.quantity = false;
	plain.check = false;
	selectedItemEntry = ItemEntry::Build(large->GetObject(), 220.f, plain);
	// Same place and size as SelectedItem and made after it, so it covers the entry and takes the
	// tap in its stead.
	engine::RectTransform* info = UIBuilder::Rect("SelectedItemInfo", panel, {220.f, 220.f}, {0.f, 0.f}, {40.f, 30.f});
	auto* infoButton = info->GetObject()->AddComponent<engine::Button>();
	// The button needs a graphic to work with; an alpha of 0 leaves the item beneath it visible.
	infoButton->SetTargetGraphic(UIBuilder::Plain(info, {1.f, 1.f, 1.f, 0.f}));
	infoButton->AddListener([this]() { SelectedItemInfo(); });
	// The text column starts at 290, which is the margin of 40, the square's 220 and a gap of 30.
	// Its 680 end at 970, 30 short of the panel's edge.
	engine::RectTransform* name = UIBuilder::Rect("SelectedItemName", panel, {680.f, 70.f}, {0.f, 0.f}, {290.f, 30.f});
	selectedItemName = UIBuilder::OneLine(UIBuilder::Label("Text", name->GetObject(), nullptr, 48.f, UIBuilder::lightText,
		engine::Alignment::Left), 28.f);
	engine::RectTransform* rarity = UIBuilder::Rect("SelectedItemRarity", panel, {680.f, 50.f}, {0.f, 0.f},
		{290.f, 100.f});
	selectedItemRarity = UIBuilder::OneLine(UIBuilder::Label("Text", rarity->GetObject(), nullptr, 34.f, UIBuilder::lightText,
		engine::Alignment::Left));
	engine::RectTransform* desc = UIBuilder::Rect("SelectedItemDesc", panel, {680.f, 110.f}, {0.f, 0.f},
		{290.f, 150.f});
	// The description may wrap, so it is not set to one line like the name and the rarity. It has
	// 110 units of height, from 150 to 260, before the forge view begins at 280.
	selectedItemDesc = UIBuilder::Label("Text", desc->GetObject(), nullptr, 28.f, UIBuilder::lightText,
		engine::Alignment::TopLeft);
	// Long descriptions shrink to fit, but not below 24, so that they stay readable.
	if(auto* text = selectedItemDesc->text.Get()) {
		text->autoSize = true;
		text->maxSize = 28.f;
		text->minSize = 24.f;
	}

	// The forge itself: three rings with their ingredients, the price and the button.
	engine::RectTransform* forgeRect = UIBuilder::Rect("ForgeView", panel, {panelWidth, 440.f}, {0.5f, 0.f},
		{0.f, 280.f});
	// The forge view is a child of the selected item's panel and fills its lower part, 280 + 440 =
	// 720. Hiding the panel therefore hides the rings, the price and the craft button too.
	forgeView = forgeRect->GetObject();
	engine::Object* forge = forgeRect->GetObject();
	// The two arrays run in step: index 0 is the small ring with the base entry, 1 the medium ring
	// with the secondary and 2 the large ring with the tertiary. The rings are held by pointer so
	// that the loop fills the members themselves.
	ForgeRing* rings[] = {&smallRing, &mediumRing, &largeRing};
	const char* names[] = {"BaseEntry", "SecondaryEntry", "TertiaryEntry"};
	for(int i = 0; i < 3; ++i) {
		// Gives 70, 395 and 720. The last ring ends at 720 + 210 = 930, which leaves the same
		// margin of 70 on the right as on the left.
		const float x = 70.f + static_cast<float>(i) * 325.f;
		engine::RectTransform* ring = UIBuilder::Rect(std::string(names[i]) + "Ring", forge, {ringSide, ringSide},
			{0.f, 0.f}, {x, 0.f});
		UIBuilder::Picture(ring, "art/ui/forge_ring.svg")->raycastTarget = false;
		// Turned about its centre.
		ring->pivot = {0.5f, 0.5f};
		// Moving the pivot to the centre changes what the position refers to, so half a side is
		// added to both axes. The first ring goes from 70 to 175 across and from 0 to 105 down,
		// and still covers 70 to 280.
		ring->anchoredPosition = {x + ringSide / 2.f, ringSide / 2.f};
		// A full turn ends at the angle where it began, so the loop has no visible seam, and the
		// linear ease keeps the speed even instead of slowing once per turn.
		ring->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Rotation("loop", 0.f, -360.f, 12.f)
			.WithLoop(engine::TweenLoop::Loop).WithEase(engine::Ease::Linear));
		// A second tween on the same object, told apart by its name, so that the snap can be
		// played while the ring goes on turning.
		ring->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::PunchScale("snap", {0.15f, 0.15f}, 0.4f));
		// The negative margin lets the glow reach 30 past the ring on each side, 270 across in
		// all. As a child of the ring it turns and punches with it.
		engine::RectTransform* glow = UIBuilder::Fill("Glow", ring->GetObject(), -30.f);
		UIBuilder::Picture(glow, "art/ui/forge_glow.svg")->raycastTarget = false;
		glow->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Fade("glow", 0.4f, 1.f, 1.2f)
			.WithLoop(engine::TweenLoop::PingPong));
		// The glow starts hidden; the handle kept in glowAnimator below is the way to switch it
		// on.
		glow->GetObject()->SetActive(false);
		engine::RectTransform* bright = UIBuilder::Fill("Bright", ring->GetObject());
		bright->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::PunchScale("bright", {0.2f, 0.2f}, 0.5f));
		// The ring, its glow and the bright layer are separate objects with tweens of their own,
		// so one can be animated or hidden without restarting the others.
		rings[i]->parentAnimator = ring->GetObject();
		rings[i]->glowAnimator = glow->GetObject();
		rings[i]->brightAnimator = bright->GetObject();
		// The slot's parent is the forge view and not the ring, as it would otherwise turn with
		// it. It is centred by half the difference in size, (210 - 150) / 2 = 30, so the first
		// slot starts at 100 across and 30 down.
		engine::RectTransform* slot = UIBuilder::Rect(std::string(names[i]) + "Slot", forge,
			{ingredientSide, ingredientSide}, {0.f, 0.f}, {x + (ringSide - ingredientSide) / 2.f,
				(ringSide - ingredientSide) / 2.f});
		// The first two ingredients share one entry class. The third has a class of its own, which
		// is why it can't go through the same assignment.
		if(i < 2) {
			CraftItemEntry* entry = CraftItemEntry::Build(slot->GetObject(), names[i], ingredientSide);
			(i == 0 ? baseEntry : secondaryEntry) = entry;
		}
		else
			tertiaryEntry = CraftItemTypeEntry::Build(slot->GetObject(), names[i], ingredientSide);
	}
	// The price chip and the craft button share a centre line: 320 + 45 and 305 + 60 both come to
	// 365, well under the rings, which end at 210.
	engine::RectTransform* cost = UIBuilder::Rect("CraftCost", forge, {340.f, 90.f}, {0.f, 0.f}, {70.f, 320.f});
	UIBuilder::Frame(cost, chipArt, 36.f)->raycastTarget = false;
	// The fixed picture is a fallback for when the design data or its currency is absent;
	// otherwise the currency's own icon is used.
	std::string costIcon = "art/currencies/gold.svg";
	if(globals && globals->softCurrency)
		costIcon = globals->softCurrency->icon.sprite;
	// The icon is larger than the chip and overlaps it on purpose: 12 past the left edge and 5
	// above and below the chip's height of 90.
	UIBuilder::Picture(UIBuilder::Rect("Icon", cost->GetObject(), {100.f, 100.f}, {0.f, 0.5f}, {-12.f, 0.f}), costIcon)
		->raycastTarget = false;
	// Measured from the right edge, the value covers 90 to 320 of the chip's 340 and so stays
	// clear of the icon, which ends at 88.
	engine::RectTransform* costValue = UIBuilder::Rect("Value", cost->GetObject(), {230.f, 80.f}, {1.f, 0.5f},
		{-20.f, 0.f});
	selectedItemCost = UIBuilder::OneLine(UIBuilder::Label("Text", costValue->GetObject(), UIBuilder::FindText("forge.cost"), 44.f,
		UIBuilder::lightText, engine::Alignment::Left));
	craftButton = TextButton("CraftButton", forge, UIBuilder::primaryButton, "forge.craft", {420.f, 120.f}, {1.f, 0.f},
		{-50.f, 305.f});
	craftButton->AddListener([this]() { CraftItem(); });

	// The disassemble view: the queue, its worth in tokens and the buttons.
	engine::RectTransform* queuePanel = UIBuilder::Rect("DisassembledItemsView", root, {panelWidth, 440.f},
		{0.5f, 0.f}, {0.f, panelTop});
	UIBuilder::Frame(queuePanel, UIBuilder::panel, 36.f);
	disassembledItemsView = queuePanel->GetObject();
	engine::RectTransform* queueHeading = UIBuilder::Rect("QueueHeading", queuePanel->GetObject(), {900.f, 60.f},
		{0.5f, 0.f}, {0.f, 24.f});
	UIBuilder::OneLine(UIBuilder::Label("Text", queueHeading->GetObject(), UIBuilder::FindText("forge.queue"), 40.f,
		UIBuilder::goldText, engine::Alignment::Left));
	// The height leaves 90 beyond the square's 130, as a queued item's count hangs below its
	// square and would otherwise be cut off.
	engine::RectTransform* queueView = UIBuilder::Rect("QueueScroll", queuePanel->GetObject(), {920.f, queueSide + 90.f},
		{0.5f, 0.f}, {0.f, 100.f});
	auto* queueScroll = queueView->GetObject()->AddComponent<engine::ScrollRect>();
	queueScroll->horizontal = true;
	queueScroll->vertical = false;
	queueScroll->movement = engine::ScrollRect::Movement::Clamped;
	// The width of 0 is a start value. The row grows from the left as entries become active.
	engine::RectTransform* queueRow = UIBuilder::Rect("Content", queueView->GetObject(), {0.f, queueSide + 90.f},
		{0.f, 0.5f});
	auto* rowLayout = queueRow->GetObject()->AddComponent<engine::HorizontalLayoutGroup>();
	rowLayout->spacing = 18.f;
	rowLayout->childAlignment = engine::Alignment::Left;
	// Across, the row takes the width its layout asks for, which gives the scroll its range; down,
	// it keeps the height of 220 set above.
	queueRow->GetObject()->AddComponent<engine::ContentSizeFitter>(engine::ContentSizeFitter::Fit::PreferredSize,
		engine::ContentSizeFitter::Fit::Unconstrained);
	// The scroll's own rect doubles as the viewport, and the row is what moves inside it.
	queueScroll->SetContent(queueRow);
	queueScroll->SetViewport(queueView);
	engine::RectTransform* tokens = UIBuilder::Rect("TokensValue", queuePanel->GetObject(), {420.f, 90.f}, {0.f, 0.f},
		{60.f, 330.f});
	UIBuilder::Frame(tokens, chipArt, 36.f)->raycastTarget = false;
	std::string tokenIcon = "art/currencies/item_tokens.svg";
	// As with the price, the token's own icon replaces the fixed picture when the design data has
	// one.
	if(globals && globals->itemTokens)
		tokenIcon = globals->itemTokens->icon.sprite;
	UIBuilder::Picture(UIBuilder::Rect("Icon", tokens->GetObject(), {100.f, 100.f}, {0.f, 0.5f}, {-12.f, 0.f}),
		tokenIcon)->raycastTarget = false;
	engine::RectTransform* tokensValue = UIBuilder::Rect("Value", tokens->GetObject(), {290.f, 80.f}, {1.f, 0.5f},
		{-20.f, 0.f});
	tokensText = UIBuilder::OneLine(UIBuilder::Label("Text", tokensValue->GetObject(), UIBuilder::FindText("forge.tokens"), 44.f,
		UIBuilder::lightText, engine::Alignment::Left));
	auto* tokensButton = tokens->GetObject()->AddComponent<engine::Button>();
	tokensButton->SetTargetGraphic(tokens->GetObject()->GetComponent<engine::Image>());
	tokensButton->AddListener([this]() { SelectItemTokens(); });

	// The buttons start at 990, 20 below the end of the queue panel, and end at 1250 like the
	// craft panel. That lets both views share the list at 1270 without moving it.
	engine::RectTransform* buttons = UIBuilder::Rect("DisassembleView", root, {panelWidth, 260.f}, {0.5f, 0.f},
		{0.f, panelTop + 460.f});
	// The buttons are a view apart from the queue panel, so both handles have to be switched when
	// the view changes.
	disassembleView = buttons->GetObject();
	TextButton("AutoFillButton", buttons->GetObject(), UIBuilder::secondaryButton, "forge.autofill", {440.f, 120.f},
		{0.f, 0.f}, {40.f, 60.f})->AddListener([this]() { AutoFill(); });
	// Unlike the auto-fill button, this one is kept in a member so that it can be reached after
	// the build.
	disassembleButton = TextButton("DisassembleButton", buttons->GetObject(), UIBuilder::primaryButton,
		"forge.disassemble", {440.f, 120.f}, {1.f, 0.f}, {-40.f, 60.f});
	disassembleButton->AddListener([this]() { StartDisassemble(); });

	// The list both views share.
	engine::RectTransform* list = UIBuilder::Rect("ItemList", root, {panelWidth, listHeight}, {0.5f, 0.f},
		{0.f, listTop});
	UIBuilder::Frame(list, UIBuilder::panel, 36.f);
	// A margin of 20 on each side leaves 960, which is the width passed for the content on the
	// next line.
	engine::RectTransform* viewport = UIBuilder::Fill("ItemScroll", list->GetObject(), 20.f);
	auto [scroll, content] = UIBuilder::VerticalList(viewport, panelWidth - 40.f);
	auto* grid = content->GetObject()->AddComponent<engine::GridLayoutGroup>();
	// Five cells and four gaps take 5 * 140 + 4 * 20 = 780, and with 60 at either side 900 of the
	// 960 available. A wider cell or a sixth column needs this sum done again.
	grid->cellSize = {140.f, 140.f};
	grid->spacing = {20.f, 28.f};
	grid->columns = 5;
	grid->padding = {60.f, 60.f, 30.f, 40.f};
	content->GetObject()->AddComponent<engine::ContentSizeFitter>();
	// The grid and the scroll are kept so that the list can be reached again once it is filled.
	armoryGrid = grid;
	armoryScroll = scroll;

	// One list entry and one queue row per equipment item of the game, so that
	// every item finds one whenever it is owned.
	const size_t entries = globals ? globals->battleItems.size() : 0;
	ItemEntry::Parts listParts;
	listParts.badge = true;
	listParts.check = true;
	// One queue row per item is enough, as copies of an item share a row: three queued copies of
	// one sword use one row with a count of 3. With 40 items in the design, 40 list entries and 40
	// rows are made.
	for(size_t i = 0; i < entries; ++i) {
		ItemEntry* entry = ItemEntry::Build(content->GetObject(), 140.f, listParts);
		entry->GetObject()->SetName("ListEntry" + std::to_string(i + 1));
		// Entries join their pool in the order in which they are made, which is also their order
		// in the grid. AutoFill walks the pool in that order.
		itemEntries.Add(entry->GetObject());
		ForgeItemEntry* row = ForgeItemEntry::Build(queueRow->GetObject(), queueSide);
		row->GetObject()->SetName("QueueEntry" + std::to_string(i + 1));
		disassembledItemEntries.Add(row->GetObject());
	}

	// The messages.
	forgeInfo.title = UIBuilder::FindText("forge.info.title");
	forgeInfo.body = UIBuilder::FindText("forge.info.body");
	// The information popup goes without the close button that the confirmation below has.
	forgeInfo.closeButton = false;
	// The messages are members because popups are opened with a pointer to them; a local one would
	// be gone by the time it was shown.
	confirmDisassemblePopup.title = UIBuilder::FindText("forge.confirm_disassemble.title");
	confirmDisassemblePopup.body = UIBuilder::FindText("forge.confirm_disassemble.body");
	confirmDisassemblePopup.okButtonText = UIBuilder::FindText("forge.disassemble");
	confirmDisassemblePopup.closeButton = true;
}



// Makes a single instance of each popup and leaves it hidden, with a handle in a member for
// whoever opens it. The base call comes first, as the forge's popups have to come after the shared
// ones among the children of popupsTransform.
void Forge::InstantiateTemplates()
{
	BaseState::InstantiateTemplates();
	// The forge's own popups, made hidden after the shared ones so that the
	// dim panel lies under them.
	engine::Object* crafted = PopupItemCrafted::Build(popupsTransform.Get());
	crafted->SetActive(false);
	popupItemCraftedInstance = crafted;
	engine::Object* picker = PopupSelectItems::Build(popupsTransform.Get());
	picker->SetActive(false);
	popupSelectItemsInstance = picker;
}
