// The Campaign's stage-run map: the markers, the group popup, the launch of
// a battle and what a return to the run calls for.
#include "game/campaign/Campaign.h"
#include "game/campaign/CampaignTutorial.h"
#include "game/campaign/CampaignShow.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/campaign/BackgroundController.h"
#include "game/campaign/MapMarkers.h"
#include "game/campaign/PopupEnemyProgress.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/GameEnvironment.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/Trait.h"
#include "game/services/AudioController.h"
#include "game/services/Sound.h"
#include "game/services/SoundBank.h"
#include "game/text/TextHandler.h"
#include "game/ui/LocaleObject.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/UIBuilder.h"

using CampaignShow::Restart;
using CampaignShow::Show;

namespace {
	// Moves the object by its anchored position; an object without a RectTransform stays where it
	// is.
	void PlaceOnMap(engine::Object* object, engine::Vec2 position)
	{
		if(engine::RectTransform* rect = engine::RectTransform::Of(object))
			rect->anchoredPosition = position;
	}
}



// Flips the vertical axis only: a layout point (120, 45) becomes (120, -45). Group markers and the
// armory marker both go through here, so they share one coordinate convention.
engine::Vec2 Campaign::MapPosition(float x, float y)
{
	// The design data places markers from the map's centre, up positive.
	return {x, -y};
}



// Draws the map view from stageAttempt, then lets Dispatch decide what happens on it. Without a
// run the view is still switched, but its texts keep their earlier content and nothing is
// dispatched.
void Campaign::InitializeStageProgress()
{
	engine::Log::Info("InitializeStageProgress");
	ShowCurrencies(true);
	ShowOnly(stageProgressView);
	// Closed before Dispatch runs, since Dispatch may open it again for the next battle.
	if(popupEnemyProgressInstance)
		popupEnemyProgressInstance->SetActive(false);
	const StageAttempt* run = stageAttempt.get();
	if(!run)
		return;
	const Stage* stage = run->stage;
	if(BackgroundController* map = stageBackground.Get(); map && stage)
		map->Initialize(stage->stageBackground);
	const Language* language = LocaleObject::CurrentLanguage();

	// A run that carries a defense offer counts as a defense run. Exactly one of the two headings
	// shows, and the area and stage numbers are filled in only for a campaign run.
	const bool defense = run->defenseStageInstance != nullptr;
	Show(stageProgressNameText, !defense);
	Show(defenseProgressText, defense);
	if(LocaleObject* name = stageProgressNameText.Get(); name && stage && !defense)
		name->UpdateText(TextHandler::UpdateStringDoubleInt(language, name->locale, stage->areaNumber,
			stage->stageNumber).value_or(std::string()));
	if(LocaleObject* title = titleText.Get())
		title->UpdateText(UIBuilder::FindText("screen.campaign"));
	if(LocaleObject* power = teamPowerText.Get())
		power->UpdateText(TextHandler::UpdateStringSingleFloat(language, power->locale, run->TeamPower())
			.value_or(std::string()));
	// The loot view is hidden at zero drops, yet its count is written regardless, so no old number
	// is left for the next time it shows.
	Show(lootView, !run->dropRewards.empty());
	if(LocaleObject* loot = lootQuantityText.Get())
		loot->UpdateText(TextHandler::UpdateStringSingleInt(language, loot->locale,
			static_cast<int>(run->dropRewards.size())).value_or(std::string()));
	const Trait* condition = run->Condition();
	Show(noConditionsProgressText, !condition);
	Show(conditionText, condition != nullptr);
	if(LocaleObject* text = conditionText.Get(); text && condition)
		text->UpdateText(TextHandler::UpdateSingleString(language, text->locale, condition->traitDescription)
			.value_or(std::string()));

	// Must come last: Dispatch can end the run or switch to the completed view, and drawing the
	// map after that would work on a screen already left.
	Dispatch();
}



