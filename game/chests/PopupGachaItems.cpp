/*
 * Shows the odds of one chest in a window with three tabs, one for each of its reward tables.
 * Initialize sets the title and the tab labels and then selects the left tab. Each selection goes
 * through SelectTab, which ignores the tab already shown, swaps the tab pictures and passes the
 * table to ShowRewards. That refills a fixed pool of item entries made by Build, so no entry is
 * created while the player switches tabs.
 */
#include "game/chests/PopupGachaItems.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/chests/ChestRules.h"
#include "game/items/ItemEntry.h"
#include "game/model/EconomyRecords.h"
#include "game/model/ProbabilityList.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <string>

namespace {
	constexpr float windowWidth = 940.f;
	constexpr float windowHeight = 1400.f;
	constexpr float innerWidth = 820.f;
	constexpr float rowSide = 170.f;
	constexpr float tabWidth = 260.f;

}



void PopupGachaItems::OnDisable()
{
	// Forgets the tab when the popup hides, so the next selection is not mistaken for a repeat and
	// skipped.
	selectedTab = ChestTab::None;
	Popup::OnDisable();
}



void PopupGachaItems::Initialize(const GachaItem* newGachaItem)
{
	engine::Log::Info("Popup Gacha Item - Initialize " + std::string(newGachaItem ? newGachaItem->name : ""));
	gachaItem = newGachaItem;
	// Without a chest the old title and rows stay, and SelectTab ignores the tabs.
	if(!gachaItem)
		return;
	if(LocaleObject* title = titleText.Get())
		title->UpdateText(gachaItem->gachaName);
	const Language* language = LocaleObject::CurrentLanguage();
	// The labels are numbered for the player, so indices 0, 1 and 2 show as 1, 2 and 3.
	for(int i = 0; i < 3; ++i)
		if(LocaleObject* label = tabLabels[i].Get())
			label->UpdateText(TextHandler::UpdateStringSingleInt(language, label->locale, i + 1)
				.value_or(std::string()));
	// Shown again while still up, it starts over on the left too.
	selectedTab = ChestTab::None;
	SelectLeftReward();
}



void PopupGachaItems::SelectLeftReward()
{
	SelectTab(ChestTab::LeftTab);
}



void PopupGachaItems::SelectCenterReward()
{
	SelectTab(ChestTab::CenterTab);
}



void PopupGachaItems::SelectRightReward()
{
	SelectTab(ChestTab::RightTab);
}



void PopupGachaItems::SelectTab(ChestTab tab)
{
	// None has to be turned away here, because the tab's value is used as an index below.
	if(!gachaItem || tab == selectedTab || tab == ChestTab::None)
		return;
	selectedTab = tab;
	// The value picks both the picture and the table, so left, centre and right must stay 0, 1 and
	// 2, in the order Build makes the tabs.
	const int index = static_cast<int>(tab);
	for(int i = 0; i < 3; ++i)
		if(engine::Image* image = tabImages[i].Get())
			image->SetSprite(i == index ? UIBuilder::tabSelected : UIBuilder::tab);
	ShowRewards(ChestRules::Tables(*gachaItem)[static_cast<size_t>(index)]);
}



void PopupGachaItems::ShowRewards(const ProbabilityList* probabilityList)
{
	// Gives back all rows first, so none from a longer table stays visible under a shorter one.
	gachaItems.ResetObjects();
	for(const ProbabilityReward& reward : ChestRules::Odds(probabilityList)) {
		engine::Object* row = gachaItems.GetObject();
		// When the pool has no row to give, the remaining rewards are left out.
		if(!row)
			break;
		row->SetActive(true);
		if(auto* entry = row->GetComponent<ItemEntry>())
			entry->Initialize(reward, reward.probability);
	}
	// Every table starts at its top; otherwise the scroll position of the previous tab would carry
	// over.
	if(engine::ScrollRect* list = scroll.Get())
		list->SetNormalizedPosition({0.f, 1.f});
}



