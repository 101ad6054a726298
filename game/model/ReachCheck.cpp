/*
 * Reads the loaded content and hands a message to the report callback for each rule it finds
 * unable to act; the content itself is left unchanged. Check builds a Checker, whose constructor
 * first goes through all effects to learn which ones are chained to or activated by others. Run
 * depends on those two sets: it judges effects on their own, then units with their abilities, then
 * traits against the stages and maps. The unit checks flatten effect chains through Resolved
 * before asking what an attack or ability can do.
 */
#include "game/model/ReachCheck.h"

#include "game/model/Ability.h"
#include "game/model/Adventurer.h"
#include "game/model/CombatEffect.h"
#include "game/model/Content.h"
#include "game/model/Stage.h"
#include "game/model/Trait.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// The effects an ability resolves: its own and the links they chain to.
std::vector<const CombatEffect*> Resolved(const Ability* ability)
{
	// Stays empty for a missing ability, so a unit without a basic attack simply has no effects to
	// offer.
	std::vector<const CombatEffect*> effects;
	if(!ability)
		return effects;
	for(const CombatEffect* effect : ability->combatEffects)
		for(const CombatEffect* link = effect; link; link = link->nextCombatEffect)
		{
			// Ends chains that loop or join one already walked. Nothing is lost, as the rest of a
			// known link was followed when it was first met: with A to B to C and back to A, the
			// walk keeps A, B and C and stops.
			if(std::find(effects.begin(), effects.end(), link) != effects.end())
				break;
			effects.push_back(link);
		}
	return effects;
}

bool AnyOf(const std::vector<const CombatEffect*>& effects, bool (*test)(const CombatEffect&))
{
	// False for an empty list. The test is a plain function pointer, so the lambdas passed in
	// cannot capture anything.
	return std::any_of(effects.begin(), effects.end(), [test](const CombatEffect* effect) { return test(*effect); });
}

// Triggers that no step of a battle raises.
bool NeverRaised(TriggerType trigger)
{
	// This list must keep step with the battle: a trigger that the battle starts to raise has to
	// leave it, or working effects get reported. A new trigger lands in the default and counts as
	// raised.
	switch(trigger)
	{
		case TriggerType::AfterMovePhase:
		case TriggerType::BeforeMoving:
		case TriggerType::BeginningOfTurn:
		case TriggerType::EndOfTurn:
		case TriggerType::OnMiss:
		case TriggerType::OnSlowed:
		case TriggerType::OnStunned:
		case TriggerType::EnemyMoveIntoRow:
			return true;
		default:
			return false;
	}
}

class Checker {
public:
	// Both sets must be complete before Run, because an effect may be chained to or activated by
	// one that comes later in the content.
	Checker(const Content& newContent, const ReachCheck::Report& newReport)
		: content(newContent), report(newReport)
	{
		for(const CombatEffect* effect : content.effects.All())
		{
			// Recording the direct successor is enough, since the loop reaches the longer chains
			// link by link.
			if(effect->nextCombatEffect)
				chainLinks.insert(effect->nextCombatEffect);
			// Effects activated this way can be given a triggering unit even when they have no
			// trigger of their own.
			if(effect->effectType == EffectType::TriggerPersistentEffectOn)
				for(const PersistentEffect* activated : effect->persistentEffects)
					givenUnits.insert(activated);
		}
	}

