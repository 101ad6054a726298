/*
 * Lists the day's tasks in pooled rows and counts down to their refresh. Initialize does the whole
 * rebuild: it sorts the controller's tasks, hands one to each row, returns the list to the top and
 * makes sure one Countdown is running. Opening is not the only way in, since both event
 * subscriptions made in OnEnable lead back to it, so it must stay safe to repeat while the popup
 * is open. The tutorial methods read the same rows and rely on the order it leaves.
 */
#include "game/economy/PopupDailyTasks.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/economy/DailyPopupParts.h"
#include "game/economy/QuestEntry.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>

namespace {
	constexpr float windowWidth = 980.f;
	constexpr float windowHeight = 1560.f;
	// The viewport is 60 narrower than the window and the column pads 20 on each side: 980 - 60 -
	// 40 = 880, the same as 980 - 100.
	constexpr float rowWidth = windowWidth - 100.f;
}



void PopupDailyTasks::OnEnable()
{
	Popup::OnEnable();
	// Connected just while the popup is enabled; OnDisable drops both, so a hidden popup does not
	// rebuild its list.
	subscriptions += EventManager::OnLootQuestsRefreshed.Subscribe(this, &PopupDailyTasks::Initialize);
	subscriptions += EventManager::OnQuestCompleted.Subscribe(this, &PopupDailyTasks::OnQuestCompleted);
}



void PopupDailyTasks::OnDisable()
{
	subscriptions.DisconnectAll();
	// The countdown stops with the popup; the next Initialize starts it again.
	counting = false;
	Popup::OnDisable();
}



void PopupDailyTasks::Initialize()
{
	questEntries.ResetObjects();
	GameController* controller = GameController::instance.Get();
	if(controller) {
		auto& tasks = controller->dailyTasks;
		// This reorders the controller's own list, not a copy. A claimed, B in progress and C
		// complete but unclaimed become C, B, A; the stable sort keeps tasks of equal standing in
		// their earlier order, so rows do not swap without cause.
		std::stable_sort(tasks.begin(), tasks.end(), [](const auto& first, const auto& second) {
			return first && second && ListedBefore(*first, *second);
		});
		for(const std::shared_ptr<QuestTracker>& task : tasks) {
			engine::Object* row = questEntries.GetObject();
			// Rows are made in Build and not added here, so tasks beyond their number are not
			// shown.
			if(!row)
				break;
			row->SetActive(true);
			if(auto* entry = row->GetComponent<QuestEntry>())
				entry->Initialize(task);
		}
	}
	if(engine::ScrollRect* scroll = questScroll.Get()) {
		// The rows have just changed, so the layout is brought up to date before the position is
		// set against its size.
		if(auto* ui = engine::UISystem::Current())
			ui->ForceRebuild(engine::RectTransform::Of(scroll->GetObject()));
		scroll->SetNormalizedPosition({0.f, 1.f});
	}
	UpdateCountdown();
	// One countdown however often the list is rebuilt.
	if(!counting && IsActiveAndEnabled()) {
		counting = true;
		StartSequence(Countdown());
	}
}



engine::Image* PopupDailyTasks::ClaimButtonImage() const
{
	// The first active row stands for the first listed task, which holds as long as the pool gives
	// out rows in the order they were added.
	for(const auto& row : questEntries.objects)
		if(row && row->ActiveSelf())
			if(auto* entry = row->GetComponent<QuestEntry>())
				return entry->ClaimButtonImage();
	return nullptr;
}



void PopupDailyTasks::TutorialClaimTask()
{
	for(const auto& row : questEntries.objects)
		if(row && row->ActiveSelf()) {
			if(auto* entry = row->GetComponent<QuestEntry>())
				entry->ClaimReward();
			// One claim per call. The claim can also rebuild this list through OnQuestCompleted,
			// so the walk over the rows ends right after it.
			return;
		}
}



bool PopupDailyTasks::ListedBefore(const QuestTracker& first, const QuestTracker& second)
{
	// Being claimed outweighs completion, which is compared just between tasks with the same
	// claimed state. Equal tasks give false both ways, as a sort needs.
	if(first.RewardClaimed() != second.RewardClaimed())
		return !first.RewardClaimed();
	return first.Completed() && !second.Completed();
}



void PopupDailyTasks::OnQuestCompleted(const Quest* quest)
{
	(void)quest;
	Initialize();
}



void PopupDailyTasks::UpdateCountdown()
{
	DailyPopupParts::ShowTimeToRefresh(remainingTimeText.Get());
}



engine::Task<> PopupDailyTasks::Countdown()
{
	while(IsActiveAndEnabled()) {
		UpdateCountdown();
		co_await engine::Wait(countdownPeriod);
	}
	counting = false;
}



engine::Object* PopupDailyTasks::Build(engine::Object* parent)
{
	engine::RectTransform* root = UIBuilder::Fill("PopupDailyTasks", parent);
	engine::Object* object = root->GetObject();
	auto* popup = object->AddComponent<PopupDailyTasks>();
	UIBuilder::AddPopupTweens(object);

	const DailyPopupParts::Window window = DailyPopupParts::Build(popup, object, {windowWidth, windowHeight},
		"home.daily_tasks", "TasksRefreshTime", "ads.refresh");
	popup->remainingTimeText = window.remainingTime;

	engine::RectTransform* viewport = UIBuilder::Rect("QuestScroll", window.window->GetObject(),
		{windowWidth - 60.f, windowHeight - DailyPopupParts::contentTop - 50.f}, {0.5f, 0.f},
		{0.f, DailyPopupParts::contentTop});
	auto [scroll, content] = UIBuilder::VerticalList(viewport, windowWidth - 60.f);
	auto* column = content->GetObject()->AddComponent<engine::VerticalLayoutGroup>();
	column->spacing = 16.f;
	column->padding = {20.f, 20.f, 10.f, 10.f};
	column->childAlignment = engine::Alignment::Top;
	content->GetObject()->AddComponent<engine::ContentSizeFitter>();
	popup->questScroll = scroll;
	popup->questEntriesTransform = content->GetObject();

	const GameController* controller = GameController::instance.Get();
	// The row count comes from the configured tasks, not the player's current list; without a
	// controller or globals the popup has no rows.
	const size_t rows = controller && controller->globals ? controller->globals->dailyTasks.size() : 0;
	for(size_t i = 0; i < rows; ++i) {
		QuestEntry* entry = QuestEntry::Build(content->GetObject(), rowWidth);
		entry->GetObject()->SetName("QuestEntry" + std::to_string(i + 1));
		popup->questEntries.Add(entry->GetObject());
	}
	return object;
}
