/*
 * Guides the player through the Campaign screen with overlays laid over its real controls. On
 * start, ResumeFor chooses a tutorial and step from the one running, those completed and the state
 * of the run; PlayTutorialStep then shows, points or hides what that step needs. A press on an
 * overlay goes to Act, which works the control through Campaign or a popup and tells whether the
 * step may advance. Several tutorials end by chaining to the next. Attached has to run first,
 * since it finds the Campaign and makes the overlays.
 */
#include "game/campaign/CampaignTutorial.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/campaign/Campaign.h"
#include "game/campaign/PopupEnemyProgress.h"
#include "game/campaign/PopupHenchmanDefeated.h"
#include "game/model/EnemyGroupTracker.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Stage.h"
#include "game/model/StageAttempt.h"
#include "game/model/Tutorial.h"

#include <algorithm>

namespace {
	// Compares by address, so the tutorial must be the very object held in the globals. Null
	// counts as not completed, which is why callers test for null themselves.
	bool Completed(const PlayerState& player, const Tutorial* tutorial)
	{
		const auto& done = player.completedTutorials;
		return tutorial && std::find(done.begin(), done.end(), tutorial) != done.end();
	}

	// Entries are numbered from 0 among those shown in the hierarchy; null when there are n or
	// fewer.
	engine::Object* ShownEntry(const ObjectPooler& pool, int n)
	{
		for(const engine::Handle<engine::Object>& object : pool.objects)
			if(object && object->ActiveInHierarchy() && n-- == 0)
				return object.Get();
		return nullptr;
	}

	engine::Object* Shown(engine::Object* object)
	{
		return object && object->ActiveInHierarchy() ? object : nullptr;
	}
}



// The first match wins, so the order of the tests is the order in which tutorials are offered: an
// idle player with the first combat tutorial completed and the second not is given the second at
// step 0. A result with start set begins a tutorial, one without it goes on with the running one
// at the given step.
CampaignTutorial::Resume CampaignTutorial::ResumeFor(const Globals& g, const PlayerState& player,
	const Tutorial* running, const StageAttempt* run, const Stage* currentStage)
{
	auto play = [running](int step, View view) { return Resume{running, step, false, view}; };
	auto start = [](const Tutorial* tutorial, int step) { return Resume{tutorial, step, true, View::Show}; };
	auto done = [&player](const Tutorial* tutorial) { return Completed(player, tutorial); };
	const bool idle = !running;

	if(running && running == g.stageTutorial)
		return play(5, View::Show);
	if(running && running == g.stageInfoTutorial)
		return play(2, View::Show);
	if(idle && g.firstCombatTutorial && !done(g.firstCombatTutorial))
		return start(g.firstCombatTutorial, 0);
	if(running && (running == g.firstCombatTutorial || running == g.secondCombatTutorial))
		return play(0, View::Show);
	if(idle && g.secondCombatTutorial && !done(g.secondCombatTutorial))
		return start(g.secondCombatTutorial, 0);
	if(running && running == g.armoryTutorial) {
		// The marker's step comes after a cleared group (or none fought yet);
		// with a group still being fought there is nothing to show here.
		const EnemyGroupTracker* group = run ? run->currentEnemyGroup.get() : nullptr;
		if(run && !group)
			return play(1, View::Show);
		if(group && group->Defeated())
			return play(0, View::Show);
		return Resume{};
	}
	if(idle && g.bossTutorial && !done(g.bossTutorial))
		return start(g.bossTutorial, 1);
	if(running && running == g.bossTutorial)
		return play(2, View::Show);
	if(running && running == g.bossBattleTutorial) {
		if(!run)
			return Resume{};
		const EnemyGroupTracker* group = run->currentEnemyGroup.get();
		engine::Log::Info(group ? "Enemy Group is NOT Null!" : "Enemy Group is NULL!");
		if(group)
			engine::Log::Info(group->Defeated() ? "Enemy Group is Defeated!" : "Enemy Group is NOT Defeated!");
		// Step 15 is the way out after the win and leads on to the complete button; step 0 points
		// at the battle button, also when no group is current yet.
		return play(group && group->Defeated() ? 15 : 0, View::Show);
	}
	if(idle && g.basicChestTutorial && !done(g.basicChestTutorial))
		return start(g.basicChestTutorial, 0);
	if(running && (running == g.basicChestTutorial || running == g.secondStageTutorial))
		return play(1, View::Show);
	// Offered only between runs, for a current stage that has a condition, and after the tests
	// above have found nothing else to play.
	if(idle && currentStage && currentStage->condition && !run && g.conditionsTutorial
			&& !done(g.conditionsTutorial))
		return start(g.conditionsTutorial, 1);
	return Resume{};
}



