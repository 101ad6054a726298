// The Home screen's tutorial driver. Home is where tutorials begin: opening
// it with no tutorial running starts the first of a fixed order the player
// has not completed; with one running it points at the Home button that leads
// to where that tutorial goes on. It also plays the daily tasks tutorial on
// Home from start to end and chains it to the second stage tutorial.
//
// The daily tasks tutorial moves on from the claim only once the daily tasks
// popup and whatever the claim brought up (a level-up) have all closed, so it
// reaches its last steps however many popups the claim opens, and no other
// popup closing on Home moves it.
#pragma once

#include "engine/core/Event.h"
#include "game/tutorial/TutorialController.h"

#include <span>

class Globals;
class Home;
class TutorialDailyTasks;

class HomeTutorial : public TutorialController {
public:
	// One row of the order.
	struct OrderEntry {
		const Tutorial* Globals::*tutorial;
		int startIndex;
		// Play the first step again at once after starting.
		bool playAgain = false;
		// Offered only while the player holds a heroic chest key.
		bool needsHeroicKey = false;
	};
	static std::span<const OrderEntry> Order();

	void PlayTutorialStep() override;
	// The claim overlay's press: the first listed task's claim.
	void ClaimDailyTask();
	// The daily tasks popup of the screen, or null.
	TutorialDailyTasks* DailyTasks() const;

	// The overlays, by name.
	static constexpr const char* campaignButton = "CampaignOverlay";
	static constexpr const char* chestsButton = "ChestsOverlay";
	static constexpr const char* heroesButton = "HeroesOverlay";
	static constexpr const char* inventoryButton = "InventoryOverlay";
	static constexpr const char* marketButton = "MarketOverlay";
	static constexpr const char* dailyTasksButton = "DailyTasksOverlay";
	static constexpr const char* dailyTasksClaimButton = "DailyTasksClaimOverlay";
	static constexpr const char* dailyTasksContinueButton = "DailyTasksContinueOverlay";

protected:
	void Attached(BaseState& screen) override;
	void Start() override;
	void OnEnable() override;
	void OnDisable() override;

private:
	void StartFromOrder();
	void OnPopupClosed();
	// After the claim: on to the line that leads on once every popup is closed.
	void GoOnOnceClosed();
	bool PopupShown() const;
	// Leaving for another screen moves the tutorial on only where Home's
	// table still has a step for it.
	void AdvanceIfHomeGoesOn();

	Home* home = nullptr;
	engine::ConnectionList subscriptions;
};
