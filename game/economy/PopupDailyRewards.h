// The daily login rewards, opened from Home: a calendar of the current set's
// days, five to a row, each with its reward, the claimed days checked and the
// day to claim highlighted; the claim button, usable while today's reward is
// not taken; and the time until the next daily refresh opens the next claim.
// Days advance only by claiming, so a day without a visit is not lost.
//
// The claim itself is the game model's (GameController::ClaimDailyReward),
// which pays at most once a day whatever is tapped; the popup follows the
// player's current set, refilling itself when the daily refresh replaces it
// while the popup is open.
#pragma once

#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/Popup.h"

#include <memory>

namespace engine {
class Button;
class Object;
class ScrollRect;
}
class DailyRewardEntry;
class DailyRewardsTracker;
class LocaleObject;

class PopupDailyRewards : public Popup, public InitializedWith<> {
public:
	// The calendar's grid: days per row, and the distance between rows.
	static constexpr int daysPerRow = 5;
	static constexpr float rowPitch = 190.f;
	// Seconds of game time before the first scroll (the layout takes its
	// size meanwhile), and between refreshes of the countdown.
	static constexpr float scrollDelay = 0.01f;
	static constexpr float countdownPeriod = 0.5f;

	void OnDisable() override;

	// Fill the calendar from the player's tracker and start the timer.
	void Initialize() override;
	// The claim button.
	void ClaimReward();
	// Scroll so that the row of a day (from 0) is in view.
	void MoveScroll(int rewardNum);
	// How far down the list the row of a day lies, held inside the part of
	// the list that the view can move over.
	static float ScrollOffset(int rewardNum, float viewHeight, float listHeight);

	// Build the popup under a parent, hidden.
	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<engine::ScrollRect> dailyRewardsScroll;
	engine::Handle<engine::Object> dailyRewardsTransform;
	engine::Handle<engine::Button> claimButton;
	engine::Handle<LocaleObject> remainingTimeText;
	ObjectPooler dailyRewardEntries;
	std::shared_ptr<DailyRewardsTracker> dailyRewardsTracker;
	engine::Handle<DailyRewardEntry> currentDailyRewardsEntry;

private:
	// The calendar and the button from the tracker; the day to scroll to.
	int Fill();
	void UpdateCountdown();
	engine::Task<> Timer(int rewardNum);

	bool timing = false;
	// What the calendar was filled from, to notice the refresh.
	bool filledCollected = false;
	int filledDay = 0;
};
