// Upgrades an equipment item may stand for: one that changes a hero's ability
// and one that changes a combat effect. Items name them; no rule applies them
// yet, and the loader keeps them so that the design data keeps its shape.
#pragma once

#include "game/model/CombatEffect.h"
#include "game/model/DefinitionEnums.h"

#include <string>

class Ability;

// Replaces one ability of the wearer, or adds an effect to abilities of a type.
class AbilityUpgrade {
public:
	// Identity.
	int id = 0;
	std::string name;

	// Mana dice added to (or taken from) the ability's cost.
	int costModifier = 0;
	const CombatEffect* unlockedCombatEffect = nullptr;
	AbilityType abilityType = AbilityType::None;
	const Ability* targetAbility = nullptr;
	const Ability* replacementAbility = nullptr;
};


// Changes one combat or lasting effect of the wearer's abilities of a type:
// adds or swaps an effect or a modifier and scales its numbers.
class CombatEffectUpgrade {
public:
	// Identity.
	int id = 0;
	std::string name;

	AbilityType abilityType = AbilityType::None;
	const CombatEffect* targetCombatEffect = nullptr;
	const PersistentEffect* targetPersistentEffect = nullptr;
	const CombatEffect* unlockedCombatEffect = nullptr;
	const CombatEffect* replacementCombatEffect = nullptr;
	CombatEffectModifier unlockedModifier;
	float valueMultiplier = 0.f;
	int valueAddition = 0;
	int decayValueModifier = 0;
	int maxInstancesModifier = 0;
};
