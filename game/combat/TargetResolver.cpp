/*
 * Builds the space list of an effect record in stages: targets inherited from the previous link,
 * then the spaces of units already on the record, then the answers to the effect's selectors. Both
 * the real resolution and the planner's forecast end in ResolveSelectors, told apart by its
 * forecast flag. Space and unit selectors are answered directly from the layout, while the others
 * pass the tracker to the event manager. WithChain prepares the linked records whose previous
 * pointers the inheritance and the OnHit check depend on.
 */
#include "game/combat/TargetResolver.h"

#include "game/combat/BattleState.h"
#include "game/combat/CombatEffectTracker.h"
#include "game/combat/CombatEventManager.h"
#include "game/combat/GridController.h"
#include "game/combat/GridSpace.h"
#include "game/combat/UnitController.h"

#include "engine/core/Pool.h"
#include "engine/platform/Log.h"

#include <algorithm>

// A true result means the record was processed, not that it found a target: the space list may
// still be empty.
bool TargetResolver::ResolveTargets(CombatEffectTracker& combatEffectTracker, BattleState& battle,
	engine::Random& random)
{
	const CombatEffect* effect = combatEffectTracker.combatEffect;
	if(!effect)
		return false;
	engine::Log::Debug("Triggering Combat Effect: {}", effect->name);

	if(const CombatEffectTracker* previous = combatEffectTracker.previousCombatEffectTracker.get())
	{
		// This check comes before any inheritance, so a skipped link leaves its target lists as
		// they were.
		if(effect->triggerType == TriggerType::OnHit && previous->missed)
			return false;
		if(effect->HasTargetType(UnitType::PreviousTarget))
		{
			// Units are inherited as units, not as spaces, so the next loop looks up where they
			// stand now; a unit that has since moved is followed to its new space.
			if(effect->targetType == TargetClass::GridSpace)
				for(GridSpace* space : previous->targetGridSpaces)
				{
					if(space)
						combatEffectTracker.targetGridSpaces.push_back(space);
				}
			else if(effect->targetType == TargetClass::Unit)
				for(UnitController* unit : previous->targetUnitControllers)
					if(unit)
						combatEffectTracker.targetUnitControllers.push_back(unit);
		}
	}

	// Covers units placed on the record beforehand as well as those just inherited. A unit
	// standing on no space adds nothing.
	for(UnitController* unit : combatEffectTracker.targetUnitControllers)
		if(unit && unit->gridSpace)
			combatEffectTracker.targetGridSpaces.push_back(unit->gridSpace);

	ResolveSelectors(combatEffectTracker, battle, random, false);
	engine::Log::Debug("TARGET GRID SPACES COUNT = {}", combatEffectTracker.targetGridSpaces.size());
	return true;
}

void TargetResolver::ResolveSelectors(CombatEffectTracker& combatEffectTracker, BattleState& battle,
	engine::Random& random, bool forecast)
{
	const CombatEffect* effect = combatEffectTracker.combatEffect;
	UnitController* owner = combatEffectTracker.owner;
	UnitController* caster = combatEffectTracker.caster;
	// A record without a caster is treated as cast by the heroes: Ally then means the Player side
	// and Enemy the Enemy side.
	PlayerSide casterSide = caster ? caster->playerSide : PlayerSide::Player;
	PlayerSide casterOpposing = caster ? caster->OpposingSide() : PlayerSide::Enemy;
	CombatEffectTracker* tracker = &combatEffectTracker;

	for(const Target& target : effect->targets)
	{
		switch(target.targetParameters)
		{
			case TargetClass::GridSpace:
				// A selector that finds no space is dropped here, so it adds no null entry.
				if(GridSpace* space = FindTargetSpace(target, combatEffectTracker, battle, random))
					combatEffectTracker.targetGridSpaces.push_back(space);
				break;
			case TargetClass::Unit:
				for(GridSpace* space : FindTargetUnits(target, combatEffectTracker, battle))
					combatEffectTracker.targetGridSpaces.push_back(space);
				break;
			case TargetClass::PersistentEffect:
				if(target.targetPersistentEffect)
					CombatEventManager::CheckTargetPersistentEffect(target.targetPersistentEffect, tracker);
				break;
			case TargetClass::StatusEffect:
				// The planner also asks without a status: effects showing none match.
				if(!target.targetStatusEffect && !forecast)
					break;
				// Sides are taken from the caster here and for effect types, while readied
				// abilities below take them from the owner. The two can differ when the owner and
				// caster stand on different sides. A targetUnit other than Ally or Enemy asks
				// nothing.
				if(target.targetUnit == TargetUnit::Ally)
					CombatEventManager::CheckTargetStatusEffect(target.targetStatusEffect, casterSide, tracker);
				else if(target.targetUnit == TargetUnit::Enemy)
					CombatEventManager::CheckTargetStatusEffect(target.targetStatusEffect, casterOpposing, tracker);
				break;
			case TargetClass::EffectType:
				if(target.targetEffectType == EffectType::None)
					break;
				if(target.targetUnit == TargetUnit::Ally)
					CombatEventManager::CheckTargetEffectType(target.targetEffectType, casterSide, tracker);
				else if(target.targetUnit == TargetUnit::Enemy)
					CombatEventManager::CheckTargetEffectType(target.targetEffectType, casterOpposing, tracker);
				break;
			case TargetClass::ReadiedAbility:
			{
				// Any remains when the selector names neither Ally nor Enemy, except that None
				// means the Player side in real resolution. A forecast with None therefore asks
				// both sides.
				PlayerSide side = PlayerSide::Any;
				if(target.targetUnit == TargetUnit::Ally)
					side = owner ? owner->playerSide : PlayerSide::Player;
				else if(target.targetUnit == TargetUnit::Enemy)
					side = owner ? owner->OpposingSide() : PlayerSide::Enemy;
				else if(target.targetUnit == TargetUnit::None && !forecast)
					side = PlayerSide::Player;
				CombatEventManager::CheckReadiedAbility(side, tracker);
				break;
			}
		}
	}
}

