// Effect application: the one place where a resolved record changes the
// battle. Each target in turn gets its amount, the immunity and miss rules,
// the action of the effect's type and the triggers that lasting effects
// answer; then the record goes back to the pump.
#include "game/combat/CombatController.h"

#include "game/combat/BattleState.h"
#include "game/combat/CombatCalculator.h"
#include "game/combat/CombatEffectTracker.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/GridSpace.h"
#include "game/combat/IBattleView.h"
#include "game/combat/PersistentEffectTracker.h"
#include "game/combat/TeamController.h"
#include "game/combat/UnitController.h"
#include "game/model/Ability.h"
#include "game/model/CombatEffect.h"
#include "game/model/StageAttempt.h"

#include "engine/core/Numbers.h"
#include "engine/core/Pool.h"
#include "engine/core/SmallList.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace {
	// Gates the critical multiplier in ApplyToTarget. Effects of another type, such as tokens or
	// moves, keep their plain amount even when the caster has a crit.
	bool IsCritType(EffectType type)
	{
		return type == EffectType::AbilityDamage || type == EffectType::AttackDamage || type == EffectType::Heal
			|| type == EffectType::Shield;
	}
}

// The pointer is taken by value, so the record stays alive through its own actions, whatever they
// queue, until EndCombatEffect has had it.
void CombatController::ApplyCombatEffect(std::shared_ptr<CombatEffectTracker> combatEffectTracker)
{
	CombatEffectTracker& tracker = *combatEffectTracker;
	const CombatEffect& effect = *tracker.combatEffect;
	engine::Log::Debug("APPLYING COMBAT EFFECT! targetGridSpaces.Count = {}, Caster = {}",
		tracker.targetGridSpaces.size(), tracker.caster ? std::string_view(tracker.caster->Name()) : "none");
	// Must come first: the branch below tells a record without targets from one with targets by
	// this list.
	tracker.InitializeTargetUnits();
	engine::Log::Debug("Target Units Initialized! Units = {}", tracker.targetUnitControllers.size());

	if(tracker.targetUnitControllers.empty())
	{
		// Without a target the requirements are tested once against null. A list that passes that
		// way but names HasValidTarget still fails, so such an effect plays no animation into
		// empty space.
		if(!CheckCombatEffectRequirements(effect.requirements, tracker, nullptr, effect.exclusiveRequirements))
			tracker.requirementsMet = false;
		else if(tracker.requirementsMet
				&& std::any_of(effect.requirements.begin(), effect.requirements.end(),
					[](const CombatEffectRequirement& requirement) {
						return requirement.requiredCondition == RequiredCondition::HasValidTarget;
					}))
			tracker.requirementsMet = false;
	}
	else
	{
		// The actions may queue records or move units, never change this
		// record's own target list; a copy keeps the walk safe all the same.
		const engine::SmallList<UnitController*, 8> targets(tracker.targetUnitControllers);
		for(UnitController* target : targets)
			ApplyToTarget(combatEffectTracker, target);
	}

	// A miss still plays the effect's animations and loses only the camera shake. A record without
	// an owner can shake the camera but plays no animation.
	if(tracker.requirementsMet)
	{
		if(tracker.owner)
			view->PlayEffectAnimations(tracker);
		if(effect.cameraShake && !tracker.missed)
			view->ShakeCamera(tracker);
	}
	// Reached on each path, also with no targets or with failed requirements. An early return
	// added above would leave the record unfinished.
	EndCombatEffect(combatEffectTracker);
}

