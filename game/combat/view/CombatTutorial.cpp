/*
 * Runs the battle tutorials as scripts of numbered steps. Attached builds an overlay copy of each
 * control the scripts use, and BattleStarted then hands over the battle and picks the script and
 * its first step. From there presses on the copies, battle events and short waits move the step,
 * and PlayTutorialStep turns the new step into pointing, hiding, freezing or closing the view. A
 * request to point is held until the player is planning and the control can be seen. If nothing
 * can be pressed for too long, Update lets the script move on by itself.
 */
#include "game/combat/view/CombatTutorial.h"

#include "game/combat/BattleState.h"
#include "game/combat/CombatController.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/EnemyController.h"
#include "game/combat/GridSpace.h"
#include "game/combat/PlayerController.h"
#include "game/combat/UnitController.h"
#include "game/combat/view/BattleSpeed.h"
#include "game/combat/view/BattleView.h"
#include "game/combat/view/TrayInput.h"
#include "game/model/Adventurer.h"
#include "game/model/CombatEnums.h"
#include "game/model/Content.h"
#include "game/model/EventManager.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/StageAttempt.h"
#include "game/model/Tutorial.h"
#include "game/ui/BaseState.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace {
	// Steps of the first battle's script the battle's events and the
	// fallback lead to.
	constexpr int roundTwoStep = 17;
	// From here the tutorial view is closed and the player fights on unaided until an enemy falls.
	constexpr int aloneStep = 29;
	constexpr int enemyDownStep = 30;
	constexpr int battleWonStep = 32;
	constexpr int lastStep = 33;
	// The other scripts' steps the end of the battle leads to.
	constexpr int secondBattleWonStep = 13;
	// This step itself points at the continue button, while in the first script the pointing
	// starts only after lastStep.
	constexpr int secondLastStep = 14;
	constexpr int bossBattleWonStep = 9;

	// Decides whether a control can be seen and pressed. A move button still at zero scale covers
	// no area and so counts as hidden; an object without a rectangle is judged by its active state
	// alone.
	bool Visible(const engine::Object* object)
	{
		if(!object || !object->ActiveInHierarchy())
			return false;
		const engine::RectTransform* rect = engine::RectTransform::Of(object);
		if(!rect)
			return true;
		const engine::RectF area = rect->WorldRect();
		return area.w > 1.f && area.h > 1.f;
	}
}

