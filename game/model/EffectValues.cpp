/*
 * Works out an effect's number from a hero's stats by walking its modifiers in list order. Both
 * walks start from the base value, add stats to a running total and hand level modifiers to
 * LevelGrowth, which scales that total rather than the base. The order of the list therefore
 * matters.
 */
#include "game/model/EffectValues.h"

#include "game/model/CombatEffect.h"
#include "game/model/Globals.h"
#include "game/model/StageAttempt.h"
#include "game/model/StageUnitTracker.h"
#include "game/model/UnitInstance.h"

#include "engine/core/Numbers.h"

float EffectValues::ForRunHero(const StageUnitTracker& stageUnitTracker, float effectValue,
	const std::vector<CombatEffectModifier>& modifiers, const Globals& globals, const StageAttempt* stageAttempt)
{
	float value = effectValue;
	for(const CombatEffectModifier& modifier : modifiers)
	{
		float amount = modifier.modifierAmount;
		switch(modifier.modifierType)
		{
			case ModifierType::Attack:
				value += stageUnitTracker.Attack() * amount;
				break;
			case ModifierType::MaxHealth:
			case ModifierType::CurrentHealth:
				value += stageUnitTracker.MaxHealth() * amount;
				break;
			case ModifierType::Speed:
				value += stageUnitTracker.Speed() * amount;
				break;
			case ModifierType::Armor:
				value += stageUnitTracker.Armor() * amount;
				break;
			case ModifierType::AbilityPower:
				value += stageUnitTracker.AbilityPower() * amount;
				break;
			case ModifierType::Tokens:
				if(stageAttempt)
					value += static_cast<float>(stageAttempt->combatTokens) * amount;
				break;
			case ModifierType::Level:
				// Grows only what has been summed so far: a total of 20 with growth 0.1 at level 3
				// becomes 24, and a stat from a later modifier is added ungrown.
				value = LevelGrowth(value, stageUnitTracker.unitInstance.get(), &globals);
				break;
			default:
				break;
		}
	}
	return value;
}

float EffectValues::ForHero(const UnitInstance& caster, float effectValue,
	const std::vector<CombatEffectModifier>& modifiers, const Globals& globals)
{
	float value = effectValue;
	float multiplier = 1.f;
	for(const CombatEffectModifier& modifier : modifiers)
	{
		switch(modifier.modifierType)
		{
			case ModifierType::Attack:
				value += caster.Attack();
				break;
			case ModifierType::MaxHealth:
			case ModifierType::CurrentHealth:
				value += caster.MaxHealth();
				break;
			case ModifierType::Speed:
				value += caster.Speed();
				break;
			case ModifierType::AbilityPower:
				value += caster.AbilityPower();
				break;
			case ModifierType::Level:
				value = LevelGrowth(value, &caster, &globals);
				break;
			default:
				break;
		}
		// Reached for every modifier, even one whose type added no stat. The sum applies once,
		// after the loop: multipliers 0.2 and 0.3 make 1.5, so a value of 21 gives 31.5 and is
		// rounded up to 32.
		multiplier += modifier.modifierMultiplier;
	}
	return static_cast<float>(engine::CeilToInt(multiplier * value));
}

float EffectValues::LevelGrowth(float value, const UnitInstance* instance, const Globals* globals)
{
	// evoLevel counts from 1, so it may equal the table's size, while 0 would index before its
	// start.
	if(!instance || !globals || instance->evoLevel <= 0
			|| instance->evoLevel > static_cast<int>(globals->evoLevels.size()))
		return value;
	float growth = globals->evoLevels[static_cast<size_t>(instance->evoLevel - 1)];
	return value + value * growth * static_cast<float>(instance->level - 1);
}