// Runs one target through proc draw, requirements, life check, amount, colour guard, action and
// triggers, in that order. The draw passes only below procChance: at 0.25 a draw of 0.24 goes on
// and one of 0.25 stops.
void CombatController::ApplyToTarget(const std::shared_ptr<CombatEffectTracker>& combatEffectTracker,
	UnitController* target)
{
	CombatEffectTracker& tracker = *combatEffectTracker;
	const CombatEffect& effect = *tracker.combatEffect;
	if(!target)
		return;
	// The draw is made per target.
	if(effect.chanceToProc && random.Range(0.f, 1.f) >= effect.procChance)
		return;
	// Tested after the draw, so a target that loses the draw leaves requirementsMet untouched,
	// while one that fails here clears it.
	if(!CheckCombatEffectRequirements(effect.requirements, tracker, target, effect.exclusiveRequirements))
	{
		// The flag belongs to the whole record. If the second of three targets fails, the first
		// and third are still acted on, but ApplyCombatEffect then plays no animations.
		tracker.requirementsMet = false;
		engine::Log::Debug("{} RequirementsMet = False", effect.name);
		return;
	}
	// Targets are walked in turn, so an earlier action of this same record may already have killed
	// this one.
	if(!target->alive)
		return;

	// Overrides replace the effect's own modifiers as a whole; the two lists are never combined.
	float amount = tracker.modifierOverrides.empty()
		? CombatCalculator::FindTotalValue(tracker.caster, target, effect.value, effect.modifiers)
		: CombatCalculator::FindTotalValue(tracker.caster, target, effect.value, tracker.modifierOverrides);
	engine::Log::Debug("Effect Amount = {}", amount);
	// The potency is a factor on the full amount, not an extra share: 20 with a potency of 1.5
	// becomes 30.
	if(tracker.caster && tracker.caster->HasCrit() && IsCritType(effect.effectType) && !effect.ignoreCrits)
		amount *= tracker.caster->CriticalPotency();
	engine::Log::Debug("Effect Amount = {}", amount);
	// effectValues gains one entry for each target that gets this far, taken before the action
	// changes anything. effectValue is the working figure: the next target overwrites it, and
	// damage and heals rewrite it on the way.
	tracker.effectValues.push_back(amount);
	tracker.effectValue = amount;

	// A unit guarded against the other colour ignores effects of that
	// colour from the other side; a unit without a special ability has no
	// colour to be guarded by.
	if(target->HasEffectType(EffectType::OppositeManaImmune) && tracker.caster
			&& tracker.caster->teamController != target->teamController)
	{
		const Ability* special = target->SpecialAbility();
		if(special
				&& ((special->manaType == ManaType::Red && tracker.manaType == ManaType::Blue)
					|| (special->manaType == ManaType::Blue && tracker.manaType == ManaType::Red)))
		{
			// Returning here skips the triggers as well as the action, so lasting effects hear
			// nothing of an effect blocked by colour.
			view->ShowBlocked(*target, tracker.combatEffect->effectDelay);
			return;
		}
	}

	// The action has to run before the triggers, because ApplyDamage may set the missed flag that
	// ApplyTriggers reads.
	ApplyAction(tracker, target);
	ApplyTriggers(tracker, target);
}