// The stage info tutorial is not listed although its step 7 launches a battle: that step first
// chains to the first combat tutorial, which is. The second stage tutorial launches one too, but
// does not count as guiding it.
bool CampaignTutorial::GuidesBattle(const Globals& g, const Tutorial* running)
{
	return running && (running == g.firstCombatTutorial || running == g.secondCombatTutorial
		|| running == g.bossTutorial || running == g.bossBattleTutorial);
}



void CampaignTutorial::Attached(BaseState& screen)
{
	campaign = dynamic_cast<Campaign*>(&screen);
	// Read by the overlay's numeric value, so the names must stand in the order of the Overlay
	// enum, one for each up to overlayCount.
	static const char* const names[overlayCount] = {"SelectStage", "Battle", "FirstUnit", "SecondUnit", "ThirdUnit",
		"StartStage", "FirstEnemy", "BossEnemy", "SecondStageEnemy", "ArmoryEnemy", "CompleteStage", "Home",
		"CloseHenchman"};
	for(int i = 0; i < overlayCount; ++i) {
		const Overlay overlay = static_cast<Overlay>(i);
		// Each press decides itself whether the tutorial moves on: a control
		// that could not act leaves the step (and its overlay) as they were.
		overlays[static_cast<size_t>(i)] = MakeOverlay(std::string("Tutorial") + names[i] + "Overlay",
			[this, overlay] { return Target(overlay); },
			[this, overlay] {
				if(Act(overlay))
					NextTutorialStep();
			},
			false);
	}
}



void CampaignTutorial::OnEnable()
{
	TutorialController::OnEnable();
	subscriptions += EventManager::OnPopupClosed.Subscribe(this, &CampaignTutorial::OnPopupClosed);
}



// Undoes OnEnable in reverse, so a popup closed while this is disabled starts no tutorial.
void CampaignTutorial::OnDisable()
{
	subscriptions.DisconnectAll();
	TutorialController::OnDisable();
}



void CampaignTutorial::Start()
{
	TutorialController::Start();
	const GameController* game = Game();
	const Globals* g = GameGlobals();
	if(!game || !g) {
		DisableTutorialView();
		return;
	}
	// Held to the end of the method, as ResumeFor sees only a raw pointer to the run.
	const std::shared_ptr<StageAttempt> run = Run();
	const Resume resume = ResumeFor(*g, *game, CurrentTutorial(), run.get(), game->currentStage);
	// The view starts hidden, so a tutorial with nothing to show here never
	// leaves the screen covered.
	if(resume.view == View::Show)
		EnableTutorialView();
	else
		DisableTutorialView();
	// The view is settled before the step is played, because a step may hide it again, as
	// PointBattle does when there is no group to fight.
	if(!resume.tutorial)
		return;
	if(resume.start)
		StartTutorial(resume.tutorial, resume.step);
	else
		PlayStepAt(resume.step);
}