// Runs before there is a battle, so each action and each control lookup tests view or input when
// it is called, not here.
void CombatTutorial::Attached(BaseState& screen)
{
	TutorialController::Attached(screen);
	// Each copy finds its control anew every frame: the battle is built after
	// the screen, and units move between spaces.
	auto control = [this](auto find) {
		// The inner function copies find, so it stays usable after Attached has returned. Until
		// BattleStarted sets the view it gives null.
		return [this, find]() -> engine::Object* { return view ? find(*view) : nullptr; };
	};
	for(int i = 0; i < 4; ++i)
		MakeOverlay(DieName(i), control([i](BattleView& shown) { return shown.DieControl(i); }), [this, i]() {
			if(input)
				input->SelectDie(i);
		});
	MakeOverlay(rerollName, control([](BattleView& shown) { return shown.RerollControl(); }), [this]() {
		// Does what the tray's own reroll button does, including the UI update, because the press
		// lands on the copy and not on that button.
		if(input && input->Reroll())
			CombatEventManager::UpdateUI();
	});
	MakeOverlay(fightName, control([](BattleView& shown) { return shown.ConfirmControl(); }), [this]() {
		if(input)
			input->Confirm();
	});
	// The hero is looked up by place at each press and each frame, so the copy follows whoever
	// stands there now.
	MakeOverlay(topBackHeroName, [this]() { return HeroControl(Row::Top, Column::Back); }, [this]() {
		if(view)
			view->TapUnit(HeroAt(Row::Top, Column::Back));
	});
	MakeOverlay(topFrontHeroName, [this]() { return HeroControl(Row::Top, Column::Front); }, [this]() {
		if(view)
			view->TapUnit(HeroAt(Row::Top, Column::Front));
	});
	MakeOverlay(frontMoveName, control([](BattleView& shown) { return shown.MoveControl(MoveType::Front); }),
		[this]() {
			if(input)
				input->TutorialFrontMove();
		});
	MakeOverlay(backMoveName, control([](BattleView& shown) { return shown.MoveControl(MoveType::Back); }),
		[this]() {
			if(input)
				input->TutorialBackMove();
		});
	MakeOverlay(initiativeName, control([](BattleView& shown) { return shown.InitiativeControl(); }), [this]() {
		if(view)
			view->ShowInitiativeTooltip();
	});
	// Leaving the battle: the next screen's driver goes on.
	MakeOverlay(completeBattleName, control([](BattleView& shown) { return shown.ContinueControl(); }),
		[this]() {
			if(view)
				view->ContinueVictory();
		}, false);
	// The details open on a held press, counted in battle time; a tap does
	// nothing. The press goes to an area over the whole copy, so that the
	// copy's own press (which would hide it) never fires.
	TutorialOverlay* details = MakeOverlay(unitInfoName, [this]() {
		UnitController* prince = PrinceUnit();
		return view && prince ? view->UnitControl(prince) : nullptr;
	}, {}, false);
	engine::RectTransform* hold = engine::RectTransform::Create("Hold", details->GetObject());
	hold->Stretch();
	auto* holdImage = hold->GetObject()->AddComponent<engine::Image>();
	// Fully transparent, so the area is there only to catch the press.
	holdImage->color = {1.f, 1.f, 1.f, 0.f};
	auto* press = hold->GetObject()->AddComponent<engine::PointerHandler>();
	press->holdTime = -1.f;
	// These handlers only mark the start and end of the press; Update measures how long it lasts.
	// They are not added to subscriptions, so OnDisable does not disconnect them.
	press->onPress.Subscribe([this](const engine::PointerEventData&) { OnPress(); }).Release();
	press->onRelease.Subscribe([this](const engine::PointerEventData&) { OnRelease(); }).Release();

	// The arrow that sweeps over the dice; its picture comes with the battle.
	engine::RectTransform* arrow = engine::RectTransform::Create(pointerArrowName, overlaysTransform);
	arrow->sizeDelta = {110.f, 110.f};
	// Its tip is its bottom edge.
	arrow->pivot = {0.5f, 1.f};
	auto* image = arrow->GetObject()->AddComponent<engine::Image>();
	image->raycastTarget = false;
	arrow->GetObject()->AddComponent<engine::CanvasGroup>();
	// Runs on unscaled time, so the arrow fades in at the same speed whatever the battle's speed
	// is.
	arrow->GetObject()->AddComponent<engine::Tween>(engine::TweenSettings::Fade("fadein", 0.f, 1.f, 0.25f)
		.WithTime(engine::TimeMode::Unscaled));
	pointerArrow = arrow->GetObject();
	pointerArrow->SetActive(false);
}

