/*
 * Turns each verb into a raise of its event and empties the whole bus when a battle ends. The
 * raise methods keep no state and pass their arguments on as given; only the two icon overloads
 * check for null, so elsewhere a null pointer reaches the subscribers. Handlers run inside the
 * call, so a caller must have its own state in order before raising and expect it to have changed
 * afterwards. None of these methods carries out the deed it is named after: that is up to the
 * subscribers.
 */
#include "game/combat/CombatEventManager.h"



// CombatController::LoadScene calls this after the fade, once its clock, effect queue and
// connections are emptied and before the next scene is asked for. Called after that scene had
// subscribed, it would drop the new subscribers as well.
void CombatEventManager::ClearAll()
{
	// Every event of the bus, in declared order: a new event belongs here too,
	// or its subscribers would outlive their battle.
	OnFirstTeamSelected.Clear();
	OnUnitStateUpdated.Clear();
	OnUIUpdate.Clear();
	OnActionsRolled.Clear();
	OnMoveTriggered.Clear();
	OnVerticalMoveTriggered.Clear();
	OnHorizontalMoveTriggered.Clear();
	OnVerticalMoveSimulated.Clear();
	OnHorizontalMoveSimulated.Clear();
	OnUnitsMoved.Clear();
	OnPhaseStarted.Clear();
	OnPhaseEnded.Clear();
	OnRoundEnded.Clear();
	OnTriggerTypeChecked.Clear();
	OnTriggerTargetChecked.Clear();
	OnTriggeringUnitChecked.Clear();
	OnTriggerEffectChecked.Clear();
	OnPersistentEffectActivated.Clear();
	OnPersistentEffectTriggered.Clear();
	OnTargetPersistentEffectTriggered.Clear();
	OnPersistentEffectTriggeredByUnit.Clear();
	OnTargetPersistentEffectChecked.Clear();
	OnTargetStatusEffectChecked.Clear();
	OnTargetEffectTypeChecked.Clear();
	OnCombatEffectQueued.Clear();
	OnCombatEffectTriggered.Clear();
	OnCombatEffectComplete.Clear();
	OnUnitDeathsChecked.Clear();
	OnUnitKilled.Clear();
	OnDieSelected.Clear();
	OnDieAssigned.Clear();
	OnDieUnassigned.Clear();
	OnDieRolled.Clear();
	OnAbilityUnreadied.Clear();
	OnAbilityReadied.Clear();
	OnAbilityUsed.Clear();
	OnMoveQueueUpdated.Clear();
	OnPersistentEffectQuantityUpdated.Clear();
	OnPersistentEffectValueUpdated.Clear();
	OnSpriteSkinsDisabled.Clear();
	OnPersistentEffectApplied.Clear();
	OnPersistentEffectRemoved.Clear();
	OnGlobalEffectApplied.Clear();
	OnUnitMoved.Clear();
	OnPersistentEffectIconRemovedFromUnit.Clear();
	OnPersistentEffectIconRemovedFromGridSpace.Clear();
	OnHeroDefeated.Clear();
	OnEnemyDefeated.Clear();
	OnEnemyKilled.Clear();
	OnMovesAvailable.Clear();
	OnMovesUnavailable.Clear();
	OnPlanningStarted.Clear();
	OnDiceHidden.Clear();
	OnCombatStarted.Clear();
	OnCombatQuit.Clear();
	OnCombatExit.Clear();
	OnReadiedAbilityCheck.Clear();
	OnUnitDamaged.Clear();
}



void CombatEventManager::SelectFirstTeam(TeamController* teamController)
{
	OnFirstTeamSelected.Raise(teamController);
}



void CombatEventManager::UpdateUnitState(UnitController* unitController)
{
	OnUnitStateUpdated.Raise(unitController);
}



// Carries no argument, so subscribers have to read the current state themselves. Change the state
// first and raise afterwards, as CombatController::GiveBackAbility does with abilityReady.
void CombatEventManager::UpdateUI()
{
	OnUIUpdate.Raise();
}



void CombatEventManager::RollActions()
{
	OnActionsRolled.Raise();
}



// Reaches the subscribers of OnMoveTriggered alone and is not translated into a row or column
// move. CombatController::NextMove picks the directional event itself.
void CombatEventManager::TriggerMove(MoveType moveType, PlayerSide playerSide)
{
	OnMoveTriggered.Raise(moveType, playerSide);
}



// Queued team moves arrive here from CombatController::NextMove with forcedMove false.
void CombatEventManager::TriggerVerticalMove(Column column, PlayerSide playerSide, bool forcedMove)
{
	OnVerticalMoveTriggered.Raise(column, playerSide, forcedMove);
}



void CombatEventManager::TriggerHorizontalMove(Row row, PlayerSide playerSide, bool forcedMove)
{
	OnHorizontalMoveTriggered.Raise(row, playerSide, forcedMove);
}