// A step usually takes down the overlay of the step before it and then points at its own. Steps
// with no case of their own either advance at once, close the view or add nothing to the base
// class, depending on the tutorial.
void CampaignTutorial::PlayTutorialStep()
{
	TutorialController::PlayTutorialStep();
	const int step = CurrentTutorialStep();
	engine::Log::Info("CampaignTutorial : Step = {}", step);
	const Globals* g = GameGlobals();
	if(!g || !CurrentTutorial())
		return;
	// Read once, so a chain to another tutorial inside one branch does not make a later branch run
	// for it in this call.
	const Tutorial* t = CurrentTutorial();

	if(t == g->stageTutorial) {
		switch(step) {
			case 5: break;
			case 6: Point(Overlay::SelectStage); break;
			case 7: ShowOverlay(Overlay::SelectStage, false); HidePointer(); break;
			case 8: Point(Overlay::FirstUnit); break;
			case 9: ShowOverlay(Overlay::FirstUnit, false); Point(Overlay::SecondUnit); break;
			case 10: ShowOverlay(Overlay::SecondUnit, false); Point(Overlay::StartStage); break;
			case 11:
				ShowOverlay(Overlay::StartStage, false);
				HidePointer();
				// Takes no argument, so it has to come while the stage tutorial is still current,
				// before Chain puts the next one in its place.
				CompleteTutorial();
				Chain(g->stageInfoTutorial, 2);
				break;
			default: AdvanceAtOnce(); break;
		}
	}
	else if(t == g->stageInfoTutorial) {
		// Steps 1 to 4 match nothing in this branch and get only the base class's handling. Both
		// ResumeFor and the chain from the stage tutorial enter at step 2.
		if(step == 0 || step > 7)
			AdvanceAtOnce();
		else if(step == 5)
			Point(Overlay::FirstEnemy);
		else if(step == 6) {
			ShowOverlay(Overlay::FirstEnemy, false);
			PointBattle();
		}
		else if(step == 7) {
			CompleteTutorial();
			// Chained before the launch, so the battle runs under a tutorial that GuidesBattle
			// accepts. StartBattle then hides the battle overlay that the new tutorial's step 0
			// asks for.
			Chain(g->firstCombatTutorial, 0);
			DisableTutorialView();
			StartBattle();
		}
	}
	else if(t == g->firstCombatTutorial || t == g->secondCombatTutorial)
		PointBattle();
	else if(t == g->armoryTutorial) {
		// The map offers the armory only after a revive; the tutorial that
		// points at it offers it too, so there is a marker to press.
		if(step == 2 && campaign && Run()) {
			// Must come before Point, since Target gives the armory entry only while it is shown.
			campaign->ShowArmoryEntry();
			Point(Overlay::ArmoryEnemy);
		}
	}
	else if(t == g->bossTutorial) {
		switch(step) {
			case 0: AdvanceAtOnce(); break;
			case 1:
				Point(Overlay::CloseHenchman);
				// Follows Point because Point dresses the overlay itself; the close button's own
				// image is to be the last one set.
				if(PopupHenchmanDefeated* popup = popupHenchmanDefeated.Get())
					Dress(Overlay::CloseHenchman, popup->CloseButtonImage());
				break;
			case 2: ShowOverlay(Overlay::CloseHenchman, false); HidePointer(); break;
			case 3: Point(Overlay::BossEnemy); break;
			case 4: ShowOverlay(Overlay::BossEnemy, false); PointBattle(); break;
			case 5: CompleteTutorial(); Chain(g->bossBattleTutorial, 0); break;
			default: break;
		}
	}
	else if(t == g->bossBattleTutorial) {
		switch(step) {
			case 0: PointBattle(); break;
			// Reached by resuming after the boss group is cleared. The tutorial is completed here,
			// yet steps 16 and 17 still follow and need it to stay the current one.
			case 15: DisableTutorialButton(); CompleteTutorial(); AdvanceAtOnce(); break;
			case 16: Point(Overlay::CompleteStage); break;
			case 17:
				ShowOverlay(Overlay::CompleteStage, false);
				HidePointer();
				// No completion is needed before this chain, as step 15 has already done it.
				Chain(g->basicChestTutorial, 1);
				break;
			default: break;
		}
	}
	else if(t == g->basicChestTutorial) {
		if(step == 0)
			ShowOverlay(Overlay::CompleteStage, true);
		else if(step == 1) {
			HidePointer();
			ShowOverlay(Overlay::CompleteStage, false);
		}
		else if(step == 2) {
			// Home is the one overlay pointed at with the pointer flipped.
			Point(Overlay::Home, true);
		}
		else
			DisableTutorialView();
	}
	else if(t == g->secondStageTutorial) {
		switch(step) {
			case 1: Point(Overlay::SelectStage); break;
			case 2: ShowOverlay(Overlay::SelectStage, false); Point(Overlay::FirstUnit); break;
			case 3: ShowOverlay(Overlay::FirstUnit, false); Point(Overlay::SecondUnit); break;
			case 4: ShowOverlay(Overlay::SecondUnit, false); Point(Overlay::ThirdUnit); break;
			case 5: ShowOverlay(Overlay::ThirdUnit, false); Point(Overlay::StartStage); break;
			case 6:
				ShowOverlay(Overlay::StartStage, false);
				Point(Overlay::SecondStageEnemy);
				// Completed two steps before the end: steps 7 and 8 only open and launch the
				// battle, and they need this tutorial to remain current.
				CompleteTutorial();
				break;
			case 7: ShowOverlay(Overlay::SecondStageEnemy, false); PointBattle(); break;
			case 8: DisableTutorialView(); StartBattle(); break;
			default: break;
		}
	}
	else if(t == g->conditionsTutorial) {
		if(step == 1)
			CompleteTutorial();
		else if(step != 2)
			DisableTutorialView();
	}
}