// Hands over the battle and chooses where the script begins. Attached must have run first, since
// the steps played here look up its overlays.
void CombatTutorial::BattleStarted(BattleView* newView, TrayInput* newInput, CombatController* newCombat,
	const std::filesystem::path& contentFolder)
{
	view = newView;
	input = newInput;
	combat = newCombat;
	// The hand goes to a tray control as soon as the planning takes taps.
	if(input)
		subscriptions += input->onChanged.Subscribe([this]() { PointIfPlanning(); });
	if(pointerArrow)
		if(auto* image = pointerArrow->GetComponent<engine::Image>())
			image->SetSprite(contentFolder / "art/battle/tutorial_arrow.svg", 110, 110);
	GameController* game = Game();
	// Without the game, the view or the battle no script can run, so the tutorial view is closed.
	if(!game || !view || !combat) {
		DisableTutorialView();
		return;
	}
	const Globals& globals = game->GetContent().globals;
	const Tutorial* running = game->currentTutorial;
	SetCurrentTutorial(running);
	const auto& done = game->completedTutorials;
	// With no tutorial running, the first battle's script starts by itself, but only if it is not
	// yet among the completed ones.
	if(!running && globals.firstCombatTutorial
		&& std::find(done.begin(), done.end(), globals.firstCombatTutorial) == done.end()) {
		engine::Log::Info("Combat Tutorial = null");
		EnableTutorialView();
		StartTutorial(globals.firstCombatTutorial, 1);
	}
	else if(running && running == globals.firstCombatTutorial) {
		engine::Log::Info("Combat Tutorial = firstCombatTutorial");
		EnableTutorialView();
		PlayStepAt(0);
	}
	else if(running && running == globals.secondCombatTutorial) {
		EnableTutorialView();
		PlayStepAt(0);
	}
	else if(running && running == globals.bossBattleTutorial) {
		EnableTutorialView();
		// The boss scripts enter part of the way through, here at step 3, which advances at once,
		// and below at step 4, which points at the initiative.
		PlayStepAt(3);
	}
	else if(running && running == globals.bossTutorial) {
		EnableTutorialView();
		PlayStepAt(4);
	}
	else {
		DisableTutorialView();
		return;
	}
	// Reached only when one of the scripts has started; the last branch returns before it, so an
	// ordinary battle keeps its pause.
	view->LockPause();
}

void CombatTutorial::Start()
{
	// The battle screen starts the script once its battle is built.
	TutorialController::Start();
}

void CombatTutorial::OnEnable()
{
	TutorialController::OnEnable();
	// These events outlive the screen, so each subscription is collected for OnDisable to
	// disconnect.
	subscriptions += CombatEventManager::OnActionsRolled.Subscribe(this, &CombatTutorial::OnActionsRolled);
	subscriptions += CombatEventManager::OnPersistentEffectApplied.Subscribe(this,
		&CombatTutorial::OnPersistentEffectApplied);
	subscriptions += CombatEventManager::OnUnitMoved.Subscribe(this, &CombatTutorial::OnUnitMoved);
	subscriptions += CombatEventManager::OnEnemyDefeated.Subscribe(this, &CombatTutorial::OnEnemyDefeated);
	subscriptions += EventManager::OnBattleCompleted.Subscribe(this, &CombatTutorial::OnBattleCompleted);
}

void CombatTutorial::OnDisable()
{
	subscriptions.DisconnectAll();
	// No later screen may run frozen.
	GetEngine().GetTime().SetTimeScale(1.f);
	frozen = false;
	TutorialController::OnDisable();
}

void CombatTutorial::Update()
{
	// The base update runs first. What follows has an order too: the press, the waiting hand, the
	// lost battle, and last the check for a script that is stuck.
	TutorialController::Update();
	if(unitPressed) {
		unitPressedDuration += GetEngine().GetTime().DeltaTime();
		if(unitPressedDuration >= longPress) {
			// Clears the press first, so one long press opens the details only once, even if the
			// finger stays down.
			OnRelease();
			GameController* game = Game();
			OpenUnitInfo(game ? game->GetContent().globals.combatTutorialPrince : nullptr);
			Hide(unitInfoName);
			NextTutorialStep();
		}
	}
	// Asked every frame besides the input's own change event, because a control can become visible
	// without the input changing.
	PointIfPlanning();
	// A lost battle shows its own popup: nothing of the tutorial may cover it.
	if(CurrentTutorial() && combat && combat->Outcome() == BattleOutcome::Lost) {
		// Tested so that the view is released once and not in each frame after the defeat.
		if(tutorialView && tutorialView->ActiveSelf())
			Release();
		return;
	}
	// A control that appears as the planning begins (a move growing in) is
	// given a moment before the script gives it up.
	if(!Blocked())
		blockedFor = 0.f;
	else if((blockedFor += GetEngine().GetTime().UnscaledDeltaTime()) >= unblockAfter) {
		// Reset before moving on, so the next step gets the full wait as well.
		blockedFor = 0.f;
		Unblock();
	}
}

