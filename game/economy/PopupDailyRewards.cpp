/*
 * Shows the player's login rewards and keeps them in step with the game model. Build makes the
 * window and the first cells; Initialize calls Fill, which puts the tracker's state into pooled
 * cells and the claim button, and then starts one Timer. Timer scrolls to the current day once,
 * then every half second of game time compares the model with what Fill last noted and refills on
 * a difference. A claim goes to the controller first and is shown by another Fill, so the popup
 * never advances the day itself.
 */
#include "game/economy/PopupDailyRewards.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "game/economy/DailyPopupParts.h"
#include "game/economy/DailyRewardEntry.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/GameController.h"
#include "game/services/AudioController.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>

namespace {
	constexpr float windowWidth = 980.f;
	constexpr float windowHeight = 1120.f;
	// A cell is 180 high, 10 less than the row pitch. The grid's row spacing is derived from the
	// same two values, so rowPitch stays the true distance between rows that ScrollOffset counts
	// with.
	constexpr engine::Vec2 cellSize = {160.f, PopupDailyRewards::rowPitch - 10.f};
	constexpr float cellGap = 20.f;
	// The claim button's frame is rasterised at this size.
	constexpr int buttonArt = 120;

	int SetDays(const DailyRewardsTracker* tracker)
	{
		// Zero without a tracker or a set, so callers can loop up to the result without checking
		// either.
		return tracker && tracker->dailyRewards ? static_cast<int>(tracker->dailyRewards->rewards.size()) : 0;
	}
}



void PopupDailyRewards::OnDisable()
{
	// The timer stops with the popup; the next Initialize starts it again.
	timing = false;
	Popup::OnDisable();
}



void PopupDailyRewards::Initialize()
{
	// The list goes to the top at once, and Timer moves it to this day later. If a Timer is
	// already running, the flag prevents a second one and this day is not passed on.
	const int scrollTo = Fill();
	if(engine::ScrollRect* scroll = dailyRewardsScroll.Get())
		scroll->SetNormalizedPosition({0.f, 1.f});
	if(!timing && IsActiveAndEnabled()) {
		timing = true;
		StartSequence(Timer(scrollTo));
	}
}



int PopupDailyRewards::Fill()
{
	GameController* controller = GameController::instance.Get();
	if(!controller)
		return 0;
	controller->dailyRewardsShown = true;
	// Holding the shared pointer keeps this tracker alive, so Timer's comparison by address cannot
	// take a new tracker for the old one.
	dailyRewardsTracker = controller->dailyRewardsTracker;
	const DailyRewardsTracker* tracker = dailyRewardsTracker.get();
	filledCollected = controller->DailyRewardCollected();
	filledDay = tracker ? tracker->currentDay : 0;
	dailyRewardEntries.ResetObjects();
	// Cleared first because no cell is current once currentDay has passed the last day.
	currentDailyRewardsEntry = nullptr;

	// A later set may have more days than the calendar was made with: it grows.
	const int days = SetDays(tracker);
	if(engine::Object* grid = dailyRewardsTransform.Get())
		while(static_cast<int>(dailyRewardEntries.Size()) < days) {
			DailyRewardEntry* made = DailyRewardEntry::Build(grid, cellSize);
			made->GetObject()->SetName("Day" + std::to_string(dailyRewardEntries.Size() + 1));
			dailyRewardEntries.Add(made->GetObject());
		}
	int scrollTo = 0;
	// With currentDay 3, indexes 0 to 2 show as claimed, and index 3, the fourth day, is
	// highlighted and becomes scrollTo. With currentDay equal to days, all are checked, none is
	// highlighted and scrollTo stays 0.
	for(int i = 0; i < days; ++i) {
		engine::Object* object = dailyRewardEntries.GetObject();
		if(!object)
			break;
		object->SetActive(true);
		auto* entry = object->GetComponent<DailyRewardEntry>();
		if(!entry)
			continue;
		entry->Initialize(&tracker->dailyRewards->rewards[static_cast<size_t>(i)], i < tracker->currentDay, i + 1);
		const bool current = i == tracker->currentDay;
		entry->ShowCurrent(current);
		if(current) {
			currentDailyRewardsEntry = entry;
			scrollTo = i;
		}
	}

	const bool claimable = !controller->DailyRewardCollected() && controller->NextDailyReward();
	// Picture and interactable state change together, and only on a difference, so repeated fills
	// do not set the sprite again.
	if(engine::Button* button = claimButton.Get(); button && button->Interactable() != claimable) {
		button->SetInteractable(claimable);
		if(auto* image = dynamic_cast<engine::Image*>(button->TargetGraphic()))
			image->SetSprite(claimable ? UIBuilder::primaryButton : UIBuilder::disabledButton, buttonArt, buttonArt);
	}
	UpdateCountdown();
	return scrollTo;
}



void PopupDailyRewards::ClaimReward()
{
	GameController* controller = GameController::instance.Get();
	if(!controller || !controller->ClaimDailyReward())
		return;
	if(AudioController::instance)
		AudioController::instance->PlayReward();
	// The returned day is ignored, so the list stays where the player has scrolled it.
	Fill();
}