// Expects a target that is not null and an effectValue already set, both of which ApplyToTarget
// sees to.
void CombatController::ApplyAction(CombatEffectTracker& tracker, UnitController* target)
{
	const CombatEffect& effect = *tracker.combatEffect;
	UnitController* caster = tracker.caster;
	switch(effect.effectType)
	{
		case EffectType::AbilityDamage:
		case EffectType::AttackDamage:
			ApplyDamage(tracker, target);
			break;
		case EffectType::AddTokens:
			// Fractions are dropped, so 7.9 adds 7 tokens.
			AddTokens(engine::FloorToInt(tracker.effectValue));
			break;
		case EffectType::ApplyPersistentEffect:
			engine::Log::Debug("ApplyPersistentEffect!");
			for(const PersistentEffect* lasting : effect.persistentEffects)
			{
				bool overridden = false;
				if(tracker.applyEffectOverrides && !tracker.applyEffectOverrides->empty())
				{
					engine::Log::Debug("combatEffectTracker.ApplyEffectOverrides.Count > 0");
					// The search does not stop at a match: two entries naming the same lasting
					// effect add it twice, each with its own value. The plain form below is used
					// only when no entry matched.
					for(const EffectOverride& entry : *tracker.applyEffectOverrides)
						if(entry.basePersistentEffect == lasting)
						{
							engine::Log::Debug("Adding Persistent Effect with Override Value! Override value = {}",
								entry.overrideEffectValue);
							target->AddEffect(lasting, caster, entry.overrideEffectValue,
								entry.modifierOverrides.empty() ? nullptr : &entry.modifierOverrides, nullptr,
								effect.effectDelay);
							overridden = true;
						}
				}
				if(!overridden)
				{
					engine::Log::Debug("Adding normal persistent effect");
					target->AddEffect(lasting, caster, effect.effectDelay);
				}
				// Looked up after the adding, because the value shown is the one held by the
				// unit's own tracker. If the unit holds no such effect, nothing is shown.
				if(lasting && lasting->effectType == EffectType::Shield)
					if(const PersistentEffectTracker* shield = target->GetPersistentEffect(lasting))
						view->ShowShieldGained(*target, shield->LastShieldValue(), shield->EffectBoosted(),
							effect.effectDelay);
			}
			break;
		case EffectType::Cleanse:
			target->Cleanse();
			break;
		case EffectType::DestroyPersistentEffect:
			for(const PersistentEffect* lasting : effect.persistentEffects)
				target->DestroyTargetEffect(lasting);
			break;
		case EffectType::Escape:
			Escape(*target);
			break;
		case EffectType::Heal:
			engine::Log::Debug("APPLYING HEAL COMBAT EFFECT TO {}", target->Name());
			// The two factors multiply: 100 with an ability power of 0.2 becomes 120, and a bonus
			// of 0.5 then makes it 180. Heal applies the healing given and received on top.
			if(!effect.ignoreAbilityPower && caster)
				tracker.effectValue *= 1.f + caster->AbilityPower();
			if(caster)
				if(const float bonus = GetEffectBonus(*caster, tracker, target); bonus > 0.f)
				{
					tracker.effectBoosted = true;
					tracker.effectValue *= 1.f + bonus;
				}
			// Heal rounds up to whole health and writes a non-zero result back to effectValue, so
			// code after this call sees the rounded figure.
			Heal(*target, tracker);
			CombatEventManager::CheckTriggeringUnit(TriggerType::OnHeal, caster, target);
			CombatEventManager::CheckTriggeringUnit(TriggerType::OnHealed, target, caster);
			break;
		case EffectType::Kill:
			// Goes straight to Die and not through CheckDeath, so Unkillable does not save the
			// target here.
			Die(*target);
			break;
		case EffectType::MoveHorizontal:
			CombatMove(MoveDirection::HorizontalMove, tracker, target, false);
			break;
		case EffectType::MoveVertical:
			engine::Log::Debug("MoveVertical Called!");
			CombatMove(MoveDirection::VerticalMove, tracker, target, false);
			break;
		case EffectType::Pull:
		case EffectType::Push:
		{
			// A pull works only on a unit in the back column and a push only on one in the front,
			// so one horizontal move serves both. A unit already where it would be sent is left
			// alone, and Unstoppable shows a block only when a move was due.
			const Column from = effect.effectType == EffectType::Pull ? Column::Back : Column::Front;
			if(target->gridSpace && target->gridSpace->column == from)
			{
				if(target->HasEffectType(EffectType::Unstoppable))
					view->ShowBlocked(*target, tracker.combatEffect->effectDelay);
				else
					CombatMove(MoveDirection::HorizontalMove, tracker, target, true);
			}
			break;
		}
		case EffectType::QueueAbility:
			engine::Log::Debug("EffectType = QueueAbility");
			QueueAbilityOf(target, target->SpecialAbility(), true);
			break;
		case EffectType::RemoveTokens:
			RemoveTokens(engine::FloorToInt(tracker.effectValue));
			break;
		case EffectType::TriggerPersistentEffect:
			for(const PersistentEffect* lasting : effect.persistentEffects)
				CombatEventManager::ActivatePersistentEffect(lasting);
			break;
		case EffectType::TriggerPersistentEffectOn:
			for(const PersistentEffect* lasting : effect.persistentEffects)
				CombatEventManager::UnitTriggerPersistentEffect(lasting, target);
			break;
		case EffectType::Steal:
			Steal(tracker.effectValue, caster);
			break;
		case EffectType::NextAbility:
			target->NextAbility();
			break;
		case EffectType::Slide:
			CombatMove(MoveDirection::VerticalMove, tracker, target, true);
			break;
		case EffectType::QueueBasicAttack:
			QueueAbilityOf(target, target->BasicAttack(), false);
			break;
		default:
			// The other types act as the type of a lasting effect.
			break;
	}
}

