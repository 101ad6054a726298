// The owned-items armory's widgets, built once when the screen is made: the
// top bar with the run's tokens, the hero cards, the suggestions by type, the
// type tabs, the owned items and the suggested lists in the same place, and
// Continue.
#include "game/armory/Armory.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/armory/ArmoryHeroEntry.h"
#include "game/armory/ArmoryItemEntry.h"
#include "game/armory/ArmoryLook.h"
#include "game/armory/ArmoryTutorial.h"
#include "game/armory/PreferredItemEntry.h"
#include "game/armory/RecommendedItemsEntry.h"
#include "game/items/ItemTypeTabs.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/ItemQuantity.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <string>

namespace {
	using namespace ArmoryLook;
	constexpr float preferredSide = 150.f;
	constexpr float preferredGap = 30.f;
	constexpr float listWidth = 1020.f;
	constexpr float itemSide = 140.f;

	// A scrolling area under the tabs, with its content.
	engine::Object* Area(const std::string& name, engine::Object* root, float top, float height,
		engine::Handle<engine::ScrollRect>* made)
	{
		engine::RectTransform* area = UIBuilder::Rect(name, root, {listWidth, height}, {0.5f, 0.f}, {0.f, top});
		UIBuilder::Frame(area, UIBuilder::panel, 36.f);
		engine::RectTransform* viewport = UIBuilder::Fill("Scroll", area->GetObject(), 20.f);
		// The 40 units are the 20 unit inset of the viewport on its left and right, so the list is
		// as wide as the viewport.
		auto [scroll, content] = UIBuilder::VerticalList(viewport, listWidth - 40.f);
		// Callers that do not need the scroll handle pass null.
		if(made)
			*made = scroll;
		return content->GetObject();
	}
}



