/*
 * Builds one task row and keeps it in step with the tracker it was given. Build lays out the
 * widgets and fills the reward pool; Initialize then stores a tracker, writes the description and
 * rewards, which stay put for that task, and hands over to UpdateUI for whatever changes. Quest
 * events and claims end in UpdateUI too, and it reads progress straight from the shared tracker,
 * so the row keeps no count of its own. The event subscription lasts from OnEnable to OnDisable.
 */
#include "game/economy/QuestEntry.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/economy/DailyPopupParts.h"
#include "game/model/EconomyRecords.h"
#include "game/model/EconomyTrackers.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Levels.h"
#include "game/services/AudioController.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>

namespace {
	// Large enough for the quantity text to stay readable.
	constexpr float rewardSide = 124.f;
	constexpr float rewardGap = 8.f;
	// The claim button's frame is rasterised at this size.
	constexpr int buttonArt = 120;


	// The description of a task: its text with the target, or the level a
	// level quest asks for.
	std::string Description(const GameController& controller, const Quest& quest)
	{
		using Type = Quest::QuestType;
		const Language* language = controller.language;
		// A level quest whose level is not set falls through to the numeric text at the end, like
		// a quest of any other type.
		if(quest.questType == Type::LootLevel && quest.lootLevel)
			return TextHandler::UpdateSingleString(language, quest.questDesc, quest.lootLevel->levelName)
				.value_or(std::string());
		if(quest.questType == Type::VIPLevel && quest.vipLevel)
			return TextHandler::UpdateSingleString(language, quest.questDesc, quest.vipLevel->vipName)
				.value_or(std::string());
		return TextHandler::UpdateStringSingleInt(language, quest.questDesc, quest.Target()).value_or(std::string());
	}
}



void QuestEntry::OnEnable()
{
	// The connection is kept in a member so that OnDisable can cut it; the event calls back
	// through a plain `this`.
	questUpdated = EventManager::OnQuestUpdated.Subscribe(this, &QuestEntry::UpdateUI);
}



void QuestEntry::OnDisable()
{
	questUpdated.Disconnect();
}



void QuestEntry::Initialize(std::shared_ptr<QuestTracker> newQuestTracker)
{
	// Reset ahead of the early return, so even a call without a tracker starts from a fresh pool.
	rewardEntries.ResetObjects();
	// Stored before the checks: a null tracker replaces the old one, after which UpdateUI returns
	// at once and ClaimReward pays nothing. The parameter is moved from here, so only the member
	// may be used below.
	questTracker = std::move(newQuestTracker);
	const GameController* controller = GameController::instance.Get();
	const Quest* quest = questTracker ? questTracker->quest : nullptr;
	if(!controller || !quest)
		return;
	if(LocaleObject* text = questText.Get())
		text->UpdateText(Description(*controller, *quest));
	if(quest->rewards.empty())
		engine::Log::Info("QuestTracker Rewards == 0");
	// The first reward that ShowReward turns down ends the loop; later ones are not tried.
	for(const Reward& reward : quest->rewards)
		if(!DailyPopupParts::ShowReward(rewardEntries, reward))
			break;
	UpdateUI();
	engine::Log::Info("Initializing new Quest Tracker! Quest = {}", quest->name);
}



void QuestEntry::UpdateUI()
{
	const GameController* controller = GameController::instance.Get();
	if(!controller || !questTracker || !questTracker->quest)
		return;
	const QuestTracker& tracker = *questTracker;
	const int target = tracker.Target();
	// The label's own locale is the template for the two numbers. When no text comes back, the
	// label keeps what it showed.
	if(LocaleObject* text = progressText.Get())
		if(auto shown = TextHandler::UpdateStringDoubleInt(controller->language, text->locale, tracker.Quantity(), target))
			text->UpdateText(*shown);
	const bool completed = tracker.Completed();
	const bool claimed = tracker.RewardClaimed();
	// Starts full, which covers a completed task and a target of zero or less. Otherwise 3 of 12
	// gives 0.25 and 15 of 12 is held at 1. The check for a positive target also keeps the inner
	// clamp's bounds in order and avoids dividing by zero; the casts prevent an integer division,
	// which would give 0 for 3 of 12.
	float fill = 1.f;
	if(!completed && target > 0)
		fill = std::clamp(static_cast<float>(std::clamp(tracker.Quantity(), 0, target)) / static_cast<float>(target),
			0.f, 1.f);
	if(engine::Slider* bar = progressBar.Get())
		bar->SetValue(fill);
	if(engine::Button* button = claimButton.Get()) {
		button->GetObject()->SetActive(!claimed);
		const bool usable = completed && !claimed;
		// The picture is swapped only when the usable state flips. This relies on Build starting
		// the button both not interactable and with the disabled picture; if the two started out
		// of step, the wrong picture would stay until the next flip.
		if(button->Interactable() != usable) {
			button->SetInteractable(usable);
			if(auto* image = dynamic_cast<engine::Image*>(button->TargetGraphic()))
				image->SetSprite(usable ? UIBuilder::primaryButton : UIBuilder::disabledButton, buttonArt, buttonArt);
		}
	}
	// The opposite of the button's SetActive above: both occupy the same place, so one of them
	// shows at a time.
	if(engine::Object* mark = completeText.Get())
		mark->SetActive(claimed);
}