void CombatTutorial::OnPress()
{
	unitPressed = true;
}

void CombatTutorial::OnRelease()
{
	// Clearing the time here means the next press starts from 0; two short presses never add up to
	// a long one.
	unitPressedDuration = 0.f;
	unitPressed = false;
}

// Opens the details of the first enemy made from this adventurer. Unlike PrinceUnit it does not
// ask whether the unit is alive.
void CombatTutorial::OpenUnitInfo(const Adventurer* adventurer)
{
	if(!view || !combat || !adventurer)
		return;
	for(UnitController* unit : combat->Battle().enemyController->unitControllers)
		if(unit && unit->GetAdventurer() == adventurer) {
			view->OpenUnitInfo(unit);
			return;
		}
}

bool CombatTutorial::Frozen() const
{
	return frozen;
}

bool CombatTutorial::SweepShown() const
{
	return pointerArrow && pointerArrow->ActiveSelf();
}

// Some steps wait for the dice to be thrown. In the first script, for example, step 16 ends with
// the second round's throw and leads to step 17, the start of round two. A throw at a step not
// named here changes nothing.
void CombatTutorial::OnActionsRolled()
{
	const int step = CurrentTutorialStep();
	const Globals* globals = GameGlobals();
	if(!globals || !CurrentTutorial())
		return;
	if((Is(globals->firstCombatTutorial) && (step == 0 || step == 16))
		|| (Is(globals->secondCombatTutorial) && (step == 0 || step == 4 || step == 9))
		|| (Is(globals->bossBattleTutorial) && step == 10))
		NextTutorialStep();
}

void CombatTutorial::OnPersistentEffectApplied(const PersistentEffect* persistentEffect)
{
	if(!FirstCombat() || !persistentEffect)
		return;
	// FirstCombat has already made sure that there is a game.
	const Globals& globals = Game()->GetContent().globals;
	const int step = CurrentTutorialStep();
	// Step and effect must match as a pair, so the right effect at the wrong step does not advance
	// the script.
	if((step == 12 && persistentEffect == globals.combatTutorialFirstEffect)
		|| (step == 14 && persistentEffect == globals.combatTutorialSecondEffect)
		|| (step == 27 && persistentEffect == globals.combatTutorialBlindEffect))
		NextTutorialStep();
}

void CombatTutorial::OnUnitMoved(UnitController*)
{
	// A move swaps two units, each reporting it: the script waits once.
	if(!CurrentTutorial() || CurrentTutorialStep() != 25 || moveWaiting.Running())
		return;
	moveWaiting = StartSequence(FollowMove(25));
}

engine::Task<> CombatTutorial::FollowMove(int step)
{
	co_await engine::Wait(moveWait);
	// Something else, such as a fallen enemy, may have moved the script during the wait; advancing
	// then would skip a step.
	if(CurrentTutorialStep() == step)
		NextTutorialStep();
}

void CombatTutorial::OnEnemyDefeated()
{
	// Jumps forward only: an enemy falling at step 18 leads straight to 30, while one falling at
	// step 30 or later leaves the script where it is.
	if(FirstCombat() && CurrentTutorialStep() < enemyDownStep)
		PlayStepAt(enemyDownStep);
}

// Winning skips whatever lines are left and goes to the step that wraps up the script. The boss
// script has no such step here and stays where it is.
void CombatTutorial::OnBattleCompleted()
{
	const Globals* globals = GameGlobals();
	if(!globals || !CurrentTutorial())
		return;
	if(Is(globals->firstCombatTutorial))
		PlayStepAt(battleWonStep);
	else if(Is(globals->secondCombatTutorial))
		PlayStepAt(secondBattleWonStep);
	else if(Is(globals->bossBattleTutorial))
		PlayStepAt(bossBattleWonStep);
}