// Lays the screen out from top to bottom, with y carrying the top of the next section. Each block
// adds its own height and gap to y, so a change in one moves all that follow, and the list areas
// take the height that remains.
void Armory::Build()
{
	engine::Object* root = canvas.Get();
	UIBuilder::Picture(UIBuilder::Fill("Background", root), UIBuilder::homeBackground, false)->raycastTarget = false;
	UIBuilder::Plain(UIBuilder::Fill("Shade", root), {0.05f, 0.04f, 0.08f, 0.55f})->raycastTarget = false;

	engine::RectTransform* bar = UIBuilder::Rect("TopBar", root, {width, topBarHeight}, {0.5f, 0.f});
	UIBuilder::Frame(bar, UIBuilder::panel, 36.f);
	engine::RectTransform* title = UIBuilder::Rect("Title", bar->GetObject(), {620.f, 100.f}, {0.f, 0.5f}, {40.f, 0.f});
	UIBuilder::OneLine(UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("screen.armory"), 72.f,
		UIBuilder::goldText, engine::Alignment::Left));
	tokensText = ArmoryLook::TokenChip(bar->GetObject());

	const float cardHeight = ArmoryHeroEntry::BuildRow(root, heroCards, cardWidth, cardGap, cardsTop,
		armoryHeroEntries);

	// The suggestion for each equipment type, in the slots' order.
	const GameController* game = GameController::instance.Get();
	// Without a controller or design data there are no types, so the suggestion row stays empty
	// while the rest is still built.
	const Globals* globals = game ? game->globals : nullptr;
	float y = cardsTop + cardHeight + 20.f;
	engine::RectTransform* heading = UIBuilder::Rect("PreferredTitle", root, {listWidth, 56.f}, {0.5f, 0.f},
		{0.f, y});
	UIBuilder::OneLine(UIBuilder::Label("Text", heading->GetObject(), UIBuilder::FindText("armory.owned.preferred"),
		40.f, UIBuilder::goldText, engine::Alignment::Left));
	y += 64.f;
	const size_t types = globals ? globals->itemTypes.size() : 0;
	// Four types give 4 * 150 + 3 * 30 = 690. The test for zero matters because types is unsigned
	// and 0 - 1 would wrap to a huge number.
	const float rowWidth = static_cast<float>(types) * preferredSide
		+ static_cast<float>(types > 0 ? types - 1 : 0) * preferredGap;
	for(size_t i = 0; i < types; ++i) {
		PreferredItemEntry* entry = PreferredItemEntry::Build(root, preferredSide, globals->itemTypes[i]);
		engine::RectTransform* rect = engine::RectTransform::Of(entry->GetObject());
		// Anchored at the centre with the pivot on the left edge, the entries start half a row to
		// the left. With four types their left edges are at -345, -165, 15 and 195.
		rect->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
		rect->pivot = {0.f, 0.f};
		rect->anchoredPosition = {-rowWidth / 2.f + static_cast<float>(i) * (preferredSide + preferredGap), y};
		entry->GetObject()->SetName("Preferred" + std::to_string(i + 1));
		preferredItemEntries.push_back(entry);
	}
	y += preferredSide + 24.f;

	// The type tabs filter the owned items; Suggested shows the lists by rarity.
	BuildItemTypeTabs(root, y, [this](const ItemType* itemType) { SelectItemType(itemType); });
	y += 130.f;
	// The area ends 20 units above the bottom buttons, whose height and 40 unit offset are taken
	// off here. The sum is 1710 - y, so a y of 900 leaves 810. Changing the buttons' offset below
	// means changing it here.
	const float areaHeight = 1920.f - 40.f - buttonHeight - 20.f - y;
	engine::Object* owned = Area("ItemsView", root, y, areaHeight, &itemsScroll);
	// Area returns the scroll content, and two parents up is the panel with its frame. Switching
	// that panel hides the frame and the list together, so this depends on the nesting made in
	// Area.
	itemsView = owned->Parent()->Parent();
	auto* grid = owned->AddComponent<engine::GridLayoutGroup>();
	// The cell repeats the size that ArmoryItemEntry::Build gives a row, a square picture with 44
	// units for the quantity; the two have to change together.
	grid->cellSize = {itemSide, itemSide + 44.f};
	grid->spacing = {24.f, 24.f};
	grid->columns = 6;
	grid->padding = {16.f, 16.f, 20.f, 20.f};
	owned->AddComponent<engine::ContentSizeFitter>();
	// The test is on the owned quantity, not on the free copies, so an item whose copies are all
	// worn still gets a row. The rows are left inactive and unfilled here; each needs
	// ArmoryItemEntry::Initialize to receive its record.
	if(game)
		for(const std::shared_ptr<ItemQuantity>& entry : game->battleItems)
			if(entry && entry->quantity > 0) {
				ArmoryItemEntry* row = ArmoryItemEntry::Build(owned, itemSide);
				// The size is read before the row is added, so the first name ends in 1.
				row->GetObject()->SetName("OwnedItem" + std::to_string(itemEntries.Size() + 1));
				itemEntries.Add(row->GetObject());
			}

	// This area has the same place and size as the owned items. No scroll handle is kept for it.
	engine::Object* suggested = Area("RecommendedItemsView", root, y, areaHeight, nullptr);
	recommendedItemsView = suggested->Parent()->Parent();
	auto* column = suggested->AddComponent<engine::VerticalLayoutGroup>();
	column->spacing = 12.f;
	suggested->AddComponent<engine::ContentSizeFitter>();
	for(int i = 0; i < recommendedLists; ++i) {
		RecommendedItemsEntry* list = RecommendedItemsEntry::Build(suggested, listWidth - 40.f, 110.f);
		list->GetObject()->SetName("Suggested" + std::to_string(i + 1));
		recommendedItemEntries.Add(list->GetObject());
	}
	// The two areas overlap, so one has to be off; the owned items are the view the screen starts
	// with.
	recommendedItemsView->SetActive(false);

	engine::RectTransform* lists = UIBuilder::Rect("SuggestedButton", root, {460.f, buttonHeight}, {0.f, 1.f},
		{30.f, -40.f});
	// Button hands its label back through this pointer, which is then needed to keep the text on
	// one line.
	LocaleObject* listsLabel = nullptr;
	// The listener holds a plain pointer to this Armory, as does the Continue button's, so the
	// Armory must outlive both buttons.
	UIBuilder::Button(lists, UIBuilder::secondaryButton, UIBuilder::FindText("armory.owned.suggested"), &listsLabel)
		->AddListener([this]() { ShowRecommendedItems(); });
	UIBuilder::OneLine(listsLabel);
	engine::RectTransform* next = UIBuilder::Rect("ContinueButton", root, {480.f, buttonHeight}, {1.f, 1.f},
		{-30.f, -40.f});
	LocaleObject* nextLabel = nullptr;
	UIBuilder::Button(next, UIBuilder::primaryButton, UIBuilder::FindText("battle.continue"), &nextLabel)
		->AddListener([this]() { ExitArmory(); });
	UIBuilder::OneLine(nextLabel);

	// Attached last, when the widgets and entry lists it may look up on the screen have been
	// filled.
	armoryTutorial = TutorialController::AttachTo<ArmoryTutorial>(*this);
}