// Settles misses and immunities first, then builds the amount in steps. An ability of 100 with
// ability power 0.2, bonus 0.5 and mitigation 0.25 goes to 120, 180 and 135; an attack skips the
// ability power. TakeDamage only lowers health, and the death test comes later.
void CombatController::ApplyDamage(CombatEffectTracker& tracker, UnitController* target)
{
	const CombatEffect& effect = *tracker.combatEffect;
	UnitController* caster = tracker.caster;
	const bool ability = effect.effectType == EffectType::AbilityDamage;
	// Read before the hit, so OnCriticalBasicAttack goes by the crit the caster had then, even if
	// a trigger in between changes it.
	const bool casterCrit = caster && caster->HasCrit();

	// Abilities never miss. When a blinded caster attacks a dodging target the blindness takes the
	// credit: the miss is shown, but OnDodge stays silent.
	if(!ability && effect.canMiss && ((caster && caster->Blinded()) || target->HasEffectType(EffectType::Dodge)))
	{
		view->ShowMiss(*target, effect.effectDelay);
		tracker.missed = true;
		if(!(caster && caster->Blinded()) && target->HasEffectType(EffectType::Dodge))
			CombatEventManager::CheckTriggeringUnit(TriggerType::OnDodge, target, caster);
		return;
	}
	if(tracker.owner && tracker.owner->HasCrit() && target->HasEffectType(EffectType::CritImmune))
	{
		view->ShowBlocked(*target, tracker.combatEffect->effectDelay);
		return;
	}
	if(target->HasEffectType(EffectType::DamageImmune))
	{
		view->ShowBlocked(*target, tracker.combatEffect->effectDelay);
		return;
	}

	if(ability)
	{
		tracker.effectValue = CombatCalculator::AbilityDamage(tracker, target);
		engine::Log::Debug("Initial Effect Value = {}", tracker.effectValue);
		if(!effect.ignoreAbilityPower && caster)
			tracker.effectValue *= 1.f + caster->AbilityPower();
		engine::Log::Debug("Post-Crit Effect Value = {}", tracker.effectValue);
	}
	else
	{
		tracker.effectValue = CombatCalculator::AttackDamage(tracker, target);
		engine::Log::Debug("EffectValue = {}", tracker.effectValue);
	}
	if(caster)
	{
		// The call uses up boosts as well as reading them, so it belongs after the immunity checks
		// and must be made once per hit.
		const float bonus = GetEffectBonus(*caster, tracker, target);
		if(!ability)
			engine::Log::Debug("EffectBonus = {}", bonus);
		if(bonus > 0.f)
		{
			tracker.effectBoosted = true;
			tracker.effectValue *= 1.f + bonus;
		}
	}
	if(const float mitigation = GetEffectMitigation(*target, tracker); mitigation > 0.f)
		tracker.effectValue *= 1.f - mitigation;
	// Mitigation summed above 1 must not turn the hit into a heal.
	tracker.effectValue = std::max(tracker.effectValue, 0.f);

	engine::Log::Debug(ability ? "Triggering Ability Damage!" : "Triggering Attack Damage!");
	// Reports the amount before shields; TakeDamage then works out how much of it reaches health.
	CombatEventManager::DamageUnit(caster, tracker.effectValue);
	TakeDamage(*target, tracker);

	EffectType drain = EffectType::None;
	if(ability)
	{
		CombatEventManager::CheckTriggeringUnit(TriggerType::OnAbilityDamaged, target, caster);
		if(caster && caster->HasEffectType(EffectType::SpellVamp) && effect.appliesOnAbility)
			drain = EffectType::SpellVamp;
	}
	else
	{
		CombatEventManager::CheckTriggeringUnit(TriggerType::OnAttackDamaged, target, caster);
		if(casterCrit)
			CombatEventManager::CheckTriggeringUnit(TriggerType::OnCriticalBasicAttack, caster, target);
		if(caster && caster->HasEffectType(EffectType::LifeSteal))
			drain = EffectType::LifeSteal;
	}
	if(drain != EffectType::None)
	{
		// Drains from the hit before shields: 80 damage with a drain of 0.25 heals 20, even if a
		// shield took part of the hit.
		const float heal = caster->FindEffectTypeValue(drain) * tracker.effectValue;
		// The heal waits for effectDelay on the clock, while the two triggers below are raised at
		// once.
		TriggerHeal(*caster, heal, caster, effect.effectDelay);
		CombatEventManager::CheckTriggeringUnit(TriggerType::OnHeal, caster, caster);
		CombatEventManager::CheckTriggeringUnit(TriggerType::OnHealed, caster, caster);
	}
}

