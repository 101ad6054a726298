/*
 * Runs the campaign screen: the stage browser, the way into team selection and a running attempt,
 * and the tooltips and popups that events ask for. Start picks the first face, progress when the
 * game holds an attempt and the browser otherwise. From then on, button taps and EventManager
 * events move between faces, and ShowOnly keeps one of the four main views visible. currentStage
 * is the stage the player has reached, while selectedStage is the one being browsed; CampaignRules
 * compares the two to decide what the browser offers.
 */
#include "game/campaign/Campaign.h"
#include "game/campaign/CampaignShow.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/campaign/EnemyEntry.h"
#include "game/campaign/StageEntry.h"
#include "game/items/ItemEntry.h"
#include "game/model/Content.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Item.h"
#include "game/model/SceneParameters.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/Trait.h"
#include "game/text/TextHandler.h"
#include "game/ui/CurrencyHUD.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/UIBuilder.h"

#include <algorithm>

using CampaignShow::Show;

namespace {
	// Completing a tween right after its restart jumps to its end, so the screen takes its final
	// look without the animation. Without a tween system nothing happens.
	void PlayTween(const char* id, engine::Object* within, bool complete)
	{
		engine::TweenSystem* tweens = engine::TweenSystem::Current();
		if(!tweens)
			return;
		tweens->Restart(id, within);
		if(complete)
			tweens->Complete(id, false, within);
	}

	const std::vector<const Stage*>& Stages()
	{
		// Kept static because the function returns a reference, which must outlive the call even
		// when there is no game controller.
		static const std::vector<const Stage*> none;
		const GameController* game = GameController::instance.Get();
		return game ? game->GetContent().globals.stages : none;
	}
}



Campaign::Campaign()
{
	Make({SharedObject::ItemTooltip, SharedObject::CurrencyTooltip, SharedObject::EnemyTooltip,
		SharedObject::CombatDiceTooltip, SharedObject::DropRewardTooltip, SharedObject::PopupNotEnoughCurrency,
		SharedObject::PopupPurchaseEnergy});
	Make(SharedGroup::globalPopups);
	Make(SharedGroup::store);
}



void Campaign::OnEnable()
{
	// The base goes first here and last in OnDisable, so this screen's subscriptions live within
	// the base's enabled time.
	BaseState::OnEnable();
	// Every subscription goes into campaignSubscriptions. One left out would survive OnDisable,
	// and its handler would run twice per event after the screen is enabled again.
	campaignSubscriptions += EventManager::OnItemSelected.Subscribe(this, &Campaign::SelectItem);
	campaignSubscriptions += EventManager::OnEnemyGroupTrackerSelected.Subscribe(this,
		&Campaign::SelectEnemyGroupTracker);
	campaignSubscriptions += EventManager::OnUnitSelected.Subscribe(this, &Campaign::SelectUnit);
	campaignSubscriptions += EventManager::OnUnitDeselected.Subscribe(this, &Campaign::DeselectUnit);
	campaignSubscriptions += EventManager::OnStoreSelected.Subscribe([this](StoreTab tab) { OpenStorePopup(tab); });
	campaignSubscriptions += EventManager::OnGenericOkTapped.Subscribe(this, &Campaign::GenericOkTapped);
	campaignSubscriptions += EventManager::OnCurrencySelected.Subscribe(
		[this](const Currency* currency) { ShowCurrencyTooltip(currency); });
	campaignSubscriptions += EventManager::OnEnemyUnitSelected.Subscribe(this, &Campaign::ShowEnemyTooltipOf);
	campaignSubscriptions += EventManager::OnArmorySelected.Subscribe(this, &Campaign::OpenArmory);
	campaignSubscriptions += EventManager::OnBattleStarted.Subscribe(this, &Campaign::StartBattle);
	campaignSubscriptions += EventManager::OnNotEnoughCurrency.Subscribe(
		[this](const Currency* currency) { OpenPopupNotEnoughCurrency(currency); });
	campaignSubscriptions += EventManager::OnPlayerLevelUpClosed.Subscribe(this, &Campaign::OnPlayerLevelUpClosed);
	campaignSubscriptions += EventManager::OnTeamRevived.Subscribe(this, &Campaign::ShowArmoryEntry);
	campaignSubscriptions += EventManager::OnDefenseStageGenerated.Subscribe(this, &Campaign::UpdateDefenseStage);
	campaignSubscriptions += EventManager::OnDefensesRefreshed.Subscribe(this, &Campaign::RefreshDefenses);
	campaignSubscriptions += EventManager::OnPopupClosed.Subscribe(this, &Campaign::OnPopupClosed);
	campaignSubscriptions += EventManager::OnCombatDiceSelected.Subscribe(this, &Campaign::SelectCombatDice);
	campaignSubscriptions += EventManager::OnDropRewardSelected.Subscribe(
		[this](const DropReward* dropReward) { SelectDropReward(dropReward); });
}