// Unlike the played move it carries neither side nor forced flag, and being a separate event it
// does not call the subscribers of played moves.
void CombatEventManager::SimulateVerticalMove(Column column)
{
	OnVerticalMoveSimulated.Raise(column);
}



void CombatEventManager::SimulateHorizontalMove(Row row)
{
	OnHorizontalMoveSimulated.Raise(row);
}



// Tells of two units in one raise; MoveUnit is a separate event for a single unit, and neither
// raises the other.
void CombatEventManager::MoveUnits(UnitController* unitController1, UnitController* unitController2)
{
	OnUnitsMoved.Raise(unitController1, unitController2);
}



void CombatEventManager::StartPhase(CombatPhase combatPhase)
{
	OnPhaseStarted.Raise(combatPhase);
}



void CombatEventManager::EndPhase(CombatPhase combatPhase)
{
	OnPhaseEnded.Raise(combatPhase);
}



void CombatEventManager::EndRound()
{
	OnRoundEnded.Raise();
}



void CombatEventManager::CheckTriggerType(TriggerType triggerType)
{
	OnTriggerTypeChecked.Raise(triggerType);
}



void CombatEventManager::CheckTriggerTarget(TriggerType triggerType, UnitController* targetUnit)
{
	OnTriggerTargetChecked.Raise(triggerType, targetUnit);
}



// The target comes before the triggering unit, and as both have the same type, swapping them still
// compiles. The target may be null: a silenced ability is raised with no target and the silenced
// unit as the trigger. An ally's death is raised once per occupied slot, with the dead unit as the
// trigger.
void CombatEventManager::CheckTriggeringUnit(TriggerType triggerType, UnitController* targetUnit, UnitController* triggeringUnit)
{
	OnTriggeringUnitChecked.Raise(triggerType, targetUnit, triggeringUnit);
}



void CombatEventManager::CheckTriggeringEffect(TriggerType triggerType, const PersistentEffect* triggeringEffect)
{
	OnTriggerEffectChecked.Raise(triggerType, triggeringEffect);
}



void CombatEventManager::ActivatePersistentEffect(const PersistentEffect* persistentEffect)
{
	OnPersistentEffectActivated.Raise(persistentEffect);
}



// The unit passed here is the caster; UnitTriggerPersistentEffect takes the same types but passes
// the triggering unit to another event.
void CombatEventManager::TriggerPersistentEffect(const PersistentEffect* persistentEffect, UnitController* caster)
{
	OnPersistentEffectTriggered.Raise(persistentEffect, caster);
}



void CombatEventManager::UnitTriggerPersistentEffect(const PersistentEffect* persistentEffect, UnitController* triggeringUnit)
{
	OnPersistentEffectTriggeredByUnit.Raise(persistentEffect, triggeringUnit);
}



// Returns nothing: subscribers can write their answer into the record, and as they have all run
// when this returns, the caller can read it straight away. The two checks below work the same way.
void CombatEventManager::CheckTargetPersistentEffect(const PersistentEffect* persistentEffect,
	CombatEffectTracker* combatEffectTracker)
{
	OnTargetPersistentEffectChecked.Raise(persistentEffect, combatEffectTracker);
}



void CombatEventManager::CheckTargetStatusEffect(const StatusEffect* statusEffect, PlayerSide playerSide,
	CombatEffectTracker* combatEffectTracker)
{
	OnTargetStatusEffectChecked.Raise(statusEffect, playerSide, combatEffectTracker);
}



void CombatEventManager::CheckTargetEffectType(EffectType effectType, PlayerSide playerSide,
	CombatEffectTracker* combatEffectTracker)
{
	OnTargetEffectTypeChecked.Raise(effectType, playerSide, combatEffectTracker);
}



// Puts nothing into a queue by itself, unlike the controller's method of the same name. The plain
// pointer keeps no record alive, so a subscriber that stores it must not outlast the record's
// shared owners.
void CombatEventManager::QueueCombatEffect(CombatEffectTracker* combatEffect)
{
	OnCombatEffectQueued.Raise(combatEffect);
}



void CombatEventManager::TriggerCombatEffect(CombatEffectTracker* combatEffect)
{
	OnCombatEffectTriggered.Raise(combatEffect);
}



void CombatEventManager::CompleteCombatEffect(CombatEffectTracker* combatEffect)
{
	OnCombatEffectComplete.Raise(combatEffect);
}



void CombatEventManager::CheckUnitDeaths()
{
	OnUnitDeathsChecked.Raise();
}



// Leaves the unit's alive flag untouched and does not raise the hero or enemy events; those have
// their own methods.
void CombatEventManager::KillUnit(UnitController* unitController)
{
	OnUnitKilled.Raise(unitController);
}



void CombatEventManager::SelectDie(Die* die)
{
	OnDieSelected.Raise(die);
}



void CombatEventManager::AssignDie(Die* die)
{
	OnDieAssigned.Raise(die);
}



void CombatEventManager::UnassignDie(Die* die)
{
	OnDieUnassigned.Raise(die);
}



void CombatEventManager::RollDie(Die* die)
{
	OnDieRolled.Raise(die);
}



