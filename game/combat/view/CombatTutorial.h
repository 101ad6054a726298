// The battle's tutorial driver. It scripts the first battle step by step on
// its scripted throws (the dice, a reroll, a hero's ability, the fight, the
// lasting effects that follow, a move, the first enemy down and the end),
// guides the second battle and the boss battle more briefly, and follows the
// battle through the combat events. While a line needs reading in the middle
// of the fight it stands the battle still, and the pause control stays locked
// for the whole of a tutorial battle.
//
// Its copies of the battle's controls (the four dice, the reroll, the fight,
// the two heroes of the top row, an enemy's details, the front and back
// moves, the initiative display and the victory popup's continue) lie over
// the real ones and do what they do. A battle that does not go as the
// script expects (other content, other heroes) never leaves the player
// behind the tutorial's view: whenever the battle waits for the player and
// nothing the view shows can be pressed, the script moves on to a step the
// battle can reach, or the view goes.
#pragma once

#include "game/tutorial/TutorialController.h"

#include "engine/core/Event.h"

#include <filesystem>

class Adventurer;
class BattleView;
class CombatController;
class PersistentEffect;
class TrayInput;
class UnitController;
enum class Column : int;
enum class Row : int;

class CombatTutorial : public TutorialController {
public:
	// Seconds of battle time: a press held this long opens a unit's details;
	// a move is followed this long before the script goes on; the arrow
	// rests this long on each die.
	static constexpr float longPress = 0.5f;
	static constexpr float moveWait = 0.75f;
	static constexpr float sweepStep = 0.9f;
	// Real seconds the battle may wait for the player with nothing on the
	// view to press before the script gives way.
	static constexpr float unblockAfter = 0.25f;

	// The copies, by name (the dice are "TutorialDie1" to "TutorialDie4").
	static constexpr const char* rerollName = "TutorialReroll";
	static constexpr const char* fightName = "TutorialFight";
	static constexpr const char* topBackHeroName = "TutorialTopBackHero";
	static constexpr const char* topFrontHeroName = "TutorialTopFrontHero";
	static constexpr const char* unitInfoName = "TutorialUnitInfo";
	static constexpr const char* frontMoveName = "TutorialFrontMove";
	static constexpr const char* backMoveName = "TutorialBackMove";
	static constexpr const char* completeBattleName = "TutorialCompleteBattle";
	static constexpr const char* initiativeName = "TutorialInitiative";
	static constexpr const char* pointerArrowName = "TutorialDiceArrow";

	// The battle has been built: what the driver plays on, then its start
	// rules (which tutorial, from which step, the pause lock). Without a
	// battle the view stays hidden.
	void BattleStarted(BattleView* newView, TrayInput* newInput, CombatController* newCombat,
		const std::filesystem::path& contentFolder);

	// The long press on the unit details copy.
	void OnPress();
	void OnRelease();
	// Shows an enemy's details; nothing when that enemy is not in the battle.
	void OpenUnitInfo(const Adventurer* adventurer);

	// The battle stood still by the tutorial.
	bool Frozen() const;
	// Whether the arrow sweeping over the dice is shown.
	bool SweepShown() const;

	void PlayTutorialStep() override;

protected:
	void Attached(BaseState& screen) override;
	void Start() override;
	void Update() override;
	void OnEnable() override;
	void OnDisable() override;

private:
	// The combat events.
	void OnActionsRolled();
	void OnPersistentEffectApplied(const PersistentEffect* persistentEffect);
	void OnUnitMoved(UnitController* unitController);
	void OnEnemyDefeated();
	void OnBattleCompleted();

	// The step tables.
	void PlayFirstCombat(int step);
	void PlaySecondCombat(int step);
	void PlayBoss(int step);
	void PlayBossBattle(int step);

	void Freeze();
	void Resume();
	void Show(const char* name);
	void Hide(const char* name);
	void Point(const char* name);
	void PointWhenPlanning(const char* name);
	void PointIfPlanning();
	static const char* DieName(int index);
	// The hero on a space of the top row, and its press area.
	UnitController* HeroAt(Row row, Column column) const;
	engine::Object* HeroControl(Row row, Column column) const;
	UnitController* PrinceUnit() const;
	// The last step of a battle's script: the hand on the victory popup's
	// continue once the popup has opened.
	void PointAtContinue(bool dressed);

	// The battle waits for the player and nothing on the view can be pressed.
	bool Blocked() const;
	bool Pressable(const char* name) const;
	void Unblock();
	void Release();

	bool Is(const Tutorial* tutorial) const;
	bool FirstCombat() const;

	engine::Task<> FollowMove(int step);
	engine::Task<> CycleCombatDice();
	engine::Task<> WaitForContinue(bool dressed);

	BattleView* view = nullptr;
	TrayInput* input = nullptr;
	CombatController* combat = nullptr;
	engine::Object* pointerArrow = nullptr;
	bool unitPressed = false;
	float unitPressedDuration = 0.f;
	bool frozen = false;
	const char* waitingPoint = nullptr;
	int waitingStep = -1;
	float blockedFor = 0.f;
	engine::SequenceHandle moveWaiting;
	engine::SequenceHandle sweep;
	engine::SequenceHandle continueWaiting;
	engine::ConnectionList subscriptions;
};
