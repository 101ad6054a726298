// The Campaign's defense face and the dice strip: the day's defense stage
// with its runs left, its countdown and its paid refresh; the dice sets
// beside the group popup.
#include "game/campaign/Campaign.h"
#include "game/campaign/CampaignShow.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/campaign/EnemyEntry.h"
#include "game/campaign/PopupRefreshDefenses.h"
#include "game/campaign/StageEntry.h"
#include "game/items/ItemEntry.h"
#include "game/model/DefenseStageInstance.h"
#include "game/model/EnemyGroup.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Stage.h"
#include "game/model/Trait.h"
#include "game/text/TextHandler.h"
#include "game/ui/CombatDiceEntry.h"
#include "game/ui/LocaleObject.h"

using CampaignShow::Restart;
using CampaignShow::Show;



void Campaign::ShowDefenseFace(bool defense)
{
	Show(campaignView, !defense);
	Show(defenseView, defense);
}



void Campaign::DefenseStage()
{
	GameController* game = GameController::instance.Get();
	if(!game)
		return;
	if(!game->currentDefenseStageInstance)
		game->GenerateDefenseStageAttempt();
	defenseStageInstance = game->currentDefenseStageInstance;
	// An offer that rolled no stage cannot be played.
	if(!defenseStageInstance || !defenseStageInstance->stage)
		return;
	InitializeDefenseStage();
	Restart("prevstage", GetObject());
	Restart("fadestage", GetObject());
}



void Campaign::InitializeDefenseStage()
{
	engine::Log::Info("InitializeDefenseStage");
	GameController* game = GameController::instance.Get();
	defenseStageInstance = game ? game->currentDefenseStageInstance : nullptr;
	if(!defenseStageInstance || !defenseStageInstance->stage)
		return;
	const Stage* stage = defenseStageInstance->stage;
	selectedStage = stage;
	ShowOnly(stageInfoView);
	ShowDefenseFace(true);
	stageEnemyEntries.ResetObjects();
	stageRewardInfoEntries.ResetObjects();
	ShowCurrencies(false);
	if(StageEntry* art = stageEntry.Get()) {
		art->Initialize(stage);
		art->CurrentStage();
	}
	Show(currentStageButton, false);

	// Today's runs: entry while some are left, the paid refresh after.
	const CampaignRules::DefenseAttempts attempts = CampaignRules::Defense(*game);
	const Language* language = LocaleObject::CurrentLanguage();
	if(LocaleObject* text = defenseAttemptsText.Get())
		text->UpdateText(TextHandler::UpdateStringDoubleInt(language, text->locale, attempts.left, attempts.perDay)
			.value_or(std::string()));
	Show(enterStageButton, attempts.enterShown);
	Show(refreshDefensesButton, !attempts.enterShown);

	const Trait* condition = defenseStageInstance->condition;
	engine::Log::Info(condition ? "defenseStageInstance.condition != null" : "defenseStageInstance.condition == null");
	const BackgroundArt* region = stage->stageBackground ? stage->stageBackground->backgroundArt : nullptr;
	Show(noConditionsInfoText, !condition);
	Show(conditionsInfoText, condition != nullptr);
	if(LocaleObject* text = conditionsInfoText.Get(); text && condition)
		text->UpdateText(condition->traitDescription);
	if(engine::Image* icon = infoConditionIcon.Get(); icon && region)
		icon->SetSprite(condition ? region->conditionIcon.sprite : region->conditionIcon.disabledSprite);

	// The defense stage's own rewards; the rolled stage's enemies, its boss
	// marked as the campaign's browser marks it.
	if(const RewardList* rewards = defenseStageInstance->defenseStage
			? defenseStageInstance->defenseStage->stageRewards : nullptr) {
		for(const Reward& reward : rewards->rewards) {
			engine::Object* free = stageRewardInfoEntries.GetObject();
			if(!free)
				break;
			free->SetActive(true);
			if(auto* entry = free->GetComponent<ItemEntry>())
				entry->Initialize(reward);
		}
		EventManager::UpdateItemQuantities();
	}
	const std::vector<const EnemyUnit*> enemies = stage->UniqueEnemies();
	if(!enemies.empty()) {
		if(engine::ScrollRect* scroll = henchmenScroll.Get())
			scroll->SetNormalizedPosition({0.f, 1.f});
		for(const EnemyUnit* enemy : enemies) {
			engine::Object* free = stageEnemyEntries.GetObject();
			if(!free)
				break;
			free->SetActive(true);
			if(auto* entry = free->GetComponent<EnemyEntry>())
				entry->Initialize(enemy, stage->EnemyCount(enemy));
		}
	}

	// One countdown, however often the face is drawn.
	StopSequence(defenseTimerSequence);
	defenseTimerSequence = StartSequence(UpdateDefenseStageTimer());
}