void CombatTutorial::PlayTutorialStep()
{
	// The base goes first to show the step; the code below then adjusts the view, the button and
	// the hand for it.
	TutorialController::PlayTutorialStep();
	const Tutorial* tutorial = CurrentTutorial();
	const Globals* globals = GameGlobals();
	if(!tutorial || !globals)
		return;
	const int step = CurrentTutorialStep();
	if(tutorial == globals->firstCombatTutorial)
		PlayFirstCombat(step);
	else if(tutorial == globals->secondCombatTutorial)
		PlaySecondCombat(step);
	else if(tutorial == globals->bossTutorial)
		PlayBoss(step);
	else if(tutorial == globals->bossBattleTutorial)
		PlayBossBattle(step);
	else if(tutorial == globals->basicChestTutorial)
		DisableTutorialView();
}

// The steps come in a chain: a step that asks for a press points at a control, and the next one
// hides that copy again. A step inserted or removed must keep these pairs together and also move
// the step constants and the numbers in the event handlers.
void CombatTutorial::PlayFirstCombat(int step)
{
	switch(step) {
		case 0: AdvanceAtOnce(); break;
		case 1: HidePointer(); break;
		case 3:
			// The sweep is a loop of its own, so playing step 3 again must not start a second one
			// over it.
			if(!sweep.Running())
				sweep = StartSequence(CycleCombatDice());
			break;
		case 4:
			if(pointerArrow)
				pointerArrow->SetActive(false);
			break;
		case 6: PointWhenPlanning(DieName(1)); break;
		case 7: Hide(DieName(1)); PointWhenPlanning(DieName(2)); break;
		case 8: Hide(DieName(2)); PointWhenPlanning(rerollName); break;
		case 9: Hide(rerollName); HidePointer(); break;
		case 10: PointWhenPlanning(topBackHeroName); break;
		case 11: Hide(topBackHeroName); PointWhenPlanning(fightName); break;
		// The fight is on: with the button disabled only an event moves the script, an applied
		// effect at step 12 and a moved unit at step 25.
		case 12: case 25:
			Hide(fightName);
			HidePointer();
			DisableTutorialButton();
			break;
		// The battle stands still while the player reads, and the button is the way on.
		case 13: case 15: case 26: case 28:
			Freeze();
			EnableTutorialButton();
			break;
		// The battle runs again until the event these steps wait for: an effect at 14 and 27, the
		// next throw at 16.
		case 14: case 16: case 27:
			Resume();
			DisableTutorialButton();
			break;
		case 17: EnableTutorialButton(); break;
		case 18: PointWhenPlanning(DieName(0)); break;
		case 19: Hide(DieName(0)); PointWhenPlanning(DieName(3)); break;
		case 20: Hide(DieName(3)); PointWhenPlanning(rerollName); break;
		case 21: Hide(rerollName); PointWhenPlanning(topFrontHeroName); break;
		case 22: HidePointer(); Hide(topFrontHeroName); break;
		case 23: PointWhenPlanning(backMoveName); break;
		case 24: Hide(backMoveName); PointWhenPlanning(fightName); break;
		case 29: case 31:
			Resume();
			DisableTutorialView();
			break;
		// The view may have been closed since step 29, so it is opened again for the fallen enemy.
		case 30:
			Freeze();
			EnableTutorialView();
			break;
		case 32: {
			// The battle is won: whatever stood it still, the victory must come.
			Resume();
			CompleteTutorial();
			GameController* game = Game();
			const int tokens = game->GetContent().globals.combatTutorialTokens;
			// The tokens go to the stage attempt. Without one the step only logs a warning, and
			// the tutorial still counts as completed.
			if(!game->stageAttempt)
				engine::Log::Warning("No level attempt found! The tutorial's combat tokens are not granted");
			else if(tokens > 0) {
				game->stageAttempt->AddTokens(tokens);
				if(view)
					view->ShowTokensAdded(tokens);
			}
			EnableTutorialView();
			break;
		}
		default:
			// Step 33 needs nothing extra; from 34 on the hand waits for the continue button.
			if(step > lastStep)
				PointAtContinue(true);
			break;
	}
}