void QuestEntry::ClaimReward()
{
	// The tracker is taken first: a claim makes the popup rebuild its rows,
	// and this row may show another task afterwards.
	const std::shared_ptr<QuestTracker> claimed = questTracker;
	GameController* controller = GameController::instance.Get();
	// The sound plays only when the model reports the claim as paid.
	if(controller && claimed && controller->ClaimDailyTask(claimed))
		if(AudioController::instance)
			AudioController::instance->PlayReward();
	// Draws the row's present tracker, which may no longer be `claimed`.
	UpdateUI();
}



const std::shared_ptr<QuestTracker>& QuestEntry::CurrentQuestTracker() const
{
	return questTracker;
}



engine::Image* QuestEntry::ClaimButtonImage() const
{
	const engine::Button* button = claimButton.Get();
	// Null as well when the button's target graphic is not an Image.
	return button ? dynamic_cast<engine::Image*>(button->TargetGraphic()) : nullptr;
}



QuestEntry* QuestEntry::Build(engine::Object* parent, float width)
{
	engine::RectTransform* root = UIBuilder::Rect("QuestEntry", parent, {width, height}, {0.5f, 0.f});
	UIBuilder::Frame(root, UIBuilder::listRow, 30.f);
	engine::Object* object = root->GetObject();
	auto* entry = object->AddComponent<QuestEntry>();

	// Three tiles of 124 with two gaps of 8 make 388. In a row 1000 wide that leaves 1000 - 388 -
	// 90 = 522 for the text; the 90 is the offset of 32 at each side plus 26 between the columns.
	const float rewardsWidth = QuestEntry::rewardSlots * rewardSide + (QuestEntry::rewardSlots - 1) * rewardGap;
	const float textWidth = width - rewardsWidth - 90.f;
	engine::RectTransform* description = UIBuilder::Rect("QuestText", object, {textWidth, 118.f}, {0.f, 0.f},
		{32.f, 22.f});
	entry->questText = DailyPopupParts::Fitting(UIBuilder::Label("Text", description->GetObject(), nullptr, 36.f,
		UIBuilder::darkText, engine::Alignment::Left), 26.f);

	engine::RectTransform* bar = UIBuilder::Rect("ProgressBar", object, {textWidth, 50.f}, {0.f, 0.f}, {32.f, 166.f});
	entry->progressBar = UIBuilder::ProgressBar(bar);
	// UpdateUI fills this text with two numbers, so the locale entry has to take both.
	entry->progressText = DailyPopupParts::Fitting(UIBuilder::Label("ProgressText", bar->GetObject(),
		UIBuilder::FindText("home.level_progress"), 30.f, UIBuilder::lightText), 24.f);

	engine::RectTransform* rewards = UIBuilder::Rect("Rewards", object, {rewardsWidth, rewardSide}, {1.f, 0.f},
		{-32.f, 18.f});
	entry->itemEntryTransform = rewards->GetObject();
	for(int i = 0; i < QuestEntry::rewardSlots; ++i) {
		engine::Object* tile = DailyPopupParts::RewardTile(rewards->GetObject(), "Reward" + std::to_string(i + 1),
			rewardSide);
		engine::RectTransform* rect = engine::RectTransform::Of(tile);
		// Anchors and pivot share one corner, so the position is a plain offset from it: the third
		// tile starts at 2 * (124 + 8) = 264 and ends at 388, exactly the width of the strip.
		rect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
		rect->pivot = {0.f, 0.f};
		rect->anchoredPosition = {static_cast<float>(i) * (rewardSide + rewardGap), 0.f};
		entry->rewardEntries.Add(tile);
	}

	// The tiles end at 18 + 124 = 142, the button runs from 148 to 232, and 18 remain of the row's
	// height of 250. A change to one of these sizes has to be carried through the others.
	engine::RectTransform* claim = UIBuilder::Rect("ClaimButton", object, {rewardsWidth, 84.f}, {1.f, 0.f},
		{-32.f, 148.f});
	LocaleObject* claimLabel = nullptr;
	entry->claimButton = UIBuilder::Button(claim, UIBuilder::disabledButton, UIBuilder::FindText("tasks.claim"),
		&claimLabel);
	DailyPopupParts::Fitting(claimLabel, 24.f);
	// Matches the disabled picture given above, the pair UpdateUI counts on.
	entry->claimButton->SetInteractable(false);
	entry->claimButton->AddListener([entry]() { entry->ClaimReward(); });

	// Same size and offset as the claim button, because it takes the button's place once the
	// reward is claimed.
	engine::RectTransform* done = UIBuilder::Rect("CompleteText", object, {rewardsWidth, 84.f}, {1.f, 0.f},
		{-32.f, 148.f});
	engine::RectTransform* check = UIBuilder::Rect("Check", done->GetObject(), {64.f, 64.f}, {0.f, 0.5f}, {4.f, 0.f});
	UIBuilder::Picture(check, UIBuilder::check)->raycastTarget = false;
	engine::RectTransform* doneText = UIBuilder::Rect("Text", done->GetObject(), {rewardsWidth - 80.f, 84.f},
		{1.f, 0.5f});
	DailyPopupParts::Fitting(UIBuilder::Label("Label", doneText->GetObject(), UIBuilder::FindText("tasks.claimed"),
		34.f, UIBuilder::darkText), 24.f);
	entry->completeText = done->GetObject();
	done->GetObject()->SetActive(false);
	return entry;
}
