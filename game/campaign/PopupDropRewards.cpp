/*
 * Lists a run's unopened containers in a scrolling grid, the highest rarity level first. Build
 * fills a pool with hidden entries, and Initialize takes the run, empties the grid and starts a
 * sequence that brings the entries in one by one. The sequence sorts the run's own list, then
 * walks a copy of it, taking one pooled entry for each container.
 */
#include "game/campaign/PopupDropRewards.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/ScrollRect.h"
#include "game/campaign/DropRewardEntry.h"
#include "game/model/Item.h"
#include "game/model/Rarity.h"
#include "game/model/StageAttempt.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>

namespace {
	constexpr float innerWidth = 760.f;
	constexpr float entrySide = 160.f;

	// A missing drop or one without a rarity counts as 0. The sort below is stable, so levels 1,
	// 3, 0, 3 become 3, 3, 1, 0 and the two threes keep the order they had.
	int Level(const DropReward* drop)
	{
		return drop && drop->rarity ? drop->rarity->rarityLevel : 0;
	}
}



void PopupDropRewards::Initialize(std::shared_ptr<StageAttempt> newStageAttempt)
{
	stageAttempt = std::move(newStageAttempt);
	dropRewardEntries.ResetObjects();
	if(engine::ScrollRect* view = scroll.Get())
		view->SetNormalizedPosition({0.f, 1.f});
	// A sequence still running from an earlier showing would go on taking entries from the same
	// pool. It is stopped even when there is no new run.
	StopSequence(lootSequence);
	if(stageAttempt)
		lootSequence = StartSequence(ShowLootEntries());
}



engine::Task<> PopupDropRewards::ShowLootEntries()
{
	// Holds the run through the waits below, even if the popup is filled with another one
	// meanwhile.
	const std::shared_ptr<StageAttempt> run = stageAttempt;
	// The best first; the run keeps this order.
	std::stable_sort(run->dropRewards.begin(), run->dropRewards.end(),
		[](const DropReward* a, const DropReward* b) { return Level(a) > Level(b); });
	if(engine::Object* none = noLootText.Get())
		none->SetActive(run->dropRewards.empty());
	// A copy: the run may change while the entries come in.
	const std::vector<const DropReward*> containers = run->dropRewards;
	for(const DropReward* container : containers) {
		// The pool limits the list: once it has no object to give, the remaining containers are
		// not shown.
		engine::Object* free = dropRewardEntries.GetObject();
		if(!free)
			break;
		free->SetActive(true);
		if(auto* entry = free->GetComponent<DropRewardEntry>())
			entry->Initialize(container);
		// The first entry comes without delay and each later one 0.025 s after the one before, so
		// 50 entries take about 1.25 s.
		co_await engine::Wait(entryStep);
	}
}



engine::Object* PopupDropRewards::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupDropRewards", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupDropRewards>();
	UIBuilder::AddPopupTweens(object);
	engine::RectTransform* window = UIBuilder::Rect("Window", object, {900.f, 1100.f});
	UIBuilder::Frame(window, UIBuilder::popupFrame);
	engine::Object* frame = window->GetObject();

	engine::RectTransform* title = UIBuilder::Rect("Title", frame, {innerWidth - 120.f, 100.f}, {0.5f, 0.f},
		{0.f, 50.f});
	LocaleObject* titleText = UIBuilder::Label("Text", title->GetObject(), UIBuilder::FindText("campaign.loot.title"),
		64.f, UIBuilder::darkText);
	// Without wrapping, a long translation shrinks on its one line, from 64 down to 32, rather
	// than breaking into a second.
	titleText->text->wrap = false;
	titleText->text->autoSize = true;
	titleText->text->maxSize = 64.f;
	titleText->text->minSize = 32.f;
	engine::RectTransform* close = UIBuilder::Rect("CloseButton", frame, {110.f, 110.f}, {1.f, 0.f}, {20.f, -20.f});
	UIBuilder::Button(close, UIBuilder::closeButton, nullptr, nullptr, false)->AddListener([popup]() {
		popup->ClosePopup();
	});

	engine::RectTransform* viewport = UIBuilder::Rect("LootScroll", frame, {innerWidth, 860.f}, {0.5f, 0.f},
		{0.f, 180.f});
	UIBuilder::Frame(viewport, UIBuilder::panel, 28.f)->raycastTarget = false;
	auto [view, content] = UIBuilder::VerticalList(viewport, innerWidth);
	auto* grid = content->GetObject()->AddComponent<engine::GridLayoutGroup>();
	grid->cellSize = {entrySide, entrySide};
	grid->spacing = {20.f, 20.f};
	// Four columns fit the width: 4 × 160 for the cells, 3 × 20 between them and 2 × 20 at the
	// sides make 740 of the 760. A change to any of these sizes has to keep that sum within
	// innerWidth.
	grid->columns = 4;
	grid->padding = {20.f, 20.f, 20.f, 20.f};
	// Sizes the content to its grid, which gives the scroll view its range. All 50 entries make 13
	// rows, 2360 high with gaps and padding, in a viewport of 860.
	content->GetObject()->AddComponent<engine::ContentSizeFitter>();
	popup->scroll = view;
	for(int i = 0; i < entrySlots; ++i) {
		DropRewardEntry* entry = DropRewardEntry::Build(content->GetObject(), entrySide);
		entry->GetObject()->SetActive(false);
		popup->dropRewardEntries.Add(entry->GetObject());
	}
	// A child of the viewport, not of the content, so the grid doesn't lay it out as a cell.
	engine::RectTransform* none = UIBuilder::Rect("NoLootText", viewport->GetObject(), {innerWidth - 60.f, 120.f});
	UIBuilder::Label("Text", none->GetObject(), UIBuilder::FindText("campaign.loot.none"), 44.f, UIBuilder::lightText);
	popup->noLootText = none->GetObject();
	none->GetObject()->SetActive(false);
	return object;
}