// In these calls the unit the trigger is about comes first and its counterpart second. The ability
// and basic attack triggers fire even on a miss; those for damage and hits do not.
void CombatController::ApplyTriggers(CombatEffectTracker& tracker, UnitController* target)
{
	const CombatEffect& effect = *tracker.combatEffect;
	UnitController* caster = tracker.caster;
	// Read again after the action, so it reflects any change the action made to the caster's crit.
	const bool casterCrit = caster && caster->HasCrit();
	if(effect.appliesOnAbility)
	{
		CombatEventManager::CheckTriggeringUnit(TriggerType::OnAbility, caster, target);
		if(casterCrit)
			CombatEventManager::CheckTriggeringUnit(TriggerType::OnCriticalAbility, caster, target);
	}
	if(effect.appliesOnBasicAttack)
		CombatEventManager::CheckTriggerTarget(TriggerType::OnBasicAttack, caster);
	if(effect.AppliesOnDamage && !tracker.missed)
	{
		// A range that is neither melee nor ranged raises this trigger alone.
		CombatEventManager::CheckTriggeringUnit(TriggerType::OnDamaged, target, caster);
		if(effect.range == Range::Melee)
		{
			engine::Log::Debug("DAMAGED BY MELEE");
			CombatEventManager::CheckTriggeringUnit(TriggerType::OnMeleeDamagedBy, target, caster);
		}
		else if(effect.range == Range::Ranged)
		{
			engine::Log::Debug("DAMAGED BY RANGED");
			CombatEventManager::CheckTriggeringUnit(TriggerType::OnRangedDamagedBy, target, caster);
		}
	}
	if(casterCrit && !tracker.missed && effect.AppliesOnDamage)
		CombatEventManager::CheckTriggeringUnit(TriggerType::OnCriticallyHit, target, caster);
	if(effect.AppliesOnHit && !tracker.missed)
	{
		CombatEventManager::CheckTriggeringUnit(TriggerType::OnHit, caster, target);
		CombatEventManager::CheckTriggeringUnit(TriggerType::OnHitBy, target, caster);
	}
}

// Queues an ability's effects one record each instead of applying them here, so they resolve after
// the current record. A unit without the ability queues nothing.
void CombatController::QueueAbilityOf(UnitController* target, const Ability* ability, bool keepManaType)
{
	if(!ability)
		return;
	for(const CombatEffect* effect : ability->combatEffects)
	{
		// The unit is passed in both places, so it acts as the source of its own ability and the
		// caster that caused this has no part in the record.
		auto queued = engine::MakePooled<CombatEffectTracker>(effect, target, target);
		if(keepManaType)
			queued->manaType = ability->manaType;
		QueueCombatEffect(std::move(queued));
	}
}

// Lends the controller's random source to the check, which may draw from it, so adding or dropping
// a call can shift later draws.
bool CombatController::CheckCombatEffectRequirements(const std::vector<CombatEffectRequirement>& requirements,
	const CombatEffectTracker& combatEffectTracker, const UnitController* target, bool exclusiveRequirements)
{
	return CombatCalculator::CheckCombatEffectRequirements(requirements, combatEffectTracker, target,
		exclusiveRequirements, random);
}

void CombatController::AddTokens(int amount)
{
	// A negative amount of the design data takes nothing: the run's tokens
	// only go down through RemoveTokens, which stops at 0.
	amount = std::max(amount, 0);
	view->ShowTokensAdded(amount);
	if(battle->stageAttempt)
		battle->stageAttempt->AddTokens(amount);
}

int CombatController::RemoveTokens(int amount)
{
	engine::Log::Debug("RemoveTokens!");
	if(!battle->stageAttempt)
		return 0;
	// The count returned is what was really taken: asking for 10 when the run holds 4 shows,
	// returns and lets Steal credit 4.
	const int taken = battle->stageAttempt->RemoveTokens(std::max(amount, 0));
	if(taken > 0)
		view->ShowTokensRemoved(taken);
	return taken;
}