// The view closes at steps 4 and 9 while the next throw is awaited; OnActionsRolled then leads to
// 5 and 10, which open it again.
void CombatTutorial::PlaySecondCombat(int step)
{
	switch(step) {
		case 0: AdvanceAtOnce(); break;
		case 4: case 12: DisableTutorialView(); break;
		case 5: case 10: EnableTutorialView(); break;
		case 8: PointWhenPlanning(frontMoveName); break;
		case 9:
			Hide(frontMoveName);
			HidePointer();
			DisableTutorialView();
			break;
		case 13:
			// Lifts a freeze if there is one; otherwise the call does nothing.
			Resume();
			EnableTutorialView();
			CompleteTutorial();
			break;
		case secondLastStep: PointAtContinue(false); break;
		default:
			if(step > secondLastStep)
				DisableTutorialView();
			break;
	}
}

void CombatTutorial::PlayBoss(int step)
{
	switch(step) {
		case 0: AdvanceAtOnce(); break;
		case 4: PointWhenPlanning(initiativeName); break;
		case 5: Hide(initiativeName); HidePointer(); break;
		case 8: DisableTutorialView(); break;
		default:
			// Any step past 8 completes the script.
			if(step >= 9)
				CompleteTutorial();
			break;
	}
}

void CombatTutorial::PlayBossBattle(int step)
{
	switch(step) {
		case 0: case 3: AdvanceAtOnce(); break;
		// This press has to be held: Update opens the details and advances the script once
		// longPress has passed.
		case 7: PointWhenPlanning(unitInfoName); break;
		case 8: HidePointer(); Hide(unitInfoName); break;
		// Step 10 closes the view until the next throw, which leads to step 11, where it opens
		// again.
		case 10: case 14: DisableTutorialView(); break;
		case 11:
			EnableTutorialView();
			PointWhenPlanning(initiativeName);
			break;
		case 12: HidePointer(); Hide(initiativeName); break;
		default: break;
	}
}

void CombatTutorial::PointAtContinue(bool dressed)
{
	// Past the last line the view stays up, so that the continue is pressed
	// through the copy the hand points at, once the popup is there.
	EnableTutorialView();
	// The ordinary button is switched off, so that pressing on cannot move the script past the end
	// in place of the continue.
	DisableTutorialButton();
	// Later steps come here again; one wait at a time is enough.
	if(!continueWaiting.Running())
		continueWaiting = StartSequence(WaitForContinue(dressed));
}

engine::Task<> CombatTutorial::WaitForContinue(bool dressed)
{
	// The continue takes presses once the popup has shown what the win
	// brought; the copy waits for it too, so the reveal is not cut short.
	co_await engine::WaitUntil([this] {
		engine::Object* control = view ? view->ContinueControl() : nullptr;
		auto* button = control ? control->GetComponent<engine::Button>() : nullptr;
		// A view that is gone ends the wait as well, otherwise the sequence would never finish.
		return !view || (Visible(control) && button && button->Interactable());
	});
	TutorialOverlay* overlay = Overlay(completeBattleName);
	// The wait may have ended because the view went away, so it is tested again before use.
	if(!view || !overlay) {
		DisableTutorialView();
		co_return;
	}
	if(dressed)
		overlay->Dress(view->OkButtonImage());
	else
		overlay->ClearDressing();
	PointAt(overlay);
}

