// The battle's effect definitions, as far as the rest of the design data needs
// them: abilities, items and traits refer to effects by id, and the battle
// code grows these records into the full effect model. All effect kinds share
// one id space in content/effects.json.
#pragma once

#include "game/model/DefinitionEnums.h"
#include "game/model/ValueRecords.h"

#include <string>

class LocaleText;

// What an action does in battle (damage, heal, shield, ...).
class CombatEffect {
public:
	virtual ~CombatEffect() = default;
	// The kind's name as the content files write it.
	virtual const char* KindName() const;

	// Identity.
	int id = 0;
	std::string name;

	// What the effect does and by how much.
	EffectType effectType = EffectType::None;
	float value = 0.f;
};


// A lasting effect: a combat effect that stays on a unit and reacts to
// triggers (shields, buffs, stuns, damage over time).
class PersistentEffect : public CombatEffect {
public:
	const char* KindName() const override;
};


// The display identity of a status (stunned, poisoned, ...).
class StatusEffect {
public:
	// Identity.
	int id = 0;
	std::string name;

	const LocaleText* statusName = nullptr;
	Icon icon;
};
