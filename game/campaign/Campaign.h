// The Campaign screen, scene 3: where the player browses the campaign's
// stages, picks a team, follows a stage run on its map and starts battles.
// One view shows at a time:
//   - the stage browser: a stage's map art (completed, current or locked),
//     its condition, its enemies and its rewards, with arrows through the
//     stages in play order; only the current stage can be entered;
//   - the team selection: the unlocked heroes as cards, the chosen ones (at
//     most four) in a front and a back row, and the start of the run;
//   - the stage-run map: the run's enemy groups as markers on the stage's
//     map, the armory marker after a revive, and each group's popup with its
//     battles and the battle button, which pays the energy and leaves for
//     the battle scene.
// With a run under way the screen opens on its map, and what the run's state
// calls for follows at once: nothing on a new run, the next battle's popup,
// a cleared group's reward, the defeated team's choice between a paid revive
// and the end of the run, or the completed stage: its rewards, and the run's
// loot containers opened one after another, lowest rarity first, before the
// button back to the browser. The browser also opens the day's defense stage,
// run within its daily number with a paid refresh, and the map offers the
// dice sets beside the group popup.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/Types.h"
#include "game/campaign/CampaignRules.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/BaseState.h"
#include "game/ui/GenericPopup.h"

#include <vector>

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
}
class BackgroundController;
class CampaignTutorial;
class CombatDie;
class Currency;
class CurrencyHUD;
class DefenseStageInstance;
class EnemyGroupTracker;
class EnemyUnit;
class LocaleObject;
class Sound;
class Stage;
class StageAttempt;
class StageEntry;
class UnitInstance;

class Campaign : public BaseState {
public:
	// How far the stage art gives under a drag, each way.
	static constexpr float dragLimit = 100.f;
	// The marker sequence: the wait before the first and between the others.
	static constexpr float markerDelay = 0.5f;
	static constexpr float markerStep = 0.25f;
	static constexpr int markerCount = 6;
	// The completed stage: the wait before the loot opens, the pause between
	// containers landing and before the first opens.
	static constexpr float completedDelay = 2.f;
	static constexpr float landingStep = 0.025f;
	static constexpr float openingDelay = 0.5f;
	// The dice strip's slide out, and the defense countdown's step.
	static constexpr float diceHideDelay = 0.3f;
	static constexpr float defenseTimerStep = 0.5f;
	// Lists of the browser.
	static constexpr int enemySlots = 12;
	static constexpr int rewardSlots = 10;
	// Cards of the team rows.
	static constexpr int rowCards = 2;
	// The wait before the armory loads.
	static constexpr float armoryDelay = 0.35f;

	Campaign();

	// Engine hooks: activation adds the screen's subscriptions to the
	// base's; start draws the view the player's state calls for; the update
	// holds the dragged stage art within its limits.
	void OnEnable() override;
	void OnDisable() override;
	void Start() override;
	void Update() override;
	// The shared popups, then the screen's own.
	void InstantiateTemplates() override;

	// The stage browser.
	void InitializeStageInfo(const Stage* newStage);
	void NextStage();
	void PreviousStage();
	void CurrentStage();
	void OnDragStart();
	void OnDragEnd();

	// The team selection and the start of a run.
	void InitializeTeamSelect();
	void UpdateTeamSelect();
	void SelectUnit(UnitInstance* unitInstance);
	void DeselectUnit(UnitInstance* unitInstance);
	void BeginStageAttempt();
	// For the tutorial's overlays over the hero cards: a tap on the first,
	// second or third card the list shows; false when it shows fewer.
	bool SelectFirstUnit();
	bool SelectSecondUnit();
	bool SelectThirdUnit();

