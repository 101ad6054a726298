// The bus of the battle: teams, units, lasting-effect trackers, the effect
// queue and the battle's presentation talk through it instead of holding
// references to each other. A raise calls every subscriber at once, in the
// order they subscribed, before it returns; a handler that raises another
// event runs that event's handlers inside itself, so one death's whole chain
// of consequences is over before the next unit checks its own death.
//
// Each event is a static engine::Event named after what happened
// (OnUnitKilled); its raise method is the verb beside it (KillUnit).
// Subscribers keep their connections and end them when they are deactivated,
// but a lasting-effect tracker still sitting on a living unit when the battle
// ends is never removed, and the bus outlives every battle. So the battle
// calls ClearAll when it ends: nothing subscribed during one battle is ever
// called in the next, or after its object is gone.
//
// Arguments: definitions from the design data come as const pointers, the
// battle's objects and records as plain pointers, enumerations and numbers by
// value. The bus never owns or copies any of them.
#pragma once

#include "engine/core/Event.h"

class CombatEffectTracker;
class Die;
class EnemyUnitController;
class GridSpace;
class MoverDropHandler;
class PersistentEffect;
class PersistentEffectTracker;
class StatusEffect;
class TeamController;
class UnitController;
enum class Column : int;
enum class CombatPhase : int;
enum class EffectType : int;
enum class MoveType : int;
enum class PlayerSide : int;
enum class Row : int;
enum class TriggerType : int;



class CombatEventManager {
public:
	// Only static members: there is nothing to construct.
	CombatEventManager() = delete;

	// Drop every subscriber of every combat event, including those of a
	// raise in progress that have not run yet. Called when a battle ends.
	static void ClearAll();

	// The round: its first team, a unit's changed state, the screen's refresh
	// and the dice roll.
	static inline engine::Event<TeamController*> OnFirstTeamSelected;
	static void SelectFirstTeam(TeamController* teamController);
	static inline engine::Event<UnitController*> OnUnitStateUpdated;
	static void UpdateUnitState(UnitController* unitController);
	static inline engine::Event<> OnUIUpdate;
	static void UpdateUI();
	static inline engine::Event<> OnActionsRolled;
	static void RollActions();

	// Moves, played by the teams and by effects, or simulated by the enemy's
	// planner.
	static inline engine::Event<MoveType, PlayerSide> OnMoveTriggered;
	static void TriggerMove(MoveType moveType, PlayerSide playerSide);
	static inline engine::Event<Column, PlayerSide, bool> OnVerticalMoveTriggered;
	static void TriggerVerticalMove(Column column, PlayerSide playerSide, bool forcedMove);
	static inline engine::Event<Row, PlayerSide, bool> OnHorizontalMoveTriggered;
	static void TriggerHorizontalMove(Row row, PlayerSide playerSide, bool forcedMove);
	static inline engine::Event<Column> OnVerticalMoveSimulated;
	static void SimulateVerticalMove(Column column);
	static inline engine::Event<Row> OnHorizontalMoveSimulated;
	static void SimulateHorizontalMove(Row row);
	static inline engine::Event<UnitController*, UnitController*> OnUnitsMoved;
	static void MoveUnits(UnitController* unitController1, UnitController* unitController2);

	// Phases and rounds.
	static inline engine::Event<CombatPhase> OnPhaseStarted;
	static void StartPhase(CombatPhase combatPhase);
	static inline engine::Event<CombatPhase> OnPhaseEnded;
	static void EndPhase(CombatPhase combatPhase);
	static inline engine::Event<> OnRoundEnded;
	static void EndRound();

	// Triggers of lasting effects: each tracker checks whether a trigger is its
	// own.
	static inline engine::Event<TriggerType> OnTriggerTypeChecked;
	static void CheckTriggerType(TriggerType triggerType);
	static inline engine::Event<TriggerType, UnitController*> OnTriggerTargetChecked;
	static void CheckTriggerTarget(TriggerType triggerType, UnitController* targetUnit);
	static inline engine::Event<TriggerType, UnitController*, UnitController*> OnTriggeringUnitChecked;
	static void CheckTriggeringUnit(TriggerType triggerType, UnitController* targetUnit, UnitController* triggeringUnit);
	static inline engine::Event<TriggerType, const PersistentEffect*> OnTriggerEffectChecked;
	static void CheckTriggeringEffect(TriggerType triggerType, const PersistentEffect* triggeringEffect);
	static inline engine::Event<const PersistentEffect*> OnPersistentEffectActivated;
	static void ActivatePersistentEffect(const PersistentEffect* persistentEffect);
	static inline engine::Event<const PersistentEffect*, UnitController*> OnPersistentEffectTriggered;
	static void TriggerPersistentEffect(const PersistentEffect* persistentEffect, UnitController* caster);
	// Nothing raises this one, so it has no raise method.
	static inline engine::Event<const PersistentEffect*, UnitController*> OnTargetPersistentEffectTriggered;
	static inline engine::Event<const PersistentEffect*, UnitController*> OnPersistentEffectTriggeredByUnit;
	static void UnitTriggerPersistentEffect(const PersistentEffect* persistentEffect, UnitController* triggeringUnit);

