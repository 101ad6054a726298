// The tutorial driver of the Campaign screen. It carries the Campaign's part
// of the first tutorials: the first stage and its team, the first enemy
// group and its battle, the battle button again for the first and second
// battles, the armory marker, the cleared group and the boss, the stage
// completed after the boss battle and the way home to the chests, the second
// stage with a team of three, and the stage condition.
//
// On opening it resumes the tutorial that runs (from Home or from a battle)
// at a fixed step, or starts the next one the Campaign owns; its overlays are
// copies of the screen's controls that do what the control does and move the
// tutorial on.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/tutorial/TutorialController.h"

#include <array>
#include <memory>

namespace engine {
class Image;
class Object;
}
class BaseState;
class Campaign;
class Globals;
class PlayerState;
class PopupEnemyProgress;
class PopupHenchmanDefeated;
class Stage;
class StageAttempt;
class Tutorial;

class CampaignTutorial : public TutorialController {
public:
	// The controls the driver copies.
	enum class Overlay {
		SelectStage,
		Battle,
		FirstUnit,
		SecondUnit,
		ThirdUnit,
		StartStage,
		FirstEnemy,
		BossEnemy,
		SecondStageEnemy,
		ArmoryEnemy,
		CompleteStage,
		Home,
		CloseHenchman,
	};
	static constexpr int overlayCount = 13;

	// What the driver does on opening, from the running tutorial, the
	// completed ones, the screen's run and the player's current stage.
	enum class View { Unchanged, Show, Hide };
	struct Resume {
		// The tutorial to start (start true) or to play at the step (start false); none: no step.
		const Tutorial* tutorial = nullptr;
		int step = 0;
		bool start = false;
		View view = View::Hide;
	};
	static Resume ResumeFor(const Globals& globals, const PlayerState& player, const Tutorial* running,
		const StageAttempt* run, const Stage* currentStage);

	// Whether a battle launched while this tutorial runs is one the
	// tutorials guide, so that it does not count as lost until it is won.
	static bool GuidesBattle(const Globals& globals, const Tutorial* running);

	// Handed over by the screen when it is made.
	Campaign* campaign = nullptr;
	engine::Handle<PopupEnemyProgress> popupEnemyProgress;
	engine::Handle<PopupHenchmanDefeated> popupHenchmanDefeated;

	void PlayTutorialStep() override;
	// Presses the group popup's battle button; for the boss tutorial, its
	// end and the boss battle's tutorial from its first step.
	void StartBattle();
	// Any popup closing: the boss tutorial for a player who has not had it,
	// while the driver plays nothing.
	void OnPopupClosed();
	void CloseHenchmanPopup();
	// An overlay's press: the control's action, then the next step where
	// the step waits for it.
	void Press(Overlay overlay);

	TutorialOverlay* OverlayOf(Overlay overlay) const;
	engine::Object* OverlayObject(Overlay overlay) const;
	// The real control an overlay copies, or none while it is not there.
	engine::Object* Target(Overlay overlay) const;

protected:
	void Attached(BaseState& screen) override;
	void OnEnable() override;
	void OnDisable() override;
	void Start() override;

private:
	// What an overlay's press does; true when the control acted, and the
	// tutorial moves on.
	bool Act(Overlay overlay);
	void ShowOverlay(Overlay overlay, bool shown);
	void Point(Overlay overlay, bool flipped = false);
	void PointBattle();
	void Dress(Overlay overlay, engine::Image* image);
	void Chain(const Tutorial* next, int step);
	bool Is(const Tutorial* tutorial) const;
	std::shared_ptr<StageAttempt> Run() const;

	std::array<engine::Handle<TutorialOverlay>, overlayCount> overlays;
	engine::ConnectionList subscriptions;
};