// Does nothing without the popup, leaving the overlay and the tutorial as they were. Otherwise the
// overlays go first and the popup launches last, once the tutorial that the battle runs under is
// settled.
void CampaignTutorial::StartBattle()
{
	PopupEnemyProgress* popup = popupEnemyProgress.Get();
	if(!popup)
		return;
	ShowOverlay(Overlay::Battle, false);
	HidePointer();
	DisableTutorialView();
	// The boss battle's tutorial runs from the launch on, so the battle it
	// guides is launched under it.
	const Globals* g = GameGlobals();
	if(g && Is(g->bossTutorial)) {
		CompleteTutorial();
		Chain(g->bossBattleTutorial, 0);
		// Its first step points at the button being pressed now.
		ShowOverlay(Overlay::Battle, false);
		HidePointer();
	}
	popup->StartBattle();
}



// Is not told which popup closed, so it goes by state alone: no tutorial running and the boss
// tutorial not yet completed. Step 1 is also where ResumeFor starts that tutorial.
void CampaignTutorial::OnPopupClosed()
{
	const Globals* g = GameGlobals();
	const GameController* game = Game();
	if(!g || !game || CurrentTutorial() || !g->bossTutorial || Completed(*game, g->bossTutorial))
		return;
	EnableTutorialView();
	StartTutorial(g->bossTutorial, 1);
}



void CampaignTutorial::CloseHenchmanPopup()
{
	if(PopupHenchmanDefeated* popup = popupHenchmanDefeated.Get())
		popup->ClosePopup();
}



// Clicks the overlay's button, not the control beneath it, so that Act decides about the step just
// as it does for a tap.
void CampaignTutorial::Press(Overlay overlay)
{
	// As the player's tap would: only a shown overlay, once.
	if(TutorialOverlay* shown = OverlayOf(overlay))
		if(engine::Button* button = shown->GetButton())
			button->Click();
}