// CombatController::GiveBackAbility raises this after clearing the flag, and also for units that
// had nothing readied, so subscribers must cope with a unit that has no ability to give back.
void CombatEventManager::UnreadyAbility(UnitController* unitController)
{
	OnAbilityUnreadied.Raise(unitController);
}



void CombatEventManager::ReadyAbility(UnitController* unitController)
{
	OnAbilityReadied.Raise(unitController);
}



// In CombatController::StartTurn this follows the queueing of the special ability and the reset of
// roundsSinceAbility. Basic and controlled attacks do not raise it.
void CombatEventManager::UseAbility(UnitController* unitController)
{
	OnAbilityUsed.Raise(unitController);
}



void CombatEventManager::UpdateMoveQueue(MoverDropHandler* mover)
{
	OnMoveQueueUpdated.Raise(mover);
}



// Names neither effect nor unit, so a subscriber cannot tell which quantity changed and has to
// read its own again.
void CombatEventManager::UpdatePersistentEffectQuantity()
{
	OnPersistentEffectQuantityUpdated.Raise();
}



void CombatEventManager::UpdatePersistentEffectValue()
{
	OnPersistentEffectValueUpdated.Raise();
}



void CombatEventManager::DisableSpriteSkins()
{
	OnSpriteSkinsDisabled.Raise();
}



void CombatEventManager::ApplyPersistentEffect(const PersistentEffect* persistentEffect)
{
	OnPersistentEffectApplied.Raise(persistentEffect);
}



// A null owner is passed on here, unlike in the icon methods, so subscribers have to allow for it.
void CombatEventManager::RemovePersistentEffect(const PersistentEffect* persistentEffect, UnitController* owner)
{
	OnPersistentEffectRemoved.Raise(persistentEffect, owner);
}



void CombatEventManager::ApplyGlobalEffect(const PersistentEffect* persistentEffect, UnitController* owner)
{
	OnGlobalEffectApplied.Raise(persistentEffect, owner);
}



void CombatEventManager::MoveUnit(UnitController* unitController)
{
	OnUnitMoved.Raise(unitController);
}



// The owner's pointer type picks the overload. A typed null is dropped silently, while a bare
// nullptr fits both overloads and does not compile.
void CombatEventManager::RemovePersistentEffectIcon(PersistentEffectTracker* persistentEffectTracker, UnitController* owner)
{
	// Without an owner the icon belongs to nobody, and nobody is told.
	if(owner)
		OnPersistentEffectIconRemovedFromUnit.Raise(persistentEffectTracker, owner);
}



void CombatEventManager::RemovePersistentEffectIcon(PersistentEffectTracker* persistentEffectTracker, GridSpace* owner)
{
	// Without an owner the icon belongs to nobody, and nobody is told.
	if(owner)
		OnPersistentEffectIconRemovedFromGridSpace.Raise(persistentEffectTracker, owner);
}



// Carries no unit, so a subscriber that counts living heroes gets the right number only if the
// dead hero's alive flag is already down.
void CombatEventManager::DefeatHero()
{
	OnHeroDefeated.Raise();
}



void CombatEventManager::DefeatEnemy()
{
	OnEnemyDefeated.Raise();
}



// CombatController::EnemyKilled collects the drop, while its EnemyDefeated may complete the stage
// and hand over the drops collected so far. For the last enemy this event therefore has to come
// before DefeatEnemy, or its drop misses the handover.
void CombatEventManager::KillEnemy(EnemyUnitController* enemyUnit)
{
	OnEnemyKilled.Raise(enemyUnit);
}



void CombatEventManager::ShowMoves(TeamController* teamController)
{
	OnMovesAvailable.Raise(teamController);
}



void CombatEventManager::HideMoves(TeamController* teamController)
{
	OnMovesUnavailable.Raise(teamController);
}



void CombatEventManager::StartPlanning()
{
	OnPlanningStarted.Raise();
}



void CombatEventManager::HideDice()
{
	OnDiceHidden.Raise();
}



void CombatEventManager::StartCombat()
{
	OnCombatStarted.Raise();
}



// Only announces the wish to leave. The controller's QuitCombat reports a lost battle and loads
// the campaign, whereas its ExitCombat chooses between campaign and armory.
void CombatEventManager::QuitCombat()
{
	OnCombatQuit.Raise();
}



void CombatEventManager::ExitCombat()
{
	OnCombatExit.Raise();
}



// Another question answered through the record: whatever subscribers write into it is there when
// the call returns.
void CombatEventManager::CheckReadiedAbility(PlayerSide playerSide, CombatEffectTracker* combatEffectTracker)
{
	OnReadiedAbilityCheck.Raise(playerSide, combatEffectTracker);
}



// The unit is the one that dealt the damage, not the one that took it, and the amount is passed on
// unchanged.
void CombatEventManager::DamageUnit(UnitController* damagingUnit, float damage)
{
	OnUnitDamaged.Raise(damagingUnit, damage);
}
