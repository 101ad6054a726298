/*
 * Guides the player through the tutorial steps that take place on Home. Attached lays overlays
 * over Home's buttons, and these must exist before a step can point at them. Start then resumes
 * the running tutorial or takes the next one from the order table, and PlayTutorialStep turns the
 * current tutorial and step into a pointer, a hidden view or an immediate advance. The daily tasks
 * tutorial also waits for popups: closing one schedules a check that moves on once none is shown.
 */
#include "game/tutorial/HomeTutorial.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "game/model/Item.h"
#include "game/model/GameController.h"
#include "game/model/Globals.h"
#include "game/model/Tutorial.h"
#include "game/tutorial/TutorialOverlay.h"
#include "game/ui/Home.h"
#include "game/ui/TutorialDailyTasks.h"

#include <algorithm>
#include <array>

namespace {
	using Entry = HomeTutorial::OrderEntry;
	// The position is the priority: StartFromOrder takes the first tutorial not yet completed. The
	// heroic chest entry ends the search while its key is missing, so an entry placed after it
	// would be held back too.
	constexpr std::array<Entry, 15> order = {{
		{&Globals::stageTutorial, 1},
		{&Globals::stageInfoTutorial, 0},
		{&Globals::firstCombatTutorial, 0},
		{&Globals::secondCombatTutorial, 0},
		{&Globals::armoryTutorial, 0},
		{&Globals::bossTutorial, 0},
		{&Globals::bossBattleTutorial, 0},
		{&Globals::basicChestTutorial, 0},
		{&Globals::premiumChestTutorial, 0},
		{&Globals::unlockHeroTutorial, 0, true},
		{&Globals::levelUpHeroTutorial, 0, true},
		{&Globals::marketTutorial, 0},
		{&Globals::inventoryTutorial, 1},
		{&Globals::dailyTasksTutorial, 0, true},
		{&Globals::heroicChestTutorial, 1, true, true},
	}};

	// The daily tasks tutorial's steps on Home.
	constexpr int claimStep = 2;
	// This step and waitStep both wait for the popups to close, and GoOnOnceClosed runs through
	// them in one go. They must stay next to each other, directly before continueStep.
	constexpr int afterClaimStep = 3;
	constexpr int waitStep = 4;
	constexpr int continueStep = 5;
	constexpr int chainStep = 6;
	// Where the second stage tutorial goes on, on the Campaign.
	constexpr int secondStageStart = 1;
	constexpr const char* popupsCheck = "DailyTasksPopupsClosed";

	bool Completed(const GameController& game, const Tutorial* tutorial)
	{
		return std::find(game.completedTutorials.begin(), game.completedTutorials.end(), tutorial)
			!= game.completedTutorials.end();
	}
}



std::span<const HomeTutorial::OrderEntry> HomeTutorial::Order()
{
	return order;
}



void HomeTutorial::Attached(BaseState& screen)
{
	// On a screen that is not Home this stays null and no overlays are made; DailyTasks and
	// PopupShown allow for that.
	home = dynamic_cast<Home*>(&screen);
	if(!home)
		return;
	Home& on = *home;
	// Wraps a button's action so that the screen load is requested first and the tutorial step
	// moves on after it, for the tutorials AdvanceIfHomeGoesOn accepts.
	const auto leave = [this](auto load) {
		return [this, load]() {
			load();
			AdvanceIfHomeGoesOn();
		};
	};
	MakeOverlay(campaignButton, TutorialOverlay::Find(on, "CampaignButton"), leave([&on] { on.LoadCampaign(); }),
		false);
	MakeOverlay(chestsButton, TutorialOverlay::Find(on, "ChestsButton"), leave([&on] { on.LoadGacha(); }), false);
	MakeOverlay(heroesButton, TutorialOverlay::Find(on, "HeroesButton"), leave([&on] { on.LoadRoster(); }), false);
	MakeOverlay(inventoryButton, TutorialOverlay::Find(on, "InventoryButton"), leave([&on] { on.LoadInventory(); }),
		false);
	MakeOverlay(marketButton, TutorialOverlay::Find(on, "MarketButton"), leave([this, &on] {
		// The shop is looked up when the button is pressed, not when the overlay is made.
		const GameController* game = Game();
		on.LoadShop(game && game->globals ? game->globals->defaultShop : nullptr);
	}), false);
	MakeOverlay(dailyTasksButton, TutorialOverlay::Find(on, "DailyTasksButton"), [&on] { on.OpenDailyTasksPopup(); });
	// The first listed task's claim button, wherever the popup's list has put it.
	MakeOverlay(dailyTasksClaimButton, [this]() -> engine::Object* {
		TutorialDailyTasks* tasks = DailyTasks();
		engine::Image* image = tasks ? tasks->ClaimButtonImage() : nullptr;
		return image ? image->GetObject() : nullptr;
	}, [this] { ClaimDailyTask(); });
	// A second overlay on the Campaign button, used by the daily tasks tutorial. Its press only
	// loads the Campaign and does not go through AdvanceIfHomeGoesOn.
	MakeOverlay(dailyTasksContinueButton, TutorialOverlay::Find(on, "CampaignButton"), [&on] { on.LoadCampaign(); });
}



