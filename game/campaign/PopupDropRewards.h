// The run's unopened loot: every container collected so far, the best
// first, appearing one after another; they open when the stage is completed.
// A run without loot says so.
#pragma once

#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/Popup.h"

#include <memory>

namespace engine {
class Object;
class ScrollRect;
}
class StageAttempt;

class PopupDropRewards : public Popup {
public:
	static constexpr int entrySlots = 50;
	static constexpr float entryStep = 0.025f;

	// Fill with a run; none shows nothing.
	void Initialize(std::shared_ptr<StageAttempt> newStageAttempt);

	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<engine::Object> noLootText;
	engine::Handle<engine::ScrollRect> scroll;
	ObjectPooler dropRewardEntries;
	std::shared_ptr<StageAttempt> stageAttempt;

private:
	engine::Task<> ShowLootEntries();
	engine::SequenceHandle lootSequence;
};