	// The stage-run map.
	void InitializeStageProgress();
	void ShowArmoryEntry();
	void SelectEnemyGroupTracker(EnemyGroupTracker* selectedEnemyGroupTracker);
	void OpenEnemyGroupPopup(EnemyGroupTracker* targetEnemyGroupTracker);
	void OnPlayerLevelUpClosed();
	void StartBattle(EnemyGroupTracker* targetEnemyGroupTracker);
	void OpenArmory();
	// For the tutorial's overlays over the map: a tap on the first marker
	// shown, or on the second (the boss group of a two-group stage); false
	// when there is none to tap.
	bool SelectFirstEnemyGroup();
	bool SelectEnemyBoss();

	// What a return to the run calls for, beyond the next battle: the
	// defeated team's choice, a cleared group's reward, the end of the run
	// (asked for, then done), the run's loot so far.
	void OpenTeamDefeatedPopup();
	void OpenHenchmanDefeatedPopup();
	void OpenQuitStagePopup();
	void QuitStage();
	void OpenDropRewardsPopup();

	// The completed stage: its rewards, the loot opening, and the button
	// back to the browser, where a rating request may follow.
	void InitializeStageCompleted();
	void CompleteStage();
	void ShowRatingRequest();

	// The day's defense stage in the browser, and its paid refresh.
	void DefenseStage();
	void InitializeDefenseStage();
	void UpdateDefenseStage();
	void ShowRefreshDefensesPopup();
	void RefreshDefenses();

	// The dice sets beside the group popup.
	void ShowCombatDice();
	void OnPopupClosed();
	void SelectCombatDice(const CombatDie* combatDie);

	// Shared popups and tooltips asked for through the bus.
	void SelectItem(const Item* item);
	void ShowEnemyTooltipOf(const EnemyUnit* enemyUnit);
	void GenericOkTapped(const GenericPopup* genericPopup) override;
	void OpenPopupNotEnoughCurrency(const Currency* currency) override;
	// Out of the screen: Home from the browser and the map, the browser from
	// the team selection.
	void Back() override;

public:
	// The whole screen, its tutorial and the way home.
	engine::Handle<CampaignTutorial> campaignTutorial;
	engine::Handle<engine::Object> homeButton;
	engine::Handle<engine::Object> stageInfoView;
	engine::Handle<engine::Object> teamSelectView;
	engine::Handle<engine::Object> stageProgressView;
	engine::Handle<engine::Object> stageCompletedView;
	engine::Handle<engine::Object> stageBackgroundObject;
	engine::Handle<LocaleObject> titleText;
	// The stage browser.
	engine::Handle<engine::ScrollRect> stageScroll;
	engine::Handle<StageEntry> stageEntry;
	engine::Handle<LocaleObject> stageNameText;
	engine::Handle<engine::Object> nextStageButton;
	engine::Handle<engine::Object> prevStageButton;
	engine::Handle<engine::Object> enterStageButton;
	engine::Handle<engine::Object> currentStageButton;
	// The browser's two faces: the campaign's stages, or the day's defense
	// stage with its runs left, its countdown and its refresh.
	engine::Handle<engine::Object> campaignView;
	engine::Handle<engine::Object> defenseView;
	engine::Handle<engine::Button> defenseButton;
	engine::Handle<engine::Object> defenseBadge;
	engine::Handle<engine::Object> defenseLocked;
	engine::Handle<LocaleObject> defenseAttemptsText;
	engine::Handle<LocaleObject> defenseStageTimer;
	engine::Handle<engine::Object> refreshDefensesButton;
	engine::Handle<LocaleObject> conditionsInfoText;
	engine::Handle<LocaleObject> noConditionsInfoText;
	engine::Handle<engine::Image> infoConditionIcon;
	engine::Handle<engine::ScrollRect> henchmenScroll;
	ObjectPooler stageEnemyEntries;
	ObjectPooler stageRewardInfoEntries;
	// The team selection.
	engine::Handle<engine::Button> startStageButton;
	engine::Handle<LocaleObject> heroesSelectedText;
	engine::Handle<engine::ScrollRect> unitScroll;
	ObjectPooler unitEntries;
	ObjectPooler frontTeamEntries;
	ObjectPooler backTeamEntries;
	std::vector<UnitInstance*> selectedUnits;
	// The stage-run map.
	engine::Handle<BackgroundController> stageBackground;
	engine::Handle<LocaleObject> stageProgressNameText;
	engine::Handle<LocaleObject> defenseProgressText;
	engine::Handle<LocaleObject> teamPowerText;
	engine::Handle<engine::Object> lootView;
	engine::Handle<LocaleObject> lootQuantityText;
	engine::Handle<LocaleObject> conditionText;
	engine::Handle<LocaleObject> noConditionsProgressText;
	engine::Handle<engine::Object> enemyGroupsTransform;
	engine::Handle<engine::Object> armoryEntry;
	ObjectPooler enemyGroupEntries;
	engine::Handle<engine::Object> popupEnemyProgressInstance;
	engine::Handle<engine::Object> popupTeamDefeatedInstance;
	engine::Handle<engine::Object> popupHenchmanDefeatedInstance;
	engine::Handle<engine::Object> popupDropRewardsInstance;
	engine::Handle<engine::Object> popupRefreshDefensesInstance;
	engine::Handle<engine::Object> popupRateAppInstance;
	// The dice strip.
	engine::Handle<engine::Object> combatDiceView;
	ObjectPooler combatDiceEntries;
	// The completed stage.
	engine::Handle<engine::Button> stageCompleteButton;
	engine::Handle<engine::ScrollRect> dropRewardsScroll;
	engine::Handle<engine::Object> dropRewardEntriesTransform;
	ObjectPooler stageRewardCompleteEntries;
	ObjectPooler dropRewardEntries;
	// Rising with each container, the last one for the last container.
	std::vector<const Sound*> itemContainerSfx;
	// The currency bar: combat tokens show on the map only.
	engine::Handle<CurrencyHUD> currencyHUD;
	// The end of a run: asked for, and told when no revive is left.
	GenericPopup popupQuitStage;
	GenericPopup popupNoMoreRevives;