// Cases that break stay on the map and get its intro tween and markers; cases that return have
// already moved to another view.
void Campaign::Dispatch()
{
	GameController* game = GameController::instance.Get();
	if(!game || !stageAttempt)
		return;
	switch(CampaignRules::Dispatch(*stageAttempt, game->MaxRevives())) {
		case CampaignRules::Return::MapOnly:
			break;
		case CampaignRules::Return::OutOfRevives:
			// The run ends at once and the browser says why; no map follows.
			QuitStage();
			ShowGenericPopup(&popupNoMoreRevives);
			return;
		case CampaignRules::Return::TeamDefeated:
			OpenTeamDefeatedPopup();
			break;
		// Returns because InitializeStageCompleted stops the marker sequence and shows its own
		// view; falling through would start the markers again behind it.
		case CampaignRules::Return::StageCompleted:
			InitializeStageCompleted();
			return;
		// The group's reward is granted and the group closed inside this call, before the markers
		// below are drawn from the trackers.
		case CampaignRules::Return::GroupCleared:
			OpenHenchmanDefeatedPopup();
			break;
		case CampaignRules::Return::NextBattle:
			// A queued popup goes first; a player level-up reopens the group
			// when it closes.
			if(!CheckPopupQueue())
				OpenEnemyGroupPopup(stageAttempt->currentEnemyGroup.get());
			break;
	}
	Restart("map", GetObject());
	// An earlier marker sequence may still be waiting between steps; left running, it would take
	// entries from the same pool as the new one.
	StopSequence(markerSequence);
	markerSequence = StartSequence(ShowMapMarkers());
}



// Reveals the markers one by one. Group i, counted from 0, appears after markerDelay + i *
// markerStep; the armory follows the last step, so with three groups it comes at markerDelay + 3 *
// markerStep.
engine::Task<> Campaign::ShowMapMarkers()
{
	engine::Log::Info("ShowMapMarkers");
	enemyGroupEntries.ResetObjects();
	Show(armoryEntry, false);
	// This copy shares ownership, so the run and its trackers outlive the waits below even if
	// stageAttempt is reset meanwhile.
	const std::shared_ptr<StageAttempt> run = stageAttempt;
	if(!run)
		co_return;
	engine::Log::Info("EnemyGroupTracker.Count == {}", run->enemyGroupTrackers.size());
	if(!run->enemyGroupTrackers.empty()) {
		co_await engine::Wait(markerDelay);
		const StageBackground* layout = run->stage ? run->stage->stageBackground : nullptr;
		for(size_t i = 0; i < run->enemyGroupTrackers.size(); ++i) {
			if(engine::Object* free = enemyGroupEntries.GetObject()) {
				free->SetActive(true);
				EnemyGroupTracker* tracker = run->enemyGroupTrackers[i].get();
				if(auto* marker = free->GetComponent<EnemyMapEntry>())
					marker->Initialize(tracker, run->enemyGroupTrackers[i] == run->BossTracker());
				// A group beyond the layout's positions still shows, at whatever place its pooled
				// entry already had. The warning counts from 1, so index 2 is reported as group 3.
				if(layout && i < layout->enemyGroupPositions.size())
					PlaceOnMap(free, MapPosition(layout->enemyGroupPositions[i].x, layout->enemyGroupPositions[i].y));
				else
					engine::Log::Warning("The stage map has no place for group {}", i + 1);
			}
			co_await engine::Wait(markerStep);
		}
	}
	if(run->ShowArmory())
		ShowArmoryEntry();
}



// Does nothing while the marker is already active. ShowMapMarkers hides it first, which is what
// lets each redraw initialize and place it again.
void Campaign::ShowArmoryEntry()
{
	engine::Object* marker = armoryEntry.Get();
	if(!marker || marker->ActiveSelf() || !stageAttempt)
		return;
	marker->SetActive(true);
	if(auto* entry = marker->GetComponent<ArmoryMapEntry>())
		entry->Initialize();
	const StageBackground* layout = stageAttempt->stage ? stageAttempt->stage->stageBackground : nullptr;
	if(layout)
		PlaceOnMap(marker, MapPosition(layout->armoryPosition.x, layout->armoryPosition.y));
}



// With the team defeated, tapping any group leads back to the defeat choice instead of the group's
// popup.
void Campaign::SelectEnemyGroupTracker(EnemyGroupTracker* selectedEnemyGroupTracker)
{
	if(!stageAttempt)
		return;
	if(stageAttempt->teamDefeated)
		OpenTeamDefeatedPopup();
	else
		OpenEnemyGroupPopup(selectedEnemyGroupTracker);
}



