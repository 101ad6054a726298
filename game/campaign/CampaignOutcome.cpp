// The Campaign's ends of battles and runs: the defeated team's choice, the
// end of a run, a cleared group's reward, the run's loot so far, and the
// completed stage with its loot opening.
#include "game/campaign/Campaign.h"
#include "game/campaign/CampaignShow.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "game/campaign/DropRewardEntry.h"
#include "game/campaign/PopupDropRewards.h"
#include "game/campaign/PopupHenchmanDefeated.h"
#include "game/campaign/PopupTeamDefeated.h"
#include "game/items/ItemEntry.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/StageAttempt.h"
#include "game/services/AudioController.h"
#include "game/ui/PopupRateApp.h"

using CampaignShow::Show;

namespace {
	void SetInteractable(const engine::Handle<engine::Button>& button, bool value)
	{
		if(engine::Button* target = button.Get())
			target->SetInteractable(value);
	}
}



void Campaign::OpenTeamDefeatedPopup()
{
	if(!stageAttempt || !Activate(popupTeamDefeatedInstance))
		return;
	if(auto* popup = popupTeamDefeatedInstance->GetComponent<PopupTeamDefeated>())
		popup->Initialize(stageAttempt.get(), this);
}



void Campaign::OpenQuitStagePopup()
{
	if(stageAttempt)
		ShowGenericPopup(&popupQuitStage);
}



void Campaign::GenericOkTapped(const GenericPopup* genericPopup)
{
	if(genericPopup == &popupQuitStage)
		QuitStage();
}



void Campaign::QuitStage()
{
	GameController* game = GameController::instance.Get();
	if(!game)
		return;
	// Where the player goes back to: the defense stage after a defense run
	// (told by its offer), the campaign's current stage otherwise.
	const bool defenseRun = stageAttempt && stageAttempt->defenseStageInstance;
	CampaignRules::QuitStage(*game);
	stageAttempt.reset();
	StopSequence(markerSequence);
	Show(popupEnemyProgressInstance, false);
	Show(popupTeamDefeatedInstance, false);
	if(defenseRun && game->currentDefenseStageInstance)
		DefenseStage();
	else
		InitializeStageInfo(currentStage);
}



void Campaign::OpenHenchmanDefeatedPopup()
{
	GameController* game = GameController::instance.Get();
	if(!game || !stageAttempt || !stageAttempt->currentEnemyGroup)
		return;
	const std::shared_ptr<EnemyGroupTracker> group = stageAttempt->currentEnemyGroup;
	// Granted and closed before anything shows: the group pays once.
	const std::optional<Reward> reward = CampaignRules::ClearGroup(*game, *stageAttempt);
	if(!reward || !Activate(popupHenchmanDefeatedInstance))
		return;
	if(auto* popup = popupHenchmanDefeatedInstance->GetComponent<PopupHenchmanDefeated>())
		popup->Initialize(group.get(), *reward);
}



void Campaign::OpenDropRewardsPopup()
{
	if(!stageAttempt || !Activate(popupDropRewardsInstance))
		return;
	if(auto* popup = popupDropRewardsInstance->GetComponent<PopupDropRewards>())
		popup->Initialize(stageAttempt);
}



void Campaign::InitializeStageCompleted()
{
	engine::Log::Info("InitializeStageCompleted");
	GameController* game = GameController::instance.Get();
	if(!game || !stageAttempt)
		return;
	StopSequence(markerSequence);
	Show(popupEnemyProgressInstance, false);
	ShowOnly(stageCompletedView);
	SetInteractable(stageCompleteButton, false);
	if(engine::ScrollRect* scroll = dropRewardsScroll.Get())
		scroll->horizontal = false;
	stageRewardCompleteEntries.ResetObjects();
	if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
		tweens->Restart("stagecomplete", stageCompletedView.Get());

	// Everything is granted and the run closed now; the screen keeps its
	// copy of the run and what it held for the opening.
	completion = CampaignRules::CompleteRun(*game);
	for(const Reward& reward : completion.stageRewards) {
		engine::Object* free = stageRewardCompleteEntries.GetObject();
		if(!free)
			break;
		free->SetActive(true);
		if(auto* entry = free->GetComponent<ItemEntry>())
			entry->Initialize(reward);
	}
	StopSequence(completedSequence);
	completedSequence = StartSequence(StageCompletedSequence());
}