// Credits the caster with the tokens taken, not the amount asked for. Without a caster the tokens
// still leave the run.
void CombatController::Steal(float amount, UnitController* castingUnit)
{
	const int taken = RemoveTokens(engine::FloorToInt(amount));
	if(castingUnit)
		castingUnit->stolenTokens = engine::AddSaturating(castingUnit->stolenTokens, taken);
	CombatEventManager::UpdateUI();
}

void CombatController::CombatMove(MoveDirection moveDirection, const CombatEffectTracker& combatEffectTracker,
	UnitController* unitController, bool forcedMove)
{
	const float delay = combatEffectTracker.combatEffect ? combatEffectTracker.combatEffect->animationDelay : 0.f;
	// The wait outlives this call, so the lambda copies plain values and does not touch the
	// record. The unit is held by a bare pointer and must still exist when the clock fires.
	clock.After(delay, [unitController, moveDirection, forcedMove]() {
		// The space is read after the wait, so the move starts from where the unit stands by then.
		// A unit that has left the grid meanwhile does not move.
		const GridSpace* space = unitController->gridSpace;
		if(!space)
			return;
		// A vertical move runs along a column and so names the column; a horizontal one names the
		// row.
		if(moveDirection == MoveDirection::VerticalMove)
			CombatEventManager::TriggerVerticalMove(space->column, unitController->playerSide, forcedMove);
		else
			CombatEventManager::TriggerHorizontalMove(space->row, unitController->playerSide, forcedMove);
	});
}

void CombatController::TriggerGoldManaDamage()
{
	if(!settings.goldManaDamage)
		return;
	// No unit on the grid casts this, so the battle's own combatCaster fills both unit places. The
	// effect then goes through the queue like any other.
	auto tracker = engine::MakePooled<CombatEffectTracker>(settings.goldManaDamage, battle->combatCaster.get(),
		battle->combatCaster.get());
	QueueCombatEffect(std::move(tracker));
}

void CombatController::TriggerGoldManaFiller()
{
	if(!settings.goldManaFiller)
		return;
	auto tracker = engine::MakePooled<CombatEffectTracker>(settings.goldManaFiller, battle->combatCaster.get(),
		battle->combatCaster.get());
	QueueCombatEffect(std::move(tracker));
}

// Adds up the shares of the boosts whose requirements hold: 0.2 and 0.3 give 0.5, which callers
// apply as a factor of 1.5. Not a plain getter, since each boost counted is also charged a use.
float CombatController::GetEffectBonus(UnitController& caster, const CombatEffectTracker& combatEffectTracker,
	const UnitController* target)
{
	engine::Log::Debug("GetEffectBonus");
	float bonus = 0.f;
	// Over a copy: an effect used up during the sum still counts once.
	for(const std::shared_ptr<PersistentEffectTracker>& lasting : caster.HeldEffectsOfType(EffectType::EffectBoost))
	{
		const PersistentEffect* definition = lasting->persistentEffect;
		if(!CheckCombatEffectRequirements(definition->requirements, combatEffectTracker, target,
				definition->exclusiveRequirements))
			continue;
		engine::Log::Debug("Effect Bonus Requirements Met!");
		// Taken before Decay, so the use charged below cannot alter the value being counted.
		bonus += lasting->EffectValue();
		engine::Log::Debug("Effect Bonus = {}", bonus);
		lasting->Decay(DecayType::Use);
	}
	return bonus;
}

float CombatController::GetEffectMitigation(UnitController& target, const CombatEffectTracker& combatEffectTracker)
{
	float mitigation = 0.f;
	for(const std::shared_ptr<PersistentEffectTracker>& lasting :
			target.HeldEffectsOfType(EffectType::EffectMitigation))
	{
		const PersistentEffect* definition = lasting->persistentEffect;
		if(!CheckCombatEffectRequirements(definition->requirements, combatEffectTracker, &target,
				definition->exclusiveRequirements))
			continue;
		mitigation += definition->value;
		// Only an effect that passed its requirements loses a use; one skipped above keeps it for
		// a later hit.
		lasting->Decay(DecayType::Use);
	}
	return mitigation;
}