// Moves the arrow from die to die for as long as the first script stands at step 3.
engine::Task<> CombatTutorial::CycleCombatDice()
{
	if(!pointerArrow)
		co_return;
	// Over dice that show their faces.
	co_await engine::WaitUntil([this] { return CurrentTutorialStep() != 3 || (input && input->Planning()); });
	if(CurrentTutorialStep() != 3)
		co_return;
	pointerArrow->SetActive(true);
	bool first = true;
	// The loop ends only through the step check inside it. That check comes before each die, so
	// the arrow is gone at most one sweepStep after the script moves on.
	while(true)
		for(int i = 0; i < 4; ++i) {
			if(CurrentTutorialStep() != 3 || !FirstCombat()) {
				pointerArrow->SetActive(false);
				co_return;
			}
			// The first stop skips the restart, since the arrow has only just been switched on;
			// each later stop fades it in anew.
			if(!first)
				if(engine::TweenSystem* tweens = engine::TweenSystem::Current())
					tweens->Restart("fadein", pointerArrow);
			first = false;
			// The arrow stands above the die, its tip just over the die's top edge.
			engine::Object* die = view ? view->DieControl(i) : nullptr;
			engine::RectTransform* dieRect = die ? engine::RectTransform::Of(die) : nullptr;
			engine::RectTransform* arrowRect = engine::RectTransform::Of(pointerArrow);
			// If the die cannot be found the arrow stays where it was and the sweep keeps its
			// pace.
			if(dieRect && arrowRect) {
				const engine::RectF area = dieRect->WorldRect();
				// The y axis points down: for a die at x 100, y 1500 and 160 wide, the tip goes to
				// 180, 1490.
				arrowRect->SetWorldPosition(engine::Vec2{area.x + area.w * 0.5f, area.y - 10.f});
			}
			co_await engine::Wait(sweepStep);
		}
}

void CombatTutorial::Freeze()
{
	if(!view)
		return;
	// Remembers that the tutorial made this pause, which is what lets Resume leave other pauses
	// alone.
	frozen = true;
	view->Speed().PauseCombat();
}

void CombatTutorial::Resume()
{
	// Steps can call this freely: without a freeze of its own it returns and does not lift a pause
	// it did not make.
	if(!view || !frozen)
		return;
	frozen = false;
	view->Speed().UnpauseCombat();
}

void CombatTutorial::Show(const char* name)
{
	if(TutorialOverlay* overlay = Overlay(name))
		overlay->Show();
}

void CombatTutorial::Hide(const char* name)
{
	if(TutorialOverlay* overlay = Overlay(name))
		overlay->Hide();
}

void CombatTutorial::Point(const char* name)
{
	if(TutorialOverlay* overlay = Overlay(name))
		PointAt(overlay);
}

// Keeps one request at a time; a newer one replaces the older. The pointer to the name is stored,
// not a copy, so the name must be one that lives on, like the constants and DieName's results.
void CombatTutorial::PointWhenPlanning(const char* name)
{
	// The controls take taps only while the battle waits for the player's
	// planning (the first throw comes a moment after the battle opens): the
	// hand points once they do.
	waitingPoint = name;
	waitingStep = CurrentTutorialStep();
	PointIfPlanning();
}

void CombatTutorial::PointIfPlanning()
{
	if(!waitingPoint)
		return;
	// The script has moved on since the request, so the hand would point at the wrong control: the
	// request is dropped.
	if(CurrentTutorialStep() != waitingStep) {
		waitingPoint = nullptr;
		return;
	}
	TutorialOverlay* overlay = Overlay(waitingPoint);
	// Not ready yet: the request stays, and the next update or input change tries again.
	if(!overlay || !input || !input->Planning() || !Visible(overlay->target ? overlay->target() : nullptr))
		return;
	// Cleared once it is served, so the hand is not set again every frame.
	waitingPoint = nullptr;
	PointAt(overlay);
}

const char* CombatTutorial::DieName(int index)
{
	// The names count from 1 and the index from 0, so die 0 is "TutorialDie1". An index outside 0
	// to 3 is pulled to the nearest end. The strings are static, so the pointers can be kept.
	static constexpr const char* names[] = {"TutorialDie1", "TutorialDie2", "TutorialDie3", "TutorialDie4"};
	return names[std::clamp(index, 0, 3)];
}