engine::Object* PopupGachaItems::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupGachaItems", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupGachaItems>();
	UIBuilder::AddPopupTweens(object);
	engine::RectTransform* window = UIBuilder::Rect("Window", object, {windowWidth, windowHeight});
	UIBuilder::Frame(window, UIBuilder::popupFrame);
	engine::Object* frame = window->GetObject();

	engine::RectTransform* title = UIBuilder::Rect("Title", frame, {innerWidth - 140.f, 100.f}, {0.5f, 0.f},
		{0.f, 50.f});
	popup->titleText = UIBuilder::OneLine(UIBuilder::Label("Text", title->GetObject(), nullptr, 60.f,
		UIBuilder::darkText));
	engine::RectTransform* close = UIBuilder::Rect("CloseButton", frame, {110.f, 110.f}, {1.f, 0.f}, {20.f, -20.f});
	UIBuilder::Button(close, UIBuilder::closeButton, nullptr, nullptr, false)->AddListener([popup]() {
		popup->ClosePopup();
	});

	// One tab per table, in the order the containers of an opening stand.
	const char* tabNames[] = {"LeftTab", "CenterTab", "RightTab"};
	// Runs parallel to tabNames: an entry moved in one array must move in the other, or a tab
	// would open its neighbour's table.
	void (PopupGachaItems::*selects[])() = {&PopupGachaItems::SelectLeftReward, &PopupGachaItems::SelectCenterReward,
		&PopupGachaItems::SelectRightReward};
	for(int i = 0; i < 3; ++i) {
		// Tabs are 260 wide with gaps of 20, so their offsets from the middle are -280, 0 and 280.
		engine::RectTransform* tab = UIBuilder::Rect(tabNames[i], frame, {tabWidth, 96.f}, {0.5f, 0.f},
			{(static_cast<float>(i) - 1.f) * (tabWidth + 20.f), 170.f});
		LocaleObject* label = nullptr;
		engine::Button* button = UIBuilder::Button(tab, UIBuilder::tab, UIBuilder::FindText("chests.odds.tab"), &label);
		// Copied out so that the listener keeps the method pointer itself and needs neither the
		// local array nor the loop index later.
		auto select = selects[i];
		button->AddListener([popup, select]() { (popup->*select)(); });
		popup->tabImages[i] = tab->GetObject()->GetComponent<engine::Image>();
		popup->tabLabels[i] = UIBuilder::OneLine(label);
	}

	// The rewards of the selected table, four to a line.
	const float listTop = 300.f;
	engine::RectTransform* list = UIBuilder::Rect("RewardList", frame, {innerWidth, windowHeight - listTop - 60.f},
		{0.5f, 0.f}, {0.f, listTop});
	UIBuilder::Frame(list, UIBuilder::panel, 30.f);
	engine::RectTransform* viewport = UIBuilder::Fill("Viewport", list->GetObject(), 16.f);
	// The viewport's margin of 16 on both sides leaves 820 - 32 = 788 units for the content.
	auto [scroll, content] = UIBuilder::VerticalList(viewport, innerWidth - 32.f);
	auto* grid = content->GetObject()->AddComponent<engine::GridLayoutGroup>();
	// The chance hangs below its entry, into the gap between lines.
	grid->cellSize = {rowSide, rowSide};
	// Four cells, three gaps and the side padding take 680 + 66 + 28 = 774 of the 788 units, so a
	// larger cell or gap would soon overflow the line.
	grid->spacing = {22.f, 66.f};
	grid->columns = 4;
	// The larger last value keeps room under the final line for its chances.
	grid->padding = {14.f, 14.f, 20.f, 70.f};
	content->GetObject()->AddComponent<engine::ContentSizeFitter>();
	popup->scroll = scroll;
	popup->itemEntryTransform = content->GetObject();
	ItemEntry::Parts parts;
	parts.probability = true;
	// rowCount is the most rewards one table can show; each row is named from 1 and goes into the
	// pool.
	for(int i = 0; i < rowCount; ++i) {
		ItemEntry* entry = ItemEntry::Build(content->GetObject(), rowSide, parts);
		entry->GetObject()->SetName("OddsEntry" + std::to_string(i + 1));
		popup->gachaItems.Add(entry->GetObject());
	}

	object->SetActive(false);
	return object;
}
