// The daily tasks popup, opened from Home: today's tasks, each a row with
// its progress, rewards and claim button, listed unclaimed before claimed
// and, within each, complete before in progress; and the time left until the
// daily refresh replaces them. The list is rebuilt whenever the popup opens,
// a task is claimed (the claimed one moves to the end) and the tasks are
// recreated at midnight.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/InitializedWith.h"
#include "game/ui/Popup.h"
#include "game/ui/TutorialDailyTasks.h"

#include <memory>

namespace engine {
class Image;
class Object;
class ScrollRect;
}
class LocaleObject;
class Quest;
class QuestTracker;

class PopupDailyTasks : public Popup, public InitializedWith<>, public TutorialDailyTasks {
public:
	// Seconds of game time between refreshes of the countdown.
	static constexpr float countdownPeriod = 0.5f;

	// Engine hooks: while shown the popup follows the claims and the
	// recreation of the tasks.
	void OnEnable() override;
	void OnDisable() override;

	// Sort today's tasks, fill the rows, scroll to the top and start the countdown.
	void Initialize() override;
	// The first row's claim button picture and its claim, for the tutorial;
	// the claim is refused, as any, unless that task is complete.
	engine::Image* ClaimButtonImage() const override;
	void TutorialClaimTask() override;

	// The order of the list: unclaimed first, then complete first.
	static bool ListedBefore(const QuestTracker& first, const QuestTracker& second);

	// Build the popup under a parent, hidden, with one row per daily task of the pack.
	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<engine::Object> questEntriesTransform;
	engine::Handle<engine::ScrollRect> questScroll;
	engine::Handle<LocaleObject> remainingTimeText;
	ObjectPooler questEntries;

private:
	void OnQuestCompleted(const Quest* quest);
	void UpdateCountdown();
	engine::Task<> Countdown();

	engine::ConnectionList subscriptions;
	bool counting = false;
};