	// Run state.
	bool beingDragged = false;
	const Stage* currentStage = nullptr;
	const Stage* selectedStage = nullptr;
	std::shared_ptr<StageAttempt> stageAttempt;
	std::shared_ptr<DefenseStageInstance> defenseStageInstance;
	// What the completed stage granted, as the opening shows it.
	CampaignRules::Completion completion;

protected:
	void Build() override;

private:
	void BuildTopBar(engine::Object* parent);
	void BuildStageInfo(engine::Object* parent);
	void BuildTeamSelect(engine::Object* parent);
	void BuildStageProgress(engine::Object* parent);
	void BuildStageCompleted(engine::Object* parent);
	void BuildDefense(engine::Object* parent);
	void BuildCombatDice(engine::Object* parent);
	void ShowOnly(const engine::Handle<engine::Object>& view);
	void ShowCurrencies(bool combatTokens);
	// The run's state on coming back to it.
	void Dispatch();
	engine::Task<> ShowMapMarkers();
	engine::Task<> LoadBattle();
	engine::Task<> LoadArmory();
	engine::Task<> StageCompletedSequence();
	engine::Task<> OpenDropRewards();
	engine::Task<> MoveDropRewardsScroll(int rewardCount);
	engine::Task<> UpdateDefenseStageTimer();
	engine::Task<> HideCombatDice();
	// Show the browser's campaign face or its defense face.
	void ShowDefenseFace(bool defense);
	// A map position of the design data on the map's rectangle.
	static engine::Vec2 MapPosition(float x, float y);

	engine::ConnectionList campaignSubscriptions;
	engine::SequenceHandle markerSequence;
	engine::SequenceHandle completedSequence;
	engine::SequenceHandle defenseTimerSequence;
	engine::SequenceHandle diceSequence;
	bool leaving = false;
};