	void Run()
	{
		for(const CombatEffect* effect : content.effects.All())
		{
			Selectors(*effect);
			// Holds for whatever unit carries the effect, so it is reported once here and not once
			// per unit.
			if(NeverRaised(effect->triggerType))
				report(effect, "triggerType", "no holder ever sees this trigger: the battle never raises it");
		}
		for(const Adventurer* unit : content.units.All())
		{
			Costs(*unit);
			Triggers(*unit);
		}
		Traits();
	}

private:
	// A selector that can select nothing, whoever resolves the effect.
	void Selectors(const CombatEffect& effect)
	{
		// A trigger counts only on a lasting effect; a trigger type set on another kind of effect
		// does not make it triggered.
		const bool triggered = dynamic_cast<const PersistentEffect*>(&effect) && effect.triggerType != TriggerType::None;
		for(size_t i = 0; i < effect.targets.size(); ++i)
		{
			const Target& target = effect.targets[i];
			std::string why;
			switch(target.targetParameters)
			{
				case TargetClass::Unit:
					if(target.targetUnit == TargetUnit::Self)
					{
						if(effect.triggerType == TriggerType::OnDeath)
							why = "aims at its own holder when the holder dies, and a fallen unit holds no space";
						// Self needs no unit type, so the rules below are skipped.
						break;
					}
					switch(target.unitType)
					{
						case UnitType::LowestHealth:
						case UnitType::CastingUnit:
							break;
						case UnitType::PreviousTarget:
						case UnitType::HorizontalAdjacent:
						case UnitType::VerticalAdjacent:
							// One chain anywhere in the pack is enough to pass, even if the effect
							// is also used directly by an ability.
							if(!chainLinks.count(&effect))
								why = "takes its units from the link before it, and no effect chains to this one";
							break;
						case UnitType::TriggeringUnit:
						case UnitType::HorizontalToTriggeringUnit:
						case UnitType::VerticalToTriggeringUnit:
							// Either source will do: the effect's own trigger, or another effect
							// that activates it.
							if(!triggered && !givenUnits.count(&effect))
								why = "takes its units from a trigger, and nothing triggers this effect";
							break;
						default:
							why = "is a unit selector without a unit rule (Self, LowestHealth, CastingUnit, PreviousTarget, "
								"an adjacent or a triggering unit), so it selects no unit; a space selector picks by row "
								"and column";
							break;
					}
					break;
				case TargetClass::PersistentEffect:
					if(!target.targetPersistentEffect)
						why = "looks for the holders of no lasting effect";
					break;
				case TargetClass::StatusEffect:
				case TargetClass::EffectType:
					// The side is tested first, so a selector that lacks both a side and an effect
					// type is reported for the side alone.
					if(target.targetUnit != TargetUnit::Ally && target.targetUnit != TargetUnit::Enemy)
						why = "looks on no side: its targetUnit must be Ally or Enemy";
					else if(target.targetParameters == TargetClass::EffectType
							&& target.targetEffectType == EffectType::None)
						why = "looks for no effect type";
					break;
				default:
					break;
			}
			if(!why.empty())
				report(&effect, "targets/" + std::to_string(i), "selects nothing: the selector " + why);
		}
	}

	// A special the unit's dice can never pay for.
	void Costs(const Adventurer& unit)
	{
		const bool enemy = dynamic_cast<const EnemyUnit*>(&unit) != nullptr;
		// Each ability is paired with the key it stands under, so one ability used in two slots is
		// reported at both.
		std::vector<std::pair<const Ability*, std::string>> specials;
		if(unit.ability)
			specials.push_back({unit.ability, "ability"});
		for(size_t i = 0; i < unit.secondaryAbilities.size(); ++i)
			specials.push_back({unit.secondaryAbilities[i], "secondaryAbilities/" + std::to_string(i)});
		for(const auto& [ability, key] : specials)
		{
			// A cost of zero or less needs no mana, so its mana type does not matter.
			if(!ability || ability->cost <= 0)
				continue;
			std::string why;
			// Applies to both sides. A cost of 3 in a colour other than blue or red passes for a
			// player's unit and is reported for an enemy.
			if(ability->manaType == ManaType::None)
				why = "costs " + std::to_string(ability->cost) + " mana of no type, which no die gives";
			else if(enemy && ability->manaType != ManaType::Blue && ability->manaType != ManaType::Red)
				why = "costs mana other than blue or red, and the enemy planner pays with blue or red";
			if(!why.empty())
				report(&unit, key, "unit " + std::to_string(unit.id) + " " + unit.name + " can never pay for ability "
					+ std::to_string(ability->id) + " " + ability->name + ": it " + why);
		}
	}