// True lets the caller advance the step. False has two meanings: the press did its work but the
// step must not advance here (armory, home, a battle launched), which returns directly, or the
// control could not act, which puts the overlay back.
bool CampaignTutorial::Act(Overlay overlay)
{
	const Globals* g = GameGlobals();
	if(!g || !campaign)
		return false;
	bool acted = false;
	switch(overlay) {
		case Overlay::SelectStage:
			if(Shown(campaign->enterStageButton.Get())) {
				campaign->InitializeTeamSelect();
				acted = true;
			}
			break;
		case Overlay::FirstUnit: acted = campaign->SelectFirstUnit(); break;
		case Overlay::SecondUnit: acted = campaign->SelectSecondUnit(); break;
		case Overlay::ThirdUnit: acted = campaign->SelectThirdUnit(); break;
		case Overlay::StartStage:
			// The button is interactable only with at least one hero chosen, see UpdateTeamSelect.
			if(engine::Button* start = campaign->startStageButton.Get(); start && start->Interactable()) {
				campaign->BeginStageAttempt();
				// BeginStageAttempt returns nothing, so the screen's run is what tells whether one
				// was begun.
				acted = campaign->stageAttempt != nullptr;
			}
			break;
		case Overlay::FirstEnemy:
		case Overlay::SecondStageEnemy:
			acted = campaign->SelectFirstEnemyGroup();
			break;
		case Overlay::BossEnemy: acted = campaign->SelectEnemyBoss(); break;
		case Overlay::ArmoryEnemy:
			// Leaves for the armory, whose driver goes on.
			campaign->OpenArmory();
			return false;
		case Overlay::Home:
			campaign->Back();
			return false;
		case Overlay::CloseHenchman:
			CloseHenchmanPopup();
			acted = true;
			break;
		case Overlay::CompleteStage:
			// The real button takes taps only once the loot is open; with the
			// view of the completed stage gone there is nothing to wait for.
			if(engine::Button* done = campaign->stageCompleteButton.Get(); done && Shown(done->GetObject())) {
				if(!done->Interactable()) {
					Point(overlay);
					return false;
				}
				done->Click();
			}
			return true;
		case Overlay::Battle: {
			// Where the next step launches the battle itself, the press only
			// moves on to it; elsewhere the press launches it.
			const bool stepLaunches = (Is(g->stageInfoTutorial) && CurrentTutorialStep() == 6)
				|| (Is(g->secondStageTutorial) && CurrentTutorialStep() == 7);
			// Advancing from step 6 or 7 plays the step that calls StartBattle, so launching here
			// as well would do it twice.
			if(stepLaunches)
				return true;
			StartBattle();
			// No advance: under the boss tutorial StartBattle has already chained to the boss
			// battle's step 0, and moving on would skip it.
			return false;
		}
	}
	// Puts the overlay and its pointer back after a press that did nothing, so the same step can
	// be tried again.
	if(!acted)
		Point(overlay, overlay == Overlay::Home);
	return acted;
}



// Empty until Attached has made the overlays, so callers test the result.
TutorialOverlay* CampaignTutorial::OverlayOf(Overlay overlay) const
{
	return overlays[static_cast<size_t>(overlay)].Get();
}



engine::Object* CampaignTutorial::OverlayObject(Overlay overlay) const
{
	const TutorialOverlay* shown = OverlayOf(overlay);
	return shown ? shown->GetObject() : nullptr;
}



// Gives a control only while it is shown in the hierarchy, otherwise null. MakeOverlay gets this
// as a callback and not as a fixed object, since pooled cards and popups change while the screen
// is open.
engine::Object* CampaignTutorial::Target(Overlay overlay) const
{
	if(!campaign)
		return nullptr;
	switch(overlay) {
		case Overlay::SelectStage: return Shown(campaign->enterStageButton.Get());
		case Overlay::Battle: {
			const PopupEnemyProgress* popup = popupEnemyProgress.Get();
			return popup && popup->battleButton ? Shown(popup->battleButton->GetObject()) : nullptr;
		}
		case Overlay::FirstUnit: return ShownEntry(campaign->unitEntries, 0);
		case Overlay::SecondUnit: return ShownEntry(campaign->unitEntries, 1);
		case Overlay::ThirdUnit: return ShownEntry(campaign->unitEntries, 2);
		case Overlay::StartStage:
			return campaign->startStageButton ? Shown(campaign->startStageButton->GetObject()) : nullptr;
		case Overlay::FirstEnemy:
		case Overlay::SecondStageEnemy:
			return ShownEntry(campaign->enemyGroupEntries, 0);
		case Overlay::BossEnemy:
			// Takes slot 1 of the pool itself, whereas ShownEntry would count only shown entries;
			// the size test keeps the index within the pool.
			return campaign->enemyGroupEntries.objects.size() >= 2
				? Shown(campaign->enemyGroupEntries.objects[1].Get()) : nullptr;
		case Overlay::ArmoryEnemy: return Shown(campaign->armoryEntry.Get());
		case Overlay::CompleteStage:
			return campaign->stageCompleteButton ? Shown(campaign->stageCompleteButton->GetObject()) : nullptr;
		case Overlay::Home: return Shown(campaign->homeButton.Get());
		case Overlay::CloseHenchman: {
			const PopupHenchmanDefeated* popup = popupHenchmanDefeated.Get();
			return popup ? Shown(popup->closeButton.Get()) : nullptr;
		}
	}
	return nullptr;
}



