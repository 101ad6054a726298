// A unit's health: damage through its shields, heals, the death test run
// whenever the queue has drained, death, escape, and the critical roll each
// unit makes at the start of every round.
#include "game/combat/CombatController.h"

#include "game/combat/BattleState.h"
#include "game/combat/CombatCalculator.h"
#include "game/combat/CombatEffectTracker.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/EnemyUnitController.h"
#include "game/combat/GridSpace.h"
#include "game/combat/IBattleView.h"
#include "game/combat/PersistentEffectTracker.h"
#include "game/combat/TeamController.h"
#include "game/combat/UnitController.h"
#include "game/model/Adventurer.h"
#include "game/model/EnemyGroup.h"
#include "game/model/EventManager.h"
#include "game/model/Globals.h"
#include "game/model/StageAttempt.h"
#include "game/model/UnitInstance.h"

#include "engine/core/Numbers.h"
#include "engine/core/SmallSort.h"
#include "engine/platform/Log.h"

#include <algorithm>

void CombatController::TakeDamage(UnitController& unit, CombatEffectTracker& combatEffectTracker)
{
	engine::Log::Debug("{} TakeDamage", unit.Name());
	// A negative amount (armour of 1 or more, mitigation above 1) is no hit:
	// taken as it stands it would heal past the maximum and grow shields.
	combatEffectTracker.effectValue = std::max(combatEffectTracker.effectValue, 0.f);
	unit.damageTaken = engine::AddSaturating(unit.damageTaken, engine::RoundToInt(combatEffectTracker.effectValue));

	const float through = DamageShields(unit, combatEffectTracker);
	unit.currentHealth -= through;
	unit.lastDamagedBy = combatEffectTracker.caster;

	float shown = std::max(through, 0.f);
	// The death test kills below 1, so the fatal triggers fire below 1 too:
	// a unit left at 0.4 dies at the next check and must have had them.
	if(unit.currentHealth < 1.f)
	{
		CombatEventManager::CheckTriggerTarget(TriggerType::OnFatalDamaged, &unit);
		CombatEventManager::CheckTriggerTarget(TriggerType::OnFatalDamage, unit.lastDamagedBy);
		combatEffectTracker.killedEnemy = true;
		if(unit.currentHealth < 0.f)
			shown += unit.currentHealth;
	}
	if(shown > 0.f)
		view->ShowDamage(unit, shown, combatEffectTracker.EffectBoosted(),
			combatEffectTracker.combatEffect ? combatEffectTracker.combatEffect->effectDelay : 0.f);
	CombatEventManager::UpdateUnitState(&unit);
}

float CombatController::DamageShields(UnitController& unit, const CombatEffectTracker& combatEffectTracker)
{
	engine::Log::Debug("DamageShields");
	const float amount = std::max(combatEffectTracker.effectValue, 0.f);
	const float factor = combatEffectTracker.owner
		? 1.f + combatEffectTracker.owner->FindEffectTypeValue(EffectType::DamageShield) : 1.f;
	float damage = amount * factor;
	if(unit.persistentEffectTrackers.empty())
		return std::min(amount, damage);

	// Shields that run out soonest are spent first; those without rounds last.
	engine::StableSortSmall(unit.persistentEffectTrackers.begin(), unit.persistentEffectTrackers.end(),
		[](const std::shared_ptr<PersistentEffectTracker>& a, const std::shared_ptr<PersistentEffectTracker>& b) {
			auto key = [](const PersistentEffectTracker& tracker) {
				return tracker.decayByTime ? std::pair<int, int>(0, tracker.roundsLeft) : std::pair<int, int>(1, 0);
			};
			return key(*a) < key(*b);
		});
	// Only shields take damage; a broken one may leave the list.
	for(const std::shared_ptr<PersistentEffectTracker>& tracker : unit.HeldEffectsOfType(EffectType::Shield))
	{
		if(damage <= 0.f)
			break;
		damage = tracker->DamageShield(damage);
	}
	return std::min(amount, std::max(damage, 0.f));
}

void CombatController::Heal(UnitController& unit, CombatEffectTracker& combatEffectTracker)
{
	float value = combatEffectTracker.effectValue;
	if(combatEffectTracker.caster)
		value *= combatEffectTracker.caster->HealingGiven();
	const int healed = std::max(engine::CeilToInt(value * unit.HealingReceived()), 0);
	unit.currentHealth = std::clamp(unit.currentHealth + static_cast<float>(healed), 0.f,
		CombatCalculator::GetTotalHealth(&unit));
	if(healed != 0)
	{
		combatEffectTracker.effectValue = static_cast<float>(healed);
		view->ShowHeal(unit, static_cast<float>(healed), combatEffectTracker.EffectBoosted(),
			combatEffectTracker.combatEffect ? combatEffectTracker.combatEffect->effectDelay : 0.f);
	}
	CombatEventManager::CheckTriggeringUnit(TriggerType::OnHeal, &unit, combatEffectTracker.caster);
	CombatEventManager::UpdateUnitState(&unit);
}