	// A trigger of a lasting effect the unit holds from its set-up (its
	// passive and critical abilities) that the battle never raises for it.
	void Triggers(const Adventurer& unit)
	{
		std::vector<const CombatEffect*> basic = Resolved(unit.basicAttack);
		std::vector<const CombatEffect*> specials = Resolved(unit.ability);
		for(const Ability* ability : unit.secondaryAbilities)
		{
			std::vector<const CombatEffect*> more = Resolved(ability);
			specials.insert(specials.end(), more.begin(), more.end());
		}
		// Duplicates between the two lists do no harm, since the questions below only ask whether
		// one fitting effect exists.
		std::vector<const CombatEffect*> own = basic;
		own.insert(own.end(), specials.begin(), specials.end());
		const bool attackDamage = AnyOf(basic, [](const CombatEffect& effect) {
			return effect.effectType == EffectType::AttackDamage;
		});
		const bool onBasic = AnyOf(basic, [](const CombatEffect& effect) { return effect.appliesOnBasicAttack; });
		// Asked of the basic attack as well, because the effect's flag decides what counts as an
		// ability, not the slot it is used from.
		const bool onAbility = AnyOf(own, [](const CombatEffect& effect) { return effect.appliesOnAbility; });

		for(const Ability* ability : {unit.passiveAbility, unit.criticalAbility})
		{
			if(!ability)
				continue;
			// Only the ability's own list is walked here, not the links chained behind it.
			for(const CombatEffect* effect : ability->combatEffects)
			{
				if(!effect || !dynamic_cast<const PersistentEffect*>(effect))
					continue;
				std::string why;
				switch(effect->triggerType)
				{
					// Example: a unit without a basic attack has no attack-damage effect, so a
					// passive waiting for this trigger is reported.
					case TriggerType::OnCriticalBasicAttack:
						if(!attackDamage)
							why = "a critical basic attack is an attack-damage hit, and its basic attack deals none";
						break;
					case TriggerType::OnBasicAttack:
						if(!onBasic)
							why = "no effect of its basic attack counts as a basic attack";
						break;
					case TriggerType::OnAbility:
					case TriggerType::OnCriticalAbility:
						if(!onAbility)
							why = "no effect it uses counts as an ability";
						break;
					// Other triggers are not judged by the unit's own attacks; those the battle
					// never raises are reported by Run.
					default:
						break;
				}
				// Reported at the effect but naming the unit: an effect shared by two unsuitable
				// units gives two messages.
				if(!why.empty())
					report(effect, "triggerType", "unit " + std::to_string(unit.id) + " " + unit.name
						+ " holds it and never sees its trigger: " + why);
			}
		}
	}

	void Traits()
	{
		std::set<const Trait*> used;
		for(const Stage* stage : content.stages.All())
			if(stage->condition)
				used.insert(stage->condition);
		// An entry counts as use whatever its probability, which is not read here.
		for(const BackgroundArt* art : content.backgroundArts.All())
			for(const TraitProbability& entry : art->backgroundTraits)
				used.insert(entry.trait);
		for(const Trait* trait : content.traits.All())
			if(!used.count(trait))
				report(trait, "", "trait " + std::to_string(trait->id) + " " + trait->name
					+ " is used by no stage: no stage names it as its condition and no map's backgroundTraits may roll it");
	}

	// Both are references, so a Checker must not outlive the call that made it.
	const Content& content;
	const ReachCheck::Report& report;
	// Effects that another effect names as its next link.
	std::set<const CombatEffect*> chainLinks;
	// Lasting effects that a TriggerPersistentEffectOn effect activates.
	std::set<const CombatEffect*> givenUnits;
};

} // namespace

void ReachCheck::Check(const Content& content, const ReachCheck::Report& report)
{
	// The temporary lasts until Run returns, within the life of both arguments.
	Checker(content, report).Run();
}