UnitController* CombatTutorial::HeroAt(Row row, Column column) const
{
	if(!combat)
		return nullptr;
	// Fallen heroes and those without a space are passed over, so an empty place gives null.
	for(UnitController* unit : combat->Battle().playerController->unitControllers)
		if(unit && unit->alive && unit->gridSpace && unit->gridSpace->row == row
			&& unit->gridSpace->column == column)
			return unit;
	return nullptr;
}

engine::Object* CombatTutorial::HeroControl(Row row, Column column) const
{
	UnitController* hero = HeroAt(row, column);
	return view && hero ? view->UnitControl(hero) : nullptr;
}

UnitController* CombatTutorial::PrinceUnit() const
{
	GameController* game = Game();
	const Adventurer* prince = game ? game->GetContent().globals.combatTutorialPrince : nullptr;
	if(!combat || !prince)
		return nullptr;
	// The prince fights on the enemy's side in this battle, so he is looked for there, and only
	// while he is alive.
	for(UnitController* unit : combat->Battle().enemyController->unitControllers)
		if(unit && unit->alive && unit->GetAdventurer() == prince)
			return unit;
	return nullptr;
}

bool CombatTutorial::Pressable(const char* name) const
{
	TutorialOverlay* overlay = Overlay(name);
	// The copy must be shown and the control behind it visible; one without the other leaves the
	// player nothing to press.
	return overlay && overlay->Shown() && Visible(overlay->Target());
}

bool CombatTutorial::Blocked() const
{
	// Only while the battle waits for the player's planning: during the
	// fight the script waits for what the fight brings.
	if(!CurrentTutorial() || !input || !input->Planning() || !tutorialView || !tutorialView->ActiveInHierarchy())
		return false;
	// A working button is a way on, so the script is not stuck.
	if(tutorialButton && tutorialButton->Interactable())
		return false;
	for(const char* name : {DieName(0), DieName(1), DieName(2), DieName(3), rerollName, fightName, topBackHeroName,
			topFrontHeroName, unitInfoName, frontMoveName, backMoveName, initiativeName})
		if(Pressable(name))
			return false;
	return true;
}

// Chooses the gentlest way on: the next step if the hand was pointing or waiting to point, else
// the start of round two, else the steps where the player fights alone, and last of all closing
// the view. In the first script a stall at step 13 leads to 17, and one at step 22 to 29.
void CombatTutorial::Unblock()
{
	const int step = CurrentTutorialStep();
	engine::Log::Warning("The battle tutorial found nothing to press at step {}; it moves on", step);
	if(TutorialOverlay* pointed = PointedAt(); pointed || waitingPoint) {
		// The control it points at is not in this battle: the next step.
		if(pointed)
			pointed->Hide();
		HidePointer();
		waitingPoint = nullptr;
		NextTutorialStep();
		return;
	}
	if(FirstCombat() && step < roundTwoStep) {
		// Step 17 does not lift a freeze itself, so it is done here; step 29, used below, does its
		// own.
		Resume();
		PlayStepAt(roundTwoStep);
		return;
	}
	if(FirstCombat() && step < aloneStep) {
		PlayStepAt(aloneStep);
		return;
	}
	Release();
}

// Gives the battle back to the player: no freeze, hand, arrow or view. The script is not marked as
// completed.
void CombatTutorial::Release()
{
	Resume();
	HidePointer();
	if(pointerArrow)
		pointerArrow->SetActive(false);
	DisableTutorialView();
}

bool CombatTutorial::Is(const Tutorial* tutorial) const
{
	// A tutorial missing from the globals is null, and so is the current one when none runs;
	// without the first test the two would count as a match.
	return tutorial && CurrentTutorial() == tutorial;
}

bool CombatTutorial::FirstCombat() const
{
	GameController* game = Game();
	return game && Is(game->GetContent().globals.firstCombatTutorial);
}