engine::Task<> Campaign::UpdateDefenseStageTimer()
{
	while(defenseView && defenseView->ActiveInHierarchy()) {
		const GameController* game = GameController::instance.Get();
		// Signed: past midnight, before the day's refresh has run, the wait
		// is over rather than huge.
		const double seconds = game ? static_cast<double>(static_cast<std::int64_t>(game->TimeUntilNextRefresh()))
			/ 10'000'000.0 : 0.0;
		if(LocaleObject* text = defenseStageTimer.Get(); text && seconds > 0.0)
			text->UpdateText(TextHandler::UpdateStringTime(LocaleObject::CurrentLanguage(), text->locale,
				static_cast<float>(seconds)).value_or(std::string()));
		co_await engine::Wait(defenseTimerStep);
	}
}



void Campaign::UpdateDefenseStage()
{
	// Only the browser's defense face follows a new offer: a defense run's
	// map or its completed stage stays where it is.
	if(defenseView && defenseView->ActiveInHierarchy())
		InitializeDefenseStage();
}



void Campaign::ShowRefreshDefensesPopup()
{
	if(!Activate(popupRefreshDefensesInstance))
		return;
	if(auto* popup = popupRefreshDefensesInstance->GetComponent<PopupRefreshDefenses>())
		popup->Initialize();
}



void Campaign::RefreshDefenses()
{
	// The game tests the day's limit and takes the price, once.
	GameController* game = GameController::instance.Get();
	if(game && game->ManualRefreshDefenseStageAttempts() && defenseView && defenseView->ActiveInHierarchy())
		InitializeDefenseStage();
}



void Campaign::ShowCombatDice()
{
	const GameController* game = GameController::instance.Get();
	if(!game || !game->globals || !combatDiceView)
		return;
	StopSequence(diceSequence);
	Show(combatDiceView, true);
	if(!game->combatDice.empty())
		for(const CombatDie* set : game->globals->combatDice) {
			// Entries filled at an earlier showing keep their set and follow
			// the equipped set themselves.
			engine::Object* free = combatDiceEntries.GetObject();
			if(!free)
				break;
			free->SetActive(true);
			if(auto* entry = free->GetComponent<CombatDiceEntry>())
				entry->Initialize(set);
		}
	if(engine::TweenSystem* tweens = engine::TweenSystem::Current()) {
		tweens->Rewind("hidedice", combatDiceView.Get());
		tweens->Restart("showdice", combatDiceView.Get());
	}
}



void Campaign::OnPopupClosed()
{
	if(!popupEnemyProgressInstance || popupEnemyProgressInstance->ActiveInHierarchy())
		return;
	StopSequence(diceSequence);
	diceSequence = StartSequence(HideCombatDice());
}



engine::Task<> Campaign::HideCombatDice()
{
	Restart("hidedice", combatDiceView.Get());
	co_await engine::Wait(diceHideDelay);
	Show(combatDiceView, false);
}



void Campaign::SelectCombatDice(const CombatDie* combatDie)
{
	ShowCombatDiceTooltip(combatDie);
}
