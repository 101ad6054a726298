// The stage browser's picture of a stage: its map art, bright for the
// current stage, greyed with a check mark for a completed one and greyed
// under a lock for one not reached yet.
#pragma once

#include "engine/render/Types.h"
#include "game/campaign/BackgroundController.h"

class Stage;

class StageEntry : public BackgroundController {
public:
	// Draw a stage's map art; nothing without a stage or background.
	void Initialize(const Stage* stage);
	using BackgroundController::Initialize;

	// The three states.
	void CurrentStage();
	void StageCompleted();
	void StageLocked();
	// Every image greyed.
	void DisableStageArt();

	// Build the art with its marks over a rectangle.
	static StageEntry* Build(engine::RectTransform* rect, engine::RectTransform* marks);

public:
	engine::Handle<engine::Object> lockIcon;
	engine::Handle<engine::Object> checkIcon;

private:
	void Tint(engine::Color color);
};