void HomeTutorial::Start()
{
	TutorialController::Start();
	GameController* game = Game();
	if(!game || !game->globals)
		return;
	const Tutorial* running = CurrentTutorial();
	if(!running) {
		engine::Log::Info("Current Tutorial == Null");
		StartFromOrder();
		return;
	}
	int resumeAt = 0;
	if(running == game->globals->inventoryTutorial) {
		engine::Log::Info("Current Tutorial is Inventory Tutorial!");
		// PlayTutorialStep points at the inventory button at step 1 only; resuming at 0 would hide
		// the view instead.
		resumeAt = 1;
	}
	EnableTutorialView();
	PlayStepAt(resumeAt);
}



// Needs a game controller with globals, which Start has checked.
void HomeTutorial::StartFromOrder()
{
	GameController& game = *Game();
	const Globals& globals = *game.globals;
	for(const OrderEntry& entry : order) {
		const Tutorial* tutorial = globals.*entry.tutorial;
		if(!tutorial || Completed(game, tutorial))
			continue;
		// This ends the search instead of skipping the entry, so without a key the view is hidden
		// below.
		if(entry.needsHeroicKey && (!globals.heroicChestKey || game.GetItemQuantity(globals.heroicChestKey) < 1))
			break;
		if(tutorial == globals.inventoryTutorial) {
			engine::Log::Info("Next Tutorial is Inventory Tutorial!");
			EnableTutorialView();
			StartTutorial(tutorial, entry.startIndex);
			return;
		}
		StartTutorial(tutorial, entry.startIndex);
		EnableTutorialView();
		// The step is played after the view is enabled, so what it does to the pointer and view
		// comes last.
		if(entry.playAgain)
			PlayTutorialStep();
		return;
	}
	DisableTutorialView();
}



void HomeTutorial::PlayTutorialStep()
{
	TutorialController::PlayTutorialStep();
	engine::Log::Info("Home PlayTutorialStep");
	const GameController* game = Game();
	const Tutorial* tutorial = CurrentTutorial();
	if(!game || !game->globals || !tutorial)
		return;
	// The tutorial is not null from here on, so a Globals field left null matches none of the
	// branches.
	const Globals& globals = *game->globals;
	const int step = CurrentTutorialStep();
	if(tutorial == globals.stageTutorial) {
		if(step == 0) {
			AdvanceAtOnce();
			HidePointer();
		}
		else if(step == 1)
			HidePointer();
		else if(step == 4) {
			engine::Log::Info("Step = 2");
			PointAt(Overlay(campaignButton));
		}
		else if(step > 4) {
			// On its way to the Campaign: nothing of Home's is left to press.
			HidePointer();
			if(TutorialOverlay* overlay = Overlay(campaignButton))
				overlay->Hide();
			DisableTutorialView();
		}
	}
	else if(tutorial == globals.stageInfoTutorial || tutorial == globals.firstCombatTutorial
		|| tutorial == globals.secondCombatTutorial || tutorial == globals.armoryTutorial
		|| tutorial == globals.bossTutorial || tutorial == globals.bossBattleTutorial) {
		// The step is not looked at: each of these tutorials just leads to the Campaign.
		DisableTutorialButton();
		PointAt(Overlay(campaignButton));
	}
	else if(tutorial == globals.basicChestTutorial) {
		if(step == 0)
			PointAt(Overlay(chestsButton));
		else if(step == 1)
			DisableTutorialView();
	}
	else if(tutorial == globals.premiumChestTutorial) {
		if(step == 0)
			PointAt(Overlay(chestsButton));
	}
	else if(tutorial == globals.unlockHeroTutorial || tutorial == globals.levelUpHeroTutorial)
		PointAt(Overlay(heroesButton));
	else if(tutorial == globals.marketTutorial)
		PointAt(Overlay(marketButton), true);
	else if(tutorial == globals.inventoryTutorial) {
		if(step == 1)
			PointAt(Overlay(inventoryButton));
		else
			DisableTutorialView();
	}
	else if(tutorial == globals.dailyTasksTutorial) {
		TutorialOverlay* claim = Overlay(dailyTasksClaimButton);
		if(step == 0)
			AdvanceAtOnce();
		else if(step == 1)
			PointAt(Overlay(dailyTasksButton), true);
		else if(step == claimStep) {
			if(TutorialOverlay* tasks = Overlay(dailyTasksButton))
				tasks->Hide();
			// Called while steps are still to come: OnPopupClosed and the later steps need this
			// tutorial to remain the current one afterwards.
			CompleteTutorial();
			TutorialDailyTasks* popup = DailyTasks();
			engine::Image* image = popup ? popup->ClaimButtonImage() : nullptr;
			if(claim && image && image->GetObject()->ActiveInHierarchy()) {
				claim->Show();
				claim->Dress(image);
				PointAt(claim);
			}
			else {
				// Every task claimed already: no claim button to point at, and
				// the view must not stay over the popup with nothing to press.
				AdvanceAtOnce();
			}
		}
		else if(step == afterClaimStep) {
			// Undoes what the claim step put on the overlay. With the view hidden as well, the
			// player can close the popup.
			if(claim) {
				claim->ClearDressing();
				claim->Hide();
			}
			HidePointer();
			DisableTutorialView();
			// Goes on by itself should nothing be open to close.
			Invoke(popupsCheck, 0.f, [this] { GoOnOnceClosed(); }, engine::TimeMode::Unscaled);
		}
		else if(step == continueStep) {
			// The view was hidden after the claim and has to come back before the pointer can be
			// followed.
			EnableTutorialView();
			PointAt(Overlay(dailyTasksContinueButton));
		}
		else if(step == chainStep) {
			if(TutorialOverlay* next = Overlay(dailyTasksContinueButton))
				next->Hide();
			// Starting past step 0 skips the Campaign pointer that Home shows for that tutorial.
			StartTutorial(globals.secondStageTutorial, secondStageStart);
		}
		else if(step > chainStep)
			DisableTutorialView();
	}
	else if(tutorial == globals.secondStageTutorial) {
		// Met when Start resumes this tutorial at 0; chained from the daily tasks it begins later
		// and Home draws nothing.
		if(step == 0)
			PointAt(Overlay(campaignButton));
	}
	else if(tutorial == globals.heroicChestTutorial) {
		// Step 1, where the order table starts this tutorial, leaves pointer and view as they are.
		if(step == 2)
			PointAt(Overlay(chestsButton));
		else if(step != 1)
			DisableTutorialView();
	}
}