// Leaves the pointer alone, so a step that hides an overlay without pointing at another calls
// HidePointer too.
void CampaignTutorial::ShowOverlay(Overlay overlay, bool shown)
{
	if(TutorialOverlay* object = OverlayOf(overlay)) {
		if(shown)
			object->Show();
		else
			object->Hide();
	}
}



void CampaignTutorial::Point(Overlay overlay, bool flipped)
{
	// Dressed with its control's own image, so the press shows on it.
	TutorialOverlay* shown = OverlayOf(overlay);
	PointAt(shown, flipped);
	if(shown)
		shown->Dress();
}



void CampaignTutorial::PointBattle()
{
	// The button is in the group popup: with the popup closed (a launch
	// short of energy, a game closed before its battle) it opens on the
	// group to fight, the run's current one or else the first not cleared.
	// Without a run there is no button to point at, and the view must not
	// cover the screen for nothing.
	PopupEnemyProgress* shown = popupEnemyProgress.Get();
	if(campaign && shown && !shown->GetObject()->ActiveInHierarchy()) {
		// The local reference keeps the run, and so the group taken from it, alive until the popup
		// has been opened.
		const std::shared_ptr<StageAttempt> run = Run();
		EnemyGroupTracker* group = run ? run->currentEnemyGroup.get() : nullptr;
		// With no current group and trackers cleared, open, open, the second is chosen. If all are
		// cleared, group stays null and the view is hidden.
		if(run && !group)
			for(const auto& each : run->enemyGroupTrackers)
				if(each && !each->Defeated()) {
					group = each.get();
					break;
				}
		if(!group) {
			DisableTutorialView();
			return;
		}
		campaign->OpenEnemyGroupPopup(group);
	}
	// Comes after the popup is opened, because Target finds the battle button only when it is
	// shown. A popup that was open already keeps the group it has.
	Point(Overlay::Battle);
	if(PopupEnemyProgress* popup = popupEnemyProgress.Get())
		Dress(Overlay::Battle, popup->BattleButtonImage());
}



void CampaignTutorial::Dress(Overlay overlay, engine::Image* image)
{
	if(TutorialOverlay* object = OverlayOf(overlay))
		object->Dress(image);
}



// With no next tutorial in the globals the chain simply ends and the current one is left as it is.
void CampaignTutorial::Chain(const Tutorial* next, int step)
{
	if(next)
		StartTutorial(next, step);
}



// The null test matters: with no tutorial running, a tutorial absent from the globals would
// otherwise compare equal to the current one.
bool CampaignTutorial::Is(const Tutorial* tutorial) const
{
	return tutorial && CurrentTutorial() == tutorial;
}



std::shared_ptr<StageAttempt> CampaignTutorial::Run() const
{
	// The screen's own copy: a completed stage's run is closed in the game
	// as the screen opens, while the screen still shows it.
	if(campaign && campaign->stageAttempt)
		return campaign->stageAttempt;
	// Used while the screen holds no run of its own; null when there is no game or it has no run
	// open.
	const GameController* game = Game();
	return game ? game->stageAttempt : nullptr;
}