void CombatController::Heal(UnitController& unit, float healAmount, UnitController* caster)
{
	const float value = caster ? caster->HealingGiven() * healAmount * unit.HealingReceived()
		: unit.HealingReceived() * healAmount;
	const int healed = std::max(engine::CeilToInt(value), 0);
	unit.currentHealth = std::clamp(unit.currentHealth + static_cast<float>(healed), 0.f,
		CombatCalculator::GetTotalHealth(&unit));
	// Called once the heal's own wait is over: it shows at once.
	if(healed != 0)
		view->ShowHeal(unit, static_cast<float>(healed), caster && caster->HasCrit(), 0.f);
	CombatEventManager::CheckTriggeringUnit(TriggerType::OnHeal, &unit, caster);
	CombatEventManager::UpdateUnitState(&unit);
}

void CombatController::TriggerHeal(UnitController& unit, float healAmount, UnitController* caster, float delay)
{
	UnitController* target = &unit;
	clock.After(delay, [this, target, healAmount, caster]() {
		// A drain that lands after its caster died heals nobody: health
		// rising on a dead unit would count in the team's health.
		if(target->alive)
			Heal(*target, healAmount, caster);
	});
}

void CombatController::CheckDeath(UnitController& unit)
{
	if(!unit.alive || unit.currentHealth >= 1.f)
		return;
	engine::Log::Debug("CheckDeath()");
	if(unit.HasEffectType(EffectType::Unkillable))
	{
		view->ShowText(unit, battle->globals ? battle->globals->unkillableText : nullptr);
		unit.currentHealth = 1.f;
		return;
	}
	Die(unit);
}

void CombatController::Die(UnitController& unit)
{
	if(!unit.alive)
		return;
	EnemyUnitController* enemy = unit.playerSide == PlayerSide::Enemy ? unit.AsEnemy() : nullptr;
	// The drop and the tokens are counted while the enemy still lives.
	if(enemy)
		CombatEventManager::KillEnemy(enemy);
	unit.alive = false;
	if(enemy)
	{
		CombatEventManager::DefeatEnemy();
		if(const EnemyUnit* enemyUnit = unit.GetAdventurer() ? unit.GetAdventurer()->AsEnemyUnit() : nullptr)
			EventManager::DefeatEnemyUnit(enemyUnit);
	}
	else
		CombatEventManager::DefeatHero();
	view->UnitDied(unit);
	CombatEventManager::CheckTriggerTarget(TriggerType::OnKill, unit.lastDamagedBy);
	CombatEventManager::CheckTriggerTarget(TriggerType::OnDeath, &unit);
	// The battle notes the death and the unit's team tells its allies before
	// any lasting effect hears of it and leaves with its caster.
	UnitKilled(&unit);
	TeamUnitKilled(PlayerTeam(), &unit);
	TeamUnitKilled(EnemyTeam(), &unit);
	CombatEventManager::KillUnit(&unit);
	RemoveUnit(unit);
	if(!unit.persistentEffectTrackers.empty())
	{
		engine::Log::Debug("persistentEffectTrackers.Count = {}", unit.persistentEffectTrackers.size());
		const std::vector<std::shared_ptr<PersistentEffectTracker>> held = unit.persistentEffectTrackers;
		for(auto tracker = held.rbegin(); tracker != held.rend(); ++tracker)
			(*tracker)->RemoveFromOwner();
	}
}

void CombatController::Escape(UnitController& unit)
{
	if(unit.Rooted())
		view->ShowText(unit, battle->globals ? battle->globals->rootedText : nullptr);
	else if(unit.alive)
	{
		unit.alive = false;
		view->UnitEscaped(unit);
		RemoveUnit(unit);
	}
	// An enemy that tries to run counts for the victory test either way; a
	// rooted one still lives, so the battle goes on.
	if(unit.playerSide == PlayerSide::Enemy)
		CombatEventManager::DefeatEnemy();
}

void CombatController::RemoveUnit(UnitController& unit)
{
	if(unit.gridSpace && unit.gridSpace->unitController == &unit)
		unit.gridSpace->SetUnit(nullptr);
	const Adventurer* adventurer = unit.GetAdventurer();
	const float deathTime = adventurer ? adventurer->deathTime : 1.f;
	UnitController* removed = &unit;
	clock.After(deathTime, [this, removed]() { view->UnitRemoved(*removed); });
}

void CombatController::RollCrits(TeamController& team)
{
	for(UnitController* unit : team.unitControllers)
		if(unit)
			RollCrit(*unit);
	view->ShowCrits(team);
}

void CombatController::RollCrit(UnitController& unit)
{
	if(!unit.alive)
	{
		view->HideCrit(unit);
		return;
	}
	++unit.roundsSinceAbility;
	const ::Battle* current = battle->stageAttempt ? battle->stageAttempt->CurrentBattle() : nullptr;
	if(current && roundCounter >= 1 && current->critUnits.size() >= static_cast<size_t>(roundCounter))
	{
		const std::vector<const Adventurer*>& listed =
			current->critUnits[static_cast<size_t>(roundCounter - 1)].adventurers;
		if(unit.GetAdventurer() && std::find(listed.begin(), listed.end(), unit.GetAdventurer()) != listed.end())
			Crit(unit);
		return;
	}
	const float chance = unit.CriticalChance();
	if(random.Range(0.f, 1.f) < chance || chance >= 1.f)
		Crit(unit);
	else
		view->HideCrit(unit);
}

void CombatController::Crit(UnitController& unit)
{
	CombatEventManager::CheckTriggerTarget(TriggerType::OnCritRoll, &unit);
	if(battle->globals && battle->globals->critEffect)
		unit.AddEffect(battle->globals->critEffect, &unit, 0.f);
}
