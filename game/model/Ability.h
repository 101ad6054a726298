// A unit's ability: what it costs in mana dice and which combat effects it
// queues, in order.
#pragma once

#include "game/model/DefinitionEnums.h"
#include "game/model/ValueRecords.h"

#include <string>
#include <vector>

class CombatEffect;
class LocaleText;
class StatusEffect;

class Ability {
public:
	// Identity.
	int id = 0;
	std::string name;

	// Display: name, description with numbered placeholders, icon.
	const LocaleText* abilityName = nullptr;
	const LocaleText* abilityDescription = nullptr;
	Icon abilityIcon;
	// Entry i fills placeholder "<i>" of the description.
	std::vector<TextReplacement> textReplacements;

	// The status the ability is known for (tooltip, enemy planner).
	const StatusEffect* statusEffect = nullptr;

	AbilityType abilityType = AbilityType::None;
	ManaType manaType = ManaType::Blue;
	// Mana dice needed.
	int cost = 0;
	// Queued in list order when the ability is used.
	std::vector<const CombatEffect*> combatEffects;
};