void Campaign::OnDisable()
{
	campaignSubscriptions.DisconnectAll();
	BaseState::OnDisable();
}



void Campaign::Start()
{
	BaseState::Start();
	GameController* game = GameController::instance.Get();
	if(!game)
		return;
	// Set before either face is filled, as the browser compares the selected stage with it.
	currentStage = game->currentStage;
	// Coming back from a battle or the armory the screen fades in; from
	// anywhere else it is there at once.
	PlayTween("fadein", GetObject(), !SceneParameters::exitFromCombat);
	// Cleared once read, so that a later opening from elsewhere does not fade in.
	SceneParameters::exitFromCombat = false;
	if(game->stageAttempt) {
		engine::Log::Info("Stage Attempt Exists!");
		stageAttempt = game->stageAttempt;
		InitializeStageProgress();
	}
	else {
		engine::Log::Info("No valid stage at attempt");
		InitializeStageInfo(currentStage);
	}
}



void Campaign::Update()
{
	// The content is held within the limits only while a drag is going on.
	if(!beingDragged)
		return;
	engine::ScrollRect* scroll = stageScroll.Get();
	engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
	if(!content)
		return;
	// A reference, so the clamping below moves the content itself, by at most dragLimit either way
	// on both axes.
	engine::Vec2& position = content->anchoredPosition;
	position.x = std::clamp(position.x, -dragLimit, dragLimit);
	position.y = std::clamp(position.y, -dragLimit, dragLimit);
}



void Campaign::ShowOnly(const engine::Handle<engine::Object>& view)
{
	for(const engine::Handle<engine::Object>* each : {&stageInfoView, &teamSelectView, &stageProgressView,
			&stageCompletedView})
		Show(*each, each->Get() == view.Get());
	// The map art belongs to the progress view alone and is hidden with it.
	Show(stageBackgroundObject, view.Get() == stageProgressView.Get());
}



void Campaign::ShowCurrencies(bool combatTokens)
{
	if(CurrencyHUD* bar = currencyHUD.Get()) {
		// The flag is set first, since Initialize redraws the bar.
		bar->combatTokens = combatTokens;
		bar->Initialize();
	}
}



// Fills the browser for one stage and is called again for each step through the list. Everything
// is reset before the null check, so a null stage leaves an empty browser and keeps the earlier
// selectedStage.
void Campaign::InitializeStageInfo(const Stage* newStage)
{
	engine::Log::Info("Initialize");
	ShowOnly(stageInfoView);
	ShowDefenseFace(false);
	// Both pools are emptied before refilling, so entries of the stage browsed before do not
	// linger.
	stageEnemyEntries.ResetObjects();
	stageRewardInfoEntries.ResetObjects();
	ShowCurrencies(false);
	if(LocaleObject* title = titleText.Get())
		title->UpdateText(UIBuilder::FindText("screen.campaign"));
	if(!newStage)
		return;
	selectedStage = newStage;
	const Language* language = LocaleObject::CurrentLanguage();

	// The day's defense stage opens from the browser while the current stage
	// has one; the badge says runs are left today.
	const GameController* game = GameController::instance.Get();
	const bool defense = game && game->CurrentDefenseStage();
	if(engine::Button* button = defenseButton.Get())
		button->SetInteractable(defense);
	Show(defenseLocked, !defense);
	// defense is true only when game is not null, so the check before it guards the dereference.
	Show(defenseBadge, defense && CampaignRules::Defense(*game).left > 0);

	if(LocaleObject* name = stageNameText.Get())
		name->UpdateText(TextHandler::UpdateStringDoubleInt(language, name->locale, selectedStage->areaNumber,
			selectedStage->stageNumber).value_or(std::string()));
	StageEntry* art = stageEntry.Get();
	if(art)
		art->Initialize(selectedStage);

	// One call decides the arrows, the enter button, the art's state and whether enemies are
	// greyed, from the selected stage's place relative to the current one.
	const CampaignRules::StageInfo info = CampaignRules::Browse(Stages(), selectedStage, currentStage);
	Show(prevStageButton, info.previousShown);
	Show(nextStageButton, info.nextShown);
	// These two buttons share one flag, so exactly one of them is offered: enter the stage, or go
	// back to the current one.
	Show(enterStageButton, info.enterShown);
	Show(currentStageButton, !info.enterShown);
	if(art) {
		switch(info.art) {
			case CampaignRules::StageArt::Current: art->CurrentStage(); break;
			case CampaignRules::StageArt::Completed: art->StageCompleted(); break;
			case CampaignRules::StageArt::Locked: art->StageLocked(); break;
		}
	}

	const BackgroundArt* region = selectedStage->stageBackground ? selectedStage->stageBackground->backgroundArt
		: nullptr;
	const bool condition = selectedStage->condition != nullptr;
	engine::Log::Info(condition ? "selectedStage.condition != null" : "selectedStage.condition == null");
	Show(noConditionsInfoText, !condition);
	Show(conditionsInfoText, condition);
	if(LocaleObject* text = conditionsInfoText.Get(); text && condition)
		text->UpdateText(selectedStage->condition->traitDescription);
	// The icon comes from the region, not from the condition, and its disabled picture stands for
	// a stage without one.
	if(engine::Image* icon = infoConditionIcon.Get(); icon && region)
		icon->SetSprite(condition ? region->conditionIcon.sprite : region->conditionIcon.disabledSprite);

	if(const RewardList* rewards = selectedStage->stageRewards) {
		for(const Reward& reward : rewards->rewards) {
			engine::Object* free = stageRewardInfoEntries.GetObject();
			// Rewards beyond the pool's size are not shown.
			if(!free)
				break;
			free->SetActive(true);
			if(auto* entry = free->GetComponent<ItemEntry>())
				entry->Initialize(reward);
		}
		// Sent once after the loop, when the reward entries are all in place.
		EventManager::UpdateItemQuantities();
	}

	// Each kind of enemy appears once, with its number in the stage beside it. Three of one kind
	// and one of another make two entries.
	const std::vector<const EnemyUnit*> enemies = selectedStage->UniqueEnemies();
	if(enemies.empty())
		return;
	// Resets the scrolling, so a new stage does not open at the position left by the last one.
	if(engine::ScrollRect* scroll = henchmenScroll.Get())
		scroll->SetNormalizedPosition({0.f, 1.f});
	for(const EnemyUnit* enemy : enemies) {
		engine::Object* free = stageEnemyEntries.GetObject();
		if(!free)
			break;
		free->SetActive(true);
		if(auto* entry = free->GetComponent<EnemyEntry>()) {
			entry->Initialize(enemy, selectedStage->EnemyCount(enemy));
			// Greying comes after Initialize, which sets up the entry for the enemy.
			if(info.enemiesGreyed)
				entry->DisabledSprite();
		}
	}
}