GridSpace* TargetResolver::FindTargetSpace(const Target& target, const CombatEffectTracker& combatEffectTracker,
	BattleState& battle, engine::Random& random)
{
	engine::Log::Debug("FindTargetSpace");
	// The simulated flag travels with the record, so the grid lookup can tell a simulated effect
	// from a real one.
	return GridController::FindTargetSpace(combatEffectTracker.owner, target.targetRow, target.targetColumn,
		target.targetUnit, combatEffectTracker.simulatedEffect, battle.layout, random);
}

std::vector<GridSpace*> TargetResolver::FindTargetUnits(const Target& target,
	const CombatEffectTracker& combatEffectTracker, BattleState& battle)
{
	engine::Log::Debug("FindTargetUnits");
	std::vector<GridSpace*> spaces;
	UnitController* owner = combatEffectTracker.owner;
	UnitController* caster = combatEffectTracker.caster;
	// Self is settled before the unit type is looked at, so a Self selector ignores unitType. It
	// means the owner; the caster has its own case below.
	if(target.targetUnit == TargetUnit::Self)
	{
		if(owner && owner->gridSpace)
			spaces.push_back(owner->gridSpace);
		return spaces;
	}
	const std::vector<UnitController*>* previous = combatEffectTracker.PreviousUnitControllers();
	switch(target.unitType)
	{
		case UnitType::LowestHealth:
			engine::Log::Debug("Target Type = Lowest Health");
			spaces.push_back(GridController::GetLowestHealth(caster, target.targetUnit, battle.layout));
			break;
		case UnitType::HorizontalAdjacent:
		case UnitType::VerticalAdjacent:
			// Adjacency is measured from the previous link's units, one lookup per unit and within
			// that unit's own side. Two previous units sharing a neighbour add that space twice. A
			// first link has no previous units to measure from and adds nothing.
			if(previous)
				for(const UnitController* unit : *previous)
				{
					if(!unit)
						continue;
					const std::vector<GridSpace*>& side = GridController::GetGridSpaces(unit, battle.layout);
					GridSpace* space = target.unitType == UnitType::HorizontalAdjacent
						? GridController::GetHorizontalAdjacentSpace(unit->gridSpace, side)
						: GridController::GetVerticalAdjacentSpace(unit->gridSpace, side);
					if(space)
						spaces.push_back(space);
				}
			break;
		case UnitType::CastingUnit:
			if(caster && caster->gridSpace)
				spaces.push_back(caster->gridSpace);
			break;
		// PreviousTarget lands here and adds nothing, because ResolveTargets has already inherited
		// those targets before the selectors run.
		default:
			break;
	}
	return spaces;
}

void TargetResolver::FindCombatEffectTargets(CombatEffectTracker& combatEffectTracker, BattleState& battle,
	engine::Random& random)
{
	engine::Log::Debug("FIND COMBAT EFFECT TARGETS");
	// Starting at the selectors leaves out the OnHit check and inheritance, so a chain link is
	// forecast as if it stood alone.
	if(combatEffectTracker.combatEffect)
		ResolveSelectors(combatEffectTracker, battle, random, true);
}

std::vector<std::shared_ptr<CombatEffectTracker>> TargetResolver::WithChain(std::shared_ptr<CombatEffectTracker> first)
{
	std::vector<std::shared_ptr<CombatEffectTracker>> chain;
	if(!first)
		return chain;
	chain.push_back(first);
	// The content check refuses looping chains; the queue is guarded against
	// one all the same.
	for(const CombatEffect* link = first->combatEffect ? first->combatEffect->nextCombatEffect : nullptr; link;
			link = link->nextCombatEffect)
	{
		// Effects are compared by pointer. A chain A to B to A gives two records, A and B, and
		// stops when A comes round again; without the check the loop would not end.
		if(std::any_of(chain.begin(), chain.end(),
				[link](const std::shared_ptr<CombatEffectTracker>& made) { return made->combatEffect == link; }))
			break;
		auto next = engine::MakePooled<CombatEffectTracker>(link, first->owner, first->caster);
		next->manaType = first->manaType;
		// Each record shares ownership of the one before it, so earlier results such as missed
		// stay readable for as long as a later link exists. Links point backwards, which keeps the
		// shared pointers free of cycles.
		next->previousCombatEffectTracker = chain.back();
		chain.push_back(next);
	}
	return chain;
}
