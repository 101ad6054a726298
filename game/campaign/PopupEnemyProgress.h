// The enemy-group popup of the stage-run map: which group it is (its number,
// or the boss), the boss's portrait, the group's power and the energy a
// battle costs, the enemies of its next battle, the rewards every won battle
// gives, the battles won so far, and the battle button, locked while another
// group is being fought and off for a cleared group. The button raises
// EventManager::StartBattle, which the Campaign answers.
#pragma once

#include "engine/core/Handle.h"
#include "game/model/ObjectPooler.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
class Image;
class Object;
class Slider;
}
class EnemyGroupTracker;
class LocaleObject;
class StageAttempt;

class PopupEnemyProgress : public Popup {
public:
	static constexpr int enemySlots = 4;
	static constexpr int rewardSlots = 4;

	// Fill with a group of a run; none hides the lists only.
	void Initialize(EnemyGroupTracker* newEnemyGroupTracker, const StageAttempt* newStageAttempt);
	// The battle button: once pressed it stays off until the popup is filled
	// again. Only a filled popup whose button is on starts a battle, whoever
	// asks (the tutorial's overlay presses it too).
	void StartBattle();
	// What draws the battle button, for the tutorial's copy of it; none
	// without a button.
	engine::Image* BattleButtonImage() const;

	static engine::Object* Build(engine::Object* parent);

public:
	engine::Handle<engine::Image> bossPortrait;
	engine::Handle<LocaleObject> nameText;
	engine::Handle<engine::Object> bossText;
	engine::Handle<LocaleObject> powerText;
	engine::Handle<LocaleObject> energyText;
	engine::Handle<LocaleObject> progressText;
	engine::Handle<engine::Slider> progressBar;
	engine::Handle<engine::Object> enemyLockedText;
	engine::Handle<engine::Button> battleButton;
	ObjectPooler enemyEntries;
	ObjectPooler battleRewardEntries;
	const StageAttempt* stageAttempt = nullptr;
	EnemyGroupTracker* enemyGroupTracker = nullptr;
};
