// The battle scene's screen: builds the battle the Campaign handed over
// (SceneParameters::currentBattle) of the stage run on the scene's battle
// behaviour (CombatBehaviour), with the player's tray (TrayInput) and the
// battle screen (BattleView) as its input and presentation, and plays the
// battle music. Leaving it returns to the Campaign (or the stage armory
// after a won battle of a group with more to fight). A scene opened without a stage
// run shows nothing and logs the line the rules use.
//
// For developers only, a stage id set before the scene opens starts a run of
// that stage with the first heroes of the player's list, at its first battle;
// players reach a battle through the Campaign.
#pragma once

#include "game/ui/BaseState.h"

#include <cstdint>
#include <filesystem>
#include <memory>

class BattleView;
class CombatBehaviour;
class GameController;
class StatusEffect;
class Trait;
class TrayInput;
struct GameEnvironment;

class BattleScreen : public BaseState {
public:
	// The stage of the developer's run; 0 for none.
	static inline int developerStage = 0;
	// Whether that run's battle plays itself, confirming every planning.
	static inline bool developerAutoplay = false;
	// Where the art is read from.
	static inline std::filesystem::path contentFolder;

	explicit BattleScreen(const GameEnvironment& newEnvironment);
	~BattleScreen() override;

	void Start() override;
	void OnEnable() override;
	void OnDisable() override;

	// The HUD's tooltips asked for through the bus: a status a unit carries
	// and the run's condition on the current stage; none does nothing.
	void ShowStatusEffectTooltip(const StatusEffect* statusEffect);
	void ShowConditionTooltip(const Trait* condition);

	// The developers' button opens the battle's cheat panel with the damage
	// meter (only in a developer's game).
	void OpenDebugPopup() override;

	// What the screen runs; none before the start or without a run.
	CombatBehaviour* Combat() const;
	BattleView* View() const;
	TrayInput* Input() const;

	// A run of the stage with the first heroes of the player's list, at the
	// first battle of its first group; false when the stage or heroes are missing.
	static bool StartDeveloperRun(GameController& game, int stageId);

private:
	const GameEnvironment& environment;
	std::unique_ptr<TrayInput> input;
	CombatBehaviour* combat = nullptr;
	BattleView* view = nullptr;
	engine::Handle<engine::Object> unitInfo;
	engine::Handle<engine::Object> debugPanel;
	engine::ConnectionList tooltipSubscriptions;
};