engine::Task<> Campaign::StageCompletedSequence()
{
	co_await engine::Wait(completedDelay);
	co_await OpenDropRewards();
}



engine::Task<> Campaign::OpenDropRewards()
{
	const std::vector<const DropReward*> containers = completion.containers;
	engine::Object* strip = dropRewardEntriesTransform.Get();
	// One entry per container; the row grows for a long run and keeps its
	// entries.
	while(strip && dropRewardEntries.objects.size() < containers.size()) {
		DropRewardEntry* entry = DropRewardEntry::Build(strip, 170.f);
		entry->GetObject()->SetName("DropRewardEntry" + std::to_string(dropRewardEntries.objects.size() + 1));
		entry->GetObject()->SetActive(false);
		dropRewardEntries.Add(entry->GetObject());
	}
	dropRewardEntries.ResetObjects();
	if(containers.empty()) {
		SetInteractable(stageCompleteButton, true);
		co_return;
	}

	// They land one after another, then open from the lowest rarity up.
	std::vector<DropRewardEntry*> shown;
	for(const DropReward* container : containers) {
		engine::Object* free = dropRewardEntries.GetObject();
		if(!free)
			break;
		free->SetActive(true);
		auto* entry = free->GetComponent<DropRewardEntry>();
		entry->Initialize(container);
		entry->PlayBump();
		shown.push_back(entry);
		co_await engine::Wait(landingStep);
	}
	co_await engine::Wait(openingDelay);
	StartSequence(MoveDropRewardsScroll(static_cast<int>(completion.contents.size())));
	const int count = static_cast<int>(completion.contents.size());
	for(int j = 0; j < count; ++j) {
		const std::optional<Reward>& content = completion.contents[static_cast<size_t>(j)];
		if(static_cast<size_t>(j) < shown.size() && content) {
			shown[static_cast<size_t>(j)]->OpenDropReward(*content);
			const int sound = CampaignRules::ContainerSound(j, count, static_cast<int>(itemContainerSfx.size()));
			if(sound >= 0 && AudioController::instance)
				AudioController::instance->PlaySound(itemContainerSfx[static_cast<size_t>(sound)]);
		}
		co_await engine::Wait(CampaignRules::OpeningWait(j));
	}
	SetInteractable(stageCompleteButton, true);
}



engine::Task<> Campaign::MoveDropRewardsScroll(int rewardCount)
{
	if(rewardCount >= 9)
		for(int i = 0; i < rewardCount; ++i) {
			// The scroll view may be gone with the screen while this waits;
			// the strip's length is read at each step, once it is laid out.
			engine::ScrollRect* scroll = dropRewardsScroll.Get();
			engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
			if(!content)
				co_return;
			if(engine::UISystem* ui = engine::UISystem::Current())
				ui->ForceRebuild(content);
			const engine::RectTransform* viewport = engine::RectTransform::Of(scroll->GetObject());
			const float limit = -(content->Size().x - (viewport ? viewport->Size().x : 0.f));
			// Moved through the scroll view, which lays the strip out anew.
			const float x = CampaignRules::StripPosition(i, content->anchoredPosition.x, limit);
			if(limit < 0.f)
				scroll->SetHorizontalNormalizedPosition(x / limit);
			co_await engine::Wait(CampaignRules::OpeningWait(i));
		}
	if(engine::ScrollRect* scroll = dropRewardsScroll.Get()) {
		scroll->movement = engine::ScrollRect::Movement::Elastic;
		scroll->horizontal = true;
	}
}



void Campaign::CompleteStage()
{
	GameController* game = GameController::instance.Get();
	if(!game)
		return;
	StopSequence(completedSequence);
	stageAttempt.reset();
	completion = {};
	currentStage = game->currentStage;
	InitializeStageInfo(currentStage);
	CheckPopupQueue();
	ShowRatingRequest();
}



void Campaign::ShowRatingRequest()
{
	GameController* game = GameController::instance.Get();
	if(!game || !popupRateAppInstance || !PopupRateApp::RequestDue(*game))
		return;
	if(!Activate(popupRateAppInstance))
		return;
	if(auto* popup = popupRateAppInstance->GetComponent<PopupRateApp>())
		popup->Initialize();
	game->ResetRatingRequestTimer();
}