void Campaign::NextStage()
{
	// A null step means there is no stage to move to; then neither the browser nor the tweens are
	// touched.
	if(const Stage* next = CampaignRules::Step(Stages(), selectedStage, 1)) {
		InitializeStageInfo(next);
		PlayTween("nextstage", GetObject(), false);
		PlayTween("fadestage", GetObject(), false);
	}
}



void Campaign::PreviousStage()
{
	if(const Stage* previous = CampaignRules::Step(Stages(), selectedStage, -1)) {
		// The tweens start after the refill, so it is the new stage's content that moves in.
		InitializeStageInfo(previous);
		PlayTween("prevstage", GetObject(), false);
		PlayTween("fadestage", GetObject(), false);
	}
}



void Campaign::CurrentStage()
{
	if(!currentStage)
		return;
	// Returns to the player's own stage from anywhere in the list, however far away.
	InitializeStageInfo(currentStage);
	PlayTween("nextstage", GetObject(), false);
	PlayTween("fadestage", GetObject(), false);
}



void Campaign::OnDragStart()
{
	// Lets Update clamp the scroll content until OnDragEnd.
	beingDragged = true;
}



void Campaign::OnDragEnd()
{
	beingDragged = false;
}



void Campaign::SelectItem(const Item* item)
{
	engine::Log::Info("Selecting item!");
	ShowItemTooltip(item);
}



void Campaign::ShowEnemyTooltipOf(const EnemyUnit* enemyUnit)
{
	ShowEnemyTooltip(enemyUnit);
}



void Campaign::OpenPopupNotEnoughCurrency(const Currency* currency)
{
	// Out of energy, the group popup steps aside for the way to get more.
	const GameController* game = GameController::instance.Get();
	// Only energy hides the group popup; for other currencies it stays. The base call below opens
	// the currency popup in both cases.
	if(game && game->globals && currency == game->globals->pveEnergy)
		Show(popupEnemyProgressInstance, false);
	BaseState::OpenPopupNotEnoughCurrency(currency);
}



void Campaign::Back()
{
	// ShowOnly does not touch defenseView, so its state still tells which face led to the team
	// view. InitializeStageInfo, in turn, switches the defense face off.
	if(teamSelectView && teamSelectView->ActiveSelf()) {
		// Back to the face the team was picked from.
		if(defenseView && defenseView->ActiveSelf())
			InitializeDefenseStage();
		else
			InitializeStageInfo(selectedStage ? selectedStage : currentStage);
		return;
	}
	// From any other view, going back leaves the campaign for the home scene.
	if(GameController* game = GameController::instance.Get())
		game->LoadScene(SceneIndex::Home);
}