// Null is tested before Activate, so a run without a current group opens nothing. The dice strip
// comes up together with the popup.
void Campaign::OpenEnemyGroupPopup(EnemyGroupTracker* targetEnemyGroupTracker)
{
	if(!targetEnemyGroupTracker || !Activate(popupEnemyProgressInstance))
		return;
	if(auto* popup = popupEnemyProgressInstance->GetComponent<PopupEnemyProgress>())
		popup->Initialize(targetEnemyGroupTracker, stageAttempt.get());
	ShowCombatDice();
}



void Campaign::OnPlayerLevelUpClosed()
{
	// The run may have ended while the popup was up.
	if(stageAttempt && stageAttempt->currentEnemyGroup && stageProgressView && stageProgressView->ActiveSelf())
		OpenEnemyGroupPopup(stageAttempt->currentEnemyGroup.get());
}



// Launches at most one battle per visit: leaving blocks further taps during the fade. It is set
// only on Launched, so a refusal or a lack of energy leaves the player free to try again.
void Campaign::StartBattle(EnemyGroupTracker* targetEnemyGroupTracker)
{
	GameController* game = GameController::instance.Get();
	if(leaving || !game || !stageAttempt || !targetEnemyGroupTracker)
		return;
	// A battle counts as lost until it reports a win, unless the tutorial
	// running now is one that goes on in that battle. What the game runs
	// decides, not what this screen's driver last played: a tutorial
	// completed on this screen does not spare the battles after it.
	const bool tutorial = game->globals && CampaignTutorial::GuidesBattle(*game->globals, game->currentTutorial);
	engine::Log::Info(campaignTutorial ? "campaignTutorial != null" : "campaignTutorial == null");
	switch(CampaignRules::LaunchBattle(*game, *stageAttempt, *targetEnemyGroupTracker, tutorial)) {
		case CampaignRules::Launch::Refused:
			return;
		case CampaignRules::Launch::NotEnoughEnergy:
			EventManager::NeedCurrency(targetEnemyGroupTracker->enemyGroup->battleEnergyCost.currency);
			return;
		case CampaignRules::Launch::Launched:
			leaving = true;
			StartSequence(LoadBattle());
			return;
	}
}



engine::Task<> Campaign::LoadBattle()
{
	GameController* game = GameController::instance.Get();
	if(AudioController::instance)
		AudioController::instance->StopSong();
	Restart("fadeout", GetObject());
	const SoundBank* sounds = game ? game->Environment().sounds : nullptr;
	// Holds the scene change until the home music has had its fade-out time; without a sound bank
	// or that song the wait is zero.
	co_await engine::Wait(sounds && sounds->homeMusic ? sounds->homeMusic->fadeOutTime : 0.f);
	// Fetched anew because the controller may have gone during the wait.
	if((game = GameController::instance.Get()))
		game->LoadScene(SceneIndex::Battle);
}



// Shares the leaving flag with StartBattle, so whichever of the two starts first shuts out the
// other.
void Campaign::OpenArmory()
{
	if(leaving)
		return;
	leaving = true;
	StartSequence(LoadArmory());
}



// Takes the first active marker in pool order and acts as if it were tapped. Returns false while
// no marker is up, as during markerDelay.
bool Campaign::SelectFirstEnemyGroup()
{
	for(const engine::Handle<engine::Object>& object : enemyGroupEntries.objects)
		if(object && object->ActiveInHierarchy())
			if(auto* marker = object->GetComponent<EnemyMapEntry>()) {
				marker->SelectEnemy();
				return true;
			}
	return false;
}



// Chooses by position, the pool's entry at index 1, and returns false until that entry is active
// on screen.
bool Campaign::SelectEnemyBoss()
{
	if(enemyGroupEntries.objects.size() < 2)
		return false;
	engine::Object* second = enemyGroupEntries.objects[1].Get();
	auto* marker = second && second->ActiveInHierarchy() ? second->GetComponent<EnemyMapEntry>() : nullptr;
	if(!marker)
		return false;
	marker->SelectEnemy();
	return true;
}



engine::Task<> Campaign::LoadArmory()
{
	Restart("fadeout", GetObject());
	co_await engine::Wait(armoryDelay);
	if(GameController* game = GameController::instance.Get())
		game->LoadScene(SceneIndex::Armory);
}