	// Target resolution asks the lasting effects which units they mark.
	static inline engine::Event<const PersistentEffect*, CombatEffectTracker*> OnTargetPersistentEffectChecked;
	static void CheckTargetPersistentEffect(const PersistentEffect* persistentEffect,
		CombatEffectTracker* combatEffectTracker);
	static inline engine::Event<const StatusEffect*, PlayerSide, CombatEffectTracker*> OnTargetStatusEffectChecked;
	static void CheckTargetStatusEffect(const StatusEffect* statusEffect, PlayerSide playerSide,
		CombatEffectTracker* combatEffectTracker);
	static inline engine::Event<EffectType, PlayerSide, CombatEffectTracker*> OnTargetEffectTypeChecked;
	static void CheckTargetEffectType(EffectType effectType, PlayerSide playerSide,
		CombatEffectTracker* combatEffectTracker);

	// The effect queue.
	static inline engine::Event<CombatEffectTracker*> OnCombatEffectQueued;
	static void QueueCombatEffect(CombatEffectTracker* combatEffect);
	static inline engine::Event<CombatEffectTracker*> OnCombatEffectTriggered;
	static void TriggerCombatEffect(CombatEffectTracker* combatEffect);
	static inline engine::Event<CombatEffectTracker*> OnCombatEffectComplete;
	static void CompleteCombatEffect(CombatEffectTracker* combatEffect);

	// Deaths.
	static inline engine::Event<> OnUnitDeathsChecked;
	static void CheckUnitDeaths();
	static inline engine::Event<UnitController*> OnUnitKilled;
	static void KillUnit(UnitController* unitController);

	// Dice, readied abilities and the move queue.
	static inline engine::Event<Die*> OnDieSelected;
	static void SelectDie(Die* die);
	static inline engine::Event<Die*> OnDieAssigned;
	static void AssignDie(Die* die);
	static inline engine::Event<Die*> OnDieUnassigned;
	static void UnassignDie(Die* die);
	static inline engine::Event<Die*> OnDieRolled;
	static void RollDie(Die* die);
	static inline engine::Event<UnitController*> OnAbilityUnreadied;
	static void UnreadyAbility(UnitController* unitController);
	static inline engine::Event<UnitController*> OnAbilityReadied;
	static void ReadyAbility(UnitController* unitController);
	static inline engine::Event<UnitController*> OnAbilityUsed;
	static void UseAbility(UnitController* unitController);
	static inline engine::Event<MoverDropHandler*> OnMoveQueueUpdated;
	static void UpdateMoveQueue(MoverDropHandler* mover);

	// Lasting effects and their icons, and units that moved.
	static inline engine::Event<> OnPersistentEffectQuantityUpdated;
	static void UpdatePersistentEffectQuantity();
	static inline engine::Event<> OnPersistentEffectValueUpdated;
	static void UpdatePersistentEffectValue();
	static inline engine::Event<> OnSpriteSkinsDisabled;
	static void DisableSpriteSkins();
	static inline engine::Event<const PersistentEffect*> OnPersistentEffectApplied;
	static void ApplyPersistentEffect(const PersistentEffect* persistentEffect);
	static inline engine::Event<const PersistentEffect*, UnitController*> OnPersistentEffectRemoved;
	static void RemovePersistentEffect(const PersistentEffect* persistentEffect, UnitController* owner);
	static inline engine::Event<const PersistentEffect*, UnitController*> OnGlobalEffectApplied;
	static void ApplyGlobalEffect(const PersistentEffect* persistentEffect, UnitController* owner);
	static inline engine::Event<UnitController*> OnUnitMoved;
	static void MoveUnit(UnitController* unitController);
	static inline engine::Event<PersistentEffectTracker*, UnitController*> OnPersistentEffectIconRemovedFromUnit;
	static void RemovePersistentEffectIcon(PersistentEffectTracker* persistentEffectTracker, UnitController* owner);
	static inline engine::Event<PersistentEffectTracker*, GridSpace*> OnPersistentEffectIconRemovedFromGridSpace;
	static void RemovePersistentEffectIcon(PersistentEffectTracker* persistentEffectTracker, GridSpace* owner);

	// Outcome: heroes and enemies defeated.
	static inline engine::Event<> OnHeroDefeated;
	static void DefeatHero();
	static inline engine::Event<> OnEnemyDefeated;
	static void DefeatEnemy();
	static inline engine::Event<EnemyUnitController*> OnEnemyKilled;
	static void KillEnemy(EnemyUnitController* enemyUnit);

	// Move buttons shown and hidden after a roll.
	static inline engine::Event<TeamController*> OnMovesAvailable;
	static void ShowMoves(TeamController* teamController);
	static inline engine::Event<TeamController*> OnMovesUnavailable;
	static void HideMoves(TeamController* teamController);

	// Steps of the round, and the two ways out of a battle.
	static inline engine::Event<> OnPlanningStarted;
	static void StartPlanning();
	static inline engine::Event<> OnDiceHidden;
	static void HideDice();
	static inline engine::Event<> OnCombatStarted;
	static void StartCombat();
	static inline engine::Event<> OnCombatQuit;
	static void QuitCombat();
	static inline engine::Event<> OnCombatExit;
	static void ExitCombat();

	// Target resolution asks the units for a readied ability.
	static inline engine::Event<PlayerSide, CombatEffectTracker*> OnReadiedAbilityCheck;
	static void CheckReadiedAbility(PlayerSide playerSide, CombatEffectTracker* combatEffectTracker);

	// Damage dealt, for the damage meter.
	static inline engine::Event<UnitController*, float> OnUnitDamaged;
	static void DamageUnit(UnitController* damagingUnit, float damage);
};