void PopupDailyRewards::MoveScroll(int rewardNum)
{
	engine::ScrollRect* scroll = dailyRewardsScroll.Get();
	engine::RectTransform* list = engine::RectTransform::Of(dailyRewardsTransform.Get());
	engine::RectTransform* view = scroll ? scroll->Viewport() : nullptr;
	if(!scroll || !list || !view)
		return;
	// Cells that Fill has just added or activated change the list's height, so the layout is
	// rebuilt before the sizes are read.
	if(auto* ui = engine::UISystem::Current())
		ui->ForceRebuild(engine::RectTransform::Of(scroll->GetObject()));
	const float viewHeight = view->Size().y;
	const float listHeight = list->Size().y;
	const float offset = ScrollOffset(rewardNum, viewHeight, listHeight);
	engine::Log::Info("RewardNum = {}, Row = {}, ScrollHeight = {}, ListHeight = {}, Offset = {}", rewardNum,
		rewardNum / daysPerRow, viewHeight, listHeight, offset);
	const float hidden = listHeight - viewHeight;
	// Normalized 1 is the top and 0 the bottom: an offset of 380 with 562 hidden gives 1 - 380 /
	// 562, about 0.32. With nothing hidden the division is skipped and the list rests at the top.
	scroll->SetVerticalNormalizedPosition(hidden > 0.f ? 1.f - offset / hidden : 1.f);
}



float PopupDailyRewards::ScrollOffset(int rewardNum, float viewHeight, float listHeight)
{
	// Integer division finds the row, and a negative number counts as day 0. For a list 1162 high
	// in a view of 600, rewardNum 12 is row 2 at 380, while rewardNum 29 is row 5 at 950, held to
	// 562.
	const int row = std::max(rewardNum, 0) / daysPerRow;
	// A list shorter than the view does not move at all.
	const float most = std::max(listHeight - viewHeight, 0.f);
	return std::min(std::max(rowPitch * static_cast<float>(row), 0.f), most);
}



void PopupDailyRewards::UpdateCountdown()
{
	DailyPopupParts::ShowTimeToRefresh(remainingTimeText.Get());
}



engine::Task<> PopupDailyRewards::Timer(int rewardNum)
{
	co_await engine::Wait(scrollDelay);
	MoveScroll(rewardNum);
	while(IsActiveAndEnabled()) {
		// The daily refresh may have opened the next claim or moved to the
		// next set since the calendar was filled.
		const GameController* controller = GameController::instance.Get();
		// Fill notes all three values again, so one change causes one refill. The scroll position
		// is left alone.
		if(controller && (controller->dailyRewardsTracker != dailyRewardsTracker
				|| controller->DailyRewardCollected() != filledCollected
				|| (dailyRewardsTracker && dailyRewardsTracker->currentDay != filledDay)))
			Fill();
		UpdateCountdown();
		co_await engine::Wait(countdownPeriod);
	}
	timing = false;
}



engine::Object* PopupDailyRewards::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupDailyRewards", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupDailyRewards>();
	UIBuilder::AddPopupTweens(object);

	const DailyPopupParts::Window window = DailyPopupParts::Build(popup, object, {windowWidth, windowHeight},
		"home.daily_rewards", "NextRewardTime", "rewards.next");
	popup->remainingTimeText = window.remainingTime;

	// Five cells of 160 and four gaps of 20 make 880. The 40 added to the viewport matches the
	// grid's left and right padding of 20 each.
	const float gridWidth = static_cast<float>(daysPerRow) * cellSize.x + static_cast<float>(daysPerRow - 1) * cellGap;
	engine::RectTransform* viewport = UIBuilder::Rect("DailyRewardsScroll", window.window->GetObject(),
		{gridWidth + 40.f, windowHeight - DailyPopupParts::contentTop - 270.f}, {0.5f, 0.f},
		{0.f, DailyPopupParts::contentTop});
	auto [scroll, content] = UIBuilder::VerticalList(viewport, gridWidth + 40.f);
	auto* grid = content->GetObject()->AddComponent<engine::GridLayoutGroup>();
	grid->cellSize = cellSize;
	grid->spacing = {cellGap, rowPitch - cellSize.y};
	grid->columns = daysPerRow;
	grid->padding = {20.f, 20.f, 16.f, 16.f};
	content->GetObject()->AddComponent<engine::ContentSizeFitter>();
	popup->dailyRewardsScroll = scroll;
	popup->dailyRewardsTransform = content->GetObject();

	engine::RectTransform* claim = UIBuilder::Rect("ClaimDayButton", window.window->GetObject(), {420.f, 150.f},
		{0.5f, 1.f},
		{0.f, -70.f});
	LocaleObject* label = nullptr;
	popup->claimButton = UIBuilder::Button(claim, UIBuilder::primaryButton, UIBuilder::FindText("tasks.claim"), &label);
	popup->claimButton->AddListener([popup]() { popup->ClaimReward(); });

	// The calendar starts with the days of the player's set; a longer set grows it.
	const GameController* controller = GameController::instance.Get();
	const int days = controller ? SetDays(controller->dailyRewardsTracker.get()) : 0;
	for(int i = 0; i < days; ++i) {
		DailyRewardEntry* entry = DailyRewardEntry::Build(content->GetObject(), cellSize);
		entry->GetObject()->SetName("Day" + std::to_string(i + 1));
		popup->dailyRewardEntries.Add(entry->GetObject());
	}
	return object;
}
