// One row of the daily tasks popup: the task's description, its progress as
// a bar and as "done of target", up to three rewards, and a claim button that
// is usable exactly when the task is complete and not yet claimed; once
// claimed the button gives way to a claimed mark. While shown it redraws on
// every change of any quest.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"

#include <memory>

namespace engine {
class Button;
class Image;
class Object;
class Slider;
}
class LocaleObject;
class QuestTracker;

class QuestEntry : public engine::Behaviour {
public:
	// How many rewards a row shows.
	static constexpr int rewardSlots = 3;

	// Engine hooks: shown, the row follows every change of a quest.
	void OnEnable() override;
	void OnDisable() override;

	// Show a task.
	void Initialize(std::shared_ptr<QuestTracker> newQuestTracker);
	// Progress and the claim state.
	void UpdateUI();
	// The claim button: pays the task through the game model, which refuses
	// a task that is not complete or is claimed already.
	void ClaimReward();

	const std::shared_ptr<QuestTracker>& CurrentQuestTracker() const;
	// The claim button's picture, for the tutorial's pointer; none without one.
	engine::Image* ClaimButtonImage() const;

	// Build a row of the given width under a parent, hidden.
	static QuestEntry* Build(engine::Object* parent, float width);
	static constexpr float height = 250.f;

public:
	engine::Handle<engine::Object> itemEntryTransform;
	engine::Handle<engine::Slider> progressBar;
	engine::Handle<LocaleObject> questText;
	engine::Handle<LocaleObject> progressText;
	engine::Handle<engine::Button> claimButton;
	engine::Handle<engine::Object> completeText;
	ObjectPooler rewardEntries;

private:
	std::shared_ptr<QuestTracker> questTracker;
	engine::Connection questUpdated;
};