void HomeTutorial::ClaimDailyTask()
{
	if(TutorialDailyTasks* tasks = DailyTasks())
		tasks->TutorialClaimTask();
}



// Searched anew on each call, because the popup may have been closed or replaced since. Null
// without a Home, a popup or a living component.
TutorialDailyTasks* HomeTutorial::DailyTasks() const
{
	engine::Object* popup = home ? home->dailyTasksPopupInstance.Get() : nullptr;
	if(!popup)
		return nullptr;
	for(const auto& component : popup->Components())
		if(auto* tasks = dynamic_cast<TutorialDailyTasks*>(component.get()); tasks && component->Alive())
			return tasks;
	return nullptr;
}



void HomeTutorial::OnEnable()
{
	subscriptions += EventManager::OnPopupClosed.Subscribe(this, &HomeTutorial::OnPopupClosed);
}



void HomeTutorial::OnDisable()
{
	// Pairs with OnEnable, so a disabled controller does not react to closing popups.
	subscriptions.DisconnectAll();
}



void HomeTutorial::OnPopupClosed()
{
	const GameController* game = Game();
	if(!game || !game->globals || CurrentTutorial() != game->globals->dailyTasksTutorial)
		return;
	// Closings at other steps are ignored, so they cannot push the tutorial ahead.
	const int step = CurrentTutorialStep();
	if(step != afterClaimStep && step != waitStep)
		return;
	// Looked at in the next frame: a popup the closing lets out of the
	// queue (the claim's level-up) is shown by then.
	Invoke(popupsCheck, 0.f, [this] { GoOnOnceClosed(); }, engine::TimeMode::Unscaled);
}



void HomeTutorial::GoOnOnceClosed()
{
	const GameController* game = Game();
	// Everything is tested again because the state may have changed since the check was scheduled.
	// If a popup is still shown, nothing happens until the next closing.
	if(!game || !game->globals || CurrentTutorial() != game->globals->dailyTasksTutorial || PopupShown())
		return;
	// From step 3 this passes 4 and stops at 5. It relies on NextTutorialStep changing the step,
	// or the loop would not end.
	while(CurrentTutorialStep() == afterClaimStep || CurrentTutorialStep() == waitStep)
		NextTutorialStep();
}



bool HomeTutorial::PopupShown() const
{
	// Without a Home nothing counts as open.
	if(!home)
		return false;
	// The dim panels come and go with the popups; they are not popups.
	const engine::Object* panel = home->Instance(SharedObject::PopupPanel).Get();
	const engine::Object* settingsPanel = home->settingsPopupPanel.Get();
	for(const engine::Handle<engine::Object>& layer : {home->popupsTransform, home->settingsPopupTransform})
		if(const engine::Object* popups = layer.Get())
			for(const auto& child : popups->Children())
				if(child.get() != panel && child.get() != settingsPanel && child->ActiveSelf() && !child->Destroyed())
					return true;
	return false;
}



void HomeTutorial::AdvanceIfHomeGoesOn()
{
	const GameController* game = Game();
	const Tutorial* tutorial = CurrentTutorial();
	// These two have a further step on Home after their button is pressed, one that clears the
	// view. Other tutorials keep their step here.
	if(game && game->globals && tutorial
		&& (tutorial == game->globals->stageTutorial || tutorial == game->globals->basicChestTutorial))
		NextTutorialStep();
}
